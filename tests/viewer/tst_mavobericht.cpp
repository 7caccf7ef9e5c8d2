// The viewer's File menu for files and paper, driven headless: the dialogs are answered
// through their seams.

#include <QAbstractButton>
#include <QLineEdit>
#include <QCheckBox>
#include <QMenuBar>
#include <QPrinter>
#include <QSpinBox>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <QtTest>

#include "bericht/pdfhilfe.h"
#include "berichtangabenf.h"
#include "berichtgedaechtnis.h"
#include "bildexportf.h"
#include "datenexportf.h"
#include "drucken.h"
#include "kommentar.h"
#include "mavoform.h"
#include "modal.h"
#include "radiogruppe.h"
#include "sprache.h"

namespace {

QString T(TWord w) { return QString::fromStdString(Sprachtext(w)); }

// Ten minutes of X and Y in nT and E in V/m, a title and comments at rows 100 and 400.
QString SchreibeLog(const QTemporaryDir& dir)
{
  QFile f(dir.filePath("wohnung.txt"));
  f.open(QIODevice::WriteOnly);
  QTextStream s(&f);
  s << "BBEr Date;\"X\";\"Y\";\"E\";User\n";
  for (int i = 0; i < 600; ++i) {
    s << QString("05.03.2024 10:%1:%2,000;").arg(i / 60, 2, 10, QChar('0')).arg(i % 60, 2, 10, QChar('0'))
      << 10 + i % 50 << ";" << i % 7 << ";0," << 5 + i % 3 << ";";
    if (i == 100 || i == 400)
      s << QString::fromStdString(KommentarKodieren("Messpunkt " + std::to_string(i)));
    s << "\n";
  }
  s << "#T\"Wohnung Muster\"\n";
  return f.fileName();
}

QMenu* Dateimenue(QMainWindow& f) { return f.menuBar()->actions().first()->menu(); }

}  // namespace

class TestMavoBericht : public QObject {
  Q_OBJECT
  QTemporaryDir dir;
  QString meldung;
  QString ziel;        // what the file dialog answers
  int dateiDialoge = 0;
  std::function<int(QDialog&)> antwort;  // how the choices dialog is answered

  void Oeffnen(TMAVOForm& f)
  {
    f.resize(1000, 600);
    f.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f));
    f.LadeDatei(SchreibeLog(dir));
    for (int i = 0; i < f.ChannelTree->topLevelItemCount(); ++i)
      f.ChannelTree->topLevelItem(i)->setExpanded(true);
    f.ViewFrom = 50;
    f.ViewTo = 449;
    f.RepaintGraph_();
  }

 private slots:
  void init()
  {
    Sprache = l_en;
    meldung.clear();
    ziel.clear();
    dateiDialoge = 0;
    antwort = [](QDialog& d) {
      d.accept();
      return int(QDialog::Accepted);
    };
    MeldungHook = [this](const QString& text, const QString&) { meldung = text; };
    ModalHook = [this](QDialog& d) { return antwort(d); };
    DateiHook = [this](const QString&, const QString&, bool speichern) {
      ++dateiDialoge;
      return speichern ? ziel : QString();
    };
  }
  void cleanup()
  {
    MeldungHook = nullptr;
    ModalHook = nullptr;
    DateiHook = nullptr;
    DruckHook = nullptr;
    VorschauHook = nullptr;
  }

  void fileMenu()
  {
    TMAVOForm f;
    QStringList texte;
    for (QAction* a : Dateimenue(f)->actions()) texte << a->text();
    const QStringList erwartet{T(wBildExportieren) + "...", T(wDatenExportieren) + "...",
                               T(wBericht) + "...", T(wDruckvorschau) + "...", T(wDrucken) + "..."};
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
    QCOMPARE(GemerkteAngaben().Name, std::string("Dr. Neu"));
  }

  // The range from the dialog: the visible range or the whole log; the view stays as it was.
  void report_data()
  {
    QTest::addColumn<int>("bereich");
    QTest::addColumn<int>("zeilen");
    QTest::newRow("visible range") << 0 << 400;
    QTest::newRow("whole log") << 1 << 600;
  }
  void report()
  {
    QFETCH(int, bereich);
    QFETCH(int, zeilen);
    TMAVOForm f;
    Oeffnen(f);
    ziel = dir.filePath("bericht");  // the extension is added
    antwort = [&](QDialog& d) {
      auto* wahl = qobject_cast<TDatenExportF*>(&d);
      if (!wahl || wahl->TrennerRG->isVisibleTo(wahl)) return int(QDialog::Rejected);
      wahl->BereichRG->SetItemIndex(bereich);
      return int(QDialog::Accepted);
    };
    f.A_Bericht->trigger();
    QVERIFY2(meldung.isEmpty(), qPrintable(meldung));
    const QString text = PdfText(ziel + ".pdf");
    QVERIFY(text.contains("Wohnung Muster"));
    QCOMPARE(Zeilen(text, QString("Rows\\s+%1").arg(zeilen)), 1);
    QCOMPARE(Zeilen(text, "10:06:40\\s+Messpunkt 400"), 1);
    QCOMPARE(f.ViewFrom, 50);
    QCOMPARE(f.ViewTo, 449);
  }

  void cancelledOrNothingToReport()
  {
    TMAVOForm f;
    Oeffnen(f);
    ziel = dir.filePath("nie.pdf");
    antwort = [](QDialog&) { return int(QDialog::Rejected); };
    f.A_Bericht->trigger();
    f.A_DatenExport->trigger();
    f.A_BildExport->trigger();
    QCOMPARE(dateiDialoge, 0);
    antwort = [](QDialog&) { return int(QDialog::Accepted); };
    ziel.clear();  // the file dialog cancelled
    f.A_Bericht->trigger();
    QCOMPARE(dateiDialoge, 1);
    QVERIFY(meldung.isEmpty());

    for (int i = 0; i < 3; ++i) f.ChannelTree->topLevelItem(i)->setExpanded(false);
    ziel = dir.filePath("nie.pdf");
    f.A_Bericht->trigger();
    QCOMPARE(meldung, T(wKeinKanalAngezeigt));
    meldung.clear();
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
    const QStringList z = QString::fromUtf8(roh.mid(3)).split("\r\n");
    QCOMPARE(z.size(), 602);  // the header, 600 rows, the empty rest after the last line end
    QCOMPARE(z[0], QString("Time;X [nT];Y [nT];E [V/m];Remarks"));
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
      erwartet = wahl->Groesse();
      return int(QDialog::Accepted);
    };
    f.A_BildExport->trigger();
    QVERIFY2(meldung.isEmpty(), qPrintable(meldung));
    if (inhalt == 0) QCOMPARE(erwartet, f.GraphPaintbox->size());
    if (inhalt == 2) QCOMPARE(erwartet, QSize(f.Panel1->width(), 3 * 192));
    if (endung == "png") {
      const QImage b(ziel);
      QCOMPARE(b.size(), erwartet);
      // White instead of the guide-value bands, between the grid lines at the left edge.
      QCOMPARE(b.pixel(3, b.height() / 2 + 7) & 0xFFFFFF, 0xFFFFFFu);
    } else if (endung == "svg") {
      QCOMPARE(QSvgRenderer(ziel).viewBox(), QRect(QPoint(0, 0), erwartet));
    } else {
      const QRegularExpressionMatch seite =
          QRegularExpression("Page size:\\s+([\\d.]+) x ([\\d.]+) pts").match(Poppler("pdfinfo", {ziel}));
      QVERIFY(seite.hasMatch());
      QVERIFY(std::abs(seite.captured(1).toDouble() - erwartet.width() * 0.75) < 0.6);
      QVERIFY(std::abs(seite.captured(2).toDouble() - erwartet.height() * 0.75) < 0.6);
      QVERIFY(PdfText(ziel).contains("Minimum:"));
    }
  }

  // A log of one sample: the data, the report and the picture of its visible range are written,
  // the picture being the empty graph with the sample's time.
  void oneSample()
  {
    QFile log(dir.filePath("eins.txt"));
    QVERIFY(log.open(QIODevice::WriteOnly));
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
        sichtbarMoeglich = wahl->BereichRG->Knopf(0)->isEnabled();
        wahl->BereichRG->SetItemIndex(0);  // the visible range
      }
      return int(QDialog::Accepted);
    };

    ziel = dir.filePath("eins.csv");
    f.A_DatenExport->trigger();
    QVERIFY2(meldung.isEmpty(), qPrintable(meldung));
    QVERIFY(sichtbarMoeglich);
    QFile csv(ziel);
    QVERIFY(csv.open(QIODevice::ReadOnly));
    QVERIFY(csv.readAll().endsWith("\r\n2024-03-05T10:00:00.500,15,0.5,\r\n"));

    ziel = dir.filePath("eins.pdf");
    f.A_Bericht->trigger();
    QVERIFY2(meldung.isEmpty(), qPrintable(meldung));
    QCOMPARE(Zeilen(PdfText(ziel), "^" + T(wEinMesswert)), 1);

    ziel = dir.filePath("eins.png");
    f.A_BildExport->trigger();
    QVERIFY2(meldung.isEmpty(), qPrintable(meldung));
    const QImage bild(ziel);
    QCOMPARE(bild.size(), f.GraphPaintbox->size());
    QCOMPARE(bild.pixel(0, 0), qRgb(0, 0, 0));
    int zeit = 0;  // dark pixels of the time under the crossing, clear of the diagonals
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
    DruckHook = [&](QPrinter& p) {
      p.setOutputFormat(QPrinter::PdfFormat);
      p.setOutputFileName(druck);
      return true;
    };
    f.A_Drucken->trigger();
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
    QCOMPARE(dateiDialoge, 0);

    DruckHook = [](QPrinter&) { return false; };  // cancelled: nothing printed, nothing said
    f.A_Drucken->trigger();
    QVERIFY(meldung.isEmpty());
  }
};

QTEST_MAIN(TestMavoBericht)
#include "tst_mavobericht.moc"
