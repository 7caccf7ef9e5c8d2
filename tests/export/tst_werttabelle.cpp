/*
 * Tests for the value table built from a TMessung's comments. BerechneWerttabelle makes one row
 * per comment in the viewed range, holding the values of the shown channels over an interval
 * around the comment's sample, and renders the header and rows as text lines in Textzeilen. The
 * options choose the value kind, the separators, the delay, the time point and the date text.
 * FormatZahl, NaechsteProbe, IstMehrpunktZeilenzahl, StandardZeitpunkt, ZaehleKommentarZeilen and
 * HistogrammDaten are tested directly. Aufnahme adds recordings, so that rows can follow
 * recordings instead of comments.
 */
#include <QtTest>
#include <cmath>

#include "histodaten.h"
#include "kommentar.h"
#include "testmessung.h"
#include "werttabelle.h"

namespace {

QStringList Zeilen(const TWerttabelle& t)
{
  QStringList z;
  for (const auto& s : t.Textzeilen) z << QString::fromStdString(s);
  return z;
}

TWerttabOptionen Optionen(TWertArt art, char spalten = '\t', char dezimal = '.')
{
  TWerttabOptionen o;
  o.WertArt = art;
  o.Spaltentrenner = spalten;
  o.Dezimaltrenner = dezimal;
  return o;
}

// A recording from `start` seconds after the log's start, `dauer` seconds long.
void Aufnahme(TMessung& m, const std::string& datei, double start, int dauer)
{
  auto c = std::make_unique<TRIFFchunk>();
  c->Abtastrate = 100;
  // At an Abtastrate of 100, dauer seconds make dauer × 100 samples, and the file starts start
  // seconds after the log's first sample.
  c->Samples.assign(size_t(dauer) * 100, 128);
  m.Audiodateien.push_back(
      std::make_unique<TWaveFile>(std::move(c), datei, m.Zeiten[0] + start / 86400));
}

}  // namespace

class TestWerttabelle : public QObject {
  Q_OBJECT

 private slots:
  void formatZahl_data()
  {
    QTest::addColumn<double>("x");
    QTest::addColumn<QString>("text");
    // Decimal places shrink as the magnitude grows, from five for 0.05 to one from 500 on, and no
    // thousands separator is written.
    QTest::newRow("0.05") << 0.05 << "0.05000";
    QTest::newRow("0.5") << 0.5 << "0.5000";
    QTest::newRow("5") << 5.0 << "5.000";
    QTest::newRow("50") << 50.0 << "50.00";
    QTest::newRow("500") << 500.0 << "500.0";
    QTest::newRow("-12") << -12.0 << "-12.00000";
    QTest::newRow("no thousands") << 1234567.0 << "1234567.0";
  }
  void formatZahl()
  {
    QFETCH(double, x);
    QFETCH(QString, text);
    QCOMPARE(QString::fromStdString(FormatZahl('.', x)), text);
    // The comma variant differs only in its decimal separator.
    QCOMPARE(QString::fromStdString(FormatZahl(',', x)), QString(text).replace('.', ','));
  }

  void nearestSample()
  {
    const std::vector<TDateTime> z{0, 1, 2, 4, 8};
    // The result is the index in the range given by the last two arguments whose time is nearest,
    // held to that range; a reversed range, or one reaching past the end of z, gives -1.
    QCOMPARE(NaechsteProbe(z, 3, 0, 4), 2);  // equal distance: the lower one
    QCOMPARE(NaechsteProbe(z, 3.1, 0, 4), 3);
    QCOMPARE(NaechsteProbe(z, 8, 0, 4), 4);
    QCOMPARE(NaechsteProbe(z, -5, 1, 3), 1);  // held to the range
    QCOMPARE(NaechsteProbe(z, 100, 1, 3), 3);
    QCOMPARE(NaechsteProbe(z, 1, 3, 2), -1);
    QCOMPARE(NaechsteProbe(z, 1, 0, 5), -1);
  }

  // Three comments, two shown channels, tabs and the current value.
  void commentsCurrentValue()
  {
    TMessung m(1);
    Zeitbasis(m, 60);
    Kanal(m, "M1", 'B', [](int i) { return i; });
    Kanal(
        m, "hidden", 'B', [](int) { return 7; }, false);
    Kanal(m, "E", 'E', [](int i) { return i / 100.0; });
    m.AddKommentar(KommentarKodieren("Tür zu"), 10);
    m.AddKommentar("Cerster", 5);
    m.AddKommentar("", 12);  // removed
    m.AddKommentar("Cdrei", 40);
    m.AddKommentar("Caußerhalb", 59);
    // ViewTo 50 leaves out the comment at 59. Rows keep the order in which comments were added,
    // not sample order, and the empty comment is dropped.
    m.ViewTo = 50;
    TWerttabOptionen o = Optionen(wt_moment);
    o.Verzoegerung = 0;
    const TWerttabelle t = BerechneWerttabelle(m, o);
    // Only shown channels get columns; a comment text containing a blank is quoted, and other
    // comment texts lose their leading C.
    QCOMPARE(Zeilen(t), QStringList({"\"Datum Uhrzeit\"\tM1\tE",
                                     "\"12.03.2024 08:00:10\"\t10.00\t0.1000\t\"Tür zu\"",
                                     "\"12.03.2024 08:00:05\"\t5.000\t0.05000\terster",
                                     "\"12.03.2024 08:00:40\"\t40.00\t0.4000\tdrei"}));
    QCOMPARE(t.Kanaele, std::vector<int32_t>({0, 2}));
    QCOMPARE(t.Tabellenwerte[0], std::vector<double>({10, 5, 40}));
    // Three rows are not a multi-point count.
    QVERIFY(!IstMehrpunktZeilenzahl(t.Zeilen.size()));
  }

  void commaSeparators()
  {
    TMessung m(1);
    Zeitbasis(m, 20);
    Kanal(m, "M 1", 'B', [](int i) { return i * 1.5; });
    m.AddKommentar("Ca", 4);
    TWerttabOptionen o = Optionen(wt_moment, ',', ',');
    o.Verzoegerung = 0;
    // DatumText replaces the date formatting. Texts containing a blank or the comma, such as M 1
    // and 6,000, are quoted.
    o.DatumText = [](TDateTime) { return std::string("heute"); };
    QCOMPARE(Zeilen(BerechneWerttabelle(m, o)),
             QStringList({"\"Datum Uhrzeit\",\"M 1\"", "heute,\"6,000\",a"}));
  }

  // Delay −3 s and 2.9 s with each value kind over samples one second apart: the interval runs
  // from the sample 3 s before the comment to the one nearest 2.9 s later.
  void intervalValues_data()
  {
    QTest::addColumn<int>("art");
    QTest::addColumn<double>("wert");
    QTest::newRow("current") << int(wt_moment) << 0.4;
    QTest::newRow("maximum by magnitude") << int(wt_maximum) << -0.5;
    QTest::newRow("average") << int(wt_mittel) << (0.4 - 0.5 + 0.2 + 0.3) / 4;
    QTest::newRow("minimum by magnitude") << int(wt_minimum) << 0.2;
  }
  void intervalValues()
  {
    QFETCH(int, art);
    QFETCH(double, wert);
    TMessung m(1);
    Zeitbasis(m, 30);
    const float werte[] = {0.4f, -0.5f, 0.2f, 0.3f};
    // Samples 7..10 hold the interval's values and every other sample holds 9, so any sample
    // outside the interval would change the result.
    Kanal(m, "X", 'B', [&](int i) { return i >= 7 && i <= 10 ? werte[i - 7] : 9.0f; });
    m.AddKommentar("Cx", 10);
    const TWerttabelle t = BerechneWerttabelle(m, Optionen(TWertArt(art)));
    QCOMPARE(t.Zeilen[0].Erster, 7);
    // The current value uses only the interval's first sample.
    QCOMPARE(t.Zeilen[0].Letzter, art == wt_moment ? 7 : 10);
    QVERIFY2(std::fabs(t.Tabellenwerte[0][0] - wert) < 1e-6,
             qPrintable(QString::number(t.Tabellenwerte[0][0])));
  }

  void audioRows_data()
  {
    QTest::addColumn<int>("zeitpunkt");
    QTest::addColumn<QList<int>>("erste");
    // Rows follow the recordings at 10 s and 30 s, moved 3 s earlier: the start gives 7 and 27,
    // the middle 12 and 32, the end 17 and 37. The recording at 100 s lies beyond the 60-sample
    // log and gives no row, and the comment at 3 gives none either.
    QTest::newRow("start") << int(zp_audioanfang) << QList<int>{7, 27};
    QTest::newRow("middle") << int(zp_audiomitte) << QList<int>{12, 32};
    QTest::newRow("end") << int(zp_audioende) << QList<int>{17, 37};
  }
  void audioRows()
  {
    QFETCH(int, zeitpunkt);
    QFETCH(QList<int>, erste);
    TMessung m(1);
    Zeitbasis(m, 60);
    Kanal(m, "X", 'B', [](int i) { return i; });
    Aufnahme(m, "/daten/REC0001.WAV", 10, 10);
    Aufnahme(m, "/daten/REC 2.WAV", 30, 10);
    Aufnahme(m, "/daten/REC3.WAV", 100, 10);  // after the log
    m.AddKommentar("Ceins", 3);
    QCOMPARE(StandardZeitpunkt(m), zp_audioanfang);
    TWerttabOptionen o = Optionen(wt_moment);
    o.Zeitpunkt = TZeitpunktArt(zeitpunkt);
    const TWerttabelle t = BerechneWerttabelle(m, o);
    QCOMPARE(t.Zeilen.size(), size_t(2));
    QCOMPARE(t.Zeilen[0].Erster, erste[0]);
    QCOMPARE(t.Zeilen[1].Erster, erste[1]);
    // The last column holds the file name without its directory, quoted when it contains a blank.
    QVERIFY(t.Textzeilen[1].size() > 10 &&
            QString::fromStdString(t.Textzeilen[1]).endsWith("\tREC0001.WAV"));
    QVERIFY(QString::fromStdString(t.Textzeilen[2]).endsWith("\t\"REC 2.WAV\""));
  }

  void multiPointRowCounts()
  {
    TMessung m(1);
    Zeitbasis(m, 60);
    Kanal(m, "X", 'B', [](int i) { return i; });
    // Rows are counted after each added comment; only 4, 6 and 9 rows count as multi-point.
    for (int n = 1; n <= 10; ++n) {
      m.AddKommentar("Cp", n * 5);
      const size_t zeilen = BerechneWerttabelle(m, Optionen(wt_maximum)).Zeilen.size();
      QCOMPARE(zeilen, size_t(n));
      QCOMPARE(IstMehrpunktZeilenzahl(zeilen), n == 4 || n == 6 || n == 9);
    }
    m.ViewFrom = 0;  // nothing visible: the header alone
    m.ViewTo = -1;
    QCOMPARE(BerechneWerttabelle(m, Optionen(wt_maximum)).Textzeilen.size(), size_t(1));
  }

  // A log of one sample shows it (the range 0..0): a comment there gives its row.
  void oneSampleLog()
  {
    TMessung m(1);
    Zeitbasis(m, 1);
    Kanal(m, "X", 'B', [](int) { return 42.5; });
    m.AddKommentar("Ceinzig", 0);
    QCOMPARE(ZaehleKommentarZeilen(m), 1);
    const TWerttabelle t = BerechneWerttabelle(m, Optionen(wt_maximum));
    QCOMPARE(t.Zeilen.size(), size_t(1));
    QCOMPARE(QString::fromStdString(t.Textzeilen[1]),
             QString("\"12.03.2024 08:00:00\"\t42.50\teinzig"));
  }

  void histogramData()
  {
    TMessung m(1);
    Zeitbasis(m, 10);
    TKanal* x = Kanal(m, "X", 'B', [](int) { return 0; });
    x->Stats.Min = 0;
    x->Stats.Max = 10;
    // Min 0 and Max 10 split into ten classes of width 1. Each line gives the lower bound, the
    // upper bound, the count and the running total in fixed-width fields, 43 characters in all.
    x->Stats.Histo = {1, 2, 0, 0, 0, 0, 0, 0, 0, 3};
    Kanal(m, "leer", 'B', [](int) { return 0; });  // statistics never computed
    Kanal(
        m, "versteckt", 'B', [](int) { return 0; }, false);
    const QStringList z = QString::fromStdString(HistogrammDaten(m, '.')).split('\n');
    QCOMPARE(z.size(), 13);  // X, ten classes, "leer", and after the last line feed nothing
    QCOMPARE(z[0], QString("X"));
    QCOMPARE(z[1], QString("      0.00       1.00          1          1"));
    QCOMPARE(z[2], QString("      1.00       2.00          2          3"));
    QCOMPARE(z[3], QString("      2.00       3.00          0          3"));
    QCOMPARE(z[10], QString("      9.00      10.00          3          6"));
    for (int i = 1; i <= 10; ++i) QCOMPARE(z[i].size(), 43);
    // A channel without computed statistics gets only its name line.
    QCOMPARE(z[11], QString("leer"));
    QCOMPARE(z[12], QString());
    QVERIFY(QString::fromStdString(HistogrammDaten(m, ',')).contains("      9,00      10,00"));
    m.Angezeigt.fill(false);
    // With no channel shown, the result is empty.
    QCOMPARE(HistogrammDaten(m, '.'), std::string());
  }
};

QTEST_GUILESS_MAIN(TestWerttabelle)
#include "tst_werttabelle.moc"
