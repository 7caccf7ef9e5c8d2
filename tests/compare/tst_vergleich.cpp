/*
 * Checks how a reference measurement is compared with a log. It covers parsing of the alignment
 * option, the shift in milliseconds it yields, the rows both sides share after that shift, the
 * pairing of channels, the change of each measure and the measures of one assessment. Fuelle
 * builds each test measurement with channels that hold their row numbers, so the count, minimum
 * and maximum of an assessed range name its first and last rows. The shift from VerschiebungMSek
 * feeds Ueberlappung, and that overlap goes with the pairing from OrdneKanaeleZu into Vergleiche.
 */
#include <QtTest>
#include <cmath>

#include "datumzeit.h"
#include "vergleich.h"

Q_DECLARE_METATYPE(std::optional<double>)

namespace {

// Durations in milliseconds, the unit of VerschiebungMSek and of the overlap's ends.
constexpr int64_t Minute = 60000, Stunde = 60 * Minute, Tag = 24 * Stunde;

// Minute-exact times on a given day and hour of one month, so the days and hours between two test
// logs read straight off the arguments.
TDateTime Zeit(int tag, int stunde, int minute)
{
  return EncodeDateTime({2024, 3, tag, stunde, minute, 0, 0});
}

// `zeilen` rows one minute apart from `start`; every channel holds the row number.
void Fuelle(TMessung& m, TDateTime start, int zeilen,
            const std::vector<std::pair<const char*, char>>& kanaele = {{"X", 'B'}})
{
  // TDateTime counts in days, so adding i / 1440 puts row i exactly i minutes after start.
  for (int i = 0; i < zeilen; ++i) m.Zeiten.push_back(start + i / 1440.0);
  for (const auto& [name, code] : kanaele) {
    auto k = std::make_unique<TKanal>(name, code);
    // Sized to the row count before the values are written into Werte by index.
    k->SetAnzahl(zeilen);
    for (int i = 0; i < zeilen; ++i) k->Werte[size_t(i)] = float(i);
    // The unique_ptr is moved in, so the measurement owns the channel from here on.
    m.KanalAnhaengen(std::move(k));
  }
}

}  // namespace

class TestVergleich : public QObject {
  Q_OBJECT
 private slots:
  // Accepted are the two words in lower case and a plain signed decimal number of seconds. Spaces,
  // units, exponents, hexadecimal, a lone sign or point, two points or too many digits are
  // refused.
  void liesAusrichtung_data()
  {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("gilt");
    QTest::addColumn<int>("art");
    QTest::addColumn<double>("sekunden");
    QTest::newRow("day") << "day" << true << int(TAusrichtungsArt::Tag) << 0.0;
    QTest::newRow("start") << "start" << true << int(TAusrichtungsArt::Start) << 0.0;
    QTest::newRow("seconds") << "3600" << true << int(TAusrichtungsArt::Sekunden) << 3600.0;
    QTest::newRow("negative, fraction")
        << "-90.5" << true << int(TAusrichtungsArt::Sekunden) << -90.5;
    QTest::newRow("plus") << "+5" << true << int(TAusrichtungsArt::Sekunden) << 5.0;
    // A refused text expects art and seconds of 0, but these are never read because the test
    // returns early. The empty text gets the row name "empty".
    for (const char* falsch : {"", "Day", "1e3", "inf", "nan", " 5", "5s", "1.2.3", "-", ".", "5-",
                               "99999999999", "0x10"})
      QTest::newRow(falsch[0] ? falsch : "empty") << falsch << false << 0 << 0.0;
  }
  void liesAusrichtung()
  {
    QFETCH(QString, text);
    QFETCH(bool, gilt);
    QFETCH(int, art);
    QFETCH(double, sekunden);
    const std::optional<TAusrichtung> a = LiesAusrichtung(text.toStdString());
    QCOMPARE(a.has_value(), gilt);
    if (!gilt) return;
    QCOMPARE(int(a->Art), art);
    QCOMPARE(a->Sekunden, sekunden);
    // Writing the parsed value back with AusrichtungText and parsing it again must give an equal
    // value, so the text form and the parser stay in step.
    QCOMPARE(LiesAusrichtung(AusrichtungText(*a)), a);
  }

  // The log: 600 rows from 18.03.2024 22:00. The reference starts `vorherStart`, 720 rows. The
  // rows each side holds in the overlap are counted here from the minutes alone.
  void ausrichtung_data()
  {
    // Day of the month and hour at which the 720-row reference starts.
    QTest::addColumn<int>("vorherTag");
    QTest::addColumn<int>("vorherStunde");
    QTest::addColumn<QString>("art");
    QTest::addColumn<int>("nachherVon");  // the visible range of the log
    QTest::addColumn<int>("nachherBis");
    // Expected shift in milliseconds: added to a reference time, it gives the log time that row is
    // matched with.
    QTest::addColumn<qlonglong>("verschiebung");
    QTest::addColumn<QList<int>>("zeilen");  // before from, to, after from, to; empty: none
    // 7 days and 2 hours before: day meets the clock times, start the first rows.
    QTest::newRow("day") << 11 << 20 << "day" << 0 << 599 << qlonglong(7 * Tag)
                         << QList<int>{120, 719, 0, 599};
    // The whole difference of the starts, 7 days and 2 hours, lines row 0 up with row 0, so rows 0
    // to 599 meet.
    QTest::newRow("start") << 11 << 20 << "start" << 0 << 599 << qlonglong(7 * Tag + 2 * Stunde)
                           << QList<int>{0, 599, 0, 599};
    // 7 days and 3 hours put the reference's row 0 at the log's row 60. The log ends at the
    // reference's row 539.
    QTest::newRow("seconds, partly")
        << 11 << 20 << QString::number((7 * Tag + 3 * Stunde) / 1000) << 0 << 599
        << qlonglong(7 * Tag + 3 * Stunde) << QList<int>{0, 539, 60, 599};
    // One hour leaves the reference a week before the log, so no row is shared.
    QTest::newRow("seconds, none")
        << 11 << 20 << "3600" << 0 << 599 << qlonglong(Stunde) << QList<int>{};
    // Only log rows 100 to 200 count. The day shift puts reference row 120 at log row 0, so they
    // meet reference rows 220 to 320.
    QTest::newRow("day, within the visible rows")
        << 11 << 20 << "day" << 100 << 200 << qlonglong(7 * Tag) << QList<int>{220, 320, 100, 200};
    // 3 days and 13 hours are nearer to 4 days than to 3.
    QTest::newRow("day rounds to the nearest")
        << 15 << 9 << "day" << 0 << 599 << qlonglong(4 * Tag) << QList<int>{};
    // A reference measured after the log moves back.
    QTest::newRow("day, reference later")
        << 21 << 23 << "day" << 0 << 599 << qlonglong(-3 * Tag) << QList<int>{0, 539, 60, 599};
    // 15 hours round up to one day, so the reference's first hour meets the log's last one, rows
    // 540 to 599.
    QTest::newRow("day, the last hour")
        << 18 << 7 << "day" << 0 << 599 << qlonglong(Tag) << QList<int>{0, 59, 540, 599};
  }
  void ausrichtung()
  {
    QFETCH(int, vorherTag);
    QFETCH(int, vorherStunde);
    QFETCH(QString, art);
    QFETCH(int, nachherVon);
    QFETCH(int, nachherBis);
    QFETCH(qlonglong, verschiebung);
    QFETCH(QList<int>, zeilen);
    TMessung vorher(1), nachher(1);
    Fuelle(vorher, Zeit(vorherTag, vorherStunde, 0), 720);
    Fuelle(nachher, Zeit(18, 22, 0), 600);
    const std::optional<TAusrichtung> a = LiesAusrichtung(art.toStdString());
    QVERIFY(a);
    // The shift takes no visible range, only the two measurements and the alignment.
    QCOMPARE(VerschiebungMSek(vorher, nachher, *a), verschiebung);
    // The log is limited to rows nachherVon to nachherBis inclusive. The returned bounds are
    // indices into each side's own rows.
    const TUeberlappung u = Ueberlappung(vorher, nachher, verschiebung, nachherVon, nachherBis);
    QCOMPARE(u.Leer, zeilen.isEmpty());
    if (u.Leer) return;
    QCOMPARE((QList<int>{u.VorherVon, u.VorherBis, u.NachherVon, u.NachherBis}), zeilen);
    // Both ends are the times of rows both sides hold.
    QCOMPARE(u.VonMSek, MSek(nachher.Zeiten[size_t(zeilen[2])]));
    // BisMSek is on the log's clock: the time of the last shared reference row plus the shift.
    QCOMPARE(u.BisMSek, MSek(vorher.Zeiten[size_t(zeilen[1])]) + verschiebung);
    // The assessment covers exactly those rows on each side.
    const TZuordnung z = OrdneKanaeleZu(vorher, nachher);
    // One X channel on each side gives exactly one result row, assessed only within the overlap.
    const std::vector<TVergleichsZeile> v = Vergleiche(vorher, nachher, z, u, std::nullopt);
    QCOMPARE(v.size(), size_t(1));
    // Each value equals its row number, so the count and the extremes pin down the rows. In the
    // day case that is 600 rows with a reference maximum of 719.
    QCOMPARE(v[0].Vorher.N, int64_t(zeilen[1] - zeilen[0] + 1));
    QCOMPARE(v[0].Nachher.N, int64_t(zeilen[3] - zeilen[2] + 1));
    QCOMPARE(v[0].Vorher.Max, double(zeilen[1]));
    QCOMPARE(v[0].Nachher.Min, double(zeilen[2]));
  }

  // Times meet at whole milliseconds: a reference 0.4 ms off still shares the row.
  void ganzeMillisekunden()
  {
    TMessung vorher(1), nachher(1);
    // MSekProTag turns 0.4 ms into days, so the only reference row lies 0.4 ms after the full
    // minute.
    Fuelle(vorher, Zeit(11, 22, 0) + 0.4 / MSekProTag, 1);
    Fuelle(nachher, Zeit(18, 22, 0), 1);
    const int64_t s = VerschiebungMSek(vorher, nachher, {TAusrichtungsArt::Tag, 0});
    QCOMPARE(s, 7 * Tag);
    QVERIFY(!Ueberlappung(vorher, nachher, s, 0, 0).Leer);
    // One millisecond more leaves the single rows 1.4 ms apart, 1 ms at whole milliseconds, and
    // they no longer meet.
    QVERIFY(Ueberlappung(vorher, nachher, s + 1, 0, 0).Leer);
  }

  void ohneZeilen()
  {
    TMessung vorher(1), nachher(1);
    Fuelle(nachher, Zeit(18, 22, 0), 10);
    // Zero rows, but the X channel is still appended, so the pairing has a channel to pair.
    Fuelle(vorher, Zeit(11, 22, 0), 0);
    // A default alignment with an empty reference gives a shift of 0.
    QCOMPARE(VerschiebungMSek(vorher, nachher, {}), int64_t(0));
    const TUeberlappung u = Ueberlappung(vorher, nachher, 0, 0, 9);
    QVERIFY(u.Leer);
    const std::vector<TVergleichsZeile> v =
        Vergleiche(vorher, nachher, OrdneKanaeleZu(vorher, nachher), u, std::nullopt);
    // An empty overlap still gives a result row for the pair, with a count of 0 and no measure
    // values.
    QCOMPARE(v.size(), size_t(1));
    QCOMPARE(v[0].Nachher.N, int64_t(0));
    QVERIFY(!Messwert(v[0].Nachher, vm_max));
  }

  void zuordnung_data()
  {
    QTest::addColumn<QStringList>("vorher");  // name:code, "_" units carry their text after it
    QTest::addColumn<QStringList>("nachher");
    QTest::addColumn<QList<int>>("paare");  // before, after, ...
    QTest::addColumn<QList<int>>("nurVorher");
    QTest::addColumn<QList<int>>("nurNachher");
    QTest::newRow("same columns") << QStringList{"X:B", "E:E"} << QStringList{"X:B", "E:E"}
                                  << QList<int>{0, 0, 1, 1} << QList<int>{} << QList<int>{};
    QTest::newRow("by name, moved") << QStringList{"E:E", "X:B"} << QStringList{"X:B", "E:E"}
                                    << QList<int>{1, 0, 0, 1} << QList<int>{} << QList<int>{};
    // X pairs by name and E pairs by name. The other B channels, Z before and Y after, pair in
    // column order of their unit. F in Hz stays before only. The pairs are listed in the order of
    // the after channels.
    QTest::newRow("renamed: column order per unit")
        << QStringList{"E:E", "Z:B", "X:B", "F:f"} << QStringList{"X:B", "Y:B", "E:E"}
        << QList<int>{2, 0, 1, 1, 0, 2} << QList<int>{3} << QList<int>{};
    // The unit codes differ only in case, 'b' against 'B', and the same name does not make them a
    // pair.
    QTest::newRow("same name, other unit") << QStringList{"X:b"} << QStringList{"X:B"}
                                           << QList<int>{} << QList<int>{0} << QList<int>{0};
    // With '_' as the code, the text after it is the unit, so ppm meets ppm while dB and K stay
    // alone.
    QTest::newRow("unknown units by their text")
        << QStringList{"A:_dB", "B:_ppm"} << QStringList{"C:_ppm", "D:_K"} << QList<int>{1, 0}
        << QList<int>{0} << QList<int>{1};
    QTest::newRow("nothing before")
        << QStringList{} << QStringList{"X:B"} << QList<int>{} << QList<int>{} << QList<int>{0};
  }
  void zuordnung()
  {
    QFETCH(QStringList, vorher);
    QFETCH(QStringList, nachher);
    QFETCH(QList<int>, paare);
    QFETCH(QList<int>, nurVorher);
    QFETCH(QList<int>, nurNachher);
    TMessung mv(1), mn(1);
    const auto kanaele = [](TMessung& m, const QStringList& l) {
      for (const QString& k : l) {
        const QStringList teile = k.split(':');
        // The first character after ':' is the unit code, turned into the char that TKanal takes.
        auto kanal = std::make_unique<TKanal>(teile[0].toStdString(), teile[1][0].toLatin1());
        // Any further characters become the unit text, as with "_dB".
        if (teile[1].size() > 1) kanal->SetEinheit(teile[1].mid(1).toStdString());
        m.KanalAnhaengen(std::move(kanal));
      }
    };
    kanaele(mv, vorher);
    kanaele(mn, nachher);
    const TZuordnung z = OrdneKanaeleZu(mv, mn);
    QList<int> p;
    // Flattened to before, after, before, after to match the paare column.
    for (const TKanalPaar& paar : z.Paare) p << paar.Vorher << paar.Nachher;
    QCOMPARE(p, paare);
    QCOMPARE(QList<int>(z.NurVorher.begin(), z.NurVorher.end()), nurVorher);
    QCOMPARE(QList<int>(z.NurNachher.begin(), z.NurNachher.end()), nurNachher);
  }

  void aenderung_data()
  {
    QTest::addColumn<int>("mass");
    QTest::addColumn<std::optional<double>>("vorher");
    QTest::addColumn<std::optional<double>>("nachher");
    QTest::addColumn<std::optional<double>>("aenderung");
    using O = std::optional<double>;
    // Max, mean and p95 change in percent of the value before: 80 to 40 gives -50, and 4 to 5
    // gives 25.
    QTest::newRow("max halved") << int(vm_max) << O(80) << O(40) << O(-50);
    QTest::newRow("mean up") << int(vm_mean) << O(4) << O(5) << O(25);
    // With 0 before, a percent change has no value.
    QTest::newRow("p95, before 0") << int(vm_p95) << O(0) << O(3) << O();
    // Shares of time change in percentage points, so 20 to 5 gives -15 and 0 before still gives a
    // number.
    QTest::newRow("share in points") << int(vm_above_t1) << O(20) << O(5) << O(-15);
    QTest::newRow("share, before 0") << int(vm_above_t2) << O(0) << O(2.5) << O(2.5);
    // A missing value on either side gives no change.
    QTest::newRow("nothing before") << int(vm_max) << O() << O(1) << O();
    QTest::newRow("nothing after") << int(vm_above_t1) << O(1) << O() << O();
  }
  void aenderung()
  {
    QFETCH(int, mass);
    QFETCH(std::optional<double>, vorher);
    QFETCH(std::optional<double>, nachher);
    QFETCH(std::optional<double>, aenderung);
    QCOMPARE(Aenderung(vorher, nachher, TVergleichsmass(mass)), aenderung);
  }

  // The measures of an assessment: |v| and the shares of time from T1 and T2 (20 and 100 nT).
  void messwerte()
  {
    TMessung m(1);
    Fuelle(m, Zeit(18, 22, 0), 8, {{"X", 'B'}, {"F", 'f'}});
    // The absolute values 5, 10, 20, 30, 100, 150, 0 and 1 sum to 316. Four of the eight reach 20
    // and two reach 100, so a value equal to a threshold counts.
    const std::vector<float> x{-5, 10, 20, -30, 100, 150, 0, 1};
    m.Kanal(0)->Werte = x;
    // Channel 0, rows 0 to 7 inclusive.
    const TBewertung b = Bewerte(m, 0, 0, 7);
    QCOMPARE(Messwert(b, vm_max), std::optional<double>(150));
    QCOMPARE(Messwert(b, vm_mean), std::optional<double>(316.0 / 8));
    // With 8 values, the 95th percentile is the largest one, 150.
    QCOMPARE(Messwert(b, vm_p95), std::optional<double>(150));
    QCOMPARE(Messwert(b, vm_above_t1), std::optional<double>(100.0 * 4 / 8));
    QCOMPARE(Messwert(b, vm_above_t2), std::optional<double>(100.0 * 2 / 8));
    // Hz has no guide values: no shares, but the values.
    const TBewertung f = Bewerte(m, 1, 0, 7);
    QCOMPARE(Messwert(f, vm_max), std::optional<double>(7));
    QVERIFY(!Messwert(f, vm_above_t1));
    // The same word the table output prints in its measure column.
    QCOMPARE(QString(MassName(vm_above_t2)), QString("above_t2"));
  }
};

QTEST_GUILESS_MAIN(TestVergleich)
#include "tst_vergleich.moc"
