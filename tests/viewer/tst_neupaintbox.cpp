/*
 * Checks that the paint box draws only from its Puffer image, and that TRepaintSteuerung folds
 * many repaint requests into one later paint and sets its idle interval from the time that paint
 * took.
 */
#include <QtTest>

#include "neupaintbox.h"

class TestNeuPaintbox : public QObject {
  Q_OBJECT
 private slots:
  void copiesOnlyTheBuffer()
  {
    TNeuPaintbox box;
    box.resize(40, 30);
    box.Puffer = QImage(40, 30, QImage::Format_RGB32);
    box.Puffer.fill(QColor(10, 20, 30));
    const QImage bild = box.grab().toImage();
    QCOMPARE(bild.pixelColor(20, 15), QColor(10, 20, 30));
  }

  void burstFoldsIntoOnePaint()
  {
    int paints = 0;
    TRepaintSteuerung s([&] { ++paints; });
    for (int i = 0; i < 100; ++i) s.RepaintGraph();
    QCOMPARE(paints, 0);  // nothing is drawn in answer to a request
    QTRY_COMPARE(paints, 1);
    QTest::qWait(250);
    QCOMPARE(paints, 1);  // and nothing without one
    s.RepaintGraph();
    QTRY_COMPARE(paints, 2);
  }

  void intervalFollowsPaintTime_data()
  {
    QTest::addColumn<int>("dauer");
    QTest::addColumn<int>("intervall");
    QTest::newRow("fast") << 4 << 10;
    QTest::newRow("50 ms") << 50 << 25;
    QTest::newRow("odd") << 61 << 30;  // 30.5 to the nearest even
    QTest::newRow("slow") << 5000 << 1000;
  }
  void intervalFollowsPaintTime()
  {
    QFETCH(int, dauer);
    QFETCH(int, intervall);
    qint64 uhr = 0;
    TRepaintSteuerung s([&] { uhr += dauer; });
    // A fake clock advanced by each paint's duration makes the measured time exactly dauer. The
    // interval is half of it within bounds: 50 gives 25, and 5000 gives 1000.
    s.Millisekunden = [&] { return uhr; };
    QCOMPARE(s.IdleTimer1.interval(), 100);
    s.RepaintGraph();
    QTRY_VERIFY(uhr > 0);
    QCOMPARE(s.IdleTimer1.interval(), intervall);
    // After the single paint the timer stays stopped until the next request.
    QVERIFY(!s.IdleTimer1.isActive());
  }
};

QTEST_MAIN(TestNeuPaintbox)
#include "tst_neupaintbox.moc"
