/*
 * Runs the zyvtool config command in a temporary directory and checks the configuration file it
 * writes, record by record. Zyvtool prefixes the config subcommand, and ZyvtoolLauf reports the
 * exit status, output and error text. Parameter reads each 16-byte record's parameter code and
 * value. The cases cover the factory preset with a set clock, a preset from an ini file with
 * timers and carried-over records, and arguments that are refused.
 */
#include <QtTest>

#include "configzyv.h"
#include "hilfen.h"
#include "zyvtoollauf.h"

namespace {

TLauf Zyvtool(const QString& verzeichnis, const QStringList& args)
{
  return ZyvtoolLauf(QStringList{"config"} + args, verzeichnis);
}

// Parameter code and value of each record.
QList<QPair<int, int>> Parameter(const std::string& b)
{
  QList<QPair<int, int>> r;
  for (size_t i = 0; i + 16 <= b.size(); i += 16)
    r << qMakePair(uchar(b[i]) | uchar(b[i + 1]) << 8, uchar(b[i + 2]) | uchar(b[i + 3]) << 8);
  return r;
}

}  // namespace

class TestCmdConfig : public QObject {
  Q_OBJECT
  QTemporaryDir dir_;
  std::string Pfad(const char* n) const { return dir_.filePath(n).toStdString(); }

 private slots:
  void initTestCase() { QVERIFY(dir_.isValid()); }

  void factoryPresetByDefault()
  {
    const auto r = Zyvtool(dir_.path(), {"a.zyv", "--time", "2026-01-02 03:04:05"});
    QCOMPARE(r.Status, 0);
    const std::string b = LeseDatei(Pfad("a.zyv"));
    QCOMPARE(int(b.size()), 8 * 16);
    QCOMPARE(Parameter(b)[2], qMakePair(0x0100, 3));
    const uint32_t sek = DatumZuSekunden(EncodeDateTime({2026, 1, 2, 3, 4, 5, 0}));
    // Record 7 holds the --time as seconds, with the low half in the code field and the high half
    // in the value field.
    QCOMPARE(Parameter(b)[7], qMakePair(int(sek & 0xFFFF), int(sek >> 16)));
  }

  void presetFromFileTimersAndCarryOver()
  {
    SchreibeDatei(Pfad("ZYVsoft.ini"),
                  "\"NAME=Halle 3\",PAGE=gereinst,ID1=9,ID2=9,eMesMagFlussd=mG,eHochpass=7,"
                  "eAPO=off\n");
    std::string alt(16, '\x55');
    alt[11] = char(0xA0);
    // The old file has one record typed 0xA0 at byte 11, which is kept ahead of the new records,
    // and 20 bytes of others, which are dropped.
    SchreibeDatei(Pfad("b.zyv"), alt + std::string(20, '\x40'));
    const auto r = Zyvtool(dir_.path(), {"b.zyv", "--preset", "Halle 3", "--on",
                                         "2026-01-01 12:00:00", "--off", "2026-01-03 00:00:00"});
    QCOMPARE(r.Status, 0);
    QVERIFY(r.Aus.contains("\"Halle 3\""));
    const std::string b = LeseDatei(Pfad("b.zyv"));
    QCOMPARE(b.substr(0, 16), alt);
    const auto p = Parameter(b.substr(16));
    // eHochpass = 7 is no choice: the wizard would leave it unchosen, so it is not written.
    QCOMPARE(p.size(), 6 + 4 + 1);
    QCOMPARE(p[0], qMakePair(0x0101, 1));
    QCOMPARE(p[2], qMakePair(0x0118, 0));
    QCOMPARE(uchar(b[16 + 6 * 16 + 11]), uchar(0x10));
    QCOMPARE(uchar(b[16 + 7 * 16 + 11]), uchar(0x20));
    // The ini file is removed so that later tests see no preset from it.
    QFile::remove(dir_.filePath("ZYVsoft.ini"));
  }

  void refusals_data()
  {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("meldung");
    QTest::newRow("unknown preset") << QStringList{"c.zyv", "--preset", "x"} << "no preset";
    QTest::newRow("off without on")
        << QStringList{"c.zyv", "--off", "2026-01-01 00:00:00"} << "--off needs --on";
    QTest::newRow("bad time") << QStringList{"c.zyv", "--time", "2026-02-30 00:00:00"}
                              << "is no time";
    QTest::newRow("off before on")
        << QStringList{"c.zyv", "--on", "2026-01-02 00:00:00", "--off", "2026-01-01 00:00:00"}
        << "after --on";
    QTest::newRow("on before 1980")
        << QStringList{"c.zyv", "--on", "1970-01-01 00:00:00"} << "after 1980";
    QTest::newRow("two files") << QStringList{"c.zyv", "d.zyv"} << "exactly one";
    QTest::newRow("unknown flag") << QStringList{"c.zyv", "--force"} << "unknown option";
  }
  void refusals()
  {
    QFETCH(QStringList, args);
    QFETCH(QString, meldung);
    SchreibeDatei(Pfad("c.zyv"), "alt");
    const auto r = Zyvtool(dir_.path(), args);
    // Every refusal exits with status 2 and leaves the existing file as it was.
    QCOMPARE(r.Status, 2);
    QVERIFY2(r.Fehler.contains(meldung), qPrintable(r.Fehler));
    QCOMPARE(LeseDatei(Pfad("c.zyv")), std::string("alt"));
  }
};

QTEST_GUILESS_MAIN(TestCmdConfig)
#include "tst_cmd_config.moc"
