/*
 * Tests the survey reader and writer. SchreibeUmfrage writes a TUmfrage as text with a [survey]
 * section and one [place] section per place, storing place paths relative to the file's folder.
 * LiesUmfrage reads either a file or a text plus a base folder and returns the survey, a Gelesen
 * flag and messages. Beispiel builds a survey under a given folder, and Gleich compares two
 * surveys field by field. Also covered are line messages, the place limit, unreadable or oversized
 * files, failed writes, and the alignment and default-name helpers.
 */
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>
#include <filesystem>
#include <fstream>

#include "sprache.h"
#include "umfrage.h"

namespace {

// Joins the messages with newlines, so a test can search them all at once or print them when it
// fails.
QString Alle(const std::vector<std::string>& v)
{
  QStringList s;
  for (const std::string& t : v) s << QString::fromStdString(t);
  return s.join('\n');
}

TUmfrage Beispiel(const QString& ordner)
{
  TUmfrage u;
  u.Sprache = "fr";
  u.Rangfolge = false;
  u.Angaben.Kunde = "Famille Müller";
  // A semicolon, a comma and quotes inside a value must survive the round trip.
  u.Angaben.Ort = "Rue 1; 2e étage, \"A\"";
  u.Angaben.Datum = "12-13 mars 2024";
  u.Angaben.Zweck = "Chambres";
  // A newline, backslashes and a literal backslash-n must each come back as they were written.
  u.Angaben.Befund = "1. Déplacer le lit.\n2. Interrupteur C:\\Logos\\n\\\\";
  TMessort a;
  a.Name = "Chambre = nord";
  // The paths lie under ordner, so the writer can store them relative and Beispiel(neu) matches
  // after the move.
  a.Datei = (ordner + "/logs/chambre.txt").toStdString();
  a.Stunden = LiesStunden("22:00-06:00");
  a.Vorher = (ordner + "/avant/chambre.txt").toStdString();
  a.Abgleich = {TAusrichtungsArt::Sekunden, -7200.5};
  TMessort b;
  b.Datei = (ordner + "/bureau.6PM").toStdString();
  b.Abgleich = {TAusrichtungsArt::Start, 0};  // chosen before the "before" log
  TMessort c;
  c.Datei = (ordner + "/salon.txt").toStdString();
  c.Vorher = (ordner + "/salon0.txt").toStdString();
  c.Abgleich = {TAusrichtungsArt::Start, 0};
  // b has no name, no hours and no before log.
  u.Messorte = {a, b, c};
  return u;
}

void Gleich(const TUmfrage& x, const TUmfrage& y)
{
  QCOMPARE(x.Sprache, y.Sprache);
  QCOMPARE(x.Rangfolge, y.Rangfolge);
  QCOMPARE(x.Angaben.Kunde, y.Angaben.Kunde);
  QCOMPARE(x.Angaben.Ort, y.Angaben.Ort);
  QCOMPARE(x.Angaben.Datum, y.Angaben.Datum);
  QCOMPARE(x.Angaben.Zweck, y.Angaben.Zweck);
  QCOMPARE(x.Angaben.Befund, y.Angaben.Befund);
  QCOMPARE(x.Messorte.size(), y.Messorte.size());
  for (size_t i = 0; i < x.Messorte.size(); ++i) {
    const TMessort &a = x.Messorte[i], &b = y.Messorte[i];
    QCOMPARE(a.Name, b.Name);
    QCOMPARE(a.Datei, b.Datei);
    QCOMPARE(a.Stunden.has_value(), b.Stunden.has_value());
    // The hours are compared only when present; has_value was compared just above.
    if (a.Stunden) QVERIFY(*a.Stunden == *b.Stunden);
    QCOMPARE(a.Vorher, b.Vorher);
    QVERIFY(a.Abgleich == b.Abgleich);
  }
}

}  // namespace

class TestUmfrage : public QObject {
  Q_OBJECT
 private slots:
  // Runs before every test, so all messages come out in English.
  void init() { Sprache = l_en; }

  // Written, read back, and read again after the folder moved: the places follow it.
  void roundTripAndMovedFolder()
  {
    QTemporaryDir tmp;
    const QString alt = tmp.filePath("alt"), neu = tmp.filePath("neu");
    QVERIFY(QDir().mkpath(alt));
    const TUmfrage u = Beispiel(alt);
    const std::string datei = (alt + "/survey.zyvsurvey").toStdString();
    SchreibeUmfrage(u, datei);

    QFile f(QString::fromStdString(datei));
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(f.readAll());
    // Paths are written relative to the survey's folder, with forward slashes.
    QVERIFY2(text.contains("file=logs/chambre.txt\n"), qPrintable(text));
    QVERIFY(text.contains("before=avant/chambre.txt\n"));
    QVERIFY(!text.contains(alt));
    QVERIFY(text.startsWith("[survey]\nformat=1\nlanguage=fr\n"));

    TUmfrageLesen l = LiesUmfrage(datei);
    QVERIFY(l.Gelesen);
    QVERIFY2(l.Meldungen.empty(), qPrintable(Alle(l.Meldungen)));
    Gleich(l.Umfrage, u);

    // After the rename the relative paths resolve under neu.
    QVERIFY(QDir().rename(alt, neu));
    l = LiesUmfrage((neu + "/survey.zyvsurvey").toStdString());
    QVERIFY(l.Gelesen);
    Gleich(l.Umfrage, Beispiel(neu));
  }

  // Absolute paths written by hand are taken as given; relative ones from the file's folder.
  void absoluteAndRelativePaths()
  {
    // This overload reads text as if it lay in /x/y, so ../b/c.txt becomes /x/b/c.txt.
    const TUmfrageLesen l = LiesUmfrage("[survey]\n[place]\nfile=/data/a.txt\n[place]\nfile=../b/c.txt\n", "/x/y");
    QCOMPARE(l.Umfrage.Messorte.size(), size_t(2));
    QCOMPARE(l.Umfrage.Messorte[0].Datei, std::string("/data/a.txt"));
    QCOMPARE(l.Umfrage.Messorte[1].Datei, std::string("/x/b/c.txt"));
    // Zeile is the line on which the place's section starts.
    QCOMPARE(l.Umfrage.Messorte[1].Zeile, 4);
    // Without an order key, Rangfolge is true.
    QVERIFY(l.Umfrage.Rangfolge);
  }

  void messages_data()
  {
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QStringList>("meldungen");
    QTest::addColumn<int>("orte");
    // Each listed text must appear somewhere in the joined messages, and orte is the number of
    // places kept.
    QTest::newRow("broken line") << QByteArray("[survey]\nclient=A\nno equals sign here\n[place]\nfile=a.txt\n")
                                 << QStringList{"Line 3"} << 1;
    QTest::newRow("unknown key") << QByteArray("[survey]\ncolour=red\n[place]\nfile=a.txt\nsize=3\n")
                                 << QStringList{"Line 2: there is no key \"colour\" in [survey]",
                                                "Line 5: there is no key \"size\" in [place]"}
                                 << 1;
    QTest::newRow("unknown section") << QByteArray("[survey]\n[places]\nfile=a.txt\n")
                                     << QStringList{"Line 2: there is no section [places]"} << 0;
    QTest::newRow("bad hours") << QByteArray("[survey]\n[place]\nfile=a.txt\nhours=22-6\n")
                               << QStringList{"Line 4: the hours \"22-6\""} << 1;
    QTest::newRow("bad align") << QByteArray("[survey]\n[place]\nfile=a.txt\nalign=week\n")
                               << QStringList{"Line 4: the alignment \"week\""} << 1;
    // The place without a file is dropped, and the next one is kept.
    QTest::newRow("no file") << QByteArray("[survey]\n[place]\nname=Attic\n[place]\nfile=b.txt\n")
                             << QStringList{"Line 2: the place names no file"} << 1;
    QTest::newRow("format, language, order")
        << QByteArray("[survey]\nformat=2\nlanguage=it\norder=best\n")
        << QStringList{"Line 2: format 2", "Line 3: the language \"it\"", "Line 4: the order \"best\""} << 0;
    // The missing section is reported, yet the place is still read.
    QTest::newRow("no survey section") << QByteArray("[place]\nfile=a.txt\n")
                                       << QStringList{"no [survey] section"} << 1;
    QTest::newRow("binary") << QByteArray("\x00\xff\xfe[\x01]\n=\n\xc3", 10) << QStringList{"Line 1"} << 0;
  }

  void messages()
  {
    QFETCH(QByteArray, text);
    QFETCH(QStringList, meldungen);
    QFETCH(int, orte);
    // string_view keeps the embedded NULs that a C string would end at.
    const TUmfrageLesen l = LiesUmfrage(std::string_view(text.constData(), size_t(text.size())), "/s");
    const QString alle = Alle(l.Meldungen);
    for (const QString& m : meldungen) QVERIFY2(alle.contains(m), qPrintable(alle));
    QCOMPARE(int(l.Umfrage.Messorte.size()), orte);
  }

  // A hostile list: the first 500 places are kept, the rest said with the line they start at.
  void tooManyPlaces()
  {
    std::string t = "[survey]\n";
    for (int i = 0; i < 700; ++i) t += "[place]\nfile=p" + std::to_string(i) + ".txt\n";
    // These extra broken lines give more messages than are kept; the limit message must still be
    // among those kept.
    for (int i = 0; i < 100; ++i) t += "broken\n";  // more messages than are kept
    const TUmfrageLesen l = LiesUmfrage(t, "/s");
    QCOMPARE(l.Umfrage.Messorte.size(), MaxMessorte);
    // The last kept place is p499, with its path made absolute under /s.
    QCOMPARE(l.Umfrage.Messorte.back().Datei, std::string("/s/p499.txt"));
    QVERIFY2(Alle(l.Meldungen).contains("at most 500 places; the places from line 1002 on"),
             qPrintable(Alle(l.Meldungen)));
  }

  // Bytes that hold no survey at all are not read as an empty one.
  void noSurveyAtAll()
  {
    // Neither the key line nor the unknown section makes a survey, so Gelesen stays false.
    const TUmfrageLesen l = LiesUmfrage("\x7f""ELF\x01\x01\nkey=value\n[other]\n", "/s");
    QVERIFY(!l.Gelesen);
    QVERIFY(Alle(l.Meldungen).contains("no [survey] section"));
  }

  void unreadableFiles()
  {
    QTemporaryDir tmp;
    TUmfrageLesen l = LiesUmfrage(tmp.filePath("none.zyvsurvey").toStdString());
    QVERIFY(!l.Gelesen);
    QVERIFY(!l.Meldungen.empty());
    l = LiesUmfrage(tmp.path().toStdString());  // a folder
    QVERIFY(!l.Gelesen);
    const std::string gross = tmp.filePath("big.zyvsurvey").toStdString();
    // 5 << 20 bytes is 5 MiB.
    std::ofstream(gross) << std::string(5 << 20, 'x');
    l = LiesUmfrage(gross);
    QVERIFY(!l.Gelesen);
    QVERIFY(l.Umfrage.Messorte.empty());
  }

  // A failed write throws and leaves what was there as it was.
  void failedWriteKeepsOldFile()
  {
    QTemporaryDir tmp;
    const std::string datei = tmp.filePath("s.zyvsurvey").toStdString();
    SchreibeUmfrage(Beispiel(tmp.path()), datei);
    // The folder "gone" does not exist, so the write throws.
    QVERIFY_THROWS_EXCEPTION(std::runtime_error,
                             SchreibeUmfrage(TUmfrage{}, tmp.filePath("gone/s.zyvsurvey").toStdString()));
    // A directory at the target name must stay in place.
    QVERIFY(QDir().mkpath(tmp.filePath("ordner.zyvsurvey/x")));
    QVERIFY_THROWS_EXCEPTION(std::runtime_error,
                             SchreibeUmfrage(TUmfrage{}, tmp.filePath("ordner.zyvsurvey").toStdString()));
    QVERIFY(QFileInfo(tmp.filePath("ordner.zyvsurvey/x")).isDir());
    Gleich(LiesUmfrage(datei).Umfrage, Beispiel(tmp.path()));
    // No temporary file is left next to the survey.
    QCOMPARE(QDir(tmp.path()).entryList(QDir::Files), QStringList{"s.zyvsurvey"});
  }

  void alignment_data()
  {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("art");  // -1: refused
    QTest::addColumn<double>("sekunden");
    QTest::newRow("day") << "day" << int(TAusrichtungsArt::Tag) << 0.0;
    QTest::newRow("start") << "start" << int(TAusrichtungsArt::Start) << 0.0;
    QTest::newRow("seconds") << "3600" << int(TAusrichtungsArt::Sekunden) << 3600.0;
    QTest::newRow("negative") << "-7200.5" << int(TAusrichtungsArt::Sekunden) << -7200.5;
    // A unit suffix, empty text, a value as large as 1e300, nan and a capitalised word are all
    // refused.
    QTest::newRow("unit") << "3600s" << -1 << 0.0;
    QTest::newRow("empty") << "" << -1 << 0.0;
    QTest::newRow("huge") << "1e300" << -1 << 0.0;
    QTest::newRow("nan") << "nan" << -1 << 0.0;
    QTest::newRow("Day") << "Day" << -1 << 0.0;
  }

  void alignment()
  {
    QFETCH(QString, text);
    QFETCH(int, art);
    QFETCH(double, sekunden);
    const auto a = LiesAusrichtung(text.toStdString());
    QCOMPARE(a.has_value(), art >= 0);
    if (!a) return;
    QCOMPARE(int(a->Art), art);
    QCOMPARE(a->Sekunden, sekunden);
    // Writing the alignment as text and reading it back gives the same value.
    QVERIFY(LiesAusrichtung(AusrichtungText(*a)) == a);
  }

  void defaultName()
  {
    TMessort o;
    o.Datei = "/a/b/schlafzimmer.txt";
    QCOMPARE(MessortName(o, ""), std::string("schlafzimmer.txt"));
    // Without a name, the first entry of the comma list is used; with an empty list, the file's
    // name is used.
    QCOMPARE(MessortName(o, "Bedroom,Bed head"), std::string("Bedroom"));
    o.Name = "Nursery";
    // A place's own name wins over the list.
    QCOMPARE(MessortName(o, "Bedroom"), std::string("Nursery"));
  }
};

QTEST_GUILESS_MAIN(TestUmfrage)
#include "tst_umfrage.moc"
