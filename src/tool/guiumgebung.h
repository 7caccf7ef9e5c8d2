#pragma once
// A GUI application object for the commands that paint: fonts and images need one, a display
// does not. Without a display the offscreen platform is used.

#include <QGuiApplication>
#include <memory>

std::unique_ptr<QGuiApplication> GuiUmgebung();
