/*
 * Checks the comment commands on a measurement: how a stored comment text becomes editor lines,
 * how saving, removing and nearest-comment lookup treat the comment list, how a title splits into
 * lines and back, and how a time written in a comment resets the sample clock. Each test builds a
 * small TMessung with the helper header, runs one command and then compares the list, the flags
 * and the times. Removed comments stay in the list as entries with empty text, so several tests
 * check both the text and the position of an entry.
 */
#include <QtTest>

#include "kommentarbefehle.h"
#include "messung_helfer.h"

namespace {
// Turns a std::string vector into a QStringList so QCOMPARE can print both sides on a mismatch.
QStringList Q(const std::vector<std::string>& v)
{
  QStringList l;
  for (const auto& s : v) l << QString::fromStdString(s);
  return l;
}

// Reads "dd.mm.yyyy hh:nn" only, as a strict locale would.
bool LeseZeit(const std::string& text, TDateTime& t)
{
  // Text that does not match the pattern exactly gives an invalid QDateTime and a refusal, so with
  // this reader ZeitSetzen rejects plain words and bare times.
  const QDateTime d = QDateTime::fromString(QString::fromStdString(text), "dd.MM.yyyy HH:mm");
  if (!d.isValid()) return false;
  // Seconds and milliseconds are set to zero because the pattern has no field for them.
  TDatumZeit z{
      d.date().year(), d.date().month(), d.date().day(), d.time().hour(), d.time().minute(), 0, 0};
  // Only the success of the encode is returned; t is written by TryEncodeDateTime.
  return TryEncodeDateTime(z, t);
}
}  // namespace

class TestKommentarbefehle : public QObject {
  Q_OBJECT
 private slots:
  // Empty text gives no lines; a leading "C" means comma-separated text, where a quoted field
  // keeps its space; the KommentarKodieren forms split at LF or CR LF, and an empty line between
  // two CR LF survives; anything else is one line as it stands.
  void editorLines_data()
  {
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QStringList>("zeilen");
    QTest::newRow("empty") << "" << QStringList{};
    QTest::newRow("comma text") << "Ca,b" << QStringList{"a", "b"};
    QTest::newRow("quoted comma text") << "C\"a b\",c" << QStringList{"a b", "c"};
    QTest::newRow("hex with LF") << QString::fromStdString(KommentarKodieren("eins\nzwei\n"))
                                 << QStringList{"eins", "zwei"};
    QTest::newRow("hex with CR LF") << QString::fromStdString(KommentarKodieren("eins\r\n\r\nzwei"))
                                    << QStringList{"eins", "", "zwei"};
    QTest::newRow("other text") << "Hallo Welt" << QStringList{"Hallo Welt"};
  }
  void editorLines()
  {
    QFETCH(QString, stored);
    QFETCH(QStringList, zeilen);
    QCOMPARE(Q(KommentarEditorZeilen(stored.toStdString())), zeilen);
  }

  void addReplaceAndRemove()
  {
    TMessung m(1);
    SetzeZeiten(m, 300);
    // Index -1 means there is no comment at position 5 yet, and passing -1 to KommentarSpeichern
    // appends a new entry.
    QCOMPARE(KommentarAn(m.Kommentare, 5).Index, -1);
    KommentarSpeichern(m, 5, -1, "abc\n");
    QCOMPARE(m.Kommentare.size(), size_t(1));
    // The stored text is the encoded form, starting with a lowercase "c" like the hex rows above,
    // and a new entry gets an empty box.
    QCOMPARE(QString::fromStdString(m.Kommentare[0].Text), QString("c6162630A"));
    QVERIFY(m.Kommentare[0].Box == LeeresRechteck);
    QVERIFY(m.Geaendert);

    // Removing keeps the entry at its place; editing there again refills the same entry.
    m.Kommentare[0].Box = TRect{1, 2, 3, 4};
    // Removing empties the text but keeps the position and the box, so KommentarAn still finds
    // index 0 at position 5, and saving there fills that entry instead of appending one.
    QVERIFY(KommentareLoeschen(m, 5));
    QVERIFY(m.Kommentare[0].Text.empty());
    QCOMPARE(m.Kommentare[0].Position, 5);
    QVERIFY(m.Kommentare[0].Box == (TRect{1, 2, 3, 4}));
    const TKommentarStelle s = KommentarAn(m.Kommentare, 5);
    QCOMPARE(s.Index, 0);
    QVERIFY(s.Text.empty());
    KommentarSpeichern(m, 5, s.Index, "neu\n");
    QCOMPARE(m.Kommentare.size(), size_t(1));
    QCOMPARE(QString::fromStdString(KommentarText(m.Kommentare[0].Text)), QString("neu\n"));
    m.Geaendert = false;
    // There is no comment at 6, so the call returns false and Geaendert keeps its value.
    QVERIFY(!KommentareLoeschen(m, 6));
    QVERIFY(!m.Geaendert);

    // A long comment keeps its first 127 characters.
    const std::string lang(200, 'x');
    KommentarSpeichern(m, 9, -1, lang + "\n");
    // The 255 stored characters match a one-letter prefix plus two digits for each of 127
    // characters, and the editor reads back one line of 127 x.
    QCOMPARE(m.Kommentare[1].Text.size(), size_t(255));
    QCOMPARE(Q(KommentarEditorZeilen(m.Kommentare[1].Text)), QStringList{QString(127, QChar('x'))});
  }

  void nearestComment_data()
  {
    // Each negative entry becomes an empty text at the absolute position, which is how a removed
    // comment looks.
    QTest::addColumn<QVector<int>>("positionen");  // negative: a removed comment there
    QTest::addColumn<int>("maus");
    QTest::addColumn<int>("index");
    // Removed comments are skipped, there is no distance limit, and on a tie the lower index wins:
    // 14 and 6 are both 4 away from 10, so the result is index 0.
    QTest::newRow("none") << QVector<int>{} << 10 << -1;
    QTest::newRow("only removed") << QVector<int>{-10, -12} << 10 << -1;
    QTest::newRow("far away still counts") << QVector<int>{100000} << 10 << 0;
    QTest::newRow("nearest") << QVector<int>{50, 12, 3} << 10 << 1;
    QTest::newRow("tie: the first") << QVector<int>{14, 6} << 10 << 0;
    QTest::newRow("removed skipped") << QVector<int>{-10, 30} << 10 << 1;
  }
  void nearestComment()
  {
    QFETCH(QVector<int>, positionen);
    QFETCH(int, maus);
    QFETCH(int, index);
    std::vector<TDispKommentar> k;
    for (int p : positionen) k.push_back({p < 0 ? "" : "Cx", LeeresRechteck, std::abs(p)});
    QCOMPARE(NaechsterKommentar(k, maus), index);
  }

  void deleteVisible()
  {
    TMessung m(1);
    SetzeZeiten(m, 300);
    // Five comments lie around a view of 100..200, at both bounds and one sample outside each.
    for (int p : {99, 100, 150, 200, 201}) m.AddKommentar("Cx", p);
    m.Kommentare[1].Box = TRect{1, 2, 3, 4};
    m.ViewFrom = 100;
    m.ViewTo = 200;
    // The view bounds are inclusive, so 100, 150 and 200 go while 99 and 201 stay. Unlike
    // KommentareLoeschen, this command also sets the position to -1 and resets the box.
    QVERIFY(SichtbareKommentareLoeschen(m));
    QVERIFY(m.Geaendert);
    const int erwartet[] = {99, -1, -1, -1, 201};
    for (size_t i = 0; i < 5; ++i) {
      QCOMPARE(m.Kommentare[i].Position, erwartet[i]);
      QCOMPARE(m.Kommentare[i].Text.empty(), erwartet[i] < 0);
    }
    QVERIFY(m.Kommentare[1].Box == LeeresRechteck);
  }

  void title_data()
  {
    QTest::addColumn<QStringList>("zeilen");
    QTest::addColumn<QString>("titel");
    // TitelAusZeilen joins lines with commas. It quotes a line that holds a space, a comma or a
    // quote, and it doubles inner quotes. TitelZeilen splits such a title again, and the test
    // checks both directions.
    QTest::newRow("one line of two words") << QStringList{"Zwei Worte"} << "\"Zwei Worte\"";
    QTest::newRow("two lines") << QStringList{"A", "B"} << "A,B";
    QTest::newRow("quote and comma") << QStringList{"a\"b", "c,d"} << "\"a\"\"b\",\"c,d\"";
    QTest::newRow("none") << QStringList{} << "";
  }
  void title()
  {
    QFETCH(QStringList, zeilen);
    QFETCH(QString, titel);
    std::vector<std::string> v;
    for (const QString& z : zeilen) v.push_back(z.toStdString());
    QCOMPARE(QString::fromStdString(TitelAusZeilen(v)), titel);
    QCOMPARE(Q(TitelZeilen(titel.toStdString())), zeilen);
  }

  void setTime()
  {
    TMessung m(1);
    SetzeZeiten(m, 100);
    m.AddKommentar("12.03.2024 08:30", 5);                // neither "c" nor "C": never used
    m.AddKommentar(KommentarKodieren("Messbeginn"), 10);  // a plain word
    m.AddKommentar("", 12);                               // removed
    m.AddKommentar(KommentarKodieren("12.03.2024 09:15"), 20);
    m.AddKommentar("C12.03.2024 10:00", 30);
    // The spacing between samples must survive the shift, so it is saved before the call.
    const double abstand = m.Zeiten[21] - m.Zeiten[20];
    // A recording of two seconds from sample 40.
    auto chunk = std::make_unique<TRIFFchunk>();
    chunk->Abtastrate = 100;
    chunk->Samples.assign(200, 128);
    // The recording starts at sample 40 with 200 samples at 100 per second, which is two seconds.
    m.Audiodateien.push_back(std::make_unique<TWaveFile>(std::move(chunk), "a.wav", m.Zeiten[40]));
    m.Audiodateien[0]->Startindex = 40;
    m.Geaendert = false;
    TDateTime t = 0;
    // The result is the index of the first comment that has a "c" or "C" text the reader accepts
    // and a position inside the samples. Here entry 0 has no prefix, entry 1 is a word and entry 2
    // is removed, so entry 3 is chosen ahead of entry 4.
    QCOMPARE(ZeitSetzen(m, LeseZeit, t), 3);
    QCOMPARE(m.Zeiten[20], EncodeDateTime({2024, 3, 12, 9, 15, 0, 0}));
    QVERIFY(qAbs(m.Zeiten[21] - m.Zeiten[20] - abstand) < 1e-9);
    // Every time moves by the same amount: sample 0 lies 20 seconds (20/86400 of a day) before
    // sample 20, which also shows that the helper's samples are one second apart.
    QVERIFY(qAbs(m.Zeiten[0] - (m.Zeiten[20] - 20 / 86400.0)) < 1e-9);
    // The recording moves with the clock, and the change is one to save.
    QCOMPARE(m.Audiodateien[0]->Startzeit, m.Zeiten[40]);
    QVERIFY(qAbs((m.Audiodateien[0]->Endzeit - m.Audiodateien[0]->Startzeit) * 86400 - 2) < 1e-6);
    QVERIFY(m.Geaendert);

    // The "C" form counts with its whole rest.
    m.Kommentare[3].Text = "CMessbeginn";
    // Entry 3 no longer holds a time, so the next valid comment, entry 4, sets sample 30.
    QCOMPARE(ZeitSetzen(m, LeseZeit, t), 4);
    QCOMPARE(m.Zeiten[30], EncodeDateTime({2024, 3, 12, 10, 0, 0, 0}));

    // None valid: nothing moves.
    m.Kommentare[4].Text = "C10:00";
    const std::vector<TDateTime> vorher = m.Zeiten;
    m.Geaendert = false;
    // "C10:00" fails the reader, so no comment is valid, and neither the times nor Geaendert
    // change.
    QCOMPARE(ZeitSetzen(m, LeseZeit, t), -1);
    QVERIFY(m.Zeiten == vorher);
    QVERIFY(!m.Geaendert);

    // A comment off the samples never sets the clock.
    m.Kommentare[4] = {"C12.03.2024 10:00", LeeresRechteck, 100};
    // Position 100 lies past the last of the 100 samples (0..99), so even a valid time is ignored.
    QCOMPARE(ZeitSetzen(m, LeseZeit, t), -1);
  }
};

QTEST_MAIN(TestKommentarbefehle)
#include "tst_kommentarbefehle.moc"
