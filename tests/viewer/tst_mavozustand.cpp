// What the viewer remembers between runs (geometry, splitter, background, edge display, the
// folders of the file dialogs) and its recent files, across a restart of the window; the
// settings live in the test run's own folder (tests/testumgebung.cpp).

#include <QtTest>

#include <QGuiApplication>
#include <QMenu>
#include <QMessageBox>
#include <QScreen>
#include <QSplitter>
#include <QTemporaryDir>
#include <QWindow>
#include <limits>

#include "fensterlage.h"
#include "gedaechtnis.h"
#include "malen.h"
#include "mavoform.h"
#include "modal.h"
#include "speicherfrage.h"
#include "sprache.h"
#include "zuletzt.h"

namespace {

// Writes a log with a header and the given number of semicolon-separated rows, the time counting
// one second per row. Row 75, for example, gets 10:01:15 and the value 10 + 75 % 13 = 20. Returns
// the full path for LadeDatei and the menu checks.
QString SchreibeLog(const QTemporaryDir& dir, const QString& name, int zeilen = 200)
{
  QFile f(dir.filePath(name));
  f.open(QIODevice::WriteOnly);
  QTextStream s(&f);
  s << "BBEr Date;\"X\";\"Y\";User\n";
  for (int i = 0; i < zeilen; ++i)
    s << QString("05.03.2024 10:%1:%2,000;%3;1,5;\n")
             .arg((i / 60) % 60, 2, 10, QChar('0'))
             .arg(i % 60, 2, 10, QChar('0'))
             .arg(10 + i % 13);
  return f.fileName();
}

// The recent-file entries of the menu (without the separator and "Clear list").
QStringList Eintraege(TMAVOForm& f)
{
  // Emitting aboutToShow has the form rebuild the menu from its current list before the actions
  // are read, so the result follows the latest open, removal or clear.
  emit f.M_Zuletzt->aboutToShow();
  QStringList pfade;
  for (QAction* a : f.M_Zuletzt->actions())
    if (a->data().isValid()) pfade << a->data().toString();
  return pfade;
}

// Finds the menu action whose data is the given path after the same rebuild; returns nullptr when
// the path is not listed.
QAction* Eintrag(TMAVOForm& f, const QString& pfad)
{
  emit f.M_Zuletzt->aboutToShow();
  for (QAction* a : f.M_Zuletzt->actions())
    if (a->data().toString() == pfad) return a;
  return nullptr;
}

}  // namespace

// Each test starts from empty settings and collects the messages the form would show. Windows are
// made with Neu, so they read what earlier windows left in the settings.
class TestMavoZustand : public QObject {
  Q_OBJECT
  QTemporaryDir dir;
  // Texts passed to MeldungHook during one test; init clears them.
  QStringList meldungen;

  // A form that has already loaded the remembered state, as at start. A second Neu after the first
  // window is gone therefore stands for a restart.
  std::unique_ptr<TMAVOForm> Neu()
  {
    auto f = std::make_unique<TMAVOForm>();
    f->ZustandLaden();
    return f;
  }

 private slots:
  // English texts keep the message and menu checks independent of the language, and clearing the
  // settings keeps one test's state out of the next.
  void init()
  {
    Sprache = l_en;
    Gedaechtnis()->clear();
    meldungen.clear();
    MeldungHook = [this](const QString& text, const QString&) { meldungen << text; };
    ModalHook = nullptr;
  }
  // The hooks hold lambdas that capture the test object or a test's locals, so they are reset
  // after each test.
  void cleanup()
  {
    MeldungHook = nullptr;
    ModalHook = nullptr;
    DateiHook = nullptr;
  }

  // The settings of the test run are not the user's.
  void settingsAreTheTestRunsOwn()
  {
    // Test mode moves the standard paths to a test location, so the settings file must lie outside
    // the user's config folder.
    QVERIFY(QStandardPaths::isTestModeEnabled());
    const QString datei = Gedaechtnis()->fileName();
    QVERIFY2(!datei.startsWith(QDir::homePath() + "/.config"), qPrintable(datei));
  }

  // Where a window opens, whatever was remembered: on a screen with its frame, at a usable size.
  void visibleGeometry_data()
  {
    QTest::addColumn<QRect>("gespeichert");
    QTest::addColumn<QMargins>("rahmen");
    QTest::addColumn<QRect>("erwartet");
    // The default 1000 x 700 window centred on the first screen: x = (1920 - 1000) / 2 = 460, y =
    // (1080 - 700) / 2 = 190.
    const QRect vorgabe((1920 - 1000) / 2, (1080 - 700) / 2, 1000, 700);
    const QMargins ohne, titel(4, 28, 4, 4);
    const int gross = std::numeric_limits<int>::max(), klein = std::numeric_limits<int>::min();
    QTest::newRow("on the screen: kept") << QRect(100, 80, 900, 600) << ohne << QRect(100, 80, 900, 600);
    QTest::newRow("on the second screen: kept")
        << QRect(2000, 100, 800, 500) << ohne << QRect(2000, 100, 800, 500);
    // 1500 + 800 = 2300 ends past the first screen's right edge at 1920, so x moves to 1920 - 800
    // = 1120.
    QTest::newRow("partly off the right edge: pushed in")
        << QRect(1500, 100, 800, 500) << ohne << QRect(1120, 100, 800, 500);
    // Centred on the first screen: (1920 - 800) / 2 = 560, (1080 - 500) / 2 = 290.
    QTest::newRow("off every screen: centred on the first")
        << QRect(-5000, -5000, 800, 500) << ohne << QRect(560, 290, 800, 500);
    QTest::newRow("larger than its screen: as large as the screen")
        << QRect(10, 10, 5000, 4000) << ohne << QRect(0, 0, 1920, 1080);
    QTest::newRow("tiny: the least usable size")
        << QRect(100, 100, 3, 2) << ohne << QRect(100, 100, 640, 400);
    QTest::newRow("no valid size: the default, centred") << QRect() << ohne << vorgabe;
    QTest::newRow("negative size: the default, centred")
        << QRect(100, 100, -50, -50) << ohne << vorgabe;
    // With a frame: the title bar stays on the screen.
    QTest::newRow("framed, on the screen: kept")
        << QRect(100, 80, 900, 600) << titel << QRect(100, 80, 900, 600);
    // With margins of 4 at the left and 28 at the top, the client area moves right and down so the
    // frame itself begins at the screen's corner.
    QTest::newRow("framed, at the top left: the title bar below the screen's top")
        << QRect(0, 0, 900, 600) << titel << QRect(4, 28, 900, 600);
    QTest::newRow("framed, on the second screen's top edge")
        << QRect(2000, 0, 800, 500) << titel << QRect(2000, 28, 800, 500);
    // The screen less the frame is 1920 - 4 - 4 = 1912 wide and 1080 - 28 - 4 = 1048 high,
    // starting at 4, 28.
    QTest::newRow("framed, larger than its screen: the screen less the frame")
        << QRect(10, 10, 5000, 4000) << titel << QRect(4, 28, 1912, 1048);
    // The framed size 808 x 532 is centred, then the client area is offset by the left and top
    // margins.
    QTest::newRow("framed, off every screen: centred with the frame")
        << QRect(-5000, -5000, 800, 500) << titel
        << QRect(4 + (1920 - 808) / 2, 28 + (1080 - 532) / 2, 800, 500);
    // Corners at the ends of int, as a hand-edited file may give them.
    QTest::newRow("0 0 2147483647 2147483647") << QRect(0, 0, gross, gross) << titel
                                               << QRect(4, 28, 1912, 1048);
    // A corner at the least int lies off every screen, so this is centred like any other lost
    // window.
    QTest::newRow("-2147483648 -2147483648 1000 700")
        << QRect(klein, klein, 1000, 700) << titel
        << QRect(4 + (1920 - 1008) / 2, 28 + (1080 - 732) / 2, 1000, 700);
    QTest::newRow("from the least to the greatest int: the screen less the frame")
        << QRect(QPoint(klein, klein), QPoint(gross, gross)) << titel << QRect(4, 28, 1912, 1048);
    QTest::newRow("at the greatest int: centred")
        << QRect(QPoint(gross - 999, gross - 699), QPoint(gross, gross)) << titel
        << QRect(4 + (1920 - 1008) / 2, 28 + (1080 - 732) / 2, 1000, 700);
    // Margins of 1000 on each side leave no width on a 1920 screen, and the row expects a window 1
    // wide at the left margin rather than none.
    QTest::newRow("a frame wider than the screen: still a window")
        << QRect(0, 0, 900, 600) << QMargins(1000, 28, 1000, 4) << QRect(1000, 28, 1, 600);
  }
  void visibleGeometry()
  {
    QFETCH(QRect, gespeichert);
    QFETCH(QMargins, rahmen);
    QFETCH(QRect, erwartet);
    // Two screens side by side: 1920 x 1080 at the origin and 1280 x 1024 from x = 1920. The
    // default size is 1000 x 700 and the least size 640 x 400.
    const QList<QRect> schirme{QRect(0, 0, 1920, 1080), QRect(1920, 0, 1280, 1024)};
    QCOMPARE(SichtbareGeometrie(gespeichert, schirme, QSize(1000, 700), QSize(640, 400), rahmen),
             erwartet);
  }

  // SplitterGroessen takes a settings value as a list of numbers or of number texts. It returns an
  // empty list, which leaves the splitter at its default, when the count is not two, a size is
  // negative or not a number, both are zero, or the sum is too large.
  void splitterSizes_data()
  {
    QTest::addColumn<QVariant>("wert");
    QTest::addColumn<QList<int>>("erwartet");
    QTest::newRow("two sizes") << QVariant(QVariantList{300, 900}) << QList<int>{300, 900};
    // Texts with leading blanks, as a settings file gives them, are accepted.
    QTest::newRow("as texts from the file") << QVariant(QStringList{"250", " 700"})
                                            << QList<int>{250, 700};
    QTest::newRow("negative") << QVariant(QVariantList{-300, 900}) << QList<int>{};
    QTest::newRow("garbage") << QVariant(QStringList{"abc", "900"}) << QList<int>{};
    QTest::newRow("one size") << QVariant(QVariantList{300}) << QList<int>{};
    QTest::newRow("both nothing") << QVariant(QVariantList{0, 0}) << QList<int>{};
    QTest::newRow("a plain text") << QVariant(QString("wide")) << QList<int>{};
    // Small values pass unchanged, so the splitter can take them as proportions.
    QTest::newRow("proportions") << QVariant(QStringList{"1", "3"}) << QList<int>{1, 3};
    // These two rows mark the bound: 40000 + 60000 = 100000 is kept, one more is rejected.
    QTest::newRow("at the greatest sum") << QVariant(QVariantList{40000, 60000})
                                         << QList<int>{40000, 60000};
    QTest::newRow("beyond the greatest sum") << QVariant(QVariantList{40000, 60001}) << QList<int>{};
    // Two sizes at the greatest int would overflow any sum, so this row expects the empty list.
    QTest::newRow("the ends of int") << QVariant(QStringList{"2147483647", " 2147483647"})
                                     << QList<int>{};
    QTest::newRow("one at the end of int") << QVariant(QStringList{"0", "2147483647"})
                                           << QList<int>{};
  }
  void splitterSizes()
  {
    QFETCH(QVariant, wert);
    QFETCH(QList<int>, erwartet);
    QCOMPARE(SplitterGroessen(wert), erwartet);
  }

  // Newest first, each once, at most ten; what makes no sense in the file is dropped.
  void recentList()
  {
    QStringList l;
    // Twelve opens, log0 to log11, leave ZuletztAnzahl entries, newest first. log0 and log1 fall
    // off the end and log2 is last.
    for (int i = 0; i < 12; ++i) l = ZuletztMit(l, dir.filePath(QString("log%1.txt").arg(i)));
    QCOMPARE(l.size(), ZuletztAnzahl);
    QCOMPARE(l.first(), dir.filePath("log11.txt"));
    QCOMPARE(l.last(), dir.filePath("log2.txt"));
    // The path with sub/.. is cleaned before it is compared, so it moves the existing log5 to the
    // front instead of adding a second entry.
    l = ZuletztMit(l, dir.filePath("sub/../log5.txt"));
    QCOMPARE(l.first(), dir.filePath("log5.txt"));
    QCOMPARE(l.count(dir.filePath("log5.txt")), 1);
    QCOMPARE(l.size(), ZuletztAnzahl);
    QCOMPARE(ZuletztOhne(l, dir.filePath("log5.txt")).size(), ZuletztAnzahl - 1);

    // From a raw settings value ZuletztAus keeps path texts once each, in their first order. The
    // number, the relative name, the empty text and the repeated a.txt are dropped. A single text
    // counts as a list of one, and a lone number gives an empty list.
    const QVariant roh(QVariantList{dir.filePath("a.txt"), 42, "relative.txt", QString(),
                                    dir.filePath("a.txt"), dir.filePath("b.txt")});
    QCOMPARE(ZuletztAus(roh), (QStringList{dir.filePath("a.txt"), dir.filePath("b.txt")}));
    QCOMPARE(ZuletztAus(QVariant(dir.filePath("a.txt"))), QStringList{dir.filePath("a.txt")});
    QCOMPARE(ZuletztAus(QVariant(17)), QStringList{});
  }

  // Geometry, splitter, background and edge display survive a restart of the window.
  void stateSurvivesARestart()
  {
    // Placing the window inside the primary screen's usable area leaves SichtbareGeometrie nothing
    // to correct on the restart.
    const QRect schirm = QGuiApplication::primaryScreen()->availableGeometry();
    QRect lage;
    QList<int> teiler;
    {
      // The first window lives only in this block. It changes each setting and closes, and it is
      // destroyed before the second window reads the settings.
      auto f = Neu();
      f->setGeometry(schirm.left() + 40, schirm.top() + 30, 700, 450);
      f->show();
      QVERIFY(QTest::qWaitForWindowExposed(f.get()));
      lage = f->geometry();
      f->Splitter->setSizes({150, 550});
      teiler = f->Splitter->sizes();
      // Toggling rather than setting makes the value differ from the default whatever that is; the
      // last check compares it with a fresh form.
      f->A_schraffierung->setChecked(!f->A_schraffierung->isChecked());
      f->A_Edge->trigger();
      QVERIFY(f->close());
    }
    auto g = Neu();
    g->show();
    QVERIFY(QTest::qWaitForWindowExposed(g.get()));
    QCOMPARE(g->geometry(), lage);
    // A default-sized window would match without anything being restored, so the size used must
    // differ from the default.
    QVERIFY(lage.size() != TMAVOForm().size());
    QCOMPARE(g->Splitter->sizes(), teiler);
    QVERIFY(g->A_Edge->isChecked());
    QVERIFY(g->A_Flankenkrit->isEnabled());  // as after switching the edge display on
    // A third window, made while the second is open, reads the background setting from the
    // settings again.
    auto h = Neu();
    QCOMPARE(h->A_schraffierung->isChecked(), g->A_schraffierung->isChecked());
    QVERIFY(h->A_schraffierung->isChecked() != TMAVOForm().A_schraffierung->isChecked());
  }

  // Nonsense in the settings file: the window still opens visible and usable.
  void nonsenseSettings()
  {
    {
      // Each key gets a value of the wrong type or range: a tiny rectangle far off every screen, a
      // text or a list for a flag, a number for the recent list, and a text for the open dialog's
      // folder.
      const auto g = Gedaechtnis();
      g->setValue("Fenster/Geometrie", QRect(-90000, 70000, 20, 10));
      g->setValue("Fenster/Maximiert", "perhaps");
      g->setValue("Fenster/Teiler", QVariantList{-5, "x"});
      g->setValue("Ansicht/HintergrundWeiss", QVariantList{1, 2});
      g->setValue("Ansicht/Flankenanzeige", "yes please");
      g->setValue("ZuletztGeoeffnet", 12345);
      g->setValue("Ordner/Oeffnen", "\x01garbage");
    }
    auto f = Neu();
    f->show();
    QVERIFY(QTest::qWaitForWindowExposed(f.get()));
    QVERIFY(!f->isMaximized());
    const QRect g = f->geometry();
    QVERIFY(g.width() >= 640 && g.height() >= 400);
    // The window counts as visible when its geometry meets the usable area of any screen.
    bool sichtbar = false;
    for (const QScreen* s : QGuiApplication::screens())
      sichtbar |= s->availableGeometry().intersects(g);
    QVERIFY(sichtbar);
    TMAVOForm ohne;  // the same window with nothing remembered
    ohne.setGeometry(g);
    ohne.show();
    QVERIFY(QTest::qWaitForWindowExposed(&ohne));
    // Splitter sizes depend on the window's width, so the comparison is with a form that has no
    // remembered state, at the same geometry.
    QCOMPARE(f->Splitter->sizes(), ohne.Splitter->sizes());
    QVERIFY(!f->A_Edge->isChecked());
    QCOMPARE(Eintraege(*f), QStringList{});
    // With the stored folder text unusable, the open dialog starts at the proposal.
    QCOMPARE(StartOrt("Oeffnen", dir.path()), dir.path());
    QCOMPARE(meldungen, QStringList{});
  }

  // A settings file edited by hand with sizes at the ends of int: the window opens with its
  // title bar on the screen, once its frame is known too, and the splitter keeps its default.
  void handEditedSettingsFile_data()
  {
    QTest::addColumn<QString>("geometrie");
    QTest::newRow("0 0 2147483647 2147483647") << "@Rect(0 0 2147483647 2147483647)";
    QTest::newRow("-2147483648 -2147483648 1000 700") << "@Rect(-2147483648 -2147483648 1000 700)";
    QTest::newRow("at the top left of the screen") << "@Rect(0 0 700 450)";
  }
  void handEditedSettingsFile()
  {
    QFETCH(QString, geometrie);
    const QString datei = Gedaechtnis()->fileName();
    {
      QFile f(datei);
      QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
      // Writes the file in the text form the settings use for a rectangle, with a splitter entry
      // whose two sizes are the greatest int.
      f.write(QString("[Fenster]\nGeometrie=%1\nTeiler=2147483647, 2147483647\n")
                  .arg(geometrie)
                  .toUtf8());
    }
    // The splitter entry must read back as two items, so the size check is reached rather than a
    // parse failure.
    QCOMPARE(Gedaechtnis()->value("Fenster/Teiler").toStringList().size(), 2);
    auto f = Neu();
    f->show();
    QVERIFY(QTest::qWaitForWindowExposed(f.get()));
    const QRect schirm = f->screen()->availableGeometry();
    QVERIFY(!f->windowHandle()->frameMargins().isNull());  // the frame whose top must show
    // QTRY_VERIFY2 retries until the frame lies inside the screen's usable area, so a frame placed
    // after exposure still counts. On failure the message gives the frame and the screen size.
    QTRY_VERIFY2(schirm.contains(f->frameGeometry()),
                 qPrintable(QString("frame %1,%2 %3x%4 on a screen of %5x%6")
                                .arg(f->frameGeometry().x())
                                .arg(f->frameGeometry().y())
                                .arg(f->frameGeometry().width())
                                .arg(f->frameGeometry().height())
                                .arg(schirm.width())
                                .arg(schirm.height())));
    QVERIFY(f->width() >= 640 && f->height() >= 400);
    TMAVOForm ohne;  // the same window with nothing remembered
    ohne.setGeometry(f->geometry());
    ohne.show();
    QVERIFY(QTest::qWaitForWindowExposed(&ohne));
    QCOMPARE(f->Splitter->sizes(), ohne.Splitter->sizes());
    // With the default splitter, the channel tree takes less than half the width and the graph
    // more.
    QVERIFY(f->ChannelTree->width() < f->width() / 2);
    QVERIFY(f->GraphPaintbox->width() > f->width() / 2);
  }

  // Each file dialog starts in the folder it was last used in, while that folder exists.
  void dialogFolders()
  {
    QDir(dir.path()).mkpath("berichte");
    const QString ziel = dir.filePath("berichte");
    // With nothing remembered, the proposal comes back unchanged.
    QCOMPARE(StartOrt("Daten", "/nirgends/log.csv"), QString("/nirgends/log.csv"));
    OrtMerken("Daten", ziel + "/export.csv");
    // A remembered folder keeps the proposal's file name, so /nirgends/log.csv becomes
    // berichte/log.csv.
    QCOMPARE(StartOrt("Daten", "/nirgends/log.csv"), ziel + "/log.csv");
    // A folder proposal is replaced by the remembered folder itself.
    QCOMPARE(StartOrt("Daten", dir.path()), ziel);
    QCOMPARE(StartOrt("Bericht", dir.path()), dir.path());  // every dialog its own
    OrtMerken("Daten", QString());                           // cancelled: kept
    QCOMPARE(StartOrt("Daten", dir.path()), ziel);
    QDir(ziel).removeRecursively();
    QCOMPARE(StartOrt("Daten", dir.path()), dir.path());  // gone: the proposal
  }

  // Logs and multi-point files opened join the menu, newest first; a restart keeps them; a
  // file gone or refused leaves it with a message; "Clear list" empties it.
  void recentFilesMenu()
  {
    const QString a = SchreibeLog(dir, "a.txt"), b = SchreibeLog(dir, "b.txt");
    // cleanPath brings the test data path to the cleaned form that the list entries are compared
    // in.
    const QString mp = QDir::cleanPath(ZYV_TESTDATA "/multipoint/kurz.9PM");
    {
      auto f = Neu();
      QStringList mehrpunkt;
      // The multi-point opener is replaced by one that records the name and reports success, so
      // only the routing through LadeDatei and the list are tested.
      f->MehrpunktOeffnen = [&](const QString& n) { mehrpunkt << n; return true; };
      QVERIFY(f->LadeDatei(a));
      QVERIFY(f->LadeDatei(mp));
      QVERIFY(f->LadeDatei(b));
      QCOMPARE(mehrpunkt, QStringList{mp});
      // Newest first: b was opened last, then the multi-point file, then a.
      QCOMPARE(Eintraege(*f), (QStringList{b, mp, a}));
    }
    // A new window, made after the first is destroyed, reads the same list from the settings.
    auto f = Neu();
    QCOMPARE(Eintraege(*f), (QStringList{b, mp, a}));
    QVERIFY(Eintrag(*f, a)->text().contains("a.txt"));

    // Unsaved changes: the save question first; Cancel opens nothing.
    f->LadeDatei(b);
    f->Geaendert = true;
    int gefragt = 0;
    // Counts only the save question, a Tsafeform, and answers Cancel, so b must stay loaded.
    ModalHook = [&](QDialog& d) -> int {
      if (qobject_cast<Tsafeform*>(&d)) ++gefragt;
      return QMessageBox::Cancel;
    };
    Eintrag(*f, a)->trigger();
    QCOMPARE(gefragt, 1);
    QCOMPARE(QFileInfo(QString::fromStdString(f->Dateiname)).fileName(), QString("b.txt"));
    // No discards the changes, so a.txt opens, moves to the top of the list and clears the
    // modified mark.
    ModalHook = [&](QDialog&) { return int(QMessageBox::No); };
    Eintrag(*f, a)->trigger();
    QCOMPARE(QFileInfo(QString::fromStdString(f->Dateiname)).fileName(), QString("a.txt"));
    QCOMPARE(Eintraege(*f).first(), a);
    QVERIFY(!f->isWindowModified());

    // Deleted: a message, and out of the list.
    QFile::remove(b);
    // b was deleted after it was opened, so its entry now fails. There is one message naming the
    // file, the entry is removed, and the loaded a.txt stays.
    Eintrag(*f, b)->trigger();
    QCOMPARE(meldungen.size(), 1);
    QVERIFY(meldungen[0].contains("b.txt"));
    QVERIFY(!Eintraege(*f).contains(b));
    QCOMPARE(QFileInfo(QString::fromStdString(f->Dateiname)).fileName(), QString("a.txt"));

    // Now refused (no longer a log): a message, and out of the list; the open log stays.
    {
      QFile x(a);
      QVERIFY(x.open(QIODevice::WriteOnly | QIODevice::Truncate));
      x.write("no log at all\n");
    }
    meldungen.clear();
    // The count of time stamps in the loaded log, to show that the refused file neither replaced
    // nor changed it.
    const size_t zeilen = f->Zeiten.size();
    Eintrag(*f, a)->trigger();
    QVERIFY(!meldungen.isEmpty());
    QVERIFY(meldungen.last().contains("a.txt"));
    QVERIFY(!Eintraege(*f).contains(a));
    QCOMPARE(f->Zeiten.size(), zeilen);

    // Clear list.
    QCOMPARE(Eintraege(*f), QStringList{mp});
    // The clear action is the menu's last action.
    QAction* leeren = f->M_Zuletzt->actions().last();
    QCOMPARE(leeren->text(), Q(Sprachtext(wListeLeeren)));
    leeren->trigger();
    QCOMPARE(Eintraege(*f), QStringList{});
    // With the list empty, the remaining clear action is disabled.
    QVERIFY(!f->M_Zuletzt->actions().last()->isEnabled());
    // A fresh window has only that action, so the emptied list was stored.
    QCOMPARE(Neu()->M_Zuletzt->actions().size(), 1);
  }

  // The caption's mark follows Geaendert after a command and after a repaint.
  void captionMarksChanges()
  {
    auto f = Neu();
    f->show();
    QVERIFY(QTest::qWaitForWindowExposed(f.get()));
    QVERIFY(f->LadeDatei(SchreibeLog(dir, "titel.txt")));
    // The [*] placeholder in the title is where Qt shows the modified mark while windowModified is
    // set.
    QVERIFY(f->windowTitle().endsWith("[*]"));
    QVERIFY(!f->isWindowModified());
    f->Geaendert = true;
    // After Geaendert is set directly, the repaint brings the caption's mark in line with it.
    f->RepaintGraph_();
    QVERIFY(f->isWindowModified());
    // DateiHook answers the save dialog with a path in the test folder, so Save As writes without
    // user input.
    DateiHook = [&](const QString&, const QString&, bool) { return dir.filePath("neu.txt"); };
    f->A_SaveAs->trigger();
    QVERIFY(!f->Geaendert);
    QVERIFY(!f->isWindowModified());
  }
};

QTEST_MAIN(TestMavoZustand)
#include "tst_mavozustand.moc"
