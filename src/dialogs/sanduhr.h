#pragma once
// The hourglass for the time of a command; it goes away also when the command fails.

#include <QGuiApplication>

struct TSanduhr {
  TSanduhr() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
  ~TSanduhr() { QGuiApplication::restoreOverrideCursor(); }
  TSanduhr(const TSanduhr&) = delete;
  TSanduhr& operator=(const TSanduhr&) = delete;
};
