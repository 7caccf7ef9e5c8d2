#pragma once
// The survey window: the places of a survey (name, file, hours, "before" log and alignment) with
// each one's grade at a glance, the survey's fields and language; places are added from files,
// whole folders or a drop, renamed, reordered, removed and opened in the viewer. The survey is
// saved as a *.zyvsurvey file; unsaved changes are asked about as a log's are.

#include <QMainWindow>
#include <QString>
#include <functional>

#include "umfrage.h"

class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QTreeWidget;
class QTreeWidgetItem;
class TUmfrageNoten;

// Writes the survey report of `umfrage` to the PDF file `pdf`; throws std::exception with a
// readable message when it cannot. SchreibeUmfrageBerichtPdf; tests replace it, and without
// one the window says that the report is not available.
extern std::function<void(QWidget* owner, const TUmfrage& umfrage, const QString& pdf)>
    SchreibeUmfrageBerichtHook;

class TUmfrageF : public QMainWindow {
  Q_OBJECT
 public:
  // The columns of the list of places.
  enum TSpalte { spNote, spName, spDatei, spStunden, spVorher, spAbgleich, spAnzahl };

  explicit TUmfrageF(QWidget* parent = nullptr);
  ~TUmfrageF() override;

  // Reads a survey file into the window; false, with the reason said, when it cannot be read at
  // all. What the reader said of broken lines is shown; the file joins the recent files.
  bool LadeUmfrage(const QString& pfad);
  // The survey as the window holds it, the fields as entered.
  const TUmfrage& Umfrage() const { return umfrage_; }
  QString Dateiname() const { return dateiname_; }
  bool Geaendert() const { return geaendert_; }

  // Adds places: a file as a place, a folder as every log and multi-point file it holds (see
  // OrdnerMessorte); what is not added is listed to the user.
  void OrteHinzufuegen(const QStringList& pfade);
  void OrtEntfernen(int i);
  // Moves place i by d positions (−1 up, +1 down) within the list.
  void OrtVerschieben(int i, int d);
  // The place's own name; empty: the default (its log's title, else its file's name).
  void OrtUmbenennen(int i, const QString& name);
  // "hh:mm-hh:mm", or empty for all hours; false, with the reason said, when it is neither.
  bool OrtStundenSetzen(int i, const QString& text);
  // The "before" log of a comparison; empty: none.
  void OrtVorherSetzen(int i, const QString& datei);
  // "day", "start" or seconds; false, with the reason said, when it is none of them.
  bool OrtAbgleichSetzen(int i, const QString& text);
  // Opens place i in a window of its own: a log in a new viewer, a multi-point file in the
  // multi-point window. Tests and the program may replace how.
  void OrtOeffnen(int i);
  std::function<void(const QString& datei)> OrtImViewer;

  // Save and Save as; false when nothing was saved (cancelled or failed, which is said).
  bool Speichern();
  bool SpeichernUnter();
  // Before the window closes: asks when there are changes and saves on Yes; false when the user
  // cancelled or the save failed.
  bool GespeichertOderVerworfen();
  // "Report...": asks for the PDF file and writes it through SchreibeUmfrageBerichtHook.
  void BerichtSchreiben();

  // The place of the list's current row; −1: none.
  int AktuellerOrt() const;
  // The name a place is shown with: its own, else the default once its file was read.
  QString AngezeigterName(int i) const;

  QTreeWidget* OrtListe;
  QComboBox* SpracheCB;  // the interface language (empty), de, en, fr, es
  QLineEdit *KundeE, *OrtE, *DatumE, *ZweckE;
  QPlainTextEdit* BefundE;
  QCheckBox* RangfolgeCB;
  QLabel* StatusL;  // the progress of the grades
  TUmfrageNoten* Noten;
  QAction *A_Neu, *A_Oeffnen, *A_Speichern, *A_SpeichernUnter, *A_Bericht, *A_Schliessen;
  QAction *A_DateienHinzu, *A_OrdnerHinzu, *A_Entfernen, *A_Hoch, *A_Runter, *A_OrtOeffnen,
      *A_Vorher, *A_OhneVorher, *A_NeuBewerten;

 protected:
  void closeEvent(QCloseEvent* e) override;
  void dragEnterEvent(QDragEnterEvent* e) override;
  void dropEvent(QDropEvent* e) override;

 private:
  void ErzeugeAktionen();
  void ErzeugeFelder(QWidget* feld);
  void FelderZeigen();
  void FelderUebernehmen();
  void ListeEinrichten();
  // The list from the survey; `zeile` becomes the current row.
  void ListeAufbauen(int zeile);
  void ZeileFuellen(QTreeWidgetItem* it, int i);
  void NotenZeigen();
  void ListeBearbeitet(QTreeWidgetItem* it, int spalte);
  void AktionenFreigeben();
  void SetzeGeaendert(bool ja);
  void UpdateCaption();
  bool SchreibeNach(const QString& pfad);

  TUmfrage umfrage_;
  QString dateiname_;
  bool geaendert_ = false;
  bool fuellen_ = false;  // the widgets are being filled: not a user's change
};
