#include <QtTest>

#include <QMessageBox>
#include <QTemporaryDir>
#include <cstring>

#include "auswahlpanel.h"
#include "mavoform.h"
#include "modal.h"

namespace {

// A log of `zeilen` rows one second apart: X noisy (edges every few samples), Y a slow wave,
// E flat.
QString SchreibeLog(const QTemporaryDir& dir, int zeilen, const QString& name)
{
  QFile f(dir.filePath(name));
  f.open(QIODevice::WriteOnly);
  QTextStream s(&f);
  s << "BBEr Date;\"X\";\"Y\";\"E\";User\n";
  uint32_t zufall = 12345;
  for (int i = 0; i < zeilen; ++i) {
    zufall = zufall * 1103515245u + 12345u;
    const int sek = i % 60, min = (i / 60) % 60, std = i / 3600;
    s << QString("05.03.2024 %1:%2:%3,000;")
             .arg(std, 2, 10, QChar('0')).arg(min, 2, 10, QChar('0')).arg(sek, 2, 10, QChar('0'))
      << QString::number(10 + (zufall >> 16) % 900 / 100.0).replace('.', ',') << ";"
      << QString::number(40 + 30 * std::sin(i / 700.0), 'f', 2).replace('.', ',') << ";"
      << "0,5;\n";
  }
  return f.fileName();
}

void Rad(TMAVOForm& f, int x, int delta)
{
  QWheelEvent e(QPointF(x, 50), f.GraphPaintbox->mapToGlobal(QPointF(x, 50)), QPoint(),
                QPoint(0, delta), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
  QCoreApplication::sendEvent(f.GraphPaintbox, &e);
}

bool Gleich(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// Non-white pixels in the edge strips at the top.
int Markiert(const TMAVOForm& f)
{
  const QImage& b = f.GraphPaintbox->Puffer;
  int n = 0;
  for (int y = 0; y < 7 * f.KanalAnzahl(); ++y)
    for (int x = 0; x < b.width(); ++x) n += (b.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF;
  return n;
}
}  // namespace

class TestMAVOStatistik : public QObject {
  Q_OBJECT
  QTemporaryDir dir;
  std::unique_ptr<TMAVOForm> worker, hier;

  std::unique_ptr<TMAVOForm> Fenster(const QString& log, int64_t hintergrundAb)
  {
    auto f = std::make_unique<TMAVOForm>();
    f->HintergrundAb = hintergrundAb;
    f->resize(900, 500);
    f->show();
    if (!QTest::qWaitForWindowExposed(f.get())) qFatal("window not shown");
    f->LadeDatei(log);
    f->A_Edge->trigger();  // the edge strips on: every channel's statistics
    return f;
  }

 private slots:
  void init()
  {
    MeldungHook = [](const QString& text, const QString&) { QFAIL(qPrintable("message: " + text)); };
    FrageHook = [](const QString&, const QString&) { return int(QMessageBox::Yes); };
  }
  void cleanup()
  {
    worker.reset();
    hier.reset();
    MeldungHook = nullptr;
    FrageHook = nullptr;
  }

  // Wheel steps and a scroll: with the statistics on the worker the picture comes at once with
  // the scale of the finished statistics and no edge marks; once they are there, picture and
  // numbers are those of the window that computes them itself.
  void workerGivesThePictureAndNumbersOfComputingHere()
  {
    const QString log = SchreibeLog(dir, 20000, "log.txt");
    worker = Fenster(log, 0);
    hier = Fenster(log, std::numeric_limits<int64_t>::max());
    for (int schritt = 0; schritt < 4; ++schritt) {
      for (TMAVOForm* f : {worker.get(), hier.get()}) {
        if (schritt < 3) Rad(*f, 200 + 150 * schritt, 120);
        else f->Scroll(0.3);
      }
      QCOMPARE(worker->ViewFrom, hier->ViewFrom);
      QCOMPARE(worker->ViewTo, hier->ViewTo);
      hier->RepaintGraph_();
      QVERIFY(!hier->StatistikLaeuft());
      worker->RepaintGraph_();
      QVERIFY(worker->StatistikLaeuft());
      QVERIFY(worker->ChannelTree->StatistikAusstehend(0));  // its numbers grey meanwhile
      QCOMPARE(worker->YMax, hier->YMax);
      QVERIFY(Markiert(*hier) > 0);
      QCOMPARE(Markiert(*worker), 0);

      QTRY_VERIFY(!worker->StatistikLaeuft());
      worker->RepaintGraph_();
      QVERIFY(!worker->StatistikLaeuft());  // nothing left to compute
      QVERIFY(!worker->ChannelTree->StatistikAusstehend(0));
      // E is flat: its statistics stay invalid and are not computed again for this view.
      QVERIFY(!worker->Kanal(2)->StatsGueltig);
      QVERIFY(worker->ChannelTree->StatistikUngueltig(2));
      QVERIFY(!worker->ChannelTree->StatistikUngueltig(0));
      QCOMPARE(worker->GraphPaintbox->Puffer, hier->GraphPaintbox->Puffer);
      for (int i = 0; i < hier->KanalAnzahl(); ++i) {
        const TKanal &a = *worker->Kanal(i), &b = *hier->Kanal(i);
        QCOMPARE(a.StatsGueltig, b.StatsGueltig);
        QVERIFY(a.StatParams == b.StatParams);
        QVERIFY(a.Stats.Params == b.Stats.Params);
        QVERIFY(Gleich(a.Stats.Mittel, b.Stats.Mittel));
        QVERIFY(Gleich(a.Stats.StdAbw, b.Stats.StdAbw));
        QVERIFY(Gleich(a.Stats.P95, b.Stats.P95));
        QVERIFY(Gleich(a.Stats.FlankenRate, b.Stats.FlankenRate));
        QCOMPARE(a.Stats.Histo, b.Stats.Histo);
        QCOMPARE(a.Stats.Flanken, b.Stats.Flanken);
      }
    }
  }

  // A command and a read wait for the running job: its results never reach a channel that is
  // gone (the sanitizer would see it).
  void commandsAndReadingWaitForTheJob()
  {
    const QString log = SchreibeLog(dir, 20000, "log.txt");
    worker = Fenster(log, 0);
    Rad(*worker, 300, 120);
    worker->RepaintGraph_();
    QVERIFY(worker->StatistikLaeuft());
    worker->A_KDelete->trigger();
    QVERIFY(!worker->StatistikLaeuft());
    QCOMPARE(worker->KanalAnzahl(), 2);

    // Zooming and scrolling by keys only move the view: no wait for the job.
    Rad(*worker, 300, 120);
    worker->RepaintGraph_();
    QVERIFY(worker->StatistikLaeuft());
    const int32_t von = worker->ViewFrom;
    worker->A_Right->trigger();
    QVERIFY(worker->ViewFrom > von);
    QVERIFY(worker->StatistikLaeuft());
    worker->LadeDatei(SchreibeLog(dir, 3000, "zwei.txt"));
    QCOMPARE(worker->KanalAnzahl(), 3);
    QTest::qWait(50);  // a result still queued would land now
    QTRY_VERIFY(!worker->StatistikLaeuft());
    worker->RepaintGraph_();
    QTRY_VERIFY(!worker->StatistikLaeuft());
    for (int i = 0; i < worker->KanalAnzahl(); ++i)
      QVERIFY(worker->Kanal(i)->Stats.Params == worker->Kanal(i)->StatParams ||
              !worker->Kanal(i)->StatsGueltig);
  }

  // A long selection's statistics come from the worker: a drag never waits for them, the panel
  // shows them grey meanwhile, a newer selection replaces the running job's, and at the end
  // they are those the window computes itself, to the bit. A command waits for the job; one that
  // changes no sample computes nothing again.
  void selectionOnTheWorker()
  {
    const QString log = SchreibeLog(dir, 20000, "log.txt");
    worker = Fenster(log, 0);
    hier = Fenster(log, std::numeric_limits<int64_t>::max());
    for (TMAVOForm* f : {worker.get(), hier.get()}) f->Angezeigt.fill(true);
    worker->StatistikAbwarten();
    const QColor grau =
        worker->AuswahlPanel->palette().color(QPalette::Disabled, QPalette::Text);
    const auto grauZelle = [&] {
      const QTableWidgetItem* z = worker->AuswahlPanel->Tabelle->item(0, 1);
      return z && z->foreground().color() == grau;
    };
    // Three selections in a row, as a drag makes them: the first job still runs (its end is
    // not yet taken over) when the others come.
    for (const auto& [a, b] : {std::pair{100, 15000}, {300, 17000}, {2000, 19000}}) {
      worker->AuswahlSetzen(a, b);
      worker->RepaintGraph_();
      QVERIFY(worker->AuswahlLaeuft());
      QVERIFY(worker->AuswahlPanel->isVisible());
      QVERIFY(grauZelle());
    }
    hier->AuswahlSetzen(2000, 19000);
    hier->RepaintGraph_();
    QVERIFY(!hier->AuswahlLaeuft());
    QTRY_VERIFY(!worker->AuswahlLaeuft() && !grauZelle());
    const std::vector<TAuswahlStats>&a = worker->AuswahlStatistiken(), &b = hier->AuswahlStatistiken();
    QCOMPARE(a.size(), size_t(3));
    QCOMPARE(a.size(), b.size());
    for (size_t j = 0; j < a.size(); ++j) {
      QCOMPARE(a[j].Kanal, b[j].Kanal);
      QCOMPARE(a[j].Gueltig, b[j].Gueltig);
      QVERIFY(a[j].Params == b[j].Params);
      QVERIFY(Gleich(a[j].Stats.Mittel, b[j].Stats.Mittel));
      QVERIFY(Gleich(a[j].Stats.P95, b[j].Stats.P95));
      QVERIFY(Gleich(a[j].Stats.FlankenRate, b[j].Stats.FlankenRate));
      QCOMPARE(a[j].Stats.Histo, b[j].Stats.Histo);
    }
    for (int r = 0; r < 3; ++r)
      for (int c = 0; c < 7; ++c)
        QCOMPARE(worker->AuswahlPanel->Tabelle->item(r, c)->text(),
                 hier->AuswahlPanel->Tabelle->item(r, c)->text());

    // A command that changes no sample computes nothing again (once the view's own job, which
    // may decide an automatic threshold, is done too).
    for (int i = 0; i < 3; ++i) {
      worker->RepaintGraph_();
      QTRY_VERIFY(!worker->StatistikLaeuft() && !worker->AuswahlLaeuft());
    }
    worker->A_SK_Auto->trigger();
    worker->RepaintGraph_();
    QVERIFY(!worker->AuswahlLaeuft());
    QVERIFY(!grauZelle());

    // A command waits for the running job: its results never reach a channel that is gone.
    worker->AuswahlSetzen(50, 19900);
    worker->RepaintGraph_();
    QVERIFY(worker->AuswahlLaeuft());
    worker->A_KDelete->trigger();
    QVERIFY(!worker->AuswahlLaeuft());
    QCOMPARE(worker->KanalAnzahl(), 2);
    worker->RepaintGraph_();
    QTRY_VERIFY(!worker->AuswahlLaeuft() && !grauZelle());
    QCOMPARE(worker->AuswahlPanel->Tabelle->rowCount(), int(worker->AuswahlStatistiken().size()));
  }
};

QTEST_MAIN(TestMAVOStatistik)
#include "tst_mavostatistik.moc"
