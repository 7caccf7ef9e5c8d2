#include <QSvgRenderer>
#include <QTemporaryDir>
#include <QtTest>
#include <cmath>

#include "bilddatei.h"
#include "graph/messhilfe.h"
#include "vollesmedium.h"

namespace {

int Abstand(QRgb a, QRgb b)
{
  return std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) + std::abs(qBlue(a) - qBlue(b));
}

// Whether the picture has a pixel near colour c at (x, y) or next to it (anti-aliasing moves
// an edge by a pixel).
bool HatNahe(const QImage& b, int x, int y, QRgb c, int grenze)
{
  for (int dy = -1; dy <= 1; ++dy)
    for (int dx = -1; dx <= 1; ++dx)
      if (b.valid(x + dx, y + dy) && Abstand(b.pixel(x + dx, y + dy), c) < grenze) return true;
  return false;
}

QImage SvgGerendert(const QString& datei, QSize groesse)
{
  QImage bild(groesse, QImage::Format_RGB32);
  bild.fill(Qt::white);
  QSvgRenderer r(datei);
  QPainter p(&bild);
  r.render(&p);
  return bild;
}

}  // namespace

class TestBilddatei : public QObject {
  Q_OBJECT
  QTemporaryDir dir;

 private slots:
  void formatByExtension_data()
  {
    QTest::addColumn<QString>("pfad");
    QTest::addColumn<int>("format");
    QTest::newRow("png") << "a/b.png" << int(TBildFormat::PNG);
    QTest::newRow("upper case") << "B.SVG" << int(TBildFormat::SVG);
    QTest::newRow("pdf") << "x.y.Pdf" << int(TBildFormat::PDF);
    QTest::newRow("other") << "b.jpg" << int(TBildFormat::Unbekannt);
    QTest::newRow("none") << "png" << int(TBildFormat::Unbekannt);
  }
  void formatByExtension()
  {
    QFETCH(QString, pfad);
    QFETCH(int, format);
    QCOMPARE(int(BildFormatVon(pfad)), format);
  }

  // The SVG, drawn without the painter's clip, shows the curves where the PNG (clipped) has
  // them, and nothing of them outside the graph: curves above the top of a manual scale, the
  // hatched ribbon of a peak log, dots of sparse samples at the plot's edges.
  void svgMatchesPng_data()
  {
    QTest::addColumn<int>("proben");
    QTest::addColumn<double>("wellen");
    QTest::addColumn<int>("oben");
    QTest::addColumn<bool>("spitzen");
    QTest::newRow("RMS, manual scale") << 3000 << 10.0 << 50 << false;
    QTest::newRow("peak log") << 3000 << 1.5 << -1 << true;
    QTest::newRow("sparse dots above the top") << 20 << 3.0 << 50 << false;
  }
  void svgMatchesPng()
  {
    QFETCH(int, proben);
    QFETCH(double, wellen);
    QFETCH(int, oben);
    QFETCH(bool, spitzen);
    TMessung m(1);
    std::vector<float> w(static_cast<size_t>(proben));
    for (size_t i = 0; i < w.size(); ++i)
      w[i] = float(40 + 35 * std::sin(i * 6.283 * wellen / proben) + (i % 7));
    Fuelle(m, 2, w);
    for (size_t i = 0; i < w.size(); ++i) m.Kanal(1)->Werte[i] = w[i] / 2;
    m.Kanal(0)->Farbe = 0x0000FF;  // red
    m.Kanal(1)->Farbe = 0xFF0000;  // blue
    m.Spitzenmodus = spitzen ? 1 : 0;
    TGraphOptionen o;
    o.Interaktiv = false;
    o.ManualTop = oben;
    o.HintergrundWeiss = true;
    // The graph in the middle of the picture: whatever leaves it shows in the margin.
    const QRect feld(20, 20, 600, 400);
    const QSize groesse(640, 440);
    m.makestats(true, feld.width());
    auto malen = [&](QPainter& p) {
      double a = 0, b = 0;
      PaintGraph(m, p, feld, o, a, b);
    };
    // Every part of the SVG means something to the renderer (no pattern left undefined).
    QTest::failOnWarning(QRegularExpression("resolve"));
    const QString png = dir.filePath("a.png"), svg = dir.filePath("a.svg");
    QVERIFY(SchreibeBild(png, groesse, malen).Geschrieben);
    QVERIFY(SchreibeBild(svg, groesse, malen).Geschrieben);
    const QImage a(png), b = SvgGerendert(svg, groesse);
    QCOMPARE(a.size(), groesse);
    // The legend writes the names in the channels' colours; its text is not compared.
    const QRect legende(feld.right() - 60, feld.top(), 61, 60);
    for (QRgb c : {qRgb(255, 0, 0), qRgb(0, 0, 255)}) {
      int kurve = 0, fehltSvg = 0, fehltPng = 0, draussen = 0;
      for (int y = 0; y < groesse.height(); ++y)
        for (int x = 0; x < groesse.width(); ++x) {
          if (legende.contains(x, y)) continue;
          if ((a.pixel(x, y) & 0xFFFFFF) == (c & 0xFFFFFF)) {
            ++kurve;
            fehltSvg += !HatNahe(b, x, y, c, 200);
          }
          if (Abstand(b.pixel(x, y), c) < 60) {
            fehltPng += !HatNahe(a, x, y, c, 1);
            draussen += !feld.contains(x, y);
          }
        }
      // The hatch of the ribbon may start a pixel or two apart; nothing may leave the graph.
      QVERIFY(kurve > 500);
      QVERIFY2(fehltSvg <= kurve / 200, qPrintable(QString::number(fehltSvg)));
      QVERIFY2(fehltPng <= kurve / 200, qPrintable(QString::number(fehltPng)));
      QCOMPARE(draussen, 0);
    }
  }

  void vectorsInSvgAndPdf()
  {
    TMessung m(1);
    Fuelle(m, 1, std::vector<float>(500, 12.5f));
    m.makestats(true, 300);
    auto malen = [&](QPainter& p) {
      double a = 0, b = 0;
      PaintGraph(m, p, QRect(0, 0, 300, 200), TGraphOptionen{false}, a, b);
    };
    QVERIFY(SchreibeBild(dir.filePath("v.svg"), {300, 200}, malen).Geschrieben);
    QFile svg(dir.filePath("v.svg"));
    QVERIFY(svg.open(QIODevice::ReadOnly));
    const QByteArray text = svg.readAll();
    QVERIFY(text.contains("viewBox=\"0 0 300 200\""));
    QVERIFY(text.contains(">K0</text>"));  // the legend as text
    QVERIFY(!text.contains("<image"));     // and nothing as a picture
    QVERIFY(SchreibeBild(dir.filePath("v.pdf"), {300, 200}, malen).Geschrieben);
    QProcess info;
    info.start("pdfinfo", {dir.filePath("v.pdf")});
    QVERIFY(info.waitForFinished());
    // One page of the picture's size: 300 × 200 pixels at 96 dpi are 225 × 150 points.
    QVERIFY(info.readAllStandardOutput().contains(" 225 x 150 pts"));
  }

  // A target that cannot be written, or a write that fails half-way (a full disk): a message,
  // the old file as it was, no temporary file left.
  void failuresKeepTheOldFile_data()
  {
    QTest::addColumn<QString>("endung");
    QTest::newRow("png") << "png";
    QTest::newRow("svg") << "svg";
    QTest::newRow("pdf") << "pdf";
  }
  void failuresKeepTheOldFile()
  {
    QFETCH(QString, endung);
    QTemporaryDir d;
    const QString ziel = d.filePath("alt." + endung);
    QFile alt(ziel);
    QVERIFY(alt.open(QIODevice::WriteOnly));
    alt.write("old");
    alt.close();
    auto malen = [](QPainter& p) {
      for (int i = 0; i < 3000; ++i) p.drawText(i % 500, i / 5, QString::number(i));
    };
    TSchreibErgebnis e = SchreibeBild(d.filePath("fehlt/b." + endung), {500, 600}, malen);
    QVERIFY(!e.Geschrieben);
    QVERIFY(e.Meldung.contains("fehlt/b." + endung));

    {
      const TVollesMedium voll(2048);
      e = SchreibeBild(ziel, {500, 600}, malen);
    }
    QVERIFY(!e.Geschrieben);
    QVERIFY(e.Meldung.contains(ziel));
    QVERIFY(alt.open(QIODevice::ReadOnly));
    QCOMPARE(alt.readAll(), QByteArray("old"));
    QCOMPARE(QDir(d.path()).entryList(QDir::Files), QStringList{"alt." + endung});

    QVERIFY(!SchreibeBild(d.filePath("c.gif"), {10, 10}, malen).Geschrieben);
    QVERIFY(!QFile::exists(d.filePath("c.gif")));
  }
};

QTEST_MAIN(TestBilddatei)
#include "tst_bilddatei.moc"
