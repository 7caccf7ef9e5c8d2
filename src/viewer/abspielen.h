#pragma once
// Playing an audio recording with the system's player.

#include <QString>
#include <functional>

// Runs /usr/bin/play with the file as its only argument and waits until it ends (the viewer
// waits with it). Returns an error text when the player cannot be started.
QString Abspielen(const QString& fileName);

// Replaces the player (tests record the call).
extern std::function<QString(const QString& fileName)> AbspielenHook;
