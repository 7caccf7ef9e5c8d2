/*
 * Checks SplitDelimited and JoinDelimited, which turn a line into fields and back. Splitting
 * treats blanks and control characters as separators besides the delimiter and strips them around
 * fields. It reads double quotes, with a doubled quote standing for one literal quote. Joining
 * quotes only the fields that need it, and the join test splits each joined line again to prove
 * the round trip. Zeige prints lists in brackets, so empty fields stay visible when a comparison
 * fails.
 */
#include <QtTest>

#include "delimited.h"

using Liste = std::vector<std::string>;
// Lets the vector of strings serve as a column of data-driven tests.
Q_DECLARE_METATYPE(Liste)

namespace {
// Wraps each item in brackets and joins them with blanks: {"a", ""} becomes "[a] []", so an empty
// item can be told from a missing one.
QString Zeige(const Liste& l)
{
  QStringList s;
  for (const auto& x : l) s << "[" + QString::fromStdString(x) + "]";
  return s.join(' ');
}
}  // namespace

class TestDelimited : public QObject {
  Q_OBJECT
 private slots:
  void split_data()
  {
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<char>("delim");
    QTest::addColumn<Liste>("items");
    // Empty or blank-only text yields no items at all, while a lone delimiter yields two empty
    // ones.
    QTest::newRow("empty") << QByteArray("") << ';' << Liste{};
    QTest::newRow("only blanks") << QByteArray("   ") << ';' << Liste{};
    QTest::newRow("one") << QByteArray("a") << ';' << Liste{"a"};
    QTest::newRow("two") << QByteArray("a;b") << ';' << Liste{"a", "b"};
    QTest::newRow("empty middle") << QByteArray("a;;b") << ';' << Liste{"a", "", "b"};
    // A field made only of blanks becomes empty rather than a blank.
    QTest::newRow("blank middle") << QByteArray("a; ;b") << ';' << Liste{"a", "", "b"};
    QTest::newRow("trailing delimiter") << QByteArray("a;") << ';' << Liste{"a", ""};
    QTest::newRow("leading delimiter") << QByteArray(";a") << ';' << Liste{"", "a"};
    QTest::newRow("lone delimiter") << QByteArray(";") << ';' << Liste{"", ""};
    // A blank outside quotes separates fields just as the delimiter does.
    QTest::newRow("blank separates") << QByteArray("a b") << ';' << Liste{"a", "b"};
    QTest::newRow("blanks around delimiter") << QByteArray(" a ; b ") << ';' << Liste{"a", "b"};
    QTest::newRow("tab and control separate")
        << QByteArray("a\tb;\x01" "c") << ';' << Liste{"a", "b", "c"};
    QTest::newRow("quoted blank") << QByteArray("\"a b\";c") << ';' << Liste{"a b", "c"};
    QTest::newRow("quoted delimiter") << QByteArray("\"a;b\"") << ';' << Liste{"a;b"};
    QTest::newRow("doubled quote") << QByteArray("\"a\"\"b\"") << ';' << Liste{"a\"b"};
    // The doubled quote just before the closing quote is kept as one quote character.
    QTest::newRow("doubled quote at end") << QByteArray("\"a\"\"\"") << ';' << Liste{"a\""};
    QTest::newRow("empty quoted") << QByteArray("\"\";x") << ';' << Liste{"", "x"};
    // An unclosed quote runs to the end of the text, and its item is still kept.
    QTest::newRow("unterminated quote") << QByteArray("x;\"ab c") << ';' << Liste{"x", "ab c"};
    // Text right after a closing quote starts a new item.
    QTest::newRow("text after quote") << QByteArray("\"a\"b;c") << ';' << Liste{"a", "b", "c"};
    // A quote inside an unquoted item is taken literally.
    QTest::newRow("quote inside item") << QByteArray("a\"b") << ';' << Liste{"a\"b"};
    QTest::newRow("quoted then blanks") << QByteArray("a;\"b\"  ;c") << ';' << Liste{"a", "b", "c"};
    QTest::newRow("log header")
        << QByteArray("BBBr Date;\"X\";\"Y 2\";User") << ';'
        << Liste{"BBBr", "Date", "X", "Y 2", "User"};
    // The trailing delimiter gives a final empty field, and the blank between date and time splits
    // them into two fields.
    QTest::newRow("log row")
        << QByteArray("01.02.2020 10:00:00,000;1,5;x2y;") << ';'
        << Liste{"01.02.2020", "10:00:00,000", "1,5", "x2y", ""};
    // Bytes above 127 are not treated as separators, so UTF-8 text stays whole.
    QTest::newRow("utf8") << QByteArray("\xC2\xB5T;\xC3\x84") << ';'
                          << Liste{"\xC2\xB5T", "\xC3\x84"};
    // With ',' as the delimiter, quotes still group "B C", but the blank in "D E" separates.
    QTest::newRow("comma text") << QByteArray("A,\"B C\",D E") << ',' << Liste{"A", "B C", "D", "E"};
    QTest::newRow("edge line")
        << QByteArray("X,X,3,\" 1.5000000000000000E+0000\"") << ','
        << Liste{"X", "X", "3", " 1.5000000000000000E+0000"};
  }
  void split()
  {
    QFETCH(QByteArray, text);
    QFETCH(char, delim);
    QFETCH(Liste, items);
    // The QByteArray is handed over as a view with its explicit size.
    const Liste got = SplitDelimited(std::string_view(text.constData(), text.size()), delim);
    QCOMPARE(Zeige(got), Zeige(items));
  }

  void splitReusesItems()
  {
    Liste items;
    // The overload that fills a given vector returns the count and shrinks the vector when fewer
    // items follow, so no stale "b" or "c" stays behind.
    QCOMPARE(SplitDelimited("a;b;c", ';', items), size_t(3));
    QCOMPARE(SplitDelimited("x", ';', items), size_t(1));
    QCOMPARE(Zeige(items), Zeige({"x"}));
  }

  void join_data()
  {
    QTest::addColumn<Liste>("items");
    QTest::addColumn<QByteArray>("text");
    QTest::newRow("none") << Liste{} << QByteArray("");
    // A single empty item is written as "" because an empty line would split into no items; two
    // empty items need only the comma.
    QTest::newRow("one empty") << Liste{""} << QByteArray("\"\"");
    QTest::newRow("two empty") << Liste{"", ""} << QByteArray(",");
    QTest::newRow("plain") << Liste{"a", "b"} << QByteArray("a,b");
    QTest::newRow("blank") << Liste{"a b"} << QByteArray("\"a b\"");
    QTest::newRow("quote") << Liste{"a\"b"} << QByteArray("\"a\"\"b\"");
    QTest::newRow("comma") << Liste{"a,b", "c"} << QByteArray("\"a,b\",c");
    // A control character forces quotes, since the splitter would otherwise separate at it.
    QTest::newRow("control") << Liste{"a\nb"} << QByteArray("\"a\nb\"");
    QTest::newRow("utf8 unquoted") << Liste{"\xC2\xB5T"} << QByteArray("\xC2\xB5T");
    // Only the join delimiter forces quotes, so a semicolon is left bare when ',' is the
    // delimiter.
    QTest::newRow("semicolon unquoted") << Liste{"a;b"} << QByteArray("a;b");
  }
  void join()
  {
    QFETCH(Liste, items);
    QFETCH(QByteArray, text);
    QCOMPARE(QByteArray::fromStdString(JoinDelimited(items, ',')), text);
    // Whatever is joined splits back to the same items.
    QCOMPARE(Zeige(SplitDelimited(JoinDelimited(items, ','), ',')), Zeige(items));
  }
};

QTEST_APPLESS_MAIN(TestDelimited)
#include "tst_delimited.moc"
