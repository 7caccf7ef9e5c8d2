// The viewer's File menu for files and paper, driven headless: the dialogs are answered
// through their seams.

#include <QAbstractButton>
#include <QLineEdit>
#include <QCheckBox>
#include <QMenuBar>
#include <QPrinter>
#include <QPrinterInfo>
#include <QSpinBox>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QtTest>

#include "bericht/pdfhilfe.h"
#include "bericht.h"
#include "berichtangabenf.h"
#include "berichtgedaechtnis.h"
#include "berichtwahlf.h"
#include "bildexportf.h"
#include "dateihinweis.h"
#include "datenexportf.h"
#include "delimited.h"
#include "drucken.h"
#include "gedaechtnis.h"
#include "gpsexportf.h"
#include "kommentar.h"
#include "mavoform.h"
#include "modal.h"
#include "radiogruppe.h"
#include "sprache.h"

namespace {

// Language text for a word in the current Sprache, as a QString.
QString T(TWord w) { return QString::fromStdString(Sprachtext(w)); }

// Ten minutes of X and Y in nT and E in V/m, a title and comments at rows 100 and 400.
QString SchreibeLog(const QTemporaryDir& dir)
{
  // The fixed file name is what the print file name falls back to when there is no title.
  QFile f(dir.filePath("wohnung.txt"));
  f.open(QIODevice::WriteOnly);
  QTextStream s(&f);
  s << "BBEr Date;\"X\";\"Y\";\"E\";User\n";
  for (int i = 0; i < 600; ++i) {
    // Ten minutes from i / 60. X runs through 10..59, Y through 0..6, and E is 0,5 to 0,7. Row 100
    // gives 10:01:40 with X 10, Y 2 and E 0,6, and row 400 gives 10:06:40.
    s << QString("05.03.2024 10:%1:%2,000;").arg(i / 60, 2, 10, QChar('0')).arg(i % 60, 2, 10, QChar('0'))
      << 10 + i % 50 << ";" << i % 7 << ";0," << 5 + i % 3 << ";";
    if (i == 100 || i == 400)
      s << QString::fromStdString(KommentarKodieren("Messpunkt " + std::to_string(i)));
    s << "\n";
  }
  // The title line follows the data rows.
  s << "#T\"Wohnung Muster\"\n";
  return f.fileName();
}

// The menu bar's first action holds the File menu.
QMenu* Dateimenue(QMainWindow& f) { return f.menuBar()->actions().first()->menu(); }

}  // namespace

class TestMavoBericht : public QObject {
  Q_OBJECT
  QTemporaryDir dir;
  // Only the latest message; each new one overwrites it.
  QString meldung;
  QString ziel;        // what the file dialog answers
  // Counts every file dialog the form asks for, whether to open or to save.
  int dateiDialoge = 0;
  std::function<int(QDialog&)> antwort;  // how the choices dialog is answered

  void Oeffnen(TMAVOForm& f)
  {
    // A fixed window size, so picture sizes compare against a known paint box.
    f.resize(1000, 600);
    f.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f));
    f.LadeDatei(SchreibeLog(dir));
    // Expanding every top-level row shows all channels.
    for (int i = 0; i < f.ChannelTree->topLevelItemCount(); ++i)
      f.ChannelTree->topLevelItem(i)->setExpanded(true);
    // The view spans 400 rows, 50..449, distinct from both the whole log and the selection.
    f.ViewFrom = 50;
    f.ViewTo = 449;
    f.RepaintGraph_();
  }

 private slots:
  void init()
  {
    Sprache = l_en;
    // The remembered report choices and details are emptied, so every test starts like a first
    // report.
    Gedaechtnis()->clear();
    meldung.clear();
    ziel.clear();
    dateiDialoge = 0;
    // By default any dialog is accepted unchanged.
    antwort = [](QDialog& d) {
      d.accept();
      return int(QDialog::Accepted);
    };
    MeldungHook = [this](const QString& text, const QString&) { meldung = text; };
    // Forwards to antwort, so a test only has to replace antwort.
    ModalHook = [this](QDialog& d) { return antwort(d); };
    // A save dialog answers with ziel; an open dialog answers empty, as a cancel would.
    DateiHook = [this](const QString&, const QString&, bool speichern) {
      ++dateiDialoge;
      return speichern ? ziel : QString();
    };
  }
  void cleanup()
  {
    // The forms are local to each test and are gone by now; only the hooks need resetting.
    MeldungHook = nullptr;
    ModalHook = nullptr;
    DateiHook = nullptr;
    DruckHook = nullptr;
    VorschauHook = nullptr;
    OrdnerHook = nullptr;
  }

  void fileMenu()
  {
    TMAVOForm f;
    QStringList texte;
    for (QAction* a : Dateimenue(f)->actions()) texte << a->text();
    const QStringList erwartet{T(wBildExportieren) + "...", T(wDatenExportieren) + "...",
                               T(wBericht) + "...", T(wDruckvorschau) + "...", T(wDrucken) + "..."};
    // Joining with '|' turns the check into "these five entries appear next to each other in this
    // order".
    QVERIFY2(texte.join('|').contains(erwartet.join('|')), qPrintable(texte.join('|')));
    QCOMPARE(f.A_Drucken->shortcut(), QKeySequence(QKeySequence::Print));
  }

  // File › Report details... opens the consultant's details, with or without a log.
  void reportDetailsAction()
  {
    TMAVOForm f;
    QVERIFY(Dateimenue(f)->actions().contains(f.A_Berichtangaben));
    QCOMPARE(f.A_Berichtangaben->text(), T(wBerichtangaben) + "...");
    QString gezeigt;
    // Fills in a name and accepts; after accept, result() reports Accepted.
    antwort = [&](QDialog& d) {
      auto* angaben = qobject_cast<TBerichtAngabenF*>(&d);
      if (!angaben) return int(QDialog::Rejected);
      gezeigt = d.windowTitle();
      angaben->NameE->setText("Dr. Neu");
      d.accept();
      return d.result();
    };
    f.A_Berichtangaben->trigger();
    QCOMPARE(gezeigt, T(wBerichtangaben));
    // Accepting the details dialog stores them as the remembered details.
    QCOMPARE(GemerkteAngaben().Name, std::string("Dr. Neu"));
  }

  // The range from the dialog: the visible range, the whole log or the selection; the view
  // stays as it was.
  void report_data()
  {
    QTest::addColumn<int>("bereich");
    QTest::addColumn<int>("zeilen");
    // The visible 50..449 is 400 rows, and the whole log is 600.
    QTest::newRow("visible range") << 0 << 400;
    QTest::newRow("whole log") << 1 << 600;
    // AuswahlSetzen(400, 49) covers 49..400, which is 352 rows, even with the ends given in
    // reverse.
    QTest::newRow("selection") << 2 << 352;
  }
  void report()
  {
    QFETCH(int, bereich);
    QFETCH(int, zeilen);
    TMAVOForm f;
    Oeffnen(f);
    if (bereich == 2) f.AuswahlSetzen(400, 49);
    ziel = dir.filePath("bericht");  // the extension is added
    antwort = [&](QDialog& d) {
      auto* wahl = qobject_cast<TBerichtWahlF*>(&d);
      if (!wahl) return int(QDialog::Rejected);
      wahl->BereichRG->SetItemIndex(bereich);
      return int(QDialog::Accepted);
    };
    f.A_Bericht->trigger();
    QVERIFY2(meldung.isEmpty(), qPrintable(meldung));
    // ziel had no extension, so the report lands at ziel + ".pdf".
    const QString text = PdfText(ziel + ".pdf");
    QVERIFY(text.contains("Wohnung Muster"));
    // Zeilen counts the lines of the PDF text that match the pattern.
    QCOMPARE(Zeilen(text, QString("Rows\\s+%1").arg(zeilen)), 1);
    // The comment at row 400 is listed with its time.
    QCOMPARE(Zeilen(text, "10:06:40\\s+Messpunkt 400"), 1);
    // Making the report leaves the view unchanged.
    QCOMPARE(f.ViewFrom, 50);
    QCOMPARE(f.ViewTo, 449);
  }

  void cancelledOrNothingToReport()
  {
    TMAVOForm f;
    Oeffnen(f);
    ziel = dir.filePath("nie.pdf");
    // A rejected choices dialog stops each of the three exports before any file dialog.
    antwort = [](QDialog&) { return int(QDialog::Rejected); };
    f.A_Bericht->trigger();
    f.A_DatenExport->trigger();
    f.A_BildExport->trigger();
    QCOMPARE(dateiDialoge, 0);
    antwort = [](QDialog&) { return int(QDialog::Accepted); };
    ziel.clear();  // the file dialog cancelled
    f.A_Bericht->trigger();
    // The empty answer from the file dialog ends the report quietly, with no message.
    QCOMPARE(dateiDialoge, 1);
    QVERIFY(meldung.isEmpty());

    // Collapsing all three rows leaves no channel shown.
    for (int i = 0; i < 3; ++i) f.ChannelTree->topLevelItem(i)->setExpanded(false);
    ziel = dir.filePath("nie.pdf");
    f.A_Bericht->trigger();
    QCOMPARE(meldung, T(wKeinKanalAngezeigt));
    meldung.clear();
    // Report and picture refuse with a message before asking for a file, so the count stays 1.
    f.A_BildExport->trigger();
    QCOMPARE(meldung, T(wKeinKanalAngezeigt));
    QCOMPARE(dateiDialoge, 1);
    QVERIFY(!QFile::exists(ziel));
  }

  void exportData()
  {
    TMAVOForm f;
    Oeffnen(f);
    ziel = dir.filePath("daten.csv");
    antwort = [](QDialog& d) {
      auto* wahl = qobject_cast<TDatenExportF*>(&d);
      // Rejects unless the separator choice is offered.
      if (!wahl || !wahl->TrennerRG->isVisibleTo(wahl)) return int(QDialog::Rejected);
      wahl->BereichRG->SetItemIndex(1);
      wahl->DezimalRG->Knopf(1)->click();  // a comma, and with it semicolons
      return int(QDialog::Accepted);
    };
    f.A_DatenExport->trigger();
    QFile csv(ziel);
    QVERIFY(csv.open(QIODevice::ReadOnly));
    const QByteArray roh = csv.readAll();
    QVERIFY(roh.startsWith("\xEF\xBB\xBF"));  // for spreadsheet programs
    // The three BOM bytes are skipped; lines end in CR LF.
    const QStringList z = QString::fromUtf8(roh.mid(3)).split("\r\n");
    QCOMPARE(z.size(), 602);  // the header, 600 rows, the empty rest after the last line end
    // Columns carry their units in brackets, and comments go to a last Remarks column.
    QCOMPARE(z[0], QString("Time;X [nT];Y [nT];E [V/m];Remarks"));
    // Row 100 traced: time in ISO form with milliseconds, decimal commas with semicolons, and the
    // decoded comment text.
    QCOMPARE(z[101], QString("2024-03-05T10:01:40.000;10;2;0,6;Messpunkt 100"));
  }

  void exportPicture_data()
  {
    QTest::addColumn<int>("inhalt");
    QTest::addColumn<QSize>("eigene");
    QTest::addColumn<QString>("endung");
    QTest::newRow("graph at the paint box's size, PNG") << 0 << QSize() << "png";
    QTest::newRow("graph with statistics, 800 x 500, SVG") << 1 << QSize(800, 500) << "svg";
    QTest::newRow("histograms, PDF") << 2 << QSize() << "pdf";
  }
  void exportPicture()
  {
    QFETCH(int, inhalt);
    QFETCH(QSize, eigene);
    QFETCH(QString, endung);
    TMAVOForm f;
    Oeffnen(f);
    ziel = dir.filePath("bild." + endung);
    QSize erwartet;
    antwort = [&](QDialog& d) {
      auto* wahl = qobject_cast<TBildExportF*>(&d);
      if (!wahl) return int(QDialog::Rejected);
      wahl->InhaltRG->Knopf(inhalt)->click();
      if (eigene.isValid()) {
        wahl->GroesseRG->Knopf(1)->click();
        wahl->BreiteE->setValue(eigene.width());
        wahl->HoeheE->setValue(eigene.height());
      }
      wahl->WeissCB->setChecked(true);
      // The size the dialog reports after all its choices, which the written file must have.
      erwartet = wahl->Groesse();
      return int(QDialog::Accepted);
    };
    f.A_BildExport->trigger();
    QVERIFY2(meldung.isEmpty(), qPrintable(meldung));
    // The graph by default has the paint box's size.
    if (inhalt == 0) QCOMPARE(erwartet, f.GraphPaintbox->size());
    // Histograms: the panel's width and three times 192 pixels in height.
    if (inhalt == 2) QCOMPARE(erwartet, QSize(f.Panel1->width(), 3 * 192));
    if (endung == "png") {
      const QImage b(ziel);
      QCOMPARE(b.size(), erwartet);
      // White instead of the guide-value bands, between the grid lines at the left edge.
      QCOMPARE(b.pixel(3, b.height() / 2 + 7) & 0xFFFFFF, 0xFFFFFFu);
    } else if (endung == "svg") {
      // The SVG's view box has exactly the pixel size chosen.
      QCOMPARE(QSvgRenderer(ziel).viewBox(), QRect(QPoint(0, 0), erwartet));
    } else {
      // pdfinfo reports the page size in points; at 0.75 points per pixel a 400-pixel side would
      // be 300 points, with 0.6 points allowed either way.
      const QRegularExpressionMatch seite =
          QRegularExpression("Page size:\\s+([\\d.]+) x ([\\d.]+) pts").match(Poppler("pdfinfo", {ziel}));
      QVERIFY(seite.hasMatch());
      QVERIFY(std::abs(seite.captured(1).toDouble() - erwartet.width() * 0.75) < 0.6);
      QVERIFY(std::abs(seite.captured(2).toDouble() - erwartet.height() * 0.75) < 0.6);
      // The histogram PDF carries the statistics text.
      QVERIFY(PdfText(ziel).contains("Minimum:"));
    }
  }

  // A log of one sample: the data, the report and the picture of its visible range are written,
  // the picture being the empty graph with the sample's time.
  void oneSample()
  {
    QFile log(dir.filePath("eins.txt"));
    QVERIFY(log.open(QIODevice::WriteOnly));
    // One data row, with milliseconds and a decimal comma.
    log.write("BE Date;\"X\";\"E\";User\n05.03.2024 10:00:00,500;15;0,5;\n");
    log.close();
    TMAVOForm f;
    f.resize(1000, 600);
    f.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f));
    f.LadeDatei(log.fileName());
    for (int i = 0; i < f.ChannelTree->topLevelItemCount(); ++i)
      f.ChannelTree->topLevelItem(i)->setExpanded(true);
    bool sichtbarMoeglich = false;
    antwort = [&](QDialog& d) {
      if (auto* wahl = qobject_cast<TDatenExportF*>(&d)) {
        // Records whether the visible range is offered at all for a single sample.
        sichtbarMoeglich = wahl->BereichRG->Knopf(0)->isEnabled();
        wahl->BereichRG->SetItemIndex(0);  // the visible range
      }
      if (auto* wahl = qobject_cast<TBerichtWahlF*>(&d)) wahl->BereichRG->SetItemIndex(0);
      return int(QDialog::Accepted);
    };

    ziel = dir.filePath("eins.csv");
    f.A_DatenExport->trigger();
    QVERIFY2(meldung.isEmpty(), qPrintable(meldung));
    QVERIFY(sichtbarMoeglich);
    QFile csv(ziel);
    QVERIFY(csv.open(QIODevice::ReadOnly));
    // The decimal choice is left at its default, giving dots and commas; the milliseconds are
    // kept.
    QVERIFY(csv.readAll().endsWith("\r\n2024-03-05T10:00:00.500,15,0.5,\r\n"));

    ziel = dir.filePath("eins.pdf");
    f.A_Bericht->trigger();
    QVERIFY2(meldung.isEmpty(), qPrintable(meldung));
    // The report has exactly one line starting with the one-sample text.
    QCOMPARE(Zeilen(PdfText(ziel), "^" + T(wEinMesswert)), 1);

    ziel = dir.filePath("eins.png");
    f.A_BildExport->trigger();
    QVERIFY2(meldung.isEmpty(), qPrintable(meldung));
    const QImage bild(ziel);
    QCOMPARE(bild.size(), f.GraphPaintbox->size());
    // The background stays black; no white option was set.
    QCOMPARE(bild.pixel(0, 0), qRgb(0, 0, 0));
    int zeit = 0;  // dark pixels of the time under the crossing, clear of the diagonals
    // Scans the bottom 30 rows in a band 100 pixels wide, centred.
    for (int y = bild.height() - 30; y < bild.height(); ++y)
      for (int x = bild.width() / 2 - 50; x < bild.width() / 2 + 50; ++x)
        zeit += qGray(bild.pixel(x, y)) < 128;
    QVERIFY2(zeit > 20, qPrintable(QString::number(zeit)));
  }

  void unknownPictureType()
  {
    TMAVOForm f;
    Oeffnen(f);
    ziel = dir.filePath("bild.gif");
    // The default answer accepts; the unknown extension gives a message naming it and writes
    // nothing.
    f.A_BildExport->trigger();
    QVERIFY(meldung.contains(".gif"));
    QVERIFY(!QFile::exists(ziel));
  }

  // Printing and its preview draw the report onto the printer (here one that prints to PDF).
  void printAndPreview()
  {
    TMAVOForm f;
    Oeffnen(f);
    const QString druck = dir.filePath("druck.pdf"), vorschau = dir.filePath("vorschau.pdf");
    // Stands for an accepted print dialog and sends the output to a PDF file.
    DruckHook = [&](QPrinter& p) {
      p.setOutputFormat(QPrinter::PdfFormat);
      p.setOutputFileName(druck);
      return true;
    };
    f.A_Drucken->trigger();
    // Instead of showing a preview, draws the pages straight into a PDF through the painting
    // callback.
    VorschauHook = [&](QPrinter& p, const std::function<void(QPrinter&)>& malen) {
      p.setOutputFormat(QPrinter::PdfFormat);
      p.setOutputFileName(vorschau);
      malen(p);
    };
    f.A_Druckvorschau->trigger();
    QVERIFY2(meldung.isEmpty(), qPrintable(meldung));
    for (const QString& pdf : {druck, vorschau}) {
      QVERIFY(PdfSeiten(pdf) >= 1);
      QVERIFY(PdfText(pdf).contains("Wohnung Muster"));
    }
    // Neither printing nor preview asks for a file.
    QCOMPARE(dateiDialoge, 0);

    DruckHook = [](QPrinter&) { return false; };  // cancelled: nothing printed, nothing said
    f.A_Drucken->trigger();
    QVERIFY(meldung.isEmpty());
  }

  // A first report: the visible range, all hours (the night offered), the interface language,
  // empty details; equal hours are refused before OK.
  void firstReportDialog()
  {
    Sprache = l_fr;
    TMAVOForm f;
    Oeffnen(f);
    // Built directly rather than through a command, so its initial state can be inspected.
    TBerichtWahlF wahl(f, T(wBericht));
    QCOMPARE(wahl.BereichRG->Anzahl(), 2);  // no selection, none offered
    QCOMPARE(wahl.Bereich(), br_sichtbar);
    QCOMPARE(wahl.BerichtSprache(), l_fr);
    QVERIFY(wahl.AlleStundenRB->isChecked());
    // All hours give no hour window.
    QVERIFY(!wahl.Stunden());
    // The preset hours run from 22:00 to 06:00.
    QCOMPARE(wahl.VonE->time(), QTime(22, 0));
    QCOMPARE(wahl.BisE->time(), QTime(6, 0));
    QVERIFY(wahl.KundeE->text().isEmpty() && wahl.BefundE->toPlainText().isEmpty());
    QAbstractButton* ok = wahl.Knoepfe->button(QDialogButtonBox::Ok);
    QVERIFY(ok->isEnabled());
    // Equal start and end hours disable OK and show the error.
    wahl.NurStundenRB->setChecked(true);
    wahl.BisE->setTime(QTime(22, 0));
    QVERIFY(!ok->isEnabled());
    QVERIFY(wahl.StundenFehler->isVisibleTo(&wahl));
    wahl.BisE->setTime(QTime(22, 1));
    QVERIFY(ok->isEnabled());
    QVERIFY(!wahl.StundenFehler->isVisibleTo(&wahl));
    // Milliseconds since midnight: 22 * 3600000 = 79200000, and one minute adds 60000.
    QCOMPARE(wahl.Stunden().value(), (TStunden{22 * 3600000, 22 * 3600000 + 60000}));
  }

  // Every choice of the dialog reaches the report's options, with the notes of the reader; the
  // consultant's own details stay as they were, this report's are remembered.
  void choicesReachTheReport_data()
  {
    QTest::addColumn<int>("bereich");
    QTest::addColumn<QString>("stunden");  // empty: all hours
    QTest::addColumn<int>("sprache");
    QTest::addColumn<int>("von");
    QTest::addColumn<int>("bis");
    // The expected rows: visible 50..449, whole 0..599, and the selection made below, 120..129.
    QTest::newRow("visible, all hours, German") << 0 << "" << int(l_de) << 50 << 449;
    QTest::newRow("whole log, the night, French") << 1 << "22:00-06:00" << int(l_fr) << 0 << 599;
    QTest::newRow("selection, daytime, Spanish") << 2 << "10:02-10:05" << int(l_es) << 120 << 129;
    QTest::newRow("whole log, English") << 1 << "23:59-00:00" << int(l_en) << 0 << 599;
  }
  void choicesReachTheReport()
  {
    QFETCH(int, bereich);
    QFETCH(QString, stunden);
    QFETCH(int, sprache);
    QFETCH(int, von);
    QFETCH(int, bis);
    TBerichtAngaben berater;
    berater.Name = "Dr. Ina Berger";
    berater.Firma = "Berger Messtechnik";
    berater.Logo = dir.filePath("logo.png").toStdString();
    berater.Kunde = "früherer Kunde";
    // Remembered before the form exists, so the dialog opens with this customer already filled in.
    AngabenMerken(berater);
    TMAVOForm f;
    Oeffnen(f);
    f.AuswahlSetzen(129, 120);
    // Set by hand; these must come back as the report's notes.
    f.Lesemeldungen = {"Zeile 26: kein Datum\r\n26"};
    // An empty string gives no value, meaning all hours.
    const auto h = LiesStunden(stunden.toStdString());
    QString vorher;
    antwort = [&](QDialog& d) {
      auto* wahl = qobject_cast<TBerichtWahlF*>(&d);
      if (!wahl) return int(QDialog::Rejected);
      vorher = wahl->KundeE->text();
      wahl->BereichRG->SetItemIndex(bereich);
      (h ? wahl->NurStundenRB : wahl->AlleStundenRB)->setChecked(true);
      if (h) {
        // The hours are added to midnight to get the time fields.
        wahl->VonE->setTime(QTime(0, 0).addMSecs(h->Von));
        wahl->BisE->setTime(QTime(0, 0).addMSecs(h->Bis));
      }
      // The combo entries carry the language number as data.
      wahl->SpracheCB->setCurrentIndex(wahl->SpracheCB->findData(sprache));
      // The blanks around the text are trimmed away, as 1039 shows.
      wahl->KundeE->setText("  Familie Öztürk; Haus 2  ");
      wahl->OrtE->setText("Hauptstr. 1, 12345 Stadt");
      wahl->DatumE->setText("12./13.03.2024");
      wahl->ZweckE->setText("Schlafplatz");
      // Trailing blank lines are dropped and inner ones kept, as 1043 shows.
      wahl->BefundE->setPlainText("Bett umstellen.\n\nNetzfreischalter einbauen.\n\n");
      return int(QDialog::Accepted);
    };
    TBerichtOptionen o;
    // Returns true on accept and fills o without making a report.
    QVERIFY(f.BerichtWahl(T(wBericht), o));
    QCOMPARE(vorher, QString("früherer Kunde"));
    QCOMPARE(o.Bereich.Von, von);
    QCOMPARE(o.Bereich.Bis, bis);
    QCOMPARE(int(o.Sprache), sprache);
    QCOMPARE(o.Stunden.has_value(), h.has_value());
    if (h) QCOMPARE(*o.Stunden, *h);
    QCOMPARE(o.Hinweise, f.Lesemeldungen);
    QCOMPARE(o.Angaben.Name, berater.Name);
    QCOMPARE(o.Angaben.Firma, berater.Firma);
    QCOMPARE(o.Angaben.Logo, berater.Logo);
    QCOMPARE(o.Angaben.Kunde, std::string("Familie Öztürk; Haus 2"));
    QCOMPARE(o.Angaben.Ort, std::string("Hauptstr. 1, 12345 Stadt"));
    QCOMPARE(o.Angaben.Datum, std::string("12./13.03.2024"));
    QCOMPARE(o.Angaben.Zweck, std::string("Schlafplatz"));
    QCOMPARE(o.Angaben.Befund, std::string("Bett umstellen.\n\nNetzfreischalter einbauen."));
    // The report's graph options are not interactive.
    QVERIFY(!o.Graph.Interaktiv);
    // The consultant's name and logo stay remembered as before, while customer and finding now
    // hold this report's values.
    const TBerichtAngaben gemerkt = GemerkteAngaben();
    QCOMPARE(gemerkt.Name, berater.Name);
    QCOMPARE(gemerkt.Logo, berater.Logo);
    QCOMPARE(gemerkt.Kunde, o.Angaben.Kunde);
    QCOMPARE(gemerkt.Befund, o.Angaben.Befund);
  }

  // A cancelled dialog remembers nothing; a new window offers the last choices again: the kind
  // of range with the new window's own rows, the hours, the language and the details.
  void rememberedInANewWindow_data()
  {
    QTest::addColumn<int>("bereich");
    QTest::addColumn<bool>("auswahl");  // the new window has a selection
    QTest::addColumn<int>("erwartet");   // the kind offered there
    QTest::addColumn<int>("von");
    QTest::addColumn<int>("bis");
    // The second window views 100..199 and, when it has one, selects 300..310. A remembered
    // selection with none present falls back to the visible range.
    QTest::newRow("visible range") << 0 << false << int(br_sichtbar) << 100 << 199;
    QTest::newRow("whole log") << 1 << true << int(br_ganzesLog) << 0 << 599;
    QTest::newRow("selection") << 2 << true << int(br_auswahl) << 300 << 310;
    QTest::newRow("selection, none there") << 2 << false << int(br_sichtbar) << 100 << 199;
  }
  void rememberedInANewWindow()
  {
    QFETCH(int, bereich);
    QFETCH(bool, auswahl);
    QFETCH(int, erwartet);
    QFETCH(int, von);
    QFETCH(int, bis);
    TBerichtOptionen o;
    {
      TMAVOForm f;
      Oeffnen(f);
      // The first window has a selection, so all three kinds are offered there.
      f.AuswahlSetzen(10, 20);
      antwort = [&](QDialog& d) {
        auto* wahl = qobject_cast<TBerichtWahlF*>(&d);
        if (!wahl) return int(QDialog::Rejected);
        wahl->BereichRG->SetItemIndex(bereich);
        wahl->NurStundenRB->setChecked(true);
        wahl->VonE->setTime(QTime(23, 30));
        wahl->BisE->setTime(QTime(5, 15));
        wahl->SpracheCB->setCurrentIndex(wahl->SpracheCB->findData(int(l_es)));
        wahl->OrtE->setText("Kinderzimmer");
        return int(QDialog::Accepted);
      };
      QVERIFY(f.BerichtWahl(T(wBericht), o));
      // A cancel with different range, place and hours must not overwrite what was remembered.
      antwort = [&](QDialog& d) {
        auto* wahl = qobject_cast<TBerichtWahlF*>(&d);
        if (wahl) wahl->BereichRG->SetItemIndex(bereich == 0 ? 1 : 0);
        if (wahl) wahl->OrtE->setText("verworfen");
        if (wahl) wahl->AlleStundenRB->setChecked(true);
        return int(QDialog::Rejected);
      };
      QVERIFY(!f.BerichtWahl(T(wBericht), o));
    }
    // The first window is gone; only the remembered choices carry over.
    TMAVOForm f;
    Oeffnen(f);
    f.ViewFrom = 100;
    f.ViewTo = 199;
    if (auswahl) f.AuswahlSetzen(300, 310);
    QStringList gezeigt;  // what the dialog offers
    antwort = [&](QDialog& d) {
      auto* wahl = qobject_cast<TBerichtWahlF*>(&d);
      if (!wahl) return int(QDialog::Rejected);
      gezeigt << QString::number(wahl->BereichRG->Anzahl()) << QString::number(wahl->Bereich())
              << QString::number(wahl->NurStundenRB->isChecked()) << wahl->VonE->time().toString()
              << wahl->BisE->time().toString() << wahl->SpracheCB->currentText()
              << wahl->OrtE->text();
      return int(QDialog::Accepted);
    };
    // Emptied, so everything checked below comes from the second window.
    o = {};
    QVERIFY(f.BerichtWahl(T(wBericht), o));
    // Three range kinds with a selection, two without; "1" means only the chosen hours are ticked.
    QCOMPARE(gezeigt, (QStringList{QString::number(auswahl ? 3 : 2), QString::number(erwartet), "1",
                                   "23:30:00", "05:15:00", T(wSpracheSpanisch), "Kinderzimmer"}));
    QCOMPARE(o.Bereich.Von, von);
    QCOMPARE(o.Bereich.Bis, bis);
    // 23:30 is 1410 minutes, 84600000 ms; 5:15 is 315 minutes, 18900000 ms.
    QCOMPARE(*o.Stunden, (TStunden{(23 * 60 + 30) * 60000, (5 * 60 + 15) * 60000}));
    QCOMPARE(o.Sprache, l_es);
  }

  // The reader's messages of the open log are the report's notes on the data, until another log
  // is read.
  void notesOfTheReader()
  {
    QFile bruch(dir.filePath("bruch.txt"));
    QVERIFY(bruch.open(QIODevice::WriteOnly));
    // The third row has an impossible date, so reading this log produces messages.
    bruch.write("BE Date;\"X\";\"E\";User\n05.03.2024 10:00:00,000;15;0,5;\n"
                "05.03.2024 10:00:01,000;16;0,5;\n30.02.2024 10:00:02,000;1;0,5;\n"
               "05.03.2024 10:00:03,000;17;0,5;\n");
    bruch.close();
    QStringList gezeigt;
    // Keeps every message, not just the last.
    MeldungHook = [&](const QString& text, const QString&) { gezeigt << text; };
    TMAVOForm f;
    Oeffnen(f);
    TBerichtOptionen o;
    QVERIFY(f.BerichtWahl(T(wBericht), o));
    // The first log was read without messages, so there are no notes.
    QVERIFY(o.Hinweise.empty());
    QVERIFY(f.LadeDatei(bruch.fileName()));
    QVERIFY(!gezeigt.isEmpty());
    // Shows the new log's first channel.
    f.ChannelTree->topLevelItem(0)->setExpanded(true);
    QVERIFY(f.BerichtWahl(T(wBericht), o));
    // One note per message shown, in the same order.
    QCOMPARE(int(o.Hinweise.size()), int(gezeigt.size()));
    for (int i = 0; i < gezeigt.size(); ++i)
      QCOMPARE(QString::fromStdString(o.Hinweise[size_t(i)]), gezeigt[i]);
    QVERIFY(f.LadeDatei(SchreibeLog(dir)));
    // Reading another log empties the notes.
    QVERIFY(f.Lesemeldungen.empty());
  }

  // After every export the window says which file it wrote, and opens its folder on request;
  // a folder that does not open is said.
  void noticeNamesTheFile_data()
  {
    QTest::addColumn<QString>("art");
    QTest::addColumn<QString>("datei");
    // A percent sign, HTML-like text and blanks in the names check that the notice shows them
    // literally.
    QTest::newRow("report") << "report" << "bericht 50%1.pdf";
    QTest::newRow("data") << "data" << "daten <b>.csv";
    QTest::newRow("picture") << "picture" << "bild.svg";
    QTest::newRow("KML") << "kml" << "spur.kml";
    QTest::newRow("print to file") << "print" << "gedruckt.pdf";
  }
  void noticeNamesTheFile()
  {
    QFETCH(QString, art);
    QFETCH(QString, datei);
    TMAVOForm f;
    Oeffnen(f);
    QVERIFY(!f.DateiHinweis->isVisibleTo(&f));
    // A subfolder with a blank in its name; Qt replaces the XXXXXX.
    QTemporaryDir unter(dir.filePath("ordner XXXXXX"));
    ziel = unter.filePath(datei);
    const QString gpx = dir.filePath("spur.gpx");
    if (art == "kml") {
      QFile g(gpx);
      QVERIFY(g.open(QIODevice::WriteOnly));
      // A two-point track for the KML command to read.
      g.write(
          "<gpx><trk><trkseg><trkpt lat=\"48\" lon=\"9\"><time>2024-03-05T09:00:00Z</time></trkpt>"
          "<trkpt lat=\"48.1\" lon=\"9.1\"><time>2024-03-05T09:10:00Z</time></trkpt>"
          "</trkseg></trk></gpx>");
      DateiHook = [&](const QString&, const QString&, bool speichern) {
        // The open dialog returns the track, the save dialog returns ziel.
        return speichern ? ziel : gpx;
      };
      antwort = [&](QDialog& d) {
        if (auto* g = qobject_cast<TGPS_ExportF*>(&d)) g->FileNameEdit->setText(ziel);
        return int(QDialog::Accepted);
      };
    }
    // Print-to-file writes a PDF to ziel.
    DruckHook = [&](QPrinter& p) {
      p.setOutputFormat(QPrinter::PdfFormat);
      p.setOutputFileName(ziel);
      return true;
    };
    QAction* aktion = art == "report" ? f.A_Bericht
                      : art == "data" ? f.A_DatenExport
                      : art == "picture" ? f.A_BildExport
                      : art == "kml" ? f.A_KMLerzeugen2
                                     : f.A_Drucken;
    aktion->trigger();
    QVERIFY2(meldung.isEmpty(), qPrintable(meldung));
    QVERIFY(QFile::exists(ziel));
    TDateiHinweis& h = *f.DateiHinweis;
    QVERIFY(h.isVisibleTo(&f));
    QCOMPARE(h.Pfad(), ziel);
    QTextDocument text;
    // The notice label holds HTML; it is parsed to plain text before searching.
    text.setHtml(h.Text->text());
    QVERIFY2(text.toPlainText().contains(datei), qPrintable(text.toPlainText()));
    QVERIFY2(text.toPlainText().contains(QFileInfo(unter.path()).fileName()),
             qPrintable(text.toPlainText()));
    QString geoeffnet;
    // Stands for opening the folder and reports success.
    OrdnerHook = [&](const QString& ordner) {
      geoeffnet = ordner;
      return true;
    };
    h.OrdnerKnopf->click();
    QCOMPARE(geoeffnet, unter.path());
    QVERIFY(meldung.isEmpty());
    // A failing open gives the message with the folder's path.
    OrdnerHook = [](const QString&) { return false; };
    h.OrdnerKnopf->click();
    QCOMPARE(meldung, QString::fromStdString(
                          SprachtextMit(wOrdnerNichtGeoeffnet, {unter.path().toStdString()})));
    h.SchliessenKnopf->click();
    QVERIFY(!h.isVisibleTo(&f));
  }

  // The notice goes by itself, not while the mouse is on it; a failed export shows none.
  void noticeGoesAway()
  {
    TMAVOForm f;
    Oeffnen(f);
    ziel = dir.filePath("weg.csv");
    f.A_DatenExport->trigger();
    TDateiHinweis& h = *f.DateiHinweis;
    QVERIFY(h.isVisible());
    // The hide timer runs once the notice appears.
    QVERIFY(h.Uhr.isActive());
    // Entering the notice stops the timer; leaving restarts it.
    QEnterEvent rein(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
    QCoreApplication::sendEvent(&h, &rein);
    QVERIFY(!h.Uhr.isActive());
    QEvent raus(QEvent::Leave);
    QCoreApplication::sendEvent(&h, &raus);
    QVERIFY(h.Uhr.isActive());
    // A short interval and a restart let QTRY_VERIFY see the notice hide quickly.
    h.Uhr.setInterval(10);
    h.Uhr.start();
    QTRY_VERIFY(!h.isVisible());

    // The folder does not exist, so the write fails with a message and the notice does not come
    // back.
    ziel = dir.filePath("kein/ordner/bild.png");
    f.A_BildExport->trigger();
    QVERIFY(!meldung.isEmpty());
    QVERIFY(!h.isVisible());
  }

  // The print dialog gets the report's title as the document name, such that "Print to File"
  // offers the title whole as the file's name in one folder; the system's printer stays chosen.
  void printDocumentName_data()
  {
    QTest::addColumn<QString>("titel");
    QTest::addColumn<QString>("datei");  // the file "Print to File" offers
    QTest::newRow("date range") << "12./13.03.2024" << "12.-13.03.2024.pdf";
    QTest::newRow("slash") << "a/b" << "a-b.pdf";
    QTest::newRow("pdf") << "x.pdf" << "x.pdf";
    QTest::newRow("other extension") << "Bericht.txt" << "Bericht.txt.pdf";
    QTest::newRow("dot inside, then words") << "Wohnung 1.OG links" << "Wohnung 1.OG links.pdf";
    QTest::newRow("leading dots") << "..versteckt" << "versteckt.pdf";
    QTest::newRow("first line of two") << "Haus 3.OG\nzweite Zeile" << "Haus 3.OG.pdf";
    QTest::newRow("no title: the log's name") << "" << "wohnung.pdf";
  }
  void printDocumentName()
  {
    // Lines of the title are joined with JoinCommaText, the form a stored title has.
    QFETCH(QString, titel);
    QFETCH(QString, datei);
    TMAVOForm f;
    Oeffnen(f);
    std::vector<std::string> zeilen;
    for (const QString& z : titel.split('\n', Qt::SkipEmptyParts))
      zeilen.push_back(z.toStdString());
    f.Titel = JoinCommaText(zeilen);
    QString name, drucker, ausgabe = "?";
    // Print and then preview. Returning false from the print hook cancels, and the preview hook
    // requires the same document name as printing had.
    for (QAction* a : {f.A_Drucken, f.A_Druckvorschau}) {
      DruckHook = [&](QPrinter& p) {
        name = p.docName();
        drucker = p.printerName();
        ausgabe = p.outputFileName();
        return false;
      };
      VorschauHook = [&](QPrinter& p, const std::function<void(QPrinter&)>&) {
        QCOMPARE(p.docName(), name);
      };
      a->trigger();
    }
    QCOMPARE(drucker, QPrinterInfo::defaultPrinterName());
    // No output file is set, so the chosen printer stays a real printer.
    QVERIFY(ausgabe.isEmpty());
    // What the dialog makes of it: the name up to its last dot followed by a non-blank, + ".pdf".
    const QRegularExpressionMatch punkt = QRegularExpression("(.*)\\.\\S+").match(name);
    // Example: "x.pdf" matches with "x" captured, and adding ".pdf" gives "x.pdf".
    QCOMPARE((punkt.hasMatch() ? punkt.captured(1) : name) + ".pdf", datei);
  }
};

QTEST_MAIN(TestMavoBericht)
#include "tst_mavobericht.moc"
