#pragma once
// Playing an audio recording with the system's player.

#include <QString>
#include <functional>

// Runs the player with the file as its only argument and waits until it ends (the viewer waits
// with it). Returns the message for the user, naming the player and the file, when the player
// cannot be started or ends with an error; empty when the recording was played.
QString Abspielen(const QString& fileName);

// The player: /usr/bin/play of sox.
extern QString AbspielerProgramm;

// Replaces the player (tests record the call).
extern std::function<QString(const QString& fileName)> AbspielenHook;
