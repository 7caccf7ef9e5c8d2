#pragma once
// The notice after an export: a bar that names the file just written, with a button that opens
// its folder, laid over the top of its parent (the graph), so that nothing moves or changes size
// for it. It goes away by itself after a while (not while the mouse is over it) or on its close
// button; a window's own status bar may be hidden by design.

#include <QFrame>
#include <QString>
#include <QTimer>
#include <functional>

class QLabel;
class QPushButton;
class QToolButton;

class TDateiHinweis : public QFrame {
  Q_OBJECT
 public:
  explicit TDateiHinweis(QWidget* parent = nullptr);

  // Shows the bar for the file `pfad` over the parent's top, replacing an earlier notice.
  void Zeige(const QString& pfad);
  QString Pfad() const { return pfad_; }
  // The folder of the file, opened by the button.
  QString Ordner() const;

  QLabel* Text;
  QPushButton* OrdnerKnopf;
  QToolButton* SchliessenKnopf;
  QTimer Uhr;  // hides the bar when it runs out

 protected:
  bool eventFilter(QObject* o, QEvent* e) override;
  void enterEvent(QEnterEvent* e) override;
  void leaveEvent(QEvent* e) override;

 private:
  // Text, size and place for the parent's present width.
  void Einpassen();
  QString pfad_;
};

// Opens a folder in the desktop's file manager; false when that failed.
bool OrdnerOeffnen(const QString& ordner);
// Replaces the desktop in tests.
extern std::function<bool(const QString& ordner)> OrdnerHook;
