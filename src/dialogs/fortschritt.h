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
class QWidget;

// Callers create it with their own window as owner, call Update(0), show it and call Update
// now and then.
class TProgressForm : public QDialog {
  Q_OBJECT
 public:
  explicit TProgressForm(QWidget* owner = nullptr);

  // 0 starts the clock; a value in (0, 1] updates the times and the bar, then lets pending
  // events run so the window repaints. An error shows its message in the caption.
  void Update(double fraction);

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

  TDateTime Startzeitpunkt = 0;
  // The clock Update reads; tests replace it.
  std::function<TDateTime()> Uhr = Jetzt;
};

// The time of day of `t` in the locale's long time format, without a time-zone part.
QString LangeUhrzeit(TDateTime t, const QLocale& locale);
