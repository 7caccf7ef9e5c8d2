// A survey file reaches the survey window from every way a file comes in: File › Open, a drop
// on the viewer, the recent files, the viewer's survey commands and the command line (as the
// desktop opens it); the log open in the viewer stays as it was.

#include <QMimeData>
#include <QTemporaryDir>
#include <QtTest>

#include "mavoform.h"
#include "modal.h"
#include "sprache.h"
#include "umfragef.h"
#include "umfragefenster.h"
#include "zuletzt.h"
#include "zyvsoftf.h"

namespace {

QString Log(const QTemporaryDir& dir, const QString& name)
{
  QFile f(dir.filePath(name));
  f.open(QIODevice::WriteOnly);
  f.write("Br Date;\"Bett\";User\n");
  for (int i = 0; i < 50; ++i)
    f.write(QString("05.03.2024 22:00:%1,000;%2;\n").arg(i, 2, 10, QChar('0')).arg(i).toUtf8());
  return f.fileName();
}

// The survey windows open now, by their files.
QStringList Umfragen()
{
  QStringList liste;
  for (QWidget* w : UmfrageFensterAlle())
    if (auto* u = qobject_cast<TUmfrageF*>(w)) liste << u->Dateiname();
  return liste;
}

void AlleSchliessen()
{
  for (QWidget* w : UmfrageFensterAlle()) delete w;
}

}  // namespace

class TestUmfrageWeg : public QObject {
  Q_OBJECT
  QTemporaryDir dir;
  QString log, umfrage;
  QStringList meldungen;

 private slots:
  void initTestCase()
  {
    log = Log(dir, "bett.txt");
    umfrage = dir.filePath("Wohnung.ZYVSURVEY");
    QFile f(umfrage);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("[survey]\nformat=1\nclient=Doe\n\n[place]\nfile=bett.txt\n");
  }
  void init()
  {
    Sprache = l_en;
    meldungen.clear();
    MeldungHook = [this](const QString& text, const QString&) { meldungen << text; };
  }
  void cleanup()
  {
    AlleSchliessen();
    MeldungHook = nullptr;
    DateiHook = nullptr;
    ModalHook = nullptr;
  }

  // File › Open, a drop and the recent files of a viewer with a log open: the survey opens in
  // its window, once; the log stays, unchanged and unasked.
  void viewer_data()
  {
    QTest::addColumn<QString>("weg");
    QTest::newRow("File › Open") << "open";
    QTest::newRow("drop") << "drop";
    QTest::newRow("recent files") << "recent";
    QTest::newRow("Open survey...") << "survey";
  }
  void viewer()
  {
    QFETCH(QString, weg);
    TZYVsoftF start({});
    DateiHook = [&](const QString&, const QString&, bool) { return log; };
    start.startx(zyv_see);
    TMAVOForm* v = start.ViewerForm;
    QVERIFY(v && v->Kanal(0));
    v->Geaendert = true;
    // File › Open asks before its dialog, as for any file; "Do NOT save" then keeps the log
    // open, changes included, since a survey replaces nothing. The other ways do not ask.
    int gefragt = 0;
    ModalHook = [&](QDialog&) {
      ++gefragt;
      return int(weg == "open" ? QMessageBox::No : QMessageBox::Cancel);
    };
    DateiHook = [&](const QString&, const QString&, bool) { return umfrage; };
    for (int mal = 0; mal < 2; ++mal) {
      if (weg == "open") {
        v->A_Open->trigger();
      } else if (weg == "drop") {
        QMimeData daten;
        daten.setUrls({QUrl::fromLocalFile(umfrage)});
        QDragEnterEvent hinein(QPoint(10, 10), Qt::CopyAction, &daten, Qt::LeftButton,
                               Qt::NoModifier);
        QCoreApplication::sendEvent(v, &hinein);
        QVERIFY(hinein.isAccepted());
        QDropEvent fallen(QPointF(10, 10), Qt::CopyAction, &daten, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(v, &fallen);
      } else if (weg == "recent") {
        ZuletztMerken(umfrage);
        v->ZuletztOeffnen(umfrage);
      } else {
        v->A_UmfrageOeffnen->trigger();
      }
    }
    QVERIFY2(meldungen.isEmpty(), qPrintable(meldungen.join('\n')));
    QCOMPARE(Umfragen(), QStringList{umfrage});
    auto* u = qobject_cast<TUmfrageF*>(UmfrageFensterAlle().first());
    QVERIFY(u->isVisible());
    QCOMPARE(u->Umfrage().Angaben.Kunde, std::string("Doe"));
    QCOMPARE(QString::fromStdString(v->Dateiname), log);
    QCOMPARE(v->Kanal(0)->Name, std::string("Bett"));
    QVERIFY(v->Geaendert);
    QCOMPARE(gefragt, weg == "open" ? 2 : 0);
    QCOMPARE(ZuletztGeoeffnet().value(0), umfrage);
    v->Geaendert = false;
  }

  // "New survey..." of the viewer: an empty survey window each time.
  void newSurvey()
  {
    TZYVsoftF start({});
    DateiHook = [&](const QString&, const QString&, bool) { return log; };
    start.startx(zyv_see);
    start.ViewerForm->A_NeueUmfrage->trigger();
    start.ViewerForm->A_NeueUmfrage->trigger();
    QCOMPARE(Umfragen(), (QStringList{QString(), QString()}));
  }

  // A recent survey that is gone: said, no window, and out of the recent files; a file that is
  // no survey at all is refused with its name, no window either.
  void goneOrNoSurvey()
  {
    TZYVsoftF start({});
    DateiHook = [&](const QString&, const QString&, bool) { return log; };
    start.startx(zyv_see);
    const QString weg = dir.filePath("weg.zyvsurvey");
    ZuletztMerken(weg);
    start.ViewerForm->ZuletztOeffnen(weg);
    QVERIFY(Umfragen().isEmpty());
    QCOMPARE(meldungen.size(), 1);
    QVERIFY(meldungen[0].contains("weg.zyvsurvey"));
    QVERIFY(!ZuletztGeoeffnet().contains(weg));

    meldungen.clear();
    const QString fremd = dir.filePath("fremd.zyvsurvey");
    QVERIFY(QFile::copy(log, fremd));
    start.ViewerForm->ZuletztOeffnen(fremd);
    QVERIFY(Umfragen().isEmpty());
    QCOMPARE(meldungen.size(), 2);  // why, then that it left the recent files
    QVERIFY2(meldungen[0].contains("fremd.zyvsurvey") && meldungen[0].contains("[survey]"),
             qPrintable(meldungen[0].left(300)));
    QVERIFY(!ZuletztGeoeffnet().contains(fremd));
  }

  // Closing the start window ends the program: a survey with changes is asked about first, and
  // Cancel keeps both windows.
  void startWindowAsks()
  {
    TZYVsoftF start({});
    start.show();
    TUmfrageF* u = UmfrageFensterOeffnen(umfrage);
    QVERIFY(u);
    u->OrtUmbenennen(0, "Bett");
    int gefragt = 0;
    ModalHook = [&](QDialog&) {
      ++gefragt;
      return int(QMessageBox::Cancel);
    };
    QVERIFY(!start.close());
    QCOMPARE(gefragt, 1);
    QVERIFY(start.isVisible());
    QVERIFY(u->isVisible());
    ModalHook = [&](QDialog&) {
      ++gefragt;
      return int(QMessageBox::No);
    };
    QVERIFY(start.close());
    QCOMPARE(gefragt, 2);
  }

  // zyvsoft --see FILE.zyvsurvey, as the desktop starts it: the survey window and no viewer;
  // closing the survey window ends the program.
  void commandLine()
  {
    const TStartOptionen o = LiesStartOptionen({"zyvsoft", "--see", umfrage});
    auto* start = new TZYVsoftF(o);
    QPointer<TZYVsoftF> wache(start);
    start->show();
    QCOMPARE(Umfragen(), QStringList{umfrage});
    QVERIFY(!start->ViewerForm);
    QVERIFY(meldungen.isEmpty());
    auto* u = qobject_cast<TUmfrageF*>(UmfrageFensterAlle().first());
    start->setAttribute(Qt::WA_DeleteOnClose);
    QVERIFY(u->close());
    QTRY_VERIFY(!wache);
    QVERIFY(UmfrageFensterAlle().isEmpty());
  }
};

QTEST_MAIN(TestUmfrageWeg)
#include "tst_umfrageweg.moc"
