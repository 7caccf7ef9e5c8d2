// The bash completion of zyvtool, run in bash against the built program: commands and options
// come from its --help, file names by the extension each argument wants.
#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include "zyvtoollauf.h"

namespace {

// What the completion offers for the words typed, the last being the word under the cursor,
// in `verzeichnis`; sorted.
QStringList Angebot(const QString& verzeichnis, const QStringList& woerter)
{
  // The script sources the completion file ($1), changes to the test directory ($2) and drops both
  // with `shift 2`. That leaves the program path as COMP_WORDS[0], in the place of the command
  // name, with the typed words after it, and COMP_CWORD on the last one. A failed source or cd
  // exits with 9, so the caller reports a failure instead of comparing an empty offer.
  const QString skript = R"(source "$1" || exit 9
cd "$2" || exit 9
shift 2
COMP_WORDS=("$@")
COMP_CWORD=$(($# - 1))
_zyvtool
printf '%s\n' "${COMPREPLY[@]}")";
  QProcess p;
  // The "bash" after the script fills $0. The completion file then becomes $1, the directory $2,
  // and the program path and typed words follow.
  p.start("bash", QStringList{"-c", skript, "bash", ZYV_VERVOLLSTAENDIGUNG, verzeichnis, ZYVTOOL} +
                      woerter);
  // A timeout, crash or non-zero exit returns one marker entry holding bash's stderr. The caller's
  // QCOMPARE then fails and shows why, instead of passing for rows that expect an empty list.
  if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
    return {"<failed: " + QString::fromUtf8(p.readAllStandardError()) + ">"};
  // With an empty COMPREPLY, printf still prints a single line feed. SkipEmptyParts drops that
  // empty piece, so nothing offered gives an empty list.
  QStringList r = QString::fromUtf8(p.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
  // The sort is case sensitive, so "B.TXT" comes before "a.txt", matching the order the rows
  // expect.
  r.sort();
  return r;
}

}  // namespace

class TestVervollstaendigung : public QObject {
  Q_OBJECT
  QTemporaryDir dir;

 private slots:
  void initTestCase()
  {
    QVERIFY(dir.isValid());
    // The files are empty and differ in extension and in its case (B.TXT, d.9PM), so rows can
    // check that matching ignores case and that unwanted extensions are left out.
    for (const char* name : {"a.txt", "B.TXT", "c.gpx", "d.9PM", "e.4pm", "f.png", "g.kml"}) {
      QFile f(dir.filePath(name));
      QVERIFY(f.open(QIODevice::WriteOnly));
    }
    // Rows that filter by extension still expect "sub" among the offers.
    QVERIFY(QDir(dir.path()).mkdir("sub"));
  }

  // The first word offers exactly the commands that --help describes.
  void commands()
  {
    const TLauf hilfe = ZyvtoolLauf({"--help"});
    QCOMPARE(hilfe.Status, 0);
    QStringList befehle{"--help", "--version"};
    // MultilineOption makes ^ and $ match at every line, so each usage line "zyvtool <command>
    // ..." yields its command.
    const QRegularExpression zeile("^zyvtool ([a-z][a-z0-9-]*)( |$)",
                                   QRegularExpression::MultilineOption);
    for (auto it = zeile.globalMatch(hilfe.Aus); it.hasNext();) befehle << it.next().captured(1);
    // A command described by several usage lines appears only once.
    befehle.removeDuplicates();
    befehle.sort();
    // This guards against a pattern that matches nothing. In that case the completion would only
    // be compared with the two seeded options.
    QVERIFY(befehle.contains("render") && befehle.contains("kml") && befehle.contains("mpm"));
    // An empty word under the cursor offers every command.
    QCOMPARE(Angebot(dir.path(), {""}), befehle);
    QCOMPARE(Angebot(dir.path(), {"--v"}), QStringList{"--version"});
  }

  void words_data()
  {
    QTest::addColumn<QStringList>("woerter");
    QTest::addColumn<QStringList>("angebot");
    // "--" after a log offers only the options of the kml command.
    QTest::newRow("options") << QStringList{"kml", "a.txt", "--"}
                             << QStringList{"--help",  "--lang", "--scale",
                                            "--shift", "--step", "--value"};
    QTest::newRow("the hours to assess") << QStringList{"assess", "a.txt", "--"}
                                         << QStringList{"--from", "--help", "--hours", "--lang",
                                                        "--to"};
    QTest::newRow("a range's times are not completed")
        << QStringList{"report", "a.txt", "x.pdf", "--from", ""} << QStringList{};
    QTest::newRow("an option's choices")
        << QStringList{"kml", "a.txt", "c.gpx", "--value", ""} << QStringList{"avg", "max", "min"};
    QTest::newRow("a value is not completed") << QStringList{"kml", "--scale", ""} << QStringList{};
    // Both a.txt and B.TXT are offered, so the wanted extension matches in any case.
    QTest::newRow("logs, any case")
        << QStringList{"kml", ""} << QStringList{"B.TXT", "a.txt", "sub"};
    QTest::newRow("after an option with a value")
        << QStringList{"kml", "--scale", "2", ""} << QStringList{"B.TXT", "a.txt", "sub"};
    QTest::newRow("GPS track") << QStringList{"kml", "a.txt", ""} << QStringList{"c.gpx", "sub"};
    QTest::newRow("output by its extension")
        << QStringList{"kml", "a.txt", "c.gpx", ""} << QStringList{"g.kml", "sub"};
    QTest::newRow("multi-point files")
        << QStringList{"mpm", ""} << QStringList{"d.9PM", "e.4pm", "sub"};
    QTest::newRow("after a flag") << QStringList{"render", "--edges", "a"} << QStringList{"a.txt"};
    // The prefix "f" matches no file of the wanted extension, and f.png is offered instead.
    QTest::newRow("no wanted file: every file")
        << QStringList{"kml", "a.txt", "f"} << QStringList{"f.png"};
    QTest::newRow("any file for OUT") << QStringList{"config", "e"} << QStringList{"e.4pm"};
    // Once a command's arguments are all given, nothing more is offered.
    QTest::newRow("no more arguments") << QStringList{"stats", "a.txt", ""} << QStringList{};
    QTest::newRow("unknown command") << QStringList{"nosuch", ""} << QStringList{};
  }
  void words()
  {
    QFETCH(QStringList, woerter);
    QFETCH(QStringList, angebot);
    QCOMPARE(Angebot(dir.path(), woerter), angebot);
  }
};

QTEST_GUILESS_MAIN(TestVervollstaendigung)
#include "tst_vervollstaendigung.moc"
