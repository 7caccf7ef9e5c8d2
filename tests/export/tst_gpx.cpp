/*
 * Tests for reading GPX data into TPosDaten and for looking up a position at a given time. Punkt
 * writes one point element with lat, lon, ele and time, and Gpx wraps content in the root element;
 * Track builds a TPosDaten directly, without any XML. LadeGPXDaten parses a byte array and fills
 * Track, Wegpunkte and the Lat/Lon bounds; its TGPXErgebnis reports whether the data was read, a
 * message, and how many points were skipped. LadeGPX does the same from a file path. PositionBei
 * then interpolates lat and lon out of Track for a time.
 */
#include <QtTest>
#include <cmath>

#include "posdaten.h"
#include "zahlformat.h"

namespace {

// A TDateTime counts in days, so one minute is 1/1440 and one second 1/86400.
TDateTime Zeit(int stunde, int minute, int sekunde)
{
  return EncodeDateTime({2012, 5, 14, stunde, minute, sekunde, 0});
}

QByteArray Punkt(const char* name, double lat, double lon, const QString& zeit)
{
  // Coordinates get six decimals, and the given name is used for both the opening and the closing
  // tag.
  return QString("<%1 lat=\"%2\" lon=\"%3\"><ele>1</ele><time>%4</time></%1>\n")
      .arg(name)
      .arg(lat, 0, 'f', 6)
      .arg(lon, 0, 'f', 6)
      .arg(zeit)
      .toUtf8();
}

QByteArray Gpx(const QByteArray& inhalt)
{
  return "<?xml version=\"1.0\"?>\n<gpx version=\"1.1\" "
         "xmlns=\"http://www.topografix.com/GPX/1/1\">\n" +
         inhalt + "</gpx>\n";
}

// A track of `n` points one minute apart whose latitude is f(minute) and longitude 2·f.
template <typename F>
TPosDaten Track(int n, F f)
{
  TPosDaten p("t");
  for (int i = 0; i < n; ++i) {
    TGeoPos g;
    // Point i lies i minutes after 10:00:00.
    g.Zeitpunkt = Zeit(10, 0, 0) + i / 1440.0;
    g.Lat = f(i);
    g.Lon = 2 * f(i);
    p.Track.push_back(g);
  }
  return p;
}

}  // namespace

class TestGPX : public QObject {
  Q_OBJECT

 private slots:
  void firstSegmentAndWaypoints()
  {
    TPosDaten p("x");
    // The second track point writes its time with a blank instead of T, and the waypoint's 48.5
    // and 9.25 take part in the bounds.
    const TGPXErgebnis e = p.LadeGPXDaten(
        Gpx(Punkt("wpt", 48.5, 9.25, "2012-05-14T10:00:00Z") + "<trk><name>a</name><trkseg>\n" +
            Punkt("trkpt", 48.1, 9.1, "2012-05-14T10:22:33Z") +
            Punkt("trkpt", 48.2, 9.2, "2012-05-14 10:22:34") + "</trkseg><trkseg>" +
            Punkt("trkpt", 50, 12, "2012-05-14T11:00:00Z") + "</trkseg></trk>\n<trk><trkseg>" +
            Punkt("trkpt", 47.9, 8.9, "2012-05-14T10:30:00Z") + "</trkseg></trk>"));
    QVERIFY2(e.Gelesen, e.Meldung.c_str());
    QCOMPARE(e.Uebersprungen, 0);
    QCOMPARE(p.Wegpunkte.size(), size_t(1));
    QCOMPARE(p.Wegpunkte[0].Lat, 48.5);
    QCOMPARE(p.Wegpunkte[0].Zeitpunkt, Zeit(10, 0, 0));
    // The second segment of the first track is left out; the second track's first is read.
    QCOMPARE(p.Track.size(), size_t(3));
    QCOMPARE(p.Track[1].Lon, 9.2);
    QCOMPARE(p.Track[1].Zeitpunkt, Zeit(10, 22, 34));
    QCOMPARE(p.Track[2].Lat, 47.9);
    // The bounds cover track points and waypoints alike: both maxima come from the waypoint, both
    // minima from the second track.
    QCOMPARE(p.LatMin, 47.9);
    QCOMPARE(p.LatMax, 48.5);
    QCOMPARE(p.LonMin, 8.9);
    QCOMPARE(p.LonMax, 9.25);
  }

  void incompletePointsSkipped()
  {
    TPosDaten p("x");
    // Five of the six elements are skipped: a point without lon, one without lat, one without a
    // time, one whose time is only a blank, and the waypoint without lon. The remaining point
    // passes with a comma in its latitude.
    const TGPXErgebnis e =
        p.LadeGPXDaten(Gpx("<trk><trkseg>"
                           "<trkpt lat=\"1\"><time>2012-05-14T10:00:00Z</time></trkpt>"
                           "<trkpt lon=\"1\"><time>2012-05-14T10:00:01Z</time></trkpt>"
                           "<trkpt lat=\"1\" lon=\"2\"/>"
                           "<trkpt lat=\"1\" lon=\"2\"><time> </time></trkpt>"
                           "<trkpt lat=\"48,5\" lon=\"9\"><time>2012-05-14T10:00:04Z</time></trkpt>"
                           "</trkseg></trk><wpt lat=\"3\"/>"));
    QVERIFY2(e.Gelesen, e.Meldung.c_str());
    QCOMPARE(e.Uebersprungen, 5);
    QCOMPARE(p.Track.size(), size_t(1));
    QCOMPARE(p.Track[0].Lat, 48.5);
    QVERIFY(p.Wegpunkte.empty());
    QCOMPARE(p.LatMin, 48.5);  // skipped points do not widen the bounds
  }

  // Every row must fail with a message. XML errors name a line, and a time that XMLDateToDateTime
  // rejects passes on that function's full message, offending text included.
  void badInput_data()
  {
    QTest::addColumn<QByteArray>("daten");
    QTest::addColumn<QString>("meldung");
    QTest::newRow("not XML") << QByteArray("GPX, honestly") << "line 1";
    // Cut to its first 80 bytes, the document stops before the root element is complete.
    QTest::newRow("truncated") << Gpx("<trk><trkseg>").left(80) << "line";
    QTest::newRow("empty") << QByteArray() << "line";
    QTest::newRow("broken time") << Gpx("<trk><trkseg>" +
                                        Punkt("trkpt", 1, 2, "2012-14-05T10:00:00Z") +
                                        "</trkseg></trk>")
                                 << "XMLDateToDateTime: Invalid date\n2012-14-05T10:00:00Z";
  }
  void badInput()
  {
    QFETCH(QByteArray, daten);
    QFETCH(QString, meldung);
    TPosDaten p("x");
    const TGPXErgebnis e = p.LadeGPXDaten(daten);
    QVERIFY(!e.Gelesen);
    QVERIFY2(QString::fromStdString(e.Meldung).contains(meldung), e.Meldung.c_str());
  }

  void noTrack()
  {
    TPosDaten p("x");
    // A route without any trk element still counts as read, and Track stays empty.
    const TGPXErgebnis e = p.LadeGPXDaten(Gpx("<rte><rtept lat=\"1\" lon=\"2\"/></rte>"));
    QVERIFY(e.Gelesen);
    QVERIFY(p.Track.empty());
  }

  void missingFile()
  {
    TPosDaten p("x");
    const TGPXErgebnis e = p.LadeGPX("/nonexistent/track.gpx");
    QVERIFY(!e.Gelesen);
    // The message begins with the path, a colon and a blank, followed by the reason.
    QVERIFY2(QString::fromStdString(e.Meldung).startsWith("/nonexistent/track.gpx: "),
             e.Meldung.c_str());
  }

  void hundredThousandPoints()
  {
    QByteArray inhalt = "<trk><trkseg>\n";
    for (int i = 0; i < 100000; ++i) {
      // One point per second from midnight on. DecodeDateTime splits each time back into fields so
      // that the time text matches exactly, and the latitude rises by 1e-6 per point.
      const TDatumZeit d = DecodeDateTime(Zeit(0, 0, 0) + i / 86400.0);
      inhalt += Punkt(
          "trkpt", 48 + i * 1e-6, 9,
          QString::asprintf("2012-05-%02dT%02d:%02d:%02dZ", d.Tag, d.Stunde, d.Minute, d.Sekunde));
    }
    inhalt += "</trkseg></trk>";
    TPosDaten p("x");
    const TGPXErgebnis e = p.LadeGPXDaten(Gpx(inhalt));
    QVERIFY2(e.Gelesen, e.Meldung.c_str());
    QCOMPARE(p.Track.size(), size_t(100000));
    QCOMPARE(p.Track.back().Zeitpunkt, Zeit(0, 0, 0) + 99999 / 86400.0);
    double lat = 0, lon = 0;
    // Halfway between seconds 50000 and 50001, the linear latitude gives 48 + 50000.5 × 1e-6 =
    // 48.0500005.
    p.PositionBei(Zeit(0, 0, 0) + 50000.5 / 86400, lat, lon);
    QVERIFY(std::fabs(lat - (48 + 0.0500005)) < 1e-9);
  }

  // Parabolas reproduce a quadratic exactly, inside the track and up to one spacing beyond.
  void fivePointParabola_data()
  {
    // Track(8) holds i² at minutes 0..7. Inside the track, 3.5 gives 12.25, and -0.5 before the
    // start still gives 0.25. The time -5 is held at one spacing before the start, minute -1,
    // which gives 1; minute 99 is held at minute 8, which gives 64.
    QTest::addColumn<double>("minute");
    QTest::addColumn<double>("erwartet");
    QTest::newRow("on a point") << 3.0 << 9.0;
    QTest::newRow("between") << 3.5 << 12.25;
    QTest::newRow("first interval") << 0.25 << 0.0625;
    QTest::newRow("last interval") << 6.5 << 42.25;
    QTest::newRow("before the start") << -0.5 << 0.25;
    QTest::newRow("beyond one spacing") << -5.0 << 1.0;
    QTest::newRow("after the end") << 99.0 << 64.0;
  }
  void fivePointParabola()
  {
    QFETCH(double, minute);
    QFETCH(double, erwartet);
    const TPosDaten p = Track(8, [](int i) { return double(i) * i; });
    double lat = 0, lon = 0;
    p.PositionBei(Zeit(10, 0, 0) + minute / 1440, lat, lon);
    QVERIFY2(std::fabs(lat - erwartet) < 1e-6, qPrintable(QString::number(lat, 'g', 17)));
    QVERIFY(std::fabs(lon - 2 * erwartet) < 1e-6);
  }

  // Two to four points: straight lines between neighbours, never beyond the track's points.
  void fewPointsLinear_data()
  {
    // With f(i) = i², two points give the line through 0 and 1: minute -3 stops at minute -1 and
    // gives -1, and 1.5 gives 1.5. Three points at 1.5 lie on the line from 1 to 4, giving 2.5.
    // With four points, minute 10 stops at minute 4 on the line through 4 and 9, giving 14.
    QTest::addColumn<int>("n");
    QTest::addColumn<double>("minute");
    QTest::addColumn<double>("erwartet");
    QTest::newRow("2 between") << 2 << 0.25 << 0.25;
    QTest::newRow("2 before") << 2 << -3.0 << -1.0;
    QTest::newRow("2 after") << 2 << 1.5 << 1.5;
    QTest::newRow("3 second interval") << 3 << 1.5 << 2.5;
    QTest::newRow("4 on the last") << 4 << 3.0 << 9.0;
    QTest::newRow("4 after") << 4 << 10.0 << 14.0;
  }
  void fewPointsLinear()
  {
    QFETCH(int, n);
    QFETCH(double, minute);
    QFETCH(double, erwartet);
    const TPosDaten p = Track(n, [](int i) { return double(i) * i; });
    double lat = 0, lon = 0;
    p.PositionBei(Zeit(10, 0, 0) + minute / 1440, lat, lon);
    QVERIFY2(std::fabs(lat - erwartet) < 1e-6, qPrintable(QString::number(lat, 'g', 17)));
    QVERIFY(std::fabs(lon - 2 * erwartet) < 1e-6);
  }

  void sameTimesAndTinyTracks()
  {
    TPosDaten p = Track(6, [](int i) { return double(i); });
    // Six points stamped with one time leave no time spacing to interpolate over, so only a finite
    // latitude within the points' own range 0..5 is required.
    for (auto& g : p.Track) g.Zeitpunkt = Zeit(10, 0, 0);  // a receiver without a clock
    double lat = -1, lon = -1;
    p.PositionBei(Zeit(10, 0, 0), lat, lon);
    QVERIFY(std::isfinite(lat) && lat >= 0 && lat <= 5);
    const TPosDaten eins = Track(1, [](int) { return 7.0; });
    // A single point is returned for any time, and an empty track sets lat to 0.
    eins.PositionBei(0, lat, lon);
    QCOMPARE(lat, 7.0);
    const TPosDaten leer("x");
    leer.PositionBei(0, lat, lon);
    QCOMPARE(lat, 0.0);
  }
};

QTEST_GUILESS_MAIN(TestGPX)
#include "tst_gpx.moc"
