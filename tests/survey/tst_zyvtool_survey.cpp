#include <QDir>
#include <cmath>
#include <QTemporaryDir>
#include <QtTest>

#include "umfrage.h"
#include "umfragehilfe.h"
#include "zyvtoollauf.h"

using namespace umfragehilfe;

namespace {

const QDateTime Start(QDate(2024, 3, 12), QTime(20, 0));

// The lines of a TAB-separated output after its header, split into fields, by their first two.
QMap<QString, QStringList> Zeilen(const QString& aus, int schluessel = 2)
{
  QMap<QString, QStringList> z;
  const QStringList zeilen = aus.split('\n', Qt::SkipEmptyParts);
  for (int i = 1; i < zeilen.size(); ++i) {
    const QStringList f = zeilen[i].split('\t');
    z[QStringList(f.mid(0, schluessel)).join('|')] = f;
  }
  return z;
}

}  // namespace

class TestZyvtoolSurvey : public QObject {
  Q_OBJECT
  QTemporaryDir tmp;

 private slots:
  void initTestCase()
  {
    // Three logs of known bands; the first keeps a visible range of its own (#R), which a
    // survey does not take.
    std::string laut = LogText("BE", {"X", "E"},
                               {Folge({{50, 10}, {30, 50}, {15, 200}, {5, 600}}),
                                Folge({{60, 0.1}, {35, 0.5}, {5, 2.0}})},
                               Start, 60);
    laut += "#R10 40\n";
    Schreibe(tmp.filePath("laut.txt").toStdString(), laut);
    Schreibe(tmp.filePath("mittel.txt").toStdString(),
             LogText("B", {"X"}, {Folge({{80, 15}, {20, 30}})}, Start.addDays(-1), 60));
    Schreibe(tmp.filePath("leise.txt").toStdString(),
             LogText("B", {"X"}, {Folge({{100, 3}})}, Start.addDays(-2), 60));
  }

  // Every row equals what zyvtool assess and zyvtool stats say of the whole log.
  void tsvEqualsAssessAndStats()
  {
    const TLauf l = ZyvtoolLauf({"survey", tmp.path(), "--tsv"});
    QCOMPARE(l.Status, 0);
    const QStringList zeilen = l.Aus.split('\n', Qt::SkipEmptyParts);
    QCOMPARE(zeilen.size(), 5);
    QCOMPARE(zeilen[1].section('\t', 0, 1), QString("laut.txt\tX"));  // worst first
    QCOMPARE(zeilen.last().section('\t', 0, 0), QString("leise.txt"));
    const auto survey = Zeilen(l.Aus);
    for (const char* log : {"laut.txt", "mittel.txt", "leise.txt"}) {
      const QString pfad = tmp.filePath(log);
      const TLauf erst = ZyvtoolLauf({"stats", pfad});
      const int letzte = 99;
      const TLauf assess = ZyvtoolLauf({"assess", pfad, "--from", "0", "--to", QString::number(letzte)});
      const TLauf stats = ZyvtoolLauf({"stats", pfad, "--from", "0", "--to", QString::number(letzte)});
      QCOMPARE(assess.Status, 0);
      QCOMPARE(stats.Status, 0);
      QVERIFY(!erst.Aus.isEmpty());
      const auto a = Zeilen(assess.Aus, 1), s = Zeilen(stats.Aus, 1);
      for (auto it = a.begin(); it != a.end(); ++it) {
        const QStringList& fa = it.value();
        const QStringList& fs = s[it.key()];
        const QStringList& f = survey[QString(log) + "|" + fa[1]];
        QVERIFY2(f.size() == 10, qPrintable(QString(log) + " " + fa[1]));
        QCOMPARE(f[2], fa[2]);                       // unit
        QCOMPARE(f[3], fa[3]);                       // samples assessed
        QCOMPARE(f[6], fa[9]);                       // grade
        const double ab1 = fa[6].toDouble() + fa[7].toDouble() + fa[8].toDouble();
        QVERIFY(qAbs(f[7].toDouble() - ab1) < 1e-9);
        QVERIFY(qAbs(f[8].toDouble() - fa[7].toDouble() - fa[8].toDouble()) < 1e-9);
        QCOMPARE(f[9], fs[9]);                       // edges per hour, to the last digit
      }
    }
    // Exact numbers of the loud log: its maximum and 95 % value of |v|.
    const QStringList x = survey["laut.txt|X"];
    QCOMPARE(x[4], QString("600"));
    QCOMPARE(x[5], QString("200"));
    QCOMPARE(x[7], QString("50"));
    QCOMPARE(x[8], QString("20"));
  }

  // The survey's summary in the PDF gives each channel's figures as its single report does.
  void pdfSummaryEqualsSingleReport()
  {
    QTemporaryDir aus;
    const QString umfrage = aus.filePath("u.pdf");
    QCOMPARE(ZyvtoolLauf({"survey", tmp.path(), umfrage}).Status, 0);
    const QString text = ProgrammLauf("pdftotext", {"-layout", umfrage, "-"}).Aus;
    const QRegularExpression zahlen("(\\d[\\d.,]*) (?:nT|V/m)|(\\d[\\d.,]*|< 0.1|> 99.9) ?%");
    const auto figures = [&zahlen](const QString& zeile) {
      QStringList f;
      for (auto it = zahlen.globalMatch(zeile); it.hasNext();) f << it.next().captured(0);
      return f;
    };
    int verglichen = 0;
    for (const char* log : {"laut.txt", "mittel.txt", "leise.txt"}) {
      const QString einzeln = aus.filePath(QString(log) + ".pdf");
      // The whole log, as a place covers it (laut.txt keeps a range of its own).
      QCOMPARE(ZyvtoolLauf({"report", tmp.filePath(log), einzeln, "--from", "0", "--to", "99"}).Status, 0);
      const QStringList bericht = ProgrammLauf("pdftotext", {"-layout", einzeln, "-"}).Aus.split('\n');
      for (const QString& kanal : {QString("X [nT]"), QString("E [V/m]")}) {
        const QStringList zeilen = bericht.filter(QRegularExpression("^" + QRegularExpression::escape(kanal) + "\\s+\\d"));
        if (zeilen.isEmpty()) continue;
        const QStringList summe = text.split('\n').filter(QRegularExpression(
            "^" + QRegularExpression::escape(log) + "\\s+" + QRegularExpression::escape(kanal)));
        QCOMPARE(summe.size(), 1);
        const QStringList soll = figures(zeilen.front()), ist = figures(summe.front());
        QCOMPARE(soll.size(), 4);  // maximum, 95 % value, time above T1 and T2
        QCOMPARE(ist.mid(0, 4), soll);
        ++verglichen;
      }
    }
    QCOMPARE(verglichen, 4);
  }

  // --new writes a survey file of the folder; read back, it gives the same summary, also
  // after the folder moved.
  void newSurveyFile()
  {
    QTemporaryDir ort;
    const QString ordner = ort.filePath("umfrage");
    QVERIFY(QDir().mkpath(ordner));
    for (const char* log : {"laut.txt", "mittel.txt", "leise.txt"})
      QVERIFY(QFile::copy(tmp.filePath(log), ordner + "/" + log));
    const QString datei = ordner + "/s.zyvsurvey";
    QCOMPARE(ZyvtoolLauf({"survey", "--new", ordner, datei, "--lang", "de"}).Status, 0);
    const TUmfrageLesen u = LiesUmfrage(datei.toStdString());
    QCOMPARE(u.Umfrage.Messorte.size(), size_t(3));
    QCOMPARE(u.Umfrage.Sprache, std::string("de"));
    // Logs by first sample.
    QVERIFY(QString::fromStdString(u.Umfrage.Messorte[0].Datei).endsWith("leise.txt"));
    const TLauf vorher = ZyvtoolLauf({"survey", ordner, "--tsv"});
    QVERIFY(QDir().rename(ordner, ort.filePath("verschoben")));
    const TLauf l = ZyvtoolLauf({"survey", ort.filePath("verschoben/s.zyvsurvey"), "--tsv"});
    QCOMPARE(l.Status, 0);
    QCOMPARE(l.Aus, vorher.Aus);
  }

  // A missing place is said by name; the others are there; status 3.
  void missingPlace()
  {
    const QString datei = tmp.filePath("fehlt.zyvsurvey");
    Schreibe(datei.toStdString(),
             "[survey]\norder=survey\nbogus line\n[place]\nname=Attic\nfile=nowhere.txt\n"
             "[place]\nname=Loud\tone\nfile=laut.txt\n");
    const TLauf l = ZyvtoolLauf({"survey", datei, "--tsv"});
    QCOMPARE(l.Status, 3);
    QVERIFY2(l.Fehler.contains("Place \"Attic\": the file"), qPrintable(l.Fehler));
    QVERIFY(l.Fehler.contains("Line 3"));
    const QStringList zeilen = l.Aus.split('\n', Qt::SkipEmptyParts);
    QCOMPARE(zeilen.size(), 3);
    QVERIFY(zeilen[1].startsWith("Loud one\tX\t"));
  }

  // The report of a survey file in its language, the consultant from --details; the client's
  // fields of --details override the survey's.
  void pdfReport()
  {
    const QString datei = tmp.filePath("bericht.zyvsurvey");
    Schreibe(datei.toStdString(),
             "[survey]\nlanguage=de\nclient=Familie Huber\nsite=Wohnung\n[place]\nname=Schlafzimmer\n"
             "file=laut.txt\n[place]\nfile=leise.txt\n");
    const QString details = tmp.filePath("d.ini");
    Schreibe(details.toStdString(), "[consultant]\nname=Dr. Jana Weiss\n[report]\nsite=Haus am See\n");
    const QString pdf = tmp.filePath("bericht.pdf");
    const TLauf l = ZyvtoolLauf({"survey", datei, pdf, "--details", details});
    QVERIFY2(l.Status == 0, qPrintable(l.Fehler));
    const QString text = ProgrammLauf("pdftotext", {"-layout", pdf, "-"}).Aus;
    QVERIFY(text.contains("Untersuchungsbericht"));
    QVERIFY(text.contains("Familie Huber"));
    QVERIFY(text.contains("Haus am See"));
    QVERIFY(!text.contains("Wohnung"));
    QVERIFY(text.contains("Dr. Jana Weiss"));
    QVERIFY(text.contains("Schlafzimmer"));
    QVERIFY(text.contains("Anhang: Richtwerte"));
    // --lang wins over the file's language; OUT must be a PDF.
    QCOMPARE(ZyvtoolLauf({"survey", datei, pdf, "--lang", "en"}).Status, 0);
    QVERIFY(ProgrammLauf("pdftotext", {pdf, "-"}).Aus.contains("Survey report"));
    QCOMPARE(ZyvtoolLauf({"survey", datei, tmp.filePath("x.png")}).Status, 2);
    // Nothing to report: no report, and the old one stays.
    QTemporaryDir leer;
    const TLauf l2 = ZyvtoolLauf({"survey", leer.path(), pdf});
    QCOMPARE(l2.Status, 1);
    QVERIFY(l2.Fehler.contains("no report was written"));
    QVERIFY(ProgrammLauf("pdftotext", {pdf, "-"}).Aus.contains("Survey report"));
  }

  // A place with a "before" log: its section carries the comparison that zyvtool compare
  // gives for the same pair and alignment, its summary row both grades; a missing "before"
  // log is said and its place reported without one.
  void beforeAndAfter()
  {
    QTemporaryDir dir;
    const QDateTime nach(QDate(2024, 3, 19), QTime(22, 0));
    // Before: 50 % from T1, 20 % from T2 (grade 2); after: 10 % from T1 (grade 1).
    Schreibe(dir.filePath("vorher.txt").toStdString(),
             LogText("B", {"X"}, {Folge({{120, 10}, {72, 50}, {36, 200}, {12, 600}})},
                     nach.addDays(-7).addSecs(-3600), 60));
    Schreibe(dir.filePath("nachher.txt").toStdString(),
             LogText("B", {"X"}, {Folge({{216, 10}, {24, 30}})}, nach, 60));
    const QString datei = dir.filePath("u.zyvsurvey");
    Schreibe(datei.toStdString(),
             "[survey]\nlanguage=en\norder=survey\n[place]\nname=Bedroom\nfile=nachher.txt\n"
             "before=vorher.txt\nalign=start\n[place]\nname=Office\nfile=nachher.txt\nbefore=weg.txt\n");
    const QString pdf = dir.filePath("u.pdf");
    const TLauf l = ZyvtoolLauf({"survey", datei, pdf});
    QCOMPARE(l.Status, 3);
    QVERIFY2(l.Fehler.contains("Place \"Office\": the \"before\" log") && l.Fehler.contains("weg.txt"),
             qPrintable(l.Fehler));
    const QStringList text = ProgrammLauf("pdftotext", {"-layout", pdf, "-"}).Aus.split('\n');

    // The table of the comparison: from its heading to the grade.
    const auto tabelle = [](const QStringList& zeilen) {
      QStringList t;
      int i = zeilen.indexOf(QRegularExpression("^\\s*Before and after: Assessment"));
      for (++i; i > 0 && i < zeilen.size(); ++i) {
        if (!zeilen[i].trimmed().isEmpty()) t << zeilen[i].simplified();  // columns placed apart
        if (zeilen[i].contains("Grade")) break;
      }
      return t;
    };
    const QStringList vergleich = tabelle(text);
    QVERIFY2(vergleich.size() >= 6, qPrintable(vergleich.join('\n')));
    // The same page as zyvtool compare draws it for the pair.
    const QString einzeln = dir.filePath("c.pdf");
    QCOMPARE(ZyvtoolLauf({"compare", dir.filePath("vorher.txt"), dir.filePath("nachher.txt"), einzeln,
                          "--align", "start"}).Status, 0);
    QCOMPARE(vergleich, tabelle(ProgrammLauf("pdftotext", {"-layout", einzeln, "-"}).Aus.split('\n')));

    // Its figures are zyvtool compare's table, to the digits shown.
    const TLauf tsv = ZyvtoolLauf({"compare", dir.filePath("vorher.txt"), dir.filePath("nachher.txt"), "-",
                                   "--align", "start"});
    QCOMPARE(tsv.Status, 0);
    const QStringList tsvZeilen = tsv.Aus.split('\n', Qt::SkipEmptyParts);
    QCOMPARE(tsvZeilen.size(), 6);
    const QStringList namen = {"Maximum", "Average", "95 % of the time below", "Time above guide value 1",
                               "Time above guide value 2"};
    const QRegularExpression zahl(QStringLiteral("[\u2212-]?\\d+(?:\\.\\d+)?"));
    for (int m = 0; m < 5; ++m) {
      const QStringList z = vergleich.filter(namen[m]);
      QVERIFY2(z.size() == 1, qPrintable(namen[m]));
      const QString rest = z[0].mid(z[0].indexOf(namen[m]) + namen[m].size());
      QStringList gezeigt;
      for (auto it = zahl.globalMatch(rest); it.hasNext();) gezeigt << it.next().captured(0);
      const QStringList soll = tsvZeilen[m + 1].split('\t');
      QVERIFY2(gezeigt.size() == 3, qPrintable(z[0]));
      for (int k = 0; k < 3; ++k) {
        QString g = gezeigt[k];
        g.replace(QChar(0x2212), '-');
        const int stellen = g.contains('.') ? int(g.size() - g.indexOf('.') - 1) : 0;
        const double x = g.toDouble(), y = soll[3 + k].toDouble();
        QVERIFY2(qAbs(x - y) <= 0.5 * std::pow(10.0, -stellen) + 1e-9,
                 qPrintable(z[0] + " | " + tsvZeilen[m + 1]));
      }
    }
    // The known shares: 50 % and 20 % before, 10 % and 0 % after.
    QCOMPARE(tsvZeilen[4].split('\t').mid(3), (QStringList{"50", "10", "-40"}));
    QCOMPARE(tsvZeilen[5].split('\t').mid(3), (QStringList{"20", "0", "-20"}));

    // The summary: the grade before, an arrow, the grade after; the place without its
    // "before" log has its own grade alone, and is named after the summary.
    const QString alles = ProgrammLauf("pdftotext", {"-raw", pdf, "-"}).Aus.simplified();
    const int bedroom = alles.indexOf("Bedroom X [nT]"), office = alles.indexOf("Office X [nT]");
    QVERIFY(bedroom > 0 && office > bedroom);
    const QString zeile1 = alles.mid(bedroom, office - bedroom), zeile2 = alles.mid(office, 200);
    QVERIFY2(zeile1.contains(QStringLiteral("30.00 nT severe anomaly \u2192 slight anomaly 10.0 %")), qPrintable(zeile1));
    QVERIFY2(zeile2.contains("30.00 nT slight anomaly 10.0 %"), qPrintable(zeile2));
    QVERIFY(alles.contains("Comparisons without their \"before\" log"));
  }

  void wrongCalls_data()
  {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("status");
    QTest::newRow("no file") << QStringList{"survey", "/nonexistent/x.zyvsurvey", "--tsv"} << 2;
    QTest::newRow("--new of a file") << QStringList{"survey", "--new", "/etc/hostname", "x.zyvsurvey"} << 2;
    QTest::newRow("no mode") << QStringList{"survey", "x.zyvsurvey"} << 2;
    QTest::newRow("bad lang") << QStringList{"survey", "x", "--tsv", "--lang", "it"} << 2;
  }

  void wrongCalls()
  {
    QFETCH(QStringList, args);
    QFETCH(int, status);
    const TLauf l = ZyvtoolLauf(args);
    QCOMPARE(l.Status, status);
    QVERIFY(!l.Fehler.isEmpty());
  }
};

QTEST_GUILESS_MAIN(TestZyvtoolSurvey)
#include "tst_zyvtool_survey.moc"
