/*
 * Tests the start window: command-line parsing, the scaled click areas on its picture, opening and
 * reusing the viewer and settings windows, the save question before a log is replaced, expert
 * mode, the localized close button, and multi-point files. It also covers when a command-line
 * start ends the program. File dialogs, messages and modal dialogs are answered through DateiHook,
 * MeldungHook and ModalHook. Each test sets the hooks it needs, and cleanup resets them along with
 * expert mode and language.
 */
#include <QtTest>

#include <QApplication>
#include <QMessageBox>
#include <QTemporaryDir>

#include "einstellungen.h"
#include "mavoform.h"
#include "mavompform.h"
#include "modal.h"
#include "speicherfrage.h"
#include "sprache.h"
#include "startbild.h"
#include "zyvsetf.h"
#include "zyvsoftf.h"

namespace {
// Writes a 50-row log whose single channel is named kanal and returns its path. WriteOnly
// truncates, so a reused name is overwritten.
QString Log(const QTemporaryDir& dir, const QString& name, const QString& kanal)
{
  QFile f(dir.filePath(name));
  f.open(QIODevice::WriteOnly);
  f.write(QString("Br Date;\"%1\";User\n").arg(kanal).toUtf8());
  for (int i = 0; i < 50; ++i)
    f.write(QString("05.03.2024 10:00:%1,000;%2;\n").arg(i, 2, 10, QChar('0')).arg(i).toUtf8());
  return f.fileName();
}
}  // namespace

class TestZYVsoftF : public QObject {
  Q_OBJECT
  QTemporaryDir dir;

 private slots:
  // Qt Test runs this after each test function. Without it, answers set by one test would reply to
  // dialogs in the next.
  void cleanup()
  {
    DateiHook = nullptr;
    MeldungHook = nullptr;
    ModalHook = nullptr;
    Expertenmodus = false;
    Sprache = l_en;
  }

  void options()
  {
    const QString datei = Log(dir, "a.txt", "X");
    // Only the log path lands in Dateien. Further down, -s and --settime= both fill Settime, and
    // --seen does not count as --see, so options match whole.
    TStartOptionen o = LiesStartOptionen({"zyvsoft", "-e", "--set", "SL", "es", datei});
    QVERIFY(o.See);
    QVERIFY(o.Set);
    QCOMPARE(o.Dateien, QStringList{datei});
    QCOMPARE(LiesStartOptionen({"zyvsoft", "--settime=/x/CONFIG.ZYV"}).Settime, QString("/x/CONFIG.ZYV"));
    QCOMPARE(LiesStartOptionen({"zyvsoft", "-s", "/y/C.ZYV"}).Settime, QString("/y/C.ZYV"));
    QVERIFY(!LiesStartOptionen({"zyvsoft", "--seen"}).See);
  }

  void clickAreasAtAnySize_data()
  {
    QTest::addColumn<QSize>("groesse");
    QTest::newRow("half") << QSize(604, 372);
    QTest::newRow("full") << QSize(1208, 743);
    QTest::newRow("odd") << QSize(900, 300);
  }
  void clickAreasAtAnySize()
  {
    QFETCH(QSize, groesse);
    TZYVsoftF f({});
    f.Image1->setFixedSize(groesse);
    auto bei = [&](int px, int py) {
      // Scales a point given in the picture's 1208×743 coordinates to the widget size. For
      // example, at 604×372 the point (900,200) becomes (450,100).
      return QPoint(int(px * groesse.width() / 1208.0), int(py * groesse.height() / 743.0));
    };
    const QPoint v = bei(900, 200), s = bei(900, 500), n = bei(100, 100);
    QVERIFY(f.inImageRect(v.x(), v.y(), ViewerBereich));
    QVERIFY(!f.inImageRect(v.x(), v.y(), SetBereich));
    QVERIFY(f.inImageRect(s.x(), s.y(), SetBereich));
    QVERIFY(!f.inImageRect(n.x(), n.y(), ViewerBereich));
    QVERIFY(!f.inImageRect(n.x(), n.y(), SetBereich));
  }

  void settingsArea()
  {
    TZYVsoftF f({});
    f.Image1->setFixedSize(1208, 743);
    int gefragt = 0;
    DateiHook = [&](const QString&, const QString&, bool) { ++gefragt; return QString(); };
    // A click in the settings area opens the settings window without a file dialog. A second click
    // reuses the same window, and a click outside both areas asks nothing.
    f.Image1MouseUp(900, 500);
    QVERIFY(f.SetForm);
    QVERIFY(f.SetForm->isVisible());
    QCOMPARE(gefragt, 0);
    TZYVSetF* erstes = f.SetForm;
    f.Image1MouseUp(900, 500);
    QCOMPARE(f.SetForm, erstes);  // reused
    f.Image1MouseUp(100, 100);    // outside both areas
    QCOMPARE(gefragt, 0);
  }

  void viewerAreaOpensAndReuses()
  {
    TZYVsoftF f({});
    f.Image1->setFixedSize(1208, 743);
    QString antwort = Log(dir, "erste.txt", "Erste");
    // antwort is captured by reference, so reassigning it changes what the next file dialog
    // returns.
    DateiHook = [&](const QString&, const QString&, bool) { return antwort; };
    f.Image1MouseUp(900, 200);
    QVERIFY(f.ViewerForm);
    QVERIFY(f.ViewerForm->isVisible());
    QCOMPARE(QString::fromStdString(f.ViewerForm->Kanal(0)->Name), QString("Erste"));
    TMAVOForm* viewer = f.ViewerForm;
    antwort = Log(dir, "zweite.txt", "Zweite");
    // With a viewer already open, the second file loads into the same window. A missing file or an
    // empty answer leaves the loaded log in place.
    f.startx(zyv_see);
    QCOMPARE(f.ViewerForm, viewer);
    QCOMPARE(QString::fromStdString(viewer->Kanal(0)->Name), QString("Zweite"));
    // A file that does not exist opens nothing.
    antwort = dir.filePath("fehlt.txt");
    f.startx(zyv_see);
    QCOMPARE(QString::fromStdString(viewer->Kanal(0)->Name), QString("Zweite"));
    // Cancel opens nothing either.
    antwort.clear();
    f.startx(zyv_see);
    QCOMPARE(QString::fromStdString(viewer->Kanal(0)->Name), QString("Zweite"));
  }

  void commandLineOpensBoth()
  {
    const QString datei = Log(dir, "start.txt", "S");
    int gefragt = 0;
    DateiHook = [&](const QString&, const QString&, bool) { ++gefragt; return QString(); };
    TStartOptionen o;
    o.See = o.Set = true;
    o.Dateien << datei;
    // A named file opens at once without a dialog. With both modes set, both windows show and the
    // start window is minimized.
    TZYVsoftF f(o);
    QCOMPARE(gefragt, 0);  // the file named opens at once
    QVERIFY(f.ViewerForm && f.ViewerForm->isVisible());
    QVERIFY(f.SetForm && f.SetForm->isVisible());
    QCOMPARE(f.Autostart, 2);
    QVERIFY(f.windowState() & Qt::WindowMinimized);
  }

  // The start window's save question: a save that writes nothing says why, and the open log
  // and its changes stay instead of the next file replacing them.
  void skippedSaveKeepsTheOpenLog()
  {
    TZYVsoftF f({});
    QString antwort = Log(dir, "offen.txt", "Offen");
    DateiHook = [&](const QString&, const QString&, bool) { return antwort; };
    f.startx(zyv_see);
    TMAVOForm* viewer = f.ViewerForm;
    QVERIFY(viewer);
    // A .qlg name makes the Yes answer attempt a save to it. The test expects that save to write
    // nothing and report wQLGNichtGespeichert, and the next file must then not replace the log.
    viewer->Dateiname = dir.filePath("offen.qlg").toStdString();  // as "Save as" would
    viewer->Titel = "Neu";
    viewer->Geaendert = true;
    QStringList meldungen;
    MeldungHook = [&](const QString& text, const QString&) { meldungen << text; };
    int gefragt = 0;
    ModalHook = [&](QDialog&) {
      ++gefragt;
      return int(QMessageBox::Yes);
    };
    antwort = Log(dir, "naechste.txt", "Naechste");
    f.startx(zyv_see);
    QCOMPARE(gefragt, 1);
    QCOMPARE(meldungen, QStringList{QString::fromStdString(Sprachtext(wQLGNichtGespeichert))});
    QCOMPARE(QString::fromStdString(viewer->Kanal(0)->Name), QString("Offen"));
    QCOMPARE(QString::fromStdString(viewer->Titel), QString("Neu"));
    QVERIFY(viewer->Geaendert);
    viewer->Geaendert = false;
  }

  void expertMode()
  {
    TZYVsoftF f({});
    // Clicking the version label switches Expertenmodus on.
    QCOMPARE(f.VersionsLabel->text(), QString("Version: 176"));
    QVERIFY(!Expertenmodus);
    QTest::mouseClick(f.VersionsLabel, Qt::LeftButton);
    QVERIFY(Expertenmodus);
  }

  void closeButtonInTheUserLanguage_data()
  {
    QTest::addColumn<int>("sprache");
    QTest::addColumn<QString>("text");
    QTest::newRow("de") << int(l_de) << QString("&Schließen");
    QTest::newRow("en") << int(l_en) << QString("&Close");
    QTest::newRow("fr") << int(l_fr) << QString("&Fermer");
    QTest::newRow("es") << int(l_es) << QString("&Cerrar");
  }
  void closeButtonInTheUserLanguage()
  {
    QFETCH(int, sprache);
    QFETCH(QString, text);
    // The language is set only while the window is built. The button is expected to carry the text
    // of that language.
    Sprache = TLanguage(sprache);
    TZYVsoftF f({});
    Sprache = l_en;
    QCOMPARE(f.BitBtn1->text(), text);
  }

  void multiPointOpensNewWindows()
  {
    TZYVsoftF f({});
    DateiHook = [&](const QString&, const QString&, bool) {
      return QStringLiteral(ZYV_EXAMPLES "/kinderzimmer.4PM");
    };
    // The check is >= because other top-level widgets may already exist. Both calls open the same
    // multi-point file, and each must give its own visible TMavoMPForm without creating a viewer.
    const int vorher = int(QApplication::topLevelWidgets().size());
    f.startx(zyv_see);
    f.startx(zyv_see);
    int mp = 0;
    for (QWidget* w : QApplication::topLevelWidgets())
      if (qobject_cast<TMavoMPForm*>(w) && w->isVisible()) ++mp;
    QCOMPARE(mp, 2);
    QVERIFY(!f.ViewerForm);
    QVERIFY(int(QApplication::topLevelWidgets().size()) >= vorher + 2);
  }

  void viewerOpenHandsMultiPointOn()
  {
    TZYVsoftF f({});
    QString antwort = Log(dir, "v.txt", "V");
    DateiHook = [&](const QString&, const QString&, bool) { return antwort; };
    f.startx(zyv_see);
    QVERIFY(f.ViewerForm);
    antwort = QStringLiteral(ZYV_EXAMPLES "/buero.6PM");
    // Opening a multi-point file from the viewer shows a modal multi-point window and leaves the
    // viewer's log unchanged. The window is closed at the end.
    f.ViewerForm->A_Open->trigger();
    TMavoMPForm* mp = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* m = qobject_cast<TMavoMPForm*>(w); m && m->isVisible()) mp = m;
    QVERIFY(mp);
    QVERIFY(mp->isModal());
    QCOMPARE(QString::fromStdString(f.ViewerForm->Kanal(0)->Name), QString("V"));  // unchanged
    mp->close();
  }

  // Started with a mode on the command line (the desktop entry's actions), the program ends
  // when its last visible window closes; started plainly, the start window stays.
  void lastWindowEndsACommandLineStart_data()
  {
    QTest::addColumn<QStringList>("args");       // LOG and MP stand for a log and a multi-point file
    QTest::addColumn<QStringList>("schliessen");  // the windows closed, in order
    QTest::addColumn<bool>("endet");
    QTest::newRow("--see, the viewer") << QStringList{"--see", "LOG"} << QStringList{"viewer"} << true;
    QTest::newRow("-e, the viewer") << QStringList{"-e", "LOG"} << QStringList{"viewer"} << true;
    QTest::newRow("--set, the settings") << QStringList{"--set"} << QStringList{"set"} << true;
    QTest::newRow("--see with a multi-point file")
        << QStringList{"--see", "MP"} << QStringList{"mp"} << true;
    QTest::newRow("-e -t, the viewer first")
        << QStringList{"-e", "-t", "LOG"} << QStringList{"viewer", "set"} << true;
    QTest::newRow("-e -t, the settings first")
        << QStringList{"-e", "-t", "LOG"} << QStringList{"set", "viewer"} << true;
    QTest::newRow("plain start, the viewer") << QStringList{} << QStringList{"viewer"} << false;
  }
  void lastWindowEndsACommandLineStart()
  {
    QFETCH(QStringList, args);
    QFETCH(QStringList, schliessen);
    QFETCH(bool, endet);
    const QString log = Log(dir, "ende.txt", "E");
    const QString mp = QStringLiteral(ZYV_EXAMPLES "/kinderzimmer.4PM");
    QStringList kommandozeile{"zyvsoft"};
    // Replaces the LOG and MP placeholders with real paths.
    for (const QString& a : args) kommandozeile << (a == "LOG" ? log : a == "MP" ? mp : a);
    TZYVsoftF f(LiesStartOptionen(kommandozeile));
    // qWaitForWindowExposed can fail for a minimized window, hence the alternative check.
    f.show();  // as the program shows it: minimised after a start with a mode
    QVERIFY(QTest::qWaitForWindowExposed(&f) || f.isMinimized());
    // A plain start opens no viewer, so one is opened through the file dialog.
    if (args.isEmpty()) {
      DateiHook = [&](const QString&, const QString&, bool) { return log; };
      f.startx(zyv_see);
    }
    // Any name other than viewer or set resolves to the first visible multi-point window.
    auto fenster = [&](const QString& name) -> QWidget* {
      if (name == "viewer") return f.ViewerForm;
      if (name == "set") return f.SetForm;
      for (QWidget* w : QApplication::topLevelWidgets())
        if (qobject_cast<TMavoMPForm*>(w) && w->isVisible()) return w;
      return nullptr;
    };
    for (int i = 0; i < schliessen.size(); ++i) {
      QWidget* w = fenster(schliessen[i]);
      QVERIFY2(w && w->isVisible(), qPrintable(schliessen[i]));
      QVERIFY(w->close());
      const bool letztes = i == schliessen.size() - 1;
      // QTRY_VERIFY polls because the start window may hide only later. For the other closes, a 50
      // ms wait must leave it still visible.
      if (letztes && endet) {
        QTRY_VERIFY(!f.isVisible());
      } else {
        QTest::qWait(50);
        QVERIFY2(f.isVisible(), qPrintable("ended after closing " + schliessen[i]));
      }
    }
  }

  // The viewer's save question comes first: Cancel keeps it open and the program running.
  void commandLineStartAsksBeforeItEnds()
  {
    TStartOptionen o;
    o.See = true;
    o.Dateien << Log(dir, "frage.txt", "F");
    TZYVsoftF f(o);
    f.show();
    QVERIFY(f.ViewerForm && f.ViewerForm->isVisible());
    f.ViewerForm->Geaendert = true;
    int gefragt = 0, antwort = QMessageBox::Cancel;
    ModalHook = [&](QDialog& d) {
      // Only Tsafeform dialogs are counted, but every modal dialog gets the same answer.
      if (qobject_cast<Tsafeform*>(&d)) ++gefragt;
      return antwort;
    };
    // Cancel keeps the viewer and the start window. No then closes the viewer and the start window
    // hides.
    f.ViewerForm->A_Quit->trigger();
    QCOMPARE(gefragt, 1);
    QTest::qWait(50);
    QVERIFY(f.ViewerForm->isVisible());
    QVERIFY(f.isVisible());
    antwort = QMessageBox::No;
    f.ViewerForm->A_Quit->trigger();
    QCOMPARE(gefragt, 2);
    QVERIFY(!f.ViewerForm->isVisible());
    QTRY_VERIFY(!f.isVisible());
  }

  void pictureAndIcon()
  {
    const QImage b = Startbild();
    // The picture is 1208×743, the same reference size bei scales from.
    QCOMPARE(b.size(), QSize(1208, 743));
    QVERIFY(b.pixelColor(ViewerBereich.center()) != b.pixelColor(100, 700));
    QVERIFY(!ProgrammIcon().isNull());
  }
};

// QTEST_MAIN creates the application and runs every private slot. Each _data function supplies the
// rows for its test.
QTEST_MAIN(TestZYVsoftF)
#include "tst_zyvsoftf.moc"
