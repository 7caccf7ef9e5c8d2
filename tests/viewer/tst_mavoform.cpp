#include <QtTest>

#include <QLineEdit>
#include <QMessageBox>
#include <QMimeData>
#include <QStyleOptionSlider>
#include <QTemporaryDir>

#include "abspielen.h"
#include "kommentar.h"
#include "mavoform.h"
#include "modal.h"
#include "speicherfrage.h"
#include "sprache.h"

namespace {

// A log of `zeilen` rows, one second apart, with three channels in nT and V/m.
QString SchreibeLog(const QTemporaryDir& dir, int zeilen, const QString& name = "log.txt")
{
  QFile f(dir.filePath(name));
  f.open(QIODevice::WriteOnly);
  QTextStream s(&f);
  s << "BBEr Date;\"X\";\"Y\";\"E\";User\n";
  for (int i = 0; i < zeilen; ++i) {
    const int sek = i % 60, min = (i / 60) % 60, std = 10 + i / 3600;
    s << QString("05.03.2024 %1:%2:%3,000;")
             .arg(std, 2, 10, QChar('0')).arg(min, 2, 10, QChar('0')).arg(sek, 2, 10, QChar('0'))
      << QString::number(10 + (i % 50)).replace('.', ',') << ";"
      << QString::number(i % 7) << ";" << "0,5;"
      << (i == 100 ? QString(QString::fromStdString(KommentarKodieren("Hallo"))) : QString())
      << "\n";
  }
  return f.fileName();
}

// Sends a mouse event to the graph at (x, y).
void Maus(TMAVOForm& f, QEvent::Type typ, int x, int y, Qt::MouseButton knopf = Qt::LeftButton)
{
  QMouseEvent e(typ, QPointF(x, y), f.GraphPaintbox->mapToGlobal(QPointF(x, y)), knopf,
                typ == QEvent::MouseButtonRelease ? Qt::NoButton : knopf, Qt::NoModifier);
  QCoreApplication::sendEvent(f.GraphPaintbox, &e);
}

void Rad(TMAVOForm& f, int x, int delta)
{
  QWheelEvent e(QPointF(x, 50), f.GraphPaintbox->mapToGlobal(QPointF(x, 50)), QPoint(),
                QPoint(0, delta), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
  QCoreApplication::sendEvent(f.GraphPaintbox, &e);
}

// An 8-bit mono WAV of one second at 8000 Hz.
void SchreibeWav(const QString& pfad)
{
  QByteArray daten(8000, char(128));
  for (int i = 0; i < 8000; ++i) daten[i] = char(128 + ((i / 8) % 2 ? 60 : -60));
  QByteArray d;
  auto u32 = [&](quint32 v) { for (int i = 0; i < 4; ++i) d.append(char((v >> (8 * i)) & 0xFF)); };
  auto u16 = [&](quint16 v) { d.append(char(v & 0xFF)); d.append(char(v >> 8)); };
  d.append("RIFF");
  u32(36 + daten.size());
  d.append("WAVEfmt ");
  u32(16);
  u16(1);
  u16(1);
  u32(8000);
  u32(8000);
  u16(1);
  u16(8);
  d.append("data");
  u32(daten.size());
  d.append(daten);
  QFile f(pfad);
  f.open(QIODevice::WriteOnly);
  f.write(d);
}

// An executable shell script in `dir` that writes `fehler` to its error output and exits with 3.
QString KaputterSpieler(const QTemporaryDir& dir, const QString& fehler)
{
  QFile f(dir.filePath("kaputt.sh"));
  f.open(QIODevice::WriteOnly);
  f.write(("#!/bin/sh\necho '" + fehler + "' >&2\nexit 3\n").toUtf8());
  f.setPermissions(f.permissions() | QFileDevice::ExeOwner);
  return f.fileName();
}

// The thumb and the groove of a horizontal scroll bar as its style lays them out.
QRect ScrollbarTeil(const QScrollBar& sb, QStyle::SubControl teil)
{
  QStyleOptionSlider o;
  o.initFrom(&sb);
  o.orientation = sb.orientation();
  o.minimum = sb.minimum();
  o.maximum = sb.maximum();
  o.sliderPosition = sb.sliderPosition();
  o.sliderValue = sb.value();
  o.singleStep = sb.singleStep();
  o.pageStep = sb.pageStep();
  o.subControls = QStyle::SC_All;
  return sb.style()->subControlRect(QStyle::CC_ScrollBar, &o, teil, &sb);
}

}  // namespace

class TestMAVOForm : public QObject {
  Q_OBJECT
  QTemporaryDir dir;
  std::unique_ptr<TMAVOForm> fenster;

  // A shown 900 x 500 viewer with a log of `zeilen` rows open.
  TMAVOForm& Fenster(int zeilen)
  {
    fenster = std::make_unique<TMAVOForm>();
    fenster->resize(900, 500);
    fenster->show();
    if (!QTest::qWaitForWindowExposed(fenster.get())) qFatal("window not shown");
    fenster->LadeDatei(SchreibeLog(dir, zeilen));
    return *fenster;
  }

 private slots:
  void init()
  {
    MeldungHook = [](const QString& text, const QString&) { QFAIL(qPrintable("message: " + text)); };
    ModalHook = nullptr;
  }
  void cleanup()
  {
    fenster.reset();
    MeldungHook = nullptr;
    ModalHook = nullptr;
    AbspielenHook = nullptr;
  }

  void newWindow()
  {
    TMAVOForm f;
    f.resize(800, 500);
    f.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f));
    QCOMPARE(f.windowTitle(), QString("ZYVsee[*]"));  // "[*]": where Qt marks unsaved changes
    QVERIFY(!f.isWindowModified());
    QVERIFY(!f.A_Save->isEnabled());
    QVERIFY(!f.A_SaveAs->isEnabled());
    QVERIFY(!f.A_Flankenkrit->isEnabled());
    QCOMPARE(f.ChannelTree->topLevelItemCount(), 0);
    f.RepaintGraph_();
    QCOMPARE(f.GraphPaintbox->Puffer.pixelColor(0, 0), QColor(Qt::black));  // the empty cross
  }

  void openAndNavigate()
  {
    TMAVOForm& f = Fenster(2000);
    QVERIFY(f.windowTitle().startsWith("ZYV: "));
    QCOMPARE(f.KanalAnzahl(), 3);
    QCOMPARE(f.ViewFrom, 0);
    QCOMPARE(f.ViewTo, 1999);
    QVERIFY(f.A_Save->isEnabled());
    QCOMPARE(f.ChannelTree->topLevelItemCount(), 3);
    QVERIFY(f.ChannelTree->topLevelItem(0)->isExpanded());
    QVERIFY(!f.ChannelTree->topLevelItem(1)->isExpanded());

    // Keys: up zooms in about the centre, down zooms out, right and left scroll.
    QTest::keyClick(&f, Qt::Key_Up);
    QCOMPARE(f.ViewFrom, 250);
    QCOMPARE(f.ViewTo, 1749);
    QTest::keyClick(&f, Qt::Key_Left);
    QCOMPARE(f.ViewFrom, 0);  // 450 to the left, stopped at the start
    QCOMPARE(f.ViewTo, 1499);
    QTest::keyClick(f.ChannelTree, Qt::Key_Right);  // the tree passes keys on
    QCOMPARE(f.ViewFrom, 450);
    for (int i = 0; i < 10; ++i) f.A_Right->trigger();
    QCOMPARE(f.ViewTo, 1999);
    QCOMPARE(f.ViewTo - f.ViewFrom, 1499);
    for (int i = 0; i < 10; ++i) f.A_Left->trigger();
    QCOMPARE(f.ViewFrom, 0);
    QTest::keyClick(&f, Qt::Key_Down);
    QCOMPARE(f.ViewTo, 1874);
    QTest::keyClick(&f, Qt::Key_Down);
    QCOMPARE(f.ViewTo, 1998);  // zooming out stops one short of the end
    f.A_Viewall->trigger();
    QCOMPARE(f.ViewTo, 1999);

    // The wheel zooms about the mouse.
    const int w = f.GraphPaintbox->width();
    Rad(f, w / 4, 120);
    QVERIFY(f.ViewTo - f.ViewFrom < 1999);
    QVERIFY(f.ViewFrom > 0 && f.ViewFrom < 500);
    QTRY_VERIFY(!f.GraphPaintbox->Puffer.isNull());
  }

  // "zyv.timing" is silent unless switched on; then one line per read and per repaint.
  void timingLinesOnlyWhenAsked()
  {
    static QStringList zeilen;
    zeilen.clear();
    const QtMessageHandler alt =
        qInstallMessageHandler([](QtMsgType, const QMessageLogContext& c, const QString& t) {
          if (QByteArray(c.category) == "zyv.timing") zeilen << t;
        });
    TMAVOForm& f = Fenster(2000);
    // The repaint the read asked for, done before the lines are switched on: on a busy machine
    // it could otherwise come due within the next read and print its line first.
    QTRY_VERIFY(!f.Repaint->IdleTimer1.isActive());
    f.RepaintGraph_();
    const QStringList aus = zeilen;
    QLoggingCategory::setFilterRules("zyv.timing.debug=true");
    f.LadeDatei(SchreibeLog(dir, 3000, "zwei.txt"));
    f.RepaintGraph_();
    QLoggingCategory::setFilterRules(QString());
    qInstallMessageHandler(alt);
    QVERIFY(aus.isEmpty());
    const QRegularExpression lesen("^read: \\d+\\.\\d ms, 3000 rows$");
    const QRegularExpression malen("^repaint: stats \\d+\\.\\d ms, paint \\d+\\.\\d ms$");
    // Opening may repaint the old view first, while its progress window shows.
    QVERIFY2(zeilen.size() >= 2 && !zeilen.filter(lesen).isEmpty() &&
                 malen.match(zeilen.last()).hasMatch(),
             qPrintable(zeilen.join(" | ")));
  }

  void dragScrolls()
  {
    TMAVOForm& f = Fenster(2000);
    f.ViewFrom = 1000;
    f.ViewTo = 1400;
    const int w = f.GraphPaintbox->width();
    Maus(f, QEvent::MouseButtonPress, w / 2, 200);
    Maus(f, QEvent::MouseMove, w / 2 + 20, 200);
    Maus(f, QEvent::MouseMove, w / 2 + w / 4, 200);
    Maus(f, QEvent::MouseButtonRelease, w / 2 + w / 4, 200);
    // A quarter of the width to the right shows what was a quarter further left.
    QCOMPARE(f.ViewFrom, 900);
    QCOMPARE(f.ViewTo, 1300);
    QCOMPARE(int(f.MausModus), int(mh_none));
  }

  void circleZooms()
  {
    TMAVOForm& f = Fenster(2000);
    const int breite = f.ViewTo - f.ViewFrom;
    const QPoint mitte(450, 250);
    Maus(f, QEvent::MouseButtonPress, mitte.x() + 80, mitte.y());
    // Two clockwise turns on the screen (y grows downwards).
    for (int schritt = 1; schritt <= 64; ++schritt) {
      const double a = schritt * 2 * M_PI / 32;
      Maus(f, QEvent::MouseMove, mitte.x() + int(80 * std::cos(a)), mitte.y() + int(80 * std::sin(a)));
    }
    QCOMPARE(int(f.MausModus), int(mh_zoom));
    Maus(f, QEvent::MouseButtonRelease, mitte.x() + 80, mitte.y());
    QVERIFY(f.ViewTo - f.ViewFrom < breite / 2);
  }

  void thresholdDrag()
  {
    TMAVOForm& f = Fenster(2000);
    f.A_Edge->trigger();
    QVERIFY(f.A_Flankenkrit->isEnabled());
    f.RepaintGraph_();
    f.AktKanal = 0;
    f.Geaendert = false;
    Maus(f, QEvent::MouseButtonPress, 100, 5);  // inside the edge band (3 channels, 21 pixels)
    QCOMPARE(int(f.MausModus), int(mh_threshold));
    const int h = f.GraphPaintbox->height() - 21;
    Maus(f, QEvent::MouseMove, 100, 21 + h / 2);
    QCOMPARE(f.Kanal(0)->StatParams.Art, fs_schwelle);
    QCOMPARE(f.Kanal(0)->StatParams.Schwelle, double(h - h / 2) / h * (f.YMax - f.YMin));
    QVERIFY(f.Geaendert);
    Maus(f, QEvent::MouseButtonRelease, 100, 21 + h / 2);

    // With the edge display off, the same press scrolls.
    f.A_Edge->trigger();
    Maus(f, QEvent::MouseButtonPress, 100, 5);
    QCOMPARE(int(f.MausModus), int(mh_scroll));
    Maus(f, QEvent::MouseButtonRelease, 100, 5);
  }

  void treeShowsAndHides()
  {
    TMAVOForm& f = Fenster(500);
    QTreeWidgetItem* y = f.ChannelTree->topLevelItem(1);
    y->setExpanded(true);
    QVERIFY(f.Angezeigt[1]);
    QCOMPARE(f.AktKanal, 1);  // expanding selects
    QCOMPARE(y->child(0)->text(0), QString("STAT1"));
    QCOMPARE(y->child(0)->sizeHint(0).height(), 10 * y->sizeHint(0).height());
    y->setExpanded(false);
    QVERIFY(!f.Angezeigt[1]);
    // A rebuilt tree keeps the current channel, though expanding shown rows selects them.
    f.Angezeigt[2] = true;
    f.AktKanal = 1;
    f.RebuildChannelTree();
    QCOMPARE(f.AktKanal, 1);
    QVERIFY(f.ChannelTree->topLevelItem(2)->isExpanded());
    QVERIFY(f.ChannelTree->topLevelItem(1)->isExpanded());  // the current one opens
  }

  void channelMenu_data()
  {
    QTest::addColumn<char>("code");
    QTest::addColumn<bool>("tesla");
    QTest::addColumn<bool>("hf");
    QTest::addColumn<bool>("einheit");
    QTest::addColumn<bool>("mikrowatt");
    QTest::newRow("nT") << 'B' << true << false << true << false;
    QTest::newRow("mG") << 'b' << true << false << true << false;
    QTest::newRow("mV") << 'U' << false << true << false << false;
    QTest::newRow("V") << 'u' << false << true << false << false;
    QTest::newRow("uW/m^2") << 'P' << false << false << true << true;
    QTest::newRow("V/m") << 'E' << false << false << true << false;
  }
  void channelMenu()
  {
    QFETCH(char, code);
    QFETCH(bool, tesla);
    QFETCH(bool, hf);
    QFETCH(bool, einheit);
    QFETCH(bool, mikrowatt);
    TMAVOForm f;
    // Without a current channel the entries keep their state of creation.
    f.PopupMenu2Popup();
    QVERIFY(f.A_TeslaGaus->isVisible());
    QVERIFY(!f.A_HFumrechnen->isVisible());
    QVERIFY(!f.A_KEinheit->isVisible());
    QVERIFY(!f.M_MikroWatt->isEnabled());
    f.KanalAnhaengen(std::make_unique<TKanal>("K", code));
    f.AktKanal = 0;
    f.PopupMenu2Popup();
    QCOMPARE(f.A_TeslaGaus->isVisible(), tesla);
    QCOMPARE(f.A_HFumrechnen->isVisible(), hf);
    QCOMPARE(f.A_KEinheit->isVisible(), einheit);
    QCOMPARE(f.M_MikroWatt->isEnabled(), mikrowatt);
    QVERIFY(f.PopupMenu2->actions().contains(f.M_MikroWatt));
  }

  void closeQuestion_data()
  {
    QTest::addColumn<int>("antwort");
    QTest::addColumn<bool>("geschlossen");
    QTest::addColumn<bool>("gespeichert");
    QTest::newRow("cancel") << int(QMessageBox::Cancel) << false << false;
    QTest::newRow("no") << int(QMessageBox::No) << true << false;
    QTest::newRow("yes") << int(QMessageBox::Yes) << true << true;
  }
  void closeQuestion()
  {
    QFETCH(int, antwort);
    QFETCH(bool, geschlossen);
    QFETCH(bool, gespeichert);
    TMAVOForm f;
    f.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f));
    const QString datei = SchreibeLog(dir, 300, "frage.txt");
    f.LadeDatei(datei);
    const QByteArray vorher = [&] { QFile d(datei); d.open(QIODevice::ReadOnly); return d.readAll(); }();
    f.Titel = "Neu";
    f.Geaendert = true;
    int gefragt = 0;
    ModalHook = [&](QDialog& d) -> int {
      if (qobject_cast<Tsafeform*>(&d)) ++gefragt;
      return antwort;
    };
    f.A_Quit->trigger();
    QCOMPARE(gefragt, 1);
    QCOMPARE(!f.isVisible(), geschlossen);
    QFile d(datei);
    d.open(QIODevice::ReadOnly);
    const QByteArray nachher = d.readAll();
    QCOMPARE(nachher != vorher, gespeichert);
    if (gespeichert) QVERIFY(nachher.contains("#TNeu"));
  }

  void quitWithoutChangesAsksNothing()
  {
    TMAVOForm f;
    f.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f));
    ModalHook = [](QDialog&) -> int { qFatal("asked"); };
    f.A_Quit->trigger();
    QVERIFY(!f.isVisible());
  }

  void commentLabelClickAndAudio()
  {
    TMAVOForm& f = Fenster(300);
    f.RepaintGraph_();
    const TRect box = f.Kommentare.at(0).Box;
    QVERIFY(box.Right > box.Left);
    int kommentare = 0;
    connect(f.A_Comment, &QAction::triggered, &f, [&] { ++kommentare; });
    ModalHook = [](QDialog&) { return int(QDialog::Rejected); };  // the comment editor
    Maus(f, QEvent::MouseButtonPress, box.Left + 2, box.Top + 2);
    QCOMPARE(int(f.MausModus), int(mh_comment));
    Maus(f, QEvent::MouseButtonRelease, box.Left + 2, box.Top + 2);
    QCOMPARE(kommentare, 1);
    QCOMPARE(f.MouseIndex, 100);
  }

  // The viewer on a log of 120 rows with a one-second recording "ton.wav" at row 40, painted.
  TMAVOForm& AudioFenster()
  {
    SchreibeWav(dir.filePath("ton.wav"));
    QFile f(dir.filePath("audio.txt"));
    f.open(QIODevice::WriteOnly);
    f.write("Br Date;\"X\";User\n");
    for (int i = 0; i < 120; ++i)
      f.write(QString("05.03.2024 10:%1:%2,000;%3;%4\n")
                  .arg(i / 60, 2, 10, QChar('0')).arg(i % 60, 2, 10, QChar('0')).arg(i % 9)
                  .arg(i == 40 ? "Aton.wav" : "").toUtf8());
    f.close();
    fenster = std::make_unique<TMAVOForm>();
    fenster->resize(900, 500);
    fenster->show();
    if (!QTest::qWaitForWindowExposed(fenster.get())) qFatal("window not shown");
    fenster->LadeDatei(f.fileName());
    fenster->RepaintGraph_();
    return *fenster;
  }

  void audioBandPlays()
  {
    TMAVOForm& form = AudioFenster();
    QCOMPARE(form.Audiodateien.size(), size_t(1));
    const TRect r = form.Audiodateien[0]->Rechteck;
    QVERIFY(r.Right - r.Left >= 20);
    QString gespielt;
    AbspielenHook = [&](const QString& datei) { gespielt = datei; return QString(); };
    Maus(form, QEvent::MouseButtonPress, r.Left + 5, r.Top + 5);
    QCOMPARE(int(form.MausModus), int(mh_audio));
    Maus(form, QEvent::MouseButtonRelease, r.Left + 5, r.Top + 5);
    QCOMPARE(QFileInfo(gespielt).fileName(), QString("ton.wav"));
    // The play button left of the band plays as the band does.
    gespielt.clear();
    const QPoint knopf(r.Left - (r.Bottom - r.Top) / 2, (r.Top + r.Bottom) / 2);
    QVERIFY(form.GraphPaintbox->Puffer.pixelColor(knopf) == QColor(Qt::green));  // the triangle
    Maus(form, QEvent::MouseButtonPress, knopf.x(), knopf.y());
    QCOMPARE(int(form.MausModus), int(mh_audio));
    Maus(form, QEvent::MouseButtonRelease, knopf.x(), knopf.y());
    QCOMPARE(QFileInfo(gespielt).fileName(), QString("ton.wav"));
    // What the player reports is shown.
    QString meldung;
    MeldungHook = [&](const QString& text, const QString&) { meldung = text; };
    AbspielenHook = [](const QString&) { return QString("kaputt"); };
    Maus(form, QEvent::MouseButtonPress, r.Left + 5, r.Top + 5);
    Maus(form, QEvent::MouseButtonRelease, r.Left + 5, r.Top + 5);
    QCOMPARE(meldung, QString("kaputt"));
  }

  // A player that cannot be started, and one that ends with an error, are named with the file
  // in the user's language; the player's own last words follow.
  void playerFailuresAreNamed_data()
  {
    QTest::addColumn<int>("sprache");
    QTest::addColumn<bool>("fehlt");
    QTest::addColumn<QString>("erwartet");
    QTest::newRow("missing, German")
        << int(l_de) << true
        << "Das Abspielprogramm %0 lässt sich nicht starten; %1 kann nicht abgespielt werden. "
           "Ist das Paket sox installiert?";
    QTest::newRow("missing, English")
        << int(l_en) << true
        << "The player %0 cannot be started, so %1 cannot be played. Is the package sox "
           "installed?";
    QTest::newRow("fails, German") << int(l_de) << false
                                   << "Das Abspielprogramm %0 konnte %1 nicht abspielen.\n"
                                      "play FAIL: kein Ausgabegerät";
    QTest::newRow("fails, English") << int(l_en) << false
                                    << "The player %0 could not play %1.\n"
                                       "play FAIL: kein Ausgabegerät";
  }
  void playerFailuresAreNamed()
  {
    QFETCH(int, sprache);
    QFETCH(bool, fehlt);
    QFETCH(QString, erwartet);
    const QString vorher = AbspielerProgramm;
    AbspielerProgramm =
        fehlt ? dir.filePath("kein-spieler")
              : KaputterSpieler(dir, QString::fromUtf8("play FAIL: kein Ausgabegerät"));
    Sprache = TLanguage(sprache);
    TMAVOForm& form = AudioFenster();
    QString meldung;
    MeldungHook = [&](const QString& text, const QString&) { meldung = text; };
    const TRect r = form.Audiodateien[0]->Rechteck;
    Maus(form, QEvent::MouseButtonPress, r.Left + 5, r.Top + 5);
    Maus(form, QEvent::MouseButtonRelease, r.Left + 5, r.Top + 5);
    Sprache = l_en;
    const QString spieler = AbspielerProgramm;
    AbspielerProgramm = vorher;
    QCOMPARE(meldung, erwartet.replace("%0", spieler).replace("%1", dir.filePath("ton.wav")));
  }

  // L deletes the offered comment only while the graph's popup is open.
  void lKeyOnlyInTheOpenPopup()
  {
    TMAVOForm& f = Fenster(300);
    Maus(f, QEvent::MouseMove, f.GraphPaintbox->width() / 3, 100);
    f.PopupMenuP->popup(f.GraphPaintbox->mapToGlobal(QPoint(50, 50)));
    QVERIFY(f.K_loesch->isVisible());
    QCOMPARE(f.K_loesch->data().toInt(), 100);
    QTest::keyClick(f.PopupMenuP, Qt::Key_Escape);
    QTRY_VERIFY(!f.PopupMenuP->isVisible());
    f.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&f));
    QTest::keyClick(&f, Qt::Key_L);
    QCOMPARE(f.Kommentare.at(0).Text, KommentarKodieren("Hallo"));
    QVERIFY(!f.Geaendert);

    f.PopupMenuP->popup(f.GraphPaintbox->mapToGlobal(QPoint(50, 50)));
    QTest::keyClick(f.PopupMenuP, Qt::Key_L);
    QVERIFY(f.Kommentare.at(0).Text.empty());
    QVERIFY(f.Geaendert);
    QTRY_VERIFY(!f.PopupMenuP->isVisible());
  }

  // A comment gesture drawn with the left button is forgotten at the next press of any button.
  void gestureEndsWithThePress_data()
  {
    QTest::addColumn<int>("knopf");
    QTest::newRow("middle") << int(Qt::MiddleButton);
    QTest::newRow("right") << int(Qt::RightButton);
  }
  void gestureEndsWithThePress()
  {
    QFETCH(int, knopf);
    TMAVOForm& f = Fenster(2000);
    int dialoge = 0;
    ModalHook = [&](QDialog&) {
      ++dialoge;
      return int(QDialog::Rejected);
    };
    // Left, down-left, down, down-right, each twice, released to the right: "EFGHA".
    QPoint p(500, 100);
    Maus(f, QEvent::MouseButtonPress, p.x(), p.y());
    for (const QPoint d : {QPoint(-10, 0), QPoint(-10, 0), QPoint(-10, 10), QPoint(-10, 10),
                           QPoint(0, 10), QPoint(0, 10), QPoint(10, 10), QPoint(10, 10)}) {
      p += d;
      Maus(f, QEvent::MouseMove, p.x(), p.y());
    }
    Maus(f, QEvent::MouseButtonRelease, p.x() + 10, p.y());
    QCOMPARE(QString::fromStdString(f.Gesture), QString("EFGHA"));
    QCOMPARE(dialoge, 1);
    for (int i = 0; i < 2; ++i) {
      Maus(f, QEvent::MouseButtonPress, 300, 200, Qt::MouseButton(knopf));
      Maus(f, QEvent::MouseButtonRelease, 300, 200, Qt::MouseButton(knopf));
    }
    QCOMPARE(dialoge, 1);
  }

  // The thumb's share of the track is the visible share of the samples (at least the style's
  // shortest thumb); a click beside it moves by half of min(width, room left, 1000).
  void scrollThumbShowsTheVisibleShare_data()
  {
    QTest::addColumn<int>("von");
    QTest::addColumn<int>("bis");
    QTest::addColumn<int>("schritt");
    QTest::newRow("half") << 1000 << 2999 << 500;
    QTest::newRow("a tenth") << 0 << 399 << 199;
    QTest::newRow("a few samples") << 2000 << 2012 << 6;
  }
  void scrollThumbShowsTheVisibleShare()
  {
    QFETCH(int, von);
    QFETCH(int, bis);
    QFETCH(int, schritt);
    TMAVOForm& f = Fenster(4000);
    f.ViewFrom = von;
    f.ViewTo = bis;
    f.RepaintGraph_();
    QScrollBar& sb = *f.GraphScrollbar;
    const QRect rille = ScrollbarTeil(sb, QStyle::SC_ScrollBarGroove);
    const QRect daumen = ScrollbarTeil(sb, QStyle::SC_ScrollBarSlider);
    QStyleOptionSlider o;
    o.initFrom(&sb);
    const int kuerzester = sb.style()->pixelMetric(QStyle::PM_ScrollBarSliderMin, &o, &sb);
    const double anteil = double(bis - von + 1) / 4000;
    QVERIFY2(std::abs(daumen.width() - std::max<double>(kuerzester, anteil * rille.width())) <= 2,
             qPrintable(QString("%1 of %2").arg(daumen.width()).arg(rille.width())));
    // A click on the track right of the thumb.
    QTest::mouseClick(&sb, Qt::LeftButton, {}, QPoint(daumen.right() + 3, sb.height() / 2));
    QCOMPARE(f.ViewFrom, von + schritt);
    QCOMPARE(f.ViewTo, bis + schritt);
  }

  // The whole expand arrow of a channel row toggles it, its right half as well as its left.
  void treeArrowToggles_data()
  {
    QTest::addColumn<int>("dx");
    QTest::newRow("left edge") << -4;
    QTest::newRow("centre") << 0;
    QTest::newRow("right half") << 3;
    QTest::newRow("right edge") << 4;
  }
  void treeArrowToggles()
  {
    QFETCH(int, dx);
    TMAVOForm& f = Fenster(300);
    QTreeWidgetItem* y = f.ChannelTree->topLevelItem(1);
    QVERIFY(!y->isExpanded());
    // The arrow is drawn centred half a row's height from the left edge.
    const QRect r = f.ChannelTree->visualItemRect(y);
    const QPoint mitte(r.height() / 2, r.top() + r.height() / 2);
    const QImage bild = f.ChannelTree->viewport()->grab().toImage();
    QCOMPARE(bild.pixelColor(mitte.x() - 2, mitte.y()), QColor(Qt::white));  // its left side
    const QPoint pfeil = mitte + QPoint(dx, 0);
    QTest::mouseClick(f.ChannelTree->viewport(), Qt::LeftButton, {}, pfeil);
    QVERIFY(y->isExpanded());
    QVERIFY(f.Angezeigt[1]);
    QTest::mouseClick(f.ChannelTree->viewport(), Qt::LeftButton, {}, pfeil);
    QVERIFY(!y->isExpanded());
    QVERIFY(!f.Angezeigt[1]);
    // A click on the name selects the row and leaves it collapsed.
    QTest::mouseClick(f.ChannelTree->viewport(), Qt::LeftButton, {},
                      QPoint(r.width() / 2, pfeil.y()));
    QVERIFY(!y->isExpanded());
    QCOMPARE(f.AktKanal, 1);
  }

  void manualScale()
  {
    TMAVOForm& f = Fenster(300);
    f.RepaintGraph_();
    QCOMPARE(f.YMax, 100.0);  // values up to 59 nT
    // Cancel still switches to manual scaling with the offered value.
    ModalHook = [](QDialog&) { return int(QDialog::Rejected); };
    f.A_SK_Manu->trigger();
    QCOMPARE(f.ManualTop, 100);
    QVERIFY(f.A_SK_Manu->isChecked());
    ModalHook = [](QDialog& d) {
      d.findChild<QLineEdit*>()->setText("250");
      return int(QDialog::Accepted);
    };
    f.A_SK_Manu->trigger();
    QCOMPARE(f.ManualTop, 250);
    // No whole number: a message in the user's language, and the scale stays.
    QString meldung;
    MeldungHook = [&](const QString& text, const QString&) { meldung = text; };
    ModalHook = [](QDialog& d) {
      d.findChild<QLineEdit*>()->setText("25O");
      return int(QDialog::Accepted);
    };
    Sprache = l_de;
    f.A_SK_Manu->trigger();
    Sprache = l_en;
    QCOMPARE(meldung, QString("\"25O\" ist keine gültige Ganzzahl"));
    QCOMPARE(f.ManualTop, 250);
    f.RepaintGraph_();
    QCOMPARE(f.YMax, 250.0);
    f.A_SK_Auto->trigger();
    QCOMPARE(f.ManualTop, -1);
    QVERIFY(f.A_SK_Auto->isChecked());
  }

  void dropOpensLikeOpen()
  {
    TMAVOForm f;
    f.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f));
    QMimeData daten;
    daten.setUrls({QUrl::fromLocalFile(SchreibeLog(dir, 200, "gezogen.txt"))});
    QDragEnterEvent hinein(QPoint(10, 10), Qt::CopyAction, &daten, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&f, &hinein);
    QVERIFY(hinein.isAccepted());
    QDropEvent fallen(QPointF(10, 10), Qt::CopyAction, &daten, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&f, &fallen);
    QCOMPARE(f.ViewTo, 199);
    QVERIFY(f.windowTitle().contains("gezogen.txt"));
    // With unsaved changes the save question comes first; Cancel keeps the open file.
    f.Geaendert = true;
    ModalHook = [](QDialog&) { return int(QMessageBox::Cancel); };
    daten.setUrls({QUrl::fromLocalFile(SchreibeLog(dir, 100, "zweite.txt"))});
    QDropEvent nochmal(QPointF(10, 10), Qt::CopyAction, &daten, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&f, &nochmal);
    QCOMPARE(f.ViewTo, 199);
  }

  void statusTextAfterHover()
  {
    TMAVOForm& f = Fenster(300);
    Maus(f, QEvent::MouseMove, f.GraphPaintbox->width() / 2, 100);
    QCOMPARE(f.MouseIndex, 150);
    QTRY_VERIFY(!f.StatusPanel[0]->text().isEmpty());
    QVERIFY(f.StatusPanel[0]->text().endsWith(",0"));
    QVERIFY(!f.GraphPaintbox->toolTip().isEmpty());
  }

  void shortcuts()
  {
    TMAVOForm f;
    QCOMPARE(f.A_Viewall->shortcut(), QKeySequence(Qt::Key_A));
    QCOMPARE(f.A_Comment->shortcut(), QKeySequence(Qt::Key_K));
    QCOMPARE(f.A_SK_Auto->shortcut(), QKeySequence("Shift+A"));
    QVERIFY(f.A_Zoom_p->shortcuts().contains(QKeySequence(Qt::Key_PageUp)));
    QVERIFY(f.A_Zoom_m->shortcuts().contains(QKeySequence(Qt::Key_PageDown)));
    QVERIFY(f.A_Zoom_p->text().endsWith(" +"));
    QVERIFY(f.A_Zoom_m->text().endsWith(" -"));
    QVERIFY(f.A_SK_Auto->isChecked());
  }
};

QTEST_MAIN(TestMAVOForm)
#include "tst_mavoform.moc"
