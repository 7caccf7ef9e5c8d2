#pragma once
// The progress window of long reads and saves, with elapsed, remaining and total time.

#include <QDialog>
#include <QString>
#include <functional>

#include "datumzeit.h"

class QGroupBox;
class QLabel;
class QLocale;
class QProgressBar;
class QPushButton;
class QCloseEvent;
class QWidget;

// Callers create it with their own window as owner, call Update(0), show it and call Update
// now and then. It is application-modal while shown: input meant for other windows is dropped,
// not kept for later. Escape and the close button do not dismiss it; Cancel asks the work to
// stop (Abgebrochen), which the caller reads after each Update.
class TProgressForm : public QDialog {
  Q_OBJECT
 public:
  explicit TProgressForm(QWidget* owner = nullptr);

  // 0 starts the clock; a value in (0, 1] updates the times and the bar, then lets pending
  // events run so the window repaints. An error shows its message in the caption.
  void Update(double fraction);
  // Cancel was pressed.
  bool Abgebrochen() const { return abgebrochen_; }
  // The fraction of the last Update.
  double Anteil() const { return anteil_; }

  QGroupBox* GroupBox1;
  QLabel* Cschon;
  QLabel* Lschon;
  QLabel* Cnoch;
  QLabel* Lnoch;
  QLabel* CGesamt;
  QLabel* Lges;
  QLabel* Cfertigum;
  QLabel* Lfertig;
  QProgressBar* ProgressBar1;
  QPushButton* AbbrechenB;

  TDateTime Startzeitpunkt = 0;
  // The clock Update reads; tests replace it.
  std::function<TDateTime()> Uhr = Jetzt;

 protected:
  void reject() override {}  // Escape: the work goes on; only Cancel stops it
  void closeEvent(QCloseEvent* e) override;

 private:
  bool abgebrochen_ = false;
  double anteil_ = 0;
};

// Called by every Update after the pending events ran; tests fire commands or Cancel from here.
extern std::function<void(TProgressForm&)> FortschrittHook;

// The time of day of `t` in the locale's long time format, without a time-zone part.
QString LangeUhrzeit(TDateTime t, const QLocale& locale);
