// zyvtool render, run as a user runs it.

#include <QtTest>

#include <QTemporaryDir>

#include "zyvtoollauf.h"

namespace {
TLauf Render(const QStringList& args) { return ZyvtoolLauf(QStringList{"render"} + args); }

QString Log(const QTemporaryDir& dir)
{
  QFile f(dir.filePath("log.txt"));
  f.open(QIODevice::WriteOnly);
  f.write("Br Date;\"X\";User\n");
  for (int i = 0; i < 600; ++i)
    f.write(QString("05.03.2024 10:%1:%2,000;%3;\n")
                .arg(i / 60, 2, 10, QChar('0')).arg(i % 60, 2, 10, QChar('0'))
                .arg(i % 100 < 50 ? 15 : 60).toUtf8());
  f.write("#C0 X,X,0,10\n#TBericht\n");
  return f.fileName();
}
}  // namespace

class TestRender : public QObject {
  Q_OBJECT
  QTemporaryDir dir;

 private slots:
  void reportPicture()
  {
    const QString bild = dir.filePath("a.png");
    const TLauf l = Render({Log(dir), bild, "--width", "400", "--height", "300"});
    QCOMPARE(l.Status, 0);
    const QImage b(bild);
    QCOMPARE(b.size(), QSize(400, 300));
    // The 0..100 nT axis: green below 20 nT, yellow above it; no edge band at the top.
    // (x = 210 lies between the minute lines, 40 pixels apart.)
    QCOMPARE(b.pixelColor(210, 250).rgb(), qRgb(0xDD, 0xFF, 0xDD));
    QCOMPARE(b.pixelColor(210, 5).rgb(), qRgb(0xFF, 0xFF, 0xAA));
  }

  void edgesAndWhite()
  {
    const QString bild = dir.filePath("b.png");
    QCOMPARE(Render({Log(dir), bild, "--width", "400", "--height", "300", "--edges", "--white"}).Status, 0);
    const QImage b(bild);
    // One channel: a 7-pixel edge band; the white background instead of the bands.
    int markiert = 0;
    for (int x = 0; x < 400; ++x) markiert += b.pixelColor(x, 3) == QColor(255, 0, 0);
    QVERIFY(markiert >= 5);
    QCOMPARE(b.pixelColor(210, 250).rgb(), qRgb(255, 255, 255));
  }

  // A batch tool prints only its own messages: run as from cron or in a container (no display,
  // no XDG_RUNTIME_DIR), a painting command that succeeds prints nothing at all.
  void quietOnSuccess_data()
  {
    QTest::addColumn<QString>("befehl");
    QTest::addColumn<QString>("datei");
    QTest::newRow("render") << "render" << QString();
    QTest::newRow("mpm") << "mpm" << QStringLiteral(ZYV_EXAMPLES "/kinderzimmer.4PM");
  }
  void quietOnSuccess()
  {
    QFETCH(QString, befehl);
    QFETCH(QString, datei);
    const QByteArray xdg = qgetenv("XDG_RUNTIME_DIR"), display = qgetenv("DISPLAY");
    qunsetenv("XDG_RUNTIME_DIR");
    qunsetenv("DISPLAY");
    const QString bild = dir.filePath(befehl + ".png");
    const TLauf l = ZyvtoolLauf({befehl, datei.isEmpty() ? Log(dir) : datei, bild});
    if (!xdg.isEmpty()) qputenv("XDG_RUNTIME_DIR", xdg);
    if (!display.isEmpty()) qputenv("DISPLAY", display);
    QCOMPARE(l.Status, 0);
    QCOMPARE(l.Fehler, QString());
    QCOMPARE(l.Aus, QString());
    QVERIFY(!QImage(bild).isNull());
  }

  void refusals()
  {
    QCOMPARE(Render({Log(dir), dir.filePath("c.png"), "--from", "500", "--to", "100"}).Status, 2);
    QCOMPARE(Render({dir.filePath("fehlt.txt"), dir.filePath("c.png")}).Status, 1);
    QCOMPARE(Render({Log(dir)}).Status, 2);
    QCOMPARE(Render({Log(dir), dir.filePath("c.png"), "--width", "0"}).Status, 2);
    QVERIFY(!QFile::exists(dir.filePath("c.png")));
  }
};

QTEST_MAIN(TestRender)
#include "tst_render.moc"
