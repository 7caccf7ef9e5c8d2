#include <QClipboard>
#include <QtTest>

#include "../export/testmessung.h"
#include "kopieren.h"

namespace {

const QColor Hellcyan(0xAA, 0xFF, 0xFF);  // the histogram box

// Three channels in nT over ten minutes, statistics computed.
void Messung(TMessung& m, int angezeigt)
{
  Zeitbasis(m, 600);
  for (int k = 0; k < 3; ++k)
    Kanal(
        m, "K" + std::to_string(k), 'B', [k](int i) { return 5 + (i * (k + 3)) % 40; },
        k < angezeigt);
  m.AddKommentar("CHallo", 300);
  m.makestats(true, 500);
}

}  // namespace

class TestKopieren : public QObject {
  Q_OBJECT

 private slots:
  void graphNotInteractive()
  {
    TMessung m(1);
    Messung(m, 2);
    const QImage bild = GraphBild(m, QSize(640, 400), TGraphOptionen());
    QCOMPARE(bild.size(), QSize(640, 400));
    QVERIFY(m.Kommentare[0].Box == LeeresRechteck);  // no click boxes from a copy
    QVERIFY(GraphBild(m, QSize(0, 400), TGraphOptionen()).isNull());
  }

  // With the tree panel 250 and the graph panel 1182 pixels wide, the left column is 262
  // pixels; three channels give rows of 333 pixels; the graph fills the rest top to bottom.
  void copyAllLayout()
  {
    TMessung m(1);
    Messung(m, 3);
    const QImage bild = AllesBild(m, 250, 1182, TGraphOptionen());
    QCOMPARE(bild.size(), QSize(1500, 1000));
    int y = 0;
    while (y < 333 && bild.pixelColor(40, y) != Hellcyan) ++y;
    QVERIFY(y < 333);
    int x = 40;
    while (bild.pixelColor(x + 1, y) == Hellcyan) ++x;
    QCOMPARE(x + 4, 262);  // the box ends 4 pixels left of its rectangle's right edge
    for (int k = 0; k < 3; ++k) {
      QCOMPARE(bild.pixelColor(40, 333 * (k + 1) - 4), Hellcyan);  // a box's last row
      QCOMPARE(bild.pixelColor(40, 333 * (k + 1) - 3), QColor(Qt::white));
    }
    const QImage graph = GraphBild(m, QSize(1499 - 262, 999), TGraphOptionen());
    QCOMPARE(bild.copy(262, 0, 1499 - 262, 999), graph);
  }

  void copyAllNothingShown()
  {
    TMessung m(1);
    Messung(m, 0);
    QVERIFY(AllesBild(m, 250, 1182, TGraphOptionen()).isNull());
  }

  void histogramPicture()
  {
    TMessung m(1);
    Messung(m, 2);
    m.ViewFrom = 100;
    const QImage bild = HistogrammBild(m, 250, 800);
    QCOMPARE(bild.size(), QSize(250, 384));
    // Every channel's statistics now cover the visible range, the hidden one's too.
    QCOMPARE(m.Kanal(2)->StatParams.Von, 100);
    QVERIFY(m.Kanal(2)->StatsGueltig);
    QCOMPARE(bild.pixelColor(40, 192 - 4), Hellcyan);
    QCOMPARE(bild.pixelColor(40, 2 * 192 - 4), Hellcyan);
    m.Angezeigt.fill(false);
    QVERIFY(HistogrammBild(m, 250, 800).isNull());
  }

  void clipboard()
  {
    QImage bild(30, 20, QImage::Format_RGB32);
    bild.fill(Qt::red);
    BildInZwischenablage(bild);
    QCOMPARE(QGuiApplication::clipboard()->image().size(), QSize(30, 20));
    TextInZwischenablage("a\nb\n");
    QCOMPARE(QGuiApplication::clipboard()->text(), QString("a\nb\n"));
    BildInZwischenablage(QImage());  // nothing to copy: the clipboard keeps its text
    QCOMPARE(QGuiApplication::clipboard()->text(), QString("a\nb\n"));
    // A channel name of Latin-1 bytes reaches the clipboard as every file shows it.
    TextInZwischenablage("B\xFCro\ta\xE2\x82\n");
    QCOMPARE(QGuiApplication::clipboard()->text(), QString("B") + QChar::ReplacementCharacter +
                                                       "ro\ta" + QChar::ReplacementCharacter +
                                                       QChar::ReplacementCharacter + "\n");
  }
};

QTEST_MAIN(TestKopieren)
#include "tst_kopieren.moc"
