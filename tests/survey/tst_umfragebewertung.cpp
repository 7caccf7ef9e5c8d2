#include <QDir>
#include <QTemporaryDir>
#include <QtTest>
#include <numeric>

#include "logleser.h"
#include "sprache.h"
#include "umfragebewertung.h"
#include "umfragehilfe.h"
#include "umfrageordner.h"
#include "zahlformat.h"

using namespace umfragehilfe;

namespace {

const QDateTime Start(QDate(2024, 3, 12), QTime(20, 0));

// 100 samples of a B channel (20, 100, 500 nT): 50 below T1, 30 from T1, 15 from T2, 5 from
// T3. The 95th smallest is 200 nT: grade 2.
std::vector<double> Laut() { return Folge({{50, 10}, {30, 50}, {15, 200}, {5, 600}}); }
std::vector<double> Leise() { return Folge({{100, 5}}); }

TMessort Ort(const QString& datei, const std::string& name = {})
{
  TMessort o;
  o.Datei = datei.toStdString();
  o.Name = name;
  return o;
}

}  // namespace

class TestUmfrageBewertung : public QObject {
  Q_OBJECT
  QTemporaryDir tmp;

 private slots:
  void init() { Sprache = l_en; }

  // Known shares, the grade, the maximum and the 95 % value; each row equals the assessment of
  // the same log read on its own, also within hours.
  void summaryEqualsAssessment()
  {
    Schreibe(tmp.filePath("laut.txt").toStdString(),
             LogText("BE", {"X", "E"}, {Laut(), Folge({{100, 0.2}})}, Start, 600));
    Schreibe(tmp.filePath("leise.txt").toStdString(), LogText("B", {"X"}, {Leise()}, Start));
    TUmfrage u;
    u.Messorte = {Ort(tmp.filePath("leise.txt"), "Quiet"), Ort(tmp.filePath("laut.txt"))};
    u.Messorte[1].Stunden = LiesStunden("22:00-06:00");
    const std::vector<TMessortDaten> orte = LiesMessorte(u);
    QVERIFY(orte[0].Gelesen && orte[1].Gelesen);
    QCOMPARE(orte[1].Name, std::string("laut.txt"));

    // The whole log: the known shares.
    const TBewertung& b = orte[1].Ganz[0];
    QCOMPARE(b.N, int64_t(100));
    QCOMPARE(b.Anzahl, (std::array<int64_t, 4>{50, 30, 15, 5}));
    QCOMPARE(b.Note, 2);
    QCOMPARE(b.Max, 600.0);
    QCOMPARE(b.P95, 200.0);

    // Within the hours, as a single report assesses it.
    TMessung m(1);
    QCOMPARE(LadeDatei(m, tmp.filePath("laut.txt").toStdString()).Art, TLadeArt::Gelesen);
    const int32_t n = int32_t(m.Zeiten.size());
    const std::vector<TBewertung> einzeln = BewerteKanaele(m, {0, 1}, 0, n - 1, LiesStunden("22:00-06:00"));
    QCOMPARE(orte[1].Bewertet.size(), size_t(2));
    for (size_t k = 0; k < 2; ++k) {
      QCOMPARE(orte[1].Bewertet[k].N, einzeln[k].N);
      QCOMPARE(orte[1].Bewertet[k].Anzahl, einzeln[k].Anzahl);
      QCOMPARE(orte[1].Bewertet[k].P95, einzeln[k].P95);
      QCOMPARE(orte[1].Bewertet[k].Note, einzeln[k].Note);
    }
    QVERIFY(orte[1].Bewertet[0].N < 100);  // 10 minutes apart from 20:00: not all in the night

    // Edges per hour as `zyvtool stats` gives them: 1000 columns over the whole log.
    m.ViewFrom = 0;
    m.ViewTo = n - 1;
    m.makestats(true, 1000);
    QCOMPARE(orte[1].FlankenRate[0], m.Kanal(0)->Stats.FlankenRate);

    const auto zeilen = Uebersicht(orte, true);
    QCOMPARE(zeilen.size(), size_t(3));
    QCOMPARE(zeilen[0].Ort, size_t(1));  // the loud place first
    QCOMPARE(zeilen.back().Ort, size_t(0));
    const auto reihe = Uebersicht(orte, false);
    QCOMPARE(reihe[0].Ort, size_t(0));
    QCOMPARE(reihe[0].Kanalname, std::string("X"));
    QCOMPARE(reihe[0].AbT1, 0.0);
    QCOMPARE(reihe[0].Bewertung->Note, 0);
  }

  // A place whose file is missing, or is no log, is said by name; the others are read.
  void missingAndRefusedPlaces()
  {
    Schreibe(tmp.filePath("gut.txt").toStdString(), LogText("B", {"X"}, {Leise()}, Start));
    Schreibe(tmp.filePath("kaputt.txt").toStdString(), "this is no log\n1;2;3\n");
    TUmfrage u;
    u.Messorte = {Ort(tmp.filePath("fehlt.txt"), "Attic"), Ort(tmp.filePath("kaputt.txt")),
                  Ort(tmp.filePath("gut.txt")), Ort(tmp.filePath("kaputt.4PM"))};
    Schreibe(tmp.filePath("kaputt.4PM").toStdString(), "BB;x\n");
    const std::vector<TMessortDaten> orte = LiesMessorte(u);
    QVERIFY(!orte[0].Gelesen);
    QVERIFY2(QString::fromStdString(orte[0].Fehler).contains("Place \"Attic\": the file"), orte[0].Fehler.c_str());
    QVERIFY(QString::fromStdString(orte[0].Fehler).contains("fehlt.txt"));
    QVERIFY(!orte[1].Gelesen);
    QVERIFY(QString::fromStdString(orte[1].Fehler).contains("kaputt.txt"));
    QVERIFY(orte[2].Gelesen);
    QVERIFY(!orte[3].Gelesen);
    QVERIFY(QString::fromStdString(orte[3].Fehler).contains("kaputt.4PM"));
    const auto zeilen = Uebersicht(orte, true);
    QCOMPARE(zeilen.size(), size_t(1));
    QCOMPARE(zeilen[0].Ort, size_t(2));
  }

  // A multi-point place is graded by its largest |point value|, without time-based figures.
  void multiPointPlace()
  {
    TUmfrage u;
    u.Messorte = {Ort(QStringLiteral(ZYV_EXAMPLES "/kinderzimmer.4PM"))};
    const std::vector<TMessortDaten> orte = LiesMessorte(u);
    QVERIFY(orte[0].Mehrpunkt());
    QVERIFY(!orte[0].Datensaetze.empty());
    for (size_t i = 0; i < orte[0].Datensaetze.size(); ++i) {
      const TMPDataSet& d = *orte[0].Datensaetze[i];
      double gross = 0;
      for (int p = 0; p < d.Punkte(); ++p) gross = std::max(gross, std::fabs(d.Wert(p)));
      const TBewertung& b = orte[0].Bewertet[i];
      QCOMPARE(b.Max, gross);
      QCOMPARE(b.N, int64_t(d.Punkte()));
      QCOMPARE(b.Note, b.MitSchwellen ? Band(gross, b.Schwellen) : -1);
    }
    for (const TUebersichtZeile& z : Uebersicht(orte, true)) {
      QCOMPARE(z.AbT1, -1.0);
      QCOMPARE(z.AbT2, -1.0);
    }
    const std::string tsv = UebersichtTSV(orte, Uebersicht(orte, false));
    const QStringList zeilen = QString::fromStdString(tsv).split('\n', Qt::SkipEmptyParts);
    QCOMPARE(zeilen.size(), int(orte[0].Datensaetze.size()) + 1);
    const QStringList f = zeilen[1].split('\t');
    QCOMPARE(f.size(), 10);
    QCOMPARE(f[1], QString("B 3D"));
    QCOMPARE(f[5], QString());  // no 95 % value
    QCOMPARE(f[7], QString());
    QCOMPARE(f[9], QString());
  }

  // The TSV: exact numbers, and names that cannot break a line or a column.
  void tsv()
  {
    Schreibe(tmp.filePath("t.txt").toStdString(), LogText("B", {"X"}, {Laut()}, Start));
    TUmfrage u;
    u.Messorte = {Ort(tmp.filePath("t.txt"), "Bed\thead\r\nfoot")};
    const auto orte = LiesMessorte(u);
    const QStringList zeilen =
        QString::fromStdString(UebersichtTSV(orte, Uebersicht(orte, true))).split('\n', Qt::SkipEmptyParts);
    QCOMPARE(zeilen[0], QString("Messort\tKanal\tEinheit\tN\tMax\tP95\tNote\tUeberT1\tUeberT2\tFlankenRate"));
    QCOMPARE(zeilen.size(), 2);
    const QStringList f = zeilen[1].split('\t');
    QCOMPARE(f.size(), 10);
    QCOMPARE(f[0], QString("Bed head  foot"));
    QCOMPARE(f[2], QString("nT"));
    QCOMPARE(f[3], QString("100"));
    QCOMPARE(f[4].toDouble(), 600.0);
    QCOMPARE(f[5].toDouble(), 200.0);
    QCOMPARE(f[6], QString("2"));
    QCOMPARE(f[7].toDouble(), 50.0);
    QCOMPARE(f[8].toDouble(), 20.0);
    QCOMPARE(f[9], QString::fromStdString(FloatToStr17(orte[0].FlankenRate[0])));
  }

  // A folder: logs by first sample, multi-point files after them by name, the rest listed;
  // subfolders are not entered.
  // A place's "before" log, aligned as the survey file says: the shift and the rows compared.
  // Before: 240 rows a minute apart from 21:00 seven days earlier; after: 240 from 22:00.
  void beforeLog_data()
  {
    QTest::addColumn<QString>("align");
    QTest::addColumn<qint64>("sekunden");  // the shift of the "before" log
    QTest::addColumn<QList<int>>("zeilen");  // before from, to; after from, to; empty: none
    const qint64 woche = 7 * 86400;
    QTest::newRow("day") << "day" << woche << QList<int>{60, 239, 0, 179};
    QTest::newRow("start") << "start" << woche + 3600 << QList<int>{0, 239, 0, 239};
    QTest::newRow("seconds, partly") << QString::number(woche + 5400) << woche + 5400
                                     << QList<int>{0, 209, 30, 239};
    QTest::newRow("seconds, none") << "-60" << qint64(-60) << QList<int>{};
  }
  void beforeLog()
  {
    QFETCH(QString, align);
    QFETCH(qint64, sekunden);
    QFETCH(QList<int>, zeilen);
    QTemporaryDir dir;
    const QDateTime nach(QDate(2024, 3, 19), QTime(22, 0));
    Schreibe(dir.filePath("vorher.txt").toStdString(),
             LogText("B", {"X"}, {Folge({{120, 10}, {72, 50}, {36, 200}, {12, 600}})},
                     nach.addDays(-7).addSecs(-3600), 60));
    Schreibe(dir.filePath("nachher.txt").toStdString(),
             LogText("B", {"X"}, {Folge({{216, 10}, {24, 30}})}, nach, 60));
    const TUmfrageLesen l = LiesUmfrage(
        "[survey]\n[place]\nname=Bedroom\nfile=nachher.txt\nbefore=vorher.txt\nalign=" + align.toStdString() + "\n",
        dir.path().toStdString());
    QVERIFY(l.Meldungen.empty());
    const std::vector<TMessortDaten> orte = LiesMessorte(l.Umfrage);
    const TMessortDaten& d = orte[0];
    QVERIFY(d.Gelesen && d.Vorher && d.Vergleich);
    QVERIFY(d.VorherFehler.empty());
    const TVergleich& v = *d.Vergleich;
    QCOMPARE(v.Verschiebung, sekunden * 1000);
    QCOMPARE(v.Zeilen.size(), size_t(1));
    QCOMPARE(VorherBewertung(d, 0), &v.Zeilen[0].Vorher);
    QCOMPARE(v.Gemeinsam.Leer, zeilen.isEmpty());
    if (zeilen.isEmpty()) return;
    QCOMPARE((QList<int>{v.Gemeinsam.VorherVon, v.Gemeinsam.VorherBis, v.Gemeinsam.NachherVon,
                         v.Gemeinsam.NachherBis}),
             zeilen);
    const TBewertung &a = v.Zeilen[0].Vorher, &b = v.Zeilen[0].Nachher;
    QCOMPARE(a.N, int64_t(zeilen[1] - zeilen[0] + 1));
    QCOMPARE(b.N, int64_t(zeilen[3] - zeilen[2] + 1));
    // The summary stays the place's own, over its whole log.
    QCOMPARE(d.Bewertet[0].N, int64_t(240));
    if (align != "start") return;
    // Both whole: the known shares and grades.
    QCOMPARE(a.Anzahl, (std::array<int64_t, 4>{120, 72, 36, 12}));
    QCOMPARE(a.Note, 2);
    QCOMPARE(b.Anzahl, (std::array<int64_t, 4>{216, 24, 0, 0}));
    QCOMPARE(b.Note, 1);
  }

  // A "before" log that is missing or no log is said, naming place and file; the place is
  // read and summed up as it is, without comparison. Without MitVorher none is read.
  void beforeLogMissing()
  {
    QTemporaryDir dir;
    Schreibe(dir.filePath("gut.txt").toStdString(), LogText("B", {"X"}, {Laut()}, Start, 60));
    Schreibe(dir.filePath("kaputt.txt").toStdString(), "this is no log\n1;2;3\n");
    TUmfrage u;
    u.Messorte = {Ort(dir.filePath("gut.txt"), "Bedroom"), Ort(dir.filePath("gut.txt")),
                  Ort(dir.filePath("gut.txt"), "Office")};
    u.Messorte[0].Vorher = dir.filePath("fehlt.txt").toStdString();
    u.Messorte[1].Vorher = dir.filePath("kaputt.txt").toStdString();
    u.Messorte[2].Vorher = dir.filePath("gut.txt").toStdString();
    std::vector<TMessortDaten> orte = LiesMessorte(u);
    for (const TMessortDaten& d : orte) QVERIFY(d.Gelesen && d.Bewertet.size() == 1);
    const QString f0 = QString::fromStdString(orte[0].VorherFehler), f1 = QString::fromStdString(orte[1].VorherFehler);
    QVERIFY2(f0.startsWith("Place \"Bedroom\": the \"before\" log") && f0.contains("fehlt.txt"), qPrintable(f0));
    // The name from the log's file, as the place is shown.
    QVERIFY2(f1.startsWith("Place \"gut.txt\"") && f1.contains("kaputt.txt"), qPrintable(f1));
    QVERIFY(!orte[0].Vergleich && !orte[0].Vorher && !orte[1].Vergleich && !orte[1].Vorher);
    QVERIFY(orte[2].Vergleich && orte[2].VorherFehler.empty());
    QCOMPARE(VorherBewertung(orte[0], 0), nullptr);
    QCOMPARE(Uebersicht(orte, false).size(), size_t(3));

    TUmfrageOptionen o;
    o.MitVorher = false;
    orte = LiesMessorte(u, o);
    for (const TMessortDaten& d : orte) {
      QVERIFY(d.Gelesen);
      QVERIFY(!d.Vorher);
      QVERIFY(!d.Vergleich);
      QVERIFY2(d.VorherFehler.empty(), d.VorherFehler.c_str());
    }
  }

  void folderScan()
  {
    QTemporaryDir d;
    const auto pfad = [&d](const char* n) { return d.filePath(n).toStdString(); };
    Schreibe(pfad("a_spaet.txt"), LogText("B", {"X"}, {Leise()}, Start.addDays(30)));
    Schreibe(pfad("z_frueh.txt"), LogText("B", {"X"}, {Leise()}, Start));
    Schreibe(pfad("notiz.txt"), "shopping list\nmilk\n");
    Schreibe(pfad("bild.png"), "\x89PNG");
    QVERIFY(QFile::copy(ZYV_EXAMPLES "/kinderzimmer.4PM", d.filePath("b.4PM")));
    QVERIFY(QFile::copy(ZYV_EXAMPLES "/buero.6PM", d.filePath("a.6PM")));
    QVERIFY(QDir(d.path()).mkdir("unter"));
    Schreibe(pfad("unter/x.txt"), LogText("B", {"X"}, {Leise()}, Start));
    const TOrdnerMessorte erg = OrdnerMessorte(d.path().toStdString());
    QVERIFY(erg.Gelesen);
    QStringList namen;
    for (const TMessort& o : erg.Messorte) namen << QFileInfo(QString::fromStdString(o.Datei)).fileName();
    QCOMPARE(namen, (QStringList{"z_frueh.txt", "a_spaet.txt", "a.6PM", "b.4PM"}));
    QStringList ueber;
    for (const std::string& s : erg.Uebersprungen) ueber << QString::fromStdString(s);
    QCOMPARE(ueber.size(), 2);
    QVERIFY(ueber.join('\n').contains("bild.png"));
    QVERIFY(ueber.join('\n').contains("notiz.txt: not a log"));

    const TOrdnerMessorte fehlt = OrdnerMessorte(d.filePath("nirgends").toStdString());
    QVERIFY(!fehlt.Gelesen);
    QVERIFY(QString::fromStdString(fehlt.Fehler).contains("nirgends"));
  }
};

QTEST_GUILESS_MAIN(TestUmfrageBewertung)
#include "tst_umfragebewertung.moc"
