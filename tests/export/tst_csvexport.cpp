/*
 * Tests the CSV export. SchreibeCSV passes its text to a callback; here it is collected and split
 * again with LiesCSV, a small RFC 4180 reader. Every sample must read back as the identical float,
 * and every time to the millisecond. The remarks column joins audio file names, comments and
 * marks. ExportBereich picks the whole log, the visible range or the selection. SpeichereCSV
 * refuses when no channel is shown or the range is empty. It reports unwritable targets, replaces
 * an old file completely, and keeps it unchanged when the disk fills during writing.
 */
#include <QTemporaryDir>
#include <QtTest>
#include <cmath>
#include <cstring>
#include <random>

#include "csvexport.h"
#include "kommentar.h"
#include "testmessung.h"
#include "vollesmedium.h"

namespace {

// Splits CSV text by RFC 4180: quoted fields may hold separators, quotes and line breaks.
QList<QStringList> LiesCSV(const QString& text, QChar trenner)
{
  // Rows end only at CR LF, and a bare line feed stays inside the field. A last row without CR LF
  // is not returned, so the row counts below also check that every row is ended.
  QList<QStringList> zeilen;
  QStringList felder;
  QString feld;
  bool zitiert = false;
  for (int i = 0; i < text.size(); ++i) {
    const QChar c = text[i];
    if (zitiert) {
      // A doubled quote inside quotes stands for one literal quote.
      if (c == '"' && i + 1 < text.size() && text[i + 1] == '"')
        feld += c, ++i;
      else if (c == '"')
        zitiert = false;
      else
        feld += c;
    } else if (c == '"') {
      zitiert = true;
    } else if (c == trenner) {
      felder << feld, feld.clear();
    } else if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
      felder << feld, feld.clear();
      zeilen << felder, felder.clear();
      ++i;
    } else {
      feld += c;
    }
  }
  return zeilen;
}

QString Text(const TMessung& m, const TCSVOptionen& o)
{
  std::string s;
  SchreibeCSV(m, o, [&](std::string_view t) { s += t; });
  return QString::fromStdString(s);
}

// NaN unless strtof consumes the whole field, so any trailing text fails the comparison.
float AlsFloat(QString s, QChar dezimal)
{
  s.replace(dezimal, '.');
  const QByteArray b = s.toLatin1();
  char* ende = nullptr;
  const float f = std::strtof(b.constData(), &ende);
  return ende == b.constData() + b.size() ? f : NAN;
}

bool Gleich(float a, float b)
{
  // The comparison is bitwise: -0.0f must come back as -0.0f, and a NaN from a failed parse
  // matches no sample.
  return std::memcmp(&a, &b, sizeof a) == 0;
}

TCSVOptionen Optionen(const TMessung& m, char feld, char dezimal)
{
  TCSVOptionen o;
  o.Bereich = ExportBereich(m, br_ganzesLog);
  o.Feldtrenner = feld;
  o.Dezimalzeichen = dezimal;
  return o;
}

}  // namespace

class TestCSVExport : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { Sprache = l_en; }

  // Every sample reads back as the same float and its time to the millisecond, whatever the
  // separators.
  void liestSichZurueck_data()
  {
    QTest::addColumn<char>("feld");
    QTest::addColumn<char>("dezimal");
    QTest::newRow("comma, point") << ',' << '.';
    QTest::newRow("semicolon, comma") << ';' << ',';
    QTest::newRow("tab, point") << '\t' << '.';
    QTest::newRow("comma, comma: quoted numbers") << ',' << ',';
  }
  void liestSichZurueck()
  {
    QFETCH(char, feld);
    QFETCH(char, dezimal);
    TMessung m(1);
    Zeitbasis(m, 500, 0.1);
    // The fixed seed makes the random samples the same on every run.
    std::mt19937 zufall(7);
    std::uniform_real_distribution<float> v(-2000, 2000);
    // These values are hard to print exactly. 0.1 is not exact in binary, 3.4e38 is near the float
    // maximum, and -0.0 has a sign. 16777217.0f is already rounded to 16777216 as a float.
    const float besondere[] = {0.1f, 1e-7f, 123456.78f, 3.4e38f, -0.0f, 16777217.0f, 1.0f / 3};
    Kanal(m, "X", 'B', [&](int i) { return i < 7 ? besondere[i] : v(zufall); });
    // ldexp scales down by up to 2^-39, so the E channel covers many small exponents.
    Kanal(m, "E", 'E', [&](int i) { return std::ldexp(v(zufall), -(i % 40)); });
    const QList<QStringList> z = LiesCSV(Text(m, Optionen(m, feld, dezimal)), QChar(feld));
    // One header row plus 500 data rows.
    QCOMPARE(z.size(), 501);
    QCOMPARE(z[0], (QStringList{"Time", "X [nT]", "E [V/m]", "Remarks"}));
    for (int i = 0; i < 500; ++i) {
      const QStringList& r = z[i + 1];
      QCOMPARE(r.size(), 4);
      const QDateTime t = QDateTime::fromString(r[0], Qt::ISODateWithMs);
      QVERIFY2(t.isValid(), qPrintable(r[0]));
      const TDatumZeit d = DecodeDateTime(m.Zeiten[size_t(i)]);
      QCOMPARE(t, QDateTime(QDate(d.Jahr, d.Monat, d.Tag),
                            QTime(d.Stunde, d.Minute, d.Sekunde, d.MSek)));
      for (int k = 0; k < 2; ++k)
        QVERIFY2(Gleich(AlsFloat(r[k + 1], QChar(dezimal)), m.Kanal(k)->Werte[size_t(i)]),
                 qPrintable(r[k + 1]));
    }
    // The second sample lies 0.1 s after 08:00:00 and is written with its milliseconds.
    QCOMPARE(z[2][0], QString("2024-03-12T08:00:00.100"));
  }

  void bemerkungen()
  {
    TMessung m(1);
    Zeitbasis(m, 10);
    Kanal(m, "X", 'B', [](int) { return 1.5; });
    m.AddKommentar(KommentarKodieren("Bett, \"Kopf\"\nzweite Zeile"), 3);
    m.AddKommentar("CFenster", 5);
    m.AddKommentar("", 6);  // a removed comment
    auto c = std::make_unique<TRIFFchunk>();
    c->Abtastrate = 100;
    c->Samples.assign(100, 128);
    m.Audiodateien.push_back(
        std::make_unique<TWaveFile>(std::move(c), "/a/b/REC0001.WAV", m.Zeiten[3]));
    m.Audiodateien.back()->Startindex = 3;
    // The mark in row 5 adds "E" after the comment "Fenster". Row 8 has only the mark, and the
    // removed comment in row 6 leaves its remark empty.
    m.Kanal(0)->Marken[5] = 1;
    m.Kanal(0)->Marken[8] = 1;
    const QList<QStringList> z = LiesCSV(Text(m, Optionen(m, ',', '.')), ',');
    QCOMPARE(z[4][2], QString("REC0001.WAV | Bett, \"Kopf\" / zweite Zeile"));
    QCOMPARE(z[6][2], QString("Fenster | E"));
    QCOMPARE(z[7][2], QString());
    QCOMPARE(z[9][2], QString("E"));
    // Zeilenbemerkung gives the same text that the column holds.
    QCOMPARE(QString::fromStdString(Zeilenbemerkung(m, 3)), z[4][2]);
    // Quoting as RFC 4180 writes it.
    QVERIFY(Text(m, Optionen(m, ',', '.'))
                .contains("\"REC0001.WAV | Bett, \"\"Kopf\"\" / zweite Zeile\""));
  }

  // Only the shown channels, only the rows of the range; the visible range needs From <= To
  // (a log of one sample shows 0..0).
  void bereichUndKanaele()
  {
    TMessung m(1);
    Zeitbasis(m, 20);
    Kanal(m, "X", 'B', [](int i) { return i; });
    Kanal(
        m, "Y", 'B', [](int i) { return -i; }, false);
    // The visible rows 5 to 9 give five data rows, and the hidden channel Y has no column.
    m.ViewFrom = 5;
    m.ViewTo = 9;
    TCSVOptionen o = Optionen(m, ';', ',');
    o.Bereich = ExportBereich(m, br_sichtbar);
    const QList<QStringList> z = LiesCSV(Text(m, o), ';');
    QCOMPARE(z.size(), 6);
    QCOMPARE(z[0], (QStringList{"Time", "X [nT]", "Remarks"}));
    QCOMPARE(z[1][1], QString("5"));
    QCOMPARE(z[5][1], QString("9"));
    QCOMPARE(ExportBereich(m, br_ganzesLog).Zeilen(), 20);
    m.ViewTo = 5;
    QCOMPARE(ExportBereich(m, br_sichtbar).Zeilen(), 1);
    m.ViewTo = 4;
    QVERIFY(ExportBereich(m, br_sichtbar).Leer());
    // The rows are 0 to 19, so a range ending at 20 counts as empty rather than being cut short.
    m.ViewTo = 20;  // past the last row
    QVERIFY(ExportBereich(m, br_sichtbar).Leer());

    // The selection: its rows, one row too, none without or past the rows.
    QVERIFY(ExportBereich(m, br_auswahl).Leer());
    m.AuswahlVon = 12;
    m.AuswahlBis = 14;
    o.Bereich = ExportBereich(m, br_auswahl);
    const QList<QStringList> a = LiesCSV(Text(m, o), ';');
    QCOMPARE(a.size(), 4);
    QCOMPARE(a[1][1], QString("12"));
    QCOMPARE(a[3][1], QString("14"));
    m.AuswahlBis = 12;
    QCOMPARE(ExportBereich(m, br_auswahl).Zeilen(), 1);
    m.AuswahlBis = 20;
    QVERIFY(ExportBereich(m, br_auswahl).Leer());
    QCOMPARE(BereichsArten().back(), br_auswahl);  // offered third
    QCOMPARE(int(BereichsText(br_auswahl)), int(wAuswahl));
  }

  void hindernisseUndFehler()
  {
    QTemporaryDir dir;
    TMessung m(1);
    Zeitbasis(m, 20);
    Kanal(
        m, "X", 'B', [](int i) { return i; }, false);
    TCSVOptionen o = Optionen(m, ',', '.');
    const std::string ziel = dir.filePath("a.csv").toStdString();
    // The only channel is hidden, so nothing is written and the message says so.
    TExportErgebnis e = SpeichereCSV(m, o, ziel);
    QVERIFY(!e.Geschrieben);
    QCOMPARE(QString::fromStdString(e.Meldung),
             QString::fromStdString(Sprachtext(wKeinKanalAngezeigt)));
    m.Angezeigt[0] = true;
    o.Bereich = {};
    QCOMPARE(QString::fromStdString(SpeichereCSV(m, o, ziel).Meldung),
             QString::fromStdString(Sprachtext(wBereichLeer)));
    // Neither refusal created the file.
    QVERIFY(!QFile::exists(dir.filePath("a.csv")));

    // A directory that does not exist: a message naming the file, nothing left behind.
    o.Bereich = ExportBereich(m, br_ganzesLog);
    e = SpeichereCSV(m, o, dir.filePath("fehlt/a.csv").toStdString());
    QVERIFY(!e.Geschrieben);
    QVERIFY(QString::fromStdString(e.Meldung).startsWith("Could not write \"" +
                                                         dir.filePath("fehlt/a.csv") + "\""));

    // A written file replaces the old one completely.
    QFile alt(dir.filePath("a.csv"));
    QVERIFY(alt.open(QIODevice::WriteOnly));
    alt.write(QByteArray(100000, 'x'));
    alt.close();
    // With Bytereihenfolge set, the file starts with the UTF-8 byte order mark.
    o.Bytereihenfolge = true;
    QVERIFY(SpeichereCSV(m, o, ziel).Geschrieben);
    QFile neu(dir.filePath("a.csv"));
    QVERIFY(neu.open(QIODevice::ReadOnly));
    const QByteArray inhalt = neu.readAll();
    QVERIFY(inhalt.startsWith("\xEF\xBB\xBFTime,X [nT],Remarks\r\n"));
    // None of the old 100000 'x' bytes remain after the shorter file is written.
    QVERIFY(!inhalt.contains('x'));
    // No temporary file is left beside the target.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{"a.csv"});

    // A disk that fills up half-way: a message, the file as it was, nothing left behind.
    for (int i = 0; i < 40; ++i) m.AddKommentar("C" + std::string(100, 'k'), i % 20);
    {
      const TVollesMedium voll(1000);
      // The save runs while voll exists, and must fail.
      e = SpeichereCSV(m, o, ziel);
    }
    QVERIFY(!e.Geschrieben);
    QVERIFY(QString::fromStdString(e.Meldung).contains(QString::fromStdString(ziel)));
    QFile wieder(dir.filePath("a.csv"));
    QVERIFY(wieder.open(QIODevice::ReadOnly));
    // The file from the last successful save is left exactly as it was.
    QCOMPARE(wieder.readAll(), inhalt);
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{"a.csv"});
  }
};

QTEST_MAIN(TestCSVExport)
#include "tst_csvexport.moc"
