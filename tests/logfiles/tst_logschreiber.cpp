/*
 * Checks the log writer from a single value up to the saved file. Value texts are tested on fixed
 * rows and on a reproducible set of random values: against FormatFloat with the pattern Muster
 * picks, and against ParseZahl reading them back. Timestamps are tested against FormatDateTime.
 * Whole logs from hand-built measurements, test files and the demo are compared byte for byte with
 * LogText, and one is reloaded through LadeLog for logvergleich. SpeichereDatei is driven into a
 * size limit, missing directories, directory targets, .QLG names, empty ranges, symlinks, progress
 * reports and cancellation, and each case checks what is left in the directory.
 */
#include <sys/resource.h>
#include <sys/stat.h>

#include <QTemporaryDir>
#include <QtTest>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

#include "delimited.h"
#include "kanalbefehle.h"
#include "logleser.h"
#include "logschreiber.h"
#include "logvergleich.h"
#include "riff.h"
#include "sprache.h"
#include "wavbau.h"
#include "zahlformat.h"

Q_DECLARE_METATYPE(std::string)

namespace fs = std::filesystem;

namespace {

// Reads a whole file as bytes; a file that cannot be opened gives an empty string.
std::string Inhalt(const std::string& pfad)
{
  std::ifstream f(pfad, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
}

const char* Muster(double x)
{
  // The pattern is chosen by the unrounded value. 9.9996 takes "0.000" and prints "10,000". Every
  // negative value is below 10 and takes "0.000", so -1234.5 gives "-1234,500".
  return x < 10 ? "0.000" : x < 100 ? "00.00" : x < 1000 ? "000.0" : "0000";
}

// Floats of every magnitude, short decimals near the format boundaries, and doubles that are
// no floats.
std::vector<double> Zufallswerte()
{
  // The fixed seed 42 makes each run check the same values. Each of the 200000 rounds adds up to
  // three floats, then 20000 doubles follow.
  std::mt19937 zufall(42);
  std::vector<double> werte;
  for (int i = 0; i < 200000; ++i) {
    uint32_t bits = zufall();
    float f;
    std::memcpy(&f, &bits, sizeof f);
    // Random bit patterns cover every exponent and subnormals; infinities and NaNs are left out.
    if (std::isfinite(f)) werte.push_back(f);
    const double grenze[] = {0.001, 1, 10, 100, 1000, 1e4};
    const double g = grenze[zufall() % 6];
    // A draw r from 0 to 2000 gives a factor from 0.999 to 1.001. For g = 10 the value lies
    // between 9.99 and 10.01, on both sides of a pattern change.
    const double x = g * (1 + (static_cast<int>(zufall() % 2001) - 1000) / 1e6);
    werte.push_back(static_cast<float>(zufall() % 2 ? x : -x));
    // Multiples of 1/16000 from -6.25 up to just below 6.25, decimals with few digits.
    werte.push_back(
        static_cast<float>((static_cast<int>(zufall() % 200000) - 100000) / 16.0 / 1000));
  }
  // A 32-bit integer scaled by 2^-60 to 2^19 has up to 32 significant bits, more than a float's
  // 24, so most of these doubles are no floats.
  for (int i = 0; i < 20000; ++i)
    werte.push_back(
        std::ldexp(static_cast<double>(zufall()), static_cast<int>(zufall() % 80) - 60));
  return werte;
}

// A text of `stellen` significant digits that reads back as f > 0, as the reader reads it (a
// correctly rounded double, then a float), or "": the values next to f in that many digits lie
// on either side of it, so it is printf's rounding or one unit beside it.
std::string KuerzererText(float f, int stellen)
{
  char s[64];
  // For example, f = 0.2377 with stellen 3 prints "2.38e-01". That gives ziffern 238, n = 3 and
  // exponent -1 - 2 = -3, and the loop below tries 238e-3, 237e-3 and 239e-3 in that order.
  std::snprintf(s, sizeof s, "%.*e", stellen - 1, static_cast<double>(f));
  long long ziffern = 0;
  int n = 0;
  const char* p = s;
  for (; *p != 'e'; ++p)
    if (*p != '.') {
      ziffern = ziffern * 10 + (*p - '0');
      ++n;
    }
  const int exponent = std::atoi(p + 1) - (n - 1);
  for (long long d : {ziffern, ziffern - 1, ziffern + 1}) {
    char t[64];
    std::snprintf(t, sizeof t, "%llde%d", d, exponent);
    // strtod rounds the text to a double, and the cast then rounds to float, as the reader does. d
    // > 0 drops the 0 that ziffern - 1 gives for a single digit 1.
    if (d > 0 && static_cast<float>(std::strtod(t, nullptr)) == f) return t;
  }
  return {};
}

// Reinterprets a 32-bit pattern as a float, to name exact floats such as neighbours of a rounding
// midpoint.
float AusBits(uint32_t bits)
{
  float f;
  std::memcpy(&f, &bits, sizeof f);
  return f;
}

// A measurement of `zeilen` rows and two channels, with a visible range.
void Fuelle(TMessung& m, int zeilen)
{
  m.ClearKanaele();
  m.KanalAnhaengen(std::make_unique<TKanal>("A", 'B'));
  m.KanalAnhaengen(std::make_unique<TKanal>("B", 'E'));
  m.Zeiten.clear();
  // One row per second: i / 86400 days after day 45000.
  for (int i = 0; i < zeilen; ++i) m.Zeiten.push_back(45000 + i / 86400.0);
  for (auto& k : m.Kanaele) {
    k->SetAnzahl(zeilen);
    // The values i % 1500 / 7 repeat every 1500 rows, and most of them are not short decimals.
    for (int i = 0; i < zeilen; ++i)
      k->Werte[static_cast<size_t>(i)] = static_cast<float>(i % 1500) / 7;
  }
  m.ViewFrom = 0;
  m.ViewTo = zeilen - 1;
}

}  // namespace

class TestLogSchreiber : public QObject {
  Q_OBJECT
 private slots:
  // Runs before each test, because several tests compare message texts, which follow Sprache.
  void init() { Sprache = l_en; }

  void valueText_data()
  {
    QTest::addColumn<float>("wert");
    QTest::addColumn<std::string>("text");  // as saved
    QTest::addColumn<std::string>("fest");  // as the meter writes it
    // Each row holds the float, its saved text and its fixed-format text. 3.14159 is below 10, so
    // the fixed text keeps three decimals, 3,142, while the saved text keeps the digits needed to
    // read back.
    QTest::newRow("below 10") << 3.14159f << std::string("3,14159") << std::string("3,142");
    QTest::newRow("below 100") << 42.5f << std::string("42,50") << std::string("42,50");
    QTest::newRow("below 1000") << 123.456f << std::string("123,456") << std::string("123,5");
    QTest::newRow("from 1000") << 1234.4f << std::string("1234,4") << std::string("1234");
    QTest::newRow("negative") << -0.5f << std::string("-0,500") << std::string("-0,500");
    QTest::newRow("large negative")
        << -1234.5f << std::string("-1234,500") << std::string("-1234,500");
    QTest::newRow("negative rounding to zero")
        << -0.0001f << std::string("-0,0001") << std::string("-0,000");
    // Negative zero loses its sign in both texts.
    QTest::newRow("negative zero") << -0.0f << std::string("0,000") << std::string("0,000");
    QTest::newRow("zero") << 0.0f << std::string("0,000") << std::string("0,000");
    // The pattern is chosen before rounding, so 9.9996 stays in "0.000" and rounds to 10,000, one
    // digit wider than the pattern.
    QTest::newRow("carry below 10") << 9.9996f << std::string("9,9996") << std::string("10,000");
    QTest::newRow("carry below 100") << 99.996f << std::string("99,996") << std::string("100,00");
    QTest::newRow("carry below 1000") << 999.96f << std::string("999,96") << std::string("1000,0");
    // An exact half rounds away from zero: 0.0625 is exact in binary and becomes 0,063, and 1000.5
    // becomes 1001.
    QTest::newRow("half away from zero")
        << 0.0625f << std::string("0,0625") << std::string("0,063");
    QTest::newRow("half below 1000") << 100.25f << std::string("100,25") << std::string("100,3");
    QTest::newRow("half from 1000") << 1000.5f << std::string("1000,5") << std::string("1001");
    // Large floats are printed in full, every digit of their exact value, with no exponent.
    QTest::newRow("huge") << 1e20f << std::string("100000002004087734272")
                          << std::string("100000002004087734272");
    QTest::newRow("largest") << FLT_MAX << std::string("340282346638528859811704183484516925440")
                             << std::string("340282346638528859811704183484516925440");
    // Infinity and NaN have fixed texts in both formats, and valueText does not read them back.
    QTest::newRow("infinite") << std::numeric_limits<float>::infinity() << std::string("+Inf")
                              << std::string("+Inf");
    QTest::newRow("nan") << std::numeric_limits<float>::quiet_NaN() << std::string("Nan")
                         << std::string("Nan");
    // A meter's value keeps its text; a converted one gets the digits it needs, no more.
    QTest::newRow("meter value") << 0.078f << std::string("0,078") << std::string("0,078");
    QTest::newRow("meter value, short") << 12.5f << std::string("12,50") << std::string("12,50");
    QTest::newRow("23.77 nT in mG") << AlsSample(static_cast<double>(23.77f) / 100)
                                    << std::string("0,2377") << std::string("0,238");
    QTest::newRow("a third") << 1 / 3.f << std::string("0,33333334") << std::string("0,333");
    // The saved text writes out every leading zero, while the fixed text rounds such values to
    // 0,000.
    QTest::newRow("tiny") << 1e-7f << std::string("0,0000001") << std::string("0,000");
    QTest::newRow("tiny negative")
        << -2.5e-9f << std::string("-0,0000000025") << std::string("-0,000");
    // denorm_min in positional form: 44 zeros after the comma, then 1.
    QTest::newRow("smallest") << std::numeric_limits<float>::denorm_min()
                              << std::string("0," + std::string(44, '0') + "1")
                              << std::string("0,000");
    QTest::newRow("large, with decimals")
        << 12345.678f << std::string("12345,678") << std::string("12346");
    // 16777216 is 2^24; as a whole number it gets no comma at all.
    QTest::newRow("large, integer")
        << 16777216.f << std::string("16777216") << std::string("16777216");
    // The reader rounds through a double: a text on the midpoint between two floats goes to
    // the even one. The shortest text of this odd one lands there, and this even one has a
    // shorter text than the shortest that gives it back directly.
    QTest::newRow("shortest text on a midpoint")
        << AusBits(363742205) << std::string("0," + std::string(25, '0') + "70385307")
        << std::string("0,000");
    QTest::newRow("shorter text through a midpoint")
        << AusBits(363742206) << std::string("0," + std::string(25, '0') + "7038531")
        << std::string("0,000");
    // The meter's text first, though a shorter one would read back as well.
    QTest::newRow("negative, many digits")
        << -123456.7f << std::string("-123456,703") << std::string("-123456,703");
  }
  void valueText()
  {
    QFETCH(float, wert);
    QFETCH(std::string, text);
    QFETCH(std::string, fest);
    // WertText gives the saved text, and AppendFestformat gives the fixed one, which must also
    // equal FormatFloat with the pattern Muster picks.
    QCOMPARE(WertText(wert), text);
    std::string s;
    AppendFestformat(s, wert);
    QCOMPARE(s, fest);
    QCOMPARE(FormatFloat(Muster(wert), wert, ','), fest);
    // The saved text must give back the same float; infinity and NaN are skipped.
    if (std::isfinite(wert)) QCOMPARE(static_cast<float>(ParseZahl(text)), wert);
  }

  void valueTextLikeFormatFloat()
  {
    // For every random value the fixed text is compared with FormatFloat; the first mismatch fails
    // and names the value in 17 digits.
    for (double x : Zufallswerte()) {
      const std::string erwartet = FormatFloat(Muster(x), x, ',');
      std::string s;
      AppendFestformat(s, x);
      if (s != erwartet)
        QFAIL(qPrintable(QString("%1: %2 instead of %3")
                             .arg(FloatToStr17(x).c_str(), s.c_str(), erwartet.c_str())));
    }
  }

  void valueTextReadsBack()
  {
    // The saved text gives the reader the same float: the meter's text where it does, else the
    // fewest significant digits, positional, with a decimal comma and no trailing zero.
    for (double x : Zufallswerte()) {
      const float f = static_cast<float>(x);
      const std::string fest = FormatFloat(Muster(x), x, ',');
      const std::string text = WertText(x);
      const QString was = QString("%1: %2").arg(FloatToStr17(x).c_str(), text.c_str());
      // Wherever the fixed text reads back as the float, it must be the saved text, even if a
      // shorter one exists.
      if (static_cast<float>(ParseZahl(fest)) == f) {
        if (text != fest) QFAIL(qPrintable(was + " instead of " + fest.c_str()));
        continue;
      }
      if (static_cast<float>(ParseZahl(text)) != f) QFAIL(qPrintable(was + " reads back wrong"));
      // Only digits, a minus and a comma are allowed, and with a comma the last digit must not be
      // 0.
      if (text.find_first_not_of("-0123456789,") != std::string::npos ||
          (text.find(',') != std::string::npos && text.back() == '0'))
        QFAIL(qPrintable(was + " is not a plain decimal"));
      // No text with one significant digit less reads back.
      const size_t erste = text.find_first_of("123456789");
      int stellen = 0;
      // Significant digits are counted from the first nonzero digit with the comma skipped:
      // "0,2377" has 4 and "-12,5" has 3.
      for (size_t i = erste; i < text.size(); ++i) stellen += text[i] != ',';
      // Without a comma, trailing zeros do not count: "1200" has 2 significant digits.
      if (text.find(',') == std::string::npos)
        while (stellen > 1 && text[erste + static_cast<size_t>(stellen) - 1] == '0') --stellen;
      if (stellen > 1) {
        // If any text one digit shorter still gives f, this text is too long. The sign plays no
        // part, so the absolute value is tried.
        const std::string kurz = KuerzererText(std::fabs(f), stellen - 1);
        if (!kurz.empty()) QFAIL(qPrintable(was + " is longer than " + kurz.c_str()));
      }
    }
  }

  void timeStampLikeFormatDateTime()
  {
    std::mt19937 zufall(3);
    for (int i = 0; i < 100000; ++i) {
      // Days 30000 to 59999 plus a whole number of milliseconds into the day.
      double t = 30000 + (zufall() % 30000) + (zufall() % 86400000) / 86400000.0;
      if (i % 3 == 0) t += 0.9995 / 86400000.0;  // rounds up to the next millisecond
      std::string s;
      AppendZeitstempel(s, t);
      // AppendZeitstempel must agree with FormatDateTime, rounding to the next millisecond
      // included.
      QCOMPARE(s, FormatDateTime("dd.mm.yyyy hh:nn:ss,zzz", t));
    }
    std::string s;
    AppendZeitstempel(s, EncodeDateTime({2024, 3, 14, 9, 0, 0, 123}));
    QCOMPARE(s, std::string("14.03.2024 09:00:00,123"));
  }

  void exactText()
  {
    TMessung m(1);
    m.Spitzenmodus = 1;
    auto* a = m.KanalAnhaengen(std::make_unique<TKanal>("3D", 'B'));
    auto* b = m.KanalAnhaengen(std::make_unique<TKanal>("Say \"hi\"", '_'));
    a->StatParams.Art = fs_absAnst;
    a->StatParams.Schwelle = 2.5;
    // Four rows, one second apart, from 09:00:00,123.
    const TDateTime t0 = EncodeDateTime({2024, 3, 14, 9, 0, 0, 123});
    for (int i = 0; i < 4; ++i) m.Zeiten.push_back(t0 + i / 86400.0);
    a->Werte = {3.14159f, 42.5f, 123.456f, 1234.4f};
    b->Werte = {-0.5f, 9.9996f, 0, 0};
    // Both channels are marked in rows 1 and 2. In the expected text row 1 shows E, and row 2
    // shows its comment c41.
    a->Marken = {0, 1, 1, 0};
    b->Marken = {0, 1, 1, 0};
    m.AddKommentar("c41", 2);
    m.AddKommentar("", 0);       // removed
    m.AddKommentar("Cweg", -1);  // removed by deleting the visible comments
    m.AddKommentar("Czweiter", 3);
    m.AddKommentar("Cerster", 0);
    // The audio file is tied to row 0. Its name without the directory appears in row 0's remark
    // after A, followed by the comment Cerster.
    auto w = std::make_unique<TWaveFile>(nullptr, "/card/REC1.WAV", t0);
    w->Startindex = 0;
    m.Audiodateien.push_back(std::move(w));
    m.ViewFrom = 1;
    m.ViewTo = 3;
    m.Titel = "Zeile 1\nZeile 2";
    // All four rows are written although ViewFrom is 1, and "#R1 3" matches ViewFrom and ViewTo.
    // Quotes inside a channel name are doubled, and the title keeps its line break.
    QCOMPARE(LogText(m),
             std::string("B_p Date;\"3D\";\"Say \"\"hi\"\"\";User\n"
                         "14.03.2024 09:00:00,123;3,14159;-0,500;AREC1.WAVCerster\n"
                         "14.03.2024 09:00:01,123;42,50;9,9996;E\n"
                         "14.03.2024 09:00:02,123;123,456;0,000;c41\n"
                         "14.03.2024 09:00:03,123;1234,4;0,000;Czweiter\n"
                         "#C0 3D,Total,0,\" 2.5000000000000000E+0000\"\n"
                         "#C1 \"Say \"\"hi\"\"\",\"Say \"\"hi\"\"\",0,-1.0000000000000000E+0000\n"
                         "#R1 3\n"
                         "#TZeile 1\nZeile 2\n"));
  }

  void roundTrip_data()
  {
    QTest::addColumn<QString>("datei");
    QTest::newRow("comments, audio, error row") << "rundreise.txt";
    QTest::newRow("peak, padded codes") << "spitzen.txt";
  }
  void roundTrip()
  {
    QFETCH(QString, datei);
    const std::string pfad = std::string(ZYV_TESTDATA "/logfiles/") + datei.toStdString();
    TMessung m(1);
    const auto erg = LadeDatei(m, pfad);
    QVERIFY(erg.Meldungen.empty());
    // Loaded and written again, the text equals the file byte for byte.
    QCOMPARE(LogText(m), Inhalt(pfad));
    // And once more through a file of its own.
    QTemporaryDir dir;
    const std::string kopie = dir.filePath("kopie.txt").toStdString();
    // The same text is then written through SpeichereDatei into a fresh directory.
    QCOMPARE(SpeichereDatei(m, kopie).Art, TSpeicherArt::Gespeichert);
    QCOMPARE(Inhalt(kopie), Inhalt(pfad));
  }

  void roundTripKeepsAudioAndComment()
  {
    TMessung m(1);
    LadeDatei(m, ZYV_TESTDATA "/logfiles/rundreise.txt");
    QCOMPARE(m.Audiodateien.size(), size_t(1));
    // The audio file starts at row 3, the same row as comment 1, whose text "Laut " keeps its
    // trailing blank.
    QCOMPARE(m.Audiodateien[0]->Startindex, 3);
    QCOMPARE(m.Kommentare.size(), size_t(3));
    QCOMPARE(KommentarText(m.Kommentare[1].Text), std::string("Laut "));
    QCOMPARE(m.Kommentare[1].Position, 3);
    QCOMPARE(m.Kanal(0)->Marken[2], uint8_t(1));
    // The title keeps its quotes and comma as read.
    QCOMPARE(m.Titel, std::string("\"Messung Küche\",2024"));
  }

  void demoLog()
  {
    // The demo of examples/ opens with everything it shows, and saves as it is.
    const std::string pfad = ZYV_EXAMPLES "/demo.txt";
    TMessung m(1);
    const auto erg = LadeDatei(m, pfad);
    QVERIFY(erg.Meldungen.empty());
    QCOMPARE(m.KanalAnzahl(), 5);
    QCOMPARE(m.Zeiten.size(), size_t(43200));
    QCOMPARE(m.Kanal(3)->GetName(), std::string("Total"));
    QCOMPARE(m.Audiodateien.size(), size_t(1));
    // 32000 samples over the 4 seconds checked next, which is 8000 per second.
    QCOMPARE(m.Audiodateien[0]->Chunk->Samples.size(), size_t(32000));
    // Start and end times are in days; multiplied by 86400 their difference must be 4 seconds
    // within 1e-5.
    QVERIFY(std::fabs((m.Audiodateien[0]->Endzeit - m.Audiodateien[0]->Startzeit) * 86400 - 4) <
            1e-5);
    QCOMPARE(m.Kommentare.size(), size_t(6));
    QCOMPARE(KommentarText(m.Kommentare[1].Text), std::string("Waschmaschine im Bad nebenan"));
    // Exactly one row of channel 0 is marked.
    QCOMPARE(std::count(m.Kanal(0)->Marken.begin(), m.Kanal(0)->Marken.end(), 1), 1);
    QCOMPARE(SplitCommaText(m.Titel).size(), size_t(3));
    QCOMPARE(LogText(m), Inhalt(pfad));
  }

  void convertedLogReopensSame()
  {
    // Samples converted to mG need more digits than the meter's formats hold: saved and
    // opened again, they are the same floats, with the same statistics and edges.
    TMessung m(1);
    const TLadeErgebnis erg = LadeDatei(m, ZYV_EXAMPLES "/demo.txt");
    QVERIFY(erg.Meldungen.empty());
    QCOMPARE(TeslaGaussUmschalten(m, 1), 2);
    for (int32_t i = 0; i < m.KanalAnzahl(); ++i) {
      // The fault flag is one for the whole row, and the conversion cleared it in the converted
      // channels only: the row would come back flagged in all of them.
      std::fill(m.Kanal(i)->Marken.begin(), m.Kanal(i)->Marken.end(), uint8_t(0));
      // All channels are shown, and the 'b' channels get a threshold statistic, so the comparison
      // covers statistics as well.
      m.Angezeigt[static_cast<size_t>(i)] = true;
      if (m.Kanal(i)->GetEinheitCode() == 'b') {
        m.Kanal(i)->StatParams.Art = fs_absAnst;
        m.Kanal(i)->StatParams.Schwelle = 0.5;
      }
    }
    std::istringstream text(LogText(m));
    TMessung wieder(1);
    // Reloaded from the text in memory, not from a file.
    const TLadeErgebnis ew = LadeLog(wieder, text, 0, ZYV_EXAMPLES);
    // Name, shown channels and current channel are copied from m, so these cannot differ in the
    // comparison.
    wieder.Dateiname = m.Dateiname;
    wieder.Angezeigt = m.Angezeigt;
    wieder.AktKanal = m.AktKanal;
    // Both statistics are made with the same arguments.
    m.makestats(true, 800);
    wieder.makestats(true, 800);
    m.Geaendert = false;
    // Edges must exist, or the comparison of edge rates would prove nothing.
    QVERIFY(m.Kanal(0)->Stats.FlankenRate > 0);
    const std::string unterschied = logvergleich::Unterschied(m, erg, wieder, ew);
    QVERIFY2(unterschied.empty(), unterschied.c_str());
  }

  void saveReplacesOnlyWhenComplete()
  {
    QTemporaryDir dir;
    const std::string ziel = dir.filePath("log.txt").toStdString();
    std::ofstream(ziel) << "alter Inhalt\n";
    // A mode other than the default, to show that the replaced file keeps it.
    QCOMPARE(::chmod(ziel.c_str(), 0640), 0);
    TMessung m(1);
    // 20000 rows of at least 24 bytes each (timestamp and separator) come to about 480 kB, well
    // past the 100000-byte limit set below.
    Fuelle(m, 20000);

    // The disk is full after 100 kB: the old file stays, no temporary file is left.
    rlimit alt{};
    getrlimit(RLIMIT_FSIZE, &alt);
    rlimit klein = alt;
    klein.rlim_cur = 100000;
    // SIGXFSZ is ignored, so writing past the limit fails with EFBIG instead of ending the
    // process. The limit and the handler are restored right after the save, so the later writes
    // work.
    const auto vorher = std::signal(SIGXFSZ, SIG_IGN);
    QCOMPARE(setrlimit(RLIMIT_FSIZE, &klein), 0);
    const auto fehler = SpeichereDatei(m, ziel);
    setrlimit(RLIMIT_FSIZE, &alt);
    std::signal(SIGXFSZ, vorher);
    QCOMPARE(fehler.Art, TSpeicherArt::Fehler);
    QVERIFY2(fehler.Meldung.find("log.txt") != std::string::npos, fehler.Meldung.c_str());
    QVERIFY2(fehler.Meldung.find(std::strerror(EFBIG)) != std::string::npos,
             fehler.Meldung.c_str());
    QCOMPARE(Inhalt(ziel), std::string("alter Inhalt\n"));
    // Hidden files are listed too, so a dot-named temporary file would show up.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"log.txt"});

    const auto ok = SpeichereDatei(m, ziel);
    QCOMPARE(ok.Art, TSpeicherArt::Gespeichert);
    QCOMPARE(Inhalt(ziel), LogText(m));
    struct stat st {};
    QCOMPARE(::stat(ziel.c_str(), &st), 0);
    // The replacing file keeps mode 0640.
    QCOMPARE(st.st_mode & 07777, mode_t(0640));
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"log.txt"});
  }

  void saveErrors()
  {
    QTemporaryDir dir;
    TMessung m(1);
    Fuelle(m, 10);
    // A target in a missing directory, and below it a directory as the target: both fail with the
    // path in the message.
    const auto keinVerzeichnis = SpeichereDatei(m, dir.filePath("fehlt/log.txt").toStdString());
    QCOMPARE(keinVerzeichnis.Art, TSpeicherArt::Fehler);
    QVERIFY(keinVerzeichnis.Meldung.find("fehlt") != std::string::npos);
    QVERIFY(QDir(dir.path()).mkdir("ordner.txt"));
    const auto ordner = SpeichereDatei(m, dir.filePath("ordner.txt").toStdString());
    QCOMPARE(ordner.Art, TSpeicherArt::Fehler);
    QVERIFY(ordner.Meldung.find("ordner.txt") != std::string::npos);
    // ordner.txt is a directory and is not listed among files, so no file was left behind.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{});
  }

  void nothingWritten()
  {
    QTemporaryDir dir;
    TMessung m(1);
    Fuelle(m, 10);
    // The QLG extension is refused in either case before anything is written.
    QCOMPARE(SpeichereDatei(m, dir.filePath("a.QLG").toStdString()).Art, TSpeicherArt::QLG);
    QCOMPARE(SpeichereDatei(m, dir.filePath("a.qlg").toStdString()).Art, TSpeicherArt::QLG);
    // A view of a single row, from 4 to 4, counts as an empty range.
    m.ViewFrom = m.ViewTo = 4;
    QCOMPARE(SpeichereDatei(m, dir.filePath("a.txt").toStdString()).Art,
             TSpeicherArt::LeererBereich);
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{});
  }

  void saveThroughLink()
  {
    QTemporaryDir dir;
    const std::string echt = dir.filePath("echt.txt").toStdString();
    const std::string link = dir.filePath("link.txt").toStdString();
    std::ofstream(echt) << "alt";
    fs::create_symlink(echt, link);
    TMessung m(1);
    Fuelle(m, 10);
    QCOMPARE(SpeichereDatei(m, link).Art, TSpeicherArt::Gespeichert);
    // The link stays a link, and the file it points to receives the new text.
    QVERIFY(fs::is_symlink(link));
    QCOMPARE(Inhalt(echt), LogText(m));
  }

  void progress()
  {
    TMessung m(1);
    Fuelle(m, 12000);
    std::vector<double> anteile;
    TSpeicherOptionen o;
    o.Fortschritt = [&](double a) { anteile.push_back(a); };
    QTemporaryDir dir;
    QCOMPARE(SpeichereDatei(m, dir.filePath("a.txt").toStdString(), o).Art,
             TSpeicherArt::Gespeichert);
    // 12000 rows give two reports, at row indices 4999 and 9999, each as a fraction of the row
    // count; there is none at the start or the end.
    QCOMPARE(anteile, (std::vector<double>{4999 / 12000.0, 9999 / 12000.0}));
  }

  // Asked to stop at a report, the save ends there: the old file as it was, no temporary file.
  void cancelled()
  {
    TMessung m(1);
    Fuelle(m, 12000);
    QTemporaryDir dir;
    const std::string ziel = dir.filePath("log.txt").toStdString();
    std::ofstream(ziel) << "alter Inhalt\n";
    int gefragt = 0;
    TSpeicherOptionen o;
    // Abbrechen is asked at each report and says yes the second time. As progress shows, 12000
    // rows give exactly two reports.
    o.Abbrechen = [&] { return ++gefragt == 2; };
    QCOMPARE(SpeichereDatei(m, ziel, o).Art, TSpeicherArt::Abgebrochen);
    QCOMPARE(gefragt, 2);
    QCOMPARE(Inhalt(ziel), std::string("alter Inhalt\n"));
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"log.txt"});
  }
};

QTEST_GUILESS_MAIN(TestLogSchreiber)
#include "tst_logschreiber.moc"
