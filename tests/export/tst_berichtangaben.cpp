/*
 * Tests reading the report details: an INI-like text with the sections [consultant] and [report],
 * whose names and keys match in any case. The text is read either from memory with a base
 * directory, or from a file whose own directory is the base. Values keep their characters. "\n"
 * becomes a line feed and "\\" a backslash, and a relative logo path is made absolute against the
 * base. Problem lines are left out, each with a numbered message in Meldungen. Felder and Texte
 * turn the results into string lists so QCOMPARE can show differences.
 */
#include <QTemporaryDir>
#include <QtTest>

#include "berichtangaben.h"
#include "sprache.h"

namespace {

// Every field as "key=value", in the order of the file format.
QStringList Felder(const TBerichtAngaben& a)
{
  QStringList s;
  // Empty fields are left out, so each row lists only the keys it gives, in this order.
  const std::pair<const char*, const std::string*> felder[] = {
      {"name", &a.Name},    {"company", &a.Firma}, {"address", &a.Adresse},
      {"phone", &a.Telefon}, {"email", &a.EMail},  {"logo", &a.Logo},
      {"client", &a.Kunde}, {"site", &a.Ort},      {"date", &a.Datum},
      {"purpose", &a.Zweck}, {"findings", &a.Befund}};
  for (const auto& [name, wert] : felder)
    if (!wert->empty()) s << QString(name) + "=" + QString::fromStdString(*wert);
  return s;
}

QStringList Texte(const std::vector<std::string>& v)
{
  QStringList s;
  for (const std::string& t : v) s << QString::fromStdString(t);
  return s;
}

}  // namespace

class TestBerichtAngaben : public QObject {
  Q_OBJECT
 private slots:
  void init() { Sprache = l_en; }

  void read_data()
  {
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QStringList>("felder");
    QTest::addColumn<QStringList>("meldungen");
    // In the file, "\\n" becomes a line feed and "\\\\" a single backslash, while ";", "&" and
    // quotes stay as typed.
    QTest::newRow("every field, as typed")
        << QByteArray("[consultant]\n"
                      "name=Dr. J\xC3\xBCrgen Wei\xC3\x9F\n"
                      "company=Baubiologie Wei\xC3\x9F & S\xC3\xB6hne; B\xC3\xBCro S\xC3\xBC\x64\n"
                      "address=Hauptstr. 1, 12345 Stadt\\nHinterhaus\n"
                      "phone=+49 (0)30 123 45-6\n"
                      "email=info@example.org\n"
                      "logo=bilder/logo.svg\n"
                      "[report]\n"
                      "client=Familie M\xC3\xBCller\n"
                      "site=Schlafzimmer, 2. OG; Bett an der Nordwand\n"
                      "date=12./13.03.2024\n"
                      "purpose=Langzeitmessung \"Nacht\"\n"
                      "findings=1. Bett umstellen\\n2. Netzfreischalter; 50 \xC2\xB5T\\\\h\n")
        << QStringList{"name=Dr. J\u00fcrgen Wei\u00df",
                       "company=Baubiologie Wei\u00df & S\u00f6hne; B\u00fcro S\u00fcd",
                       "address=Hauptstr. 1, 12345 Stadt\nHinterhaus",
                       "phone=+49 (0)30 123 45-6",
                       "email=info@example.org",
                       "logo=/daten/bilder/logo.svg",
                       "client=Familie M\u00fcller",
                       "site=Schlafzimmer, 2. OG; Bett an der Nordwand",
                       "date=12./13.03.2024",
                       "purpose=Langzeitmessung \"Nacht\"",
                       "findings=1. Bett umstellen\n2. Netzfreischalter; 50 \u00b5T\\h"}
        << QStringList{};
    QTest::newRow("names in any case")
        << QByteArray("[Report]\nCLIENT=A\n[CONSULTANT]\nName=B\n")
        << QStringList{"name=B", "client=A"} << QStringList{};
    // An absolute logo is kept as written, and its ".." is not resolved.
    QTest::newRow("an absolute logo as it is")
        << QByteArray("[consultant]\nlogo=/home/a/../b/logo.png")
        << QStringList{"logo=/home/a/../b/logo.png"} << QStringList{};
    QTest::newRow("unknown section and key, a key again")
        << QByteArray("[consultant]\nname=A\nfax=1\n[client]\nname=X\n[consultant]\nname=B\n")
        << QStringList{"name=B"}
        << QStringList{"Line 3: there is no key \"fax\" in [consultant]; the line is left out.",
                       "Line 4: there is no section [client]; its lines are left out.",
                       "Line 7: \"name\" was already given in [consultant]; this value counts."};
    // A line before any section and a line without "=" are both dropped with a message, so
    // client=A is not taken.
    QTest::newRow("the reader's messages too")
        << QByteArray("client=A\n[report]\nclient\n")
        << QStringList{}
        << QStringList{"Line 1 comes before any [section] and is left out: client=A",
                       "Line 3 is neither a [section] nor key=value and is left out: client"};
  }
  void read()
  {
    QFETCH(QByteArray, text);
    QFETCH(QStringList, felder);
    QFETCH(QStringList, meldungen);
    const TAngabenLesen erg =
        LiesBerichtAngaben(std::string_view(text.constData(), size_t(text.size())), "/daten");
    QVERIFY(erg.Gelesen);
    QCOMPARE(Felder(erg.Angaben), felder);
    QCOMPARE(Texte(erg.Meldungen), meldungen);
  }

  // The logo beside the details file, wherever the script runs from.
  void logoBesideTheFile()
  {
    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkpath("auftrag"));
    QFile f(dir.filePath("auftrag/angaben.ini"));
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("[consultant]\nlogo=../logos/firma.png\n");
    f.close();
    // The file overload resolves the logo against the file's directory: auftrag/../logos/firma.png
    // becomes logos/firma.png in the temporary directory, not in the working directory.
    const TAngabenLesen erg = LiesBerichtAngaben(f.fileName().toStdString());
    QVERIFY(erg.Gelesen);
    QCOMPARE(QString::fromStdString(erg.Angaben.Logo), dir.filePath("logos/firma.png"));
  }

  void fileNotRead()
  {
    // A missing file leaves Gelesen false and the details empty, with one message naming the path.
    const TAngabenLesen erg = LiesBerichtAngaben(std::string("/gibt/es/nicht.ini"));
    QVERIFY(!erg.Gelesen);
    QVERIFY(erg.Angaben.Leer());
    QCOMPARE(erg.Meldungen.size(), size_t(1));
    QVERIFY(QString::fromStdString(erg.Meldungen[0]).contains("/gibt/es/nicht.ini"));
  }
};

QTEST_GUILESS_MAIN(TestBerichtAngaben)
#include "tst_berichtangaben.moc"
