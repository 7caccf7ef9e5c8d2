#pragma once
// An audio recording's band on the time axis: loudness bars, its file name and a play button.

#include <QColor>
#include <QPainter>

#include "wave.h"

// The colour of button faces in the pictures (fixed, so pictures do not follow the desktop theme).
QColor Knopffarbe();

// Draws the part von..bis (times) of the recording into `r`; `merken` (on screen) stores the
// band as its click box and adds the play button left of it.
void Zeichnen(TWaveFile& w, QPainter& p, TRect r, TDateTime von, TDateTime bis, bool merken);

// The play button left of a band `r`: from (left − s, top − 1) to (left, bottom + 1), with
// s = band height + 2. A click there plays the recording as a click on the band does.
TRect AbspielKnopf(const TRect& r);
