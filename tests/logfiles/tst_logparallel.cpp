#include <QDir>
#include <QTemporaryDir>
#include <QtTest>
#include <climits>
#include <filesystem>
#include <fstream>

#include "loghilfe.h"
#include "logschreiber.h"
#include "logvergleich.h"
#include "wavbau.h"

using namespace loghilfe;

namespace {

// Reads `text` as today, one line after the other, and on all cores in blocks of `block`
// bytes; "" when both give the same, else the difference.
std::string Vergleiche(const std::string& text, size_t block, const std::string& dir)
{
  TLadeOptionen eins;
  eins.Breite = 50;
  eins.ParallelAb = INT64_MAX;
  TLadeOptionen alle = eins;
  alle.ParallelAb = 0;
  alle.Blockgroesse = block;
  alle.Helfer = 2;
  TMessung a(1), b(1);
  const TLadeErgebnis ea = Lies(a, text, dir, eins);
  const TLadeErgebnis eb = Lies(b, text, dir, alle);
  const std::string u = logvergleich::Unterschied(a, ea, b, eb);
  return u.empty() ? u : "blocks of " + std::to_string(block) + " bytes: " + u;
}

// Every block size from one byte to the whole text: every line falls on a split point, and
// every line is longer than some block.
std::string JedeTeilung(const std::string& text, const std::string& dir)
{
  for (size_t block = 1; block <= text.size() + 1; ++block) {
    const std::string u = Vergleiche(text, block, dir);
    if (!u.empty()) return u;
  }
  return {};
}

std::string Zeile(int sekunde, const std::string& rest = "1;2;")
{
  char t[48];
  std::snprintf(t, sizeof t, "14.03.2024 09:%02d:%02d,000;", sekunde / 60, sekunde % 60);
  return t + rest + "\n";
}

std::string Zeilen(int von, int bis)
{
  std::string s;
  for (int i = von; i < bis; ++i)
    s += Zeile(i, std::to_string(i) + ",5;" + std::to_string(-i) + ";");
  return s;
}

std::string MitEnde(std::string s, const char* ende)
{
  std::string t;
  for (char c : s) c == '\n' ? t += ende : t += c;
  return t;
}

}  // namespace

class TestLogParallel : public QObject {
  Q_OBJECT
 private slots:
  // Small logs split at every line: rows, values, markers, comments, records, every end of
  // reading and every message as the sequential reader gives them.
  void sameAsOneLineAfterTheOther_data()
  {
    QTest::addColumn<std::string>("text");
    const std::string k = Kopf2;
    QTest::newRow("rows") << k + Zeilen(0, 12);
    QTest::newRow("comments and faults")
        << k + Zeilen(0, 3) + Zeile(3, "1;2;Cabc") + Zeile(4, "1;2;E") + Zeile(5, "1;2; c414243 ") +
               Zeile(6, "1;2;#x") + Zeile(7, "1;2;E;x") + Zeile(8, "1;2;\"C a;b\"") + Zeilen(9, 12);
    QTest::newRow("records between rows")
        << k + Zeilen(0, 3) + "#C1 K,K,0,\" 5.0E+0000\"\n#R1 7\n" + Zeilen(3, 8) +
               "#TTitel\n#R2 5\n#C0 x\n" + Zeile(8, "1;2;Cnach") + Zeile(9, "1;2;E") +
               "#C9 K,K,1,2\n" + Zeile(10, "1;2;Czuletzt");
    QTest::newRow("unknown record ends") << k + Zeilen(0, 4) + "#X\n" + Zeilen(4, 8);
    QTest::newRow("bad date: message")
        << k + Zeilen(0, 4) + "32.03.2024 09:00:04,000;1;2;\n" + Zeilen(5, 8);
    QTest::newRow("bad record number: message") << k + Zeilen(0, 4) + "#Cx 1\n" + Zeilen(4, 8);
    QTest::newRow("time window ends")
        << k + Zeilen(0, 4) + "14.03.2024 08:44:00,000;1;2;\n" + Zeilen(5, 8);
    QTest::newRow("too few items end") << k + Zeilen(0, 4) + Zeile(4, "1") + Zeilen(5, 8);
    QTest::newRow("no digit ends")
        << k + Zeilen(0, 4) + "x4.03.2024 09:00:04,000;1;2;\n" + Zeilen(5, 8);
    QTest::newRow("skipped lines")
        << k + "\n\n" + Zeilen(0, 2) + "#\nkein Komma\n\n" + Zeilen(2, 5);
    QTest::newRow("CR LF") << MitEnde(k + Zeilen(0, 6) + "#TT\n", "\r\n");
    QTest::newRow("CR") << MitEnde(k + Zeilen(0, 6) + "#TT\n", "\r");
    QTest::newRow("mixed ends") << k + "\r\n" + MitEnde(Zeilen(0, 3), "\r") + "\n\r" +
                                       MitEnde(Zeilen(3, 6), "\r\n") + "\r\r\n";
    QTest::newRow("last line without end") << k + Zeilen(0, 5) + "#TEnde";
    QTest::newRow("line longer than blocks")
        << k + Zeilen(0, 3) + Zeile(3, "1;2;C" + std::string(700, 'x')) + Zeilen(4, 6);
    QTest::newRow("header only") << k;
    QTest::newRow("no channels") << std::string("BBr Date;User\n") + Zeilen(0, 4);
    QTest::newRow("refused") << std::string("kein Kopf\n") + Zeilen(0, 4);
  }
  void sameAsOneLineAfterTheOther()
  {
    QFETCH(std::string, text);
    const std::string u = JedeTeilung(text, "/nonexistent-zyv");
    QVERIFY2(u.empty(), u.c_str());
  }

  // Recordings are loaded by the worker threads: found, missing, broken (a message with the
  // row), and with a comment in the same remark.
  void recordings()
  {
    QTemporaryDir d;
    const std::string dir = d.path().toStdString();
    Schreibe(dir + "/ton.wav", wavbau::Mono8(8000, std::vector<uint8_t>(4000, 100)));
    Schreibe(dir + "/kaputt.wav", "RIFX0000WAVE");
    const std::string text = Kopf2 + Zeilen(0, 2) + Zeile(2, "1;2;Aton.wav") +
                             Zeile(3, "1;2;Afehlt.wav") + "#TT\n" +
                             Zeile(4, "1;2;Aton.wav Challo") + Zeilen(5, 7) +
                             Zeile(7, "1;2;Akaputt.wavc41") + Zeilen(8, 9);
    const std::string u = JedeTeilung(text, dir);
    QVERIFY2(u.empty(), u.c_str());
  }

  // The fixtures of the reader tests and the fuzz seeds, split at every line.
  void fixturesAndFuzzSeeds()
  {
    int dateien = 0;
    for (const char* ordner : {ZYV_TESTDATA "/logfiles", ZYV_TESTDATA "/../../fuzz/seeds/log"}) {
      for (const auto& e : std::filesystem::directory_iterator(ordner)) {
        if (e.path().extension() == ".wav") continue;
        std::ifstream f(e.path(), std::ios::binary);
        const std::string text((std::istreambuf_iterator<char>(f)), {});
        const std::string u = JedeTeilung(text, ZYV_TESTDATA "/logfiles");
        QVERIFY2(u.empty(), (e.path().string() + ": " + u).c_str());
        ++dateien;
      }
    }
    QVERIFY(dateien >= 12);
  }

  // A line beyond the longest a log may hold, after rows: the same message and rows.
  void lineBeyondTheLimit()
  {
    std::string text = Kopf2 + Zeilen(0, 3);
    text += Zeile(3, "1;2;C" + std::string(MaxZeilenLaenge, 'x')) + Zeilen(4, 6);
    const std::string u = Vergleiche(text, 1 << 20, "/nonexistent-zyv");
    QVERIFY2(u.empty(), u.c_str());
    TMessung m(1);
    TLadeOptionen o;
    o.ParallelAb = 0;
    o.Helfer = 2;
    const TLadeErgebnis erg = Lies(m, text, "/nonexistent-zyv", o);
    QCOMPARE(m.Zeiten.size(), size_t(3));
    QCOMPARE(erg.Meldungen.size(), size_t(1));
    QVERIFY(erg.Meldungen[0].rfind("Line longer than 64 MiB\r\n3\r\n", 0) == 0);
  }

  // A log of many blocks, read with the default block size.
  void manyBlocks()
  {
    std::string text = Kopf2;
    for (int i = 0; i < 200000; ++i) {
      text += Zeile(i % 3600, std::to_string(i % 977) + "," + std::to_string(i % 10) + ";" +
                                  std::to_string(i % 13) + ";");
      if (i % 5000 == 17) text += "14.03.2024 09:00:00,000;1;1;E\n";
      if (i % 30000 == 5) text += "14.03.2024 09:00:00,000;1;1;Cmitte\n";
    }
    text += "#R10 150000\n#TViele\n";
    QVERIFY(text.size() > (size_t(4) << 20));
    const std::string u = Vergleiche(text, TLadeOptionen().Blockgroesse, "/nonexistent-zyv");
    QVERIFY2(u.empty(), u.c_str());
  }

  // Asked to stop, either reader leaves the measurement read before as it was.
  void cancelled_data()
  {
    QTest::addColumn<bool>("parallel");
    QTest::newRow("one line after the other") << false;
    QTest::newRow("on all cores") << true;
  }
  void cancelled()
  {
    QFETCH(bool, parallel);
    TMessung m(1);
    QCOMPARE(Lies(m, Kopf2 + Zwei + "#TVorher\n").Art, TLadeArt::Gelesen);
    m.Angezeigt[1] = true;
    m.Geaendert = true;
    const std::string vorher = LogText(m);
    std::string text = Kopf2;
    for (int i = 0; i < 4; ++i) text += Zeilen(0, 3000);  // asked at rows 4999 and 9999
    TLadeOptionen o;
    o.ParallelAb = parallel ? 0 : INT64_MAX;
    o.Blockgroesse = 4096;
    o.Helfer = 2;
    int gefragt = 0;
    o.Abbrechen = [&] { return ++gefragt == 2; };
    const TLadeErgebnis erg = Lies(m, text, "/nonexistent-zyv", o);
    QCOMPARE(erg.Art, TLadeArt::Abgebrochen);
    QVERIFY(erg.Meldungen.empty());
    QCOMPARE(gefragt, 2);
    QCOMPARE(LogText(m), vorher);
    QVERIFY(m.Geaendert);
    QVERIFY(m.Angezeigt[1]);
  }
};

QTEST_GUILESS_MAIN(TestLogParallel)
#include "tst_logparallel.moc"
