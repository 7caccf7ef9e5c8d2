#include <QtTest>

#include "wave.h"

namespace {
std::unique_ptr<TRIFFchunk> Chunk(int rate, std::vector<uint8_t> samples)
{
  auto c = std::make_unique<TRIFFchunk>();
  c->Formatcode = 1;
  c->Kanalzahl = 1;
  c->Bits = 8;
  c->Abtastrate = rate;
  c->Samples = std::move(samples);
  return c;
}
}  // namespace

class TestWave : public QObject {
  Q_OBJECT
 private slots:
  void oneSecondAt8000Hz()
  {
    std::vector<uint8_t> s(8000);
    for (size_t i = 0; i < s.size(); ++i) s[i] = uint8_t(128 + ((i / 4) % 2 ? 50 : -50) * (i < 4000 ? 1 : 0));
    TWaveFile w(Chunk(8000, s), "/tmp/a.wav", 100.0);
    QCOMPARE(w.Bloecke(), 100);
    QCOMPARE(w.Endzeit, 100.0 + 1.0 / 86400);
    QCOMPARE(w.Startindex, -1);
    QCOMPARE(w.Rechteck, LeeresRechteck);
    // The loud first half reaches 1, the silent second half is 0.
    QCOMPARE(*std::max_element(w.Pegel.begin(), w.Pegel.end()), 1.0);
    QCOMPARE(w.Pegel[10], 1.0);
    QCOMPARE(w.Pegel[80], 0.0);
  }

  void blockValues()
  {
    // 400 Hz: blocks of 4 samples, s0 = 4b, s1 = 4b + 4 (both ends inclusive).
    std::vector<uint8_t> s = {0, 0, 0, 0, 10, 0, 0, 0, 0, 0};
    TWaveFile w(Chunk(400, s), "a.wav", 0);
    QCOMPARE(w.Bloecke(), 2);  // nearest(9 / 400 / 0.01) = nearest(2.25)
    // Block 0: samples 0..4, mean 2, sqrt(4·4 + 64) / 5 = sqrt(80) / 5; block 1: samples 4..8,
    // the same. Both are the largest, so both become 1.
    QCOMPARE(w.Pegel[0], 1.0);
    QCOMPARE(w.Pegel[1], 1.0);
  }

  void silenceIsZero()
  {
    TWaveFile w(Chunk(8000, std::vector<uint8_t>(800, 128)), "a.wav", 0);
    QCOMPARE(w.Bloecke(), 10);
    for (double p : w.Pegel) QCOMPARE(p, 0.0);
  }

  void quietStaysQuiet()
  {
    // The largest block counts as at least 0.1, so a faint signal is not blown up.
    std::vector<uint8_t> s(800, 128);
    s[5] = 129;
    TWaveFile w(Chunk(8000, s), "a.wav", 0);
    QVERIFY(w.Pegel[0] > 0 && w.Pegel[0] < 1);
  }

  void lyingHeaders()
  {
    TWaveFile ohneRate(Chunk(0, std::vector<uint8_t>(100, 7)), "a.wav", 5);
    QCOMPARE(ohneRate.Bloecke(), 0);
    QCOMPARE(ohneRate.Endzeit, 5.0);
    TWaveFile langsam(Chunk(1, std::vector<uint8_t>(100, 7)), "a.wav", 5);
    QVERIFY(langsam.Bloecke() <= 100);
    TWaveFile leer(Chunk(8000, {}), "a.wav", 5);
    QCOMPARE(leer.Bloecke(), 0);
    TWaveFile ohneDaten(nullptr, "a.wav", 5);
    QCOMPARE(ohneDaten.Bloecke(), 0);
  }
};

QTEST_APPLESS_MAIN(TestWave)
#include "tst_wave.moc"
