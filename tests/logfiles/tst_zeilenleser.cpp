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
