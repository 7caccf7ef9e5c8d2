// zyvtool's files, run as a user runs it: render and mpm as PNG, SVG and PDF, report, csv.

#include <QBuffer>
#include <QStringDecoder>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <QtTest>

#include "bericht/pdfhilfe.h"
#include "zyvtoollauf.h"

namespace {

// Ten minutes of two channels, a comment at row 100 and a title.
QString Log(const QTemporaryDir& dir)
{
  // Every call writes log.txt again under the same name, so all tests read identical data.
  QFile f(dir.filePath("log.txt"));
  f.open(QIODevice::WriteOnly);
  // Header: a date column, channels X and E, and the user column.
  f.write("BE Date;\"X\";\"E\";User\n");
  // One row per second from 10:00:00,500. For i=100 the time is 10:01:40,500. X is 15 in the first
  // 50 rows of every 100 and 60 in the rest, E runs 0,0 to 0,9 with a decimal comma, and row 100
  // gets the comment "Fenster" (C prefix) and row 200 the user field "E".
  for (int i = 0; i < 600; ++i)
    f.write(QString("05.03.2024 10:%1:%2,500;%3;0,%4;%5\n")
                .arg(i / 60, 2, 10, QChar('0'))
                .arg(i % 60, 2, 10, QChar('0'))
                .arg(i % 100 < 50 ? 15 : 60)
                .arg(i % 10)
                .arg(i == 100 ? "CFenster" : i == 200 ? "E" : "")
                .toUtf8());
  // The title "Bericht", which the render and report tests look for.
  f.write("#TBericht\n");
  // f is closed when it goes out of scope here, so the file is complete before a tool run reads
  // it.
  return f.fileName();
}

QString Lies(const QString& datei)
{
  QFile f(datei);
  // An empty string stands for a file that cannot be opened.
  return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

QByteArray Roh(const QString& datei)
{
  QFile f(datei);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Whether a decoder finds nothing to replace.
bool IstUTF8(const QByteArray& b)
{
  QStringDecoder d(QStringConverter::Utf8);
  // Decoding is what sets the error flag that hasError reads; an invalid sequence anywhere makes
  // it true.
  const QString s = d(b);
  return !d.hasError();
}

}  // namespace

class TestZyvtoolDateien : public QObject {
  Q_OBJECT
  QTemporaryDir dir;

 private slots:
  void renderFormats_data()
  {
    QTest::addColumn<QString>("endung");
    QTest::newRow("png") << "png";
    QTest::newRow("svg") << "svg";
    QTest::newRow("pdf") << "pdf";
  }
  void renderFormats()
  {
    QFETCH(QString, endung);
    const QString ziel = dir.filePath("r." + endung);
    // Status 0 means success. Across these tests, bad arguments give 2 and failures to read or
    // write give 1.
    const TLauf l = ZyvtoolLauf({"render", Log(dir), ziel, "--width", "400", "--height", "300"});
    QCOMPARE(l.Status, 0);
    // The PNG has exactly the requested pixel size.
    if (endung == "png") QCOMPARE(QImage(ziel).size(), QSize(400, 300));
    if (endung == "svg") {
      QSvgRenderer r(ziel);
      QVERIFY(r.isValid());
      // The SVG's viewBox is the requested size in user units.
      QCOMPARE(r.viewBox(), QRect(0, 0, 400, 300));
    }
    if (endung == "pdf") {
      QCOMPARE(PdfSeiten(ziel), 1);
      // The PDF page is 0.75 pt per pixel: 400 x 0.75 = 300 and 300 x 0.75 = 225.
      QVERIFY(Poppler("pdfinfo", {ziel}).contains(" 300 x 225 pts"));
      // The title must come out as text that can be extracted, not as part of a picture.
      QVERIFY(PdfText(ziel).contains("Bericht"));  // the title under the plot, as text
    }
  }

  void mpmFormats()
  {
    QFile mp(dir.filePath("k.4PM"));
    // The example is copied so that the tool reads a file inside the temporary directory.
    QFile quelle(QStringLiteral(ZYV_EXAMPLES) + "/kinderzimmer.4PM");
    QVERIFY(quelle.open(QIODevice::ReadOnly) && mp.open(QIODevice::WriteOnly));
    mp.write(quelle.readAll());
    mp.close();
    for (const char* endung : {"png", "svg", "pdf"})
      QCOMPARE(ZyvtoolLauf({"mpm", mp.fileName(), dir.filePath(QString("k.") + endung)}).Status, 0);
    // The fill is a picture, names, values and legend are text.
    const QString svg = Lies(dir.filePath("k.svg"));
    QVERIFY(svg.contains("<image"));
    QVERIFY(svg.contains("</text>"));
    // The PNG's pixel size and the SVG's viewBox must agree.
    QCOMPARE(QRect(QPoint(0, 0), QImage(dir.filePath("k.png")).size()),
             QSvgRenderer(dir.filePath("k.svg")).viewBox());
    QVERIFY(PdfText(dir.filePath("k.pdf")).contains("[nT]"));
    // An output extension the command does not support is a usage error, status 2.
    QCOMPARE(ZyvtoolLauf({"mpm", mp.fileName(), dir.filePath("k.bmp")}).Status, 2);
  }

  // A file that is no multi-point file is refused with a reason in words, never with its bytes.
  void mpmRefusesReadably_data()
  {
    // Each row gives the file's bytes and a part of the message it must produce.
    QTest::addColumn<QByteArray>("inhalt");
    QTest::addColumn<QString>("grund");
    // The length is given because the bytes contain zeros, which would end a plain C string.
    QTest::newRow("png") << QByteArray("\x89PNG\r\n\x1A\n\0\0\0\rIHDR\xFF\xFE", 18)
                         << "not a multi-point file: its first line is not text";
    QTest::newRow("empty") << QByteArray() << "(the line is empty)";
    QTest::newRow("binary with separators") << QByteArray("\x01;\xFE;\x80\x81;\xC3;\n1;2;\n")
                                            << "not a multi-point file: its first line is not text";
    QTest::newRow("text") << QByteArray("Hallo Welt\n1\n") << "separated by \";\": \"Hallo Welt\"";
    // The quoted first line is cut to 60 characters and "...".
    QTest::newRow("long text") << QByteArray(500, 'x') + "\n"
                               << ": \"" + QString(60, 'x') + "...\"";
    QTest::newRow("header only") << QByteArray("BB;x;A;B;\n") << "no point line follows the header";
    QTest::newRow("eleven points") << QByteArray("B;x;A;\n") + QByteArray("1;2;3;\n").repeated(11)
                                   << "line 12: more point lines than the 10";
    // The header asks for 4 fields. This line has 2 and also fails to decode, so both reasons are
    // named.
    QTest::newRow("binary point line") << QByteArray("BB;x;A;B;\n1;\xC3\xFF\n")
                                       << "Line 2: 2 fields, 4 expected, and the line is not text";
    QTest::newRow("short point line")
        << QByteArray("BB;x;A;B;\n1;2\n") << "Line 2: 2 fields, 4 expected: \"1;2\"";
  }
  void mpmRefusesReadably()
  {
    QFETCH(QByteArray, inhalt);
    QFETCH(QString, grund);
    QFile mp(dir.filePath("kaputt.9PM"));
    QVERIFY(mp.open(QIODevice::WriteOnly));
    mp.write(inhalt);
    mp.close();
    const TLauf l = ZyvtoolLauf({"mpm", mp.fileName(), dir.filePath("k.png")});
    QCOMPARE(l.Status, 1);
    // The message starts with the command and the file, then the reason.
    QVERIFY2(l.Fehler.startsWith("zyvtool mpm: " + mp.fileName() + ": "), qPrintable(l.Fehler));
    QVERIFY2(l.Fehler.contains(grund), qPrintable(l.Fehler));
    // A generic parse message must not replace the specific reason.
    QVERIFY(!l.Fehler.contains("Bad Header"));
    // One line of printable UTF-8.
    QVERIFY(!l.Fehler.contains(QChar::ReplacementCharacter));
    QVERIFY(l.Fehler.endsWith('\n'));
    // Every character but the final newline is at least a space, so no tab, control byte or second
    // line gets through.
    for (QChar c : l.Fehler.chopped(1)) QVERIFY2(c >= ' ', qPrintable(l.Fehler));
  }

  // A log written elsewhere may hold bytes that are no UTF-8: a Latin-1 channel name, a comment
  // an older version cut inside a character. Every output shows each as U+FFFD, the same way;
  // the log itself keeps them.
  void invalidBytesBecomeReplacementCharacters()
  {
    // The row's user field: 'c', then hex digits made from 126 'a' bytes and a final C3. kommentar
    // below is what every output is expected to show for it, and resave must write this field back
    // byte for byte.
    const QByteArray alt = "c" + QByteArray(126, 'a').toHex().toUpper() + "C3";
    QFile log(dir.filePath("latin.txt"));
    QVERIFY(log.open(QIODevice::WriteOnly));
    log.write("BE Date;\"B\xFCro\";\"E\";User\n");
    // 40 rows one second apart; X is i % 7, and only row 20 carries the comment.
    for (int i = 0; i < 40; ++i)
      log.write(
          QString("05.03.2024 10:00:%1,000;%2;0,5;").arg(i, 2, 10, QChar('0')).arg(i % 7).toUtf8() +
          (i == 20 ? alt : QByteArray()) + "\n");
    log.close();
    // A two-point track a minute apart, starting at the log's first time, for the kml command.
    QFile gpx(dir.filePath("weg.gpx"));
    QVERIFY(gpx.open(QIODevice::WriteOnly));
    gpx.write(
        "<?xml version=\"1.0\"?><gpx version=\"1.1\"><trk><trkseg>"
        "<trkpt lat=\"48.1\" lon=\"11.5\"><time>2024-03-05T10:00:00Z</time></trkpt>"
        "<trkpt lat=\"48.2\" lon=\"11.6\"><time>2024-03-05T10:01:00Z</time></trkpt>"
        "</trkseg></trk></gpx>\n");
    gpx.close();

    // The channel name as outputs must show it: the byte that does not decode becomes one U+FFFD.
    const QString name = QString("B") + QChar::ReplacementCharacter + "ro";
    const QString kommentar = QString(126, 'a') + QChar::ReplacementCharacter;
    QCOMPARE(ZyvtoolLauf({"csv", log.fileName(), dir.filePath("l.csv")}).Status, 0);
    QCOMPARE(ZyvtoolLauf({"kml", log.fileName(), gpx.fileName(), dir.filePath("l.kml")}).Status, 0);
    QCOMPARE(ZyvtoolLauf({"render", log.fileName(), dir.filePath("l.svg")}).Status, 0);
    QCOMPARE(ZyvtoolLauf({"report", log.fileName(), dir.filePath("l.pdf")}).Status, 0);
    // Runs a command that prints to standard output. An empty result means the command failed or
    // did not finish within 60 s.
    auto ausgabe = [&](const QString& befehl) {
      QProcess p;
      p.start(ZYVTOOL, {befehl, log.fileName()});
      return p.waitForFinished(60000) && p.exitCode() == 0 ? p.readAllStandardOutput()
                                                           : QByteArray();
    };

    // mitKommentar says whether this output is expected to carry the row's comment.
    struct TAusgabe {
      const char* was;
      QByteArray bytes;
      bool mitKommentar;
    };
    for (const TAusgabe& a :
         {TAusgabe{"csv", Roh(dir.filePath("l.csv")), true},
          TAusgabe{"kml", Roh(dir.filePath("l.kml")), true},
          TAusgabe{"svg", Roh(dir.filePath("l.svg")), false},
          TAusgabe{"table", ausgabe("table"), true}, TAusgabe{"histo", ausgabe("histo"), false},
          TAusgabe{"stats", ausgabe("stats"), false},
          TAusgabe{"pdf", PdfText(dir.filePath("l.pdf")).toUtf8(), false}}) {
      // Valid UTF-8 means the bad input bytes were replaced, not copied through.
      QVERIFY2(IstUTF8(a.bytes), a.was);
      const QString text = QString::fromUtf8(a.bytes);
      QVERIFY2(text.contains(name), a.was);
      if (a.mitKommentar) QVERIFY2(text.contains(kommentar), a.was);
    }

    // Saved again, the log holds the bytes it was read with.
    QCOMPARE(ZyvtoolLauf({"resave", log.fileName(), dir.filePath("neu.txt")}).Status, 0);
    const QByteArray neu = Roh(dir.filePath("neu.txt"));
    // resave writes the channel name back with its original byte, not with U+FFFD.
    QVERIFY(neu.contains("\"B\xFCro\""));
    // Either line ending is accepted for the saved row.
    QVERIFY(neu.contains(";" + alt + "\n") || neu.contains(";" + alt + "\r\n"));
  }

  void report()
  {
    const QString pdf = dir.filePath("b.pdf");
    // Rows 50 to 250 inclusive make 201 rows.
    TLauf l = ZyvtoolLauf({"report", Log(dir), pdf, "--from", "50", "--to", "250"});
    QCOMPARE(l.Status, 0);
    const QString text = PdfText(pdf);
    QVERIFY(text.contains("Bericht"));
    QVERIFY(Zeilen(text, "Rows\\s+201") == 1);
    // Row 100 is at 10:01:40 and carries "Fenster". It must be listed exactly once.
    QVERIFY(Zeilen(text, "10:01:40\\s+Fenster") == 1);
    QCOMPARE(ZyvtoolLauf({"report", Log(dir), dir.filePath("de.pdf"), "--lang", "de"}).Status, 0);
    QVERIFY(PdfText(dir.filePath("de.pdf")).contains("MESSBERICHT"));

    QCOMPARE(ZyvtoolLauf({"report", Log(dir), dir.filePath("b.png")}).Status, 2);
    // A range whose end is before its start is a usage error.
    l = ZyvtoolLauf({"report", Log(dir), dir.filePath("c.pdf"), "--from", "300", "--to", "299"});
    QCOMPARE(l.Status, 2);
    // A target in a directory that does not exist is a write failure, status 1.
    l = ZyvtoolLauf({"report", Log(dir), dir.filePath("fehlt/c.pdf")});
    QCOMPARE(l.Status, 1);
    QVERIFY(l.Fehler.contains("Could not write"));
    // The run with the rejected range must not have created c.pdf.
    QVERIFY(!QFile::exists(dir.filePath("c.pdf")));
  }

  // --details: values as typed (commas, semicolons, umlauts), the file's broken lines and an
  // unusable logo said on standard error with the report still written; a file that cannot be
  // read at all ends with status 2 and no report.
  void reportDetails_data()
  {
    QTest::addColumn<QByteArray>("angaben");
    QTest::addColumn<QByteArray>("logo");  // written as logo.png beside the details
    QTest::addColumn<int>("status");
    QTest::addColumn<QStringList>("fehler");
    // A byte order mark, CRLF line ends, a comma, a semicolon and non-ASCII UTF-8 in the values.
    // The "\n" typed into site must become a real line break in the PDF metadata.
    const QByteArray gut = "\xEF\xBB\xBF[consultant]\r\nname=J\xC3\xBCrgen Wei\xC3\x9F; Baubiologie\r\n"
                           "logo=logo.png\r\n[report]\r\nsite=Hauptstr. 1, 12345 Stadt\\nSchlafzimmer\r\n";
    // A 40x20 blue PNG is made in memory to serve as a working logo.
    QImage bild(40, 20, QImage::Format_RGB32);
    bild.fill(Qt::blue);
    QByteArray png;
    QBuffer puffer(&png);
    puffer.open(QIODevice::WriteOnly);
    bild.save(&puffer, "png");
    QTest::newRow("as typed") << gut << png << 0 << QStringList{};
    QTest::newRow("broken lines said")
        << gut + "ohne Gleichheitszeichen\n[kunde]\nx=1\n" << png << 0
        << QStringList{"angaben.ini: Line 6 is neither", "angaben.ini: Line 7: there is no section [kunde]"};
    QTest::newRow("a logo that is no picture")
        << gut << QByteArray("kein Bild") << 0
        << QStringList{"logo.png is left out of the report: the file is no PNG, JPEG or SVG picture."};
    // (2 << 20) + 1 = 2,097,153 bytes, one byte over 2 MB.
    QTest::newRow("a logo over 2 MB")
        << gut << QByteArray((2 << 20) + 1, 'x') << 0
        << QStringList{"logo.png is left out of the report: the file is larger than 2 MB."};
    // The details name fehlt.png, and no logo file is written.
    QTest::newRow("a missing logo")
        << QByteArray(gut).replace("logo.png", "fehlt.png") << QByteArray() << 0
        << QStringList{"fehlt.png is left out of the report: the file does not exist."};
    // No details file is written at all, so the run must fail with status 2.
    QTest::newRow("details that cannot be read")
        << QByteArray() << QByteArray() << 2 << QStringList{"Cannot open", "angaben.ini"};
  }
  void reportDetails()
  {
    QFETCH(QByteArray, angaben);
    QFETCH(QByteArray, logo);
    QFETCH(int, status);
    QFETCH(QStringList, fehler);
    // A fresh directory for each row, so no details or logo file is left over from another row.
    QTemporaryDir ort;
    const QString ini = ort.filePath("angaben.ini");
    if (!angaben.isEmpty()) {
      QFile f(ini);
      QVERIFY(f.open(QIODevice::WriteOnly));
      f.write(angaben);
    }
    if (!logo.isEmpty()) {
      QFile f(ort.filePath("logo.png"));
      QVERIFY(f.open(QIODevice::WriteOnly));
      f.write(logo);
    }
    const QString pdf = ort.filePath("r.pdf");
    // Run from elsewhere: the logo is found beside the details file.
    const TLauf l = ZyvtoolLauf({"report", Log(dir), pdf, "--details", ini}, dir.path());
    QCOMPARE(l.Status, status);
    for (const QString& f : fehler) QVERIFY2(l.Fehler.contains(f), qPrintable(l.Fehler));
    // With nothing wrong, standard error must say nothing about the details file or the logo.
    if (fehler.isEmpty())
      QVERIFY2(!l.Fehler.contains("angaben.ini") && !l.Fehler.contains("logo"), qPrintable(l.Fehler));
    // The report exists exactly when the run succeeded.
    QCOMPARE(QFile::exists(pdf), status == 0);
    if (status != 0) return;
    // pdfinfo -meta prints the XMP metadata; the consultant's name must appear in it exactly as
    // typed.
    const QString meta = Poppler("pdfinfo", {"-meta", pdf});
    QVERIFY(meta.contains("<rdf:li>J\u00fcrgen Wei\u00df; Baubiologie</rdf:li>"));
    // The typed "\n" in the site value must have become a real newline here.
    QVERIFY(meta.contains(">Hauptstr. 1, 12345 Stadt\nSchlafzimmer</rdf:li>"));
  }

  void csv()
  {
    // Rows 99 to 101 go to standard output ("-"). Row 99 is 10:01:39.500 with X 60 and E 0,9,
    // written as "60,0.9": comma separator, decimal point, CRLF line ends, and the remark without
    // its C prefix.
    TLauf l = ZyvtoolLauf({"csv", Log(dir), "-", "--from", "99", "--to", "101"});
    QCOMPARE(l.Status, 0);
    QCOMPARE(l.Aus, QString("Time,X [nT],E [V/m],Remarks\r\n"
                            "2024-03-05T10:01:39.500,60,0.9,\r\n"
                            "2024-03-05T10:01:40.500,15,0,Fenster\r\n"
                            "2024-03-05T10:01:41.500,15,0.1,\r\n"));
    // With semicolon separators and a decimal comma, E 0,1 stays "0,1".
    l = ZyvtoolLauf({"csv", Log(dir), "-", "--from", "200", "--to", "201", "--sep", "semicolon",
                     "--decimal", "comma"});
    QCOMPARE(l.Status, 0);
    QVERIFY(l.Aus.contains("2024-03-05T10:03:20.500;15;0;E\r\n"));
    QVERIFY(l.Aus.contains("2024-03-05T10:03:21.500;15;0,1;\r\n"));
    QCOMPARE(ZyvtoolLauf({"csv", Log(dir), dir.filePath("a.csv")}).Status, 0);
    const QString datei = Lies(dir.filePath("a.csv"));
    QFile roh(dir.filePath("a.csv"));
    QVERIFY(roh.open(QIODevice::ReadOnly));
    // A file starts with a UTF-8 byte order mark.
    QVERIFY(roh.readAll().startsWith("\xEF\xBB\xBFTime,"));
    // 601 line ends: one header line plus 600 rows.
    QCOMPARE(datei.count("\r\n"), 601);
    QCOMPARE(ZyvtoolLauf({"csv", Log(dir), "-", "--sep", "pipe"}).Status, 2);
    // A start row beyond the 600 rows is a usage error.
    QCOMPARE(ZyvtoolLauf({"csv", Log(dir), "-", "--from", "700"}).Status, 2);
  }

  // A log of one row: csv writes it, stats has no valid statistics, the report gives its
  // values in words, render the empty graph with the sample's time.
  void oneRow()
  {
    QFile f(dir.filePath("eins.txt"));
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("BE Date;\"X\";\"E\";User\n05.03.2024 10:00:00,500;15;0,5;CFenster\n");
    f.close();
    const QString log = f.fileName();
    TLauf l = ZyvtoolLauf({"csv", log, "-"});
    QCOMPARE(l.Status, 0);
    QCOMPARE(l.Aus, QString("Time,X [nT],E [V/m],Remarks\r\n"
                            "2024-03-05T10:00:00.500,15,0.5,Fenster\r\n"));
    l = ZyvtoolLauf({"stats", log});
    QCOMPARE(l.Status, 0);
    // Exactly two output lines end in a tab and 0, and one of them is the last line.
    QVERIFY2(l.Aus.endsWith("\t0\n") && l.Aus.count("\t0\n") == 2, qPrintable(l.Aus));

    const QString pdf = dir.filePath("eins.pdf");
    l = ZyvtoolLauf({"report", log, pdf});
    // Standard error must stay empty for a report of one row.
    QCOMPARE(l.Fehler, QString());
    QCOMPARE(l.Status, 0);
    const QString text = PdfText(pdf);
    QCOMPARE(Zeilen(text, "^A single sample"), 1);
    QCOMPARE(Zeilen(text, "^X \\[nT\\]\\s+15.0$"), 1);
    QCOMPARE(Zeilen(text, "^E \\[V/m\\]\\s+0.500$"), 1);
    QCOMPARE(Zeilen(text, "Rows\\s+1$"), 1);

    for (const char* endung : {"png", "svg"}) {
      const QString bild = dir.filePath(QString("eins.") + endung);
      QCOMPARE(ZyvtoolLauf({"render", log, bild, "--width", "400", "--height", "200"}).Status, 0);
      if (QString(endung) == "png") {
        const QImage b(bild);
        // Both top corners are black.
        QCOMPARE(b.pixel(0, 0), qRgb(0, 0, 0));  // the cross of the empty graph
        QCOMPARE(b.pixel(399, 0), qRgb(0, 0, 0));
      } else {
        // The SVG labels the axis with the single sample's time.
        QVERIFY2(Lies(bild).contains("10:00:00</text>"), qPrintable(Lies(bild)));
      }
    }
  }

  // Every command prints how long it took, and the log commands how long the reading took,
  // when asked for: also those that paint (their GUI set-up hides Qt's own messages).
  void timing_data()
  {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<bool>("liest");
    const QString ex = QStringLiteral(ZYV_EXAMPLES) + "/", log = Log(dir);
    // A minimal survey file with one place, pointing at the log.
    QFile umfrage(dir.filePath("t.zyvsurvey"));
    QVERIFY(umfrage.open(QIODevice::WriteOnly));
    umfrage.write(("[survey]\n[place]\nfile=" + log + "\n").toUtf8());
    umfrage.close();
    // One call per command; each must succeed when run from dir.
    const QMap<QString, QStringList> aufrufe{
        {"assess", {"assess", log}},
        {"compare", {"compare", log, log, dir.filePath("t.pdf")}},
        {"config", {"config", dir.filePath("CONFIG.ZYV")}},
        {"csv", {"csv", log, "-"}},
        {"histo", {"histo", log}},
        {"kml", {"kml", ex + "demo.txt", ex + "demo.gpx", dir.filePath("t.kml")}},
        {"mpm", {"mpm", ex + "kinderzimmer.4PM", dir.filePath("t.png")}},
        {"render", {"render", log, dir.filePath("t.svg")}},
        {"report", {"report", log, dir.filePath("t.pdf")}},
        {"resave", {"resave", log, dir.filePath("t.txt")}},
        {"stats", {"stats", log}},
        {"survey", {"survey", umfrage.fileName(), "--tsv"}},
        {"table", {"table", log}},
        {"version", {"version"}},
    };
    // Commands are taken from the --help lines starting with "zyvtool <word>". A command without
    // an entry in aufrufe fails the test.
    const QRegularExpression zeile("^zyvtool ([a-z]+)( |$)", QRegularExpression::MultilineOption);
    for (auto it = zeile.globalMatch(ZyvtoolLauf({"--help"}).Aus); it.hasNext();) {
      const QString befehl = it.next().captured(1);
      QVERIFY2(aufrufe.contains(befehl), qPrintable("no call for " + befehl));
      QTest::newRow(qPrintable(befehl))
          << aufrufe[befehl] << !QStringList({"config", "mpm", "version"}).contains(befehl);
    }
  }
  void timing()
  {
    QFETCH(QStringList, args);
    QFETCH(bool, liest);
    QProcessEnvironment umgebung = QProcessEnvironment::systemEnvironment();
    // Turns on the zyv.timing debug category for this run only.
    umgebung.insert("QT_LOGGING_RULES", "zyv.timing.debug=true");
    // Without a custom message pattern, each line has the form "zyv.timing: <message>" that the
    // expressions below match.
    umgebung.remove("QT_MESSAGE_PATTERN");
    const TLauf l = ProgrammLauf(ZYVTOOL, args, dir.path(), umgebung);
    QCOMPARE(l.Status, 0);
    const QStringList zeilen = l.Fehler.split('\n', Qt::SkipEmptyParts);
    // For example "zyv.timing: csv: 12.3 ms" and "zyv.timing: read: 4.1 ms, 600 rows".
    const QRegularExpression befehl("^zyv\\.timing: " + args[0] + ": \\d+\\.\\d ms$"),
        lesen("^zyv\\.timing: read: \\d+\\.\\d ms, \\d+ rows$");
    QCOMPARE(zeilen.filter(befehl).size(), 1);
    // compare reads its two logs.
    QCOMPARE(zeilen.filter(lesen).size(), liest ? (args[0] == "compare" ? 2 : 1) : 0);
    // Without the logging rule, standard error stays empty.
    QCOMPARE(ZyvtoolLauf(args, dir.path()).Fehler, QString());  // silent unless asked
  }

  // A disk that fills up while the picture is written: the old file stays, the tool says so.
  void fullDiskKeepsTheOldFile_data()
  {
    QTest::addColumn<QStringList>("args");
    QTest::newRow("render png") << QStringList{"render", "LOG", "ZIEL.png"};
    QTest::newRow("render svg") << QStringList{"render", "LOG", "ZIEL.svg"};
    QTest::newRow("report") << QStringList{"report", "LOG", "ZIEL.pdf"};
    QTest::newRow("csv") << QStringList{"csv", "LOG", "ZIEL.csv"};
  }
  void fullDiskKeepsTheOldFile()
  {
    QFETCH(QStringList, args);
    const QString log = Log(dir);
    QTemporaryDir ort;
    // The target keeps the row's extension, so each command writes its own format.
    const QString ziel = ort.filePath("voll." + QFileInfo(args[2]).suffix());
    QFile alt(ziel);
    QVERIFY(alt.open(QIODevice::WriteOnly));
    alt.write("old");
    alt.close();
    args[1] = log;
    args[2] = ziel;
    QProcess p;
    // 4 blocks of 512 bytes at most; the signal of a too large file is ignored, so that the
    // write fails instead.
    p.start("sh", QStringList{"-c", "trap '' XFSZ; ulimit -f 4; exec \"$0\" \"$@\"", ZYVTOOL} + args);
    QVERIFY(p.waitForFinished(60000));
    QCOMPARE(p.exitStatus(), QProcess::NormalExit);
    // The failed write exits with status 1, not with a signal.
    QCOMPARE(p.exitCode(), 1);
    QVERIFY(p.readAllStandardError().contains("Could not write"));
    // The old file still holds "old".
    QCOMPARE(Lies(ziel), QString("old"));
    // The directory holds only the target file; nothing from the failed write is left beside it.
    QCOMPARE(QDir(ort.path()).entryList(QDir::Files), QStringList{QFileInfo(ziel).fileName()});
  }
};

QTEST_MAIN(TestZyvtoolDateien)
#include "tst_zyvtool_dateien.moc"
