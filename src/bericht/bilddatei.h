#pragma once
// A picture to a file: PNG, SVG or PDF by the file's extension. The same painting fills each;
// in SVG and PDF lines and texts stay vectors. Every file is written through a temporary file
// that replaces the target only when complete.

#include <QByteArray>
#include <QColor>
#include <QSize>
#include <QString>
#include <functional>

class QPainter;

enum class TBildFormat { Unbekannt, PNG, SVG, PDF };

// The format of a path's extension (case does not matter).
TBildFormat BildFormatVon(const QString& pfad);

// The outcome of writing a file; `Meldung` says why not, for the user.
struct TSchreibErgebnis {
  bool Geschrieben = false;
  QString Meldung;
};

// The message for a file that could not be written, and why.
QString NichtGeschrieben(const QString& pfad, const QString& grund);

// Writes `inhalt` to `pfad` through a temporary file that replaces the target only when all of
// it was written.
TSchreibErgebnis SchreibeDatei(const QString& pfad, const QByteArray& inhalt);

// Paints a picture of `groesse` pixels (at 96 dpi) into `pfad`: the background first, then
// `malen` with the painter's coordinates in those pixels. A PDF gets one page of the picture's
// size. `titel` goes into the SVG's and PDF's description.
TSchreibErgebnis SchreibeBild(const QString& pfad, QSize groesse,
                              const std::function<void(QPainter&)>& malen,
                              const QColor& hintergrund = Qt::white, const QString& titel = {});
