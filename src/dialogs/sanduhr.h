#pragma once
// The hourglass for the time of a command; it goes away also when the command fails.

#include <QGuiApplication>

struct TSanduhr {
  explicit TSanduhr(Qt::CursorShape form = Qt::WaitCursor)
  {
    QGuiApplication::setOverrideCursor(form);
  }
  ~TSanduhr() { QGuiApplication::restoreOverrideCursor(); }
  TSanduhr(const TSanduhr&) = delete;
  TSanduhr& operator=(const TSanduhr&) = delete;
};
