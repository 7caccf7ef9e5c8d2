// File › Compare with, driven headless: the reference's curves behind the log's, the panel's
// figures, the alignment's choices, its end, and a save that never writes the reference.
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QtTest>

#include "bericht.h"
#include "gedaechtnis.h"
#include "graph.h"
#include "malen.h"
#include "mavoform.h"
#include "modal.h"
#include "radiogruppe.h"
#include "sprache.h"

namespace {

// 600 rows a minute apart from `start`: X and E; the log before has F in Hz as well, and its
// X is `faktor` times the one after.
QString Log(const QTemporaryDir& dir, const QString& name, const QDateTime& start, double faktor,
            bool mitF)
{
  QFile f(dir.filePath(name));
  f.open(QIODevice::WriteOnly);
  QTextStream s(&f);
  s << (mitF ? "BEf Date;\"X\";\"E\";\"F\";User\n" : "BE Date;\"X\";\"E\";User\n");
  for (int i = 0; i < 600; ++i) {
    s << start.addSecs(60 * i).toString("dd.MM.yyyy hh:mm:ss,zzz") << ";"
      << QString::number(faktor * (10 + i % 30)) << ";0,5;" << (mitF ? "50;" : "") << "\n";
  }
  return f.fileName();
}

QByteArray Inhalt(const QString& pfad)
{
  QFile f(pfad);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

int Pixel(const QImage& b, QRgb farbe)
{
  int n = 0;
  for (int y = 0; y < b.height(); ++y)
    for (int x = 0; x < b.width(); ++x) n += b.pixel(x, y) == farbe;
  return n;
}

}  // namespace

class TestMavoVergleich : public QObject {
  Q_OBJECT
  QTemporaryDir dir;
  QString vorher, nachher;
  QString datei;  // what the file dialog answers
  QStringList meldungen;
  std::function<int(QDialog&)> antwort;

  void Oeffnen(TMAVOForm& f)
  {
    f.resize(1000, 600);
    f.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f));
    QVERIFY(f.LadeDatei(nachher));
    f.RepaintGraph_();
  }

 private slots:
  void initTestCase()
  {
    vorher = Log(dir, "vorher.txt", QDateTime(QDate(2024, 3, 11), QTime(22, 0)), 4, true);
    nachher = Log(dir, "nachher.txt", QDateTime(QDate(2024, 3, 18), QTime(22, 0)), 1, false);
  }
  void init()
  {
    Sprache = l_en;
    Gedaechtnis()->clear();
    meldungen.clear();
    datei = vorher;
    antwort = [](QDialog& d) {
      d.accept();
      return int(QDialog::Accepted);
    };
    MeldungHook = [this](const QString& text, const QString&) { meldungen << text; };
    ModalHook = [this](QDialog& d) { return antwort(d); };
    DateiHook = [this](const QString&, const QString&, bool) { return datei; };
  }
  void cleanup()
  {
    MeldungHook = nullptr;
    ModalHook = nullptr;
    DateiHook = nullptr;
  }

  // The reference by day: its curves pale behind the log's, the panel with before, after and
  // change of the matched channels, the unmatched one named; closing ends it all.
  void vergleichen()
  {
    TMAVOForm f;
    Oeffnen(f);
    QVERIFY(f.A_Vergleichen->isEnabled());
    QVERIFY(!f.A_VergleichBeenden->isEnabled());
    const QImage ohne = f.GraphPaintbox->Puffer;
    f.A_Vergleichen->trigger();
    QCOMPARE(meldungen, QStringList());
    QVERIFY(f.Referenz);
    QCOMPARE(f.ReferenzAusrichtung, (TAusrichtung{TAusrichtungsArt::Tag, 0}));
    QVERIFY(f.A_VergleichBeenden->isEnabled());
    f.RepaintGraph_();
    QVERIFY(f.VergleichsPanel->isVisibleTo(&f));
    const QRgb blass = Blass(f.Kanal(0)->Farbe).rgb();
    QCOMPARE(Pixel(ohne, blass), 0);
    QVERIFY(Pixel(f.GraphPaintbox->Puffer, blass) > 200);
    // X before reaches 4 × 39 = 156 nT: the axis makes room for it.
    QCOMPARE(f.YMax, 200.0);

    auto* tabelle = f.VergleichsPanel->findChild<QTreeWidget*>("Vergleichstabelle");
    QCOMPARE(tabelle->topLevelItemCount(), 2 * 7);
    QCOMPARE(tabelle->topLevelItem(0)->text(0), QString("X [nT]"));
    const QTreeWidgetItem* max = tabelle->topLevelItem(1);
    QCOMPARE(max->text(0), QString("Maximum"));
    QCOMPARE(max->text(1), QString("156.00 nT"));
    QCOMPARE(max->text(2), QString("39.00 nT"));
    QCOMPARE(max->text(3), QString("\u25BC \u221275.0 %"));
    QCOMPARE(tabelle->topLevelItem(7)->text(0), QString("E [V/m]"));
    QCOMPARE(tabelle->topLevelItem(9)->text(3), QString("0.0 %"));  // E's average kept
    QCOMPARE(f.VergleichsPanel->findChild<QLabel*>("OhnePartner")->text(),
             QString("Before only: F [Hz]"));

    // The figures follow the visible range: rows 0..9 hold X from 10 to 19 nT.
    f.ViewFrom = 0;
    f.ViewTo = 9;
    f.RepaintGraph_();
    QCOMPARE(tabelle->topLevelItem(1)->text(2), QString("19.00 nT"));
    QCOMPARE(tabelle->topLevelItem(1)->text(1), QString("76.00 nT"));

    f.A_VergleichBeenden->trigger();
    QVERIFY(!f.Referenz);
    QVERIFY(!f.VergleichsPanel->isVisibleTo(&f));
    f.A_Viewall->trigger();
    f.RepaintGraph_();
    QCOMPARE(f.GraphPaintbox->Puffer, ohne);
  }

  // A long view gets its figures once it rests: meanwhile the earlier ones stand in grey, and
  // the graph has the reference at once.
  void langeAnsicht()
  {
    TMAVOForm f;
    Oeffnen(f);
    f.A_Vergleichen->trigger();
    f.RepaintGraph_();
    auto* tabelle = f.VergleichsPanel->findChild<QTreeWidget*>("Vergleichstabelle");
    QCOMPARE(tabelle->topLevelItem(1)->text(2), QString("39.00 nT"));
    f.HintergrundAb = 100;
    f.ViewFrom = 0;
    f.ViewTo = 9;  // 10 rows × 2 sides × 2 pairs: at once
    f.RepaintGraph_();
    QVERIFY(tabelle->isEnabled());
    QCOMPARE(tabelle->topLevelItem(1)->text(2), QString("19.00 nT"));
    f.ViewTo = 99;
    f.RepaintGraph_();
    QVERIFY(!tabelle->isEnabled());
    QCOMPARE(tabelle->topLevelItem(1)->text(2), QString("19.00 nT"));
    QVERIFY(Pixel(f.GraphPaintbox->Puffer, Blass(f.Kanal(0)->Farbe).rgb()) > 100);
    QTRY_VERIFY(tabelle->isEnabled());
    QCOMPARE(tabelle->topLevelItem(1)->text(2), QString("39.00 nT"));
  }

  // The alignment as chosen: start, seconds typed (with a decimal comma), and seconds that are
  // no number, which are refused with a message.
  void ausrichtung_data()
  {
    QTest::addColumn<int>("art");
    QTest::addColumn<QString>("sekunden");
    QTest::addColumn<bool>("genommen");
    QTest::addColumn<double>("erwartet");
    QTest::newRow("start") << 1 << "" << true << 0.0;
    QTest::newRow("seconds") << 2 << "604800,5" << true << 604800.5;
    QTest::newRow("no number") << 2 << "eine Woche" << false << 0.0;
    QTest::newRow("no common time") << 2 << "60" << false << 0.0;
  }
  void ausrichtung()
  {
    QFETCH(int, art);
    QFETCH(QString, sekunden);
    QFETCH(bool, genommen);
    QFETCH(double, erwartet);
    TMAVOForm f;
    Oeffnen(f);
    antwort = [&](QDialog& d) {
      d.findChild<TRadioGruppe*>("Ausrichtung")->SetItemIndex(art);
      d.findChild<QLineEdit*>("Sekunden")->setText(sekunden);
      d.accept();
      return int(QDialog::Accepted);
    };
    f.A_Vergleichen->trigger();
    QCOMPARE(bool(f.Referenz), genommen);
    QCOMPARE(meldungen.isEmpty(), genommen);
    if (genommen) {
      QCOMPARE(int(f.ReferenzAusrichtung.Art), art);
      QCOMPARE(f.ReferenzAusrichtung.Sekunden, erwartet);
    }
  }

  // A file that is no log, or a cancelled dialog, leaves the window without a comparison.
  void abgelehnt()
  {
    TMAVOForm f;
    Oeffnen(f);
    QFile kein(dir.filePath("kein.txt"));
    QVERIFY(kein.open(QIODevice::WriteOnly));
    kein.write("\x01\x02 nothing");
    kein.close();
    datei = kein.fileName();
    f.A_Vergleichen->trigger();
    QVERIFY(!f.Referenz);
    QVERIFY(!meldungen.isEmpty());
    datei = vorher;
    antwort = [](QDialog&) { return int(QDialog::Rejected); };
    f.A_Vergleichen->trigger();
    QVERIFY(!f.Referenz);
  }

  // Opening another log ends the comparison; a report written meanwhile carries it.
  void andererLogUndBericht()
  {
    TMAVOForm f;
    Oeffnen(f);
    f.A_Vergleichen->trigger();
    QVERIFY(f.Referenz);
    TBerichtOptionen o;
    QVERIFY(f.BerichtWahl("Report", o));
    QVERIFY(o.Referenz);
    QCOMPARE(o.Referenz->Messung, f.Referenz.get());
    QVERIFY(!o.Graph.Referenz);  // the report's own graphs stay as they were
    QVERIFY(f.LadeDatei(vorher));
    QVERIFY(!f.Referenz);
    QVERIFY(!f.A_VergleichBeenden->isEnabled());
    TBerichtOptionen danach;
    QVERIFY(f.BerichtWahl("Report", danach));
    QVERIFY(!danach.Referenz);
  }

  // Open, compare, scroll, save: the saved log is the one saved without a comparison, byte
  // for byte, and the reference's file is untouched.
  void speichernOhneReferenz()
  {
    const QByteArray vorherInhalt = Inhalt(vorher);
    QByteArray gespeichert[2];
    for (int mit = 0; mit < 2; ++mit) {
      TMAVOForm f;
      Oeffnen(f);
      if (mit) {
        datei = vorher;
        f.A_Vergleichen->trigger();
        QVERIFY(f.Referenz);
      }
      f.A_Zoom_p->trigger();
      f.A_Right->trigger();
      f.RepaintGraph_();
      datei = dir.filePath(QString("gespeichert%1.txt").arg(mit));
      f.A_SaveAs->trigger();
      QCOMPARE(meldungen, QStringList());
      gespeichert[mit] = Inhalt(datei);
    }
    QVERIFY(gespeichert[0].size() > 1000);
    QCOMPARE(gespeichert[1], gespeichert[0]);
    QCOMPARE(Inhalt(vorher), vorherInhalt);
  }
};

QTEST_MAIN(TestMavoVergleich)
#include "tst_mavovergleich.moc"
