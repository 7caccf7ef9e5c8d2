#pragma once
// The one-line input dialog and EingabeDialog, which asks for one text with it.

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

// A prompt, an edit and OK / Cancel. The caller sets the caption.
class TInputForm : public QDialog {
  Q_OBJECT
 public:
  explicit TInputForm(QWidget* owner = nullptr);

  QLabel* Label1;
  QLineEdit* Edit1;
  QWidget* Panel1;
  QPushButton* BitBtn2;  // OK
  QPushButton* BitBtn1;  // Cancel

 protected:
  void showEvent(QShowEvent* e) override;
  bool eventFilter(QObject* o, QEvent* e) override;
};

// Asks for a text: `value` pre-fills the edit and receives its text on OK. Returns whether OK
// was chosen; on Cancel `value` stays as it was.
bool EingabeDialog(const QString& caption, const QString& prompt, QString& value);
