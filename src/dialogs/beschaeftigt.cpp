/*
 * Keeps a process-wide busy count. While a TBeschaeftigt lives, it also disables a window's
 * enabled actions and filters user input across the application. The constructor raises the count,
 * disables the actions and installs the filter; the destructor undoes these steps. Nested
 * instances therefore each restore only what they disabled, and Beschaeftigt() stays true until
 * the last one ends.
 */
#include "beschaeftigt.h"

#include <QAction>
#include <QCoreApplication>
#include <QEvent>
#include <QWindow>
#include <QWidget>

namespace {
int beschaeftigt = 0;

bool IstEingabe(QEvent::Type t)
{
  switch (t) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::ContextMenu:
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TabletPress:
    case QEvent::TabletRelease:
    case QEvent::TabletMove:
      return true;
    default:
      return false;
  }
}
}  // namespace

bool Beschaeftigt() { return beschaeftigt > 0; }

TBeschaeftigt::TBeschaeftigt(QWidget* fenster, QWidget* ausser) : ausser_(ausser)
{
  ++beschaeftigt;
  if (fenster)
    for (QAction* a : fenster->findChildren<QAction*>())
      if (a->isEnabled()) {
        a->setEnabled(false);
        // Only actions enabled now are recorded, so actions disabled for other reasons stay
        // disabled afterwards. QPointer skips any action deleted in the meantime.
        gesperrt_.emplace_back(a);
      }
  QCoreApplication::instance()->installEventFilter(this);
}

TBeschaeftigt::~TBeschaeftigt()
{
  QCoreApplication::instance()->removeEventFilter(this);
  for (const QPointer<QAction>& a : gesperrt_)
    if (a) a->setEnabled(true);
  --beschaeftigt;
}

bool TBeschaeftigt::eventFilter(QObject* o, QEvent* e)
{
  // Non-input events such as painting and timers pass, so windows keep updating.
  if (!IstEingabe(e->type())) return false;
  // The progress window's Cancel button still takes its click; input reaches a window first,
  // then its widget.
  if (!ausser_) return true;
  // A window object gets input only if it is the excepted widget's own window. Returning true
  // drops the event.
  if (o->isWindowType()) return o != static_cast<QObject*>(ausser_->windowHandle());
  for (QObject* x = o; x; x = x->parent())
    if (x == ausser_) return false;
  return true;
}
