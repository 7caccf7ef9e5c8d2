#pragma once
// While a log is read or saved, the reader or the writer holds pointers into the open
// measurement and the progress window lets events run. Nothing may read or change the
// measurement meanwhile: every entry point that would asks Beschaeftigt() and refuses.

#include <QObject>
#include <QPointer>
#include <vector>

class QAction;
class QWidget;

// A read or a save is running.
bool Beschaeftigt();

// Busy for its lifetime. The actions of `fenster` are disabled (a disabled action ignores even a
// direct trigger), and user input meant for any widget but those inside `ausser` is dropped, so
// that nothing is queued to run after the work either.
class TBeschaeftigt : public QObject {
 public:
  TBeschaeftigt(QWidget* fenster, QWidget* ausser);
  ~TBeschaeftigt() override;
  TBeschaeftigt(const TBeschaeftigt&) = delete;
  TBeschaeftigt& operator=(const TBeschaeftigt&) = delete;

 protected:
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  QPointer<QWidget> ausser_;
  std::vector<QPointer<QAction>> gesperrt_;
};
