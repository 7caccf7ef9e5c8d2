// zyvtool stats and resave, run as the built program.
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>
#include <cmath>

#include "bewertung.h"
#include "logleser.h"
#include "sprache.h"
#include "zahlformat.h"
#include "zyvtoollauf.h"

namespace {

// Every test goes through this call and reads three things from the run: Status, the exit status
// (0 on success, 1 for a file that is refused or cannot be written, 2 for a wrong call); Aus, the
// printed output; and Fehler, the error text.
TLauf Starte(const QStringList& args) { return ZyvtoolLauf(args); }

QString Daten(const char* name)
{
  // Test logs live under the ZYV_TESTDATA directory given at build time, in its logfiles
  // subfolder.
  return QString(ZYV_TESTDATA "/logfiles/") + name;
}

QByteArray Inhalt(const QString& pfad)
{
  QFile f(pfad);
  // A file that cannot be opened reads as the text "<missing>", not as an empty array.
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// The header line of "stats": 14 tab-separated columns, in the order Erwartet builds them (3
// naming fields, 8 statistics, then Art, Schwelle and StatsGueltig).
const QString Kopfzeile =
    "Index\tName\tEinheit\tMin\tMax\tMittel\tStdAbw\tP95\tKlassenbreite\tFlankenRate\t"
    "SpitzenMittel\tArt\tSchwelle\tStatsGueltig";

// The lines the library itself gives for the same reading, range and width.
QStringList Erwartet(const QString& datei, int von, int bis, int breite)
{
  // Loads the log with the library itself and formats the channels' statistics the way "stats"
  // should print them, so the test compares the tool against the library instead of against fixed
  // numbers.
  TMessung m(1);
  TLadeOptionen o;
  o.Breite = breite;
  LadeDatei(m, datei.toStdString(), o);
  // A negative von or bis stands for "option not given": the range the loading left in ViewFrom
  // and ViewTo is kept.
  if (von >= 0) m.ViewFrom = von;
  if (bis >= 0) m.ViewTo = bis;
  m.makestats(true, breite);
  QStringList r{Kopfzeile};
  for (int32_t i = 0; i < m.KanalAnzahl(); ++i) {
    const TKanal& k = *m.Kanal(i);
    const TKanalstats& s = k.Stats;
    QStringList f{QString::number(i), QString::fromStdString(k.GetName()),
                  QString::fromStdString(k.GetEinheit())};
    // The same order as columns 3 to 10 of Kopfzeile; statsValues checks that this 17-digit text
    // reads back to the identical double.
    for (double x :
         {s.Min, s.Max, s.Mittel, s.StdAbw, s.P95, s.Klassenbreite, s.FlankenRate, s.SpitzenMittel})
      f << QString::fromStdString(FloatToStr17(x));
    f << QString::number(k.StatParams.Art)
      << QString::fromStdString(FloatToStr17(k.StatParams.Schwelle))
      << (k.StatsGueltig ? "1" : "0");
    r << f.join('\t');
  }
  return r;
}

// The header line of "assess": 11 columns, with one Anteil column for each of the four entries of
// TBewertung::Anteil.
const QString BewertungsKopf =
    "Index\tName\tEinheit\tN\tMarkiert\tAnteil0\tAnteil1\tAnteil2\tAnteil3\tNote\t"
    "HoechstesBand";

// The lines Bewerte itself gives for every channel over the same reading, range and hours.
QStringList ErwartetBewertung(const QString& datei, int von, int bis, const QString& stunden)
{
  TMessung m(1);
  LadeDatei(m, datei.toStdString(), TLadeOptionen{});
  if (von >= 0) m.ViewFrom = von;
  if (bis >= 0) m.ViewTo = bis;
  // An empty string means no --hours was given, so Bewerte gets no hours and works on every row of
  // the range.
  const std::optional<TStunden> s =
      stunden.isEmpty() ? std::nullopt : LiesStunden(stunden.toStdString());
  QStringList r{BewertungsKopf};
  for (int32_t i = 0; i < m.KanalAnzahl(); ++i) {
    const TBewertung b = Bewerte(m, i, m.ViewFrom, m.ViewTo, s);
    QStringList f{QString::number(i), QString::fromStdString(m.Kanal(i)->GetName()),
                  QString::fromStdString(m.Kanal(i)->GetEinheit()), QString::number(b.N),
                  QString::number(b.Markiert)};
    for (double anteil : b.Anteil)
      f << (b.MitAnteilen() ? QString::fromStdString(FloatToStr17(anteil)) : QString());
    f << QString::number(b.Note) << QString::number(b.HoechstesBand);
    r << f.join('\t');
  }
  return r;
}

QStringList Zeilen(const QString& s)
{
  // Empty parts are dropped, so a trailing newline or blank lines in the output do not count as
  // lines; a '\r' would stay in the line, which is why timeRanges splits the CSV on "\r\n"
  // instead.
  return s.split('\n', Qt::SkipEmptyParts);
}

// A day and a half of hourly rows, from 12.03.2024 20:00 (row 0) to 14.03.2024 02:00 (row 30),
// in `dir`.
QString Stundenlog(const QTemporaryDir& dir)
{
  // The file lies in the caller's temporary directory and goes when that QTemporaryDir is
  // destroyed; on a failed open the empty path makes the later run fail.
  QFile f(dir.filePath("stunden.txt"));
  if (!f.open(QIODevice::WriteOnly)) return {};
  // One data channel, X; each row stores its own index as X's value, so the CSV output shows which
  // rows a range took.
  f.write("B Date;\"X\";User\n");
  for (int i = 0; i <= 30; ++i) {
    // Row i is 20:00 on 12.03.2024 plus i hours: row 2 is 22:00, row 12 is 08:00 on the 13th, row
    // 26 is 22:00 on the 13th, row 30 is 02:00 on the 14th.
    const QDateTime t = QDateTime(QDate(2024, 3, 12), QTime(20, 0)).addSecs(3600 * i);
    f.write((t.toString("dd.MM.yyyy hh:mm:ss,zzz") + ";" + QString::number(i) + ";\n").toUtf8());
  }
  return f.fileName();
}

}  // namespace

class TestZyvtool : public QObject {
  Q_OBJECT
 private slots:
  // Qt Test calls init() before every test function, so each starts with Sprache at l_en whatever
  // the one before left.
  void init() { Sprache = l_en; }

  void help()
  {
    const TLauf l = Starte({"--help"});
    QCOMPARE(l.Status, 0);
    QVERIFY(l.Aus.contains(
        "zyvtool stats LOG [--from START] [--to END] [--width W] [--lang de|en|fr|es]"));
    QVERIFY(l.Aus.contains("zyvtool resave LOG OUT"));
    QVERIFY(l.Aus.contains("\n  or:  zyvtool COMMAND --help\n"));
    // The shared explanation of START and END appears once in the whole help, not repeated under
    // each command that takes a range.
    QCOMPARE(l.Aus.count("START and END (--from, --to) are"), 1);  // once for every command
  }

  // "zyvtool COMMAND --help", also after its arguments, and "zyvtool help COMMAND": that
  // command's part of the whole help, and for a command with a range how times are read.
  void commandHelp_data()
  {
    QTest::addColumn<QString>("befehl");
    // MultilineOption lets ^ match at every line start, so each line of the whole help that begins
    // with "zyvtool" and a lowercase word becomes one data row named after that word.
    const QRegularExpression zeile("^zyvtool ([a-z]+)( |$)", QRegularExpression::MultilineOption);
    const QString hilfe = Starte({"--help"}).Aus;
    for (auto it = zeile.globalMatch(hilfe); it.hasNext();) {
      const QString b = it.next().captured(1);
      QTest::newRow(qPrintable(b)) << b;
    }
    // Guards the pattern itself: a command known to be in the help must be found, or the data rows
    // could quietly miss commands.
    QVERIFY(hilfe.contains("\nzyvtool kml "));
  }
  void commandHelp()
  {
    QFETCH(QString, befehl);
    const QString hilfe = Starte({"--help"}).Aus;
    const TLauf l = Starte({befehl, "--help"});
    QCOMPARE(l.Fehler, QString());
    QCOMPARE(l.Status, 0);
    QVERIFY(l.Aus.startsWith("zyvtool " + befehl));
    // The text before the shared START/END explanation is the command's own part; when the
    // explanation is absent, section() gives the whole output.
    const QString eigene = l.Aus.section("\n  START and END (--from, --to)", 0, 0);
    // That part must appear in the whole help, starting at a line start.
    QVERIFY2(hilfe.contains("\n" + eigene), qPrintable(l.Aus));
    const bool bereich = l.Aus.contains("[--from START]") && l.Aus.contains("[--to END]");
    QCOMPARE(l.Aus.contains("START and END (--from, --to) are row numbers"), bereich);
    // Exactly these six commands take a range, and only they show the explanation of how START and
    // END are read.
    QCOMPARE(bereich,
             QStringList({"assess", "csv", "histo", "render", "report", "stats"}).contains(befehl));
    // "help COMMAND" and "-h" after real arguments must print the very same text with status 0.
    for (const QStringList& args :
         {QStringList{"help", befehl}, QStringList{befehl, Daten("spitzen.txt"), "x.pdf", "-h"}}) {
      const TLauf auch = Starte(args);
      QCOMPARE(auch.Status, 0);
      QCOMPARE(auch.Aus, l.Aus);
    }
    // An unknown command after "help" is a wrong call, status 2.
    QCOMPARE(Starte({"help", "nosuch"}).Status, 2);
  }

  // --from and --to as times: the first row at or after --from, the last at or before --to; a
  // time of day is its first occurrence at or after the first sample (for --to: after --from's
  // row). The rows taken show in the CSV; the other commands read the range the same way.
  void timeRanges_data()
  {
    QTest::addColumn<QStringList>("optionen");
    QTest::addColumn<int>("von");
    QTest::addColumn<int>("bis");
    // With Stundenlog's rows: 22:00 is row 2 and 23:00 row 3 on the first evening.
    QTest::newRow("times of day") << QStringList{"--from", "22:00", "--to", "23:00"} << 2 << 3;
    // 21:00 comes after --from's row (22:00 on the 12th) only on the 13th: 20:00 + 25 hours, row
    // 25.
    QTest::newRow("--to past midnight")
        << QStringList{"--from", "22:00", "--to", "21:00"} << 2 << 25;
    QTest::newRow("earlier than the first sample: the next day")
        << QStringList{"--from", "08:00"} << 12 << 30;
    // 08:30 lies between rows 12 (08:00) and 13 (09:00), so --from takes row 13; 10:59:59.999
    // takes the last row at or before it, row 14 (10:00).
    QTest::newRow("date and time between rows")
        << QStringList{"--from", "2024-03-13T08:30", "--to", "2024-03-13 10:59:59.999"} << 13 << 14;
    QTest::newRow("with seconds and milliseconds")
        << QStringList{"--from", "2024-03-12T21:00:00.000", "--to", "23:00:00"} << 1 << 3;
    // The time of day for --to may fall on --from's own row: 08:00 after row 12 gives row 12
    // again.
    QTest::newRow("one row") << QStringList{"--from", "2024-03-13T08:00", "--to", "08:00"} << 12
                             << 12;
    // A plain number is a row: row 3 is 23:00 on the 12th, and the next 02:00 after it is row 6.
    QTest::newRow("a row and a time") << QStringList{"--from", "3", "--to", "02:00"} << 3 << 6;
    QTest::newRow("the first and the last sample")
        << QStringList{"--from", "2024-03-12T20:00", "--to", "2024-03-14T02:00"} << 0 << 30;
  }
  void timeRanges()
  {
    QFETCH(QStringList, optionen);
    QFETCH(int, von);
    QFETCH(int, bis);
    QTemporaryDir dir;
    // "-" as the output sends the CSV to Aus.
    const TLauf l = Starte(QStringList{"csv", Stundenlog(dir), "-"} + optionen);
    QCOMPARE(l.Fehler, QString());
    QCOMPARE(l.Status, 0);
    const QStringList z = l.Aus.split("\r\n", Qt::SkipEmptyParts);
    // The first CSV line is the header, so the number of data lines is the length of the range,
    // both ends included.
    QCOMPARE(z.size() - 1, bis - von + 1);
    // z[1] is the first data row after the header; its second field is X.
    QCOMPARE(z[1].section(',', 1, 1), QString::number(von));  // X is the row's number
    QCOMPARE(z.last().section(',', 1, 1), QString::number(bis));
  }

  // A wrong time is refused by every command that takes a range, before anything is written.
  void wrongTimes_data()
  {
    QTest::addColumn<QStringList>("optionen");
    QTest::addColumn<QString>("meldung");
    QTest::newRow("malformed") << QStringList{"--from", "22:7"}
                               << "--from: \"22:7\" is neither a row number nor a time";
    QTest::newRow("no such hour") << QStringList{"--to", "24:00"} << "--to: \"24:00\" is neither";
    // One second before row 0 at 20:00:00; the message names the log's first and last sample.
    QTest::newRow("before the log")
        << QStringList{"--from", "2024-03-12T19:59:59"}
        << "--from 2024-03-12T19:59:59 lies outside the log, which runs from "
           "2024-03-12T20:00:00 to 2024-03-14T02:00:00";
    // One millisecond after the last sample, row 30.
    QTest::newRow("after the log")
        << QStringList{"--from", "2024-03-14T02:00:00.001"} << "lies outside the log";
    // --from is row 29 (01:00 on the 14th); the next 00:30 is on the 15th, past the end of the
    // log.
    QTest::newRow("a time of day past the end")
        << QStringList{"--from", "2024-03-14T01:00", "--to", "00:30"}
        << "--to 00:30 (2024-03-15T00:30:00) lies outside the log";
    QTest::newRow("end before start")
        << QStringList{"--from", "2024-03-13T08:00", "--to", "2024-03-13T07:00"}
        << "the range 12..11 runs backwards: its end (row 11, 2024-03-13T07:00:00) lies before "
           "its start (row 12, 2024-03-13T08:00:00)";
    // 08:10 takes the next row, 13 (09:00), and 08:20 the previous one, 12 (08:00), so two times
    // in order still give a backward range.
    QTest::newRow("between two rows")
        << QStringList{"--from", "2024-03-13T08:10", "--to", "2024-03-13T08:20"}
        << "the range 13..12 runs backwards";
  }
  void wrongTimes()
  {
    QFETCH(QStringList, optionen);
    QFETCH(QString, meldung);
    QTemporaryDir dir;
    const QString log = Stundenlog(dir);
    for (const QStringList& befehl :
         {QStringList{"stats", log}, QStringList{"assess", log}, QStringList{"histo", log},
          QStringList{"csv", log, "-"},
          QStringList{"render", log, dir.filePath("a.png")},
          QStringList{"report", log, dir.filePath("a.pdf")}}) {
      const TLauf l = Starte(befehl + optionen);
      QCOMPARE(l.Status, 2);
      // Each message is prefixed with "zyvtool" and the command's name.
      QVERIFY2(l.Fehler.startsWith("zyvtool " + befehl[0] + ": ") && l.Fehler.contains(meldung),
               qPrintable(l.Fehler));
      QCOMPARE(l.Aus, QString());
    }
    // Only the log itself is in the directory, so neither render nor report created its output
    // file.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{"stunden.txt"});
  }

  // One row has no statistics: StatsGueltig 0, and not the numbers the reading left for the
  // whole log.
  void statsOfOneRow()
  {
    const TLauf l = Starte({"stats", Daten("ende_satz.txt"), "--from", "1", "--to", "1"});
    QCOMPARE(l.Status, 0);
    const QStringList z = Zeilen(l.Aus);
    // The header line and one line for each of the two channels.
    QCOMPARE(z.size(), 3);
    for (int i = 1; i <= 2; ++i) {
      const QStringList f = z[i].split('\t');
      // Columns 3 to 10 are the eight statistics.
      QCOMPARE(f.mid(3, 8), QStringList(8, "0"));
      QCOMPARE(f.last(), QString("0"));
    }
  }

  void stats_data()
  {
    QTest::addColumn<QString>("datei");
    QTest::addColumn<QStringList>("optionen");
    QTest::addColumn<int>("von");
    QTest::addColumn<int>("bis");
    QTest::addColumn<int>("breite");
    QTest::newRow("range from the log")
        << Daten("rundreise.txt") << QStringList{} << -1 << -1 << 1000;
    QTest::newRow("range and width")
        << Daten("rundreise.txt") << QStringList{"--from", "0", "--to", "5", "--width", "3"} << 0
        << 5 << 3;
    QTest::newRow("peak") << Daten("spitzen.txt") << QStringList{"--to", "2"} << -1 << 2 << 1000;
    QTest::newRow("reserved columns") << Daten("res.txt") << QStringList{} << -1 << -1 << 1000;
  }
  void stats()
  {
    QFETCH(QString, datei);
    QFETCH(QStringList, optionen);
    QFETCH(int, von);
    QFETCH(int, bis);
    QFETCH(int, breite);
    const TLauf l = Starte(QStringList{"stats", datei} + optionen);
    QCOMPARE(l.Fehler, QString());
    QCOMPARE(l.Status, 0);
    QCOMPARE(Zeilen(l.Aus), Erwartet(datei, von, bis, breite));
  }

  void statsValues()
  {
    // Rows 1, 2, 3 of channel A; the row after the end of reading holds 999.
    const TLauf l = Starte({"stats", Daten("ende_satz.txt")});
    QCOMPARE(l.Status, 0);
    const QStringList z = Zeilen(l.Aus);
    QCOMPARE(z.size(), 3);
    QCOMPARE(z[0], Kopfzeile);
    const QStringList a = z[1].split('\t');
    // Values 1, 2, 3 give Min 1, Max 3 and Mittel 2.
    QCOMPARE(a.mid(0, 6), (QStringList{"0", "A", "nT", "1", "3", "2"}));
    // The deviations from 2 are -1, 0, 1; their squares average to 2/3, so StdAbw is sqrt(2/3),
    // about 0.8165, divided by the count 3 and not by 2.
    QCOMPARE(a[6], QString::fromStdString(FloatToStr17(std::sqrt(2.0 / 3))));
    QCOMPARE(a[6].toDouble(), std::sqrt(2.0 / 3));
    QCOMPARE(a.mid(11),
             (QStringList{"3", QString::fromStdString(FloatToStr17(2 + std::sqrt(2.0 / 3))), "1"}));
    const QStringList teil =
        Zeilen(Starte({"stats", Daten("ende_satz.txt"), "--from", "1", "--to", "2"}).Aus);
    // Rows 1 and 2 hold the values 2 and 3: Min 2, Max 3, Mittel 2.5.
    QCOMPARE(teil[1].split('\t').mid(3, 3), (QStringList{"2", "3", "2.5"}));
    // The reserved columns are gone, the last channel took slot 8.
    const QStringList res = Zeilen(Starte({"stats", Daten("res.txt")}).Aus);
    // The header plus nine channels, K0 to K7 and Extra.
    QCOMPARE(res.size(), 10);
    QVERIFY(res[9].startsWith("8\tExtra\tnT\t11\t44\t"));
  }

  // zyvtool assess prints what Bewerte gives, channel by channel.
  void assess_data()
  {
    QTest::addColumn<QString>("datei");  // "stunden": Stundenlog
    QTest::addColumn<QStringList>("optionen");
    QTest::addColumn<int>("von");
    QTest::addColumn<int>("bis");
    QTest::addColumn<QString>("stunden");
    // A negative von or bis again means the option is absent; an empty stunden means no --hours.
    QTest::newRow("range from the log, a flagged row")
        << Daten("rundreise.txt") << QStringList{} << -1 << -1 << "";
    QTest::newRow("whole log") << Daten("rundreise.txt") << QStringList{"--from", "0"} << 0 << -1
                               << "";
    QTest::newRow("one row") << Daten("rundreise.txt") << QStringList{"--from", "5", "--to", "5"}
                             << 5 << 5 << "";
    QTest::newRow("every row flagged")
        << Daten("rundreise.txt") << QStringList{"--from", "2", "--to", "2"} << 2 << 2 << "";
    QTest::newRow("nights") << "stunden" << QStringList{"--hours", "22:00-06:00"} << -1 << -1
                            << "22:00-06:00";
    // --from 22:00 is row 2, --to 04:00 on the 13th is row 8; only rows of that range within the
    // hours are rated.
    QTest::newRow("hours of a range")
        << "stunden"
        << QStringList{"--from", "22:00", "--to", "2024-03-13T04:00", "--hours", "01:30-23:30"}
        << 2 << 8 << "01:30-23:30";
  }
  void assess()
  {
    QFETCH(QString, datei);
    QFETCH(QStringList, optionen);
    QFETCH(int, von);
    QFETCH(int, bis);
    QFETCH(QString, stunden);
    QTemporaryDir dir;
    // The log is written here, not in the data function, because the temporary directory only
    // lives as long as this test function.
    if (datei == "stunden") datei = Stundenlog(dir);
    const TLauf l = Starte(QStringList{"assess", datei} + optionen);
    QCOMPARE(l.Fehler, QString());
    QCOMPARE(l.Status, 0);
    QCOMPARE(Zeilen(l.Aus), ErwartetBewertung(datei, von, bis, stunden));
  }

  // Hourly rows 0..30 of values 0..30 nT: the nights are rows 2..9 (below T1) and 26..30 (from
  // T1), whose 95th percentile, 30 nT, is slight; the third channel has no guide values.
  void assessValues()
  {
    QTemporaryDir dir;
    QFile f(dir.filePath("nacht.txt"));
    QVERIFY(f.open(QIODevice::WriteOnly));
    // Three channels, X, E and F; on rows 3 and 20 the last column holds "E".
    f.write("BEf Date;\"X\";\"E\";\"F\";User\n");
    for (int i = 0; i <= 30; ++i) {
      const QDateTime t = QDateTime(QDate(2024, 3, 12), QTime(20, 0)).addSecs(3600 * i);
      // X holds the row's index, E the value 0,1 with a decimal comma, F the value 50.
      f.write((t.toString("dd.MM.yyyy hh:mm:ss,zzz") + ";" + QString::number(i) + ";0,1;50;" +
               (i == 3 || i == 20 ? "E" : "") + "\n")
                  .toUtf8());
    }
    f.close();
    const TLauf l = Starte({"assess", f.fileName(), "--hours", "22:00-06:00", "--lang", "de"});
    QCOMPARE(l.Fehler, QString());
    QCOMPARE(l.Status, 0);
    const auto anteil = [](double x) { return QString::fromStdString(FloatToStr17(x)); };
    // The nights hold 13 rows (8 + 5); row 3 is one of them and carries the "E", row 20 (16:00) is
    // not, which fits N 12 and Markiert 1. Of the 12, rows 2 and 4..9 (7 rows) fall in band 0 and
    // rows 26..30 (5 rows) in band 1: 700/12 and 500/12 percent.
    QCOMPARE(Zeilen(l.Aus),
             (QStringList{BewertungsKopf,
                          "0\tX\tnT\t12\t1\t" + anteil(700.0 / 12) + "\t" + anteil(500.0 / 12) +
                              "\t0\t0\t1\t1",
                          "1\tE\tV/m\t12\t1\t100\t0\t0\t0\t0\t0",
                          "2\tF\tHz\t12\t1\t\t\t\t\t-1\t-1"}));
  }

  // A malformed --hours is refused before anything is read or written.
  void wrongHours_data()
  {
    QTest::addColumn<QString>("stunden");
    QTest::newRow("one time") << "22:00";
    // Times run from 00:00 to 23:59, so 24:00 is refused.
    QTest::newRow("24:00") << "22:00-24:00";
    QTest::newRow("one digit") << "7:00-08:00";
    // The two ends must differ.
    QTest::newRow("equal ends") << "06:00-06:00";
    QTest::newRow("garbage") << "nights";
  }
  void wrongHours()
  {
    QFETCH(QString, stunden);
    QTemporaryDir dir;
    for (const QStringList& befehl :
         {QStringList{"assess", Daten("rundreise.txt")},
          QStringList{"report", Daten("rundreise.txt"), dir.filePath("a.pdf")}}) {
      const TLauf l = Starte(befehl + QStringList{"--hours", stunden});
      QCOMPARE(l.Status, 2);
      QCOMPARE(l.Fehler, "zyvtool " + befehl[0] + ": --hours: \"" + stunden +
                             "\" is not hh:mm-hh:mm from 00:00 to 23:59 with two different "
                             "times, such as 22:00-06:00\n");
      QCOMPARE(l.Aus, QString());
    }
    // The directory stays empty, so report did not create a.pdf.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{});
  }

  void language()
  {
    QVERIFY(Zeilen(Starte({"stats", Daten("rundreise.txt"), "--lang", "de"}).Aus)[3].startsWith(
        "2\tSumme\tnT"));
    QVERIFY(Zeilen(Starte({"stats", Daten("rundreise.txt"), "--lang", "fr"}).Aus)[3].startsWith(
        "2\tTotal\tnT"));
    // A language outside de, en, fr and es is a wrong call.
    const TLauf l = Starte({"stats", Daten("rundreise.txt"), "--lang", "it"});
    QCOMPARE(l.Status, 2);
    QVERIFY(l.Fehler.contains("--lang"));
  }

  void wrongCalls_data()
  {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("meldung");
    QTest::newRow("reversed range")
        << QStringList{"stats", Daten("ende_satz.txt"), "--from", "2", "--to", "1"}
        << "the range 2..1 runs backwards";
    // ende_satz.txt has rows 0..2, so row 3 is out of range and the message names the valid rows.
    QTest::newRow("beyond the rows")
        << QStringList{"stats", Daten("ende_satz.txt"), "--to", "3"} << "0..2";
    QTest::newRow("width 0") << QStringList{"stats", Daten("ende_satz.txt"), "--width", "0"}
                             << "--width";
    QTest::newRow("no number") << QStringList{"stats", Daten("ende_satz.txt"), "--from", "x"}
                               << "--from";
    // 2147483648 is one more than the largest 32-bit signed int; the message quotes it as given,
    // not wrapped to a negative row.
    QTest::newRow("a row past 32 bits")
        << QStringList{"stats", Daten("ende_satz.txt"), "--to", "2147483648"}
        << "--to: row 2147483648 is not within the rows 0..2";
    QTest::newRow("unknown option")
        << QStringList{"stats", Daten("ende_satz.txt"), "--fast"} << "--fast";
    QTest::newRow("no file") << QStringList{"stats"} << "one log file";
    // resave needs an output path as well.
    QTest::newRow("resave one file") << QStringList{"resave", Daten("ende_satz.txt")} << "output";
  }
  void wrongCalls()
  {
    QFETCH(QStringList, args);
    QFETCH(QString, meldung);
    const TLauf l = Starte(args);
    QCOMPARE(l.Status, 2);
    QVERIFY2(l.Fehler.contains(meldung), qPrintable(l.Fehler));
    QCOMPARE(l.Aus, QString());
  }

  void refused_data()
  {
    QTest::addColumn<QByteArray>("inhalt");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("optionen");
    QTest::addColumn<QString>("meldung");
    // %0: the file's path.
    QTest::newRow("no semicolon") << QByteArray("kein Log\n") << "a.txt" << QStringList{}
                                  << "Invalid file: \"%0\"\n";
    QTest::newRow("german") << QByteArray("kein Log\n") << "a.txt" << QStringList{"--lang", "de"}
                            << "Ungültige Datei: \"%0\"\n";
    QTest::newRow("too many columns")
        << QByteArray("B;").repeated(200) + "\n"
        << "a.txt" << QStringList{}
        << "Invalid file: \"%0\"\nThe header names 198 data columns; at most 128";
    QTest::newRow("multi-point") << QByteArray("x;y\n") << "a.4PM" << QStringList{}
                                 << "multi-point";
    QTest::newRow("QLG") << QByteArray("x;y\n") << "a.qlg" << QStringList{} << "QLG";
  }
  void refused()
  {
    QFETCH(QByteArray, inhalt);
    QFETCH(QString, name);
    QFETCH(QStringList, optionen);
    QFETCH(QString, meldung);
    QTemporaryDir dir;
    QFile f(dir.filePath(name));
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(inhalt);
    f.close();
    // The path is only known once the temporary directory exists, so the placeholder is filled in
    // here.
    meldung.replace("%0", f.fileName());
    for (const QStringList& args :
         {QStringList{"stats", f.fileName()} + optionen,
          QStringList{"resave", f.fileName(), dir.filePath("aus.txt")} + optionen}) {
      const TLauf l = Starte(args);
      // A file that is refused gives status 1, unlike a wrong call's 2.
      QCOMPARE(l.Status, 1);
      QVERIFY2(l.Fehler.contains(meldung), qPrintable(l.Fehler));
      QCOMPARE(l.Aus, QString());
    }
    // resave must not have created the output file for a refused input.
    QVERIFY(!QFile::exists(dir.filePath("aus.txt")));
    // A log that does not exist is also status 1.
    QCOMPARE(Starte({"stats", dir.filePath("fehlt.txt")}).Status, 1);
  }

  // Every rule that ends reading: the rows before it are kept and written, nothing after it.
  void endOfReading_data()
  {
    QTest::addColumn<QString>("datei");
    QTest::addColumn<QString>("meldung");
    // An empty message: reading ends without any error text.
    QTest::newRow("unknown record") << "ende_satz.txt"
                                    << "";
    QTest::newRow("no digit first") << "ende_text.txt"
                                    << "";
    QTest::newRow("too few items") << "ende_spalten.txt"
                                   << "";
    QTest::newRow("time outside") << "ende_zeit.txt"
                                  << "";
    QTest::newRow("invalid date") << "ende_fehler.txt"
                                  << "Invalid date\n3\n32.03.2024 09:00:03,000;4,000;8,000;\n";
  }
  void endOfReading()
  {
    QFETCH(QString, datei);
    QFETCH(QString, meldung);
    // All five logs hold the same first three rows before the rule applies.
    const TLauf s = Starte({"stats", Daten(datei.toUtf8())});
    QCOMPARE(s.Status, 0);
    QCOMPARE(s.Fehler, meldung);
    QCOMPARE(Zeilen(s.Aus)[1].split('\t')[4], QString("3"));  // Max of A: the 999 is not read

    QTemporaryDir dir;
    const TLauf r = Starte({"resave", Daten(datei.toUtf8()), dir.filePath("aus.txt")});
    QCOMPARE(r.Status, 0);
    QCOMPARE(r.Fehler, meldung);
    // The three rows before the end are written back; the #C lines carry Schwelle as in
    // statsValues: 2 + sqrt(2/3) for A (values 1..3) and 6 + sqrt(2/3) for B (values 5..7).
    QCOMPARE(Inhalt(dir.filePath("aus.txt")),
             QByteArray("BBr Date;\"A\";\"B\";User\n"
                        "14.03.2024 09:00:00,000;1,000;5,000;\n"
                        "14.03.2024 09:00:01,000;2,000;6,000;Cmittags\n"
                        "14.03.2024 09:00:02,000;3,000;7,000;E\n"
                        "#C0 A,A,3,\" 2.8164965809277263E+0000\"\n"
                        "#C1 B,B,3,\" 6.8164965809277263E+0000\"\n"
                        "#R0 2\n#T\n"));
  }

  void resave_data()
  {
    QTest::addColumn<QString>("datei");
    QTest::addColumn<QString>("erwartet");
    // Here the saved file must equal its input byte for byte.
    QTest::newRow("comments, audio, error row") << "rundreise.txt"
                                                << "rundreise.txt";
    QTest::newRow("peak") << "spitzen.txt"
                          << "spitzen.txt";
    // This input's saved form is a file of its own, geraet_gespeichert.txt.
    QTest::newRow("device file with CR LF") << "geraet.txt"
                                            << "geraet_gespeichert.txt";
  }
  void resave()
  {
    QFETCH(QString, datei);
    QFETCH(QString, erwartet);
    QTemporaryDir dir;
    const TLauf l = Starte({"resave", Daten(datei.toUtf8()), dir.filePath("aus.txt")});
    QCOMPARE(l.Fehler, QString());
    QCOMPARE(l.Status, 0);
    QCOMPARE(Inhalt(dir.filePath("aus.txt")), Inhalt(Daten(erwartet.toUtf8())));
  }

  void resaveReservedColumns()
  {
    QTemporaryDir dir;
    QCOMPARE(Starte({"resave", Daten("res.txt"), dir.filePath("aus.txt")}).Status, 0);
    const QByteArray aus = Inhalt(dir.filePath("aus.txt"));
    // The reserved columns are dropped: the header names eight K channels and Extra, the first
    // row's values follow in that order.
    QVERIFY(aus.startsWith(
        "BBBBBBBBBr Date;\"K0\";\"K1\";\"K2\";\"K3\";\"K4\";\"K5\";\"K6\";\"K7\";\"Extra\";User\n"
        "02.02.2024 08:00:00,000;1,000;2,000;3,000;4,000;5,000;6,000;7,000;8,000;11,00;\n"));
  }

  void resaveFailures()
  {
    QTemporaryDir dir;
    // The output's folder does not exist, so the write fails with status 1 and the message names
    // the path.
    const TLauf fehlt = Starte({"resave", Daten("spitzen.txt"), dir.filePath("fehlt/aus.txt")});
    QCOMPARE(fehlt.Status, 1);
    QVERIFY2(fehlt.Fehler.contains("fehlt"), qPrintable(fehlt.Fehler));
    // An output ending in .QLG is refused, also with status 1.
    const TLauf qlg = Starte({"resave", Daten("spitzen.txt"), dir.filePath("aus.QLG")});
    QCOMPARE(qlg.Status, 1);
    QVERIFY(qlg.Fehler.contains("QLG"));
    // QDir::Hidden is included so a hidden leftover file would also fail the check: neither
    // failure may leave any file behind.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{});
  }
};

// Builds main() with a QCoreApplication and runs every private slot of TestZyvtool as a test.
QTEST_GUILESS_MAIN(TestZyvtool)
#include "tst_zyvtool.moc"
