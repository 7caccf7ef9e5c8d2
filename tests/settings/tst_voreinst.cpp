/*
 * Tests presets: the factory presets, the one-line text form written by VoreinstZeile and read by
 * LeseVoreinstZeile, whole files loaded by LadeVoreinstellungen and written by VoreinstDateiText,
 * duplicate checks, saving over an older file, and random identifiers. Most tests build TVoreinst
 * values with Werk or Preset and compare them after a round trip. The globals Sprache and
 * Voreinstellungen and the working directory are shared between tests. initTestCase sets English
 * and remembers the directory, and cleanup restores it after each test.
 */
#include <QtTest>
#include <sstream>

#include "hilfen.h"
#include "voreinst.h"

// Lets TVoreinst be a column type in QTest data tables.
Q_DECLARE_METATYPE(TVoreinst)

namespace {

// Returns factory preset i from a freshly filled list; at() throws if i is past its end.
TVoreinst Werk(int i)
{
  std::vector<TVoreinst> l;
  WerksVoreinstellungen(l);
  return l.at(i);
}

// Only the name, page and identifiers are set; Einstellwerte keeps what TVoreinst starts with.
TVoreinst Preset(const std::string& name, TEinstSeite seite, int32_t id1, int32_t id2)
{
  TVoreinst v;
  v.Name = name;
  v.Seite = seite;
  v.ID1 = id1;
  v.ID2 = id2;
  return v;
}

// Returns a pointer into l to the first preset with exactly that name, or nullptr. The pointer is
// valid only while l is not resized.
const TVoreinst* Finde(const std::vector<TVoreinst>& l, const std::string& name)
{
  for (const auto& v : l)
    if (v.Name == name) return &v;
  return nullptr;
}

}  // namespace

class TestVoreinst : public QObject {
  Q_OBJECT
  QTemporaryDir dir_;
  QString altesVerzeichnis_;

 private slots:
  void initTestCase()
  {
    Sprache = l_en;
    QVERIFY(dir_.isValid());
    altesVerzeichnis_ = QDir::currentPath();
  }
  // Runs after every test, so a test that changes the current directory cannot affect the next
  // one.
  void cleanup() { QDir::setCurrent(altesVerzeichnis_); }

  void factoryPresets()
  {
    const TVoreinst nt = Werk(0), mg = Werk(1);
    QCOMPARE(QString::fromStdString(nt.Name), QString("Factory Setting nT"));
    QCOMPARE(QString::fromStdString(mg.Name), QString("Factory Setting mG"));
    QCOMPARE(nt.Seite, esGereinstellungen);
    QCOMPARE(mg.ID2, 1);
    QCOMPARE(mg.Einstellwerte[eMesMagFlussd], 1);
    // Pins the exact line format: NAME in quotes, then PAGE, ID1, ID2, and each setting of the
    // page as key=choice key.
    QCOMPARE(QString::fromStdString(VoreinstZeile(nt)),
             QString("\"NAME=Factory Setting nT\",PAGE=gereinst,ID1=0,ID2=0,eMesMagFlussd=nT,"
                     "eErgLEDModus=aktive,eHochpass=mix,eAPO=6015,eHolster=mit,eErgLogwann=mit,"
                     "eGefMesgAulz281=mittel"));
    // Factory names follow Sprache at the moment WerksVoreinstellungen runs. English is restored
    // for the later tests.
    Sprache = l_de;
    QCOMPARE(QString::fromStdString(Werk(0).Name), QString("Werkseinstellung nT"));
    Sprache = l_en;
  }

  void lineRoundTrip_data()
  {
    QTest::addColumn<TVoreinst>("v");
    QTest::newRow("factory mG") << Werk(1);
    TVoreinst q = Werk(0);
    // Quotes, a comma, a double space and an equals sign in the name must all survive quoting.
    q.Name = "Halle 3, \"B\"  =x";
    // This is the largest ID1 that NeueVoreinstellung can draw, and ID2 is negative.
    q.ID1 = 2147483646;
    q.ID2 = -5;
    q.Einstellwerte[eHochpass] = 7;  // no choice: written as a number
    q.Einstellwerte[eAPO] = -1;      // left out of CONFIG.ZYV
    QTest::newRow("quotes, commas, numbers") << q;
    QTest::newRow("empty name") << Preset("", esGereinstellungen, 1, 1);
    TVoreinst u = Preset("ünïcödé µT", esGereinstellungen, 3, 4);
    u.Einstellwerte[egefmesgauslz281] = 3;
    QTest::newRow("utf8") << u;
    TVoreinst in = Preset("intern", esIntern, 8, 9);
    in.Einstellwerte[eErgTausend] = 118;
    // Settings of the internal page are written only because Seite is esIntern.
    in.Einstellwerte[eBatKap279] = 65535;
    in.Einstellwerte[eMKDat] = 4;
    QTest::newRow("internal page") << in;
  }
  void lineRoundTrip()
  {
    QFETCH(TVoreinst, v);
    std::vector<std::string> meldungen;
    TVoreinst zurueck;
    LeseVoreinstZeile(VoreinstZeile(v), zurueck, meldungen);
    if (v.Seite == esIntern) {
      // "eLogMitMax" names two settings; only the later one can be read back.
      v.Einstellwerte[eLogIntervall] = zurueck.Einstellwerte[eLogIntervall];
      v.Einstellwerte[eLogMitMax] = zurueck.Einstellwerte[eLogMitMax];
    }
    // Compares with TVoreinst's operator== after the patch above. A line produced by the writer
    // must raise no messages.
    QVERIFY(zurueck == v);
    QVERIFY(meldungen.empty());
  }

  void lineBreakInNameStaysOnOneLine()
  {
    // A CR or LF in a name would split the line, so the writer must replace both bytes and the
    // file still reads as one preset.
    const std::string zeile = VoreinstZeile(Preset("Halle\r\nOst", esGereinstellungen, 1, 2));
    QCOMPARE(zeile.find_first_of("\r\n"), std::string::npos);
    std::istringstream ein(zeile + "\n");
    std::vector<TVoreinst> l;
    QCOMPARE(int(LadeVoreinstellungen(ein, l).Hinzugefuegt), 1);
    // CR and LF each became one space.
    QCOMPARE(QString::fromStdString(l[0].Name), QString("Halle  Ost"));
  }

  void sharedKeyWrittenOnce()
  {
    TVoreinst in = Preset("i", esIntern, 1, 2);
    in.Einstellwerte[eLogMitMax] = 1;      // "maximum"
    in.Einstellwerte[eLogIntervall] = 10;  // "1 s"
    const QString zeile = QString::fromStdString(VoreinstZeile(in));
    // The shared key is written once, and it carries the eLogIntervall value.
    QCOMPARE(zeile.count("eLogMitMax="), 1);
    // In place of the first one, between eErgTausend and eLog3d.
    QVERIFY(zeile.contains("eErgTausend=aus,\"eLogMitMax=1 s\",eLog3d=mag"));
    TVoreinst zurueck;
    std::vector<std::string> m;
    LeseVoreinstZeile(zeile.toStdString(), zurueck, m);
    // Reading it back fills eLogIntervall with the same value.
    QCOMPARE(zurueck.Einstellwerte[eLogIntervall], 10);
  }

  void readsOneLine_data()
  {
    // The expected page as an int: 1 for gereinst, 2 for intern, -1 for PAGE=ALL, 0 when the page
    // is unknown or missing.
    QTest::addColumn<QString>("zeile");
    QTest::addColumn<int>("seite");
    QTest::addColumn<int>("id1");
    QTest::addColumn<int>("mag");
    QTest::addColumn<int>("meldungen");
    QTest::newRow("plain") << "NAME=A,PAGE=gereinst,ID1=5,ID2=7,eMesMagFlussd=mG" << 1 << 5 << 1
                           << 0;
    QTest::newRow("no choice, no number")
        << "NAME=A,PAGE=gereinst,ID1=5,eMesMagFlussd=xyz" << 1 << 5 << 0 << 0;
    QTest::newRow("number") << "PAGE=intern,eMesMagFlussd=-12" << 2 << 0 << -12 << 0;
    // Digits followed by other bytes do not count as a number and give one message.
    QTest::newRow("digits then junk") << "PAGE=gereinst,eMesMagFlussd=1x" << 1 << 0 << 0 << 1;
    // A number beyond the 32-bit range is refused with a message.
    QTest::newRow("too big") << "PAGE=gereinst,eMesMagFlussd=99999999999" << 1 << 0 << 0 << 1;
    // A non-numeric ID1 and an empty ID2 give one message each.
    QTest::newRow("id not a number") << "PAGE=gereinst,ID1=x1,ID2=" << 1 << 0 << 0 << 2;
    QTest::newRow("page ALL") << "PAGE=ALL,ID1=3" << -1 << 3 << 0 << 0;
    QTest::newRow("unknown page") << "PAGE=extern,ID1=3" << 0 << 3 << 0 << 0;
    QTest::newRow("no page") << "NAME=x" << 0 << 0 << 0 << 0;
    // An unknown setting key, an empty key and an item without "=" are all skipped without
    // messages, and reading goes on to the later known item.
    QTest::newRow("unknown keys") << "PAGE=gereinst,eNeu=5,=7,x,eMesMagFlussd=mG" << 1 << 0 << 1
                                  << 0;
    QTest::newRow("later item wins")
        << "PAGE=gereinst,eMesMagFlussd=mG,eMesMagFlussd=nT" << 1 << 0 << 0 << 0;
  }
  void readsOneLine()
  {
    QFETCH(QString, zeile);
    QFETCH(int, seite);
    QFETCH(int, id1);
    QFETCH(int, mag);
    QFETCH(int, meldungen);
    TVoreinst v;
    std::vector<std::string> m;
    LeseVoreinstZeile(zeile.toStdString(), v, m);
    QCOMPARE(int(v.Seite), seite);
    QCOMPARE(v.ID1, id1);
    QCOMPARE(v.Einstellwerte[eMesMagFlussd], mag);
    // Only the number of messages is checked here; their wording is checked in readsMixedFile.
    QCOMPARE(int(m.size()), meldungen);
  }

  void readsMixedFile()
  {
    std::vector<TVoreinst> l;
    // Loading appends to a list that already holds the two factory presets, so a repeat of one of
    // them in the file adds nothing.
    WerksVoreinstellungen(l);
    const auto r = LadeVoreinstellungen(ZYV_TESTDATA "/settings/gemischt.ini", l);
    // 11 lines read and 8 presets added, so the list holds 2 + 8 = 10.
    QCOMPARE(int(r.Zeilen), 11);
    QCOMPARE(int(r.Hinzugefuegt), 8);  // the factory preset and the repeated line are known
    QCOMPARE(int(l.size()), 10);
    QCOMPARE(int(r.Meldungen.size()), 2);
    // Each message starts with the line number, then the key and the value it refused.
    QVERIFY(QString::fromStdString(r.Meldungen[0]).startsWith("line 4: ID1 \"abc\""));
    QVERIFY(QString::fromStdString(r.Meldungen[1]).startsWith("line 4: eHochpass \"16x\""));
    const TVoreinst* halle = Finde(l, "Halle 3, Linie \"B\"");
    QVERIFY(halle);
    QCOMPARE(halle->ID2, 456);
    QCOMPARE(halle->Einstellwerte[egefmesgauslz281], 3);
    const TVoreinst* kaputt = Finde(l, "Kaputt");
    QVERIFY(kaputt);
    QCOMPARE(kaputt->Einstellwerte[eMesMagFlussd], 1);
    QCOMPARE(kaputt->ID2, 7);
    const TVoreinst* tesla = Finde(l, "2 Tesla");  // a name that starts with a digit
    QVERIFY(tesla);
    QCOMPARE(tesla->Einstellwerte[eAPO], 3);
    // A preset with an unknown page is still kept in memory, as esNix.
    QCOMPARE(Finde(l, "Seite?")->Seite, esNix);
    QCOMPARE(Finde(l, "CRLF")->Einstellwerte[eAPO], 1);
    QCOMPARE(Finde(l, "CR")->Einstellwerte[eAPO], 2);
    QCOMPARE(Finde(l, "Letzte")->Einstellwerte[eLaden], 205);
    // Written back: unknown pages are dropped, everything else survives as read.
    const QStringList zeilen =
        QString::fromStdString(VoreinstDateiText(l)).split('\n', Qt::SkipEmptyParts);
    // The 10 presets in memory become 8 written lines.
    QCOMPARE(zeilen.size(), 8);
    std::vector<TVoreinst> wieder;
    std::istringstream geschrieben(VoreinstDateiText(l));
    // Reading the written text into an empty list adds all 8 again, and the preset compares equal
    // to the one first read.
    QCOMPARE(int(LadeVoreinstellungen(geschrieben, wieder).Hinzugefuegt), 8);
    QVERIFY(*Finde(wieder, "Halle 3, Linie \"B\"") == *halle);
    // A missing file reports zero lines read.
    QVERIFY(!LadeVoreinstellungen(ZYV_TESTDATA "/settings/fehlt.ini", l).Zeilen);
  }

  void hugeAndHostileLines()
  {
    std::string text = "NAME=a,PAGE=gereinst,ID1=1\n";
    text += "NAME=b,PAGE=gereinst," + std::string(300000, 'x') + "\r\n";
    static const char muell[] = "NAME=c,PAGE=gereinst,ID1=2\n\0\0\x01\xff\"\"\"\n";
    // sizeof - 1 drops only the terminating NUL and keeps the embedded NULs, which a C string
    // would cut off.
    text += std::string(muell, sizeof muell - 1);
    // The byte-order mark here is in the middle of the stream, so it stays part of the line and no
    // preset named d comes out.
    text += "\xEF\xBB\xBFNAME=d,PAGE=gereinst\n";
    std::istringstream ein(text);
    std::vector<TVoreinst> l;
    const auto r = LadeVoreinstellungen(ein, l);
    QCOMPARE(int(r.Zeilen), 5);
    QCOMPARE(int(r.Meldungen.size()), 1);
    QVERIFY(QString::fromStdString(r.Meldungen[0]).startsWith("line 2: longer than"));
    QVERIFY(Finde(l, "a") && Finde(l, "c"));
    QVERIFY(!Finde(l, "b"));
    QVERIFY(!Finde(l, "d"));  // a mark of byte order is no start of a file here
  }

  void bomAtStart()
  {
    // At the very start of the stream the same mark is skipped.
    std::istringstream ein("\xEF\xBB\xBFNAME=d,PAGE=gereinst,ID1=4\n");
    std::vector<TVoreinst> l;
    LadeVoreinstellungen(ein, l);
    QVERIFY(Finde(l, "d"));
  }

  void equalPresetsKeepOne()
  {
    std::vector<TVoreinst> l;
    TVoreinst a = Preset("A", esGereinstellungen, 5, 7);
    // VoreinstellungHinzu returns false when an equal preset is already in the list. Equality
    // looks only at settings on the preset's page.
    QVERIFY(VoreinstellungHinzu(l, a));
    TVoreinst b = a;
    b.Einstellwerte[eBatKap279] = 99;  // not on the preset's page
    QVERIFY(!VoreinstellungHinzu(l, b));
    b.Einstellwerte[eAPO] = 1;
    QVERIFY(VoreinstellungHinzu(l, b));
    l.push_back(a);  // the same preset saved twice
    TVoreinst weg = Preset("weg", esNix, 1, 1);
    l.push_back(weg);
    // Four entries give two lines: a is written once despite its second copy, and the esNix preset
    // is not written at all.
    QCOMPARE(QString::fromStdString(VoreinstDateiText(l)).count('\n'), 2);
  }

  void savingReplacesFilesSafely()
  {
    QDir::setCurrent(dir_.path());
    // The relative file names resolve inside the temporary directory set just above.
    SchreibeDatei(VoreinstDateiAlt, "NAME=alt,PAGE=gereinst,ID1=1,ID2=1,eAPO=3005\n");
    // Start: ZYVset.set is read while ZYVsoft.ini is missing.
    VoreinstellungenInitialisieren();
    // The two factory presets plus the one from the older file, whose eAPO key 3005 reads back as
    // value 3.
    QCOMPARE(int(Voreinstellungen.size()), 3);
    QCOMPARE(Voreinstellungen[2].Einstellwerte[eAPO], 3);
    const std::string vorher = VoreinstDateiText(Voreinstellungen);
    // A failing save keeps both files.
    SchreibeDatei(VoreinstDatei, vorher);
    // Marking the preset esNix makes the next save differ from vorher.
    Voreinstellungen[2].Seite = esNix;
    {
      // The limit of 100 makes the write fail; it holds only for this block.
      TDateigrenzeFuerTest grenze(100);
      QVERIFY(!SpeichereVoreinstellungen());
    }
    // The failed save leaves the new file byte for byte as it was and keeps the old file.
    QCOMPARE(LeseDatei(VoreinstDatei), vorher);
    QVERIFY(QFile::exists(VoreinstDateiAlt));
    // A good save replaces ZYVsoft.ini and removes ZYVset.set.
    QVERIFY(SpeichereVoreinstellungen());
    QVERIFY(!QFile::exists(VoreinstDateiAlt));
    // Two lines: the preset marked esNix is gone.
    QCOMPARE(QString::fromStdString(LeseDatei(VoreinstDatei)).count('\n'), 2);
    // Only the preset file remains, so no temporary file is left behind.
    QCOMPARE(QDir::current().entryList(QDir::Files), QStringList{VoreinstDatei});
    // ZYVsoft.ini wins over ZYVset.set.
    SchreibeDatei(VoreinstDateiAlt, "NAME=alt,PAGE=gereinst,ID1=1,ID2=1,eAPO=3005\n");
    VoreinstellungenInitialisieren();
    // Only the two factory presets: the older file was not read.
    QCOMPARE(int(Voreinstellungen.size()), 2);
    QFile::remove(VoreinstDateiAlt);
    QFile::remove(VoreinstDatei);
  }

  void newIdentifiers()
  {
    // Each setting reads as its own enum number, so every stored value shows where it came from.
    auto lese = [](TEinstellung e) { return int32_t(e); };
    // The same seed gives the same identifiers.
    VoreinstZufallSaat(42);
    const TVoreinst a = NeueVoreinstellung("n", lese);
    VoreinstZufallSaat(42);
    const TVoreinst b = NeueVoreinstellung("n", lese);
    QCOMPARE(a.ID1, b.ID1);
    QCOMPARE(a.Seite, esGereinstellungen);
    QCOMPARE(a.Einstellwerte[eAPO], int32_t(eAPO));
    // eBatKap279 is not on the device-settings page, so it is left at 0 instead of being read.
    QCOMPARE(a.Einstellwerte[eBatKap279], 0);
    // Two runs seed from entropy and the clock and so draw different identifiers.
    VoreinstZufallNeuSaeen();
    const TVoreinst c = NeueVoreinstellung("n", lese);
    VoreinstZufallNeuSaeen();
    const TVoreinst d = NeueVoreinstellung("n", lese);
    // A difference in either identifier is enough.
    QVERIFY(c.ID1 != d.ID1 || c.ID2 != d.ID2);
    for (int i = 0; i < 1000; ++i) {
      const TVoreinst v = NeueVoreinstellung("n", lese);
      // ID1 is never 0 while ID2 may be; both stay below the int32 maximum.
      QVERIFY(v.ID1 >= 1 && v.ID1 <= 2147483646);
      QVERIFY(v.ID2 >= 0 && v.ID2 <= 2147483646);
    }
  }
};

QTEST_GUILESS_MAIN(TestVoreinst)
#include "tst_voreinst.moc"
