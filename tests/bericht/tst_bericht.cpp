#include <QTemporaryDir>
#include <QtTest>
#include <cmath>

#include "bericht.h"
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

}  // namespace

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
