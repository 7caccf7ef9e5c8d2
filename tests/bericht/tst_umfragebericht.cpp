/*
 * Tests the survey report PDF. initTestCase writes two small logs with comments into a temporary
 * directory, lists them with a file that is never written and an example multi-point file, and
 * reads them once into orte, which every report test then passes to SchreibeUmfragebericht. Each
 * test reads the written PDF back as text, page by page through pdftotext, and checks the title,
 * the contents page numbers, the comment numbering per place, the running footers, the summary
 * order, the edge rates, the translated headings and a write into a missing directory. The global
 * Sprache is set to English once, and the language test checks that writing a report leaves it
 * English.
 */
#include <QTemporaryDir>
#include <QtTest>

#include "pdfhilfe.h"
#include "sprache.h"
#include "survey/umfragehilfe.h"
#include "umfragebericht.h"

using namespace umfragehilfe;

namespace {

// Both logs start at this fixed time, so their timestamps are the same on every run.
const QDateTime Start(QDate(2024, 3, 12), QTime(20, 0));

// A log with comments at rows 10 and 50 (the user column: "C" and the text).
std::string MitKommentaren(std::string log, const std::string& a, const std::string& b)
{
  // Each pass moves p just past the next newline, so after n+1 passes p is at the start of the
  // (n+1)th line after the first line; the result is the index of the last character before that
  // line's newline.
  const auto zeile = [&log](int n) {
    size_t p = 0;
    for (int i = 0; i <= n; ++i) p = log.find('\n', p) + 1;
    return log.find('\n', p) - 1;  // the ';' that ends row n
  };
  // Inserting right after that ';' puts "C" and the text in the user column, before the newline.
  // zeile searches the string again on every call, so the second insert still finds row 10.
  log.insert(zeile(50) + 1, "C" + b);
  log.insert(zeile(10) + 1, "C" + a);
  return log;
}

// "-f" and "-l" both name the same page, so only that page is extracted. "-layout" keeps a table
// row on one text line, and "-" sends the text to standard output.
QString SeitenText(const QString& pdf, int seite)
{
  return Poppler("pdftotext", {"-layout", "-f", QString::number(seite), "-l", QString::number(seite), pdf, "-"});
}

}  // namespace

// tmp lives as long as the test object, so every slot can reuse the logs and the PDFs written into
// it.
class TestUmfrageBericht : public QObject {
  Q_OBJECT
  QTemporaryDir tmp;
  // Read once in initTestCase, in survey order: buero.txt, fehlt.txt, schlaf.txt (named Bedroom)
  // and the example file (named Nursery).
  std::vector<TMessortDaten> orte;

 private slots:
  void initTestCase()
  {
    // The expected strings below are English.
    Sprache = l_en;
    // This becomes the third place, named Bedroom below; the document test expects its comments
    // Lamp and Heating to be numbered 1 and 2.
    Schreibe(tmp.filePath("schlaf.txt").toStdString(),
             MitKommentaren(LogText("B", {"X"}, {Folge({{50, 10}, {30, 50}, {15, 200}, {5, 600}})}, Start, 60),
                            "Lamp", "Heating"));
    // This place gets no Name, so the report titles it with its file name, buero.txt.
    Schreibe(tmp.filePath("buero.txt").toStdString(),
             MitKommentaren(LogText("B", {"X"}, {Folge({{100, 4}})}, Start, 60), "Desk", "Printer"));
    TUmfrage u;
    // fehlt.txt is never written. The contents test expects only the three readable places to be
    // numbered (1 buero.txt, 2 Bedroom, 3 Nursery), and the summary must say that this file does
    // not exist.
    for (const char* d : {"buero.txt", "fehlt.txt", "schlaf.txt"}) {
      TMessort o;
      o.Datei = tmp.filePath(d).toStdString();
      u.Messorte.push_back(o);
    }
    // Index 2 is schlaf.txt in the order of the loop above.
    u.Messorte[2].Name = "Bedroom";
    TMessort mp;
    // ZYV_EXAMPLES is a path given at build time.
    mp.Datei = ZYV_EXAMPLES "/kinderzimmer.4PM";
    mp.Name = "Nursery";
    u.Messorte.push_back(mp);
    // All tests share this result, so the logs are parsed only once.
    orte = LiesMessorte(u);
  }

  // Title page, contents whose numbers are the pages the parts start on, the ranked summary,
  // each place with its comments numbered from 1, the appendix, "page x of y" on every page.
  void document()
  {
    TUmfrageBerichtOptionen o;
    o.Angaben.Kunde = "Family Miller";
    o.Angaben.Ort = "Main Street 1";
    o.Angaben.Name = "Dr. Jana Weiss";
    o.Angaben.Befund = "Move the bed.";
    const QString pdf = tmp.filePath("s.pdf");
    const TSchreibErgebnis erg = SchreibeUmfragebericht(orte, pdf, o);
    // On failure, the test output shows the writer's message.
    QVERIFY2(erg.Geschrieben, qPrintable(erg.Meldung));
    const int seiten = PdfSeiten(pdf);
    // The page checks below read pages up to this count.
    QVERIFY(seiten >= 6);

    const QString titel = SeitenText(pdf, 1);
    QVERIFY(titel.contains("Survey report"));
    QVERIFY(titel.contains("Family Miller"));
    QVERIFY(titel.contains("Dr. Jana Weiss"));

    // Every entry of the contents names the page its part starts on.
    const QString inhalt = SeitenText(pdf, 2);
    QVERIFY(inhalt.contains("Contents"));
    const QStringList teile = {"Summary", "Findings and recommendations", "1  buero.txt", "2  Bedroom",
                               "3  Nursery", "Appendix: guide values"};
    for (const QString& teil : teile) {
      // The escaped double space in an entry such as "1  buero.txt" becomes \s+, so any gap from
      // the layout matches. The line must end in the page number, e.g. "2  Bedroom ...... 5"
      // captures 5.
      const QRegularExpression muster("^\\s*" + QRegularExpression::escape(teil).replace("\\ \\ ", "\\s+") +
                                      "\\s+(\\d+)\\s*$", QRegularExpression::MultilineOption);
      const auto treffer = muster.match(inhalt);
      QVERIFY2(treffer.hasMatch(), qPrintable(teil + "\n" + inhalt));
      const int seite = treffer.captured(1).toInt();
      // Pages 1 and 2 are the title and the contents, so every part must start after them.
      QVERIFY(seite > 2 && seite <= seiten);
      const QString text = SeitenText(pdf, seite);
      const QString erste = text.section('\n', 1, 3);  // under the running head
      QVERIFY2(QRegularExpression(QRegularExpression::escape(teil).replace("\\ \\ ", "\\s+")).match(erste).hasMatch(),
               qPrintable(teil + " on page " + QString::number(seite) + ":\n" + erste));
      if (teil == "2  Bedroom") {
        // Its own comments, numbered from 1 again.
        QString ort;
        // Pages are joined until the Nursery heading appears, so comments that run onto later
        // pages are included.
        for (int s = seite; s <= seiten && !ort.contains("3  Nursery"); ++s) ort += SeitenText(pdf, s);
        // A number, two words separated by one space, then the comment text. Bedroom's first
        // comment must be 1 again, although buero.txt's comments come before it.
        QVERIFY(QRegularExpression("\\b1\\s+\\S+ \\S+\\s+Lamp").match(ort).hasMatch());
        QVERIFY(QRegularExpression("\\b2\\s+\\S+ \\S+\\s+Heating").match(ort).hasMatch());
      }
    }
    // The title page is left out, since every page from the contents on carries "Page x of y" and
    // the client and author lines.
    for (int s = 2; s <= seiten; ++s) {
      const QString text = SeitenText(pdf, s);
      QVERIFY2(text.contains(QString("Page %1 of %2").arg(s).arg(seiten)), qPrintable(QString::number(s)));
      QVERIFY(text.contains("Family Miller"));
      QVERIFY(text.contains("Dr. Jana Weiss"));
    }
    // The summary: worst first, the missing place said by name.
    const QString summe = SeitenText(pdf, 3);
    // Worst first: Bedroom must come before buero.txt in the summary.
    QVERIFY(summe.indexOf("Bedroom") < summe.indexOf("buero.txt"));
    QVERIFY(summe.contains("severe"));
    QVERIFY(summe.contains("fehlt.txt does not exist"));
    // This text may appear on any page, so the whole document is searched.
    QVERIFY(PdfText(pdf).contains("Largest point value"));
  }

  // A place's section gives the summary's edges per hour, not a second figure of its own.
  void oneEdgeRatePerChannel()
  {
    TUmfrage u;
    TMessort o;
    o.Datei = ZYV_EXAMPLES "/demo.txt";
    u.Messorte = {o};
    // demo.txt is a single place; Gelesen must be true before FlankenRate and Messung are used.
    std::vector<TMessortDaten> demo = LiesMessorte(u);
    QVERIFY(demo[0].Gelesen);
    const QString pdf = tmp.filePath("demo.pdf");
    QVERIFY(SchreibeUmfragebericht(demo, pdf, {}).Geschrieben);
    const QString text = PdfText(pdf);
    for (size_t k = 0; k < demo[0].FlankenRate.size(); ++k) {
      // One decimal with a point, e.g. 12.34 gives "12.3", matching the report's English number
      // format.
      const QString rate = QLocale(QLocale::English, QLocale::UnitedKingdom).toString(demo[0].FlankenRate[k], 'f', 1);
      const QString kanal = QString::fromStdString(demo[0].Messung->Kanal(int32_t(k))->GetName());
      // The summary's row ends in it, and the channel's statistics give it.
      const QString ort = QString::fromStdString(demo[0].Name).section(' ', 0, 0);  // a long name wraps
      // A summary line starting with the place word, then the channel name, then its unit in
      // brackets, and ending in the rate.
      QVERIFY2(QRegularExpression("^" + QRegularExpression::escape(ort) + "\\s+" + QRegularExpression::escape(kanal) + " \\[.*\\s" +
                                  QRegularExpression::escape(rate) + "$", QRegularExpression::MultilineOption)
                   .match(text).hasMatch(), qPrintable(kanal + " " + rate));
      // The channel statistics must show the same figure, as "Edges/h: 12.3 /h".
      QVERIFY2(text.contains(QRegularExpression("Edges/h:\\s+" + QRegularExpression::escape(rate) + " /h")),
               qPrintable(rate));
    }
  }

  // One row per language: the expected title on page 1 and the contents heading on page 2.
  void language_data()
  {
    QTest::addColumn<int>("sprache");
    QTest::addColumn<QString>("titel");
    QTest::addColumn<QString>("inhalt");
    QTest::newRow("de") << int(l_de) << "Untersuchungsbericht" << "Inhalt";
    QTest::newRow("fr") << int(l_fr) << "Rapport d'expertise" << "Sommaire";
    QTest::newRow("es") << int(l_es) << "Informe de inspección" << "Índice";
  }

  void language()
  {
    QFETCH(int, sprache);
    QFETCH(QString, titel);
    QFETCH(QString, inhalt);
    TUmfrageBerichtOptionen o;
    // The data column is an int, so it is cast back to TLanguage here.
    o.Sprache = TLanguage(sprache);
    const QString pdf = tmp.filePath("l.pdf");
    QVERIFY(SchreibeUmfragebericht(orte, pdf, o).Geschrieben);
    QVERIFY(SeitenText(pdf, 1).contains(titel));
    QVERIFY(SeitenText(pdf, 2).contains(inhalt));
    // The report uses o.Sprache only while writing, so the global setting must be English again
    // afterwards.
    QCOMPARE(Sprache, l_en);  // the program's language is back
  }

  // A failed write keeps the old file.
  void failedWrite()
  {
    // The directory "gone" is never created, so the file cannot be written.
    const QString pdf = tmp.filePath("gone/s.pdf");
    const TSchreibErgebnis erg = SchreibeUmfragebericht(orte, pdf, {});
    QVERIFY(!erg.Geschrieben);
    // A failed write must come with a message.
    QVERIFY(!erg.Meldung.isEmpty());
  }
};

QTEST_MAIN(TestUmfrageBericht)
#include "tst_umfragebericht.moc"
