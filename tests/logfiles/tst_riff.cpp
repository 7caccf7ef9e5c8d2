/*
 * Checks the RIFF/WAVE reader on files built in memory with the wavbau helpers. LiesRiff takes
 * either bytes or a stream, and both must give the same samples. LadeWaveFile reads a file from
 * disk, and TWaveFile derives the end time from a parsed chunk. Refused inputs must throw
 * runtime_error with one fixed text. Accepted inputs are checked for the sample bytes kept and the
 * bit depth, including cut, lying, oversized and repeated chunks.
 */
#include <QTemporaryDir>
#include <QtTest>
#include <fstream>
#include <sstream>

#include "riff.h"
#include "wavbau.h"

using namespace wavbau;

Q_DECLARE_METATYPE(std::string)
Q_DECLARE_METATYPE(std::vector<uint8_t>)

namespace {
// Passes a string's bytes to the pointer-and-length overload of LiesRiff.
std::unique_ptr<TRIFFchunk> Lies(const std::string& s)
{
  return LiesRiff(reinterpret_cast<const uint8_t*>(s.data()), s.size());
}
}  // namespace

class TestRiff : public QObject {
  Q_OBJECT
 private slots:
  void oneSecondFromFile()
  {
    QTemporaryDir dir;
    const std::string pfad = dir.filePath("eins.wav").toStdString();
    std::vector<uint8_t> s(8000);
    // 8000 alternating bytes at 8000 Hz make one second of mono 8-bit sound.
    for (size_t i = 0; i < s.size(); ++i) s[i] = static_cast<uint8_t>(i % 2 ? 200 : 56);
    std::ofstream(pfad, std::ios::binary) << Mono8(8000, s);
    auto w = LadeWaveFile(pfad, 45000.5);
    QCOMPARE(w->Chunk->Formatcode, 1);
    QCOMPARE(w->Chunk->Kanalzahl, 1);
    QCOMPARE(w->Chunk->Bits, 8);
    QCOMPARE(w->Chunk->Abtastrate, 8000);
    QVERIFY(w->Chunk->Samples == s);
    QCOMPARE(w->Bloecke(), 100);
    QCOMPARE(w->Startzeit, 45000.5);
    // Times are in days, so one second adds 1 / 86400.
    QCOMPARE(w->Endzeit, 45000.5 + 1.0 / 86400);
    // No row has been assigned yet, so Startindex is -1.
    QCOMPARE(w->Startindex, -1);
    QCOMPARE(w->Dateiname, pfad);
  }

  void streamAndBytesAgree()
  {
    const std::string f = Mono8(8000, {1, 2, 3, 4, 5});
    std::istringstream in(f);
    QVERIFY(LiesRiff(in)->Samples == Lies(f)->Samples);
  }

  void missingFileThrows()
  {
    // A missing file throws instead of returning an empty result.
    QVERIFY_THROWS_EXCEPTION(std::runtime_error, LadeWaveFile("/nonexistent/x.wav", 0));
  }

  void refused_data()
  {
    QTest::addColumn<std::string>("datei");
    const std::string fmt = Fmt(1, 8000, 8) + Chunk("data", "abc");
    QTest::newRow("RIFX") << Riff(fmt, "RIFX");
    // The header carries a length of 4 but WAVX instead of WAVE.
    QTest::newRow("not WAVE") << std::string("RIFF\4\0\0\0WAVX", 12) + fmt;
    QTest::newRow("empty") << std::string();
    // Eleven bytes, one short of the 12-byte RIFF header.
    QTest::newRow("eleven bytes") << std::string("RIFF\0\0\0\0WAV", 11);
    QTest::newRow("log file") << std::string("BBBr Date;\"X\";\"Y\";\"Z\";User\n");
    // No "fmt " before the data: no frame size to take samples by.
    QTest::newRow("data first") << Riff(Chunk("data", "abc") + Fmt(1, 8000, 8));
    // 4 bits give no whole byte per frame.
    QTest::newRow("4-bit frames") << Riff(Fmt(1, 8000, 4) + Chunk("data", "abc"));
  }
  void refused()
  {
    QFETCH(std::string, datei);
    try {
      Lies(datei);
      QFAIL("no error");
    } catch (const std::runtime_error& e) {
      // Every refused input gives the same message.
      QCOMPARE(std::string(e.what()), std::string("TRiffChunk.Create: Invalid File"));
    }
  }

  void samples_data()
  {
    QTest::addColumn<std::string>("datei");
    QTest::addColumn<std::vector<uint8_t>>("erwartet");
    QTest::addColumn<int>("bits");
    // 16-bit: the low byte of every sample; a frame cut off at the end does not count.
    QTest::newRow("16-bit") << Riff(Fmt(1, 8000, 16) +
                                    Chunk("data", std::string("\x01\x80\x02\x81\x03", 5)))
                            << std::vector<uint8_t>{1, 2} << 16;
    // Stereo 8-bit: every byte is a frame of its own.
    QTest::newRow("stereo 8-bit") << Riff(Fmt(2, 8000, 8) + Chunk("data", "\x10\x20\x30\x40"))
                                  << std::vector<uint8_t>{0x10, 0x20, 0x30, 0x40} << 8;
    // 24-bit: frames abc and def give their first bytes, a and d; the trailing g is a cut frame
    // and is dropped.
    QTest::newRow("24-bit") << Riff(Fmt(1, 8000, 24) + Chunk("data", "abcdefg"))
                            << std::vector<uint8_t>{'a', 'd'} << 24;
    // The LIST chunk between them is skipped, and the bytes of both data chunks are joined.
    QTest::newRow("two data chunks append")
        << Riff(Fmt(1, 8000, 8) + Chunk("data", "ab") + Chunk("LIST", "xyz!") + Chunk("data", "c"))
        << std::vector<uint8_t>{'a', 'b', 'c'} << 8;
    // No pad byte after an odd length: the next chunk starts right after it.
    QTest::newRow("odd chunk, no pad")
        << Riff(Fmt(1, 8000, 8) + Chunk("LIST", "xyz") + Chunk("data", "q"))
        << std::vector<uint8_t>{'q'} << 8;
    // A length that promises more than the file holds: what arrived stays.
    QTest::newRow("lying data length") << Riff(Fmt(1, 8000, 8) + Chunk("data", "12345", 99999999))
                                       << std::vector<uint8_t>{'1', '2', '3', '4', '5'} << 8;
    // The junk chunk claims 50000000 bytes, but the file ends first; the data already read is
    // kept.
    QTest::newRow("lying unknown length")
        << Riff(Fmt(1, 8000, 8) + Chunk("data", "1") + Chunk("junk", "zz", 50000000))
        << std::vector<uint8_t>{'1'} << 8;
    // 100 MiB or more ends reading, before the chunk's bytes are read.
    QTest::newRow("100 MiB chunk") << Riff(Fmt(1, 8000, 8) + Chunk("data", "12") +
                                           Chunk("data", "34", 104857600) + Chunk("data", "5"))
                                   << std::vector<uint8_t>{'1', '2'} << 8;
    // 0xFFFFFFFF lies above the limit of 104857600 bytes, so reading ends before this chunk as
    // well.
    QTest::newRow("4 GiB chunk") << Riff(Fmt(1, 8000, 8) + Chunk("data", "12") +
                                         Chunk("data", "34", 0xFFFFFFFF))
                                 << std::vector<uint8_t>{'1', '2'} << 8;
    // One byte under the limit the chunk is read, and the two bytes actually present are kept.
    QTest::newRow("just below 100 MiB, truncated")
        << Riff(Fmt(1, 8000, 8) + Chunk("data", "34", 104857599)) << std::vector<uint8_t>{'3', '4'}
        << 8;
    // Three trailing bytes are fewer than a chunk header of 8, so they are ignored.
    QTest::newRow("cut inside a chunk header")
        << Riff(Fmt(1, 8000, 8) + Chunk("data", "ab")) + "dat" << std::vector<uint8_t>{'a', 'b'}
        << 8;
    // Without a fmt chunk there are no samples and Bits stays 0.
    QTest::newRow("no chunks") << Riff("") << std::vector<uint8_t>{} << 0;
    // A short "fmt " chunk sets the fields it holds.
    QTest::newRow("short fmt") << Riff(Fmt(1, 8000, 8) + Chunk("fmt ", std::string("\1\0\2\0", 4)) +
                                       Chunk("data", "xy"))
                               << std::vector<uint8_t>{'x', 'y'} << 8;
  }
  void samples()
  {
    QFETCH(std::string, datei);
    QFETCH(std::vector<uint8_t>, erwartet);
    QFETCH(int, bits);
    auto c = Lies(datei);
    // The kept bytes and Bits must match the row; in the short fmt row, Bits keeps 8 from the
    // first fmt chunk.
    QCOMPARE(c->Samples, erwartet);
    QCOMPARE(c->Bits, bits);
  }

  void stereoDoublesTheDuration()
  {
    std::vector<uint8_t> s(16000, 128);
    const std::string f = Riff(Fmt(2, 8000, 8) + Chunk("data", Bytes(s)));
    TWaveFile w(Lies(f), "s.wav", 0);
    QCOMPARE(w.Chunk->Kanalzahl, 2);
    // Each stereo byte counts as a frame, so 16000 frames at 8000 Hz last 2 seconds, or 2 / 86400
    // days from a start of 0.
    QCOMPARE(w.Endzeit, 2.0 / 86400);
  }

  void fmtFields()
  {
    // The fourth argument sets the format code; 0xFFFE and three channels are kept as read.
    auto c = Lies(Riff(Fmt(3, 44100, 16, 0xFFFE) + Chunk("data", "")));
    QCOMPARE(c->Formatcode, 0xFFFE);
    QCOMPARE(c->Kanalzahl, 3);
    QCOMPARE(c->Abtastrate, 44100);
    QCOMPARE(c->Bits, 16);
    // A rate beyond 31 bits is stored as read; the recording then has no duration.
    auto d = Lies(Riff(Fmt(1, 0xFFFFFFFF, 8) + Chunk("data", "abc")));
    TWaveFile w(std::move(d), "x.wav", 1.0);
    // 0xFFFFFFFF read into a signed 32-bit field is -1.
    QCOMPARE(w.Chunk->Abtastrate, -1);
    QCOMPARE(w.Endzeit, 1.0);
    // No levels are computed either.
    QVERIFY(w.Pegel.empty());
  }
};

QTEST_GUILESS_MAIN(TestRiff)
#include "tst_riff.moc"
