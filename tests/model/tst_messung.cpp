/*
 * Tests TMessung, which owns its channels, their shown flags, sample times, a seeded color table
 * and comments. Fuelle rebuilds a measurement through ClearKanaele and KanalAnhaengen. Deleting a
 * channel must keep AktKanal in range and remove it from every sum that referenced it. makestats
 * copies the view range into each channel's parameters before computing statistics.
 */
#include <QtTest>

#include "messung.h"

namespace {
// A measurement of `n` channels with `samples` samples one second apart.
void Fuelle(TMessung& m, int n, int samples)
{
  // Times are day numbers: start at 40000 and add one second as 1/86400 of a day. Channel i holds
  // s % 50 + i at sample s.
  m.ClearKanaele();
  m.Zeiten.clear();
  for (int s = 0; s < samples; ++s) m.Zeiten.push_back(40000 + s / 86400.0);
  for (int i = 0; i < n; ++i) {
    auto k = std::make_unique<TKanal>("K" + std::to_string(i), 'B');
    k->SetAnzahl(samples);
    for (int s = 0; s < samples; ++s) k->Werte[size_t(s)] = float(s % 50 + i);
    m.KanalAnhaengen(std::move(k));
  }
}
}  // namespace

class TestMessung : public QObject {
  Q_OBJECT
 private slots:
  void creation()
  {
    // The argument seeds the color table. AktKanal -1 and ViewTo -1 below ViewFrom 0 mean no
    // current channel and an empty view.
    TMessung m(7);
    QCOMPARE(m.AktKanal, -1);
    QCOMPARE(m.ViewFrom, 0);
    QCOMPARE(m.ViewTo, -1);
    QVERIFY(!m.Geaendert);
    for (bool a : m.Angezeigt) QVERIFY(!a);
    QCOMPARE(m.Farbtabelle[0], RGBFarbe(255, 0, 0));
    // TColor keeps red in the low byte. No entry reaches 0xFFFFFF.
    QCOMPARE(m.Farbtabelle[0], TColor(0x0000FF));  // red in the low byte
    QCOMPARE(m.Farbtabelle[1], TColor(0xFF0000));
    QCOMPARE(m.Farbtabelle[4], RGBFarbe(0, 170, 255));
    QCOMPARE(m.Farbtabelle[8], RGBFarbe(0, 255, 128));
    for (TColor c : m.Farbtabelle) QVERIFY(c < 16777215);
    // The seed decides the random part; two seeds differ.
    TMessung a(7), b(8);
    QCOMPARE(a.Farbtabelle, m.Farbtabelle);
    QVERIFY(a.Farbtabelle != b.Farbtabelle);
  }

  // Deleting the last index only shortens the list, so pointers to earlier channels stay valid.
  // Any deletion sets Geaendert.
  void deleteLastOnlyShortens()
  {
    TMessung m(1);
    Fuelle(m, 3, 10);
    TKanal* k0 = m.Kanal(0);
    m.DeleteKanal(2);
    QCOMPARE(m.KanalAnzahl(), 2);
    QCOMPARE(m.Kanal(0), k0);
    QVERIFY(m.Geaendert);
  }

  // The last channel moves into the freed slot. The deleted slot's flag is cleared, while flag 2,
  // now past the end, is left as it was.
  void deleteMovesLastIntoSlot()
  {
    TMessung m(1);
    Fuelle(m, 3, 10);
    TKanal* k2 = m.Kanal(2);
    m.Angezeigt[0] = true;
    m.Angezeigt[2] = true;
    m.DeleteKanal(0);
    QCOMPARE(m.KanalAnzahl(), 2);
    QCOMPARE(m.Kanal(0), k2);
    QVERIFY(!m.Angezeigt[0]);
    QVERIFY(m.Angezeigt[2]);  // flags stay with their index
    m.DeleteKanal(5);         // out of range: nothing
    QCOMPARE(m.KanalAnzahl(), 2);
  }

  // AktKanal on the deleted last slot falls back to the new last one. Once the list is empty it
  // becomes -1.
  void deleteKeepsCurrentChannelInside()
  {
    TMessung m(1);
    Fuelle(m, 3, 10);
    m.AktKanal = 2;
    m.DeleteKanal(2);
    QCOMPARE(m.AktKanal, 1);
    m.DeleteKanal(0);
    m.DeleteKanal(0);
    QCOMPARE(m.AktKanal, -1);
  }

  // Deleting 0 moves the sum into slot 0, and summe stays valid. Before, sample 3 is sqrt(3²+4²) =
  // 5. After recomputing from K1 alone it is 3 % 50 + 1 = 4.
  void deleteDropsSumReferences()
  {
    TMessung m(1);
    Fuelle(m, 2, 10);
    auto s = std::make_unique<TKanal>("X Y", 'B');
    s->AddUnterkanal(m.Kanal(0));
    s->AddUnterkanal(m.Kanal(1));
    TKanal* summe = m.KanalAnhaengen(std::move(s));
    summe->Berechne3D();
    const float vorher = summe->Werte[3];
    m.DeleteKanal(0);
    QCOMPARE(summe->Unterkanaele.size(), size_t(1));
    QCOMPARE(summe->Unterkanaele[0], m.Kanal(1));
    QCOMPARE(summe->Werte[3], vorher);  // the samples stay as computed
    summe->Berechne3D();                // and recomputing reads only live channels
    QCOMPARE(summe->Werte[3], 4.0f);
  }

  // Every flag is reset, even index 100, far past the three channels.
  void clear()
  {
    TMessung m(1);
    Fuelle(m, 3, 10);
    m.Angezeigt[1] = true;
    m.Angezeigt[100] = true;
    m.ClearKanaele();
    QCOMPARE(m.KanalAnzahl(), 0);
    for (bool a : m.Angezeigt) QVERIFY(!a);
  }

  // Once MaxKanaele channels are held, KanalAnhaengen returns null and the count stays the same.
  void capacity()
  {
    TMessung m(1);
    for (int i = 0; i < MaxKanaele; ++i)
      QVERIFY(m.KanalAnhaengen(std::make_unique<TKanal>("K", 'B')));
    QVERIFY(!m.KannKanalAnhaengen());
    QVERIFY(!m.KanalAnhaengen(std::make_unique<TKanal>("K", 'B')));
    QCOMPARE(m.KanalAnzahl(), MaxKanaele);
  }

  // With false, only shown channels are computed. The width is capped at the view's span, 400 -
  // 100 = 300 samples. Zeitschritt is that span's time divided by 300. With true and width 200,
  // channel 0 is computed as well.
  void makestatsWidthAndRange()
  {
    TMessung m(1);
    Fuelle(m, 2, 1000);
    m.ViewFrom = 100;
    m.ViewTo = 400;
    m.Angezeigt[1] = true;
    m.makestats(false, 800);
    const TKanal& k0 = *m.Kanal(0);
    const TKanal& k1 = *m.Kanal(1);
    QCOMPARE(k0.StatParams.Bis, 0);  // not shown, not asked for
    QVERIFY(!k0.StatsGueltig);
    QCOMPARE(k1.StatParams.Von, 100);
    QCOMPARE(k1.StatParams.Bis, 400);
    QCOMPARE(k1.StatParams.Breite, 300);
    QCOMPARE(k1.Zeitschritt, (m.Zeiten[400] - m.Zeiten[100]) / 300);
    QVERIFY(k1.StatsGueltig);
    QCOMPARE(k1.Stats.Flanken.size(), size_t(300));
    m.makestats(true, 200);
    QCOMPARE(k0.StatParams.Breite, 200);
    QVERIFY(k0.StatsGueltig);
  }

  // A view of fewer than two samples, past the ten samples, or starting below 0 leaves every
  // channel untouched.
  void makestatsInvalidView_data()
  {
    QTest::addColumn<int>("von");
    QTest::addColumn<int>("bis");
    QTest::newRow("nothing to show") << 0 << -1;
    QTest::newRow("one sample") << 5 << 5;
    QTest::newRow("past the end") << 0 << 10;
    QTest::newRow("negative") << -1 << 5;
  }
  void makestatsInvalidView()
  {
    QFETCH(int, von);
    QFETCH(int, bis);
    TMessung m(1);
    Fuelle(m, 1, 10);
    m.ViewFrom = von;
    m.ViewTo = bis;
    m.makestats(true, 100);
    QCOMPARE(m.Kanal(0)->StatParams.Bis, 0);
    QVERIFY(!m.Kanal(0)->StatsGueltig);
  }

  // AddKommentar stores the text as given, and Box starts as all -1.
  void comments()
  {
    TMessung m(1);
    m.AddKommentar("c41", 17);
    QCOMPARE(m.Kommentare.size(), size_t(1));
    QCOMPARE(QString::fromStdString(m.Kommentare[0].Text), QString("c41"));
    QCOMPARE(m.Kommentare[0].Position, 17);
    QCOMPARE(m.Kommentare[0].Box, (TRect{-1, -1, -1, -1}));
  }
};

QTEST_APPLESS_MAIN(TestMessung)
#include "tst_messung.moc"
