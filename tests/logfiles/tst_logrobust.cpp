// The log reader meets huge, truncated and hostile input.
#include <QTemporaryDir>
#include <QtTest>
#include <charconv>
#include <fstream>
#include <random>
#include <sstream>

#include "delimited.h"
#include "loghilfe.h"
#include "logleser.h"
#include "sprache.h"
#include "zahlformat.h"

Q_DECLARE_METATYPE(std::string)

using namespace loghilfe;

// Feeds the reader oversized lines, a stream with an endless line, every prefix of a real log and
// random bytes, and checks only what must hold afterwards.
class TestLogRobust : public QObject {
  Q_OBJECT
 private slots:
  void hugeLines()
  {
    // A remark of megabytes is read; a value of megabytes as well.
    const std::string lang(3 << 20, 'y');
    TMessung m(1);
    // 3 << 20 is 3145728 bytes of remark. 2 << 20 is 2097152 digits of '1' as a value, far beyond
    // the 309 digits of the largest double.
    const auto erg =
        Lies(m, Kopf2 + "14.03.2024 09:00:00,000;1;2;C" + lang + "\n" + "14.03.2024 09:00:01,000;" +
                    std::string(2 << 20, '1') + ";2;\n" + Danach);
    QVERIFY(erg.Meldungen.empty());
    QCOMPARE(m.Zeiten.size(), size_t(3));
    // 3145729 bytes, as many as the C and lang together.
    QCOMPARE(m.Kommentare[0].Text.size(), lang.size() + 1);
    QCOMPARE(m.Kanal(0)->Werte[1], 0.0f);  // beyond the double range: not a number
  }

  void longLineInMessage()
  {
    // A message quotes at most 1000 bytes of the line, cut between UTF-8 characters.
    const std::string zeile = "30.02.2024 09:00:02,000;1;2;C" + std::string(970, 'x') + "\xC3\xBC" +
                              std::string(5000, 'y');
    // The prefix up to the C is 29 bytes, so 970 x's end at byte 999 and the two-byte ü takes
    // bytes 999 and 1000. A cut at 1000 would split it, so the quote stops at 999 bytes and "..."
    // is added. February 30 is the invalid date.
    TMessung m(1);
    const auto erg = Lies(m, Kopf2 + Zwei + zeile + "\n");
    QCOMPARE(erg.Meldungen,
             std::vector<std::string>{"Invalid date\r\n2\r\n" + zeile.substr(0, 999) + "..."});
  }

  void lineBeyondTheLimit()
  {
    // A line longer than the limit ends reading; it is never held whole.
    class TQuelle : public std::streambuf {
     public:
      // Serves the stream in pieces: the start text once, then 64 KiB blocks of x until rest_ runs
      // out, then one valid row, then end of file. The overlong line therefore costs the test one
      // block of memory.
      explicit TQuelle(std::string anfang) : anfang_(std::move(anfang)), block_(1 << 16, 'x') {}

     protected:
      int_type underflow() override
      {
        if (!anfang_.empty()) {
          // swap leaves anfang_ empty, so this branch runs only on the first call.
          teil_.swap(anfang_);
        } else if (rest_ > 0) {
          teil_ = block_;
          rest_ -= block_.size();
        } else if (!ende_) {
          teil_ = "\n14.03.2024 09:00:09,000;9;9;\n";
          ende_ = true;
        } else {
          return traits_type::eof();
        }
        // Every branch leaves teil_ nonempty, so teil_[0] is the next character. The get area
        // points into teil_, which stays unchanged until the next underflow.
        setg(teil_.data(), teil_.data(), teil_.data() + teil_.size());
        return traits_type::to_int_type(teil_[0]);
      }

     private:
      std::string anfang_, teil_, block_;
      // Drops by one block per underflow; the x's served total MaxZeilenLaenge plus one block.
      size_t rest_ = MaxZeilenLaenge + (1 << 16);
      bool ende_ = false;
    };
    TQuelle quelle(Kopf2 + Zwei + "14.03.2024 09:00:02,000;3;7;C");
    std::istream in(&quelle);
    TMessung m(1);
    const auto erg = LadeLog(m, in, 0, "/nonexistent-zyv");
    QCOMPARE(erg.Art, TLadeArt::Gelesen);
    // Two rows and one message, and the result is still Gelesen: the overlong line ends reading
    // without discarding the rows before it.
    QCOMPARE(m.Zeiten.size(), size_t(2));
    QCOMPARE(erg.Meldungen.size(), size_t(1));
    QVERIFY(erg.Meldungen[0].rfind(
                "Line longer than 64 MiB\r\n2\r\n14.03.2024 09:00:02,000;3;7;Cxxx", 0) == 0);
    // The quote from the line is capped, so the message stays under 1100 bytes although the line
    // exceeds 64 MiB.
    QVERIFY(erg.Meldungen[0].size() < 1100);
  }

  void truncatedEverywhere()
  {
    // Every prefix of a log: no crash, and the rows read stay consistent.
    std::ifstream f(ZYV_TESTDATA "/logfiles/rundreise.txt", std::ios::binary);
    const std::string voll((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    QVERIFY(voll.size() > 500);
    size_t vorher = 0;
    // n runs up to voll.size() inclusive, so both the empty prefix and the whole file are read.
    for (size_t n = 0; n <= voll.size(); ++n) {
      TMessung m(1);
      const auto erg = Lies(m, voll.substr(0, n));
      QVERIFY(Gleichlang(m));
      // vorher holds the row count of the last prefix read as Gelesen, so a longer prefix may have
      // fewer rows only when it is Ungueltig as a whole.
      QVERIFY(m.Zeiten.size() >= vorher || erg.Art == TLadeArt::Ungueltig);
      if (erg.Art == TLadeArt::Gelesen) vorher = m.Zeiten.size();
      QVERIFY(m.Zeiten.size() <= 6);
    }
    // The whole file is read as Gelesen with 6 rows.
    QCOMPARE(vorher, size_t(6));
  }

  void splittingLikeDelimitedText()
  {
    // The remark is what the delimited-text rules make of the line, with or without quotes.
    std::mt19937 zufall(11);
    // Seven bytes to draw from; sizeof aus - 1 leaves out the terminating zero.
    const char aus[] = "ab; \t\"\x01";
    for (int runde = 0; runde < 3000; ++runde) {
      std::string rest = "C";
      const int n = static_cast<int>(zufall() % 20);
      for (int i = 0; i < n; ++i) rest += aus[zufall() % (sizeof aus - 1)];
      const std::string zeile = "14.03.2024 09:00:00,000;1;2;" + rest;
      const auto items = SplitDelimited(zeile, ';');
      std::string erwartet;
      // The fields from index 4 on are joined by single spaces, then trailing bytes up to ' ' are
      // stripped.
      for (size_t i = 4; i < items.size(); ++i) erwartet += (i > 4 ? " " : "") + items[i];
      while (!erwartet.empty() && static_cast<unsigned char>(erwartet.back()) <= ' ')
        erwartet.pop_back();
      TMessung m(1);
      Lies(m, Kopf2 + zeile + "\n");
      QCOMPARE(m.Zeiten.size(), size_t(1));
      // A line that keeps no comment counts as empty text.
      const std::string text = m.Kommentare.empty() ? std::string() : m.Kommentare[0].Text;
      QCOMPARE(text, erwartet);
    }
  }

  void garbage()
  {
    std::mt19937 zufall(7);
    for (int runde = 0; runde < 200; ++runde) {
      // Odd rounds start with Kopf2 + Zwei, and even ones with just "B;".
      std::string text = runde % 2 ? Kopf2 + Zwei : std::string("B;");
      const int n = static_cast<int>(zufall() % 4000);
      for (int i = 0; i < n; ++i) {
        const char aus[] = "0123456789;,.: \"\r\n#CRTAE-\x01\xff";
        // Two draws in three take a byte from aus and the others any byte at all, up to 3999 bytes
        // per round.
        text += zufall() % 3 ? aus[zufall() % (sizeof aus - 1)] : static_cast<char>(zufall());
      }
      TMessung m(1);
      Lies(m, text);
      QVERIFY(Gleichlang(m));
      // Whatever was read, the view range is in order unless there are no rows.
      QVERIFY(m.ViewFrom <= m.ViewTo || m.Zeiten.empty());
    }
  }
};

QTEST_GUILESS_MAIN(TestLogRobust)
#include "tst_logrobust.moc"
