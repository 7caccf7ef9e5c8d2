#pragma once
// The multi-point window: one colour map per data set in a scrolling grid of 350-pixel cells,
// with relative modes, the nT/mG switch, the RF unit change and copying to the clipboard.

#include <QMainWindow>
#include <QWidget>
#include <functional>
#include <memory>
#include <vector>

#include "mpbefehle.h"
#include "mpdataset.h"
#include "mpkarte.h"

class QAction;
class QMenu;
class QScrollBar;
class QTimer;
class TDateiHinweis;
class THFEinheitF;
class TMavoMPForm;

enum TMavoMPFormMS { ms_none, ms_drag };

// Every data set occupies a square cell of this size.
constexpr int Rastermass = 350;

// The drawing area; it hands its events to the window.
class TMPPaintBox : public QWidget {
 public:
  explicit TMPPaintBox(TMavoMPForm* form);

 protected:
  void paintEvent(QPaintEvent*) override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;
  void wheelEvent(QWheelEvent* e) override;
  void contextMenuEvent(QContextMenuEvent* e) override;
  void resizeEvent(QResizeEvent*) override;

 private:
  TMavoMPForm* form_;
};

class TMavoMPForm : public QMainWindow {
  Q_OBJECT
 public:
  explicit TMavoMPForm(QWidget* owner = nullptr);
  ~TMavoMPForm() override;

  // A new window with the data sets of a multi-point file, not yet shown. When the file cannot
  // be read completely, its message is shown, the window is discarded and nullptr returned.
  static TMavoMPForm* MitDatei(const QString& dateiname, QWidget* owner = nullptr);
  // A new window with the given data sets (from the value table), not yet shown.
  static TMavoMPForm* MitDatensaetzen(TMPDatensaetze datensaetze, QWidget* owner = nullptr);
  // Shows the window modally; returns when it has been closed (and freed).
  void ModalZeigen();

  // How messages and the RF dialog are shown; tests replace these.
  static std::function<void(QWidget* parent, const QString& text)> MeldungZeigen;
  static std::function<bool(THFEinheitF& dialog)> HFDialogAusfuehren;

  // Reads a multi-point file into the window, replacing its data sets. Throws
  // std::runtime_error with the reader's message; what was read stays in the window.
  void LadeMPDatei(const QString& dateiname);
  // Appends a data set; the window takes ownership. Call Neuaufbau afterwards.
  void AddDatensatz(std::unique_ptr<TMPDataSet> datensatz);

  // Scroll range, the single-chart menu, the RF command's visibility; repaints.
  void Neuaufbau();
  // Draws all cells that meet the canvas; cells `zellbreite` wide, scrolled by `scrollpos`.
  void ZeichneRaster(QPainter& canvas, int zellbreite, int scrollpos, int zellhoehe);
  // Moves the scroll position by `d` pixels (positive: the grid moves down).
  void Scrollen(int d);
  // The scrolled length of the grid: rows × Rastermass.
  int Scrollbereich() const;
  // Grid columns of the paint box: its width div Rastermass, at least 1.
  int Spalten() const;

  // Handlers.
  void PaintBoxPaint(QPainter& p);
  void PaintBoxMouseDown(QMouseEvent* e);
  void PaintBoxMouseMove(QMouseEvent* e);
  void PaintBoxMouseUp(QMouseEvent* e);
  void PaintBoxMouseWheel(QWheelEvent* e);
  void GraphPopupPopup();
  void IdleTimer1Timer();
  void GraphenKopierenAExecute();
  // File › Export picture: all maps as PNG, SVG or PDF, at their size or scaled to a chosen one.
  void BildExportAExecute();
  void einzgrkopierenClick(int tag);
  void AHFEinheitExecute();
  void ntmgClick(QAction* sender);
  void rel_absAExecute(QAction* sender);

  // State.
  QString Dateiname;  // the multi-point file read, empty for data sets from the value table
  TMPDatensaetze Datensaetze;
  std::vector<TMPBild> Bilder;  // the cached picture of each data set, by index
  TMavoMPFormMS MausStatus = ms_none;
  int LetztesY = 0;
  int ScrollRest = 0;
  int AktGraph = -1;

  // Components.
  TMPPaintBox* PaintBox = nullptr;
  QScrollBar* ScrollBar = nullptr;
  TDateiHinweis* DateiHinweis = nullptr;  // the file an export just wrote
  QTimer* IdleTimer1 = nullptr;
  QMenu* GraphPopup = nullptr;
  QMenu* MDatei = nullptr;
  QMenu* BearbeitenM = nullptr;
  QMenu* einzgrkopieren = nullptr;
  QAction* BeendenA = nullptr;
  QAction* BildExportA = nullptr;
  QAction* GraphenKopierenA = nullptr;
  QAction* AHFEinheit = nullptr;
  QAction* rel_absA = nullptr;
  QAction* rel_minA = nullptr;
  QAction* rel_avgA = nullptr;
  QAction* rel_maxA = nullptr;
  QAction* Amgnt = nullptr;       // the Edit menu's own nT/mG entry, also in the popup
  QAction* AmgntZweit = nullptr;  // the second nT/mG entry, appended to the Edit menu
  QAction* einzGrKopierenPU = nullptr;

 private:
  int AktGraphUnter(int x, int y) const;
};
