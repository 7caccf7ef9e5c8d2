// The comparison pages of a report: both logs' facts, a graph per unit, before, after and the
// change per matched channel, as the client reads them out of the PDF.
#include <QTemporaryDir>
#include <QtTest>

#include "bericht.h"
#include "bericht/pdfhilfe.h"
#include "berichtsprache.h"
#include "berichtvergleich.h"
#include "export/testmessung.h"

namespace {

// The log after: an hour from 12.03.2024 08:00, X at 40 nT, hidden Y. The log before: a week
// earlier from 07:30, X at 80 nT and F in Hz, which the log after lacks.
void Nachher(TMessung& m)
{
  Zeitbasis(m, 3600);
  Kanal(m, "X", 'B', [](int) { return 40; });
  Kanal(
      m, "Y", 'B', [](int) { return 3; }, false);
  m.Dateiname = "/daten/nachher.txt";
}
void Vorher(TMessung& m)
{
  Zeitbasis(m, 3600);
  for (TDateTime& t : m.Zeiten) t -= 7 + 0.5 / 24;
  Kanal(m, "X", 'B', [](int i) { return i % 2 ? 80 : -10; });
  Kanal(m, "F", 'f', [](int) { return 50; });
  m.Dateiname = "/daten/vorher.txt";
}

QString Text(const QString& pdf)
{
  return Poppler("pdftotext", {"-raw", pdf, "-"}).simplified();
}

}  // namespace

class TestBerichtVergleich : public QObject {
  Q_OBJECT
 private slots:
  void aenderungsText_data()
  {
    QTest::addColumn<int>("sprache");
    QTest::addColumn<int>("mass");
    QTest::addColumn<std::optional<double>>("aenderung");
    QTest::addColumn<QString>("text");
    using O = std::optional<double>;
    QTest::newRow("down") << int(l_en) << int(vm_max) << O(-50) << "\u25BC \u221250.0 %";
    QTest::newRow("up, German") << int(l_de) << int(vm_p95) << O(12.25) << "\u25B2 +12,3 %";
    QTest::newRow("points") << int(l_en) << int(vm_above_t1) << O(2.5) << "\u25B2 +2.5 pp";
    QTest::newRow("points, French")
        << int(l_fr) << int(vm_above_t2) << O(-2.5) << "\u25BC \u22122,5 pts";
    QTest::newRow("level") << int(l_es) << int(vm_mean) << O(0) << "0,0 %";
    QTest::newRow("too small to show") << int(l_en) << int(vm_mean) << O(-0.01) << "\u25BC 0.0 %";
    QTest::newRow("none") << int(l_en) << int(vm_max) << O() << "\u2013";
  }
  void aenderungsText()
  {
    QFETCH(int, sprache);
    QFETCH(int, mass);
    QFETCH(std::optional<double>, aenderung);
    QFETCH(QString, text);
    const TBerichtSprache s{TLanguage(sprache)};
    QCOMPARE(AenderungsText(aenderung, TVergleichsmass(mass)), text);
  }

  void bericht_data()
  {
    QTest::addColumn<QString>("ausrichtung");
    QTest::addColumn<QStringList>("enthalten");
    QTest::addColumn<QStringList>("fehlt");
    // By day: the before log's 07:30..08:29 shifts onto 08:00..09:00, half an hour in common.
    // X before: half the rows at 80, half at 10 — maximum 80, average 45, 95 % below 80.
    QTest::newRow("day")
        << "day"
        << QStringList{"Before and after Reference shifted by +7 Days",
                       "File vorher.txt nachher.txt",
                       "X [nT] Maximum 80.00 nT 40.00 nT \u25BC \u221250.0 %",
                       "Average 45.00 nT 40.00 nT \u25BC \u221211.1 %",
                       "95 % of the time below 80.00 nT 40.00 nT \u25BC \u221250.0 %",
                       "Time above guide value 1 50.0 % 100 % \u25B2 +50.0 pp",
                       "Grade slight anomaly slight anomaly",
                       "Samples assessed: 1,800",
                       "Before only: F [Hz]",
                       "X (before)"}
        << QStringList{"Y [nT]", "no time in common"};
    QTest::newRow("none in common")
        << "3600" << QStringList{"no time in common", "Before only: F [Hz]"}
        << QStringList{"Maximum 80.00 nT"};
  }
  void bericht()
  {
    QFETCH(QString, ausrichtung);
    QFETCH(QStringList, enthalten);
    QFETCH(QStringList, fehlt);
    TMessung vorher(1), nachher(1);
    Vorher(vorher);
    Nachher(nachher);
    QTemporaryDir dir;
    TBerichtOptionen o;
    o.Sprache = l_en;
    o.Bereich = {0, 3599};
    o.Referenz = TBerichtReferenz{&vorher, *LiesAusrichtung(ausrichtung.toStdString())};
    const QString pdf = dir.filePath("bericht.pdf");
    QVERIFY(SchreibeBericht(nachher, pdf, o).Geschrieben);
    const QString text = Text(pdf);
    for (const QString& s : enthalten) QVERIFY2(text.contains(s), qPrintable(s + "\n" + text));
    for (const QString& s : fehlt) QVERIFY2(!text.contains(s), qPrintable(s));
    // The comparison stands after the graphs, before the statistics.
    QVERIFY(text.indexOf("Course") < text.indexOf("Before and after"));
    QVERIFY(text.indexOf("Before and after") < text.lastIndexOf("Statistics"));
    // The view is the report's own afterwards.
    QCOMPARE(nachher.ViewFrom, 0);
    QCOMPARE(nachher.ViewTo, 3599);
    // Without a reference there is no comparison.
    o.Referenz.reset();
    QVERIFY(SchreibeBericht(nachher, pdf, o).Geschrieben);
    QVERIFY(!Text(pdf).contains("Before and after"));
  }

  // The report of a single row compares that row: no graph, the figures of one sample each.
  void einzeleZeile()
  {
    TMessung vorher(1), nachher(1);
    Vorher(vorher);
    Nachher(nachher);
    QTemporaryDir dir;
    TBerichtOptionen o;
    o.Sprache = l_en;
    o.Bereich = {10, 10};
    o.Referenz = TBerichtReferenz{&vorher, {}};
    const QString pdf = dir.filePath("eins.pdf");
    QVERIFY(SchreibeBericht(nachher, pdf, o).Geschrieben);
    const QString text = Text(pdf);
    QVERIFY2(text.contains("Samples assessed: 1 All hours of the range Samples assessed: 1"),
             qPrintable(text));
    // 08:00:10 is the before log's row 1810 (07:30:10 a week earlier): −10 nT.
    QVERIFY(text.contains("X [nT] Maximum 10.00 nT 40.00 nT \u25B2 +300.0 %"));
    QVERIFY(!text.contains("X (before)"));
  }
};

QTEST_MAIN(TestBerichtVergleich)
#include "tst_berichtvergleich.moc"
