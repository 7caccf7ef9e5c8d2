#pragma once
// The about window: version line and change history.

#include <QDialog>
#include <QLabel>
#include <QPoint>
#include <QString>
#include <string>

class QListWidget;
class QPushButton;

// The name panel at the top: it reports a click, can be dragged, and accepts a drag over
// itself without dropping anything.
class TZiehPanel : public QLabel {
  Q_OBJECT
 public:
  explicit TZiehPanel(const QString& text, QWidget* parent = nullptr);

 signals:
  void Click();

 protected:
  void mousePressEvent(QMouseEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;
  void dragEnterEvent(QDragEnterEvent* e) override;
  void dragMoveEvent(QDragMoveEvent* e) override;
  void dropEvent(QDropEvent* e) override;

 private:
  QPoint druck_;
  bool gedrueckt_ = false;
};

class TAboutForm : public QDialog {
  Q_OBJECT
 public:
  explicit TAboutForm(QWidget* owner = nullptr);

  TZiehPanel* Panel3;
  QLabel* L_Version;
  QListWidget* ListBox1;
  QPushButton* BitBtn1;

  // The program's own path, from which the language file's place is composed; tests set it.
  QString Programmpfad;

  // Shows where the application bundle lies, then makes German the language of the next start.
  void Panel3Click();

 protected:
  void showEvent(QShowEvent* e) override;
};

// The version line of the about window.
QString VersionsZeile();

// Creates or replaces the language file at `pfad` with the one line `code`. Returns an empty
// text on success, else the reason; a failed write leaves an existing file as it was.
std::string SchreibeSprachdatei(const std::string& pfad, const std::string& code);
