#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <QtTest>

#include "bericht.h"
#include "bericht/pdfhilfe.h"
#include "export/testmessung.h"
#include "pdfmeta.h"

namespace {

// The text of every element of the packet by its qualified name ("dc:title" from its rdf:li);
// an empty map when the packet is no well-formed XML.
QMap<QString, QString> Felder(const QByteArray& xmp)
{
  QMap<QString, QString> felder;
  QXmlStreamReader r(xmp);
  QStringList offen;
  QString feld;  // the innermost element outside rdf's
  while (!r.atEnd()) {
    r.readNext();
    if (r.isStartElement()) {
      offen << r.qualifiedName().toString();
      if (!offen.last().startsWith("rdf:")) feld = offen.last();
    }
    if (r.isEndElement()) offen.removeLast();
    // A value may come in pieces, a character reference on its own.
    if (r.isCharacters() && !offen.isEmpty() &&
        (offen.last() == "rdf:li" || (offen.last() == feld && !r.isWhitespace())))
      felder[feld] += r.text();
  }
  if (r.hasError()) return {{"error", r.errorString()}};
  return felder;
}

TPdfMeta Meta()
{
  TPdfMeta m;
  m.Titel = "Messung";
  m.Programm = "ZYVsoft 1";
  m.Erzeuger = "Qt 6";
  m.Erstellt = QDateTime(QDate(2026, 12, 17), QTime(5, 45, 11), Qt::OffsetFromUTC, 3600);
  return m;
}

}  // namespace

class TestPdfMeta : public QObject {
  Q_OBJECT
  QTemporaryDir dir;

 private slots:
  // Whatever a log's title or the consultant's details hold, the packet stays XML and says it.
  void escaped_data()
  {
    QTest::addColumn<QString>("wert");
    QTest::addColumn<QString>("gelesen");
    QTest::newRow("markup") << "A & B <GmbH> \"x\" 'y'" << "A & B <GmbH> \"x\" 'y'";
    QTest::newRow("the packet's end") << "<?xpacket end=\"w\"?>]]>" << "<?xpacket end=\"w\"?>]]>";
    QTest::newRow("umlauts, emoji, line break")
        << "Wei\u00df\n\U0001F600 \u00b5T" << "Wei\u00df\n\U0001F600 \u00b5T";
    QTest::newRow("carriage return") << "a\r\nb" << "a\r\nb";
    QTest::newRow("control characters left out") << QString("a\x01\x1f") + QChar(0) + "b"
                                                 << "ab";
    QTest::newRow("lone surrogate and U+FFFF left out")
        << QString("a") + QChar(0xD800) + "b" + QChar(0xFFFF) << "ab";
    QTest::newRow("placeholders") << "%1 %2 %L1" << "%1 %2 %L1";
  }
  void escaped()
  {
    QFETCH(QString, wert);
    QFETCH(QString, gelesen);
    TPdfMeta m = Meta();
    m.Titel = m.Autor = m.Thema = wert;
    const QMap<QString, QString> f = Felder(XmpPaket(m));
    QVERIFY2(!f.contains("error"), qPrintable(f.value("error")));
    QCOMPARE(f.value("dc:title"), gelesen);
    QCOMPARE(f.value("dc:creator"), gelesen);
    QCOMPARE(f.value("dc:description"), gelesen);
  }

  // The author is the consultant: the name, else the company; none when neither is given.
  void author_data()
  {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("firma");
    QTest::addColumn<QString>("autor");
    QTest::newRow("name") << "Dr. A" << "Firma B" << "Dr. A";
    QTest::newRow("only the company") << "  " << "Firma B" << "Firma B";
    QTest::newRow("neither") << "" << "" << "";
  }
  void author()
  {
    QFETCH(QString, name);
    QFETCH(QString, firma);
    QFETCH(QString, autor);
    TBerichtOptionen o;
    o.Angaben.Name = name.toStdString();
    o.Angaben.Firma = firma.toStdString();
    const QByteArray xmp = XmpPaket(BerichtMeta("T", o));
    QCOMPARE(Felder(xmp).value("dc:creator"), autor);
    QCOMPARE(xmp.contains("dc:creator"), !autor.isEmpty());
  }

  // A report made at local time says its offset, so that the date means one moment.
  void localTimeWithOffset()
  {
    TPdfMeta m = Meta();
    m.Erstellt = QDateTime(QDate(2024, 7, 1), QTime(12, 0, 0));
    const QString datum = Felder(XmpPaket(m)).value("xmp:CreateDate");
    QVERIFY2(datum.contains(QRegularExpression("^2024-07-01T\\d\\d:00:00(Z|[+-]\\d\\d:\\d\\d)$")),
             qPrintable(datum));
    QCOMPARE(QDateTime::fromString(datum, Qt::ISODate).toUTC(), m.Erstellt.toUTC());
  }

  // pdfinfo reads the report's packet, the only one, with the details in the report's language.
  void report_data()
  {
    QTest::addColumn<int>("sprache");
    QTest::addColumn<QString>("kennung");
    QTest::newRow("de") << int(l_de) << "de";
    QTest::newRow("es") << int(l_es) << "es";
    QTest::newRow("other: English") << int(l_anderes) << "en";
  }
  void report()
  {
    QFETCH(int, sprache);
    QFETCH(QString, kennung);
    TMessung m(1);
    Zeitbasis(m, 60);
    Kanal(m, "X", 'B', [](int i) { return 10 + i % 7; });
    m.Titel = "\"Schlafzimmer & Bad\",\"2. OG\"";
    TBerichtOptionen o;
    o.Bereich = {0, 59};
    o.Sprache = TLanguage(sprache);
    o.Erstellt = QDateTime(QDate(2024, 3, 13), QTime(9, 30, 0), Qt::OffsetFromUTC, 3600);
    o.Angaben.Name = "J\u00fcrgen Wei\u00df <Baubiologie>";
    o.Angaben.Ort = "Hauptstr. 1, 12345 Stadt; Kinderzimmer";
    const QString pdf = dir.filePath(kennung + ".pdf");
    const TSchreibErgebnis e = SchreibeBericht(m, pdf, o);
    QVERIFY2(e.Geschrieben, qPrintable(e.Meldung));
    const QString meta = Poppler("pdfinfo", {"-meta", pdf});
    QCOMPARE(meta.count("<?xpacket begin"), 1);
    const QMap<QString, QString> f = Felder(meta.toUtf8());
    QVERIFY2(!f.contains("error"), qPrintable(meta));
    QCOMPARE(f.value("dc:title"), QString("Schlafzimmer & Bad"));
    QCOMPARE(f.value("dc:creator"), QString("J\u00fcrgen Wei\u00df <Baubiologie>"));
    QCOMPARE(f.value("dc:description"), QString("Hauptstr. 1, 12345 Stadt; Kinderzimmer"));
    QCOMPARE(f.value("dc:language"), kennung);
    QCOMPARE(f.value("xmp:CreateDate"), QString("2024-03-13T09:30:00+01:00"));
    QCOMPARE(f.value("xmp:CreatorTool"), ProgrammName());
    QVERIFY(f.value("pdf:Producer").startsWith("Qt 6"));
    // The document's info agrees: the same title and producer.
    const QString info = Poppler("pdfinfo", {pdf});
    QVERIFY(info.contains(QRegularExpression("Title:\\s+Schlafzimmer & Bad\n")));
    QVERIFY(info.contains(QRegularExpression("Producer:\\s+" + f.value("pdf:Producer") + "\n")));
  }
};

QTEST_MAIN(TestPdfMeta)
#include "tst_pdfmeta.moc"
