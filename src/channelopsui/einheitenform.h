#pragma once
// The unit conversion dialog: four coefficients of the formula, the result unit, three example
// pairs that also fit the formula, and a plot of the formula.

#include <QDialog>
#include <QString>
#include <array>

#include "formel.h"

class QComboBox;
class QDoubleSpinBox;
class QGroupBox;
class QLabel;
class QPainter;
class QPushButton;

class TEinheitenform : public QDialog {
  Q_OBJECT
 public:
  explicit TEinheitenform(QWidget* owner = nullptr);

  double Quadrat = 0, Linear = 1, Offset = 0, sqrtFaktor = 0;
  QString Einheit;
  std::array<TBeispWert, 3> Beispiele;

  QDoubleSpinBox *QuadratEdit, *LinearEdit, *OffsetEdit, *sqrtEdit;
  QDoubleSpinBox *Bspw0x, *bspw1x, *bspw2x;  // example inputs (tags 10..12)
  QDoubleSpinBox *bspw0y, *bspw1y, *bspw2y;  // example outputs (tags 20..22)
  QComboBox* EinheitenCombo;
  QWidget* PaintBox1;
  QLabel *LEingang, *LAusgang, *LEinheit, *LAnzeige;
  QGroupBox *Beispielwerte, *FormelBox;
  QPushButton *OKBtn, *CancelBtn;

  // The coefficients as a formula.
  TFormel Formel() const { return TFormel{Quadrat, Linear, Offset, sqrtFaktor}; }

  // FormShow, then the dialog modally (through the modal seam); the dialog's result.
  int Ausfuehren();

  void FormShow();
  // A coefficient changed: recompute the example outputs.
  void QuadratEditChange();
  // An example changed: fit the formula through the examples.
  void Bspw0xChange(QDoubleSpinBox* edit);
  void EinheitenComboChange();
  // The plot of the formula and the examples into a box of w × h pixels.
  void PaintBox1Paint(QPainter& p, int w, int h) const;

 private:
  void SchreibeKoeffizienten();
  std::array<QDoubleSpinBox*, 3> xEdits_, yEdits_;
  // Set while the dialog writes its own edits, so their change handlers stay quiet.
  bool schreibt_ = false;
};
