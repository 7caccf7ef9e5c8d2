#pragma once
// The time range dialog: first and last date and time to show, in masked edits
// "YYYY-MM-DD hh:mm:ss".

#include <QDialog>

#include "datumzeit.h"

class QGroupBox;
class QLineEdit;
class QPushButton;

class TvonbisF : public QDialog {
  Q_OBJECT
 public:
  explicit TvonbisF(QWidget* owner = nullptr);

  QGroupBox *vonGroup, *bisGroup;
  QLineEdit *vonEdit, *bisEdit;
  QPushButton *OKBtn, *CancelBtn;

  void SetVon(TDateTime t);
  void SetBis(TDateTime t);
  // The edits' times; throw EConvertError when an edit holds no valid date and time.
  TDateTime GetVon() const;
  TDateTime GetBis() const;
};
