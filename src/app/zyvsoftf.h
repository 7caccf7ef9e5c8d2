#pragma once
// The start window: a picture with one area per mode, the version label and a close button.
// Closing it ends the program.

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QWidget>
#include <functional>
#include <vector>

class TMAVOForm;
class TZYVSetF;
class TMavoMPForm;

enum TZYVptyp { zyv_set = 0, zyv_see = 1 };

// The start picture, stretched to its widget; reports where the mouse was released.
class TStartbild : public QWidget {
  Q_OBJECT
 public:
  explicit TStartbild(QWidget* parent);
  QImage Bild;
 signals:
  void MouseUp(int x, int y);

 protected:
  void paintEvent(QPaintEvent*) override;
  void mouseReleaseEvent(QMouseEvent* e) override;
};

// Command-line options of the program.
struct TStartOptionen {
  bool See = false, Set = false;
  QString Settime;      // -s PATH, --settime PATH, --settime=PATH
  QStringList Dateien;  // arguments naming existing files
};
TStartOptionen LiesStartOptionen(const QStringList& args);

class TZYVsoftF : public QWidget {
  Q_OBJECT
 public:
  explicit TZYVsoftF(const TStartOptionen& optionen, QWidget* parent = nullptr);
  ~TZYVsoftF() override;

  TStartbild* Image1;
  QWidget* Panel1;
  QLabel* VersionsLabel;
  QPushButton* BitBtn1;

  TMAVOForm* ViewerForm = nullptr;
  TZYVSetF* SetForm = nullptr;
  int Autostart = 0;

  void startx(TZYVptyp mode);
  // Whether a point of the picture widget lies in an area given in picture pixels.
  bool inImageRect(int x, int y, const QRect& bereich) const;
  void Image1MouseUp(int x, int y);
  void VersionsLabelClick();

 protected:
  void showEvent(QShowEvent* e) override;
  // Closing ends the program; the viewer asks about unsaved changes first.
  void closeEvent(QCloseEvent* e) override;
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  // After a start with a mode on the command line, the program ends when its last visible
  // window other than the minimised start window has closed (each after its own question).
  void FensterZu();
  TStartOptionen optionen_;
  std::vector<QPointer<TMavoMPForm>> mehrpunkt_;  // closed ones free themselves
};
