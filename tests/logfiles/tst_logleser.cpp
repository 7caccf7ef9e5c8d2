/*
 * Checks the log reader through Lies, which reads a text passed as a string, and LadeDatei, which
 * opens a file and picks a reader by its extension. Both fill a TMessung and return a
 * TLadeErgebnis whose Art and Meldungen the slots compare. Each _data function adds columns and
 * rows, and the slot of the same name fetches them by name, so every row runs the same checks.
 * Kopf2 and Zwei from loghilfe give the two-channel header and two rows most cases start from. The
 * global Sprache selects the message language.
 */
#include <QTemporaryDir>
#include <QtTest>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

#include "delimited.h"
#include "loghilfe.h"
#include "logleser.h"
#include "logschreiber.h"
#include "sprache.h"
#include "wavbau.h"
#include "zahlformat.h"

// Registers std::string with the meta-type system so QTest::addColumn and QFETCH can carry it as a
// data column.
Q_DECLARE_METATYPE(std::string)

using namespace loghilfe;

class TestLogLeser : public QObject {
  Q_OBJECT
 private slots:
  // Qt Test calls init before every test function and every data row, so a slot that sets Sprache
  // to l_de does not change the language of later messages.
  void init() { Sprache = l_en; }

  void header_data()
  {
    QTest::addColumn<std::string>("kopf");
    QTest::addColumn<QStringList>("namen");
    QTest::addColumn<QString>("codes");
    QTest::addColumn<int>("spitzen");
    // Each header starts with one unit code per channel, then r for RMS or p for peak, which sets
    // Spitzenmodus to 0 or 1; the codes column lists the EinheitCode expected for each named
    // channel in order.
    QTest::newRow("rms") << std::string("BBBr Date;\"X\";\"Y\";\"Z\";User")
                         << QStringList{"X", "Y", "Z"} << "BBB" << 0;
    QTest::newRow("peak") << std::string("BBBp Date;\"X\";\"Y\";\"Z\";User")
                          << QStringList{"X", "Y", "Z"} << "BBB" << 1;
    // One code for three channels: the second and third channel are expected to get '_' as their
    // code.
    QTest::newRow("fewer codes") << std::string("m Date;\"X\";\"Y\";\"Z\";User")
                                 << QStringList{"X", "Y", "Z"} << "m__" << 0;
    // Without a closing User item the last item is not a channel, so only X and Y remain and only
    // the first two codes are used.
    QTest::newRow("no User: the last item is no channel")
        << std::string("BBEr Date;X;Y;Z") << QStringList{"X", "Y"} << "BB" << 0;
    // Names stop at User wherever it stands, so Z after it is not a channel.
    QTest::newRow("User before the end")
        << std::string("bbr Date;\"X\";User;\"Z\"") << QStringList{"X"} << "b" << 0;
    // An unquoted name splits at blanks while a quoted one keeps them: E Feld gives two channels
    // and "E Feld" gives one.
    QTest::newRow("blanks separate") << std::string("EEEr Date;E Feld;\"E Feld\";User")
                                     << QStringList{"E", "Feld", "E Feld"} << "EEE" << 0;
    QTest::newRow("no channels") << std::string("r Date;User") << QStringList{} << "" << 0;
  }
  void header()
  {
    QFETCH(std::string, kopf);
    QFETCH(QStringList, namen);
    QFETCH(QString, codes);
    QFETCH(int, spitzen);
    TMessung m(1);
    // One data row follows the header so that reading has a row to store; every case expects
    // exactly one time.
    const auto erg = Lies(m, kopf + "\n14.03.2024 09:00:00,000;1;2;3;\n");
    QCOMPARE(erg.Art, TLadeArt::Gelesen);
    QVERIFY(erg.Meldungen.empty());
    QCOMPARE(m.KanalAnzahl(), namen.size());
    for (int i = 0; i < namen.size(); ++i) {
      QCOMPARE(QString::fromStdString(m.Kanal(i)->Name), namen[i]);
      QCOMPARE(m.Kanal(i)->EinheitCode, codes.toStdString()[static_cast<size_t>(i)]);
      QCOMPARE(m.Kanal(i)->Farbe, m.Farbtabelle[static_cast<size_t>(i)]);
    }
    QCOMPARE(m.Spitzenmodus, spitzen);
    QCOMPARE(m.Zeiten.size(), size_t(1));
  }

  void unitsAndCaption()
  {
    TMessung m(1);
    m.Dateiname = "/data/log.txt";
    // The test expects code B to give the unit nT and the channel named 3D to report Total through
    // GetName.
    Lies(m, "BBBp Date;\"X\";\"Y\";\"3D\";User\n");
    QCOMPARE(m.Kanal(0)->Einheit, std::string("nT"));
    QCOMPARE(m.Kanal(2)->GetName(), std::string("Total"));
    // The caption adds (Peak value) only while Spitzenmodus is 1; setting it to 0 drops the
    // suffix.
    QCOMPARE(FensterTitel(m), std::string("ZYV: /data/log.txt (Peak value)"));
    m.Spitzenmodus = 0;
    QCOMPARE(FensterTitel(m), std::string("ZYV: /data/log.txt"));
  }

  void noChannelColumns()
  {
    // "User" at position 1: no channel can come from this header.
    TMessung m(1);
    // Rows are still taken without any channel: two times are kept, and AktKanal -1 marks that no
    // channel is current. The message echoes the header line after CR LF.
    const auto erg = Lies(m, "Br User;X\n14.03.2024 09:00:00,000;1;\n14.03.2024 09:00:01,000;2;\n");
    QCOMPARE(erg.Art, TLadeArt::Gelesen);
    QCOMPARE(erg.Meldungen,
             std::vector<std::string>{"The header names no channel columns\r\nBr User;X"});
    QCOMPARE(m.KanalAnzahl(), 0);
    QCOMPARE(m.Zeiten.size(), size_t(2));
    QCOMPARE(m.AktKanal, -1);
  }

  void tooManyColumns_data()
  {
    QTest::addColumn<int>("spalten");
    QTest::addColumn<bool>("gelesen");
    QTest::newRow("128") << 128 << true;
    QTest::newRow("129") << 129 << false;
    QTest::newRow("10000") << 10000 << false;
  }
  void tooManyColumns()
  {
    QFETCH(int, spalten);
    QFETCH(bool, gelesen);
    TMessung m(1);
    // An earlier measurement of two channels, three rows and one comment is read first, so the
    // refused case can show that it survives unchanged.
    Lies(m, Kopf2 + Zwei + "14.03.2024 09:00:02,000;1,000;5,000;Calt\n");
    // The header carries one code letter per column, then spalten quoted names and User; 128
    // columns are read, while 129 and more are refused with the count in the message.
    std::string kopf = std::string(static_cast<size_t>(spalten), 'B') + "r Date;";
    std::string zeile = "14.03.2024 09:00:00,000;";
    for (int i = 0; i < spalten; ++i) {
      kopf += "\"K" + std::to_string(i) + "\";";
      zeile += "1;";
    }
    const auto erg = Lies(m, kopf + "User\n" + zeile + "\n");
    if (gelesen) {
      QCOMPARE(erg.Art, TLadeArt::Gelesen);
      QCOMPARE(m.KanalAnzahl(), spalten);
      return;
    }
    // Refused like a file without ";": the open measurement stays.
    QCOMPARE(erg.Art, TLadeArt::Ungueltig);
    QCOMPARE(erg.Meldungen.size(), size_t(1));
    QCOMPARE(erg.Meldungen[0], "Invalid file\r\nThe header names " + std::to_string(spalten) +
                                   " data columns; at most 128 channels can be opened.");
    QCOMPARE(m.KanalAnzahl(), 2);
    QCOMPARE(m.Zeiten.size(), size_t(3));
    QCOMPARE(m.Kommentare.size(), size_t(1));
  }

  void noSemicolon_data()
  {
    QTest::addColumn<std::string>("inhalt");
    // The cases are text with commas but no semicolon, an empty file and binary bytes with an
    // embedded NUL, which is why the length 14 is passed to the string constructor.
    QTest::newRow("text") << std::string("Dies ist keine Logdatei\n1,2,3\n");
    QTest::newRow("empty") << std::string();
    QTest::newRow("binary") << std::string(
        "\x7F"
        "ELF\x02\x01\x01\0\0\0\n\xff\xfe",
        14);
  }
  void noSemicolon()
  {
    QFETCH(std::string, inhalt);
    QTemporaryDir dir;
    TMessung m(1);
    const std::string alt = Datei(dir, "alt.txt"), neu = Datei(dir, "neu.txt");
    // The earlier file carries a #R range and a #T title so the test can check that ViewFrom,
    // ViewTo and Titel survive the refused load.
    Schreibe(alt, Kopf2 + Zwei + "#R0 1\n#TAlt\n");
    QCOMPARE(LadeDatei(m, alt).Art, TLadeArt::Gelesen);
    // Geaendert is set by hand after loading; the refused load must leave it true.
    m.Geaendert = true;
    Schreibe(neu, inhalt);
    const auto erg = LadeDatei(m, neu);
    QCOMPARE(erg.Art, TLadeArt::Ungueltig);
    // The message names the file it refuses.
    QCOMPARE(erg.Meldungen, std::vector<std::string>{"Invalid file: \"" + neu + "\""});
    // Nothing of the open measurement changes, its name included: saving writes where it was.
    QCOMPARE(m.KanalAnzahl(), 2);
    QCOMPARE(m.Zeiten.size(), size_t(2));
    QCOMPARE(m.Dateiname, alt);
    QCOMPARE(m.Titel, std::string("Alt"));
    QCOMPARE(m.ViewFrom, 0);
    QCOMPARE(m.ViewTo, 1);
    QVERIFY(m.Geaendert);
    // Sprache is read when the message is built, so switching to German changes the text of the
    // very next refusal.
    Sprache = l_de;
    QCOMPARE(LadeDatei(m, neu).Meldungen,
             std::vector<std::string>{"Ungültige Datei: \"" + neu + "\""});
  }

  void routing()
  {
    QTemporaryDir dir;
    TMessung m(1);
    const std::string log = Datei(dir, "a.txt");
    Schreibe(log, Kopf2 + Zwei);
    LadeDatei(m, log);
    // Extensions .4PM, .6pm and .9Pm match regardless of case; each returns Mehrpunkt and leaves
    // Dateiname at the log read before.
    for (const char* name : {"p.4PM", "p.6pm", "p.9Pm"}) {
      Schreibe(Datei(dir, name), Kopf2 + Zwei);
      QCOMPARE(LadeDatei(m, Datei(dir, name)).Art, TLadeArt::Mehrpunkt);
      QCOMPARE(m.Dateiname, log);
    }
    // A .qlg file is taken as a QLG load, which sets Dateiname to the new file; the test expects
    // two rows from a text holding two header-plus-rows blocks.
    const std::string qlg = Datei(dir, "q.qlg");
    Schreibe(qlg, Kopf2 + Zwei + Zwei);
    QCOMPARE(LadeDatei(m, qlg).Art, TLadeArt::QLG);
    QCOMPARE(m.Dateiname, qlg);
    QCOMPARE(m.Zeiten.size(), size_t(2));
    m.Titel = "T";
    m.ViewFrom = 0;
    m.ViewTo = 1;
    // A missing file gives Ungueltig with the system's error text after the quoted path.
    const auto fehlt = LadeDatei(m, Datei(dir, "fehlt.txt"));
    QCOMPARE(fehlt.Art, TLadeArt::Ungueltig);
    QCOMPARE(fehlt.Meldungen,
             std::vector<std::string>{"Cannot open \"" + Datei(dir, "fehlt.txt") +
                                      "\": No such file or directory"});
    QCOMPARE(m.KanalAnzahl(), 2);
    QCOMPARE(m.Dateiname, qlg);  // a file not opened changes nothing
    QCOMPARE(m.Titel, std::string("T"));
    QCOMPARE(m.ViewTo, 1);
    // DateiEndung looks only at the last path part, so the dot in a.b does not count, and it
    // returns the extension upper-cased.
    QCOMPARE(DateiEndung("/a.b/c"), std::string());
    QCOMPARE(DateiEndung("x.Txt"), std::string(".TXT"));
  }

  void endOfReading_data()
  {
    QTest::addColumn<std::string>("zeile");
    QTest::addColumn<int>("zeilen");
    QTest::addColumn<std::string>("meldung");
    // zeilen counts the rows kept: 2 when reading stops at the line, 3 when the line is skipped
    // and the row in Danach is still read, 4 when the line is a row itself and Danach follows. A
    // non-empty meldung also ends reading and names the rows read before it, 2, and then the line.
    QTest::newRow("unknown record") << std::string("#Xyz") << 2 << std::string();
    QTest::newRow("lower-case record") << std::string("#c0 A,A,1,2") << 2 << std::string();
    // A lone #, a line without a comma and an empty line are skipped; unknown or lower-case
    // records and lines that start without a digit end reading without a message.
    QTest::newRow("only #") << std::string("#") << 3 << std::string();
    QTest::newRow("no comma") << std::string("Pause; keine Werte") << 3 << std::string();
    QTest::newRow("empty") << std::string() << 3 << std::string();
    QTest::newRow("no digit first") << std::string("Ende,der Aufzeichnung") << 2 << std::string();
    QTest::newRow("too few items")
        << std::string("14.03.2024 09:00:02,000;1,5") << 2 << std::string();
    // Against 09:00:00 on 14.03.2024, 08:44:08 is 952 s, about 0.011 days, earlier and ends
    // reading, while 08:46:00 is 840 s, about 0.0097 days, earlier and is read.
    QTest::newRow("0.011 days earlier")
        << std::string("14.03.2024 08:44:08,0;1;2;") << 2 << std::string();
    QTest::newRow("0.01 days earlier is read")
        << std::string("14.03.2024 08:46:00,0;1;2;") << 4 << std::string();
    // A row 999 days after the start is still read; one 1001 days after it ends reading.
    QTest::newRow("999 days later is read")
        << std::string("08.12.2026 09:00:00,0;1;2;") << 4 << std::string();
    QTest::newRow("1001 days later")
        << std::string("10.12.2026 09:00:00,0;1;2;") << 2 << std::string();
    // 30.02 is a date that does not exist; it yields a message rather than a silent end.
    QTest::newRow("invalid date") << std::string("30.02.2024 09:00:02,000;1;2;") << 2
                                  << std::string(
                                         "Invalid date\r\n2\r\n30.02.2024 09:00:02,000;1;2;");
    QTest::newRow("time no integer") << std::string("14.03.2024 09:0x:02,000;1;2;") << 2
                                     << std::string(
                                            "\"0x\" is an invalid integer\r\n2\r\n"
                                            "14.03.2024 09:0x:02,000;1;2;");
    QTest::newRow("hour 25") << std::string("14.03.2024 25:00:02,000;1;2;") << 2
                             << std::string("Invalid time\r\n2\r\n14.03.2024 25:00:02,000;1;2;");
    QTest::newRow("#R no integer")
        << std::string("#Rx 1") << 2 << std::string("\"x\" is an invalid integer\r\n2\r\n#Rx 1");
    // #R1 has no second number, so the missing item is reported as an empty integer.
    QTest::newRow("#R one number")
        << std::string("#R1") << 2 << std::string("\"\" is an invalid integer\r\n2\r\n#R1");
    QTest::newRow("#C no integer")
        << std::string("#Cx A") << 2 << std::string("\"x\" is an invalid integer\r\n2\r\n#Cx A");
    QTest::newRow("#C criterion no integer")
        << std::string("#C0 A,A,y,2") << 2
        << std::string("\"y\" is an invalid integer\r\n2\r\n#C0 A,A,y,2");
    // A #C for channel 2 of two channels and a #C without criterion items are passed over, and
    // reading goes on to Danach.
    QTest::newRow("#C index out of range") << std::string("#C2 A,A,1,2") << 3 << std::string();
    QTest::newRow("#C without criterion") << std::string("#C0") << 3 << std::string();
  }
  void endOfReading()
  {
    QFETCH(std::string, zeile);
    QFETCH(int, zeilen);
    QFETCH(std::string, meldung);
    TMessung m(1);
    // Danach adds lines after the tested one, so the row count shows whether reading went past it.
    const auto erg = Lies(m, Kopf2 + Zwei + zeile + "\n" + Danach);
    QCOMPARE(erg.Art, TLadeArt::Gelesen);
    QCOMPARE(erg.Meldungen,
             meldung.empty() ? std::vector<std::string>{} : std::vector<std::string>{meldung});
    QCOMPARE(static_cast<int>(m.Zeiten.size()), zeilen);
    QVERIFY(Gleichlang(m));
    // The second row's first value is 2 in every case, so the rows before the tested line are kept
    // intact.
    QCOMPARE(m.Kanal(0)->Werte[1], 2.0f);
    // ViewTo follows the last row kept, and reading does not set Geaendert.
    QCOMPARE(m.ViewTo, zeilen - 1);
    QVERIFY(!m.Geaendert);
  }

  void valuesAndMarkers()
  {
    TMessung m(1);
    // The expected values show letters in a field being passed over: x2y reads as 2 and 1e40 as
    // 140. An E remark, even after a blank, sets the marker of every channel in that row and adds
    // no comment.
    Lies(m, Kopf2 + "14.03.2024 09:00:00,000;1,5;x2y;\n14.03.2024 09:00:01,000;3;4;E\n" +
                "14.03.2024 09:00:02,000;1e40;-1e40; Efehler\n14.03.2024 09:00:03,000;5;6;\n");
    QCOMPARE(m.Kanal(0)->Werte, (std::vector<float>{1.5f, 3, 140, 5}));
    QCOMPARE(m.Kanal(1)->Werte, (std::vector<float>{2, 4, -140, 6}));
    QCOMPARE(m.Kanal(0)->Marken, (std::vector<uint8_t>{0, 1, 1, 0}));
    QCOMPARE(m.Kanal(1)->Marken, (std::vector<uint8_t>{0, 1, 1, 0}));
    QVERIFY(m.Kommentare.empty());
    // Values beyond the float range are held at its ends.
    Lies(m, Kopf2 + "14.03.2024 09:00:00,000;" + std::string(50, '9') + ";-" +
                std::string(50, '9') + ";\n");
    QCOMPARE(m.Kanal(0)->Werte[0], FLT_MAX);
    QCOMPARE(m.Kanal(1)->Werte[0], -FLT_MAX);
  }

  void comments()
  {
    TMessung m(1);
    // Comments keep their row index as Position: runs of blanks shrink to one and the end is
    // trimmed, a remark starting with # is not kept, a lower-case c remark is kept as written, a
    // quoted remark keeps its semicolon, and extra empty items add none.
    Lies(m, Kopf2 + "14.03.2024 09:00:00,000;1;2;Challo   Welt ;\n" +
                "14.03.2024 09:00:01,000;1;2;#intern\n14.03.2024 09:00:02,000;1;2;c414243\n" +
                "14.03.2024 09:00:03,000;1;2;\"Cmit;Semikolon\"\n14.03.2024 09:00:04,000;1;2;;;\n");
    QCOMPARE(m.Kommentare.size(), size_t(3));
    QCOMPARE(m.Kommentare[0].Text, std::string("Challo Welt"));
    QCOMPARE(m.Kommentare[0].Position, 0);
    QCOMPARE(m.Kommentare[0].Box, LeeresRechteck);
    QCOMPARE(m.Kommentare[1].Text, std::string("c414243"));
    QCOMPARE(m.Kommentare[1].Position, 2);
    // KommentarText gives the display text of the stored c form.
    QCOMPARE(KommentarText(m.Kommentare[1].Text), std::string("ABC"));
    QCOMPARE(m.Kommentare[2].Text, std::string("Cmit;Semikolon"));
    // Each of the five lines is a row, whether or not it carries a comment.
    QCOMPARE(m.Zeiten.size(), size_t(5));
    // A new file clears the old comments.
    Lies(m, Kopf2 + Zwei);
    QVERIFY(m.Kommentare.empty());
  }

  void audio()
  {
    QTemporaryDir wurzel;
    // mkpath creates sub.wav as a directory under log, so a remark naming it must not be taken as
    // a recording.
    QVERIFY(QDir(wurzel.path()).mkpath("log/sub.wav"));
    const std::string dir = Datei(wurzel, "log");
    // 8000 eight-bit samples alternating 200 and 128: at 8000 Hz they last 1 s, at 4000 Hz 2 s,
    // which the Endzeit checks below express in days.
    std::vector<uint8_t> s(8000, 128);
    for (size_t i = 0; i < s.size(); i += 2) s[i] = 200;
    Schreibe(dir + "/ton.wav", wavbau::Mono8(8000, s));
    Schreibe(dir + "/TON2.WAV", wavbau::Mono8(4000, s));
    Schreibe(Datei(wurzel, "draussen.wav"), wavbau::Mono8(8000, s));
    // The links are one to a file outside log, a relative one to ton.wav, a link to that link, one
    // to a missing target and one to the directory.
    std::filesystem::create_symlink(Datei(wurzel, "draussen.wav"), dir + "/link.wav");
    std::filesystem::create_symlink("ton.wav", dir + "/innen.wav");
    std::filesystem::create_symlink(dir + "/innen.wav", dir + "/kette.wav");
    std::filesystem::create_symlink("weg.wav", dir + "/leer.wav");
    std::filesystem::create_symlink("sub.wav", dir + "/ordner.wav");
    const std::string zeilen[] = {
        "Aton.wav",              // 0: a recording
        "Afehlt.wav",            // 1: missing: kept as read
        "A../draussen.wav",      // 2: outside the log's directory: not read, kept
        "Alink.wav",             // 3: a link leading outside: not read, kept
        "Asub.wav",              // 4: a directory: not read, kept
        "A/etc/ton.wav",         // 5: the directory part is dropped: the log's ton.wav
        "ATON2.WAVc414243",      // 6: recording and comment in one remark
        "Aton.wav Challo Welt",  // 7: the same with blanks
        "A..",                   // 8: no file: kept
        "Ainnen.wav",            // 9: a link to a recording beside it: read
        "Akette.wav",            // 10: a link to that link: read
        "Aleer.wav",             // 11: a link to nothing: kept
        "Aordner.wav",           // 12: a link to a directory: kept
    };
    std::string text = Kopf2;
    for (size_t i = 0; i < std::size(zeilen); ++i)
      text += "14.03.2024 09:00:" + std::string(i < 10 ? "0" : "") + std::to_string(i) +
              ",500;1;2;" + zeilen[i] + "\n";
    TMessung m(1);
    const auto erg = Lies(m, text, dir);
    QVERIFY(erg.Meldungen.empty());
    QCOMPARE(m.Zeiten.size(), std::size(zeilen));
    QCOMPARE(m.Audiodateien.size(), size_t(6));
    // Only rows 0, 5, 6, 7, 9 and 10 give recordings; the stored name is the link's own name
    // joined to the log's directory, not its target.
    const int32_t index[] = {0, 5, 6, 7, 9, 10};
    const char* namen[] = {"ton.wav", "ton.wav", "TON2.WAV", "ton.wav", "innen.wav", "kette.wav"};
    for (size_t i = 0; i < 6; ++i) {
      const TWaveFile& w = *m.Audiodateien[i];
      QCOMPARE(w.Startindex, index[i]);
      QCOMPARE(w.Startzeit, m.Zeiten[static_cast<size_t>(index[i])]);
      QCOMPARE(w.Dateiname, (std::filesystem::path(dir) / namen[i]).string());
    }
    // Endzeit is Startzeit plus the length in days: 1/86400 for ton.wav and 2/86400 for TON2.WAV
    // at half the rate.
    QCOMPARE(m.Audiodateien[0]->Endzeit, m.Zeiten[0] + 1.0 / 86400);
    QCOMPARE(m.Audiodateien[2]->Endzeit, m.Zeiten[6] + 2.0 / 86400);
    QStringList kommentare;
    for (const TDispKommentar& k : m.Kommentare)
      kommentare << QString::number(k.Position) + " " + QString::fromStdString(k.Text);
    // Remarks not read as recordings stay as comments in full, while rows 6 and 7 keep only the
    // part after the file name.
    QCOMPARE(kommentare, (QStringList{"1 Afehlt.wav", "2 A../draussen.wav", "3 Alink.wav",
                                      "4 Asub.wav", "6 c414243", "7 Challo Welt", "8 A..",
                                      "11 Aleer.wav", "12 Aordner.wav"}));
    QCOMPARE(m.Audiodateien[4]->Endzeit, m.Zeiten[9] + 1.0 / 86400);
    // A new file frees the old recordings.
    Lies(m, Kopf2 + Zwei, dir);
    QVERIFY(m.Audiodateien.empty());
  }

  // The recording's name of an "A" remark: the whole remark when that file exists, else the
  // longest part ending in ".wav" that names one; without such a file the remark is kept as
  // read. Saving writes what was read back, and reading that again gives the same.
  void audioRemarks_data()
  {
    QTest::addColumn<std::string>("bemerkung");
    QTest::addColumn<QStringList>("dateien");
    QTest::addColumn<QString>("aufnahme");
    QTest::addColumn<std::string>("kommentar");
    QTest::newRow(".wave") << std::string("Arec.wave") << QStringList{"rec.wave", "rec.wav"}
                           << "rec.wave" << std::string();
    QTest::newRow(".wav inside") << std::string("Atake.wav.orig")
                                 << QStringList{"take.wav.orig", "take.wav"} << "take.wav.orig"
                                 << std::string();
    QTest::newRow("longest part") << std::string("Aa.wav.wav Notiz")
                                  << QStringList{"a.wav", "a.wav.wav"} << "a.wav.wav"
                                  << std::string("Notiz");
    QTest::newRow("a shorter part") << std::string("Aa.wav.wav Notiz") << QStringList{"a.wav"}
                                    << "a.wav" << std::string(".wav Notiz");
    QTest::newRow("any case") << std::string("AREC.WAVc414243") << QStringList{"REC.WAV"}
                              << "REC.WAV" << std::string("c414243");
    QTest::newRow("missing") << std::string("Afehlt.wav") << QStringList{} << ""
                             << std::string("Afehlt.wav");
    QTest::newRow("missing, with a comment")
        << std::string("Afehlt.wavc414243") << QStringList{"fehlt.wa"} << ""
        << std::string("Afehlt.wavc414243");
    QTest::newRow("no name") << std::string("A") << QStringList{} << "" << std::string("A");
  }
  void audioRemarks()
  {
    QFETCH(std::string, bemerkung);
    QFETCH(QStringList, dateien);
    QFETCH(QString, aufnahme);
    QFETCH(std::string, kommentar);
    QTemporaryDir dir;
    for (const QString& d : dateien)
      Schreibe(dir.filePath(d).toStdString(), wavbau::Mono8(8000, std::vector<uint8_t>(800, 90)));
    const std::string text = Kopf2 + "14.03.2024 09:00:00,000;1,000;5,000;\n" +
                             "14.03.2024 09:00:01,000;2,000;6,000;" + bemerkung + "\n";
    TMessung m(1);
    QVERIFY(Lies(m, text, dir.path().toStdString()).Meldungen.empty());
    // Lists the recordings, then the comments, each with its row index, so one comparison covers
    // both.
    auto inhalt = [](const TMessung& x) {
      QStringList l;
      for (const auto& w : x.Audiodateien)
        l << QString::number(w->Startindex) + " " +
                 QFileInfo(QString::fromStdString(w->Dateiname)).fileName();
      for (const TDispKommentar& k : x.Kommentare)
        l << QString::number(k.Position) + " " + QString::fromStdString(k.Text);
      return l;
    };
    QStringList erwartet;
    if (!aufnahme.isEmpty()) erwartet << "1 " + aufnahme;
    if (!kommentar.empty()) erwartet << "1 " + QString::fromStdString(kommentar);
    QCOMPARE(inhalt(m), erwartet);

    // LogText is the text saving would write; reading it back must give the same recordings,
    // comments and text again.
    const std::string gespeichert = LogText(m);
    if (aufnahme.isEmpty())  // kept as read: written back unchanged
      QVERIFY(gespeichert.find(";6,000;" + bemerkung + "\n") != std::string::npos);
    TMessung wieder(1);
    QVERIFY(Lies(wieder, gespeichert, dir.path().toStdString()).Meldungen.empty());
    QCOMPARE(inhalt(wieder), erwartet);
    QCOMPARE(LogText(wieder), gespeichert);
  }

  // The reader's own messages come in the user's language.
  void messagesInTheUserLanguage_data()
  {
    QTest::addColumn<std::string>("kopf");
    QTest::addColumn<std::string>("meldung");
    // 129 columns, one more than can be opened, trigger the refusal message.
    std::string viele = std::string(129, 'B') + "r Date;";
    for (int i = 0; i < 129; ++i) viele += "K;";
    QTest::newRow("too many columns")
        << viele + "User"
        << std::string(
               "Ungültige Datei: \"%0\"\r\nDie Kopfzeile nennt 129 Datenspalten; "
               "höchstens 128 Kanäle können geöffnet werden.");
    QTest::newRow("no channel columns")
        << std::string("Br User;X")
        << std::string("Die Kopfzeile nennt keine Kanalspalten\r\nBr User;X");
    // An empty header writes no file, so LadeDatei cannot open it; only the start is compared
    // because the system's error text follows.
    QTest::newRow("cannot open")
        << std::string() << std::string("\"%0\" kann nicht geöffnet werden: ");
  }
  void messagesInTheUserLanguage()
  {
    QFETCH(std::string, kopf);
    QFETCH(std::string, meldung);
    Sprache = l_de;
    QTemporaryDir dir;
    const std::string datei = Datei(dir, "log.txt");
    if (!kopf.empty()) Schreibe(datei, kopf + "\n14.03.2024 09:00:00,000;1;\n");
    TMessung m(1);
    const auto erg = LadeDatei(m, datei);
    QCOMPARE(erg.Meldungen.size(), size_t(1));
    const QString text = QString::fromStdString(erg.Meldungen[0]);
    // %0 stands for the file path and is filled in before the prefix comparison.
    const QString anfang = QString::fromStdString(meldung).replace("%0", dir.filePath("log.txt"));
    QVERIFY2(text.startsWith(anfang), qPrintable(text));
  }

  void invalidWaveEndsReading()
  {
    QTemporaryDir dir;
    // A file with that name exists but is not a readable wave.
    Schreibe(Datei(dir, "kaputt.wav"), "RIFX0000WAVE");
    TMessung m(1);
    // The remark names the broken file followed by a comment. Reading stops at this row with the
    // reader's message and the row count 1, dropping this row, its comment and everything after
    // it.
    const std::string zeile = "14.03.2024 09:00:01,000;3;4;Akaputt.wavc41";
    const auto erg = Lies(m, Kopf2 + "14.03.2024 09:00:00,000;1;2;\n" + zeile + "\n" + Danach,
                          dir.path().toStdString());
    QCOMPARE(erg.Meldungen,
             std::vector<std::string>{"TRiffChunk.Create: Invalid File\r\n1\r\n" + zeile});
    QCOMPARE(m.Zeiten.size(), size_t(1));
    QVERIFY(m.Kommentare.empty());
    QVERIFY(m.Audiodateien.empty());
  }

  void records()
  {
    TMessung m(1);
    // A quoted title with a comma and a non-ASCII letter, made longer than 255 bytes to test the
    // cap.
    const std::string titel = "\"Messung Küche\"," + std::string(300, 'x');
    // For #C1 with four items the test expects fs_steigung and a threshold of 0.25 from "
    // 2.5E-0001".
    Lies(m, Kopf2 + Zwei + "14.03.2024 09:00:02,000;3;7;\n#C1 B,B,2,\" 2.5E-0001\"\n#C0 A,A,0\n" +
                "#T" + titel + "\n");
    QCOMPARE(m.Kanal(1)->StatParams.Art, fs_steigung);
    QCOMPARE(m.Kanal(1)->StatParams.Schwelle, 0.25);
    // Three items leave the criterion alone: the automatic one of the statistics applies.
    QCOMPARE(m.Kanal(0)->StatParams.Art, fs_schwelle);
    // The title is cut to its first 255 bytes.
    QCOMPARE(m.Titel, titel.substr(0, 255));
  }

  void visibleRange_data()
  {
    QTest::addColumn<std::string>("satz");
    QTest::addColumn<int>("von");
    QTest::addColumn<int>("bis");
    // Three rows are read, with indices 0 to 2. A range inside them is taken, while one past the
    // last row, a reversed range or an equal one falls back to 0 to 2. A negative start becomes 0
    // with the end kept, and a double blank between the numbers is accepted.
    QTest::newRow("inside") << std::string("#R1 2") << 1 << 2;
    QTest::newRow("to beyond the rows") << std::string("#R1 5") << 0 << 2;
    QTest::newRow("to within the capacity only") << std::string("#R0 9") << 0 << 2;
    QTest::newRow("negative from") << std::string("#R-1 1") << 0 << 1;
    QTest::newRow("reversed") << std::string("#R2 1") << 0 << 2;
    QTest::newRow("equal") << std::string("#R1 1") << 0 << 2;
    QTest::newRow("blanks") << std::string("#R0  1") << 0 << 1;
  }
  void visibleRange()
  {
    QFETCH(std::string, satz);
    QFETCH(int, von);
    QFETCH(int, bis);
    TMessung m(1);
    // Blank lines make the file large: the arrays hold more rows than were read.
    const std::string text =
        Kopf2 + Zwei + "14.03.2024 09:00:02,000;3;7;\n" + satz + "\n" + std::string(3000, '\n');
    Lies(m, text);
    QCOMPARE(m.ViewFrom, von);
    QCOMPARE(m.ViewTo, bis);
    // A range record before the rows it names is not taken.
    Lies(m, Kopf2 + "#R0 1\n" + Zwei);
    QCOMPARE(m.ViewFrom, 0);
    QCOMPARE(m.ViewTo, 1);
  }

  void reservedChannels_data()
  {
    QTest::addColumn<int>("anzahl");
    QTest::addColumn<QStringList>("namen");
    // Columns 8 and 9 named Res1 and Res2 are dropped together. Ten columns leave K0 to K7, twelve
    // keep K10 and K11 after the gap, and nine columns, with Res1 alone, keep it.
    QTest::newRow("ten") << 10 << QStringList{"K0", "K1", "K2", "K3", "K4", "K5", "K6", "K7"};
    QTest::newRow("twelve") << 12 << QStringList{"K0", "K1", "K2", "K3",  "K4",
                                                 "K5", "K6", "K7", "K10", "K11"};
    QTest::newRow("nine") << 9
                          << QStringList{"K0", "K1", "K2", "K3", "K4", "K5", "K6", "K7", "Res1"};
  }
  void reservedChannels()
  {
    QFETCH(int, anzahl);
    QFETCH(QStringList, namen);
    std::string kopf = std::string(static_cast<size_t>(anzahl), 'B') + "r Date;";
    std::string zeile = "14.03.2024 09:00:00,000;";
    for (int i = 0; i < anzahl; ++i) {
      kopf += i == 8 ? "\"Res1\";" : i == 9 ? "\"Res2\";" : "\"K" + std::to_string(i) + "\";";
      zeile += std::to_string(i) + ";";
    }
    TMessung m(1);
    Lies(m, kopf + "User\n" + zeile + "\n");
    QCOMPARE(m.KanalAnzahl(), namen.size());
    for (int i = 0; i < namen.size(); ++i)
      QCOMPARE(QString::fromStdString(m.Kanal(i)->Name), namen[i]);
    // Dropping the reserved columns does not mark the measurement changed, and Gleichlang still
    // holds.
    QVERIFY(!m.Geaendert);
    QVERIFY(Gleichlang(m));
  }

  void shownFlagsOnReload()
  {
    TMessung m(1);
    const std::string drei =
        "BBBr Date;X;Y;Z;User\n" + std::string("14.03.2024 09:00:00,000;1;2;3;\n");
    Lies(m, drei);
    // A first read shows only channel 0 and makes it current.
    QCOMPARE(m.Angezeigt[0], true);
    QCOMPARE(m.Angezeigt[1], false);
    QCOMPARE(m.AktKanal, 0);
    m.Angezeigt = {};
    // Reloading with the same three channels keeps the shown flags; the current channel is then 2,
    // a shown one.
    m.Angezeigt[1] = m.Angezeigt[2] = true;
    Lies(m, drei);
    QCOMPARE(m.Angezeigt[0], false);
    QCOMPARE(m.Angezeigt[1], true);
    QCOMPARE(m.Angezeigt[2], true);
    QCOMPARE(m.AktKanal, 2);
    m.Angezeigt = {};
    // With no channel shown, the reload shows none and AktKanal falls back to 0.
    Lies(m, drei);
    QCOMPARE(m.AktKanal, 0);
    QCOMPARE(m.Angezeigt[0], false);
    // Another number of channels: only the first is shown.
    m.Angezeigt[2] = true;
    Lies(m, Kopf2 + Zwei);
    QCOMPARE(m.Angezeigt[0], true);
    QCOMPARE(m.Angezeigt[1], false);
    QCOMPARE(m.Angezeigt[2], false);
    QCOMPARE(m.AktKanal, 0);
  }

  void statisticsAfterReading()
  {
    TMessung m(1);
    // Geaendert starts true to show that reading clears it.
    m.Geaendert = true;
    std::string text = Kopf2;
    for (int i = 0; i < 50; ++i)
      text += "14.03.2024 09:00:" + QString::number(i).rightJustified(2, '0').toStdString() +
              ",000;" + std::to_string(i % 7) + ";1;\n";
    TLadeOptionen o;
    // Breite from the options reaches the channel's StatParams, and the statistics are valid right
    // after the read.
    o.Breite = 20;
    Lies(m, text, "/nonexistent-zyv", o);
    const TKanal& k = *m.Kanal(0);
    QVERIFY(k.StatsGueltig);
    QCOMPARE(k.StatParams.Breite, 20);
    QCOMPARE(k.StatParams.Bis, 49);
    QCOMPARE(k.Stats.Max, 6.0);
    QVERIFY(!m.Geaendert);
  }

  void smallLogReadCompletely()
  {
    // Below 256 bytes the first capacity is one row.
    const std::string text =
        "Br Date;\"A\";User\n01.01.2024 00:00:00,0;1;\n01.01.2024 00:00:01,0;2;\n"
        "01.01.2024 00:00:02,0;3;\n01.01.2024 00:00:03,0;4;\n01.01.2024 00:00:04,0;5;\n";
    QVERIFY(text.size() < 256);
    TMessung m(1);
    Lies(m, text);
    QCOMPARE(m.Kanal(0)->Werte, (std::vector<float>{1, 2, 3, 4, 5}));
    QCOMPARE(m.ViewTo, 4);
  }

  void growingRowsAndProgress_data()
  {
    QTest::addColumn<int>("zeilen");
    QTest::addColumn<bool>("wachsend");
    QTest::addColumn<bool>("parallel");
    // Each case reads 30000 rows; in the growing cases, rows after 200 add a comment whose length
    // rises by one character every 100 rows.
    QTest::newRow("even") << 30000 << false << false;
    QTest::newRow("growing") << 30000 << true << false;
    QTest::newRow("even, all cores") << 30000 << false << true;
    QTest::newRow("growing, all cores") << 30000 << true << true;
  }
  void growingRowsAndProgress()
  {
    QFETCH(int, zeilen);
    QFETCH(bool, wachsend);
    QFETCH(bool, parallel);
    std::string text = Kopf2;
    for (int i = 0; i < zeilen; ++i) {
      // Times step by one second from day 45000, so the last row's time is 45000 plus 29999/86400.
      text += FormatDateTime("dd.mm.yyyy hh:nn:ss,zzz", 45000 + i / 86400.0) + ";" +
              std::to_string(i) + ";1;";
      // Later rows are much longer than the first: the first estimates are far too low.
      if (wachsend && i > 200) text += "C" + std::string(static_cast<size_t>(i / 100), 'x');
      text += "\n";
    }
    std::vector<double> fortschritt;
    TLadeOptionen o;
    o.Fortschritt = [&](double a) { fortschritt.push_back(a); };
    // ParallelAb 0 forces the parallel reader for any size and INT64_MAX keeps the sequential one;
    // both use blocks of 64 KiB and 2 helpers.
    o.ParallelAb = parallel ? 0 : INT64_MAX;
    o.Blockgroesse = 65536;
    o.Helfer = 2;
    TMessung m(1);
    Lies(m, text, "/nonexistent-zyv", o);
    QCOMPARE(static_cast<int>(m.Zeiten.size()), zeilen);
    QVERIFY(Gleichlang(m));
    QCOMPARE(m.Kanal(0)->Werte.back(), static_cast<float>(zeilen - 1));
    QCOMPARE(m.Zeiten.back(), 45000 + (zeilen - 1) / 86400.0);
    QCOMPARE(fortschritt[0], 0.0);
    if (parallel) {
      // By the bytes taken over: it only grows.
      QVERIFY(fortschritt.size() > 5);
      for (size_t i = 1; i < fortschritt.size(); ++i)
        QVERIFY(fortschritt[i] > fortschritt[i - 1] && fortschritt[i] <= 1);
    } else {
      // The sequential reader reports once at 0 and once per 5000 rows: 1 + 30000/5000 = 7 calls,
      // all below 1.
      QCOMPARE(static_cast<int>(fortschritt.size()), 1 + zeilen / 5000);
      for (double a : fortschritt) QVERIFY(a >= 0 && a < 1);
    }
    // The arrays keep no more room than a little slack.
    QVERIFY(m.Zeiten.capacity() <= m.Zeiten.size() + m.Zeiten.size() / 4 + 4096);
    QVERIFY(m.Kanal(0)->Werte.capacity() <= m.Zeiten.size() + m.Zeiten.size() / 4 + 4096);
  }

  void lineEnds()
  {
    // The empty second line is skipped for every line end, so LF, CR LF and a lone CR all give two
    // rows, the comment and the title.
    const std::string rows[] = {"BBr Date;A;B;User", "", "14.03.2024 09:00:00,0;1;2;Cx",
                                "14.03.2024 09:00:01,0;3;4;", "#TTitel"};
    for (const char* ende : {"\n", "\r\n", "\r"}) {
      std::string text;
      for (const auto& r : rows) text += r + ende;
      TMessung m(1);
      Lies(m, text);
      QCOMPARE(m.Zeiten.size(), size_t(2));
      QCOMPARE(m.Kommentare[0].Text, std::string("Cx"));
      QCOMPARE(m.Titel, std::string("Titel"));
    }
  }
};

// Builds a main that runs the slots without a GUI application.
QTEST_GUILESS_MAIN(TestLogLeser)
#include "tst_logleser.moc"
