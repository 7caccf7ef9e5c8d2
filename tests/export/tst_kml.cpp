/*
 * Tests for the KML export. KanalPunkte reduces a channel's samples to one value per time step.
 * AddKanal and AddKommentarPunkt write styles and placemarks into the QDomDocument held in
 * TPosDaten, and ErzeugeKML does this for a whole TMessung. SpeichereKML writes the result to a
 * file, and StandardZeitverschiebung and KMLDateiname are checked on their own. Positions come
 * from the Aequator track, whose longitude equals the minutes after 08:00 and whose latitude stays
 * 0, so each coordinate's longitude reads directly as a time.
 */
#include <QDomDocument>
#include <QTemporaryDir>
#include <QtTest>
#include <cmath>

#include "kanalpunkte.h"
#include "kmlexport.h"
#include "kommentar.h"
#include "testmessung.h"
#include "vollesmedium.h"

namespace {

struct TPunkt {
  double Wert;
  TDateTime Zeit;
};

std::vector<TPunkt> Punkte(const TKanal& k, TWertAuswahl a, double schrittSek,
                           const std::vector<TDateTime>& z)
{
  std::vector<TPunkt> p;
  // The step is given in seconds and passed on in days; each value and time that the callback
  // receives is appended in order.
  KanalPunkte(k, a, schrittSek / 86400, z, [&](double w, TDateTime t) { p.push_back({w, t}); });
  return p;
}

// A track along the equator: longitude = minutes after 08:00:00 on 12.03.2024.
TPosDaten Aequator(const std::string& name = "log.txt")
{
  TPosDaten p(name);
  const TDateTime start = EncodeDateTime({2024, 3, 12, 8, 0, 0, 0});
  for (int i = 0; i <= 600; ++i) {
    TGeoPos g;
    g.Zeitpunkt = start + i / 1440.0;
    g.Lon = i;
    p.Track.push_back(g);
  }
  return p;
}

QStringList Kinder(const QDomElement& e)
{
  QStringList namen;
  for (QDomElement k = e.firstChildElement(); !k.isNull(); k = k.nextSiblingElement())
    namen << k.tagName();
  return namen;
}

// Samples about every 0.1 s that never fall exactly on a step's boundary.
void ZehntelSekunden(TMessung& m, int n)
{
  Zeitbasis(m, n, 0.1);
  // Every sample after the first moves 0.05 s later, which puts sample 10, for example, at 1.05 s.
  for (int i = 1; i < n; ++i) m.Zeiten[size_t(i)] += 0.05 / 86400;
}

// The numbers of a coordinates text, line by line.
QList<QList<double>> Koordinaten(const QString& text)
{
  QList<QList<double>> z;
  for (const QString& zeile : text.split('\n', Qt::SkipEmptyParts)) {
    z.append(QList<double>());
    for (const QString& zahl : zeile.split(',')) z.back() << zahl.toDouble();
  }
  return z;
}

bool Nahe(const QList<QList<double>>& a, const QList<QList<double>>& b)
{
  // The lists count as near only when they have the same shape and every pair of numbers differs
  // by at most 1e-6.
  if (a.size() != b.size()) return false;
  for (int i = 0; i < a.size(); ++i) {
    if (a[i].size() != b[i].size()) return false;
    for (int j = 0; j < a[i].size(); ++j)
      if (std::fabs(a[i][j] - b[i][j]) > 1e-6) return false;
  }
  return true;
}

QDomElement Document(const TPosDaten& p)
{
  // The Document element directly under the KML root.
  return p.Dokument.documentElement().firstChildElement("Document");
}

}  // namespace

class TestKML : public QObject {
  Q_OBJECT

 private slots:
  // Samples every 0.1 s, 1 s steps: each point after the first carries the largest value since
  // the previous point at the time of the sample that held it.
  void maximumPerStep()
  {
    TMessung m(1);
    ZehntelSekunden(m, 31);
    // Values cycle through 0, 1, 2, except 50 at sample 4 and 30 at sample 17, which must win
    // their steps.
    TKanal* k = Kanal(m, "X", 'B', [](int i) { return i == 4 ? 50 : i == 17 ? 30 : i % 3; });
    const auto p = Punkte(*k, wa_max, 1, m.Zeiten);
    QCOMPARE(p.size(), size_t(4));  // at samples 0, 10, 20, 30
    QCOMPARE(p[0].Wert, 0.0);
    QCOMPARE(p[1].Wert, 50.0);
    QCOMPARE(p[1].Zeit, m.Zeiten[4]);
    QCOMPARE(p[2].Wert, 30.0);
    QCOMPARE(p[2].Zeit, m.Zeiten[17]);
    // The last step holds samples 21..30, whose cycle peaks at 2.
    QCOMPARE(p[3].Wert, 2.0);
  }

  void averageAndMinimumPerStep()
  {
    TMessung m(1);
    ZehntelSekunden(m, 21);
    TKanal* k = Kanal(m, "X", 'B', [](int i) { return i + 1; });
    k->Marken[15] = 1;  // a faulty row never counts
    const auto mittel = Punkte(*k, wa_avg, 1, m.Zeiten);
    QCOMPARE(mittel.size(), size_t(3));
    QCOMPARE(mittel[1].Wert, 6.5);               // samples 1..10 hold 2..11
    QCOMPARE(mittel[2].Wert, (165.0 - 16) / 9);  // 12..21 without 16
    // The average is stamped half a step, 0.5 s, before the step's last sample.
    QCOMPARE(mittel[2].Zeit, m.Zeiten[20] - 0.5 / 86400);
    const auto minimum = Punkte(*k, wa_min, 1, m.Zeiten);
    // The minimum carries the time of the sample that holds it, sample 1 with value 2.
    QCOMPARE(minimum[1].Wert, 2.0);
    QCOMPARE(minimum[1].Zeit, m.Zeiten[1]);
  }

  void styleAndPlacemark()
  {
    TMessung m(1);
    Zeitbasis(m, 3, 60);
    TKanal* k = Kanal(m, "E & B", 'B', [](int i) { return i * 10; });
    TPosDaten p = Aequator();
    // Red 255, 0, 0 appears in blue-green-red order, in the style id Stil0000FF and in the line
    // color FF0000FF.
    p.AddKanal(*k, RGBFarbe(255, 0, 0), 0.5, wa_max, 10.0 / 86400, 0, m.Zeiten);
    const QDomElement doc = Document(p);
    QCOMPARE(Kinder(doc), QStringList({"name", "Style", "Placemark"}));
    QCOMPARE(doc.firstChildElement("name").text(), QString("log.txt"));
    const QDomElement stil = doc.firstChildElement("Style");
    QCOMPARE(stil.attribute("id"), QString("Stil0000FF"));
    QCOMPARE(Kinder(stil), QStringList({"LineStyle", "PolyStyle"}));
    QCOMPARE(Kinder(stil.firstChildElement("LineStyle")), QStringList({"color", "width"}));
    QCOMPARE(stil.firstChildElement("LineStyle").firstChildElement("color").text(),
             QString("FF0000FF"));
    QCOMPARE(stil.firstChildElement("LineStyle").firstChildElement("width").text(), QString("1"));
    QCOMPARE(stil.firstChildElement("PolyStyle").firstChildElement("color").text(),
             QString("800000FF"));
    const QDomElement pm = doc.firstChildElement("Placemark");
    QCOMPARE(Kinder(pm), QStringList({"styleUrl", "name", "LineString"}));
    QCOMPARE(pm.firstChildElement("styleUrl").text(), QString("#Stil0000FF"));
    // The ampersand in the channel name survives the round trip through the DOM unchanged.
    QCOMPARE(pm.firstChildElement("name").text(), QString("E & B"));
    const QDomElement ls = pm.firstChildElement("LineString");
    QCOMPARE(Kinder(ls), QStringList({"extrude", "tessellate", "altitudeMode", "coordinates"}));
    QCOMPARE(ls.firstChildElement("altitudeMode").text(), QString("relativeToGround"));
    const QString punkte = ls.firstChildElement("coordinates").text();
    QCOMPARE(punkte.count('\n'), 3);
    // Three samples a minute apart land at longitudes 0, 1 and 2, and their values 0, 10 and 20
    // become heights 0, 5 and 10.
    QVERIFY2(Nahe(Koordinaten(punkte), {{0, 0, 0}, {1, 0, 5}, {2, 0, 10}}), qPrintable(punkte));
  }

  void timeShift()
  {
    TMessung m(1);
    Zeitbasis(m, 2, 60);
    TKanal* k = Kanal(m, "X", 'B', [](int) { return 1; });
    TPosDaten p = Aequator();
    // The meter's clock is 3 minutes ahead of the GPS clock.
    p.AddKanal(*k, 0, 1, wa_max, 10.0 / 86400, 180.0 / 86400, m.Zeiten);
    // The comment's own shift of -120 s moves sample 1 from 08:01 to 08:03, longitude 3; the point
    // has no height.
    p.AddKommentarPunkt("hier", -120.0 / 86400, m.Zeiten[1]);
    const QDomElement doc = Document(p);
    const QString linie = doc.firstChildElement("Placemark")
                              .firstChildElement("LineString")
                              .firstChildElement("coordinates")
                              .text();
    // At most one point spacing before the track's start.
    QVERIFY2(Nahe(Koordinaten(linie), {{-1, 0, 1}, {-1, 0, 1}}), qPrintable(linie));
    const QDomElement punkt = doc.lastChildElement("Placemark");
    QCOMPARE(Kinder(punkt), QStringList({"name", "Point"}));
    QCOMPARE(punkt.firstChildElement("name").text(), QString("hier"));
    const QString ort = punkt.firstChildElement("Point").firstChildElement("coordinates").text();
    QVERIFY2(Nahe(Koordinaten(ort), {{3, 0}}), qPrintable(ort));
  }

  void piecesOf31999_data()
  {
    QTest::addColumn<int>("punkte");
    QTest::addColumn<QList<int>>("stuecke");
    // A placemark takes at most 31999 points, so 32000 samples split into 31999 and 1. Exactly
    // 31999 still produces a second, empty placemark.
    QTest::newRow("one more") << 32000 << QList<int>{31999, 1};
    QTest::newRow("exactly") << 31999 << QList<int>{31999, 0};
    QTest::newRow("two and a bit") << 64000 << QList<int>{31999, 31999, 2};
  }
  void piecesOf31999()
  {
    QFETCH(int, punkte);
    QFETCH(QList<int>, stuecke);
    TMessung m(1);
    // Samples 0.5 s apart with 0.1 s steps give one point per sample, so the last height must
    // equal punkte - 1.
    Zeitbasis(m, punkte, 0.5);
    TKanal* k = Kanal(m, "X", 'B', [](int i) { return i; });
    TPosDaten p = Aequator();
    p.AddKanal(*k, 0, 1, wa_max, 0.1 / 86400, 0, m.Zeiten);
    QList<int> gefunden;
    QString letzte;
    for (QDomElement pm = Document(p).firstChildElement("Placemark"); !pm.isNull();
         pm = pm.nextSiblingElement("Placemark")) {
      QCOMPARE(pm.firstChildElement("name").text(), QString("X"));
      const QString text =
          pm.firstChildElement("LineString").firstChildElement("coordinates").text();
      gefunden << int(text.count('\n'));
      // Because the text ends with a line feed, section -2 is its last line; an empty placemark
      // keeps the previous value of letzte.
      if (!text.isEmpty()) letzte = text.section('\n', -2, -2);
    }
    QCOMPARE(gefunden, stuecke);
    QVERIFY2(letzte.endsWith("," + QString::number(punkte - 1)), qPrintable(letzte));
  }

  void commentsAndChannels()
  {
    TMessung m(1);
    Zeitbasis(m, 5, 60);
    Kanal(m, "X", 'B', [](int) { return 1; });
    // Y, created with false, gets a style only when AlleKanaele is set.
    Kanal(
        m, "Y", 'B', [](int) { return 2; }, false);
    m.Kanal(0)->Farbe = 0x123456;
    m.Kanal(1)->Farbe = 0xABCDEF;
    // Comment names: the encoded two-line text becomes one line without its trailing blank, the
    // empty comment is dropped, and a leading C is removed together with quotes and commas, so
    // CA,"B C",D gives A B C D.
    m.AddKommentar(KommentarKodieren("Zeile 1\r\nZeile 2 "), 1);
    m.AddKommentar("", 2);  // removed
    m.AddKommentar("CA,\"B C\",D", 3);
    m.AddKommentar("plain", 4);
    for (const bool alle : {false, true}) {
      TPosDaten p = Aequator();
      TKMLOptionen o;
      o.AlleKanaele = alle;
      ErzeugeKML(p, m, o);
      QStringList stile, namen;
      for (QDomElement e = Document(p).firstChildElement(); !e.isNull();
           e = e.nextSiblingElement()) {
        if (e.tagName() == "Style") stile << e.attribute("id");
        if (e.tagName() == "Placemark" && !e.firstChildElement("Point").isNull())
          namen << e.firstChildElement("name").text();
      }
      QCOMPARE(stile, alle ? QStringList({"Stil123456", "StilABCDEF"}) : QStringList("Stil123456"));
      QCOMPARE(namen, QStringList({"Zeile 1 Zeile 2", "A B C D", "plain"}));
    }
  }

  void writeAndReadBack()
  {
    QTemporaryDir dir;
    TMessung m(1);
    Zeitbasis(m, 3, 60);
    Kanal(m, "X", 'B', [](int i) { return i; });
    TPosDaten p = Aequator("demo.txt");
    ErzeugeKML(p, m, TKMLOptionen());
    const QString datei = dir.filePath("out.kml");
    const TKMLErgebnis erg = p.SpeichereKML(datei.toStdString());
    QVERIFY2(erg.Geschrieben, erg.Meldung.c_str());
    QFile f(datei);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QByteArray text = f.readAll();
    // The file starts with an XML declaration naming utf-8 and parses, with namespace processing,
    // into a kml root in the KML 2.2 namespace.
    QVERIFY(text.startsWith("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<kml"));
    QDomDocument d;
    QVERIFY(d.setContent(text, true));
    QCOMPARE(d.documentElement().tagName(), QString("kml"));
    QCOMPARE(d.documentElement().namespaceURI(), QString("http://www.opengis.net/kml/2.2"));
    QCOMPARE(d.documentElement().firstChildElement("Document").firstChildElement("name").text(),
             QString("demo.txt"));
    // Only out.kml remains in the directory after saving.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList("out.kml"));
  }

  void unwritableKeepsNothing()
  {
    TPosDaten p = Aequator();
    // A missing directory fails with a message that starts with the path.
    const TKMLErgebnis erg = p.SpeichereKML("/nonexistent/dir/out.kml");
    QVERIFY(!erg.Geschrieben);
    QVERIFY2(QString::fromStdString(erg.Meldung).startsWith("/nonexistent/dir/out.kml: "),
             erg.Meldung.c_str());
  }

  // A disk that fills up half-way: a message, the old file as it was, nothing left behind.
  void fullDiskKeepsTheOldFile()
  {
    QTemporaryDir dir;
    const QString datei = dir.filePath("out.kml");
    {
      QFile alt(datei);
      QVERIFY(alt.open(QIODevice::WriteOnly));
      // The file first holds the three bytes old.
      alt.write("old");
    }
    TMessung m(1);
    Zeitbasis(m, 400, 60);
    Kanal(m, "X", 'B', [](int i) { return i; });
    TPosDaten p = Aequator("demo.txt");
    ErzeugeKML(p, m, TKMLOptionen());
    TKMLErgebnis erg;
    {
      // The block scope ends voll's lifetime right after the save, before the file is checked.
      const TVollesMedium voll(2000);
      erg = p.SpeichereKML(datei.toStdString());
    }
    QVERIFY(!erg.Geschrieben);
    QVERIFY2(QString::fromStdString(erg.Meldung).startsWith(datei + ": "), erg.Meldung.c_str());
    QFile f(datei);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), QByteArray("old"));
    // The old content is intact, and no second file is left beside it.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList("out.kml"));
  }

  void defaultTimeShift_data()
  {
    // The rows fit a shift in whole hours with the remainder dropped toward zero: 130 min gives 2
    // h, 59 min gives 0, and -200 min gives -3 h.
    QTest::addColumn<double>("logNachTrack");  // minutes
    QTest::addColumn<double>("sekunden");
    QTest::newRow("2 h 10 min") << 130.0 << 7200.0;
    QTest::newRow("20 min") << 20.0 << 0.0;
    QTest::newRow("59 min") << 59.0 << 0.0;
    QTest::newRow("61 min") << 61.0 << 3600.0;
    QTest::newRow("-3 h 20 min") << -200.0 << -10800.0;
  }
  void defaultTimeShift()
  {
    QFETCH(double, logNachTrack);
    QFETCH(double, sekunden);
    const TPosDaten p = Aequator();
    const TDateTime log = p.Track[0].Zeitpunkt + logNachTrack / 1440;
    QVERIFY(std::fabs(StandardZeitverschiebung({}, p, log) - sekunden) < 1e-6);
  }

  void defaultTimeShiftFromWaypoint()
  {
    TPosDaten p = Aequator();
    TGeoPos w;
    w.Zeitpunkt = p.Track[10].Zeitpunkt;
    p.Wegpunkte.push_back(w);
    // With log time 0, the 95 s shift comes from the recording's distance to the waypoint's time.
    const double s = StandardZeitverschiebung({w.Zeitpunkt + 95.0 / 86400}, p, 0);
    QVERIFY(std::fabs(s - 95) < 1e-6);
    // Without recordings the waypoint does not count.
    QCOMPARE(StandardZeitverschiebung({}, p, p.Track[0].Zeitpunkt), 0.0);
  }

  void outputName()
  {
    // The extension is replaced by kml, and a name without a point becomes just kml.
    QCOMPARE(QString::fromStdString(KMLDateiname("/a/b/Track.GPX")), QString("/a/b/Track.kml"));
    QCOMPARE(QString::fromStdString(KMLDateiname("x")), QString("kml"));
  }
};

QTEST_GUILESS_MAIN(TestKML)
#include "tst_kml.moc"
