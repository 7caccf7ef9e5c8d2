// The file types of the package's MIME file, as a Qt file manager (QMimeDatabase) guesses them:
// logs by their header line whatever their name, other text files stay text/plain.
#include <QDir>
#include <QMimeDatabase>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include "logleser.h"
#include "logschreiber.h"

namespace {

bool Schreibe(const QString& pfad, const QByteArray& inhalt)
{
  QFile f(pfad);
  return f.open(QIODevice::WriteOnly) && f.write(inhalt) == inhalt.size();
}

}  // namespace

class TestDateitypen : public QObject {
  Q_OBJECT
  QTemporaryDir xdg, proben;

 private slots:
  // A MIME database as the package's installation makes it: shared-mime-info's own types and
  // ours in one database. It must be in place before QMimeDatabase is first used.
  void initTestCase()
  {
    QVERIFY(xdg.isValid() && proben.isValid());
    const QString pakete = xdg.filePath("mime/packages");
    QVERIFY(QDir().mkpath(pakete));
    QVERIFY(QFile::copy("/usr/share/mime/packages/freedesktop.org.xml",
                        pakete + "/freedesktop.org.xml"));
    QVERIFY(QFile::copy(ZYV_MIME, pakete + "/zyvsoft.xml"));
    QProcess p;
    p.start("update-mime-database", {xdg.filePath("mime")});
    QVERIFY(p.waitForFinished(120000));
    QCOMPARE(p.exitCode(), 0);
    // The only data folder: with Qt's test paths on (every test's set-up), the user's data
    // folder is a test folder of Qt's own, whatever XDG_DATA_HOME says.
    qputenv("XDG_DATA_HOME", xdg.filePath("leer").toLocal8Bit());
    qputenv("XDG_DATA_DIRS", xdg.path().toLocal8Bit());

    // Logs written by our writer, in RMS and in peak mode.
    TMessung m(1);
    QCOMPARE(LadeDatei(m, ZYV_TESTDATA "/logfiles/rundreise.txt").Art, TLadeArt::Gelesen);
    m.Spitzenmodus = 0;
    QVERIFY(Schreibe(proben.filePath("LOG00001.TXT"), QByteArray::fromStdString(LogText(m))));
    m.Spitzenmodus = 1;
    QVERIFY(Schreibe(proben.filePath("spitzen.txt"), QByteArray::fromStdString(LogText(m))));
    QVERIFY(Schreibe(proben.filePath("ohne Endung"), QByteArray::fromStdString(LogText(m))));
    QVERIFY(Schreibe(proben.filePath("kanaele.txt"),
                     QByteArray(40, 'B') + "r Date;" + QByteArray(40 * 5, 'x') + "User\n"));
    QVERIFY(Schreibe(proben.filePath("notizen.txt"), "Shopping list\nmilk; bread\n"));
    QVERIFY(Schreibe(proben.filePath("konto.txt"), "Posting Date;Amount\n12.03.2024;7,50\n"));
    QVERIFY(Schreibe(proben.filePath("CONFIG.ZYV"), QByteArray(64, '\0')));
    QVERIFY(QFile::copy(ZYV_EXAMPLES "/schlafzimmer.9PM", proben.filePath("klein.9pm")));
    QVERIFY(Schreibe(proben.filePath("wohnung.zyvsurvey"), "[survey]\nformat=1\n"));
    QVERIFY(Schreibe(proben.filePath("Alt.ZYVSURVEY"), "[survey]\nformat=1\n"));
  }

  void types_data()
  {
    QTest::addColumn<QString>("datei");
    QTest::addColumn<QString>("art");
    const QString p = proben.path() + "/", e = ZYV_EXAMPLES "/";
    QTest::newRow("demo log") << e + "demo.txt"
                              << "text/x-zyvsoft-log";
    QTest::newRow("RMS log, the meter's name") << p + "LOG00001.TXT"
                                               << "text/x-zyvsoft-log";
    QTest::newRow("peak log") << p + "spitzen.txt"
                              << "text/x-zyvsoft-log";
    QTest::newRow("log without extension") << p + "ohne Endung"
                                           << "text/x-zyvsoft-log";
    QTest::newRow("forty channels") << p + "kanaele.txt"
                                    << "text/x-zyvsoft-log";
    QTest::newRow("text file") << p + "notizen.txt"
                               << "text/plain";
    QTest::newRow("text with a date column") << p + "konto.txt"
                                             << "text/plain";
    QTest::newRow("9 points") << e + "schlafzimmer.9PM"
                              << "text/x-zyvsoft-multipoint";
    QTest::newRow("6 points") << e + "buero.6PM"
                              << "text/x-zyvsoft-multipoint";
    QTest::newRow("4 points") << e + "kinderzimmer.4PM"
                              << "text/x-zyvsoft-multipoint";
    QTest::newRow("lower case") << p + "klein.9pm"
                                << "text/x-zyvsoft-multipoint";
    QTest::newRow("settings") << p + "CONFIG.ZYV"
                              << "application/x-zyvsoft-config";
    QTest::newRow("survey") << p + "wohnung.zyvsurvey"
                            << "application/x-zyvsurvey";
    QTest::newRow("survey, upper case") << p + "Alt.ZYVSURVEY"
                                        << "application/x-zyvsurvey";
  }
  void types()
  {
    QFETCH(QString, datei);
    QFETCH(QString, art);
    QCOMPARE(QMimeDatabase().mimeTypeForFile(datei).name(), art);
  }

  void subclassOfText()
  {
    const QMimeDatabase db;
    QVERIFY(db.mimeTypeForName("text/x-zyvsoft-log").inherits("text/plain"));
    QVERIFY(db.mimeTypeForName("text/x-zyvsoft-multipoint").inherits("text/plain"));
    QVERIFY(!db.mimeTypeForName("application/x-zyvsoft-config").inherits("text/plain"));
    QVERIFY(db.mimeTypeForName("application/x-zyvsurvey").inherits("text/plain"));
  }
};

QTEST_GUILESS_MAIN(TestDateitypen)
#include "tst_dateitypen.moc"
