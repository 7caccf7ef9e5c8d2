#pragma once
// Where surveys open: a window per survey file, and the windows that the places open.

#include <QList>
#include <QString>
#include <functional>

class QWidget;
class TUmfrageF;

// Opens the survey `pfad` in a window (the one already showing it comes to the front), or a new
// empty survey for an empty path; shown. nullptr when the file cannot be read (said).
TUmfrageF* UmfrageFensterOeffnen(const QString& pfad);

// A log in a new viewer window, a multi-point file in the multi-point window; false when the
// file was refused (said).
bool ImViewerOeffnen(const QString& datei);

// Every window opened here that is still there: survey windows, and viewers and multi-point
// windows of places.
QList<QWidget*> UmfrageFensterAlle();

// Called with each window opened here before it is shown: the program watches them to know
// when its last window has closed.
extern std::function<void(QWidget*)> NeuesFensterHook;
