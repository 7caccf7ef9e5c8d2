#pragma once
// The edge criteria dialog: criterion and parameter of one channel or of all channels. It works
// live: every change the user makes is handed to OnKritChange at once; setting it up and
// showing it hand over nothing.

#include <QDialog>
#include <array>
#include <functional>
#include <string>

class QButtonGroup;
class QCheckBox;
class QDoubleSpinBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;

class TFlKritForm : public QDialog {
  Q_OBJECT
 public:
  explicit TFlKritForm(QWidget* owner = nullptr);

  QGroupBox* Krit;  // the radio group; item index = ordinal of the criterion
  std::array<QRadioButton*, 4> KritItems;
  QDoubleSpinBox* Wert;
  QLabel* ELabel;
  QCheckBox* AlleBox;
  QPushButton *Vorgabe, *OKBtn, *CancelBtn;

  void SetKanalIndex(int i) { KanalIndex = i; }
  void SetKanalStats(double mittel, double stdAbw);
  // Stores the channel's unit and shows the criterion in it.
  void SetKanalEinheit(const std::string& einheit);
  // Remembers the present value for criterion k, then selects k (0..3; others are ignored).
  void SetKrit(int k);
  // The value of the selected criterion.
  void SetKritValue(double x);
  void SetOnKritChange(std::function<void(QObject*)> f) { OnKritChange = std::move(f); }

  int GetKanalIndex() const { return KanalIndex; }
  // The selected criterion; -1 when none.
  int GetKrit() const;
  double GetKritValue() const;
  bool GetAlle() const;
  // Whether the user changed the criterion, the value or "apply to all channels".
  bool Bearbeitet() const { return bearbeitet_; }

  // FormShow, then the dialog modally (through the modal seam); the dialog's result.
  int Ausfuehren();

  // Shows the selected criterion: its unit, decimals and remembered value or default.
  void FormShow() { KritAnzeigen(); }
  // The user chose a criterion: shows it and hands it over.
  void KritClick();
  void VorgabeClick();
  void WertChange();

 private:
  // Sets Wert to x quantised to its present decimals, without running WertChange.
  void SetzeWert(double x);
  void KritAnzeigen();

  std::array<double, 4> KritWerte{};
  std::string KanalEinheit;
  double KanalMittel = 0, KanalStdAbw = 0;
  int KanalIndex = -1;
  std::function<void(QObject*)> OnKritChange;
  QButtonGroup* gruppe_;
  bool einrichten_ = false;  // while SetKrit selects: that is no edit
  bool bearbeitet_ = false;
};
