/*
 * Tests the GPS export dialog headless. They check its default and chosen settings and the time
 * shift it proposes when shown. They also paint the track preview and run the output file chooser
 * through DateiHook, which cleanup() resets after every test.
 */
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QtTest>

#include "gpsexportf.h"
#include "modal.h"

namespace {

// All times fall on 12 March 2024, so the track, log start, waypoint and audio starts can be
// compared directly.
TDateTime Zeit(int stunde, int minute)
{
  return EncodeDateTime({2024, 3, 12, stunde, minute, 0, 0});
}

// A track due east along a parallel, one point per minute from 10:00 to 10:20.
TPosDaten Track()
{
  // Builds 21 points, minutes 0 to 20, with longitude rising by 0.001 per point, so the longitude
  // bounds set after the loop are 9 and 9.02.
  TPosDaten p("log.txt");
  for (int i = 0; i <= 20; ++i) {
    TGeoPos g;
    g.Lat = 48;
    g.Lon = 9 + i * 0.001;
    g.Zeitpunkt = Zeit(10, i);
    p.Track.push_back(g);
    p.LatMin = p.LatMax = 48;
  }
  p.LonMin = 9;
  p.LonMax = 9.02;
  return p;
}

}  // namespace

class TestGPSExportF : public QObject {
  Q_OBJECT

 private slots:
  void cleanup() { DateiHook = nullptr; }

  void defaults()
  {
    TGPS_ExportF d;
    QCOMPARE(d.allekanCombo->count(), 2);
    QVERIFY(!d.getAlleKanaele());
    QCOMPARE(d.GetSkalierung(), 1.0);
    QCOMPARE(d.GetWertauswahl(), wa_max);
    // The step is returned as a fraction of a day: 0.1 s is 0.1 / 86400.
    QCOMPARE(d.GetZeitschritt(), 0.1 / 86400);
    QCOMPARE(d.GetZeitverschiebung(), 0.0);
    QCOMPARE(d.LogStart, 0.0);
    QVERIFY(d.AudioStarts.empty());
  }

  void choices_data()
  {
    QTest::addColumn<int>("alle");
    QTest::addColumn<int>("skala");
    QTest::addColumn<int>("wert");
    QTest::addColumn<int>("schritt");
    QTest::addColumn<bool>("alleErwartet");
    QTest::addColumn<double>("skalaErwartet");
    QTest::addColumn<int>("wertErwartet");
    QTest::addColumn<double>("schrittSek");
    // Combo index 0 picks all channels, the smallest scale 0.0001, minimum and 10 s. An index of
    // -1 leaves nothing selected, and the getters then give the same values as the defaults.
    QTest::newRow("all, smallest, minimum, 10 s")
        << 0 << 0 << 0 << 0 << true << 0.0001 << int(wa_min) << 10.0;
    QTest::newRow("selected, largest, average, 1 s")
        << 1 << 8 << 2 << 1 << false << 10000.0 << int(wa_avg) << 1.0;
    QTest::newRow("none") << -1 << -1 << 1 << -1 << false << 1.0 << int(wa_max) << 0.1;
  }
  void choices()
  {
    QFETCH(int, alle);
    QFETCH(int, skala);
    QFETCH(int, wert);
    QFETCH(int, schritt);
    QFETCH(bool, alleErwartet);
    QFETCH(double, skalaErwartet);
    QFETCH(int, wertErwartet);
    QFETCH(double, schrittSek);
    TGPS_ExportF d;
    d.allekanCombo->setCurrentIndex(alle);
    d.SkalierungBox->setCurrentIndex(skala);
    d.MinMaxCombo->setCurrentIndex(wert);
    d.ZeitschrittCombo->setCurrentIndex(schritt);
    // The shift is entered in seconds and read back in days, sign and fraction kept.
    d.Zeitverschiebungedit->setValue(-3600.5);
    QCOMPARE(d.getAlleKanaele(), alleErwartet);
    QCOMPARE(d.GetSkalierung(), skalaErwartet);
    QCOMPARE(int(d.GetWertauswahl()), wertErwartet);
    QCOMPARE(d.GetZeitschritt(), schrittSek / 86400);
    QCOMPARE(d.GetZeitverschiebung(), -3600.5 / 86400);
  }

  void defaultShiftOnShow()
  {
    TPosDaten p = Track();
    TGPS_ExportF d;
    d.PosDaten = &p;
    // The expected 7200 s is two whole hours, not the 7800 s between the two starts.
    d.LogStart = Zeit(12, 10);  // 2 h 10 min after the track's start
    d.FormShow();
    QCOMPARE(d.Zeitverschiebungedit->value(), 7200.0);
    TGeoPos w;
    w.Zeitpunkt = Zeit(10, 5);
    p.Wegpunkte.push_back(w);
    // With a waypoint at 10:05 and an audio start at 11:05:30, the proposed shift is exactly their
    // gap of 3630 s.
    d.AudioStarts = {Zeit(11, 5) + 30.0 / 86400};
    d.FormShow();
    QCOMPARE(d.Zeitverschiebungedit->value(), 3630.0);
  }

  // Green where the meter has values (10:05 to 10:10 in GPS time), red elsewhere.
  void preview()
  {
    TPosDaten p = Track();
    QImage bild(500, 300, QImage::Format_RGB32);
    auto malen = [&](double verschiebung) {
      bild.fill(Qt::white);
      QPainter maler(&bild);
      // The meter's values span 11:05 to 11:10 in its own clock; the shift passed in moves that
      // span onto the track's clock.
      PaintTrackVorschau(maler, bild.rect(), p, Zeit(11, 5), Zeit(11, 10), verschiebung);
    };
    // Points map to x = 50 + (lon − 9) / 0.02 · 400, y = 30 + 240 at the lowest latitude.
    auto farbe = [&](int minute) { return bild.pixelColor(50 + minute * 20 - 10, 270); };
    // A shift of 3600 s maps the meter span onto track minutes 5 to 10. Sampling x = 50 +
    // 20·minute − 10 lands halfway between that minute's point and the one before, so minutes 7
    // and 9 are green and 3 and 15 red.
    malen(3600.0 / 86400);
    QCOMPARE(farbe(3), QColor(255, 0, 0));
    QCOMPARE(farbe(7), QColor(0, 255, 0));
    QCOMPARE(farbe(9), QColor(0, 255, 0));
    QCOMPARE(farbe(15), QColor(255, 0, 0));
    malen(0);  // the clocks taken as equal: no point has values
    QCOMPARE(farbe(7), QColor(255, 0, 0));
    // The legend: "with data" in green above "without data" in red.
    auto hat = [&](const QColor& c, int oben) {
      for (int y = oben; y < oben + 20; ++y)
        for (int x = 0; x < 150; ++x)
          if (bild.pixelColor(x, y) == c) return true;
      return false;
    };
    QVERIFY(hat(QColor(0, 255, 0), 0));
    QVERIFY(!hat(QColor(255, 0, 0), 0));
    QVERIFY(hat(QColor(255, 0, 0), 20));
  }

  void outputChooser()
  {
    TGPS_ExportF d;
    d.InitialDir = "/daten";
    QString gefragt;
    // The hook answers only the save dialog, so the chosen name can come only from asking where to
    // write.
    DateiHook = [&](const QString&, const QString& filter, bool speichern) {
      gefragt = filter;
      return speichern ? QString("/daten/weg.kml") : QString();
    };
    d.FileNameButton->click();
    QVERIFY(gefragt.contains("*.kml"));
    QCOMPARE(d.FileNameEdit->text(), QString("/daten/weg.kml"));
  }
};

QTEST_MAIN(TestGPSExportF)
#include "tst_gpsexportf.moc"
