// The reference ("before") behind the curves: where its rows stand, the scale that makes room
// for it, its pale curve and its legend entries.
#include <QtTest>

#include "messhilfe.h"
#include "sprache.h"

namespace {

// A reference of `werte` one second apart from `start` seconds after the log's first sample
// (see Fuelle), one channel; shifted by `verschiebung` milliseconds.
struct TRef {
  TMessung m{1};
  TGraphReferenz r;
  TRef(const std::vector<float>& werte, double start, int64_t verschiebung, int32_t eigener = 0)
  {
    Fuelle(m, 1, werte);
    for (TDateTime& t : m.Zeiten) t += start / 86400.0;
    m.Kanal(0)->Farbe = 0x00FF00;  // not the colour it is drawn in
    r.Messung = &m;
    r.VerschiebungMSek = verschiebung;
    r.Paare.push_back({0, eigener});
  }
};

}  // namespace

class TestGraphReferenz : public QObject {
  Q_OBJECT
 private slots:
  void init() { Sprache = l_en; }

  // The log: 11 samples, seconds 0..10. The reference's rows in that time once shifted.
  void zeilen_data()
  {
    QTest::addColumn<double>("start");        // seconds, unshifted
    QTest::addColumn<qlonglong>("schieben");  // milliseconds
    QTest::addColumn<int>("erste");
    QTest::addColumn<int>("letzte");
    QTest::newRow("same times") << 0.0 << 0LL << 0 << 10;
    QTest::newRow("a week before, shifted") << -7 * 86400.0 << qlonglong(7 * 86400000LL) << 0 << 10;
    QTest::newRow("later by 4 s") << 4.0 << 0LL << 0 << 6;
    QTest::newRow("earlier by 4 s") << 0.0 << -4000LL << 4 << 14;
    QTest::newRow("half a millisecond off counts as on") << 0.0004 << 0LL << 0 << 10;
    QTest::newRow("all after") << 11.0 << 0LL << 0 << -1;
    QTest::newRow("all before") << 0.0 << -20000LL << 20 << 19;
  }
  void zeilen()
  {
    QFETCH(double, start);
    QFETCH(qlonglong, schieben);
    QFETCH(int, erste);
    QFETCH(int, letzte);
    TMessung m(1);
    Fuelle(m, 1, std::vector<float>(11, 5));
    TRef ref(std::vector<float>(20, 5), start, schieben);
    const auto [a, e] = ReferenzZeilen(ref.r, m.Zeiten.front(), m.Zeiten.back());
    if (letzte < erste) {
      QVERIFY(a > e);
      return;
    }
    QCOMPARE(a, erste);
    QCOMPARE(e, letzte);
  }

  // The axis makes room for the reference's magnitudes in the view's time only, and only for
  // pairs whose own channel is drawn.
  void skala()
  {
    TMessung m(1);
    Fuelle(m, 2, std::vector<float>(11, 30));
    m.makestats(true, 100);
    TRef ref({5, -150, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 900}, 0, 0);
    QCOMPARE(YSkalaOben(m, -1), 50.0);
    QCOMPARE(YSkalaOben(m, -1, {}, &ref.r), 200.0);
    QCOMPARE(YSkalaOben(m, -1, {1}, &ref.r), 50.0);  // its channel is not in this graph
    QCOMPARE(YSkalaOben(m, 80, {}, &ref.r), 80.0);   // a fixed top stays
    m.Angezeigt[0] = false;
    QCOMPARE(YSkalaOben(m, -1, {}, &ref.r), 50.0);
  }

  // Drawn pale behind the own curve, over the time it covers; two more legend lines. Without a
  // reference the picture is the one of old.
  void bild()
  {
    TMessung m(1);
    Fuelle(m, 1, std::vector<float>(41, 10));
    m.Kanal(0)->Farbe = 0x0000FF;  // red: the reference is drawn in a paler red
    TGraphOptionen o;
    o.Interaktiv = false;
    o.HintergrundWeiss = true;
    const QImage ohne = Male(m, 400, 200, o);
    TRef ref(std::vector<float>(21, 30), 20, 0);
    TGraphOptionen mit = o;
    mit.Referenz = &ref.r;
    const QImage bild = Male(m, 400, 200, mit);
    // The scale is 50: the reference at 30 stands at 3/5 of the plot's height, from the middle
    // of the time to its end.
    const QRgb blass = Blass(0x0000FF).rgb();
    QVERIFY(Blass(0x0000FF) != QColor(Qt::red) && Blass(0x0000FF).red() == 255);
    const int y = 200 - 200 * 3 / 5;
    const auto zaehle = [&](const QImage& b, int x0, int x1) {
      int n = 0;
      for (int x = x0; x < x1; ++x)
        for (int dy = -2; dy <= 2; ++dy) n += b.pixel(x, y + dy) == blass;
      return n;
    };
    QCOMPARE(zaehle(ohne, 0, 400), 0);
    QCOMPARE(zaehle(bild, 20, 190), 0);
    QVERIFY2(zaehle(bild, 210, 300) > 50, qPrintable(QString::number(zaehle(bild, 210, 300))));
    QCOMPARE(LegendenBox(m, 0, 400, mit).height() - LegendenBox(m, 0, 400, o).height(),
             QFontMetrics(GraphSchrift()).height());
    // A reference without pairs draws nothing.
    ref.r.Paare.clear();
    QCOMPARE(Male(m, 400, 200, mit), ohne);
  }
};

QTEST_MAIN(TestGraphReferenz)
#include "tst_graphreferenz.moc"
