#include <QtTest>
#include <sstream>

#include "zeilenleser.h"

namespace {
std::vector<std::string> Zeilen(const std::string& text, size_t block, size_t max = SIZE_MAX,
                                std::vector<bool>* zuLang = nullptr)
{
  std::istringstream in(text);
  TZeilenleser leser(in, block, max);
  std::vector<std::string> r;
  std::string_view z;
  while (leser.Naechste(z)) {
    r.emplace_back(z);
    if (zuLang) zuLang->push_back(leser.ZuLang());
  }
  return r;
}
// The lines of the blocks of whole lines of about `groesse` bytes that follow a first line
// read with Naechste(); and whether the stream was taken completely.
std::vector<std::string> BlockZeilen(const std::string& text, size_t groesse, size_t puffer,
                                     bool& alles)
{
  std::istringstream in(text);
  TZeilenleser leser(in, puffer);
  std::vector<std::string> r;
  std::string_view z;
  if (leser.Naechste(z)) r.emplace_back(z);
  std::string block;
  while (leser.Block(block, groesse)) {
    TTextZeilen zeilen(block);
    while (zeilen.Naechste(z)) r.emplace_back(z);
  }
  alles = leser.Verbraucht() == text.size();
  return r;
}
}  // namespace

class TestZeilenleser : public QObject {
  Q_OBJECT
 private slots:
  void lineEndsAcrossBlocks()
  {
    const std::string text = "ab\r\ncd\ref\n\ngh\r\r\nij";
    const std::vector<std::string> erwartet = {"ab", "cd", "ef", "", "gh", "", "ij"};
    // Every block size puts a boundary between CR and LF somewhere.
    for (size_t block = 1; block <= text.size() + 1; ++block)
      QCOMPARE(Zeilen(text, block), erwartet);
    QCOMPARE(Zeilen("a\n", 1), std::vector<std::string>{"a"});
    QCOMPARE(Zeilen("", 4), std::vector<std::string>{});
    QCOMPARE(Zeilen("\n", 4), std::vector<std::string>{""});
    QCOMPARE(Zeilen("a\r", 1), std::vector<std::string>{"a"});
  }

  // Blocks of whole lines give the lines Naechste() gives, whatever the block's size, the
  // buffer's size, and where a CR LF falls.
  void blocksOfWholeLines()
  {
    const std::string text = "kopf\r\nab\r\ncd\ref\n\ngh\r\r\nij\r\nlange Zeile ohne Ende";
    const auto erwartet = Zeilen(text, 3);
    for (size_t puffer : {size_t(1), size_t(7), size_t(4096)})
      for (size_t groesse = 1; groesse <= text.size() + 1; ++groesse) {
        bool alles = false;
        QCOMPARE(BlockZeilen(text, groesse, puffer, alles), erwartet);
        QVERIFY(alles);
      }
  }

  // A line beyond the longest: its first maxLaenge + 1 bytes in a block of its own.
  void blockWithALineTooLong()
  {
    std::istringstream in("ab\n" + std::string(100, 'x') + "\nc\n");
    TZeilenleser leser(in, 8, 10);
    std::string block;
    QVERIFY(leser.Block(block, 4));
    QCOMPARE(block, std::string("ab\n"));
    QVERIFY(!leser.ZuLang());
    QVERIFY(leser.Block(block, 4));
    QCOMPARE(block, std::string(11, 'x'));
    QVERIFY(leser.ZuLang());
  }

  void longLines()
  {
    for (size_t block : {size_t(2), size_t(5), size_t(64)}) {
      std::vector<bool> zuLang;
      QCOMPARE(Zeilen("1234\n1234567\r\n12\n123456", block, 4, &zuLang),
               (std::vector<std::string>{"1234", "1234", "12", "1234"}));
      QCOMPARE(zuLang, (std::vector<bool>{false, true, false, true}));
    }
  }

  void crOnlyInOneBlock()
  {
    // Many lines ended by CR only, all in one block: each is found after the previous one.
    std::string text;
    for (int i = 0; i < 20000; ++i) text += std::to_string(i) + "\r";
    const auto zeilen = Zeilen(text, size_t(1) << 20);
    QCOMPARE(zeilen.size(), size_t(20000));
    QCOMPARE(zeilen[12345], std::string("12345"));
  }
};

QTEST_GUILESS_MAIN(TestZeilenleser)
#include "tst_zeilenleser.moc"
