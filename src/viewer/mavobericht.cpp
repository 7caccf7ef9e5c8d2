// The viewer's files and paper: pictures, data and the report to files, printing.

#include <QDir>
#include <QFileInfo>
#include <QPageSize>
#include <QPrinter>

#include "bericht.h"
#include "berichtwahlf.h"
#include "bildexportf.h"
#include "csvexport.h"
#include "dateihinweis.h"
#include "datenexportf.h"
#include "delimited.h"
#include "drucken.h"
#include "gedaechtnis.h"
#include "kopieren.h"
#include "malen.h"
#include "mavoform.h"
#include "modal.h"
#include "sanduhr.h"
#include "sprache.h"

namespace {

QString T(TWord w) { return Q(Sprachtext(w)); }

// The file the save dialog offers: the log's name with the new extension, beside the log.
QString Vorschlag(const TMessung& m, const QString& endung)
{
  // With no log name, QFileInfo has nothing to go on, so the dialog gets a fixed name. For
  // example, the extension "csv" gives "zyvsoft.csv".
  const QFileInfo log(Q(m.Dateiname));
  if (m.Dateiname.empty()) return QStringLiteral("zyvsoft.") + endung;
  // completeBaseName drops only the last suffix. For example, "/daten/haus.messung.txt" with "pdf"
  // becomes "/daten/haus.messung.pdf".
  return log.absoluteDir().filePath(log.completeBaseName() + "." + endung);
}

// Only the file name, with the directory stripped; an empty Dateiname gives an empty string.
QString LogName(const TMessung& m) { return QFileInfo(Q(m.Dateiname)).fileName(); }

// The report goes on A4 unless the print dialog chooses otherwise; the job bears the report's
// title, else the log's name. The printer stays the one the system preselects: an output file
// name would turn it into "Print to File".
void A4(QPrinter& drucker, const TMessung& m)
{
  // Set before any dialog opens, so A4 is what the print dialog and the preview start from.
  drucker.setPageSize(QPageSize(QPageSize::A4));
  QString name;
  // Only the first piece that SplitCommaText yields is used, then the loop stops; a title that
  // yields no piece leaves the name empty.
  for (const std::string& zeile : SplitCommaText(m.Titel)) {
    name = DruckDokumentName(Q(zeile));
    break;
  }
  // DruckDokumentName can return empty, so each fallback checks again before the fixed name is
  // used.
  if (name.isEmpty()) name = DruckDokumentName(QFileInfo(Q(m.Dateiname)).completeBaseName());
  drucker.setDocName(name.isEmpty() ? QStringLiteral("ZYVsoft") : name);
}

}  // namespace

void TMAVOForm::VerbindeBerichte()
{
  // Every export reports its written file through this notice, so it must exist before any of the
  // actions below can fire; RightPanel as parent owns it.
  DateiHinweis = new TDateiHinweis(RightPanel);
  connect(A_BildExport, &QAction::triggered, this, [this] { A_BildExportExecute(); });
  connect(A_DatenExport, &QAction::triggered, this, [this] { A_DatenExportExecute(); });
  connect(A_Bericht, &QAction::triggered, this, [this] { A_BerichtExecute(); });
  connect(A_Druckvorschau, &QAction::triggered, this, [this] { A_DruckvorschauExecute(); });
  connect(A_Drucken, &QAction::triggered, this, [this] { A_DruckenExecute(); });
}

void TMAVOForm::A_BildExportExecute()
{
  // The visible range is checked before any dialog, so a range with nothing to draw is reported
  // without asking for choices.
  const QString hindernis = BerichtHindernis(*this, ExportBereich(*this, br_sichtbar));
  if (!hindernis.isEmpty()) {
    ZeigeMeldung(this, hindernis);
    return;
  }
  // These values are the positions of the three entries handed to TBildExportF below, and Inhalt()
  // is compared against them, so both orders must stay in step.
  enum { GraphAllein, Alles, Histogramme };
  TBildExportF wahl({{T(wGraph), GraphPaintbox->size()},
                     {T(wGraphMitStatistik), QSize(AllesBreite, AllesHoehe)},
                     {T(wHistogramme), HistogrammGroesse(*this, Panel1->width())}},
                    A_schraffierung->isChecked(), this);
  if (ZeigeModal(wahl) != QDialog::Accepted) return;
  const QString pfad = SpeichernDialog(
      this, T(wBildExportieren), QStringLiteral("PNG (*.png);;SVG (*.svg);;PDF (*.pdf)"),
      StartOrt(QStringLiteral("Bild"), Vorschlag(*this, QStringLiteral("png"))), QStringLiteral("png"));
  if (pfad.isEmpty()) return;
  // The folder is remembered as soon as a name is chosen, even if writing then fails.
  OrtMerken(QStringLiteral("Bild"), pfad);

  TGraphOptionen o = GraphOptionen();
  o.Interaktiv = false;
  o.HintergrundWeiss = wahl.Weiss();
  const QSize groesse = wahl.Groesse();
  const int inhalt = wahl.Inhalt();
  TSchreibErgebnis erg;
  {
    const TSanduhr sanduhr;
    erg = SchreibeBild(pfad, groesse, [&](QPainter& p) {
      // PaintGraph needs these outputs, but they are local, so the form's own YMax and YMin stay
      // as the screen computed them.
      double yMax = 0, yMin = 0;
      if (inhalt == Alles) MaleAlles(*this, p, groesse, Panel1->width(), RightPanel->width(), o);
      else if (inhalt == Histogramme) MaleHistogramme(*this, p, groesse, GraphPaintbox->width());
      else PaintGraph(*this, p, QRect(QPoint(0, 0), groesse), o, yMax, yMin);
    }, Qt::white, LogName(*this));
  }
  if (inhalt == Histogramme) RepaintGraph();  // its statistics covered every channel
  if (!erg.Geschrieben) ZeigeMeldung(this, erg.Meldung);
  else DateiHinweis->Zeige(pfad);
}

void TMAVOForm::A_DatenExportExecute()
{
  TDatenExportF wahl(*this, true, T(wDatenExportieren), this);
  if (ZeigeModal(wahl) != QDialog::Accepted) return;
  TCSVOptionen o;
  o.Bereich = ExportBereich(*this, wahl.Bereich());
  o.Feldtrenner = wahl.Feldtrenner();
  o.Dezimalzeichen = wahl.Dezimalzeichen();
  o.Bytereihenfolge = true;  // spreadsheet programs then read the names' µ and umlauts right
  // This check runs after the dialog because the range to check comes from the dialog's choice.
  const std::string hindernis = ExportHindernis(*this, o.Bereich);
  if (!hindernis.empty()) {
    ZeigeMeldung(this, Q(hindernis));
    return;
  }
  const QString pfad = SpeichernDialog(
      this, T(wDatenExportieren), QStringLiteral("CSV (*.csv)"),
      StartOrt(QStringLiteral("Daten"), Vorschlag(*this, QStringLiteral("csv"))), QStringLiteral("csv"));
  if (pfad.isEmpty()) return;
  OrtMerken(QStringLiteral("Daten"), pfad);
  TExportErgebnis erg;
  {
    const TSanduhr sanduhr;
    erg = SpeichereCSV(*this, o, pfad.toStdString());
  }
  if (!erg.Geschrieben) ZeigeMeldung(this, Q(erg.Meldung));
  else DateiHinweis->Zeige(pfad);
}

bool TMAVOForm::BerichtWahl(const QString& titel, TBerichtOptionen& o)
{
  TBerichtWahlF wahl(*this, titel, this);
  if (ZeigeModal(wahl) != QDialog::Accepted) return false;
  // The choices are remembered as soon as the dialog is accepted, even when the check below then
  // refuses the range.
  wahl.Merken();
  o.Bereich = ExportBereich(*this, wahl.Bereich());
  o.Sprache = wahl.BerichtSprache();
  o.Stunden = wahl.Stunden();
  o.Angaben = wahl.Angaben();
  o.Hinweise = Lesemeldungen;
  o.Graph = GraphOptionen();
  o.Graph.Interaktiv = false;
  o.Graph.Referenz = nullptr;  // the comparison has pages of its own
  // Points into the open reference log, which stays valid while the comparison is open.
  if (Referenz) o.Referenz = TBerichtReferenz{Referenz.get(), ReferenzAusrichtung};
  const QString hindernis = BerichtHindernis(*this, o.Bereich);
  if (hindernis.isEmpty()) return true;
  ZeigeMeldung(this, hindernis);
  return false;
}

void TMAVOForm::A_BerichtExecute()
{
  TBerichtOptionen o;
  if (!BerichtWahl(T(wBericht), o)) return;
  QString pfad = SpeichernDialog(
      this, T(wBericht), QStringLiteral("PDF (*.pdf)"),
      StartOrt(QStringLiteral("Bericht"), Vorschlag(*this, QStringLiteral("pdf"))), QStringLiteral("pdf"));
  if (pfad.isEmpty()) return;
  OrtMerken(QStringLiteral("Bericht"), pfad);
  // A name without a PDF extension gets one, so "bericht" is written as "bericht.pdf". The folder
  // remembered above is unaffected.
  if (BildFormatVon(pfad) != TBildFormat::PDF) pfad += QStringLiteral(".pdf");
  TSchreibErgebnis erg;
  {
    const TSanduhr sanduhr;
    erg = SchreibeBericht(*this, pfad, o);
  }
  RepaintGraph();  // the statistics were the report's
  if (!erg.Geschrieben) ZeigeMeldung(this, erg.Meldung);
  else DateiHinweis->Zeige(pfad);
}

void TMAVOForm::A_DruckvorschauExecute()
{
  TBerichtOptionen o;
  if (!BerichtWahl(T(wDruckvorschau), o)) return;
  QPrinter drucker(QPrinter::HighResolution);
  A4(drucker, *this);
  // MaleBericht returns the number of pages painted; zero pages means nothing reached the preview,
  // and that is reported.
  DruckVorschau(this, drucker, T(wDruckvorschau), [this, &o](QPrinter& p) {
    if (MaleBericht(*this, p, o) == 0) ZeigeMeldung(this, T(wNichtGedruckt));
  });
  RepaintGraph();
}

void TMAVOForm::A_DruckenExecute()
{
  TBerichtOptionen o;
  if (!BerichtWahl(T(wDrucken), o)) return;
  QPrinter drucker(QPrinter::HighResolution);
  A4(drucker, *this);
  // The dialog may change the printer and the page size set by A4; a cancelled dialog prints
  // nothing.
  if (!DruckDialog(this, drucker, T(wDrucken))) return;
  int seiten = 0;
  {
    const TSanduhr sanduhr;
    // The hourglass only covers painting; the message and the file notice come after it is gone.
    seiten = MaleBericht(*this, drucker, o);
  }
  RepaintGraph();
  if (seiten == 0) ZeigeMeldung(this, T(wNichtGedruckt));
  // "Print to File" wrote a file like any export.
  else if (drucker.outputFormat() == QPrinter::PdfFormat && !drucker.outputFileName().isEmpty())
    DateiHinweis->Zeige(drucker.outputFileName());
}
