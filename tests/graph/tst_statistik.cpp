/*
 * Tests the statistics pane and the helpers behind it: number formatting, bar colours, the table
 * rows, the table layout, the status box and the value axis. Most tests fill a TMessung through
 * Fuelle, call makestats, paint one channel with PaintStats into a grey-filled image and then
 * probe pixels. The probe positions come from the font height th: the table takes 7 * th at the
 * top, and the histogram box starts at y = 7 * th + 4 with its left edge at x = 30 and a 4-pixel
 * margin to the right. tableRows and longValuesKeepClearOfLabels set the global Sprache.
 */
#include <QtTest>
#include <set>

#include "malen.h"
#include "messhilfe.h"
#include "sprache.h"
#include "statistik.h"

namespace {
// The image is filled with Qt::gray first, so any pixel PaintStats leaves untouched reads back as
// gray; pendingNumbersAreGrey relies on this.
QImage Zeile(TMessung& m, int index, int w = 300, int h = 280, bool ausstehend = false)
{
  QImage b(w, h, QImage::Format_RGB32);
  b.fill(Qt::gray);
  QPainter p(&b);
  PaintStats(m, index, p, QRect(0, 0, w, h), false, ausstehend);
  return b;
}
}  // namespace

class TestStatistik : public QObject {
  Q_OBJECT
 private slots:
  // The rows keep about three significant digits: 5.125 gives "5.13", 42.25 gives "42.3" and 123.4
  // gives "123". The sign does not count, so -0.5 keeps three decimals, as "-0.500".
  void formatValue_data()
  {
    QTest::addColumn<double>("x");
    QTest::addColumn<QString>("text");
    QTest::newRow("0.523") << 0.523 << "0.523";
    QTest::newRow("-0.5") << -0.5 << "-0.500";
    QTest::newRow("5.125") << 5.125 << "5.13";
    QTest::newRow("42.25") << 42.25 << "42.3";
    QTest::newRow("123.4") << 123.4 << "123";
    QTest::newRow("-250") << -250.0 << "-250";
  }
  void formatValue()
  {
    QFETCH(double, x);
    QFETCH(QString, text);
    QCOMPARE(FormatValue(x), text);
  }

  void barColours()
  {
    // TColor values are in blue-green-red byte order, as Rgb shows in histogramBars: for unit code
    // 'B', 10 is green, -50 is yellow, 100 is red and 600 is magenta. For code 'f', 600 is
    // 0xFF0000, which unitWithoutGuideValuesIsBlue reads back as qRgb(0, 0, 255).
    QCOMPARE(BalkenFarbe('B', 10), TColor(0x00FF00));
    QCOMPARE(BalkenFarbe('B', -50), TColor(0x00FFFF));
    QCOMPARE(BalkenFarbe('B', 100), TColor(0x0000FF));
    QCOMPARE(BalkenFarbe('B', 600), TColor(0xFF00FF));
    QCOMPARE(BalkenFarbe('f', 600), TColor(0xFF0000));
  }

  // Numbers of an earlier view, while the view's own are computed, are grey; the names stay.
  void pendingNumbersAreGrey()
  {
    std::vector<float> v;
    // 601 samples cycling through 0..36, so every statistic has a non-trivial value to print.
    for (int i = 0; i <= 600; ++i) v.push_back(float(i % 37));
    TMessung m(1);
    Fuelle(m, 1, v);
    m.makestats(true, 300);
    const int th = QFontMetrics(GraphSchrift()).height();
    for (bool ausstehend : {false, true}) {
      const QImage b = Zeile(m, 0, 300, 280, ausstehend);
      int schwarzLinks = 0, schwarzRechts = 0, grauRechts = 0;
      // Scans only the table band (y < 7 * th). It splits at x = 150 into the labels on the left
      // and the values on the right.
      for (int y = 0; y < 7 * th; ++y)
        for (int x = 30; x < 296; ++x) {
          const QRgb c = b.pixel(x, y) & 0xFFFFFF;
          (x < 150 ? schwarzLinks : schwarzRechts) += c == 0;
          // With ausstehend false, grauRechts must stay at 50 or below. The table must therefore
          // paint over the gray fill, so gray in the value half can only come from the pending
          // numbers.
          grauRechts += x >= 150 && c == (QColor(Qt::gray).rgb() & 0xFFFFFF);
        }
      QVERIFY(schwarzLinks > 50);
      // Black values on the right appear exactly when the numbers are not pending, while the
      // labels on the left stay black in both cases.
      QCOMPARE(schwarzRechts > 50, !ausstehend);
      QCOMPARE(grauRechts > 50, ausstehend);
    }
  }

  // Values 0..600 nT spread evenly: the histogram's bars go green, yellow, red, magenta.
  void histogramBars()
  {
    std::vector<float> v;
    for (int i = 0; i <= 600; ++i) v.push_back(float(i));
    TMessung m(1);
    Fuelle(m, 1, v);
    m.makestats(true, 300);
    const QImage b = Zeile(m, 0);
    const int th = QFontMetrics(GraphSchrift()).height();
    // The same geometry as in PaintStats' default layout. The bottom is 280 - 4 - 1 = 275, and the
    // width is 300 - 34 = 266, ending 4 pixels from the right.
    const QRect box(30, 7 * th + 4, 300 - 34, 280 - 8 - 7 * th);
    const int unten = box.bottom();
    auto bei = [&](double wert) {
      // Maps a value in 0..600 linearly onto the box. For example, 300 gives 30 + int(0.5 * 267) =
      // 163. Sampling on the box's bottom row hits the base of each bar.
      return b.pixel(box.left() + int(wert / 600 * (box.width() + 1)), unten);
    };
    QCOMPARE(bei(10), Rgb(0x00FF00));
    QCOMPARE(bei(60), Rgb(0x00FFFF));
    QCOMPARE(bei(300), Rgb(0x0000FF));
    QCOMPARE(bei(590), Rgb(0xFF00FF));
    // The colour bar at the left, the light box around the histogram.
    QCOMPARE(b.pixel(10, 100), Rgb(m.Kanal(0)->Farbe));
    // The pixel just outside the box's top-left corner is already the light frame colour.
    QCOMPARE(b.pixel(box.left() - 1, box.top() - 1), Rgb(0xFFFFAA));
  }

  void unitWithoutGuideValuesIsBlue()
  {
    std::vector<float> v;
    for (int i = 0; i <= 600; ++i) v.push_back(float(i));
    TMessung m(1);
    Fuelle(m, 1, v, 'f');
    m.makestats(true, 300);
    const QImage b = Zeile(m, 0);
    // (150, 271) lies inside the box, 4 rows above its bottom at 275, where a bar stands. Code 'f'
    // has no guide values, so every bar takes one colour.
    QCOMPARE(b.pixel(150, 271), qRgb(0, 0, 255));
  }

  void markersOnlyWhenShown()
  {
    std::vector<float> v;
    // Odd i keeps its value and even i is halved, so Min is -99 and Max is 99. Zero falls
    // mid-range: x0 = 30 + NaechsteGanzzahl(99 / 198 * 266) = 30 + NaechsteGanzzahl(133).
    for (int i = -100; i <= 100; ++i) v.push_back(float(i) * (i % 2 ? 1.f : 0.5f));
    TMessung m(1);
    Fuelle(m, 1, v);
    m.makestats(true, 300);
    const int th = QFontMetrics(GraphSchrift()).height();
    const QRect box(30, 7 * th + 4, 266, 280 - 8 - 7 * th);
    const auto& s = m.Kanal(0)->Stats;
    const int x0 = box.left() + NaechsteGanzzahl((0 - s.Min) / (s.Max - s.Min) * box.width());
    const int y = box.top() + th + 3;  // below the label, above the bars
    // The zero marker is black while the channel is shown. Once Angezeigt[0] is false, the same
    // pixel shows the box background.
    QCOMPARE(Zeile(m, 0).pixel(x0, y), qRgb(0, 0, 0));
    m.Angezeigt[0] = false;
    QCOMPARE(Zeile(m, 0).pixel(x0, y), Rgb(0xFFFFAA));
  }

  void invalidIndexIsACross()
  {
    TMessung m(1);
    Fuelle(m, 1, {1, 2, 3});
    // Index 5 with one channel is out of range. The pane then draws a black line through the
    // corner (0, 0), while (50, 10) stays white.
    const QImage b = Zeile(m, 5, 100, 100);
    QCOMPARE(b.pixel(0, 0), qRgb(0, 0, 0));
    QCOMPARE(b.pixel(50, 10), qRgb(255, 255, 255));
  }

  // The table the tree, the pictures and the report show.
  void tableRows_data()
  {
    QTest::addColumn<QString>("einheit");
    QTest::addColumn<double>("klassenbreite");
    QTest::addColumn<double>("spitzen");
    QTest::addColumn<QString>("p95");
    QTest::addColumn<int>("zeilen");
    QTest::newRow("nT, wide classes") << "nT" << 2.0 << -1.0 << "12.00 nT (+-2.0)" << 7;
    QTest::newRow("nT, narrow classes") << "nT" << 1.0 << -1.0 << "12.00 nT" << 7;
    QTest::newRow("mG, peaks") << "mG" << 1.0 << 30.0 << "12.000 mG" << 8;
  }
  void tableRows()
  {
    QFETCH(QString, einheit);
    QFETCH(double, klassenbreite);
    QFETCH(double, spitzen);
    QFETCH(QString, p95);
    QFETCH(int, zeilen);
    // Labels are compared as English text, so the language must be set before StatistikZeilen
    // builds them.
    Sprache = l_en;
    TKanal k("X", einheit == "mG" ? 'b' : 'B');
    k.Stats.Min = 0.5;
    k.Stats.P95 = 12;
    k.Stats.Klassenbreite = klassenbreite;
    // A negative SpitzenMittel (-1 in the first two rows) yields 7 rows. 30 yields an 8th row for
    // the peak mean.
    k.Stats.SpitzenMittel = spitzen;
    k.Stats.FlankenRate = 3.25;
    k.StatParams.Art = fs_schwelle;
    k.StatParams.Schwelle = 40;
    const std::vector<TStatistikZeile> z = StatistikZeilen(k);
    QCOMPARE(int(z.size()), zeilen);
    QCOMPARE(z[0].Bezeichnung, QString("Minimum:"));
    // Unit code 'b' prints three decimals in mG and 'B' two in nT: 0.5 becomes "0.500 mG" or "0.50
    // nT".
    QCOMPARE(z[0].Wert, einheit == "mG" ? QString("0.500 mG") : QString("0.50 nT"));
    QCOMPARE(z[4].Bezeichnung, QString("95th percentile:"));
    QCOMPARE(z[4].Wert, p95);
    // FlankenRate 3.25 appears with one decimal, as "3.3 /h".
    QCOMPARE(z[5].Wert, QString("3.3 /h"));
    QCOMPARE(z[6].Bezeichnung, QString("Abs. threshold:"));
  }

  // Long values, in every language and at the tree's narrow widths: no value runs into its
  // label or into another line; a value that does not fit beside its label goes below it.
  void longValuesKeepClearOfLabels_data()
  {
    QTest::addColumn<int>("sprache");
    QTest::addColumn<bool>("fett");
    const char* namen[] = {"de", "en", "fr", "es"};
    for (int l : {l_de, l_en, l_fr, l_es})
      for (bool fett : {false, true})
        QTest::addRow("%s%s", namen[l], fett ? ", bold" : "") << l << fett;
  }
  void longValuesKeepClearOfLabels()
  {
    QFETCH(int, sprache);
    QFETCH(bool, fett);
    Sprache = TLanguage(sprache);
    TKanal k("X", 'b');  // mG: three decimals
    k.Stats.Min = -12345.678;
    k.Stats.Max = 23456.789;
    k.Stats.Mittel = 2.013;
    k.Stats.StdAbw = 1234.5;
    k.Stats.P95 = 2.013;
    k.Stats.Klassenbreite = 1.0;  // "2.013 mG (+-1.0)"
    k.Stats.FlankenRate = 12345.6;
    k.Stats.SpitzenMittel = 23456.7;
    k.StatParams.Art = fs_steigung;
    k.StatParams.Schwelle = 12345.678;
    const std::vector<TStatistikZeile> zeilen = StatistikZeilen(k);
    QVERIFY(zeilen[4].Wert.endsWith("mG (+-1.0)"));
    QFont schrift = GraphSchrift();
    schrift.setBold(fett);
    const QFontMetrics fm(schrift);
    // Tries every width from 150 to 700 in steps of 10, covering both wrapped and single-line
    // tables.
    for (int breite = 150; breite <= 700; breite += 10) {
      const QRect r(5, 7, breite, 280);
      const std::vector<TStatistikZelle> z = StatistikTabelle(zeilen, schrift, r);
      QCOMPARE(z.size(), zeilen.size());
      std::vector<QRect> felder;
      for (size_t i = 0; i < z.size(); ++i) {
        QCOMPARE(z[i].Bezeichnung.width(), fm.horizontalAdvance(zeilen[i].Bezeichnung));
        QCOMPARE(z[i].Wert.width(), fm.horizontalAdvance(zeilen[i].Wert));
        QCOMPARE(z[i].Bezeichnung.left(), r.left() + 30);
        QVERIFY(z[i].Wert.top() >= z[i].Bezeichnung.top());
        // Right-aligned where it fits, else from the labels' left.
        const int ende = r.left() + r.width() - 4;
        // A value fits beside its label when it is no wider than the space from the labels' left
        // edge to the right end. At width 150 and r.left() = 5, ende is 151 and the space is 116
        // pixels. A wider value starts at x = 35 on a line of its own.
        if (z[i].Wert.width() <= ende - r.left() - 30)
          QCOMPARE(z[i].Wert.left() + z[i].Wert.width(), ende);
        else
          QCOMPARE(z[i].Wert.left(), r.left() + 30);
        felder.push_back(z[i].Bezeichnung);
        felder.push_back(z[i].Wert);
      }
      // felder holds each row's label at index 2 * row and its value at 2 * row + 1, so a / 2 and
      // the parity recover which text a rectangle belongs to.
      for (size_t a = 0; a < felder.size(); ++a)
        for (size_t b = a + 1; b < felder.size(); ++b)
          QVERIFY2(!felder[a].intersects(felder[b]),
                   qPrintable(QString("width %1: \"%2\" and \"%3\" overlap")
                                  .arg(breite)
                                  .arg(a % 2 ? zeilen[a / 2].Wert : zeilen[a / 2].Bezeichnung)
                                  .arg(b % 2 ? zeilen[b / 2].Wert : zeilen[b / 2].Bezeichnung)));
      // Wide enough, the table keeps one line per row.
      if (breite >= 400)
        for (const TStatistikZelle& c : z) QCOMPARE(c.Wert.top(), c.Bezeichnung.top());
    }
  }

  // A value on a line of its own moves the histogram down by that line.
  void histogramBelowAWrappedTable()
  {
    std::vector<float> v;
    // Values near 2000 mG with three decimals make long value texts that wrap at width 150.
    for (int i = 0; i <= 600; ++i) v.push_back(2000.f + float(i) * 0.001f);
    TMessung m(1);
    Fuelle(m, 1, v, 'b');
    m.makestats(true, 300);
    const int th = QFontMetrics(GraphSchrift()).height();
    auto kastenOben = [&](int breite) {
      const QImage b = Zeile(m, 0, breite, 280);
      for (int y = 0; y < 280; ++y)
        if (b.pixel(31, y) == Rgb(0xFFFFAA)) return y;
      return -1;
    };
    // With an unwrapped table at width 400, the frame sits at 7 * th + 3, matching histogramBars'
    // corner check at box.top() - 1.
    QCOMPARE(kastenOben(400), 7 * th + 3);
    const std::vector<TStatistikZelle> z =
        StatistikTabelle(StatistikZeilen(*m.Kanal(0)), GraphSchrift(), QRect(0, 0, 150, 280));
    // Counts the table's lines from the last value's bottom. For example, a bottom of 9 * th - 1
    // gives 9 lines, and the frame is expected at 9 * th + 3.
    const int zeilen = (z.back().Wert.bottom() + 1) / th;
    QVERIFY(zeilen > 7);
    QCOMPARE(kastenOben(150), zeilen * th + 3);
  }

  // The report's histograms get a value axis: a tick at either end and at each guide value
  // between them (of either sign), and nothing else; a unit without guide values has the ends
  // alone.
  void valueAxis_data()
  {
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("von");
    QTest::addColumn<int>("bis");
    QTest::addColumn<QList<double>>("richtwerte");
    QTest::newRow("nT 0..600") << int('B') << 0 << 600 << QList<double>{20, 100, 500};
    QTest::newRow("nT -600..600") << int('B') << -600 << 600 << QList<double>{-500, -100, -20, 20, 100, 500};
    QTest::newRow("nT 50..80") << int('B') << 50 << 80 << QList<double>{};
    QTest::newRow("Hz 0..600") << int('f') << 0 << 600 << QList<double>{};
  }
  void valueAxis()
  {
    QFETCH(int, code);
    QFETCH(int, von);
    QFETCH(int, bis);
    QFETCH(QList<double>, richtwerte);
    std::vector<float> v;
    for (int i = von; i <= bis; ++i) v.push_back(float(i));
    TMessung m(1);
    Fuelle(m, 1, v, char(code));
    m.makestats(true, 300);
    // 330 pixels tall, 50 more than the other panes, to leave room for the value axis below the
    // histogram.
    constexpr int W = 300, H = 330;
    QImage b(W, H, QImage::Format_RGB32);
    b.fill(Qt::gray);
    QPainter p(&b);
    TStatistikZusatz zusatz;
    zusatz.Wertachse = true;
    PaintStats(m, 0, p, QRect(0, 0, W, H), false, false, true, zusatz);
    p.end();
    // The axis occupies WertachsenHoehe() rows between the box and the 4-pixel bottom margin.
    const int unten = H - 4 - WertachsenHoehe();  // below the histogram's box
    const int links = 30, breite = W - 4 - links;
    // The histogram of an even ramp has bars reaching the box's last row, so its left column there
    // is not box colour.
    QCOMPARE(b.pixel(links, unten - 1) == Rgb(0xFFFFAA), false);  // the bars reach down to it
    QCOMPARE(b.pixel(links + breite / 2, unten + 1), qRgb(255, 255, 255));
    std::set<int> erwartet{links, links + breite - 1};
    // Each guide value is placed linearly between von and bis. For nT 0..600 and a width of 266,
    // 20 lands at 30 + NaechsteGanzzahl(8.87), 100 at 30 + NaechsteGanzzahl(44.3) and 500 at 30 +
    // NaechsteGanzzahl(221.7).
    for (double t : richtwerte) erwartet.insert(links + NaechsteGanzzahl((t - von) / (bis - von) * breite));
    std::set<int> striche;
    for (int x = links; x < links + breite; ++x)
      if (qGray(b.pixel(x, unten + 2)) < 128) striche.insert(x);
    QCOMPARE(striche, erwartet);
    // The ends' labels under their ticks.
    const int th = QFontMetrics(GraphSchrift(10)).height();
    auto dunkel = [&](int x0, int x1) {
      int n = 0;
      for (int y = unten + 4; y < unten + 4 + th; ++y)
        for (int x = x0; x < x1; ++x) n += qGray(b.pixel(x, y)) < 128;
      return n;
    };
    // The end labels are checked only by their dark pixels within 20 columns of each end, in the
    // band under the ticks.
    QVERIFY(dunkel(links, links + 20) > 5);
    QVERIFY(dunkel(links + breite - 20, links + breite) > 5);
  }

  void statusBoxShowsShownChannels()
  {
    TMessung m(1);
    Fuelle(m, 2, std::vector<float>(200, 0.523f));
    // Only channel 1 differs at index 100, where the status box reads its values.
    m.Kanal(1)->Werte[100] = 123.4f;
    m.Kanal(1)->SetName("3D");
    m.Angezeigt[1] = true;
    QImage b(800, 21, QImage::Format_RGB32);
    QPainter p(&b);
    PaintStatusBox(m, 100, p, b.rect());
    p.end();
    // The first channel's box comes after the time; the second one to its right.
    int erste = -1, zweite = -1;
    for (int x = 0; x < 800; ++x) {
      // Row 1 of the 21-pixel strip crosses each channel's coloured box. Each box's start is its
      // first pixel in that colour.
      if (erste < 0 && b.pixel(x, 1) == Rgb(m.Kanal(0)->Farbe)) erste = x;
      if (zweite < 0 && b.pixel(x, 1) == Rgb(m.Kanal(1)->Farbe)) zweite = x;
    }
    QVERIFY(erste > 50);
    const QFontMetrics fm(GraphSchrift());
    // The second box starts at the first box's start plus the advance of channel 0's text plus 6
    // pixels.
    QCOMPARE(zweite, erste + fm.horizontalAdvance("K0: 0.523nT") + 4 + 2);
  }
};

// QTEST_MAIN starts a GUI application, which the font metrics and painting above depend on.
QTEST_MAIN(TestStatistik)
#include "tst_statistik.moc"
