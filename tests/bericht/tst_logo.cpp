/*
 * Checks loading a report logo from a file and painting it into the report's logo box. Helpers
 * build red pictures as PNG, JPEG, BMP or SVG bytes and write them into a temporary folder.
 * LadeLogo reads a path and fills a message when it refuses the file, and MaleLogo paints the
 * loaded logo into a rectangle whose red area Rot then measures.
 */
#include <QBuffer>
#include <QTemporaryDir>
#include <QtTest>

#include "berichtangaben.h"
#include "logo.h"
#include "sprache.h"

namespace {

// A red picture of w × h in the given format ("png", "jpeg", "bmp").
QByteArray Bild(int w, int h, const char* format)
{
  QImage bild(w, h, QImage::Format_RGB32);
  bild.fill(Qt::red);
  QByteArray daten;
  QBuffer puffer(&daten);
  puffer.open(QIODevice::WriteOnly);
  // Encoding through a QBuffer keeps the file's bytes in memory, so the same data can be written
  // under any name.
  bild.save(&puffer, format);
  return daten;
}

QByteArray Svg(int w, int h)
{
  // The viewBox equals the width and height, so the SVG's own size gives its aspect, as the tall
  // and wide rows need.
  return QString("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%1\" height=\"%2\" "
                 "viewBox=\"0 0 %1 %2\"><rect width=\"%1\" height=\"%2\" fill=\"red\"/></svg>")
      .arg(w)
      .arg(h)
      .toUtf8();
}

// The red pixels' bounding box.
QRect Rot(const QImage& bild)
{
  QRect r;
  for (int y = 0; y < bild.height(); ++y)
    for (int x = 0; x < bild.width(); ++x) {
      const QColor c = bild.pixelColor(x, y);
      // Loose channel limits still count the red of a lossy JPEG and of scaled edge pixels.
      // Uniting one-pixel rects, starting from a null QRect, yields their bounding box, or a null
      // rect when no pixel is red.
      if (c.red() > 200 && c.green() < 60 && c.blue() < 60) r |= QRect(x, y, 1, 1);
    }
  return r;
}

}  // namespace

class TestLogo : public QObject {
  Q_OBJECT
  QTemporaryDir dir;

  QString Datei(const QString& name, const QByteArray& daten)
  {
    QFile f(dir.filePath(name));
    f.open(QIODevice::WriteOnly);
    f.write(daten);
    return f.fileName();
  }

 private slots:
  // init runs before each test function; English makes the refusal messages match the English
  // reasons in refused_data.
  void init() { Sprache = l_en; }

  // Fitted into the report's 40 × 20 mm box (here at 300 dpi: 472 × 236), its aspect kept,
  // at the box's top left; the content decides the kind, not the name.
  void fitted_data()
  {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("daten");
    QTest::addColumn<QSize>("groesse");
    // The box is 472 × 236, an aspect of 2:1. A 300 × 50 picture (6:1) is limited by width: 472 /
    // 6 ≈ 78.7, so it is 79 high. The 50 × 100 picture is limited by height: 236 / 2 = 118 wide.
    QTest::newRow("wide PNG") << "a.png" << Bild(300, 50, "png") << QSize(472, 79);
    QTest::newRow("tall JPEG") << "b.jpg" << Bild(50, 100, "jpeg") << QSize(118, 236);
    QTest::newRow("SVG as wide as the box") << "c.svg" << Svg(40, 20) << QSize(472, 236);
    QTest::newRow("tall SVG") << "d.svg" << Svg(10, 40) << QSize(59, 236);
    QTest::newRow("PNG named .svg") << "e.svg" << Bild(100, 100, "png") << QSize(236, 236);
    QTest::newRow("SVG named .png") << "f.png" << Svg(80, 20) << QSize(472, 118);
  }
  void fitted()
  {
    QFETCH(QString, name);
    QFETCH(QByteArray, daten);
    QFETCH(QSize, groesse);
    QString meldung;
    const TLogo logo = LadeLogo(Datei(name, daten), meldung);
    QVERIFY2(meldung.isEmpty(), qPrintable(meldung));
    QVERIFY(!logo.Leer());
    QImage bild(600, 400, QImage::Format_RGB32);
    bild.fill(Qt::white);
    QPainter p(&bild);
    MaleLogo(p, logo, QRectF(20, 30, 472.4, 236.2));
    p.end();
    const QRect r = Rot(bild);
    // The top left may be a pixel off and the size two pixels off, because 472.4 × 236.2 is
    // rounded to whole pixels.
    QVERIFY2(std::abs(r.left() - 20) <= 1 && std::abs(r.top() - 30) <= 1,
             qPrintable(QString("%1,%2").arg(r.left()).arg(r.top())));
    QVERIFY2(std::abs(r.width() - groesse.width()) <= 2 && std::abs(r.height() - groesse.height()) <= 2,
             qPrintable(QString("%1 x %2").arg(r.width()).arg(r.height())));
  }

  // What a report leaves out, and why; the message names the file.
  void refused_data()
  {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("daten");
    QTest::addColumn<QString>("grund");
    const QByteArray png = Bild(40, 20, "png");
    QTest::newRow("missing") << "" << QByteArray() << "the file does not exist.";
    QTest::newRow("a folder") << "." << QByteArray() << "the file does not exist.";
    // Zeros pad the file to MaxLogoBytes + 1. exactly2MB shows that the same padding at the limit
    // still loads, so this row is refused for its size alone.
    QTest::newRow("one byte over 2 MB")
        << "gross.png" << png + QByteArray(MaxLogoBytes + 1 - png.size(), '\0')
        << "the file is larger than 2 MB.";
    QTest::newRow("empty") << "leer.png" << QByteArray() << "the file is no PNG, JPEG or SVG picture.";
    QTest::newRow("text") << "text.png" << QByteArray("Logo") << "the file is no PNG, JPEG or SVG picture.";
    QTest::newRow("BMP") << "bild.png" << Bild(40, 20, "bmp") << "the file is no PNG, JPEG or SVG picture.";
    QTest::newRow("truncated PNG") << "halb.png" << png.left(png.size() / 2)
                                   << "the file is no PNG, JPEG or SVG picture.";
    QTest::newRow("broken SVG") << "kaputt.svg" << Svg(40, 20).left(30)
                                << "the file is no PNG, JPEG or SVG picture.";
    QTest::newRow("SVG without a size") << "flach.svg"
        << QByteArray("<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 10 0\"/>")
        << "the file is no PNG, JPEG or SVG picture.";
  }
  void refused()
  {
    QFETCH(QString, name);
    QFETCH(QByteArray, daten);
    QFETCH(QString, grund);
    // An empty name stands for a path that is never written, and a dot stands for the temporary
    // folder itself.
    const QString pfad = name.isEmpty() ? dir.filePath("fehlt.png")
                         : name == "."  ? dir.path()
                                        : Datei(name, daten);
    QString meldung;
    const TLogo logo = LadeLogo(pfad, meldung);
    QVERIFY(logo.Leer());
    QCOMPARE(meldung, QString("The logo %1 is left out of the report: %2").arg(pfad, grund));
  }

  void exactly2MB()
  {
    const QByteArray png = Bild(40, 20, "png");
    QByteArray gelesen;
    QString meldung;
    const QString pfad = Datei("genau.png", png + QByteArray(MaxLogoBytes - png.size(), '\0'));
    // gelesen receives the bytes read; its size equal to MaxLogoBytes shows that the limit admits
    // a file of exactly that size.
    const TLogo logo = LadeLogo(pfad, meldung, wLogoAbgelehnt, &gelesen);
    QVERIFY2(meldung.isEmpty(), qPrintable(meldung));
    QCOMPARE(logo.Bild.size(), QSize(40, 20));
    QCOMPARE(gelesen.size(), qsizetype(MaxLogoBytes));
  }

  void noPathNoMessage()
  {
    // Starting from old text shows that an empty path clears the message rather than leaving it as
    // it was.
    QString meldung = "alt";
    QVERIFY(LadeLogo(QString(), meldung).Leer());
    QVERIFY(meldung.isEmpty());
  }
};

QTEST_MAIN(TestLogo)
#include "tst_logo.moc"
