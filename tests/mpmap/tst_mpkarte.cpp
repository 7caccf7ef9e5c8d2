/*
 * Checks how a TMPDataSet is drawn as a map. MPAufteilung splits the picture into map and legend.
 * Point labels must stand at their places for 9, 4 and 6 points. Cells blend between the colours
 * of their corners, and the 4 and 6 point layouts leave white areas. The legend carries the
 * threshold labels and the unit, and TMPBild caches the picture. TextAn and LabelAn draw the
 * expected text themselves and compare pixels exactly. LabelAn takes the label size from
 * MPBeschriftung, as drawing does, so any change in layout shows up as a mismatch.
 * MPKartenGerendert counts renders, and that count shows the caching.
 */
#include <QPainter>
#include <QtTest>

#include "malen.h"
#include "mpkarte.h"

namespace {
constexpr QRgb Weiss = 0xFFFFFFFF;

// Values are set in point order from index 0. Punktzahl decides which layout the map uses.
std::unique_ptr<TMPDataSet> Satz(int punkte, std::initializer_list<double> werte)
{
  auto ds = std::make_unique<TMPDataSet>();
  ds->EinheitCode = 'B';
  ds->Bezeichnung = "M1 [nT]";
  ds->SetSchwelle(1, 20);
  ds->SetSchwelle(2, 100);
  ds->SetSchwelle(3, 500);
  int i = 0;
  for (double w : werte) ds->SetWert(i++, w);
  ds->Punktzahl = punkte;
  return ds;
}

// The expected pixel comes from the set's own WertFarbe, so it follows the same colour scale the
// drawing uses.
QRgb Rgb(const TMPDataSet& ds, double v)
{
  const TColor c = ds.WertFarbe(v);
  return qRgb(RotAnteil(c), GruenAnteil(c), BlauAnteil(c));
}

// Whether `text` stands in `bild` with its top-left corner at `lo`, as the font draws it on white.
bool TextAn(const QImage& bild, QPoint lo, const QString& text, const QFont& font)
{
  // The reference is as wide as the text's advance and as high as the font, drawn black on white.
  const QFontMetrics fm(font);
  QImage ref(fm.horizontalAdvance(text), fm.height(), QImage::Format_RGB32);
  ref.fill(Qt::white);
  QPainter p(&ref);
  p.setFont(font);
  p.setPen(Qt::black);
  p.drawText(ref.rect(), Qt::AlignLeft | Qt::AlignTop, text);
  p.end();
  // A label at the bottom edge of the map may lose its last row (below the descent).
  const QRect innen = QRect(lo, ref.size()) & bild.rect();
  // The width must fit whole; at most one row may be cut. A 14-pixel label whose top is at height
  // - 13 still passes with 13 rows.
  return innen.height() >= ref.height() - 1 && innen.width() == ref.width() &&
         bild.copy(innen) == ref.copy(innen.translated(-lo));
}

// Whether the point label `text` is centred at the fraction (fx, fy) of the map of `ds`, in the
// size of the picture's point values (kept inside the picture at its bottom edge).
bool LabelAn(const TMPDataSet& ds, const QImage& bild, double fx, double fy, const QString& text)
{
  // The map rectangle and the label size come from MPBeschriftung for this exact picture size, so
  // the check shrinks the labels just as drawing does.
  const TMPBeschriftung b = MPBeschriftung(ds, bild.width(), bild.height());
  const TRect m = b.Aufteilung.Karte;
  const int x = qRound(m.Left + fx * (m.Right - m.Left)),
            y = qRound(m.Top + fy * (m.Bottom - m.Top));
  const QFont f = GraphSchrift(b.PunktPixel);
  const QFontMetrics fm(f);
  // The label is centred on the point by half its advance and half its height. Its top is clamped
  // so that a label on the bottom edge ends at the bottom of the picture.
  return TextAn(bild,
                {x - fm.horizontalAdvance(text) / 2,
                 std::min(y - fm.height() / 2, bild.height() - fm.height())},
                text, f);
}
}  // namespace

class TestMPKarte : public QObject {
  Q_OBJECT
 private slots:
  void layout()
  {
    // The map and the legend are both inset by half the height of the point font at top and
    // bottom, so labels centred on the top and bottom points still fit.
    const int hh = QFontMetrics(MPPunktschrift()).height() / 2;
    const TMPAufteilung a = MPAufteilung(TMPDataSet(), 322, 300);
    QCOMPARE(a.Karte, (TRect{80, hh, 242, 300 - hh}));  // round(80.5) and round(241.5): to even
    QCOMPARE(a.Legende.Right, 321);
    // The legend starts more than two digits of the point font to the right of the map, so labels
    // at the right edge keep clear of the bar.
    QVERIFY(a.Legende.Left >
            a.Karte.Right + QFontMetrics(MPPunktschrift()).horizontalAdvance("00"));
    QCOMPARE(a.Legende.Top, hh);
    QCOMPARE(a.Legende.Bottom, 300 - hh);
  }

  void nineValuesAtTheirPlaces()
  {
    auto ds = Satz(9, {1, 2, 3, 4, 5, 6, 7, 8, 9});
    const QImage b = MPKarteRendern(*ds, {400, 400});
    // The nine points run row by row from the top left, on the corners, edge midpoints and centre.
    const double lage[9][2] = {{0, 0},   {0.5, 0}, {1, 0},   {0, 0.5}, {0.5, 0.5},
                               {1, 0.5}, {0, 1},   {0.5, 1}, {1, 1}};
    for (int i = 0; i < 9; ++i)
      QVERIFY2(LabelAn(*ds, b, lage[i][0], lage[i][1], QString::number(i + 1)),
               qPrintable(QString::number(i)));
    // This counter-check makes sure LabelAn does not pass just anywhere: "2" is not at the top
    // left.
    QVERIFY(!LabelAn(*ds, b, 0, 0, "2"));
  }

  void fourValuesAtTheirPlaces()
  {
    // With four points, point 0 is at the top right, 1 on the left at one third, 2 on the right at
    // two thirds, and 3 at the bottom left. The value 1234.5 is expected as "1234".
    auto ds = Satz(4, {150, 2.5, 0.125, 1234.5});
    const QImage b = MPKarteRendern(*ds, {400, 400});
    QVERIFY(LabelAn(*ds, b, 1, 0, "150"));
    QVERIFY(LabelAn(*ds, b, 0, 1.0 / 3, "2.5"));
    QVERIFY(LabelAn(*ds, b, 1, 2.0 / 3, "0.125"));
    QVERIFY(LabelAn(*ds, b, 0, 1, "1234"));
  }

  void sixValuesAtTheirPlaces()
  {
    auto ds = Satz(6, {10, 11, 12, 13, 14, 15});
    const QImage b = MPKarteRendern(*ds, {400, 400});
    // Six points stand on two columns at 15 % and 85 % of the width, at heights 0, 0.393, 0.607
    // and 1.
    const double lage[6][2] = {{0.85, 0},     {0.85, 0.393}, {0.85, 0.607},
                               {0.15, 0.393}, {0.15, 0.607}, {0.15, 1}};
    for (int i = 0; i < 6; ++i)
      QVERIFY(LabelAn(*ds, b, lage[i][0], lage[i][1], QString::number(10 + i)));
  }

  void nineColours()
  {
    // Points 5 everywhere but 3000 at the bottom right: three cells stay dark green.
    auto ds = Satz(9, {5, 5, 5, 5, 5, 5, 5, 5, 3000});
    const QImage b = MPKarteRendern(*ds, {400, 400});
    const TRect m = MPAufteilung(*ds, 400, 400).Karte;
    // w1 and h1 are the left column and the top row of cells, split at the middle points of the 3
    // by 3 grid.
    const int w1 = (m.Right - m.Left) / 2, h1 = (m.Bottom - m.Top) / 2;
    QCOMPARE(b.pixel(m.Left + w1 / 2, m.Top + h1 / 2), Rgb(*ds, 5));
    QCOMPARE(b.pixel(m.Left + w1 + w1 / 2, m.Top + h1 / 2), Rgb(*ds, 5));
    QCOMPARE(b.pixel(m.Left + w1 / 2, m.Top + h1 + h1 / 2), Rgb(*ds, 5));
    // The last cell blends towards point 8.
    const int h2 = m.Bottom - m.Top - h1, w2 = m.Right - m.Left - w1;
    // ti and tj give where the centre pixel of the last cell lies. With w2 = 81, ti = 40/81 rather
    // than 0.5, so the expected blend follows whole pixel positions.
    const double ti = double(w2 / 2) / w2, tj = double(h2 / 2) / h2;
    QCOMPARE(b.pixel(m.Left + w1 + w2 / 2, m.Top + h1 + h2 / 2),
             Rgb(*ds, (1 - tj) * 5 + tj * ((1 - ti) * 5 + ti * 3000)));
    // Outside the map: white.
    QCOMPARE(b.pixel(m.Left / 2, 200), Weiss);
    // In the maximum mode all other points lie 2995 below: violet, by magnitude.
    ds->SetRelModus(mpdsr_max);
    const QImage r = MPKarteRendern(*ds, {400, 400});
    QCOMPARE(r.pixel(m.Left + w1 / 2, m.Top + h1 / 2), Rgb(*ds, 3000));
    // In this mode the labels show values relative to the maximum: 0 at the point of 3000, and
    // -2995 at the others.
    QVERIFY(LabelAn(*ds, r, 1, 1, "0"));
    QVERIFY(LabelAn(*ds, r, 0, 0, "-2995"));
  }

  void fourLeavesTwoCornersWhite()
  {
    auto ds = Satz(4, {5, 5, 5, 5});
    const QImage b = MPKarteRendern(*ds, {400, 400});
    const TRect m = MPAufteilung(*ds, 400, 400).Karte;
    // The four-point layout splits the height into thirds, matching the label heights of 1/3 and
    // 2/3.
    const int h3 = (m.Bottom - m.Top) / 3;
    QCOMPARE(b.pixel(m.Left + 5, m.Top + 5), Weiss);
    QCOMPARE(b.pixel(m.Right - 20, m.Bottom - 5), Weiss);
    // The middle band is filled all across, left of the walls.
    QCOMPARE(b.pixel(m.Left + (m.Right - m.Left) / 2, m.Top + h3 + h3 / 2 + 5), Rgb(*ds, 5));
    // The wall along the right edge, brown.
    QCOMPARE(b.pixel(m.Right, m.Top + h3 + h3 / 2), qRgb(0x90, 0x70, 0x00));
  }

  void sixLeavesItsSidesWhite()
  {
    auto ds = Satz(6, {5, 5, 5, 5, 5, 5});
    const QImage b = MPKarteRendern(*ds, {400, 400});
    const TRect m = MPAufteilung(*ds, 400, 400).Karte;
    // x15 and x85 are the columns of the six-point layout. Above the left column at the top, and
    // to its left lower down, the map stays white.
    const int x15 = qRound(m.Left + 0.15 * (m.Right - m.Left)),
              x85 = qRound(m.Left + 0.85 * (m.Right - m.Left));
    const int y393 = qRound(m.Top + 0.393 * (m.Bottom - m.Top));
    QCOMPARE(b.pixel(x15 + 3, m.Top + 3), Weiss);
    QCOMPARE(b.pixel(x15 - 3, y393 + 20), Weiss);
    QCOMPARE(b.pixel(x85 - 60, y393 - 25), Rgb(*ds, 5));
    QCOMPARE(b.pixel((x15 + x85) / 2, y393 + 10), Rgb(*ds, 5));
  }

  void fivePointsShowOnlyTheLegend()
  {
    // Five points have no layout, so everything left of the legend stays white, while the legend
    // bar is still painted.
    auto ds = Satz(5, {300, 300, 300, 300, 300});
    const QImage b = MPKarteRendern(*ds, {400, 400});
    const TMPAufteilung a = MPAufteilung(*ds, 400, 400);
    for (int y = 0; y < 400; ++y)
      for (int x = 0; x < a.Karte.Right + 20; ++x) QCOMPARE(b.pixel(x, y), Weiss);
    QVERIFY(b.pixel(a.Legende.Left + 2, 200) != Weiss);
  }

  // The thresholds beside the bar, and the unit above it.
  void legendWithTheThresholds_data()
  {
    QTest::addColumn<char>("code");
    QTest::addColumn<QStringList>("texte");
    QTest::addColumn<QString>("einheit");
    QTest::newRow("nT") << 'B' << QStringList{"500", "100", "20"} << "nT";
    QTest::newRow("V/m") << 'E' << QStringList{"10", "1.5", "0.3"} << "V/m";
    QTest::newRow("no unit code") << '\0' << QStringList{"500", "100", "20"} << "";
  }
  void legendWithTheThresholds()
  {
    QFETCH(char, code);
    QFETCH(QStringList, texte);
    QFETCH(QString, einheit);
    TMPDataSet ds;
    ds.EinheitCode = code;
    // Row 0 holds the nT thresholds and row 1 the V/m ones; the 'E' code picks row 1.
    const double s[2][3] = {{20, 100, 500}, {0.3, 1.5, 10}};
    for (int k = 0; k < 3; ++k) ds.SetSchwelle(k + 1, s[code == 'E'][k]);
    ds.Punktzahl = 9;
    const QImage b = MPKarteRendern(ds, {350, 320});
    const TMPAufteilung a = MPAufteilung(ds, 350, 320);
    // The bar has four equal bands. The label of threshold k from the top is centred on the
    // boundary k bands down, so k = 1 is 500 or 10.
    const int band = (a.Legende.Bottom - a.Legende.Top) / 4;
    const QFontMetrics fm(MPNormalschrift());
    if (!einheit.isEmpty()) {
      // Right-aligned at the top, the bar below it.
      const int ew = fm.horizontalAdvance(einheit);
      QVERIFY(TextAn(b, {350 - ew, 0}, einheit, MPNormalschrift()));
      QVERIFY(a.Legende.Top >= fm.height());
    } else {
      // Without a unit, the legend starts at the same half-font inset as the map.
      QCOMPARE(a.Legende.Top, QFontMetrics(MPPunktschrift()).height() / 2);
    }
    for (int k = 1; k <= 3; ++k) {
      const QString& t = texte[k - 1];
      const int tw = fm.horizontalAdvance(t);
      // The label is right-aligned at LegendeTextRechts through twice its half width. A 21-pixel
      // text starts at LegendeTextRechts - 20.
      const int x = a.LegendeTextRechts - tw / 2 - tw / 2,
                y = a.Legende.Top + k * band - fm.height() / 2;
      QVERIFY2(TextAn(b, {x, y}, t, MPNormalschrift()), qPrintable(t));
      // The bar beside the label shows the threshold's colour.
      QCOMPARE(b.pixel(a.Legende.Left + 3, a.Legende.Top + k * band),
               Rgb(ds, s[code == 'E'][3 - k]));
    }
    // The top pixel of the bar shows the top of the colour scale.
    QCOMPARE(b.pixel(a.Legende.Left + 3, a.Legende.Top), Rgb(ds, ds.Farbskala().Oben()));
  }

  // Wide point values in the window's cells and the copy pictures: the map narrows, so that every
  // value and every threshold label stands whole at its place.
  void valuesAndLegendLabelsStayApart_data()
  {
    QTest::addColumn<int>("punkte");
    QTest::addColumn<QList<double>>("werte");
    QTest::addColumn<QSize>("groesse");
    const double w = 888.888;
    QTest::newRow("nine, window cell")
        << 9 << QList<double>{1, 2, w, 4, 5, w, 7, 8, w} << QSize(318, 302);
    QTest::newRow("four, window cell") << 4 << QList<double>{w, 1, w, 1} << QSize(318, 302);
    QTest::newRow("six, window cell") << 6 << QList<double>{w, w, w, 1, 1, 1} << QSize(318, 302);
    QTest::newRow("nine, copy picture")
        << 9 << QList<double>{99999, 99999, 99999, 99999, 99999, 99999, 99999, 99999, 99999}
        << QSize(500, 468);
  }
  void valuesAndLegendLabelsStayApart()
  {
    QFETCH(int, punkte);
    QFETCH(QList<double>, werte);
    QFETCH(QSize, groesse);
    auto ds = Satz(punkte, {});
    for (int i = 0; i < werte.size(); ++i) ds->SetWert(i, werte[i]);
    const QImage b = MPKarteRendern(*ds, groesse);
    double fx = 0, fy = 0;
    // MPPunktlage gives the fraction of point i and returns false after the last point, so every
    // point's label is checked.
    for (int i = 0; MPPunktlage(punkte, i, fx, fy); ++i) {
      const QString text = QString::fromStdString(ds->FormatWert(werte[i]));
      QVERIFY2(LabelAn(*ds, b, fx, fy, text), qPrintable(text));
    }
    const TMPAufteilung a = MPAufteilung(*ds, groesse.width(), groesse.height());
    const int band = (a.Legende.Bottom - a.Legende.Top) / 4;
    const QFontMetrics fm(MPNormalschrift());
    for (int k = 1; k <= 3; ++k) {
      // k = 1 reads threshold 3, which labels the top boundary, down to threshold 1 at k = 3.
      const QString t = QString::fromStdString(ds->FormatWert(ds->Schwelle(4 - k)));
      const int tw = fm.horizontalAdvance(t);
      QVERIFY2(
          TextAn(b,
                 {a.LegendeTextRechts - 2 * (tw / 2), a.Legende.Top + k * band - fm.height() / 2},
                 t, MPNormalschrift()),
          qPrintable(t));
    }
  }

  void cacheIsReusedAndDropped()
  {
    auto ds = Satz(9, {1, 2, 3, 4, 5, 6, 7, 8, 9});
    QImage ziel(400, 400, QImage::Format_RGB32);
    QPainter p(&ziel);
    TMPBild bild;
    const QRect q(10, 20, 300, 250);
    // The render counter keeps running across tests, so only the difference from start counts.
    const uint64_t start = MPKartenGerendert();
    auto neu = [&] { return MPKartenGerendert() - start; };
    Zeichnen(*ds, bild, p, q);
    QCOMPARE(neu(), uint64_t(1));
    Zeichnen(*ds, bild, p, q.translated(30, 40));  // another place, the same size
    ds->Bezeichnung = "anders";                    // not part of the picture
    Zeichnen(*ds, bild, p, q);
    // Moving to another place at the same size, or changing the name, reuses the cached picture.
    QCOMPARE(neu(), uint64_t(1));
    QCOMPARE(bild.Bild(), MPKarteRendern(*ds, q.size()));
    // The direct render for the comparison counts as the second render.
    QCOMPARE(neu(), uint64_t(2));
    int erwartet = 2;
    // Each change must force exactly one new render: a value, the mode, the scale, a threshold,
    // the point count, or even a value written back unchanged. A second draw with nothing changed
    // must reuse the cache.
    const std::function<void()> aenderungen[] = {
        [&] { ds->SetWert(3, 40); },  [&] { ds->SetRelModus(mpdsr_avg); },
        [&] { ds->Skalieren(0.01); }, [&] { ds->SetSchwelle(2, 3); },
        [&] { ds->Punktzahl = 4; },   [&] { ds->SetWert(0, ds->Wert(0)); }};
    for (const auto& aendern : aenderungen) {
      aendern();
      Zeichnen(*ds, bild, p, q);
      QCOMPARE(neu(), uint64_t(++erwartet));
      Zeichnen(*ds, bild, p, q);
      QCOMPARE(neu(), uint64_t(erwartet));
    }
    Zeichnen(*ds, bild, p, q.adjusted(0, 0, 1, 0));  // another size
    QCOMPARE(neu(), uint64_t(++erwartet));
    p.end();
    // Zeichnen paints the cached picture at the target rectangle, pixel for pixel.
    QCOMPARE(ziel.copy(q.adjusted(0, 0, 1, 0)), bild.Bild());
  }

  void noThresholdsGivesOneColour()
  {
    TMPDataSet ds;
    // With thresholds 2 and 3 set to 0, both the map and the legend come out in plain grey 0xC0.
    ds.SetSchwelle(2, 0);
    ds.SetSchwelle(3, 0);
    for (int i = 0; i < 9; ++i) ds.SetWert(i, i * 100);
    ds.Punktzahl = 9;
    const QImage b = MPKarteRendern(ds, {400, 400});
    const TMPAufteilung a = MPAufteilung(ds, 400, 400);
    const QRgb grau = qRgb(0xC0, 0xC0, 0xC0);
    QCOMPARE(b.pixel(a.Karte.Left + 60, a.Karte.Top + 60), grau);
    QCOMPARE(b.pixel(a.Legende.Left + 3, a.Legende.Top + 2), grau);
  }
};

QTEST_MAIN(TestMPKarte)
#include "tst_mpkarte.moc"
