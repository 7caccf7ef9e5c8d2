#pragma once
// The viewer window: the open measurement, the view over it, the graph, the channel tree and
// every command of the viewer as an action.

#include <QAction>
#include <QElapsedTimer>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QScrollBar>
#include <QSplitter>
#include <QStatusBar>
#include <QTimer>
#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "auswahlstats.h"
#include "graph.h"
#include "kanalbaum.h"
#include "logschreiber.h"
#include "messung.h"
#include "neupaintbox.h"
#include "statistikauftrag.h"
#include "statusbox.h"
#include "vergleich.h"

class QGroupBox;
struct TLadeErgebnis;
class TAuswahlPanel;
class TDateiHinweis;

// What a press of the mouse on the graph is doing; the last two select a range (Shift and drag)
// and move an edge of the selection.
enum TMausHandler {
  mh_none, mh_scroll, mh_comment, mh_threshold, mh_zoom, mh_audio, mh_auswahl, mh_auswahlkante
};

class TMAVOForm : public QMainWindow, public TMessung {
  Q_OBJECT
 public:
  explicit TMAVOForm(QWidget* parent = nullptr);
  ~TMAVOForm() override;

  // Components.
  QWidget* Panel1;
  QGroupBox* GroupBox1;
  TKanalBaum* ChannelTree;
  QSplitter* Splitter;
  QWidget* RightPanel;
  QScrollBar* GraphScrollbar;
  TNeuPaintbox* GraphPaintbox;
  QStatusBar* StatusBar1;
  QLabel* StatusPanel[3];
  TStatusBox* StatusBox;
  TRepaintSteuerung* Repaint;  // holds IdleTimer1
  QTimer MouseMoveTimer;
  QMenu* PopupMenuP;
  QMenu* PopupMenu2;
  QMenu* M_Kanal;
  QAction* K_loesch;
  QAction* M_Zeitsetzen;
  QAction* M_MikroWatt;  // "µW/m² => mV/m"

  QAction *A_Open, *A_Save, *A_SaveAs, *A_Quit, *A_Comment, *A_CopyAll, *A_CopyImage, *A_CopyHisto,
      *A_CopyHistoDate, *A_Ueberschrift, *A_Zoom_p, *A_Zoom_m, *A_Left, *A_Right, *A_Viewall,
      *A_SK_Auto, *A_SK_Manu, *A_Edge, *A_vonbis, *A_schraffierung, *A_Flankenkrit,
      *A_DeleteVisibleComments, *A_KMLerzeugen2, *A_Wertetabelle, *A_About, *A_HFumrechnen,
      *A_KEinheit, *A_TeslaGaus, *A_KRename, *A_KDelete, *A_KFarbeaendern, *A_Kanaelesummieren;
  // Pictures, data and the report to files, and printing (mavobericht.cpp).
  QAction *A_BildExport, *A_DatenExport, *A_Bericht, *A_Druckvorschau, *A_Drucken;
  QAction* A_Berichtangaben;  // the consultant's details for every report
  // The selected range (mavoauswahl.cpp): copy its statistics, zoom to it, clear it.
  QAction *A_AuswahlKopieren, *A_AuswahlZoom, *A_AuswahlAufheben;
  TAuswahlPanel* AuswahlPanel;
  // File › Recent files (mavozustand.cpp).
  QMenu* M_Zuletzt;
  // The notice of the file an export just wrote (mavobericht.cpp).
  TDateiHinweis* DateiHinweis = nullptr;
  // What the reader said of the open log, for the report's notes on the data.
  std::vector<std::string> Lesemeldungen;

  // Before and after (mavovergleich.cpp): a second log as the reference of the open one, read
  // only and never written; its matched channels behind the log's own curves, before, after and
  // the change over the visible range in a panel under the channel tree.
  QAction *A_Vergleichen, *A_VergleichBeenden;
  QWidget* VergleichsPanel = nullptr;
  std::unique_ptr<TMessung> Referenz;
  TAusrichtung ReferenzAusrichtung;
  void A_VergleichenExecute();
  // Reads `datei` as the reference, aligned by `a`; false after saying why it was not taken.
  bool VergleichOeffnen(const QString& datei, const TAusrichtung& a);
  void VergleichBeenden();

  // The view.
  int32_t ManualTop = -1;
  double YMax = 0, YMin = 0;
  int32_t MouseIndex = 0;
  TMausHandler MausModus = mh_none;
  int32_t DragCenter = 0;
  std::vector<QPoint> DragPath;
  int32_t DragCount = 0;
  int32_t DragSumX = 0, DragSumY = 0;
  std::string Gesture;

  // Requests a repaint; nothing is drawn in answer to a change.
  void RepaintGraph();
  // The repaint itself: statistics, the graph into the paint box's buffer, the tree and boxes.
  void RepaintGraph_();
  void UpdateScrollbar();
  void RebuildChannelTree();
  void UpdateCaption();
  // The caption `text` with the mark of unsaved changes (Qt's "[*]"), which follows Geaendert.
  void SetzeBeschriftung(const QString& text);
  // Brings the caption's mark in step with Geaendert; runs after every command and repaint.
  void AenderungZeigen();

  // Reads a log (or hands a multi-point file on) with the progress window and the messages;
  // false when the file was refused. A file read or handed on joins the recent files.
  bool LadeDatei(const QString& fileName);
  void File_OpenClick();
  void A_SaveExecute();
  void A_SaveAsExecute();
  // The save itself: what became of it (Abgebrochen also when the window is busy).
  TSpeicherArt Speichern();
  // The save question; QMessageBox::Yes, No or Cancel.
  int FrageSpeichern();
  // Before another file replaces the open one or the window closes: asks when there are
  // changes and saves on Yes; false when the user cancelled or the save failed or was skipped.
  bool GespeichertOderVerworfen();

  void ScrollToPos(int64_t center);
  void Scroll(double fraction);
  void RelZoomHere(int64_t pos, double factor);
  void RelZoom(double factor);
  void A_ViewallExecute();
  void A_SK_ManuExecute();
  void A_EdgeExecute();
  void PopupMenu2Popup();

  // Where a multi-point file goes (the multi-point window); false when it was refused.
  std::function<bool(const QString&)> MehrpunktOeffnen;
  // Where a survey goes (its window; an empty path: a new survey); false when it was refused.
  std::function<bool(const QString&)> UmfrageOeffnen;
  // File › "New survey..." and "Open survey..." (mavoumfrage.cpp).
  QAction *A_NeueUmfrage = nullptr, *A_UmfrageOeffnen = nullptr;
  // Runs after every repaint (the value table follows the viewer once it exists).
  std::function<void()> NachRepaint;

  // The graph as the screen shows it.
  TGraphOptionen GraphOptionen() const;

  // The selection (mavoauswahl.cpp): set (ends in any order), cleared, and its statistics as
  // the last repaint computed them for the shown channels.
  void AuswahlSetzen(int32_t a, int32_t b);
  void AuswahlAufheben();
  const std::vector<TAuswahlStats>& AuswahlStatistiken() const { return auswahlStats_; }
  void A_AuswahlKopierenExecute();
  void A_AuswahlZoomExecute();

  // Remembered state (mavozustand.cpp): geometry, maximised, splitter, white background and
  // edge display, read at start and kept when the window closes. Opening a recent file asks
  // the save question first; a file gone or refused leaves the list with a message.
  void ZustandLaden();
  void ZustandSpeichern() const;
  void ZuletztOeffnen(const QString& datei);

 protected:
  void closeEvent(QCloseEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  bool eventFilter(QObject* o, QEvent* e) override;
  void dragEnterEvent(QDragEnterEvent* e) override;
  void dropEvent(QDropEvent* e) override;

 private:
  // Channel commands, edge criteria, comments, title, clock and time range (mavobefehle.cpp).
  void VerbindeBefehle();
  void A_KEinheitExecute();
  void M_MikroWattClick();
  void A_TeslaGausExecute();
  void A_HFumrechnenExecute();
  void A_KanaelesummierenExecute();
  void A_KRenameExecute();
  void A_KDeleteExecute();
  void A_KFarbeaendernExecute();
  void A_FlankenkritExecute();
  void FlKritFormChange(QObject* sender);
  void A_CommentExecute();
  void PopupMenuPPopup();
  void K_loeschClick();
  void A_DeleteVisibleCommentsExecute();
  void A_UeberschriftExecute();
  void A_SettimeExecute();
  void A_vonbisExecute();
  // Whether one more channel fits; shows the message when not.
  bool KanalPlatzFrei();
  // Clipboard pictures and texts, the value table and KML (mavoexport.cpp).
  void VerbindeExporte();
  // Pictures, data and the report to files, printing (mavobericht.cpp).
  void VerbindeBerichte();
  void VerbindeVergleich();
  // The graph's pairs, and the panel's figures for the visible range, when it or the channels
  // changed; those of a long view once the view rests (vergleichUhr_).
  void VergleichAktualisieren();
  void VergleichsTabelleFuellen();
  QTimer vergleichUhr_;
  TGraphReferenz graphReferenz_;
  std::vector<int64_t> vergleichStand_;  // what the panel shows the figures of
  QList<int> splitterVorVergleich_;       // the splitter as it was before the panel widened it

 public:
  // Exports (mavoexport.cpp): the graph, the composed picture, the statistics pictures and the
  // histogram numbers to the clipboard; the value table window; the KML file of a GPS track.
  void A_CopyImageExecute();
  void A_CopyAllExecute();
  void A_CopyHistoExecute();
  void A_CopyHistoDateExecute();
  void A_WertetabelleExecute();
  void A_KMLerzeugen2Execute();
  // The value table, created at its first use and kept; it follows every repaint.
  class TWerttabF* WerttabF = nullptr;

  // Files and paper (mavobericht.cpp): the graph, the composed picture or the histograms as PNG,
  // SVG or PDF; the shown channels as CSV; the PDF report; the report printed or previewed.
  // Each asks for its choices first, then for the file; a range without rows or no shown channel
  // is said instead.
  void A_BildExportExecute();
  void A_DatenExportExecute();
  void A_BerichtExecute();
  void A_DruckvorschauExecute();
  void A_DruckenExecute();
  // The report's choices from its dialog, remembered for the next one; false when cancelled or
  // when there is nothing to report.
  bool BerichtWahl(const QString& titel, struct TBerichtOptionen& o);

 private:
  // Runs a long read or write with the progress window, busy meanwhile (no command, no input);
  // `arbeit` gets the progress callback and the question whether Cancel was pressed.
  template <typename Arbeit>
  auto MitFortschritt(const QString& titel, const QString& gruppe, Arbeit arbeit);
  // Reads a second log into `ziel` (the reference of a comparison) with the progress window,
  // busy meanwhile; the open log is not touched.
  TLadeErgebnis LiesMitFortschritt(TMessung& ziel, const QString& datei);
  void ErzeugeAktionen();
  void ErzeugeMenues();
  void UmfrageMenue(QMenu* datei);
  void SetzeAnsicht(int32_t von, int32_t bis);
  // Keeps the cursor sample inside the rows, so that a comment lands on an existing sample.
  void BegrenzeMouseIndex();
  // After every command: the caption's mark, and the selection's statistics are due again.
  void NachBefehl();
  void VerbindeAuswahl();
  void VerbindeZustand();
  void ZuletztMenueAufbauen();
  // The statistics of the selection for the repaint, when anything they depend on changed: here
  // for short selections and inside commands, else on a worker (mavostatistik.cpp).
  void AuswahlAktualisieren();
  // The edge of the selection within the grab zone of pixel x: 0 its start, 1 its end, −1 none.
  int AuswahlKanteBei(int x) const;
  // What a plain press (without Shift) at p does: a label, an audio band, the edge band, an
  // edge of the selection, else scrolling.
  TMausHandler DruckBei(QPoint p) const;
  bool AuswahlMausDown(QMouseEvent* e);
  void GraphPaintboxMouseDown(QMouseEvent* e);
  void GraphPaintboxMouseMove(int x, int y, bool letzter);
  void GraphPaintboxMouseUp(QMouseEvent* e);
  void GraphPaintboxMouseWheel(QWheelEvent* e);
  void MouseMoveTimerTimer();
  void GraphScrollbarScroll();
  QAction* Aktion(const QString& text, const QKeySequence& taste = {});
  bool scrollbarSetzen_ = false;

  // The selection's drag: the sample that stays, whether the mouse moved, whether the press
  // was outside the selection (a Shift-click there clears it).
  int32_t auswahlAnker_ = 0;
  bool auswahlGezogen_ = false, auswahlDraussen_ = false;
  bool kantenZeiger_ = false;  // the cursor shows a grabbable edge
  // What the selection's statistics depend on: the range, the mark columns, and per shown
  // channel its samples (where, how many, their change count), criterion and time step.
  struct TAuswahlStand {
    int32_t Von = 0, Bis = -1, Breite = 0;
    double Anfang = 0, Ende = 0;  // the times at Von and Bis
    struct TKanalStand {
      int32_t Index;
      const TKanal* Kanal;
      const float* Werte;
      size_t Anzahl;
      uint64_t Stand;
      int32_t Art;
      double Schwelle;
      bool operator==(const TKanalStand& o) const
      {
        return Index == o.Index && Kanal == o.Kanal && Werte == o.Werte && Anzahl == o.Anzahl &&
               Stand == o.Stand && Art == o.Art && Schwelle == o.Schwelle;
      }
    };
    std::vector<TKanalStand> Kanaele;
    bool operator==(const TAuswahlStand& o) const
    {
      return Von == o.Von && Bis == o.Bis && Breite == o.Breite && Anfang == o.Anfang &&
             Ende == o.Ende && Kanaele == o.Kanaele;
    }
    bool operator!=(const TAuswahlStand& o) const { return !(*this == o); }
  };
  TAuswahlStand AuswahlStandJetzt() const;
  TAuswahlStand auswahlStand_;  // what auswahlStats_ were computed for
  std::vector<TAuswahlStats> auswahlStats_;
  // The selection's statistics of a long selection on a worker: one job at a time, a newer
  // selection waits for its end and replaces its results; a drag never waits.
  THintergrundAuswahl auswahlJob_;
  TAuswahlStand auswahlJobStand_;  // what the running job computes
  uint64_t auswahlNummer_ = 0;     // of the last job started
  uint64_t auswahlGezeigt_ = ~uint64_t{0};  // the command count when the panel was filled
  bool auswahlGrau_ = false;                 // it shows numbers not yet the selection's
  // Shows the selection's figures; `ausstehend`: the numbers are not yet those of the selection.
  void AuswahlFuellen(bool ausstehend);
  uint64_t befehle_ = 0;

  // The view's statistics: here for short ranges, else on a worker while the curves are
  // painted (the scale from the samples' extremes, no edge marks until they are done).
  void Statistik(bool alle, int32_t breite);
  // The last job for k's present parameters gave no valid statistics (a flat range).
  bool UngueltigBekannt(TKanal* k) const;
  // Connects a wait for the statistics job before every other handler of `a`.
  void VorBefehlWarten(QAction* a);
  THintergrundStatistik statistik_;
  QElapsedTimer statistikUhr_;
  uint64_t auftragNummer_ = 0;  // of the last job started
  int imBefehl_ = 0;  // commands and reads running (one may start another): no job starts
  // Channels whose last job ended without valid statistics (a flat range), with its parameters.
  std::vector<std::tuple<TKanal*, TKanalStatParams, double>> ungueltig_;

 public:
  // Waits for a statistics job and takes its results over (then repaints); at once when none.
  void StatistikAbwarten();
  // The same for the selection's statistics job.
  void AuswahlAbwarten();
  bool AuswahlLaeuft() const { return auswahlJob_.Laeuft(); }
  bool StatistikLaeuft() const { return statistik_.Laeuft(); }
  // Channels × samples from which the view's statistics go to a worker.
  int64_t HintergrundAb = 1000000;
};
