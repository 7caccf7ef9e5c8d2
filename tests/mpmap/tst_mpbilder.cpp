/*
 * Checks the copy pictures of the maps. A single chart is 500 by 500: a title row on light grey,
 * with the map below it. A grid of charts gives each cell a title row above a full 500 by 500 map.
 * Saetze builds sets that share the same thresholds but have different values. TextAn draws the
 * expected title with the copy font on the same grey and compares the pixels exactly. Each map
 * area must match MPKarteRendern at the same size, so the pictures add nothing to the map itself.
 * An empty list must give a null image.
 */
#include <QPainter>
#include <QtTest>

#include "mpbilder.h"
#include "mpkarte.h"

namespace {
// Set k holds the values 10k to 10k+8, so no two charts look alike and a chart in the wrong cell
// fails the comparison.
std::vector<std::unique_ptr<TMPDataSet>> Saetze(int n)
{
  std::vector<std::unique_ptr<TMPDataSet>> v;
  for (int k = 0; k < n; ++k) {
    auto ds = std::make_unique<TMPDataSet>();
    ds->Bezeichnung = "K" + std::to_string(k) + " [nT]";
    ds->SetSchwelle(1, 20);
    ds->SetSchwelle(2, 100);
    ds->SetSchwelle(3, 500);
    for (int i = 0; i < 9; ++i) ds->SetWert(i, 10 * k + i);
    ds->Punktzahl = 9;
    v.push_back(std::move(ds));
  }
  return v;
}

// The match is pixel for pixel, so the title must be drawn from lo, aligned left and top, in the
// copy font on grey 0xE0.
bool TextAn(const QImage& bild, QPoint lo, const QString& text)
{
  const QFont font = MPKopierschrift();
  const QFontMetrics fm(font);
  QImage ref(fm.horizontalAdvance(text), fm.height(), QImage::Format_RGB32);
  ref.fill(QColor(0xE0, 0xE0, 0xE0));
  QPainter p(&ref);
  p.setFont(font);
  p.setPen(Qt::black);
  p.drawText(ref.rect(), Qt::AlignLeft | Qt::AlignTop, text);
  p.end();
  return bild.copy(QRect(lo, ref.size())) == ref;
}
}  // namespace

class TestMPBilder : public QObject {
  Q_OBJECT
 private slots:
  void singleChart()
  {
    const auto v = Saetze(1);
    const QImage b = MPEinzelbild(*v[0]);
    const int th = MPKopierZeilenhoehe();
    QCOMPARE(b.size(), QSize(500, 500));
    QVERIFY(TextAn(b, {0, 0}, "K0 [nT]"));
    // Half a row down at the right edge the title row is plain grey, so the title does not fill
    // the width.
    QCOMPARE(b.pixel(499, th / 2), qRgb(0xE0, 0xE0, 0xE0));
    // The map below the title is only 500 - th high and equals a direct render of that size.
    QCOMPARE(b.copy(0, th, 500, 500 - th), MPKarteRendern(*v[0], {500, 500 - th}));
  }

  void allCharts_data()
  {
    QTest::addColumn<int>("n");
    QTest::addColumn<int>("spalten");
    QTest::addColumn<int>("zeilen");
    // Two charts stack in one column; three and five use two columns; seven use three.
    QTest::newRow("1") << 1 << 1 << 1;
    QTest::newRow("2") << 2 << 1 << 2;
    QTest::newRow("3") << 3 << 2 << 2;
    QTest::newRow("5") << 5 << 2 << 3;
    QTest::newRow("7") << 7 << 3 << 3;
  }
  void allCharts()
  {
    QFETCH(int, n);
    QFETCH(int, spalten);
    QFETCH(int, zeilen);
    const auto v = Saetze(n);
    const QImage b = MPGesamtbild(v);
    const int th = MPKopierZeilenhoehe();
    QCOMPARE(b.size(), QSize(500 * spalten, zeilen * (th + 500)));
    for (int k = 0; k < n; ++k) {
      // Charts fill the grid row by row: with 2 columns, chart 4 sits at x 0 and y 2·(th + 500).
      const int x = 500 * (k % spalten), y = (th + 500) * (k / spalten);
      QVERIFY(TextAn(b, {x, y}, QString("K%1 [nT]").arg(k)));
      QCOMPARE(b.copy(x, y + th, 500, 500), MPKarteRendern(*v[k], {500, 500}));
    }
    // Cells left over stay light grey.
    if (n < spalten * zeilen)
      QCOMPARE(b.pixel(b.width() - 10, b.height() - 10), qRgb(0xE0, 0xE0, 0xE0));
  }

  void nothingToCopy() { QVERIFY(MPGesamtbild({}).isNull()); }
};

QTEST_MAIN(TestMPBilder)
#include "tst_mpbilder.moc"
