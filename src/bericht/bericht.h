#pragma once
// The report of a log as a consultant hands it to a client: the consultant's letterhead, the
// title, the client's block and the facts of the range, the assessment of every shown channel
// against its unit's guide values, the findings, the graph of the range, every channel's
// statistics and histogram beside its assessment, the comments with the values at them, the
// audio notes, and on every page a footer with the consultant and the page number. Drawn by
// the painting code of the screen onto any paged device: a PDF writer or a printer.

#include <QDateTime>
#include <QString>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "bereich.h"
#include "berichtangaben.h"
#include "bewertung.h"
#include "bilddatei.h"
#include "graph.h"
#include "messung.h"
#include "sprache.h"
#include "vergleich.h"

class QPagedPaintDevice;
class QPdfWriter;

// The measurement before a remedy, aligned to the reported one, for the comparison pages.
struct TBerichtReferenz {
  const TMessung* Messung = nullptr;
  TAusrichtung Ausrichtung;
};

struct TBerichtOptionen {
  TBereich Bereich;      // the rows reported
  TGraphOptionen Graph;  // edge band, white background and y scale as the viewer shows them
  QDateTime Erstellt = QDateTime::currentDateTime();
  TLanguage Sprache = ::Sprache;    // words, numbers and dates of the whole report
  std::optional<TStunden> Stunden;  // the hours assessed (a sleeping place's night); none: all
  TBerichtAngaben Angaben;          // the consultant's and the client's details
  std::vector<std::string> Hinweise;  // what the reader said of the file ("Notes on the data")
  std::optional<TBerichtReferenz> Referenz;  // when set, the comparison pages after the graphs
  bool NurVergleich = false;                 // the head and the comparison alone (zyvtool compare)
};

// The program and its version, as the footer names it.
QString ProgrammName();

// Why no report can be made of these rows (an empty range, no shown channel); empty when it can.
QString BerichtHindernis(const TMessung& m, const TBereich& b);

// Paints the report onto `geraet`, as many pages as its tables need; returns the number of
// pages, 0 when the device would not take a painter. The measurement's visible range is the
// report's for the time of the call; its statistics are left computed for the report's range.
int MaleBericht(TMessung& m, QPagedPaintDevice& geraet, const TBerichtOptionen& o);

// Writes an A4 PDF painted by `malen` (its page count; 0 when it could not paint) through a
// temporary file that replaces `pfad` when complete, with `titel` and the metadata of `meta`
// (the consultant, the site, the language, the time made).
TSchreibErgebnis SchreibeA4Pdf(const QString& pfad, const QString& titel,
                               const TBerichtOptionen& meta,
                               const std::function<int(QPdfWriter&)>& malen);

// Writes the report as an A4 PDF through a temporary file that replaces `pfad` when complete.
TSchreibErgebnis SchreibeBericht(TMessung& m, const QString& pfad, const TBerichtOptionen& o);
