#pragma once
// The multi-line input dialog (comments and title).

#include <QDialog>
#include <QStringList>

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QWidget;

// A memo with OK, "empty" and Cancel. The caller sets the caption, fills the memo, shows the
// dialog modally and reads the memo on OK.
class TMultiinputForm : public QDialog {
  Q_OBJECT
 public:
  explicit TMultiinputForm(QWidget* owner = nullptr);

  QPlainTextEdit* Memo;
  QWidget* Panel1;
  QPushButton* BitBtn2;  // OK
  QPushButton* BitBtn3;  // empties the memo
  QPushButton* BitBtn1;  // Cancel
  QLabel* Zaehler;       // the stored bytes against the limit; hidden without one

  // Puts one line per entry into the memo.
  void SetzeZeilen(const QStringList& zeilen);
  // The memo's lines; a line feed at the very end starts no further line.
  QStringList Zeilen() const;
  // The memo's text with every line followed by a line feed ("" when empty).
  QString MemoText() const;
  // The bytes MemoText takes in UTF-8, as it is stored.
  int Bytes() const;
  // Shows the stored bytes against `max`; above it the count turns red and OK is disabled.
  void SetzeBytegrenze(int max);

  void BitBtn3Click();

 protected:
  void showEvent(QShowEvent* e) override;

 private:
  void Zaehlen();
  int grenze_ = 0;  // 0: no limit
};
