// zyvtool compare, run as the built program, against figures counted here from the rows that
// the alignment puts side by side.
#include <QTemporaryDir>
#include <QtTest>
#include <algorithm>
#include <cmath>

#include "bericht/pdfhilfe.h"
#include "zahlformat.h"
#include "zyvtoollauf.h"

namespace {

// Half-units, so that every sum is exact and the averages compare to the last digit.
double WertX(int seite, int i)
{
  // Values run from 0 to 48 in steps of 0.5, and every fifth row is lowered by 60. So |v| reaches
  // 60 (row 0 is -60) and never the 100 nT threshold.
  return ((i * 37 + seite * 11) % 97) * 0.5 - (i % 5 == 0 ? 60 : 0);
}
double WertE(int seite, int i)
{
  // E lies between 0 and 5 before and between 0 and 2.5 after, around its thresholds of 0.3 and
  // 1.5.
  return ((i * 13 + seite * 5) % 41) * 0.5 / (seite ? 8 : 4);
}
double WertF(int seite, int i)
{
  // F stays between 50 and 52.
  return 50 + (i % 3);
}

// `zeilen` rows one minute apart from `start`: X in nT, E in V/m, and for `seite` 0 a channel
// in Hz that the log after lacks; every 50th row of the log after is flagged by the meter.
QString Log(const QTemporaryDir& dir, const char* name, int seite, const QDateTime& start,
            int zeilen)
{
  QFile f(dir.filePath(name));
  // An empty path is returned when the file cannot be written.
  if (!f.open(QIODevice::WriteOnly)) return {};
  // The header gives one unit code per channel (B, E, f) and then the column names; the log after
  // has no F.
  f.write(seite == 0 ? "BEf Date;\"X\";\"E\";\"F\";User\n" : "BE Date;\"X\";\"E\";User\n");
  for (int i = 0; i < zeilen; ++i) {
    // Clock times with milliseconds and decimal commas, in the form the logs use.
    QString z = start.addSecs(60 * i).toString("dd.MM.yyyy hh:mm:ss,zzz") + ";" +
                QString::number(WertX(seite, i)).replace('.', ',') + ";" +
                QString::number(WertE(seite, i)).replace('.', ',') + ";";
    if (seite == 0) z += QString::number(WertF(seite, i)) + ";";
    // Rows 7, 57, 107 and so on end with "E" in the user field, and Zaehle leaves exactly those
    // rows out.
    if (seite == 1 && i % 50 == 7) z += "E";
    f.write((z + "\n").toUtf8());
  }
  return f.fileName();
}

struct TMasse {
  double Max = 0, Mittel = 0, P95 = 0, AbT1 = 0, AbT2 = 0;
};

// Of |v| over the rows von..bis that are not flagged and whose minute of the day lies in
// stundenVon..stundenBis (all when equal).
TMasse Zaehle(double (*wert)(int, int), int seite, int von, int bis, const QTime& start, double t1,
              double t2, int stundenVon = 0, int stundenBis = 0)
{
  std::vector<double> b;
  for (int i = von; i <= bis; ++i) {
    if (seite == 1 && i % 50 == 7) continue;
    // Minute of the day of row i on this side's own clock, wrapping at midnight: row 130 from
    // 22:00 is minute 1450 % 1440 = 10.
    const int minute = (start.hour() * 60 + start.minute() + i) % 1440;
    // The window is half open, up to but excluding stundenBis. Across midnight, as 23:30-06:00
    // gives 1410 to 360, a minute counts when it is at least 1410 or below 360.
    if (stundenVon != stundenBis &&
        !(stundenVon < stundenBis ? minute >= stundenVon && minute < stundenBis
                                  : minute >= stundenVon || minute < stundenBis))
      continue;
    b.push_back(std::fabs(wert(seite, i)));
  }
  TMasse m;
  double summe = 0;
  int ab1 = 0, ab2 = 0;
  for (double x : b) {
    m.Max = std::max(m.Max, x);
    summe += x;
    // A value equal to a threshold counts as above it.
    ab1 += x >= t1;
    ab2 += x >= t2;
  }
  m.Mittel = summe / double(b.size());
  std::vector<double> s = b;
  std::sort(s.begin(), s.end());
  // Nearest rank: the value at position ceil(0.95 n) in sorted order. With 8 values that is the
  // 8th, the largest.
  m.P95 = s[size_t(std::ceil(0.95 * double(s.size()))) - 1];
  m.AbT1 = 100.0 * ab1 / double(b.size());
  m.AbT2 = 100.0 * ab2 / double(b.size());
  return m;
}

QString Z(double x)
{
  // The compared table has to match these digits exactly.
  return QString::fromStdString(FloatToStr17(x));
}

QStringList Zeilen(const QString& kanal, const QString& einheit, const TMasse& v, const TMasse& n)
{
  // Change in percent of the absolute value before, so -2 to -1 gives 50. The field stays empty
  // when the value before is 0.
  const auto prozent = [](double a, double b) {
    return a == 0 ? QString() : Z((b - a) / std::fabs(a) * 100);
  };
  const QString k = kanal + '\t' + einheit + '\t';
  // One line per measure, in the order max, mean, p95, above_t1, above_t2. The two shares change
  // as plain differences in points.
  return {k + "max\t" + Z(v.Max) + '\t' + Z(n.Max) + '\t' + prozent(v.Max, n.Max),
          k + "mean\t" + Z(v.Mittel) + '\t' + Z(n.Mittel) + '\t' + prozent(v.Mittel, n.Mittel),
          k + "p95\t" + Z(v.P95) + '\t' + Z(n.P95) + '\t' + prozent(v.P95, n.P95),
          k + "above_t1\t" + Z(v.AbT1) + '\t' + Z(n.AbT1) + '\t' + Z(n.AbT1 - v.AbT1),
          k + "above_t2\t" + Z(v.AbT2) + '\t' + Z(n.AbT2) + '\t' + Z(n.AbT2 - v.AbT2)};
}

const QString Kopf = "Kanal\tEinheit\tMass\tVorher\tNachher\tAenderung";

QByteArray Inhalt(const QString& pfad)
{
  QFile f(pfad);
  // A missing file reads as "<missing>", so it never equals an expected content and shows up in
  // the failure.
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

}  // namespace

class TestZyvtoolVergleich : public QObject {
  Q_OBJECT
 private slots:
  // Before: 720 rows from 11.03.2024 20:00; after: 600 rows from 18.03.2024 22:00.
  void tabelle_data()
  {
    QTest::addColumn<QStringList>("optionen");
    QTest::addColumn<QList<int>>("zeilen");   // before from, to; after from, to
    QTest::addColumn<QList<int>>("stunden");  // minutes of the day from, to; equal: all
    // Without options the alignment is by day: the reference's rows 120 to 719 meet the log's rows
    // 0 to 599.
    QTest::newRow("day") << QStringList{} << QList<int>{120, 719, 0, 599} << QList<int>{0, 0};
    QTest::newRow("start") << QStringList{"--align", "start"} << QList<int>{0, 599, 0, 599}
                           << QList<int>{0, 0};
    QTest::newRow("seconds, partly")
        << QStringList{"--align", QString::number(7 * 86400 + 3 * 3600)}
        << QList<int>{0, 539, 60, 599} << QList<int>{0, 0};
    // Only minutes from 1410 up to 360 count, on both sides.
    QTest::newRow("day, nights") << QStringList{"--hours", "23:30-06:00"}
                                 << QList<int>{120, 719, 0, 599} << QList<int>{23 * 60 + 30, 360};
  }
  void tabelle()
  {
    QFETCH(QStringList, optionen);
    QFETCH(QList<int>, zeilen);
    QFETCH(QList<int>, stunden);
    QTemporaryDir dir;
    const QString vorher =
        Log(dir, "vorher.txt", 0, QDateTime(QDate(2024, 3, 11), QTime(20, 0)), 720);
    const QString nachher =
        Log(dir, "nachher.txt", 1, QDateTime(QDate(2024, 3, 18), QTime(22, 0)), 600);
    const QString aus = dir.filePath("vergleich.tsv");
    // Output to a file leaves standard output empty. The F channel without a partner is reported
    // on standard error.
    const TLauf l = ZyvtoolLauf(QStringList{"compare", vorher, nachher, aus} + optionen);
    QCOMPARE(l.Status, 0);
    QCOMPARE(l.Aus, QString());
    QCOMPARE(l.Fehler.trimmed(), QString("Before only: F [Hz]"));
    const QTime sv(20, 0), sn(22, 0);
    QStringList erwartet{Kopf};
    // X is measured against 20 and 100 nT, E against 0.3 and 1.5 V/m.
    erwartet << Zeilen("X", "nT",
                       Zaehle(WertX, 0, zeilen[0], zeilen[1], sv, 20, 100, stunden[0], stunden[1]),
                       Zaehle(WertX, 1, zeilen[2], zeilen[3], sn, 20, 100, stunden[0], stunden[1]));
    erwartet << Zeilen(
        "E", "V/m", Zaehle(WertE, 0, zeilen[0], zeilen[1], sv, 0.3, 1.5, stunden[0], stunden[1]),
        Zaehle(WertE, 1, zeilen[2], zeilen[3], sn, 0.3, 1.5, stunden[0], stunden[1]));
    // Skipping empty parts drops the final line break.
    QCOMPARE(QString::fromUtf8(Inhalt(aus)).split('\n', Qt::SkipEmptyParts), erwartet);
    // Standard output gives the same table.
    const TLauf s = ZyvtoolLauf(QStringList{"compare", vorher, nachher, "-"} + optionen);
    QCOMPARE(s.Aus.toUtf8(), Inhalt(aus));
  }

  // No common time, no pair, a wrong option: a message, nothing written, the old file kept.
  void abgelehnt_data()
  {
    QTest::addColumn<QStringList>("optionen");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("meldung");
    // Status 1 marks a failed run and status 2 a wrong argument, as these rows expect.
    QTest::newRow("no common time") << QStringList{"--align", "3600"} << 1 << "no time in common";
    QTest::newRow("bad align") << QStringList{"--align", "1e3"} << 2 << "--align";
    // png is a marker: the output path then ends in .png.
    QTest::newRow("no picture") << QStringList{"png"} << 2 << "OUT must end in .pdf or .tsv";
    QTest::newRow("bad hours") << QStringList{"--hours", "25:00-06:00"} << 2 << "--hours";
    // An empty message only asks for some text on standard error.
    QTest::newRow("missing log") << QStringList{"fehlt"} << 1 << "";
    QTest::newRow("not a log") << QStringList{"kein"} << 1 << "";
    QTest::newRow("no pair") << QStringList{"ohne"} << 1 << "No channel";
  }
  void abgelehnt()
  {
    QFETCH(QStringList, optionen);
    QFETCH(int, status);
    QFETCH(QString, meldung);
    QTemporaryDir dir;
    QString vorher = Log(dir, "vorher.txt", 0, QDateTime(QDate(2024, 3, 11), QTime(20, 0)), 720);
    const QString nachher =
        Log(dir, "nachher.txt", 1, QDateTime(QDate(2024, 3, 18), QTime(22, 0)), 600);
    if (optionen.value(0) == "fehlt") vorher = dir.filePath("fehlt.txt");
    if (optionen.value(0) == "kein") {
      QFile f(dir.filePath("kein.txt"));
      QVERIFY(f.open(QIODevice::WriteOnly));
      // One text line and two control bytes, with no log header.
      f.write("not a log\n\x01\x02");
      vorher = f.fileName();
    }
    if (optionen.value(0) == "ohne") {
      QFile f(dir.filePath("ohne.txt"));
      QVERIFY(f.open(QIODevice::WriteOnly));
      // A log whose only channel is F in Hz, which pairs with nothing in the log after.
      f.write("f Date;\"F\";User\n18.03.2024 22:00:00,000;50;\n");
      vorher = f.fileName();
    }
    const QString aus =
        dir.filePath(optionen.value(0) == "png" ? "vergleich.png" : "vergleich.tsv");
    // The markers are not options of the program, so they are removed before the run.
    if (QStringList{"fehlt", "kein", "ohne", "png"}.contains(optionen.value(0))) optionen.clear();
    // The output file holds "old" beforehand, so a rejected run must leave it unchanged.
    QFile alt(aus);
    QVERIFY(alt.open(QIODevice::WriteOnly));
    alt.write("old");
    alt.close();
    const TLauf l = ZyvtoolLauf(QStringList{"compare", vorher, nachher, aus} + optionen);
    QCOMPARE(l.Status, status);
    QVERIFY2(l.Fehler.contains(meldung) && !l.Fehler.isEmpty(), qPrintable(l.Fehler));
    QCOMPARE(Inhalt(aus), QByteArray("old"));
  }

  // The comparison page as a PDF in the chosen language, the consultant's details under it.
  void pdf()
  {
    QTemporaryDir dir;
    const QString vorher =
        Log(dir, "vorher.txt", 0, QDateTime(QDate(2024, 3, 11), QTime(20, 0)), 720);
    const QString nachher =
        Log(dir, "nachher.txt", 1, QDateTime(QDate(2024, 3, 18), QTime(22, 0)), 600);
    QFile angaben(dir.filePath("angaben.ini"));
    QVERIFY(angaben.open(QIODevice::WriteOnly));
    angaben.write("[consultant]\nname=Dr. Jana Weiss\n[report]\nclient=Familie Weber\n");
    angaben.close();
    const QString aus = dir.filePath("vergleich.pdf");
    // German text, the details file and an hours window from 22:00 to 06:00.
    const TLauf l = ZyvtoolLauf({"compare", vorher, nachher, aus, "--lang", "de", "--details",
                                 angaben.fileName(), "--hours", "22:00-06:00"});
    QCOMPARE(l.Status, 0);
    // --lang also sets the language of the message on standard error.
    QCOMPARE(l.Fehler.trimmed(), QString("Nur vorher: F [Hz]"));
    // pdftotext -raw writes to standard output. simplified folds line breaks and runs of spaces,
    // so phrases split across lines still match.
    const QString text = Poppler("pdftotext", {"-raw", aus, "-"}).simplified();
    for (const char* s :
         {"Vorher und nachher", "Referenz verschoben um +7 Tage", "Familie Weber", "Dr. Jana Weiss",
          "X [nT] Maximum", "E [V/m] Maximum", "Vorher und nachher: Bewertung der Stunden 22:00",
          "Nur vorher: F [Hz]", "X (vorher)", "E (vorher)"})
      QVERIFY2(text.contains(QString::fromUtf8(s)), s);
    // The head and the comparison alone: no statistics of the log after.
    QVERIFY(!text.contains("Statistik"));
  }

  // Names that hold a tab or a line break stay in their field.
  void namenImFeld()
  {
    QTemporaryDir dir;
    for (const char* name : {"a.txt", "b.txt"}) {
      QFile f(dir.filePath(name));
      QVERIFY(f.open(QIODevice::WriteOnly));
      // Both logs are the same: one B channel whose quoted name holds a tab, with values 5 and 25.
      f.write(
          "B Date;\"Bett\tKopf\";User\n18.03.2024 22:00:00,000;5;\n18.03.2024 22:01:00,000;25;\n");
    }
    const TLauf l = ZyvtoolLauf({"compare", dir.filePath("a.txt"), dir.filePath("b.txt"), "-"});
    QCOMPARE(l.Status, 0);
    const QStringList z = l.Aus.split('\n', Qt::SkipEmptyParts);
    // The header and five measure lines: the tab in the name adds no line.
    QCOMPARE(z.size(), 6);
    // The tab becomes a space, so the name stays in one field. Max 25 on both sides gives a change
    // of 0.
    QCOMPARE(z[1], QString("Bett Kopf\tnT\tmax\t25\t25\t0"));
  }
};

QTEST_GUILESS_MAIN(TestZyvtoolVergleich)
#include "tst_zyvtool_vergleich.moc"
