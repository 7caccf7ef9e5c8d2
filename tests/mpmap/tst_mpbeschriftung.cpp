#include <QPainter>
#include <QtTest>

#include "malen.h"
#include "mpkarte.h"

namespace {

TMPDataSet Satz(int punkte, const QList<double>& werte, char code = 'B')
{
  TMPDataSet ds;
  ds.EinheitCode = code;
  ds.SetSchwelle(1, 20);
  ds.SetSchwelle(2, 100);
  ds.SetSchwelle(3, 500);
  for (int i = 0; i < werte.size(); ++i) ds.SetWert(i, werte[i]);
  ds.Punktzahl = punkte;
  return ds;
}

// Whether `t` stands in `bild` as its font writes it on white at its box.
bool Geschrieben(const QImage& bild, const TMPText& t)
{
  QImage ref(t.Box.size(), QImage::Format_RGB32);
  ref.fill(Qt::white);
  QPainter p(&ref);
  p.setFont(GraphSchrift(t.Pixel));
  p.setPen(Qt::black);
  p.drawText(ref.rect(), Qt::AlignLeft | Qt::AlignTop, t.Text);
  p.end();
  return bild.copy(t.Box) == ref;
}

QRect AlsQRect(const TRect& r)
{
  return QRect(r.Left, r.Top, r.Right - r.Left, r.Bottom - r.Top);
}

// Fewer than MPTextAbstand free pixels between the two (or overlapping).
bool Nah(const QRect& a, const QRect& b)
{
  const int dx = std::max(b.left() - a.right(), a.left() - b.right()) - 1;
  const int dy = std::max(b.top() - a.bottom(), a.top() - b.bottom()) - 1;
  return std::max(dx, dy) < MPTextAbstand;
}

// The window's cell of 350 pixels leaves a picture this large; the copy pictures are 500 wide.
const QSize Zelle(318, 302), Kopie(500, 500);

}  // namespace

class TestMPBeschriftung : public QObject {
  Q_OBJECT
 private slots:
  // Wide values close together, in the window's cells, the copy pictures and small pictures:
  // no two texts touch, each stands whole inside the picture, no value covers the colour bar,
  // and what is written is what the layout says. Smaller pictures write smaller values; at the
  // smallest size they leave out what does not fit.
  void textsNeverTouch_data()
  {
    QTest::addColumn<int>("punkte");
    QTest::addColumn<QList<double>>("werte");
    QTest::addColumn<QSize>("groesse");
    QTest::addColumn<bool>("kleiner");  // the values are written smaller than the largest size
    QTest::addColumn<bool>("alle");     // every value is written
    const QList<double> eng = {132.9, 133.6, 127.91, 132.9, 133.6, 127.91, 132.9, 133.6, 127.91};
    const QList<double> breit = {99999, 88888, 77777, 66666, 55555, 44444, 33333, 22222, 11111};
    QTest::newRow("nine, window cell") << 9 << eng << Zelle << true << true;
    QTest::newRow("nine, copy picture") << 9 << eng << Kopie << false << true;
    QTest::newRow("nine wide, copy picture") << 9 << breit << Kopie << false << true;
    QTest::newRow("nine wide, window cell") << 9 << breit << Zelle << true << true;
    QTest::newRow("nine, 200") << 9 << eng << QSize(200, 190) << true << true;
    QTest::newRow("nine, 120") << 9 << eng << QSize(120, 110) << true << false;
    QTest::newRow("nine, 40") << 9 << eng << QSize(40, 40) << true << false;
    QTest::newRow("six, window cell") << 6 << breit << Zelle << false << true;
    QTest::newRow("six, 150") << 6 << eng << QSize(150, 140) << true << true;
    QTest::newRow("six, 90") << 6 << eng << QSize(90, 80) << true << false;
    QTest::newRow("four, window cell") << 4 << breit << Zelle << false << true;
    QTest::newRow("four, 80") << 4 << eng << QSize(80, 80) << true << true;
    QTest::newRow("four, 50") << 4 << eng << QSize(50, 50) << true << false;
  }
  void textsNeverTouch()
  {
    QFETCH(int, punkte);
    QFETCH(QList<double>, werte);
    QFETCH(QSize, groesse);
    QFETCH(bool, kleiner);
    QFETCH(bool, alle);
    const TMPDataSet ds = Satz(punkte, werte);
    const TMPBeschriftung b = MPBeschriftung(ds, groesse.width(), groesse.height());
    const QRect bild(QPoint(0, 0), groesse), balken = AlsQRect(b.Aufteilung.Legende);
    int werteGeschrieben = 0;
    for (size_t i = 0; i < b.Texte.size(); ++i) {
      const TMPText& t = b.Texte[i];
      QVERIFY2(bild.contains(t.Box), qPrintable(t.Text));
      for (size_t j = 0; j < i; ++j) {
        QVERIFY(!t.Box.intersects(b.Texte[j].Box));
        QVERIFY2(!Nah(t.Box, b.Texte[j].Box), qPrintable(t.Text + " / " + b.Texte[j].Text));
      }
      if (t.Punkt < 0) continue;
      ++werteGeschrieben;
      QVERIFY(!Nah(t.Box, balken));
      QCOMPARE(t.Pixel, b.PunktPixel);
      QCOMPARE(t.Text, QString::fromStdString(ds.FormatWert(ds.RelWert(t.Punkt))));
    }
    QCOMPARE(b.PunktPixel < MPPunktPixelMax, kleiner);
    QVERIFY(b.PunktPixel >= MPPunktPixelMin);
    QCOMPARE(werteGeschrieben == punkte, alle);
    if (!alle) QCOMPARE(b.PunktPixel, MPPunktPixelMin);  // left out only at the smallest size
    QVERIFY(werteGeschrieben > 0 || groesse.width() < 60);

    const QImage gemalt = MPKarteRendern(ds, groesse);
    for (const TMPText& t : b.Texte) QVERIFY2(Geschrieben(gemalt, t), qPrintable(t.Text));
  }

  // The values are written as large as they fit: one size larger, two texts would touch.
  void asLargeAsTheyFit_data()
  {
    QTest::addColumn<int>("punkte");
    QTest::addColumn<QSize>("groesse");
    QTest::newRow("nine, window cell") << 9 << Zelle;
    QTest::newRow("nine, 200") << 9 << QSize(200, 190);
    QTest::newRow("six, 150") << 6 << QSize(150, 140);
    QTest::newRow("four, 120") << 4 << QSize(120, 110);
  }
  void asLargeAsTheyFit()
  {
    QFETCH(int, punkte);
    QFETCH(QSize, groesse);
    const TMPDataSet ds = Satz(punkte, {132.9, 133.6, 127.91, 132.9, 133.6, 127.91, 1, 2, 3});
    const TMPBeschriftung b = MPBeschriftung(ds, groesse.width(), groesse.height());
    QVERIFY(b.PunktPixel < MPPunktPixelMax);
    const TMPBeschriftung g =
        MPBeschriftungBei(ds, groesse.width(), groesse.height(), b.PunktPixel + 1);
    const QRect bild(QPoint(0, 0), groesse), balken = AlsQRect(g.Aufteilung.Legende);
    bool stoesst = false;
    for (size_t i = 0; i < g.Texte.size(); ++i) {
      const TMPText& t = g.Texte[i];
      if (t.Punkt < 0) continue;
      stoesst |= !bild.contains(t.Box) || Nah(t.Box, balken);
      for (size_t j = 0; j < i; ++j) stoesst |= Nah(t.Box, g.Texte[j].Box);
    }
    QVERIFY(stoesst);
  }

  // The legend names the unit of the values above its bar.
  void unitAboveTheBar_data()
  {
    QTest::addColumn<char>("code");
    QTest::addColumn<QString>("einheit");
    QTest::newRow("nT") << 'B' << "nT";
    QTest::newRow("mG") << 'b' << "mG";
    QTest::newRow("µT") << 'm' << "µT";
    QTest::newRow("V/m") << 'E' << "V/m";
    QTest::newRow("uW/m^2") << 'P' << "uW/m^2";
    QTest::newRow("mV") << 'U' << "mV";
    QTest::newRow("unknown: none") << '_' << "";
  }
  void unitAboveTheBar()
  {
    QFETCH(char, code);
    QFETCH(QString, einheit);
    const TMPDataSet ds = Satz(9, {1, 2, 3, 4, 5, 6, 7, 8, 9}, code);
    const TMPBeschriftung b = MPBeschriftung(ds, Zelle.width(), Zelle.height());
    const auto it = std::find_if(b.Texte.begin(), b.Texte.end(), [&](const TMPText& t) {
      return t.Punkt < 0 && t.Text == einheit;
    });
    if (einheit.isEmpty()) {
      QVERIFY(it == b.Texte.end());
      return;
    }
    QVERIFY(it != b.Texte.end());
    QCOMPARE(it->Box.top(), 0);
    QCOMPARE(it->Box.left() + it->Box.width(), Zelle.width());
    QVERIFY(it->Box.bottom() < b.Aufteilung.Legende.Top);
    QVERIFY(Geschrieben(MPKarteRendern(ds, Zelle), *it));
  }
};

QTEST_MAIN(TestMPBeschriftung)
#include "tst_mpbeschriftung.moc"
