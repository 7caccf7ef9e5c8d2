// While a log is read or saved the window takes no command and no input: commands fired from
// the progress window's report are refused, input is dropped and not replayed, the open log is
// never half-built, and Cancel stops a read or a save without a trace.

#include <QtTest>

#include <QDir>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QTemporaryDir>

#include "beschaeftigt.h"
#include "fortschritt.h"
#include "logschreiber.h"
#include "mavoform.h"
#include "modal.h"
#include "zuletzt.h"
#include "zyvsoftf.h"

namespace {

// A log of `zeilen` rows, one second apart, with two channels in nT and the title `titel`.
QString SchreibeLog(const QString& pfad, int zeilen, const QString& titel)
{
  QFile f(pfad);
  f.open(QIODevice::WriteOnly);
  QTextStream s(&f);
  s << "BBr Date;\"X\";\"Y\";User\n";
  for (int i = 0; i < zeilen; ++i) {
    const int sek = i % 60, min = (i / 60) % 60, std = i / 3600;
    s << QString("05.03.2024 %1:%2:%3,000;%4,5;%5;\n")
             .arg(std, 2, 10, QChar('0'))
             .arg(min, 2, 10, QChar('0'))
             .arg(sek, 2, 10, QChar('0'))
             .arg(10 + i % 50)
             .arg(i % 7);
  }
  s << "#T" << titel << "\n";
  return f.fileName();
}

QByteArray Inhalt(const QString& pfad)
{
  QFile f(pfad);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(missing)");
}

}  // namespace

class TestMavoBeschaeftigt : public QObject {
  Q_OBJECT
  QTemporaryDir dir;
  QString klein, gross, fremd;  // the open log, a log big enough to report progress, a third
  QStringList meldungen;
  int dateiDialoge = 0;

  // A shown viewer with `datei` open and changed (a new title), so that a save would write.
  std::unique_ptr<TMAVOForm> Fenster(const QString& datei)
  {
    auto f = std::make_unique<TMAVOForm>();
    f->resize(900, 500);
    f->show();
    if (!QTest::qWaitForWindowExposed(f.get())) qFatal("window not shown");
    if (!f->LadeDatei(datei)) qFatal("not read");
    f->Titel = "changed";
    f->Geaendert = true;
    return f;
  }

 private slots:
  void initTestCase()
  {
    klein = SchreibeLog(dir.filePath("klein.txt"), 300, "small");
    gross = SchreibeLog(dir.filePath("gross.txt"), 12000, "big");
    fremd = SchreibeLog(dir.filePath("fremd.txt"), 50, "other");
  }
  void init()
  {
    meldungen.clear();
    dateiDialoge = 0;
    MeldungHook = [this](const QString& text, const QString&) { meldungen << text; };
    FrageHook = [](const QString&, const QString&) { return int(QMessageBox::Yes); };
    DateiHook = [this](const QString&, const QString&, bool) {
      ++dateiDialoge;
      return fremd;
    };
    ModalHook = [](QDialog&) { return int(QMessageBox::No); };  // the save question: No
  }
  void cleanup()
  {
    FortschrittHook = nullptr;
    MeldungHook = nullptr;
    FrageHook = nullptr;
    DateiHook = nullptr;
    ModalHook = nullptr;
  }

  // Fired directly, every entry point bypasses the modality of the progress window: only the
  // busy state keeps them out.
  void befehlWaehrendArbeit_data()
  {
    QTest::addColumn<bool>("speichern");  // a save runs, else a read
    QTest::addColumn<QString>("befehl");
    for (const bool s : {false, true})
      for (const char* b : {"Save", "Open", "Delete channel", "View all", "Save key", "A key",
                            "posted key", "Drop", "Close", "startx", "Recent file", "Read"})
        QTest::newRow(qPrintable(QString(s ? "save: " : "read: ") + b)) << s << QString(b);
  }
  void befehlWaehrendArbeit()
  {
    QFETCH(bool, speichern);
    QFETCH(QString, befehl);
    // A save of the big log, or a read of it over the small one.
    const QString kopie = dir.filePath("kopie.txt");
    QFile::remove(kopie);
    QVERIFY(QFile::copy(gross, kopie));
    auto fenster = Fenster(speichern ? kopie : klein);
    TMAVOForm& f = *fenster;
    const int kanaele = f.KanalAnzahl();
    const size_t zeilen = f.Zeiten.size();
    const QByteArray text = QByteArray::fromStdString(LogText(f));  // what the save writes
    const QByteArray vorherKlein = Inhalt(klein), vorherGross = Inhalt(gross),
                     vorherFremd = Inhalt(fremd), vorherKopie = Inhalt(kopie);
    TZYVsoftF start{TStartOptionen{}};
    // A read that finished unseen inside the other would still join the recent files.
    QStringList zuletzt = ZuletztGeoeffnet();
    if (!speichern) zuletzt = ZuletztMit(zuletzt, gross);

    bool gefeuert = false, beschaeftigt = false;
    size_t zeilenDabei = 0;
    FortschrittHook = [&](TProgressForm& p) {
      if (gefeuert || p.Anteil() <= 0) return;
      gefeuert = true;
      beschaeftigt = Beschaeftigt();
      zeilenDabei = f.Zeiten.size();
      if (befehl == "Save") f.A_Save->trigger();
      if (befehl == "Open") f.A_Open->trigger();
      if (befehl == "Delete channel") f.A_KDelete->trigger();
      if (befehl == "View all") f.A_Viewall->trigger();
      if (befehl == "Save key") QTest::keyClick(&f, Qt::Key_S, Qt::ControlModifier);
      if (befehl == "A key") QTest::keyClick(f.GraphPaintbox, Qt::Key_A);
      if (befehl == "posted key")
        QCoreApplication::postEvent(&f, new QKeyEvent(QEvent::KeyPress, Qt::Key_Up, {}));
      if (befehl == "Drop") {
        QMimeData mime;
        mime.setUrls({QUrl::fromLocalFile(fremd)});
        QDropEvent drop(QPointF(100, 100), Qt::CopyAction, &mime, Qt::LeftButton, {});
        QCoreApplication::sendEvent(&f, &drop);
      }
      if (befehl == "Close") QVERIFY(!f.close());
      if (befehl == "startx") start.startx(zyv_see);
      if (befehl == "Recent file") f.ZuletztOeffnen(fremd);
      if (befehl == "Read") QVERIFY(!f.LadeDatei(fremd));
    };
    if (speichern)
      f.A_Save->trigger();
    else
      QVERIFY(f.LadeDatei(gross));
    FortschrittHook = nullptr;
    QTest::qWait(20);  // whatever was posted meanwhile

    QVERIFY(gefeuert);
    QCOMPARE(meldungen, QStringList());
    QCOMPARE(dateiDialoge, 0);
    QVERIFY(!start.ViewerForm);
    QVERIFY(f.isVisible());
    QCOMPARE(zeilenDabei, zeilen);  // the open log stayed whole while the other was read
    QCOMPARE(ZuletztGeoeffnet(), zuletzt);
    QCOMPARE(Inhalt(klein), vorherKlein);
    QCOMPARE(Inhalt(gross), vorherGross);
    QCOMPARE(Inhalt(fremd), vorherFremd);
    QVERIFY(QDir(dir.path()).entryList({"*.tmp"}, QDir::Hidden | QDir::Files).isEmpty());
    if (speichern) {
      QCOMPARE(Inhalt(kopie), text);
      QCOMPARE(f.Dateiname, kopie.toStdString());
      QCOMPARE(f.KanalAnzahl(), kanaele);
    } else {
      QCOMPARE(Inhalt(kopie), vorherKopie);
      QCOMPARE(f.Dateiname, gross.toStdString());
      QCOMPARE(f.Titel, std::string("big"));
    }
    QVERIFY(!f.Geaendert);
    QCOMPARE(f.Zeiten.size(), size_t(12000));
    QCOMPARE(f.ViewFrom, 0);  // no key zoomed the view, not even afterwards
    QCOMPARE(f.ViewTo, 11999);
    QVERIFY(f.A_Save->isEnabled());  // the commands are back
    QVERIFY(f.A_Viewall->isEnabled());
    QVERIFY(!f.A_AuswahlZoom->isEnabled());  // and only those that were there before
    QVERIFY(beschaeftigt);
    QVERIFY(!Beschaeftigt());
  }

  // Cancel keeps the log that was open, unchanged, with its changes still to be saved.
  void abbrechenLesen()
  {
    auto fenster = Fenster(klein);
    TMAVOForm& f = *fenster;
    const QString titel = f.windowTitle();
    const QStringList zuletzt = ZuletztGeoeffnet();
    FortschrittHook = [](TProgressForm& p) {
      if (p.Anteil() > 0) p.AbbrechenB->click();
    };
    QVERIFY(f.LadeDatei(gross));  // not refused: the user stopped it
    QCOMPARE(meldungen, QStringList());
    QCOMPARE(f.Dateiname, klein.toStdString());
    QCOMPARE(f.Zeiten.size(), size_t(300));
    QCOMPARE(f.KanalAnzahl(), 2);
    QCOMPARE(f.Titel, std::string("changed"));
    QVERIFY(f.Geaendert);
    QCOMPARE(f.windowTitle(), titel);
    QCOMPARE(ZuletztGeoeffnet(), zuletzt);
    QVERIFY(f.A_Save->isEnabled());
  }

  // Cancel leaves the old file as it was and no temporary file; Save As keeps the old name.
  void abbrechenSpeichern_data()
  {
    QTest::addColumn<bool>("unter");
    QTest::newRow("Save") << false;
    QTest::newRow("Save As") << true;
  }
  void abbrechenSpeichern()
  {
    QFETCH(bool, unter);
    const QString kopie = dir.filePath("kopie.txt"), neu = dir.filePath("neu.txt");
    QFile::remove(kopie);
    QFile::remove(neu);
    QVERIFY(QFile::copy(gross, kopie));
    auto fenster = Fenster(kopie);
    TMAVOForm& f = *fenster;
    const QString titel = f.windowTitle();
    DateiHook = [&](const QString&, const QString&, bool) { return neu; };
    int berichte = 0;
    FortschrittHook = [&](TProgressForm& p) {
      if (p.Anteil() > 0 && ++berichte == 1) p.AbbrechenB->click();
    };
    (unter ? f.A_SaveAs : f.A_Save)->trigger();
    QCOMPARE(berichte, 1);  // the writer stopped at the report after Cancel
    QCOMPARE(meldungen, QStringList());
    QCOMPARE(Inhalt(kopie), Inhalt(gross));
    QVERIFY(!QFile::exists(neu));
    QVERIFY(QDir(dir.path()).entryList({"*.tmp"}, QDir::Hidden | QDir::Files).isEmpty());
    QVERIFY(f.Geaendert);
    QCOMPARE(f.Dateiname, kopie.toStdString());
    QCOMPARE(f.windowTitle(), titel);
  }

  // Escape and the window's close button do not dismiss the progress window: the read goes on.
  void fortschrittBleibt()
  {
    auto fenster = Fenster(klein);
    bool sichtbar = false, geschlossen = true;
    FortschrittHook = [&](TProgressForm& p) {
      if (p.Anteil() <= 0 || !geschlossen) return;
      QTest::keyClick(&p, Qt::Key_Escape);
      QCloseEvent schliessen;
      QCoreApplication::sendEvent(&p, &schliessen);
      geschlossen = schliessen.isAccepted();
      sichtbar = p.isVisible() && !p.Abgebrochen();
    };
    QVERIFY(fenster->LadeDatei(gross));
    QVERIFY(!geschlossen);
    QVERIFY(sichtbar);
    QCOMPARE(fenster->Zeiten.size(), size_t(12000));
  }
};

QTEST_MAIN(TestMavoBeschaeftigt)
#include "tst_mavobeschaeftigt.moc"
