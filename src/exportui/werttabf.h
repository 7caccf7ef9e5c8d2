#pragma once
// The value table window: the marked moments of the viewer's log as rows, the shown channels
// as columns, as delimited text ready for a spreadsheet; 4, 6 or 9 rows become a multi-point
// evaluation.

#include <QDialog>
#include <QPointer>
#include <vector>

#include "messung.h"
#include "werttabelle.h"

class QDoubleSpinBox;
class QGroupBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class TRadioGruppe;
class TMavoMPForm;

class TWerttabF : public QDialog {
  Q_OBJECT
 public:
  explicit TWerttabF(QWidget* parent = nullptr);

  // The measurement tabulated (the viewer's); not owned.
  TMessung* Hauptfenster = nullptr;
  std::vector<TWerttabZeile> Zeilen;
  std::vector<std::vector<double>> Tabellenwerte;  // per shown channel, one value per row
  // The multi-point window made by the last click on MPMButton.
  QPointer<TMavoMPForm> MPFenster;

  // Recomputes rows, cells and text from Hauptfenster and the settings.
  void Berechnen();
  // Texts and default settings when the window is shown.
  void FormShow();
  void WertArtRGClick();
  void EinstellungenGBClick();
  void OffsetEditChange();
  // A new multi-point window with one data set per shown channel, the rows as its points.
  void MPMButtonClick();
  // The settings as the computation takes them.
  TWerttabOptionen Optionen() const;

  QGroupBox* EinstellungenGB;
  TRadioGruppe* WertArtRG;
  TRadioGruppe* Zeitpunkt;
  QLabel* OffsetL;
  QDoubleSpinBox* OffsetEdit;
  QWidget* DauerBox;
  QLabel* OffsetLE;
  QDoubleSpinBox* DauerE;
  TRadioGruppe* TrennerGB;
  TRadioGruppe* DecSeparator;
  QGroupBox* WerteGB;
  QPlainTextEdit* WerteMemo;
  QPushButton* MPMButton;
  QPushButton* SchliessenButton;

 protected:
  void showEvent(QShowEvent* e) override;

 private:
  std::vector<int32_t> kanaele_;  // the channels of the columns at the last computation
};
