#pragma once
// The survey report: many places for one client in one A4 PDF. A title page, the contents, the
// summary of every place and channel worst first, the findings, a section per place as the
// single report draws it (a multi-point place with its colour maps and point values), and an
// appendix of the guide values used; every page after the first with the client and site
// above and the consultant and "page x of y" below.

#include <QDateTime>
#include <vector>

#include "berichtangaben.h"
#include "bilddatei.h"
#include "sprache.h"
#include "umfragebewertung.h"

class QPagedPaintDevice;

struct TUmfrageBerichtOptionen {
  TLanguage Sprache = ::Sprache;
  TBerichtAngaben Angaben;  // the consultant's and the survey's fields
  bool Rangfolge = true;    // the summary worst first; false: in the places' order
  QDateTime Erstellt = QDateTime::currentDateTime();
};

// Paints the report onto `geraet` with one painter; the places must have been read. Returns
// the number of pages, 0 when the device would not take a painter.
int MaleUmfragebericht(std::vector<TMessortDaten>& orte, QPagedPaintDevice& geraet,
                       const TUmfrageBerichtOptionen& o);

// Writes the report as an A4 PDF through a temporary file that replaces `pfad` when complete.
TSchreibErgebnis SchreibeUmfragebericht(std::vector<TMessortDaten>& orte, const QString& pfad,
                                        const TUmfrageBerichtOptionen& o);
