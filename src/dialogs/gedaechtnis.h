#pragma once
// What the program remembers between runs: QSettings of the organisation "ZYVsoft" in the user's
// configuration folder (the presets file ZYVsoft.ini is apart from it), among them the folder
// each file dialog was last used in.

#include <QSettings>
#include <QString>
#include <QVariant>
#include <memory>

// The remembered state, read and written through QSettings.
std::unique_ptr<QSettings> Gedaechtnis();

// A remembered yes or no; `vorgabe` for anything else (a missing key, a garbage text).
bool GemerkterSchalter(const QVariant& wert, bool vorgabe);

// Where the file dialog `art` starts: for a folder `vorschlag`, the folder it was last used in
// (while that exists) or else `vorschlag`; for a file name, that name in the remembered folder.
QString StartOrt(const QString& art, const QString& vorschlag);

// Remembers the folder of `datei` for the file dialog `art`; nothing for an empty name.
void OrtMerken(const QString& art, const QString& datei);
