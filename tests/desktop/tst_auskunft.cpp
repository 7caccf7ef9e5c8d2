// --help and --version of both programs, run as a user or help2man runs them: without a display.
#include <QtTest>

#include "zyvtoollauf.h"

namespace {

// Runs a program with no display, its language set only by the locale, which is C.UTF-8 unless
// given.
TLauf Lauf(const QString& programm, const QStringList& args, const QString& locale = "C.UTF-8")
{
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  // Removed so that neither the session's display nor its language choice reaches the program.
  for (const char* v : {"DISPLAY", "WAYLAND_DISPLAY", "LANGUAGE", "LC_MESSAGES"}) env.remove(v);
  // Without a display the xcb platform aborts the program: touching the window system fails.
  env.insert("QT_QPA_PLATFORM", "xcb");
  // LC_ALL and LANG both carry the locale whose language the messages follow.
  env.insert("LC_ALL", locale);
  env.insert("LANG", locale);
  return ProgrammLauf(programm, args, QString(), env);
}

}  // namespace

class TestAuskunft : public QObject {
  Q_OBJECT
 private slots:
  void version_data()
  {
    QTest::addColumn<QString>("programm");
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("erste");
    QTest::addColumn<QString>("lizenz");
    // First line: program name, package in brackets and version number. The third line names the
    // license.
    QTest::newRow("zyvsoft") << ZYVSOFT << QStringList{"--version"} << "C.UTF-8"
                             << "zyvsoft (ZYVsoft) 176"
                             << "License GPLv3+";
    QTest::newRow("zyvtool") << ZYVTOOL << QStringList{"--version"} << "C.UTF-8"
                             << "zyvtool (ZYVsoft) 176"
                             << "License GPLv3+";
    QTest::newRow("zyvtool's command") << ZYVTOOL << QStringList{"version"} << "C.UTF-8"
                                       << "zyvtool (ZYVsoft) 176"
                                       << "License GPLv3+";
    // The German locale changes only the license line of the expected lines.
    QTest::newRow("zyvsoft in German") << ZYVSOFT << QStringList{"--version"} << "de_DE.UTF-8"
                                       << "zyvsoft (ZYVsoft) 176"
                                       << "Lizenz GPLv3+";
    // --version after a file and another option still only prints the version, and the missing
    // file gives no error.
    QTest::newRow("after files and options")
        << ZYVSOFT << QStringList{"-e", "no-such-file.txt", "--version"} << "C.UTF-8"
        << "zyvsoft (ZYVsoft) 176"
        << "License GPLv3+";
  }
  void version()
  {
    QFETCH(QString, programm);
    QFETCH(QStringList, args);
    QFETCH(QString, locale);
    QFETCH(QString, erste);
    QFETCH(QString, lizenz);
    const TLauf a = Lauf(programm, args, locale);
    // Nothing on standard error and status 0.
    QCOMPARE(a.Fehler, QString());
    QCOMPARE(a.Status, 0);
    const QStringList zeilen = a.Aus.split('\n');
    QCOMPARE(zeilen.value(0), erste);
    // value() gives an empty string for a missing line, so a short output fails here instead of
    // reading past the list.
    QVERIFY2(zeilen.value(1).startsWith("Copyright (C) "), qPrintable(a.Aus));
    QVERIFY2(zeilen.value(2).startsWith(lizenz), qPrintable(a.Aus));
  }

  void zyvsoftHelp_data()
  {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("aufruf");
    QTest::addColumn<QString>("sprache");
    // The language comes from the argument after SL while the locale stays C.UTF-8.
    QTest::newRow("en") << QStringList{"SL", "en", "--help"} << "Usage: zyvsoft [OPTION]... [FILE]"
                        << "show this help and exit";
    QTest::newRow("de") << QStringList{"SL", "de", "-h"} << "Aufruf: zyvsoft [OPTION]... [DATEI]"
                        << QString::fromUtf8("diese Hilfe zeigen und beenden");
    QTest::newRow("fr") << QStringList{"SL", "fr", "--help"}
                        << "Utilisation : zyvsoft [OPTION]... [FICHIER]"
                        << "afficher cette aide et quitter";
    QTest::newRow("es") << QStringList{"SL", "es", "--help"}
                        << QString::fromUtf8("Uso: zyvsoft [OPCIÓN]... [ARCHIVO]")
                        << "mostrar esta ayuda y salir";
  }
  void zyvsoftHelp()
  {
    QFETCH(QStringList, args);
    QFETCH(QString, aufruf);
    QFETCH(QString, sprache);
    const TLauf a = Lauf(ZYVSOFT, args);
    QCOMPARE(a.Fehler, QString());
    QCOMPARE(a.Status, 0);
    const QStringList zeilen = a.Aus.split('\n');
    QCOMPARE(zeilen.value(0), aufruf);
    QVERIFY(a.Aus.contains(sprache));
    // Every option, in the layout help2man reads: "  -x, --long ARG   text".
    for (const char* option :
         {"  -e, --see ", "  -t, --set ", "  -s, --settime ", "  -h, --help ", "      --version "})
      QVERIFY2(
          zeilen.filter(QRegularExpression("^" + QRegularExpression::escape(option))).size() == 1,
          option);
    // No line may be longer than 79 characters.
    for (const QString& z : zeilen) QVERIFY2(z.size() <= 79, qPrintable(z));
  }

  void zyvtoolHelp()
  {
    const TLauf a = Lauf(ZYVTOOL, {"--help"});
    QCOMPARE(a.Status, 0);
    // The usage text gives the --version form as an "or:" line and has its own line for the
    // version command.
    QVERIFY(a.Aus.contains("\n  or:  zyvtool --version\n"));
    QVERIFY(a.Aus.contains("\nzyvtool version\n"));
  }
};

QTEST_GUILESS_MAIN(TestAuskunft)
#include "tst_auskunft.moc"
