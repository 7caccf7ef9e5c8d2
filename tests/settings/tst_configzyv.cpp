/*
 * Tests how the device configuration is written: the 16-byte records built by
 * KonfigurationsSaetze, SchreibeKonfiguration carrying over old records and replacing the file
 * through SchreibeDateiSicher, and conversion between date values and seconds since 1980. Saetze
 * parses a written buffer back into TSatz records so each field can be compared. WerkNT takes the
 * first factory preset with a fixed clock time. init clears the expert mode before each test, and
 * initTestCase sets English for the messages.
 */
#include <QtTest>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <sstream>

#include "configzyv.h"
#include "hilfen.h"
#include "sicherdatei.h"
#include "voreinst.h"

namespace {

// One parsed record: code, value, two masks, the type byte and the time field.
struct TSatz {
  uint16_t Parameter, Wert, Maske1, Maske2;
  uint8_t Typ;
  uint32_t Zeit;
};

uint16_t U16(const std::string& b, size_t at)
{
  return uint16_t(uint8_t(b[at]) | uint8_t(b[at + 1]) << 8);
}

std::vector<TSatz> Saetze(const std::string& bytes)
{
  std::vector<TSatz> r;
  for (size_t i = 0; i + 16 <= bytes.size(); i += 16) {
    // Bytes 8 to 10 of every record must be zero; byte 11 is the type and bytes 12 to 15 the
    // little-endian time.
    for (size_t k = 8; k <= 10; ++k) Q_ASSERT(bytes[i + k] == 0);
    r.push_back({U16(bytes, i), U16(bytes, i + 2), U16(bytes, i + 4), U16(bytes, i + 6),
                 uint8_t(bytes[i + 11]), uint32_t(U16(bytes, i + 12) | U16(bytes, i + 14) << 16)});
  }
  return r;
}

TConfigZYV WerkNT()
{
  std::vector<TVoreinst> l;
  WerksVoreinstellungen(l);
  TConfigZYV c;
  // at(0) throws if the factory list is empty.
  c.Einstellwerte = l.at(0).Einstellwerte;
  c.Zeit = EncodeDateTime({2026, 3, 4, 5, 6, 7, 0});
  return c;
}

std::string Satz(uint8_t typ, uint8_t fuellung)
{
  // Fills all 16 bytes with one value and puts the type at byte 11, so that carry-over can be
  // tested on the type alone.
  std::string s(16, char(fuellung));
  s[11] = char(typ);
  return s;
}

}  // namespace

class TestConfigZyv : public QObject {
  Q_OBJECT
  QTemporaryDir dir_;
  QString Pfad(const char* name) const { return dir_.filePath(name); }

 private slots:
  void initTestCase()
  {
    Sprache = l_en;
    QVERIFY(dir_.isValid());
  }
  void init() { Expertenmodus = false; }

  void factoryNtWithoutTimers()
  {
    const std::string pfad = Pfad("nt.zyv").toStdString();
    SchreibeKonfiguration(WerkNT(), pfad);
    const std::string b = LeseDatei(pfad);
    QCOMPARE(int(b.size()), 8 * 16);
    const auto s = Saetze(b);
    // Seven settings come first in this order, each typed 0x40 with time 0xFFFFFFFF; the clock
    // follows as record 7.
    const std::vector<uint16_t> params = {0x0101, 0x0106, 0x0100, 0x0118, 0x0102, 0x0104, 0x0119};
    for (size_t i = 0; i < params.size(); ++i) {
      QCOMPARE(s[i].Parameter, params[i]);
      QCOMPARE(s[i].Typ, uint8_t(0x40));
      QCOMPARE(s[i].Zeit, 0xFFFFFFFFu);
    }
    QCOMPARE(s[0].Wert, uint16_t(0));
    QCOMPARE(s[6].Wert, uint16_t(2));
    // Record 2 as raw bytes: code 0x0100, value 3, masks 0x00FF, bytes 8–10 zero, type 0x40.
    QCOMPARE(QByteArray::fromStdString(b.substr(2 * 16, 16)).toHex(' '),
             QByteArray("00 01 03 00 ff 00 ff 00 00 00 00 40 ff ff ff ff"));
    // The clock: seconds since 1980 in bytes 0..3.
    const uint32_t sek = DatumZuSekunden(EncodeDateTime({2026, 3, 4, 5, 6, 7, 0}));
    QCOMPARE(s[7].Typ, uint8_t(0x90));
    QCOMPARE(uint32_t(s[7].Parameter | s[7].Wert << 16), sek);
    QCOMPARE(s[7].Maske1, uint16_t(0));
    QCOMPARE(s[7].Maske2, uint16_t(0));
    // The clock record's time field is 0xFFFFFFFE, one below the 0xFFFFFFFF of the settings.
    QCOMPARE(s[7].Zeit, 0xFFFFFFFEu);
  }

  void expertModeWritesInternalSettings()
  {
    TConfigZYV c = WerkNT();
    c.Einstellwerte[eBatKap279] = 1234;
    c.Einstellwerte[eTemperatur275] = -1;  // left out
    c.Einstellwerte[eHochpass] = -1;
    const auto s = Saetze(KonfigurationsSaetze(c, true));
    // 27 settings with a mask, minus the two left out, plus the clock.
    QCOMPARE(int(s.size()), 26);
    int mit010E = 0;
    for (const auto& x : s) {
      QVERIFY(x.Parameter != 0x0113 && x.Parameter != 0x0100);
      mit010E += x.Parameter == 0x010E;
      if (x.Parameter == 0x0117) QCOMPARE(x.Wert, uint16_t(1234));
      if (x.Parameter == 0x0117) QCOMPARE(x.Maske2, uint16_t(0xFFFF));
    }
    // Code 0x010E appears in two records in expert mode. Without expert mode only the six
    // remaining preset settings and the clock are written.
    QCOMPARE(mit010E, 2);
    QCOMPARE(int(Saetze(KonfigurationsSaetze(c, false)).size()), 7);
  }

  void timers_data()
  {
    QTest::addColumn<bool>("ein");
    QTest::addColumn<bool>("aus");
    QTest::addColumn<QByteArray>("typen");
    QTest::newRow("none") << false << false << QByteArray("\x90");
    QTest::newRow("on only") << true << false << QByteArray("\x10\x90");
    // An off time alone writes no timer record.
    QTest::newRow("off only") << false << true << QByteArray("\x90");
    QTest::newRow("both") << true << true << QByteArray("\x10\x20\x40\x40\x90");
  }
  void timers()
  {
    QFETCH(bool, ein);
    QFETCH(bool, aus);
    QFETCH(QByteArray, typen);
    TConfigZYV c;
    // With every setting at -1, only timer and clock records are written.
    c.Einstellwerte.fill(-1);
    if (ein) c.SetEinschaltzeit(EncodeDateTime({2026, 1, 1, 12, 0, 0, 0}));
    if (aus) c.SetAusschaltzeit(EncodeDateTime({2026, 1, 3, 0, 0, 0, 0}));
    const auto s = Saetze(KonfigurationsSaetze(c, false));
    QByteArray t;
    for (const auto& x : s) t += char(x.Typ);
    QCOMPARE(t, typen);
    if (ein && aus) {
      QCOMPARE(s[0].Zeit, c.Einschaltzeit);
      QCOMPARE(s[0].Parameter | s[0].Wert | s[0].Maske1 | s[0].Maske2, 0);
      for (int i = 1; i <= 3; ++i) QCOMPARE(s[i].Zeit, c.Ausschaltzeit);
      // Record 2 is code 0x13 with second mask 2, and record 3 is code 0x16 with second mask 1;
      // record 0 is blank apart from its time.
      QCOMPARE(s[2].Parameter, uint16_t(0x13));
      QCOMPARE(s[2].Maske2, uint16_t(2));
      QCOMPARE(s[3].Parameter, uint16_t(0x16));
      QCOMPARE(s[3].Maske2, uint16_t(1));
      QCOMPARE(s[3].Maske1 | s[3].Wert, 0);
      // The two times set lie 36 hours apart, and the stored fields differ by 36·3600, so they
      // count seconds.
      QCOMPARE(c.Ausschaltzeit - c.Einschaltzeit, 36u * 3600u);
    }
  }

  void carryOver_data()
  {
    QTest::addColumn<QByteArray>("alt");
    QTest::addColumn<QByteArray>("erwartet");
    const std::string a = Satz(0xA0, 0x11), b = Satz(0xA0, 0x22), x = Satz(0x40, 0xA0);
    QTest::newRow("second of three")
        << QByteArray::fromStdString(x + a + x) << QByteArray::fromStdString(a);
    QTest::newRow("order kept") << QByteArray::fromStdString(b + x + a)
                                << QByteArray::fromStdString(b + a);
    QTest::newRow("odd length drops the short tail")
        << QByteArray::fromStdString(a + b.substr(0, 15)) << QByteArray::fromStdString(a);
    QTest::newRow("shorter than a record") << QByteArray("\xA0\xA0\xA0") << QByteArray();
    QTest::newRow("empty") << QByteArray() << QByteArray();
    QByteArray muell(1003, '\0');
    // The bytes follow (i·37+11) mod 251, so 1003 bytes give 62 full records and an 11-byte tail.
    // The expected result is built by the same type test at byte 11.
    for (int i = 0; i < muell.size(); ++i) muell[i] = char((i * 37 + 11) % 251);
    QByteArray muellA0;
    for (int i = 0; i + 16 <= muell.size(); i += 16)
      if (uchar(muell[i + 11]) == 0xA0) muellA0 += muell.mid(i, 16);
    QTest::newRow("garbage") << muell << muellA0;
  }
  void carryOver()
  {
    QFETCH(QByteArray, alt);
    QFETCH(QByteArray, erwartet);
    const std::string pfad = Pfad("carry.zyv").toStdString();
    SchreibeDatei(pfad, alt.toStdString());
    const TConfigZYV c = WerkNT();
    SchreibeKonfiguration(c, pfad);
    const std::string neu = LeseDatei(pfad);
    // The kept records come first, then exactly what KonfigurationsSaetze gives without expert
    // mode; A0Saetze yields the same prefix.
    QCOMPARE(QByteArray::fromStdString(neu.substr(0, erwartet.size())), erwartet);
    QCOMPARE(neu.substr(erwartet.size()), KonfigurationsSaetze(c, false));
    QCOMPARE(QByteArray::fromStdString(A0Saetze(alt.toStdString())), erwartet);
  }

  void failedWriteKeepsOldFile()
  {
    const std::string pfad = Pfad("voll.zyv").toStdString();
    std::string alt;
    for (int i = 0; i < 20; ++i) alt += Satz(0xA0, uint8_t(i));
    SchreibeDatei(pfad, alt);
    QString meldung;
    {
      // The 320-byte old file already exists; the limit only stops the new content from being
      // written in full. The block lifts the limit before the checks below.
      TDateigrenzeFuerTest grenze(100);  // the new file cannot be written completely
      try {
        SchreibeKonfiguration(WerkNT(), pfad);
      } catch (const std::runtime_error& e) {
        meldung = QString::fromStdString(e.what());
      }
    }
    // The message names the file the user chose, not the temporary one, and says why.
    QCOMPARE(meldung,
             QString::fromStdString("Could not write \"" + pfad + "\": " + std::strerror(EFBIG)));
    QCOMPARE(LeseDatei(pfad), alt);
    // No temporary file is left next to the target.
    QCOMPARE(QDir(dir_.path()).entryList({"voll.zyv*"}, QDir::Files), QStringList{"voll.zyv"});
    // A writer that throws halfway leaves the old file too.
    QVERIFY_THROWS_EXCEPTION(std::logic_error, SchreibeDateiSicher(pfad, [](std::ostream& o) {
                               o << "halb";
                               throw std::logic_error("halfway");
                             }));
    QCOMPARE(LeseDatei(pfad), alt);
    // A directory in the way is refused without harm.
    QVERIFY(QDir(dir_.path()).mkdir("CONFIG.ZYV"));
    QVERIFY_THROWS_EXCEPTION(std::runtime_error,
                             SchreibeKonfiguration(WerkNT(), Pfad("CONFIG.ZYV").toStdString()));
    QVERIFY(QFileInfo(Pfad("CONFIG.ZYV")).isDir());
  }

  void timeConversions_data()
  {
    QTest::addColumn<double>("zeit");
    QTest::addColumn<uint>("sekunden");
    const double e = EncodeDate(1980, 1, 1);
    QTest::newRow("one day") << EncodeDate(1980, 1, 2) << 86400u;
    // Times before 1980 and NaN give 0, 1.5 seconds rounds to 2, and 2^32 + 5 seconds wraps to 5.
    QTest::newRow("before 1980") << EncodeDate(1979, 12, 31) << 0u;
    QTest::newRow("the epoch") << e << 0u;
    QTest::newRow("one and a half") << e + 1.5 / 86400 << 2u;
    QTest::newRow("NaN") << std::nan("") << 0u;
    QTest::newRow("2026") << EncodeDateTime({2026, 1, 1, 12, 0, 0, 0}) << 1451736000u;
    QTest::newRow("beyond 32 bits wraps") << e + 4294967296.0 / 86400 + 5.0 / 86400 << 5u;
  }
  void timeConversions()
  {
    QFETCH(double, zeit);
    QFETCH(uint, sekunden);
    QCOMPARE(DatumZuSekunden(zeit), uint32_t(sekunden));
    // The round trip is checked only above 10 seconds, which skips the rows clamped or rounded to
    // 0 or 2.
    if (sekunden > 10) QCOMPARE(DatumZuSekunden(SekundenZuDatum(sekunden)), uint32_t(sekunden));
  }

  void backFromSeconds()
  {
    QCOMPARE(SekundenZuDatum(86400), EncodeDate(1980, 1, 2));
    QCOMPARE(SekundenZuDatum(0), EncodeDate(1980, 1, 1));
    // 0xFFFFFFFF seconds, the largest count that fits, converts to the text shown.
    QCOMPARE(FormatDateTime("yyyy-mm-dd hh:nn:ss", SekundenZuDatum(0xFFFFFFFFu)),
             std::string("2116-02-07 06:28:15"));
  }
};

QTEST_GUILESS_MAIN(TestConfigZyv)
#include "tst_configzyv.moc"
