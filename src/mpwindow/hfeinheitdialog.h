#pragma once
// The RF analyser settings: model, measuring range and DC output voltage, which together give
// the factor from the recorded millivolts to µW/m².

#include <QDialog>

class QComboBox;
class QLabel;

// The factor in µW/m² per mV of the entries chosen in the three lists (indices as listed).
double HFFaktorVon(int modell, int messbereich, int ausgangsspannung);

class THFEinheitF : public QDialog {
  Q_OBJECT
 public:
  explicit THFEinheitF(QWidget* parent = nullptr);

  // Messbereich × Modellfaktor / (1000 × Ausgangsspannung) of the chosen entries.
  double HFFaktor() const;

  QLabel* HFsel;
  QComboBox* HFScombo;
  QLabel* HFlabel;
  QComboBox* HFCombo;
  QLabel* ASLabel;
  QComboBox* ASCombo;
};
