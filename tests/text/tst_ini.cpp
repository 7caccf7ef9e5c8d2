/*
 * Checks the reader of INI-like text. LiesIni parses bytes into ordered sections of key=value
 * entries with their line numbers. LiesIniDatei reads a file first and refuses what cannot be
 * opened or exceeds the size limit. Inhalt flattens a result into one string per section and
 * entry, so a whole parse compares as one list, and Meldungen gives the messages for refused or
 * unreadable lines. Further slots bound the number of messages and the length of quoted lines, and
 * fix the case-insensitive name comparison.
 */
#include <QTemporaryDir>
#include <QtTest>

#include "ini.h"
#include "sprache.h"
#include "utf8text.h"

namespace {

// Sections and entries as one line each: "[name]@line" and "key=value@line".
QStringList Inhalt(const TIniDatei& d)
{
  QStringList s;
  for (const TIniAbschnitt& a : d.Abschnitte) {
    // Entries follow their section line, so the order of sections and of the entries within them
    // is compared too.
    s << QString("[%1]@%2").arg(QString::fromStdString(a.Name)).arg(a.Zeile);
    for (const TIniEintrag& e : a.Eintraege)
      s << QString("%1=%2@%3")
               .arg(QString::fromStdString(e.Schluessel), QString::fromStdString(e.Wert))
               .arg(e.Zeile);
  }
  return s;
}

// Converts the messages so that QCOMPARE can print both sides on failure.
QStringList Texte(const std::vector<std::string>& v)
{
  QStringList s;
  for (const std::string& t : v) s << QString::fromStdString(t);
  return s;
}

// Passes the bytes as a view of explicit length, so NUL bytes inside the text are read too.
TIniDatei Lies(const QByteArray& text) { return LiesIni({text.constData(), size_t(text.size())}); }

}  // namespace

class TestIni : public QObject {
  Q_OBJECT
 private slots:
  // The expected messages are English, so Sprache is reset before every test.
  void init() { Sprache = l_en; }

  void read_data()
  {
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QStringList>("inhalt");
    QTest::addColumn<QStringList>("meldungen");
    QTest::newRow("empty") << QByteArray() << QStringList{} << QStringList{};
    // The byte-order mark is dropped, a CR before LF is removed, and blanks and tabs around key
    // and value are trimmed. Line numbers start at 1.
    QTest::newRow("byte-order mark, CR LF, trimmed")
        << QByteArray("\xEF\xBB\xBF[consultant]\r\n  name =  Dr. M\xC3\xBCller \t\r\n")
        << QStringList{"[consultant]@1", "name=Dr. M\u00fcller@2"} << QStringList{};
    QTest::newRow("the rest after the first =")
        << QByteArray("[a]\nk=x=y==") << QStringList{"[a]@1", "k=x=y==@2"} << QStringList{};
    // Nothing after the first = is special: quotes, commas, semicolons and # all stay in the
    // value.
    QTest::newRow("commas, semicolons, quotes and # as typed")
        << QByteArray("[a]\naddress=Hauptstr. 1, 12345 Stadt; \"Hof\" # 2; x")
        << QStringList{"[a]@1", "address=Hauptstr. 1, 12345 Stadt; \"Hof\" # 2; x@2"}
        << QStringList{};
    QTest::newRow("escapes \\n and \\\\ only")
        << QByteArray("[a]\nf=eins\\nzwei\\\\drei\\tvier C:\\Logos\\a.png\\")
        << QStringList{"[a]@1", "f=eins\nzwei\\drei\\tvier C:\\Logos\\a.png\\@2"} << QStringList{};
    // The escaped backslash is taken first, so the n after it stays a letter.
    QTest::newRow("an escaped backslash before n")
        << QByteArray("[a]\nf=a\\\\nb") << QStringList{"[a]@1", "f=a\\nb@2"} << QStringList{};
    // Trimming happens before escapes are resolved, so a \n at either end survives as a newline.
    QTest::newRow("trimmed before the escapes")
        << QByteArray("[a]\nf= \\n \nz=x\\n") << QStringList{"[a]@1", "f=\n@2", "z=x\n@3"}
        << QStringList{};
    // Blank lines still count, so [a] on the third line reports 3.
    QTest::newRow("empty value, blank lines counted")
        << QByteArray("\n \t\n[a]\n\nk=\n") << QStringList{"[a]@3", "k=@5"} << QStringList{};
    // A repeated section name gives a separate section, kept in file order, and an empty name []
    // is a section too.
    QTest::newRow("sections in order, names again, trimmed")
        << QByteArray("[place]\nname=A\n[ survey ]\n[place]\nname=B\n[]")
        << QStringList{"[place]@1", "name=A@2", "[survey]@3", "[place]@4", "name=B@5", "[]@6"}
        << QStringList{};
    QTest::newRow("no =")
        << QByteArray("[a]\njust text\nk=v")
        << QStringList{"[a]@1", "k=v@3"}
        << QStringList{"Line 2 is neither a [section] nor key=value and is left out: just text"};
    QTest::newRow("a key before any section")
        << QByteArray("k=v\n[a]") << QStringList{"[a]@2"}
        << QStringList{"Line 1 comes before any [section] and is left out: k=v"};
    QTest::newRow("empty key")
        << QByteArray("[a]\n  = v") << QStringList{"[a]@1"}
        << QStringList{"Line 2 has no key before the \"=\" and is left out: = v"};
    // A section line must close with ] at its end, so "[b] x" is not a section. With no section
    // read, k=v is refused as well.
    QTest::newRow("unclosed section")
        << QByteArray("[a\nk=v\n[b] x")
        << QStringList{}
        << QStringList{"Line 1 is neither a [section] nor key=value and is left out: [a",
                       "Line 2 comes before any [section] and is left out: k=v",
                       "Line 3 is neither a [section] nor key=value and is left out: [b] x"};
    // Invalid UTF-8 is kept with the replacement character and reported once for its line.
    QTest::newRow("Latin-1 instead of UTF-8")
        << QByteArray("[a]\nk=M\xFCller")
        << QStringList{"[a]@1", "k=M\uFFFDller@2"}
        << QStringList{"Line 2 is not UTF-8 text; unreadable characters show as \uFFFD."};
    // In the message, each control byte of the quoted line is shown as ?.
    QTest::newRow("control characters not quoted")
        << QByteArray("[a]\n\x1b]0;x\x07\x1b[2J\tkein Eintrag\x7f")
        << QStringList{"[a]@1"}
        << QStringList{"Line 2 is neither a [section] nor key=value and is left out: "
                       "?]0;x??[2J?kein Eintrag?"};
    // The explicit length 10 keeps the NUL byte in the input, and control bytes inside a value are
    // kept unchanged.
    QTest::newRow("NUL and control bytes kept")
        << QByteArray("[a]\nk=x\0y\x01", 10) << QStringList{"[a]@1", QString("k=x") + QChar(0) + "y\x01@2"}
        << QStringList{};
  }
  void read()
  {
    QFETCH(QByteArray, text);
    QFETCH(QStringList, inhalt);
    QFETCH(QStringList, meldungen);
    const TIniDatei d = Lies(text);
    // Gelesen is true for every row here, even for rows with refused lines.
    QVERIFY(d.Gelesen);
    QCOMPARE(Inhalt(d), inhalt);
    QCOMPARE(Texte(d.Meldungen()), meldungen);
  }

  // A file broken on every line says so a few times, not a million times, and keeps the rest.
  void manyBrokenLines()
  {
    QByteArray text = "[a]\n";
    // 200000 lines without = follow the section, and each of them would earn a message.
    const int kaputt = 200000;
    for (int i = 0; i < kaputt; ++i) text += "x\n";
    text += "k=v\n";
    const TIniDatei d = Lies(text);
    const QStringList m = Texte(d.Meldungen());
    // Messages stop at MaxIniMeldungen, plus one summary line that counts the rest.
    QCOMPARE(m.size(), int(MaxIniMeldungen) + 1);
    QVERIFY2(m.first().startsWith("Line 2 "), qPrintable(m.first()));
    // With kaputt broken lines, the summary names kaputt - MaxIniMeldungen more.
    QCOMPARE(m.last(), QString("\u2026 and %1 more messages.").arg(kaputt - int(MaxIniMeldungen)));
    // The entry after the broken lines is still read, on line kaputt + 2: one section line, then
    // the broken lines, then this one.
    QCOMPARE(Inhalt(d).last(), QString("k=v@%1").arg(kaputt + 2));
  }

  // A long line is read whole; its message quotes it short, cut between characters.
  void longLines()
  {
    // A value of 1 << 20 identical bytes, far longer than any quote in a message.
    const QByteArray wert(1 << 20, 'w');
    QByteArray text = "[a]\nk=" + wert + "\n";
    // The last line is 100 two-byte characters with no =, so its message quotes it cut short.
    for (int i = 0; i < 100; ++i) text += "\xC3\xA4";
    const TIniDatei d = Lies(text);
    QCOMPARE(d.Abschnitte.at(0).Eintraege.at(0).Wert.size(), size_t(wert.size()));
    const std::vector<std::string> m = d.Meldungen();
    QCOMPARE(m.size(), size_t(1));
    QVERIFY(IstUTF8(m[0]));
    QVERIFY(m[0].size() < 200);
    // The cut falls after a whole ä, never inside its two bytes, and an ellipsis marks it.
    QVERIFY(QString::fromStdString(m[0]).endsWith("\u00e4\u2026"));
  }

  void names_data()
  {
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    QTest::addColumn<bool>("gleich");
    QTest::newRow("same") << "report" << "report" << true;
    // Letter case is ignored.
    QTest::newRow("case") << "Consultant" << "cONSULTANT" << true;
    QTest::newRow("longer") << "name" << "names" << false;
    QTest::newRow("not only letters") << "[" << "{" << false;
    // Umlauts are compared byte for byte, so ä and Ä differ.
    QTest::newRow("umlauts as bytes") << "\u00e4" << "\u00c4" << false;
  }
  void names()
  {
    QFETCH(QString, a);
    QFETCH(QString, b);
    QFETCH(bool, gleich);
    QCOMPARE(IniNameGleich(a.toStdString(), b.toStdString()), gleich);
  }

  void file()
  {
    QTemporaryDir dir;
    const QString pfad = dir.filePath("angaben.ini");
    QFile f(pfad);
    QVERIFY(f.open(QIODevice::WriteOnly));
    // The file holds UTF-8 bytes, which come back as the same text.
    f.write("[report]\nclient=Familie M\xC3\xBCller\n");
    f.close();
    const TIniDatei d = LiesIniDatei(pfad.toStdString());
    QVERIFY(d.Gelesen);
    QCOMPARE(Inhalt(d), (QStringList{"[report]@1", "client=Familie M\u00fcller@2"}));
  }

  // What cannot be read at all: nothing read, and a message naming the file.
  void fileNotRead_data()
  {
    QTest::addColumn<QString>("pfad");
    QTest::addColumn<QString>("meldung");
    QTest::newRow("missing") << "fehlt.ini" << "Cannot open";
    QTest::newRow("folder") << "." << "is a directory";
    QTest::newRow("larger than the limit") << "gross.ini" << "larger than 4 MiB";
    // An endless device gives the size message instead of being read on.
    QTest::newRow("endless device") << "/dev/zero" << "larger than 4 MiB";
  }
  void fileNotRead()
  {
    QFETCH(QString, pfad);
    QFETCH(QString, meldung);
    QTemporaryDir dir;
    // Writes 8-byte blocks while n <= MaxIniBytes, which is one block more than fits, so the file
    // ends up larger than the limit.
    if (pfad == "gross.ini") {
      QFile f(dir.filePath(pfad));
      QVERIFY(f.open(QIODevice::WriteOnly));
      const QByteArray zeile = "[a]\nk=v\n";
      for (size_t n = 0; n <= MaxIniBytes; n += size_t(zeile.size())) f.write(zeile);
    }
    // /dev/zero is absolute and used as given; the other names go into the temporary folder.
    const QString voll = QDir::isAbsolutePath(pfad) ? pfad : dir.filePath(pfad);
    const TIniDatei d = LiesIniDatei(voll.toStdString());
    QVERIFY(!d.Gelesen);
    QVERIFY(d.Abschnitte.empty());
    const QStringList m = Texte(d.Meldungen());
    QCOMPARE(m.size(), 1);
    // The single message names both the reason and the full path.
    QVERIFY2(m[0].contains(meldung) && m[0].contains(voll), qPrintable(m[0]));
  }
};

QTEST_GUILESS_MAIN(TestIni)
#include "tst_ini.moc"
