#include <QTemporaryDir>
#include <QtTest>
#include <cmath>

#include "bericht.h"
#include "berichtangaben.h"
#include "berichtgraph.h"
#include "bewertung.h"
#include "berichtsprache.h"
#include "bericht/pdfhilfe.h"
#include "export/testmessung.h"
#include "kommentar.h"
#include "malen.h"
#include "statistik.h"

namespace {

// An hour of samples: X, Y and E shown, "Versteckt" not; a two-line title; `kommentare`
// comments spread over the hour.
void Messung(TMessung& m, int kommentare)
{
  Zeitbasis(m, 3600);
  Kanal(m, "X", 'B', [](int i) { return 30 + 20 * std::sin(i / 300.0); });
  Kanal(m, "Y", 'B', [](int i) { return 12 + (i % 97) / 10.0; });
  Kanal(m, "E", 'E', [](int i) { return 2.5 + (i % 13) / 5.0; });
  Kanal(m, "Versteckt", 'B', [](int) { return 1; }, false);
  m.Titel = "\"Messung Wohnzimmer\",\"Familie Muster, 1. OG\"";
  m.Dateiname = "/daten/wohnzimmer.txt";
  for (int k = 0; k < kommentare; ++k)
    m.AddKommentar(KommentarKodieren("Notiz " + std::to_string(k + 1) + " Fenster"),
                   10 + k * 3500 / std::max(1, kommentare));
}

QString Muster(const QString& a, const QString& b)
{
  return QRegularExpression::escape(a) + "\\s+" + QRegularExpression::escape(b);
}

TBerichtOptionen Optionen(const TMessung& m)
{
  TBerichtOptionen o;
  o.Bereich = ExportBereich(m, br_ganzesLog);
  return o;
}

// The text in the order it was drawn, blanks and line breaks as single blanks: a table cell
// wrapped over lines reads as one phrase.
QString Fliesstext(const QString& pdf, int seite = 0)
{
  QStringList args{"-raw"};
  if (seite > 0) args << "-f" << QString::number(seite) << "-l" << QString::number(seite);
  return Poppler("pdftotext", args << pdf << "-").simplified();
}

QString T(TWord w) { return Q(Sprachtext(w)); }

// The kinds of channel whose statistics are no numbers, or barely.
enum TEntartet { e_konstant, e_flach, e_zweiGleiche, e_alleMarkiert, e_alleMarkiertVariabel,
                 e_zweiWerte, e_ohneRichtwerte };

}  // namespace

Q_DECLARE_METATYPE(TEntartet)

class TestBericht : public QObject {
  Q_OBJECT
  QTemporaryDir dir;

 private slots:
  void initTestCase()
  {
    Sprache = l_en;
    // A report in English writes dates and numbers as en_GB does; so do the expectations.
    QLocale::setDefault(BerichtLocale(l_en));
  }

  // The title, every shown channel with its statistics as the channel tree writes them, one row
  // per comment; the channel that is not shown stays out.
  void contents()
  {
    TMessung m(1);
    Messung(m, 6);
    m.ViewFrom = 100;
    m.ViewTo = 900;
    const QString pdf = dir.filePath("a.pdf");
    const TSchreibErgebnis e = SchreibeBericht(m, pdf, Optionen(m));
    QVERIFY2(e.Geschrieben, qPrintable(e.Meldung));
    QCOMPARE(m.ViewFrom, 100);  // the viewer's range is its own again
    QCOMPARE(m.ViewTo, 900);
    const QString text = PdfText(pdf);
    QVERIFY(!text.isEmpty());
    QVERIFY(text.contains("Messung Wohnzimmer"));
    QVERIFY(text.contains("Familie Muster, 1. OG"));
    QVERIFY(text.contains("wohnzimmer.txt"));
    QVERIFY(!text.contains("Versteckt"));
    for (const char* name : {"X [nT]", "Y [nT]", "E [V/m]"}) QVERIFY2(text.contains(name), name);
    for (int i = 0; i < 3; ++i)
      for (const TStatistikZeile& z : StatistikZeilen(*m.Kanal(i)))
        QVERIFY2(Zeilen(text, Muster(z.Bezeichnung, z.Wert)) >= 1,
                 qPrintable(z.Bezeichnung + " " + z.Wert));
    for (int k = 0; k < 6; ++k) {
      const TDispKommentar& kom = m.Kommentare[size_t(k)];
      const QString zeile = Muster(DatumZeitText(m.Zeiten[size_t(kom.Position)]),
                                   Q(KommentarText(kom.Text)));
      QCOMPARE(Zeilen(text, zeile), 1);
      // The comment's number, the same as its marker's in the graph.
      QCOMPARE(Zeilen(text, "^\\s*" + QString::number(k + 1) + "\\s+" + zeile), 1);
    }
    QVERIFY(text.contains("Page 1 of"));
    QVERIFY(text.contains("Created with " + ProgrammName()));
  }

  void pagesGrowWithTheComments()
  {
    TMessung wenig(1), viel(1);
    Messung(wenig, 3);
    Messung(viel, 150);
    QVERIFY(SchreibeBericht(wenig, dir.filePath("wenig.pdf"), Optionen(wenig)).Geschrieben);
    QVERIFY(SchreibeBericht(viel, dir.filePath("viel.pdf"), Optionen(viel)).Geschrieben);
    const int a = PdfSeiten(dir.filePath("wenig.pdf")), b = PdfSeiten(dir.filePath("viel.pdf"));
    QVERIFY(a >= 1);
    QVERIFY2(b >= a + 2, qPrintable(QString("%1 %2").arg(a).arg(b)));
    const QString text = PdfText(dir.filePath("viel.pdf"));
    QVERIFY(text.contains("Comments (continued)"));
    QVERIFY(text.contains(QString("Page %1 of %1").arg(b)));
    // Every comment once in the table, whatever page it is on.
    QCOMPARE(Zeilen(text, "Notiz \\d+ Fenster"), 150);
  }

  // Drawn in screen pixels on a 1200 dpi device: the page is filled from margin to margin and
  // the title is as large as 22 pixels are on screen (16.5 points).
  void screenUnitsOnPaper()
  {
    TMessung m(1);
    Messung(m, 2);
    QVERIFY(SchreibeBericht(m, dir.filePath("e.pdf"), Optionen(m)).Geschrieben);
    const QString box = Poppler("pdftotext", {"-bbox", "-f", "1", "-l", "1", dir.filePath("e.pdf"), "-"});
    auto wort = [&](const QString& w) {
      const QRegularExpressionMatch t = QRegularExpression(
          "xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" yMax=\"([\\d.]+)\">" +
          QRegularExpression::escape(w) + "<").match(box);
      return t.hasMatch() ? QRectF(QPointF(t.captured(1).toDouble(), t.captured(2).toDouble()),
                                   QPointF(t.captured(3).toDouble(), t.captured(4).toDouble()))
                          : QRectF();
    };
    const QRectF titel = wort("Wohnzimmer"), seite = wort("Page");
    QVERIFY(titel.isValid() && seite.isValid());
    QVERIFY2(titel.height() > 14 && titel.height() < 30, qPrintable(QString::number(titel.height())));
    QVERIFY2(wort("MEASUREMENT").left() > 38 && wort("MEASUREMENT").left() < 48, "15 mm margin");
    QVERIFY2(seite.left() > 450 && seite.bottom() > 780, "footer at the page's bottom right");
  }

  void interfaceLanguage()
  {
    TMessung m(1);
    Messung(m, 2);
    Sprache = l_de;
    const bool ok = SchreibeBericht(m, dir.filePath("de.pdf"), Optionen(m)).Geschrieben;
    const QString text = PdfText(dir.filePath("de.pdf"));
    Sprache = l_en;
    QVERIFY(ok);
    QVERIFY(text.contains("MESSBERICHT"));
    QVERIFY(text.contains("Seite 1 von "));
    QVERIFY(text.contains("Mittelwert:"));
  }

  // A single sample, alone in its log or one row of a longer one: no graph, no statistics (not
  // even those of the view), but what it lacks in words and its values; its comment too.
  void oneSample_data()
  {
    QTest::addColumn<int>("zeilen");
    QTest::newRow("a log of one row") << 1;
    QTest::newRow("one row of an hour") << 3600;
  }
  void oneSample()
  {
    QFETCH(int, zeilen);
    TMessung m(1);
    Zeitbasis(m, zeilen);
    Kanal(m, "X", 'B', [](int i) { return 30.25 + i % 7; });
    Kanal(m, "E", 'E', [](int i) { return 0.5 + i % 3; });
    m.Dateiname = "/daten/punkt.txt";
    const int32_t zeile = zeilen / 2;
    m.AddKommentar(KommentarKodieren("Steckdose"), zeile);
    m.makestats(true, 1000);  // the view's statistics, which must not pass for the sample's
    TBerichtOptionen o;
    o.Bereich = {zeile, zeile};
    const TSchreibErgebnis e = SchreibeBericht(m, dir.filePath("eins.pdf"), o);
    QVERIFY2(e.Geschrieben, qPrintable(e.Meldung));
    const QString text = PdfText(dir.filePath("eins.pdf"));
    QCOMPARE(Zeilen(text, "Rows\\s+1$"), 1);
    QCOMPARE(Zeilen(text, "Duration\\s+0 Seconds"), 1);
    QCOMPARE(Zeilen(text, "^A single sample"), 1);
    QVERIFY(text.simplified().contains(
        "The range holds only the sample of " + DatumZeitText(m.Zeiten[size_t(zeile)]) +
        ". A single sample has no course over time and no statistics"));
    for (int i = 0; i < 2; ++i) {
      const TKanal& k = *m.Kanal(i);
      const QString name = Q(k.GetName()) + " [" + Q(k.GetEinheit()) + "]";
      QCOMPARE(Zeilen(text, "^" + Muster(name, FormatValue(k.Werte[size_t(zeile)])) + "$"), 1);
    }
    QCOMPARE(Zeilen(text, Muster(DatumZeitText(m.Zeiten[size_t(zeile)]), "Steckdose")), 1);
    for (const QString& fehlt : {Q(Sprachtext(wVerlauf)), Q(Sprachtext(wStatistik)),
                                 Q(Sprachtext(wminimum)) + ":", Q(Sprachtext(wmittelwert)) + ":"})
      QVERIFY2(!text.contains(fehlt), qPrintable(fehlt));
  }

  // Channels whose statistics are no numbers: the report says why in words and draws no
  // histogram; its assessment still stands where there are samples to assess, and where there
  // are none no figure appears in their place.
  void degenerateChannels_data()
  {
    QTest::addColumn<TEntartet>("art");
    QTest::addColumn<QString>("worte");
    QTest::addColumn<int>("wieOft");  // statistics, summary table, assessment column
    QTest::addColumn<bool>("histogramm");
    QTest::addColumn<QString>("zusammenfassung");  // the channel's row of the summary table
    const QString strich = QChar(0x2013);
    const QString keine = "no valid samples (100 rows flagged by the meter)";
    QTest::newRow("constant") << e_konstant << "constant at 5.00 nT" << 1 << false
                              << "X [nT] 5.00 nT 5.00 nT no anomaly 0 % \u2265 20 nT 0 % \u2265 100 nT";
    QTest::newRow("flat") << e_flach << "varies only between 5.00 nT and 5.01 nT" << 1 << false
                          << "X [nT] 5.01 nT 5.01 nT no anomaly";
    QTest::newRow("two equal samples") << e_zweiGleiche << "constant at 7.50 nT" << 1 << false
                                       << "X [nT] 7.50 nT 7.50 nT no anomaly";
    QTest::newRow("every row flagged") << e_alleMarkiert << keine << 3 << false
                                       << "X [nT] " + strich + " " + strich + " " + keine + " " +
                                              strich + " " + strich;
    QTest::newRow("every row flagged, values vary")
        << e_alleMarkiertVariabel << keine << 3 << false
        << "X [nT] " + strich + " " + strich + " " + keine + " " + strich + " " + strich;
    QTest::newRow("two samples") << e_zweiWerte << QString() << 0 << true
                                 << "X [nT] 30.00 nT 30.00 nT slight anomaly 50.0 % \u2265 20 nT 0 % \u2265 100 nT";
    QTest::newRow("no guide values") << e_ohneRichtwerte << "no guide values for this unit" << 2 << true
                                     << "X [Hz] 99.00 Hz 94.00 Hz no guide values for this unit " +
                                            strich + " " + strich;
  }
  void degenerateChannels()
  {
    QFETCH(TEntartet, art);
    QFETCH(QString, worte);
    QFETCH(int, wieOft);
    QFETCH(bool, histogramm);
    QFETCH(QString, zusammenfassung);
    TMessung m(1);
    const bool zwei = art == e_zweiGleiche || art == e_zweiWerte;
    Zeitbasis(m, zwei ? 2 : 100);
    TKanal* k = Kanal(m, "X", art == e_ohneRichtwerte ? 'f' : 'B', [art](int i) {
      switch (art) {
        case e_flach: return 5.0 + (i % 5) * 0.002;
        case e_zweiGleiche: return 7.5;
        case e_alleMarkiertVariabel: return 10.0 + i;
        case e_zweiWerte: return i == 0 ? 10.0 : 30.0;
        case e_ohneRichtwerte: return double(i);
        default: return 5.0;
      }
    });
    if (art == e_alleMarkiert || art == e_alleMarkiertVariabel)
      std::fill(k->Marken.begin(), k->Marken.end(), uint8_t(1));
    const QString pdf = dir.filePath("entartet.pdf");
    const TSchreibErgebnis e = SchreibeBericht(m, pdf, Optionen(m));
    QVERIFY2(e.Geschrieben, qPrintable(e.Meldung));
    const QString text = Fliesstext(pdf);
    if (!worte.isEmpty()) QCOMPARE(text.count(worte), wieOft);
    QVERIFY2(text.contains(zusammenfassung), qPrintable(text));
    // The histogram comes with its key; the statistics' numbers only with valid statistics.
    QCOMPARE(text.count(T(wHistoSchluessel)), histogramm ? 1 : 0);
    for (const TStatistikZeile& z : StatistikZeilen(*k))
      QCOMPARE(text.contains(z.Bezeichnung), histogramm);
    if (art == e_alleMarkiert || art == e_alleMarkiertVariabel) {
      QVERIFY(!text.contains("95 % of the time below 0") && !text.contains(" 0 %"));
      QVERIFY(text.contains("Faulty rows 100, flagged by the meter"));
    }
  }

  // Known time in each band: the summary table and the channel's bar give the shares, the
  // grade and the time above the guide values, as the assessment computes them.
  void assessment()
  {
    TMessung m(1);
    Zeitbasis(m, 1000);
    // 600 s below 20 nT, 300 s from 20, 90 s from 100, 10 s from 500 nT, interleaved.
    Kanal(m, "X", 'B', [](int i) {
      const int r = i * 37 % 1000;
      return r < 600 ? 10.0 : r < 900 ? 50.0 : r < 990 ? 200.0 : 700.0;
    });
    Kanal(m, "E", 'E', [](int i) { return 0.1 + (i % 10) * 0.01; });
    const QString pdf = dir.filePath("bewertung.pdf");
    QVERIFY(SchreibeBericht(m, pdf, Optionen(m)).Geschrieben);
    const QString text = Fliesstext(pdf);
    QVERIFY2(text.contains("X [nT] 700.00 nT 200.00 nT severe anomaly 40.0 % \u2265 20 nT 10.0 % \u2265 100 nT"),
             qPrintable(text));
    QVERIFY(text.contains("E [V/m] 0.19 V/m 0.19 V/m no anomaly 0 % \u2265 0.3 V/m 0 % \u2265 1.5 V/m"));
    for (const char* band : {"no anomaly 60.0 % 10 Minutes", "slight anomaly 30.0 % 5 Minutes",
                             "severe anomaly 9.0 %", "extreme anomaly 1.0 %",
                             "Grade: severe anomaly 95 % of the time below 200.00 nT",
                             "Samples assessed: 1,000"})
      QVERIFY2(text.contains(band), band);
    // The same figures as the assessment gives zyvtool.
    const TBewertung b = Bewerte(m, 0, 0, 999);
    QCOMPARE(b.Max, 700.0);
    QCOMPARE(b.P95, 200.0);
    QCOMPARE(b.Note, 2);
  }

  // A sleeping place assessed at night over three days: the hours across midnight, their
  // samples counted, their figures beside those of the whole range.
  void hoursAcrossMidnight()
  {
    TMessung m(1);
    Zeitbasis(m, 432, 600);  // from 12 March 08:00, every 10 minutes for three days
    Kanal(m, "X", 'B', [&m](int i) {
      const int32_t ms = TagesMSek(m.Zeiten[size_t(i)]);
      return ms >= 22 * 3600000 || ms < 6 * 3600000 ? 150.0 : 10.0;
    });
    TBerichtOptionen o = Optionen(m);
    o.Stunden = LiesStunden("22:00-06:00");
    const QString pdf = dir.filePath("nacht.pdf");
    QVERIFY(SchreibeBericht(m, pdf, o).Geschrieben);
    const QString text = Fliesstext(pdf);
    // 22:00 to 06:00 on three nights, 6 samples an hour.
    QVERIFY2(text.contains("Hours assessed 22:00\u201306:00 on every day of the range; samples assessed: 144"),
             qPrintable(text));
    QCOMPARE(text.count("Assessment of the hours 22:00\u201306:00"), 2);
    QVERIFY(text.contains("X [nT] 150.00 nT 150.00 nT severe anomaly 100 % \u2265 20 nT 100 % \u2265 100 nT"));
    QVERIFY(text.contains("Whole range 22:00\u201306:00 Minimum 10.00 nT 150.00 nT Maximum 150.00 nT 150.00 nT "
                          "Average 56.67 nT 150.00 nT 95 % of the time below 150.00 nT 150.00 nT"));
    // The statistics and the histogram stay those of the whole range.
    QVERIFY(text.contains("Minimum: 10.00 nT"));
  }

  // One language throughout: words, numbers, dates with four-digit years, weekdays and the
  // footer, whatever the system's locale.
  void oneLanguage_data()
  {
    QTest::addColumn<int>("sprache");
    QTest::addColumn<QString>("zeilen");
    QTest::addColumn<QString>("minimum");
    QTest::addColumn<QString>("wochentag");
    QTest::addColumn<QString>("erstellt");
    QTest::newRow("de") << int(l_de) << "Zeilen 21.600" << "Minimum: 7,25 nT" << "Di., 12.03.2024 08:00:00"
                        << "17.12.2026 06:03";
    QTest::newRow("en") << int(l_en) << "Rows 21,600" << "Minimum: 7.25 nT" << "Tue, 12/03/2024 08:00:00"
                        << "17/12/2026 06:03";
    // French groups with a narrow no-break space, which reads as a blank here.
    QTest::newRow("fr") << int(l_fr) << "Lignes 21 600" << "Minimum: 7,25 nT"
                        << "mar., 12/03/2024 08:00:00" << "17/12/2026 06:03";
    QTest::newRow("es") << int(l_es) << "Filas 21.600" << "Mínimo: 7,25 nT" << "mar, 12/3/2024 8:00:00"
                        << "17/12/2026 6:03";
  }
  void oneLanguage()
  {
    QFETCH(int, sprache);
    QFETCH(QString, zeilen);
    QFETCH(QString, minimum);
    QFETCH(QString, wochentag);
    QFETCH(QString, erstellt);
    TMessung m(1);
    Zeitbasis(m, 21600);
    Kanal(m, "X", 'B', [](int i) { return 7.25 + (i % 300) * 0.5; });
    TBerichtOptionen o = Optionen(m);
    o.Sprache = TLanguage(sprache);
    o.Erstellt = QDateTime(QDate(2026, 12, 17), QTime(6, 3));
    const QLocale system(QLocale::English, QLocale::UnitedStates);
    QLocale::setDefault(system);
    const QString pdf = dir.filePath("sprache.pdf");
    const bool ok = SchreibeBericht(m, pdf, o).Geschrieben;
    const QLocale danach;
    QLocale::setDefault(BerichtLocale(l_en));
    QVERIFY(ok);
    QCOMPARE(danach, system);
    QCOMPARE(Sprache, l_en);
    const QString text = Fliesstext(pdf);
    for (const QString& s : {zeilen, minimum, wochentag, erstellt})
      QVERIFY2(text.contains(s), qPrintable(s + "\n" + text));
    QVERIFY(text.contains(Q(SprachtextMit(wSeiteVon, {"1", "2"}, TLanguage(sprache)))));
    if (sprache != l_en)
      for (const char* englisch : {"Tue,", "21,600", "Rows", "7.25", "Page 1 of"})
        QVERIFY2(!text.contains(englisch), englisch);
  }

  // The consultant's letterhead, the client's block and the findings on the first page, the
  // consultant in every page's footer; values with commas, semicolons and line breaks as typed.
  void detailsAndFindings()
  {
    TMessung m(1);
    Messung(m, 60);
    QImage logo(400, 100, QImage::Format_RGB32);
    logo.fill(Qt::darkCyan);
    QVERIFY(logo.save(dir.filePath("logo.png")));
    TBerichtOptionen o = Optionen(m);
    TBerichtAngaben& a = o.Angaben;
    a.Name = "Dipl.-Ing. Jörg Groß";
    a.Firma = "Baubiologie Groß; Messtechnik, Süd";
    a.Adresse = "Hauptstr. 1, 12345 Stadt\nHinterhaus";
    a.Telefon = "+49 30 123456";
    a.EMail = "info@gross.example";
    a.Logo = dir.filePath("logo.png").toStdString();
    a.Kunde = "Familie Weiß, Mieter";
    a.Ort = "Fließstraße 5; 3. OG";
    a.Datum = "12.–13.03.2024";
    a.Zweck = "Schlafplatzuntersuchung";
    a.Befund = "Das Bett steht im Feld der Steigleitung.\nEmpfehlung: Bett um 1 m verschieben; erneut messen.";
    const QString pdf = dir.filePath("angaben.pdf");
    QVERIFY(SchreibeBericht(m, pdf, o).Geschrieben);
    const QString seite1 = Fliesstext(pdf, 1);
    for (const std::string& s : {a.Firma, a.Name, std::string("Hauptstr. 1, 12345 Stadt Hinterhaus"),
                                 "Phone " + a.Telefon, "E-mail " + a.EMail, "Client " + a.Kunde,
                                 "Site " + a.Ort, "Date of the survey " + a.Datum, "Purpose " + a.Zweck,
                                 std::string("Findings and recommendations Das Bett steht im Feld der "
                                             "Steigleitung. Empfehlung: Bett um 1 m verschieben; erneut messen.")})
      QVERIFY2(seite1.contains(Q(s)), s.c_str());
    const int seiten = PdfSeiten(pdf);
    QVERIFY(seiten >= 3);
    for (int s = 1; s <= seiten; ++s)
      QVERIFY(Fliesstext(pdf, s).contains("Dipl.-Ing. Jörg Groß \u00B7 Baubiologie Groß; Messtechnik, Süd"));
    const QString bilder = Poppler("pdfimages", {"-list", "-f", "1", "-l", "1", pdf});
    QCOMPARE(Zeilen(bilder, "^\\s+1\\s+\\d+\\s+image\\s+400\\s+100\\s"), 1);
  }

  // Fields left empty leave no label behind; a logo that cannot be used leaves a report
  // without it.
  void detailsLeftOut_data()
  {
    QTest::addColumn<QString>("logo");
    QTest::newRow("missing") << "fehlt.png";
    QTest::newRow("no picture") << "kaputt.png";
    QTest::newRow("over 2 MB") << "gross.png";
  }
  void detailsLeftOut()
  {
    QFETCH(QString, logo);
    QFile kaputt(dir.filePath("kaputt.png"));
    QVERIFY(kaputt.open(QIODevice::WriteOnly));
    kaputt.write("kein Bild");
    kaputt.close();
    QImage gross(2000, 2000, QImage::Format_RGB32);
    for (int y = 0; y < gross.height(); ++y)
      for (int x = 0; x < gross.width(); ++x) gross.setPixel(x, y, uint(x * 7919 ^ y * 104729));
    QVERIFY(gross.save(dir.filePath("gross.png"), nullptr, 0));
    QVERIFY(QFileInfo(dir.filePath("gross.png")).size() > MaxLogoBytes);
    TMessung m(1);
    Messung(m, 2);
    TBerichtOptionen o = Optionen(m);
    o.Angaben.Kunde = "Familie Weiß";
    o.Angaben.Logo = dir.filePath(logo).toStdString();
    const QString pdf = dir.filePath("ohne.pdf");
    const TSchreibErgebnis e = SchreibeBericht(m, pdf, o);
    QVERIFY2(e.Geschrieben, qPrintable(e.Meldung));
    const QString text = Fliesstext(pdf);
    QVERIFY(text.contains("Client Familie Weiß"));
    for (TWord w : {wMessort, wDatumMessung, wZweck, wBefund, wTelefon, wEMail})
      QVERIFY2(!text.contains(T(w)), Wortname(w));
    QCOMPARE(Zeilen(Poppler("pdfimages", {"-list", pdf}), "\\s(2000|400)\\s+(2000|100)\\s"), 0);
  }

  // The reader's messages on the file stand on the first page.
  void notesOnTheData()
  {
    TMessung m(1);
    Messung(m, 2);
    TBerichtOptionen o = Optionen(m);
    o.Hinweise = {"Reading stopped at line 26: the line is no sample.\n12.03.2024;x;y"};
    const QString pdf = dir.filePath("hinweise.pdf");
    QVERIFY(SchreibeBericht(m, pdf, o).Geschrieben);
    QVERIFY(Fliesstext(pdf, 1).contains(
        "Notes on the data Reading stopped at line 26: the line is no sample. 12.03.2024;x;y"));
  }

  // Copied out of the PDF, text reads as typed: "fi", "fl" and "ffi" stay letters.
  void textAsTyped()
  {
    TMessung m(1);
    Messung(m, 2);
    m.Titel = "\"Official flat of Mr Duffield\"";
    TBerichtOptionen o = Optionen(m);
    o.Angaben.Befund = "Fluffy office fixtures, a fine flow.";
    const QString pdf = dir.filePath("ligaturen.pdf");
    QVERIFY(SchreibeBericht(m, pdf, o).Geschrieben);
    const QString text = Poppler("pdftotext", {pdf, "-"});
    for (const char* s : {"Official flat of Mr Duffield", "Fluffy office fixtures, a fine flow."})
      QVERIFY2(text.contains(s), s);
    for (QChar c : text) QVERIFY2(c.unicode() < 0xFB00 || c.unicode() > 0xFB06, "a ligature");
  }

  // A long title takes a second line before it is shortened.
  void longTitle_data()
  {
    QTest::addColumn<QString>("titel");
    QTest::addColumn<bool>("ganz");
    QTest::newRow("two lines") << "Langzeitmessung im Schlafzimmer der Familie Mustermann, Wohnung im Erdgeschoss" << true;
    QTest::newRow("longer") << "Langzeitmessung im Schlafzimmer der Familie Mustermann, Wohnung im Erdgeschoss "
                               "links, mit Blick auf die Steigleitung und den Sicherungskasten im Flur daneben"
                            << false;
  }
  void longTitle()
  {
    QFETCH(QString, titel);
    QFETCH(bool, ganz);
    TMessung m(1);
    Messung(m, 2);
    m.Titel = "\"" + titel.toStdString() + "\"";
    const QString pdf = dir.filePath("titel.pdf");
    QVERIFY(SchreibeBericht(m, pdf, Optionen(m)).Geschrieben);
    const QStringList zeilen =
        Poppler("pdftotext", {"-raw", "-f", "1", "-l", "1", pdf, "-"}).split('\n');
    QCOMPARE(zeilen[0], QString("MEASUREMENT REPORT"));
    QCOMPARE(zeilen[3], T(wdatei) + " wohnzimmer.txt");  // two lines of title, then the facts
    if (ganz) {
      QCOMPARE(zeilen[1] + " " + zeilen[2], titel);
    } else {
      QVERIFY(titel.startsWith(zeilen[1] + " "));
      QVERIFY(zeilen[2].endsWith(QChar(0x2026)));
      QVERIFY(titel.contains(zeilen[1] + " " + zeilen[2].chopped(1)));
    }
  }

  // A channel without a unit is named alone, without empty brackets.
  void channelWithoutUnit()
  {
    TMessung m(1);
    Zeitbasis(m, 100);
    Kanal(m, "C", '_', [](int i) { return i % 9; });
    m.AddKommentar(KommentarKodieren("Lampe"), 50);
    const QString pdf = dir.filePath("ohneeinheit.pdf");
    QVERIFY(SchreibeBericht(m, pdf, Optionen(m)).Geschrieben);
    const QString text = Fliesstext(pdf);
    QVERIFY(!text.contains("[]"));
    QVERIFY(text.contains("C 8.00 8.00 no guide values for this unit"));
    QVERIFY(text.contains("Maximum: 8.00 "));
  }

  // One graph per unit code among the shown channels, in the order of their first channels:
  // "E" and "e" both read V/m but have guide values of their own; units no code knows go by
  // their text; a hidden channel has no graph.
  void graphsPerUnit()
  {
    TMessung m(1);
    Zeitbasis(m, 10);
    for (char c : std::string("BEbeBDfE")) Kanal(m, std::string(1, c), c, [](int) { return 1; });
    Kanal(m, "C", '_', [](int) { return 1; })->SetEinheit("C");
    Kanal(m, "H", '_', [](int) { return 1; })->SetEinheit("%");
    Kanal(m, "C2", '_', [](int) { return 1; })->SetEinheit("C");
    Kanal(m, "versteckt", 'm', [](int) { return 1; }, false);
    QStringList graphen;
    for (const TEinheitGraph& g : GraphenNachEinheit(m)) {
      QStringList kanaele;
      for (int32_t i : g.Kanaele) kanaele << QString::number(i);
      graphen << QString(QChar(g.Code)) + Q(g.Einheit) + ":" + kanaele.join(",");
    }
    QCOMPARE(graphen, QStringList({"BnT:0,4", "EV/m:1,7", "bmG:2", "eV/m:3", "DmV/m:5", "fHz:6",
                                   "_C:8,10", "_%:9"}));
  }

  // Under each unit's graph its bands named with their ranges, in the report's language; a
  // unit without guide values gets neither bands nor a legend.
  void bandLegends_data()
  {
    QTest::addColumn<int>("sprache");
    QTest::addColumn<QStringList>("erwartet");
    QTest::newRow("en") << int(l_en)
                        << QStringList{"Magnetic flux density [nT]", "Electric field [V/m]",
                                       "below 20 nT \u2014 no anomaly",
                                       "20 to 100 nT \u2014 slight anomaly",
                                       "100 to 500 nT \u2014 severe anomaly",
                                       "500 nT and above \u2014 extreme anomaly",
                                       "below 0.3 V/m \u2014 no anomaly",
                                       "1.5 to 10 V/m \u2014 severe anomaly"};
    QTest::newRow("de") << int(l_de)
                        << QStringList{"Magnetische Flussdichte [nT]",
                                       "Elektrische Feldstärke [V/m]",
                                       "unter 0,3 V/m \u2014 keine Auffälligkeit",
                                       "0,3 bis 1,5 V/m \u2014 schwache Auffälligkeit",
                                       "ab 500 nT \u2014 extreme Auffälligkeit"};
  }
  void bandLegends()
  {
    QFETCH(int, sprache);
    QFETCH(QStringList, erwartet);
    TMessung m(1);
    Messung(m, 0);
    Kanal(m, "F", 'f', [](int i) { return 50 + i % 3; });
    TBerichtOptionen o = Optionen(m);
    o.Sprache = TLanguage(sprache);
    const QString pdf = dir.filePath("baender.pdf");
    QVERIFY(SchreibeBericht(m, pdf, o).Geschrieben);
    const QString text = Fliesstext(pdf);
    for (const QString& s : erwartet) QVERIFY2(text.contains(s), qPrintable(s + "\n" + text));
    {
      const TBerichtSprache in{TLanguage(sprache)};
      QVERIFY2(text.contains(GroessenText('f', "Hz")), qPrintable(text));
      QVERIFY(Baendertexte('f', "Hz").isEmpty());
      QVERIFY(Baendertexte('_', "C").isEmpty());
      for (const QString& s : Baendertexte('B', "nT") + Baendertexte('E', "V/m"))
        QCOMPARE(text.count(s), 1);
    }
  }

  // 150 comments over six hours: every one has its number in the graphs, alone or in a
  // combined marker "12–17", and no marker is cut to "…".
  void everyCommentNumbered()
  {
    TMessung m(1);
    Zeitbasis(m, 21600);
    Kanal(m, "X", 'B', [](int i) { return 30 + 20 * std::sin(i / 300.0); });
    Kanal(m, "E", 'E', [](int i) { return 2.5 + (i % 13) / 5.0; });
    for (int k = 0; k < 150; ++k)
      m.AddKommentar(KommentarKodieren("Measuring point " + std::to_string(k + 1)),
                     60 + k * 21400 / 150 + (k % 7) * 5);
    const QString pdf = dir.filePath("150.pdf");
    QVERIFY(SchreibeBericht(m, pdf, Optionen(m)).Geschrieben);
    int graphSeiten = 0;
    for (int s = 1; s <= PdfSeiten(pdf); ++s) {
      const QString text = Fliesstext(pdf, s);
      for (const char* groesse : {"Magnetic flux density [nT]", "Electric field [V/m]"}) {
        if (!text.contains(groesse)) continue;
        ++graphSeiten;
        QVERIFY2(!text.contains(QChar(0x2026)), qPrintable(text));
        std::vector<bool> gedeckt(151, false);
        const QRegularExpression marke("^(\\d+)(?:\u2013(\\d+))?$");
        for (const QString& wort : text.split(' ')) {
          const QRegularExpressionMatch t = marke.match(wort);
          if (!t.hasMatch()) continue;
          const int von = t.captured(1).toInt();
          const int bis = t.captured(2).isEmpty() ? von : t.captured(2).toInt();
          for (int k = std::max(1, von); k <= std::min(150, bis); ++k) gedeckt[size_t(k)] = true;
        }
        for (int k = 1; k <= 150; ++k) QVERIFY2(gedeckt[size_t(k)], qPrintable(QString::number(k)));
      }
    }
    QCOMPARE(graphSeiten, 2);
  }

  // Nothing to report: a clear message and no file.
  void refusals()
  {
    TMessung m(1);
    Messung(m, 2);
    TBerichtOptionen o = Optionen(m);
    o.Bereich = {6, 5};
    TSchreibErgebnis e = SchreibeBericht(m, dir.filePath("f.pdf"), o);
    QVERIFY(!e.Geschrieben);
    QCOMPARE(e.Meldung, Q(Sprachtext(wBereichLeer)));
    for (int i = 0; i < m.KanalAnzahl(); ++i) m.Angezeigt[size_t(i)] = false;
    e = SchreibeBericht(m, dir.filePath("f.pdf"), Optionen(m));
    QCOMPARE(e.Meldung, Q(Sprachtext(wKeinKanalAngezeigt)));
    QVERIFY(!QFile::exists(dir.filePath("f.pdf")));
    m.Angezeigt[0] = true;
    e = SchreibeBericht(m, dir.filePath("fehlt/f.pdf"), Optionen(m));
    QVERIFY(!e.Geschrieben);
    QVERIFY(e.Meldung.contains("fehlt/f.pdf"));
  }
};

QTEST_MAIN(TestBericht)
#include "tst_bericht.moc"
