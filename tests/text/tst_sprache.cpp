/*
 * Checks the word table and the language choice from sprache.h. Tabellentext returns a row's raw
 * cell for a language, and Sprachtext falls back to English where a cell is untranslated.
 * SprachtextMit also fills %0-style placeholders with values. SpracheErmitteln sets the global
 * Sprache from the command line or from locale variables read through a TUmgebung function, which
 * Umgebung builds from a map so each test sets exactly the variables it needs. cleanup puts
 * Sprache back to English after every test, because several slots change it.
 */
#include <QtTest>

#include <map>

#include "sprache.h"

namespace {
// Shorthand for the raw table cell of a word in a language, as a QString.
QString T(TWord w, TLanguage l) { return QString::fromStdString(Tabellentext(w, l)); }

// The lambda captures the map by value, so it outlives the argument, and a missing name reads as
// an empty string, like an unset variable.
TUmgebung Umgebung(std::map<std::string, std::string> werte)
{
  return [werte](const char* name) {
    auto it = werte.find(name);
    return it == werte.end() ? std::string() : it->second;
  };
}

// Rows whose French cell is untranslated; everyRow expects "fr" there, and it expects Spanish to
// be untranslated for these rows too.
const TWord UnuebersetztFr[] = {wTonsignalSeitenText, wmaxmin, wnurgleicheEinheitenaddieren,
                                wMomentanwert, wDauer, wMehrpunktauswertung,
                                wDezimaltrennzeichen, wBezeichnung, wBezeichnungeingeben};
// Rows that are empty in every language.
const TWord LeerUeberall[] = {wAnfangSeitenText, wEinschaltenSeitenText, wAusschaltenSeitenText,
                              wModusSeitenText, wZeitStellenSeitenText, wFertigSeitenText,
                              wzeitpunktloeschenfrage};
// Rows that read the same in every language.
const TWord GleichUeberall[] = {w3d, wAuto, kr40a, kr40anw};

// Looks a word up in one of the fixed lists above; the template takes the array size, so no count
// is written by hand.
template <size_t N>
bool Enthaelt(const TWord (&liste)[N], TWord w)
{
  return std::find(std::begin(liste), std::end(liste), w) != std::end(liste);
}
}  // namespace

class TestSprache : public QObject {
  Q_OBJECT
 private slots:
  void cleanup() { Sprache = l_en; }

  void tableShape()
  {
    // Pins wBezeichnungeingeben at index 314, so a row added or removed before it shows up here.
    // Wortname gives each enum name as written.
    QCOMPARE(int(wBezeichnungeingeben), 314);
    QCOMPARE(QString(Wortname(wdatei)), QString("wdatei"));
    QCOMPARE(QString(Wortname(wBezeichnungeingeben)), QString("wBezeichnungeingeben"));
    QCOMPARE(QString(Wortname(hfselection)), QString("hfselection"));
  }

  void exactTexts_data()
  {
    QTest::addColumn<int>("wort");
    QTest::addColumn<QString>("de");
    QTest::addColumn<QString>("en");
    // Each row name gives the table index, and texts are compared exactly, with blanks,
    // misspellings and quote styles included.
    QTest::newRow("0") << int(wdatei) << "Datei" << "File";
    QTest::newRow("18 placeholder") << int(wfrkanalloeschen) << "Kanal %0 wirklich endgültig löschen?"
                                    << "Really delete channel %0?";
    QTest::newRow("55 double blank") << int(wRelativerAnstieg) << "relativer Anstieg"
                                     << "Relative increment  X[t+a]/X[t]";
    QTest::newRow("75 as misspelt") << int(wExistierendeDateiOeffnen)
                                    << "Exisierende Datei öffnen" << "Open existing file";
    QTest::newRow("235 trailing blank") << int(wmkhfanalysermessbereich)
                                        << "Eingestellte Einheit am HF-Analyser"
                                        << "Selected measurement range on the HF-Analyser ";
    QTest::newRow("242 quotes") << int(wqon) << "\"On\"" << "\"On\"";
    QTest::newRow("244 typographic quotes")
        << int(wmitaufzeichnung) << "Normalbetrieb: Aufzeichnung wird mit „Log“ aktiviert"
        << "Normal mode: Recording activated with “Log”";
    QTest::newRow("308") << int(wSpitzenmittelwert) << "Ø d. Spitzen" << "average of peaks";
    QTest::newRow("314") << int(wBezeichnungeingeben)
                         << "Namen für aktuelle Voreinstellung eingeben"
                         << "Enter Name of new default setting";
  }
  void exactTexts()
  {
    QFETCH(int, wort);
    QFETCH(QString, de);
    QFETCH(QString, en);
    QCOMPARE(T(TWord(wort), l_de), de);
    QCOMPARE(T(TWord(wort), l_en), en);
  }

  void fixedTranslations()
  {
    // A few rows whose French and Spanish wording is fixed.
    QCOMPARE(T(wdatei, l_fr), QString("Fichier"));
    QCOMPARE(T(wdatei, l_es), QString("Archivo"));
    QCOMPARE(T(wungueltigedatei, l_fr), QString("Fichier invalide"));
    QCOMPARE(T(wungueltigedatei, l_es), QString("Archivo inválido"));
    QCOMPARE(T(wspitzenwert, l_fr), QString("Valeur de pic"));
    QCOMPARE(T(wspitzenwert, l_es), QString("Valor pico"));
    QCOMPARE(T(wSumme, l_fr), QString("Total"));
    QCOMPARE(T(wSumme, l_es), QString("Total"));
  }

  // The placeholders, the other column and the special rows, over the whole table.
  void everyRow()
  {
    // Each row falls into one case: empty everywhere, the same everywhere, or with its own cells
    // checked below.
    for (int i = 0; i < WortAnzahl; ++i) {
      const TWord w = TWord(i);
      const QString name = Wortname(w);
      if (Enthaelt(LeerUeberall, w)) {
        for (int l = 0; l < SprachAnzahl; ++l) QVERIFY2(T(w, TLanguage(l)).isEmpty(), qPrintable(name));
        continue;
      }
      if (Enthaelt(GleichUeberall, w)) {
        for (int l = 0; l < SprachAnzahl; ++l) QCOMPARE(T(w, TLanguage(l)), T(w, l_de));
        continue;
      }
      // The cell for l_anderes holds "it" in every ordinary row.
      QCOMPARE(T(w, l_anderes), QString("it"));
      // A cell reading "fr" or "es" marks it untranslated. Spanish is untranslated for the French
      // list plus wHochfrequenz.
      const bool frOffen = Enthaelt(UnuebersetztFr, w);
      const bool esOffen = frOffen || w == wHochfrequenz;
      // Comparing two booleans fails both for a translated row in the list and for an untranslated
      // one outside it.
      QVERIFY2((T(w, l_fr) == "fr") == frOffen, qPrintable(name));
      QVERIFY2((T(w, l_es) == "es") == esOffen, qPrintable(name));
      // Every translated row has a French and a Spanish text.
      if (!T(w, l_en).isEmpty()) {
        QVERIFY2(!T(w, l_fr).isEmpty(), qPrintable(name));
        QVERIFY2(!T(w, l_es).isEmpty(), qPrintable(name));
      }
    }
  }

  // Messages of the readers, writers and conversions, the channel limit and the save: with their
  // values, in German and English; French and Spanish take every value too.
  void messages_data()
  {
    QTest::addColumn<int>("wort");
    QTest::addColumn<QStringList>("werte");
    QTest::addColumn<QString>("de");
    QTest::addColumn<QString>("en");
    // The system message is passed as the last value and appears after the colon.
    const QString fehler = "No such file or directory";
    QTest::newRow("cannot open") << int(wDateiNichtOeffnen) << QStringList{"/a/log.txt", fehler}
                                 << "\"/a/log.txt\" kann nicht geöffnet werden: " + fehler
                                 << "Cannot open \"/a/log.txt\": " + fehler;
    QTest::newRow("cannot read") << int(wDateiNichtLesen) << QStringList{"/a/b.9PM", "Is a directory"}
                                 << "\"/a/b.9PM\" kann nicht gelesen werden: Is a directory"
                                 << "Cannot read \"/a/b.9PM\": Is a directory";
    QTest::newRow("line too long") << int(wZeileZuLang) << QStringList{"64"}
                                   << "Zeile länger als 64 MiB" << "Line longer than 64 MiB";
    QTest::newRow("no channel columns") << int(wKeineKanalspalten) << QStringList{}
                                        << "Die Kopfzeile nennt keine Kanalspalten"
                                        << "The header names no channel columns";
    // Values fill placeholders in order: the first is the count found, the second the limit.
    QTest::newRow("too many columns")
        << int(wZuVieleKanalspalten) << QStringList{"129", "128"}
        << "Die Kopfzeile nennt 129 Datenspalten; höchstens 128 Kanäle können geöffnet werden."
        << "The header names 129 data columns; at most 128 channels can be opened.";
    QTest::newRow("channel limit")
        << int(wKeinKanalPlatz) << QStringList{"128"}
        << "Es können höchstens 128 Kanäle offen sein. Bitte zuerst einen Kanal löschen."
        << "At most 128 channels can be open. Please delete a channel first.";
    QTest::newRow("QLG not saved")
        << int(wQLGNichtGespeichert) << QStringList{}
        << "Nicht gespeichert: QLG-Dateien werden nicht geschrieben. Bitte unter einem "
           ".txt-Namen speichern."
        << "Not saved: QLG files are not written. Please save under a .txt name.";
    QTest::newRow("one row not saved") << int(wEineZeileNichtGespeichert) << QStringList{}
                                       << "Nicht gespeichert: Die Logdatei enthält nur eine Zeile."
                                       << "Not saved: the log holds only one row.";
    const QString gr = "No space left on device";
    QTest::newRow("not written") << int(wNichtGeschrieben) << QStringList{"/a/log.txt", gr}
                                 << "\"/a/log.txt\" konnte nicht geschrieben werden: " + gr
                                 << "Could not write \"/a/log.txt\": " + gr;
    QTest::newRow("not replaced") << int(wNichtErsetzt) << QStringList{"/a/CONFIG.ZYV", "Busy"}
                                  << "\"/a/CONFIG.ZYV\" konnte nicht ersetzt werden: Busy"
                                  << "Could not replace \"/a/CONFIG.ZYV\": Busy";
    QTest::newRow("no file in folder")
        << int(wKeineDateiAnlegen) << QStringList{"/a", "Permission denied"}
        << "In \"/a\" konnte keine Datei angelegt werden: Permission denied"
        << "Could not create a file in \"/a\": Permission denied";
    QTest::newRow("multi-point file too large")
        << int(wMPZuGross) << QStringList{"1048576"}
        << "Datei zu groß für eine Mehrpunktdatei (mehr als 1048576 Bytes)"
        << "File too large for a multi-point file (more than 1048576 bytes)";
    QTest::newRow("multi-point channels")
        << int(wMPZuVieleKanaele) << QStringList{"1001", "1000"}
        << "Zu viele Kanäle in der Kopfzeile: 1001 (höchstens 1000)"
        << "Too many channels in the header: 1001 (at most 1000)";
    // Three values: the line number, the fields found and the fields expected.
    QTest::newRow("fields expected")
        << int(wFelderErwartet) << QStringList{"3", "2", "4"} << "Zeile 3: 2 Felder, 4 erwartet"
        << "Line 3: 2 fields, 4 expected";
    QTest::newRow("XML error") << int(wXMLFehler)
                               << QStringList{"7", "12", "Premature end of document."}
                               << "Zeile 7, Spalte 12: Premature end of document."
                               << "line 7, column 12: Premature end of document.";
    QTest::newRow("no track")
        << int(wKeinTrack) << QStringList{"/a/weg.gpx"}
        << "/a/weg.gpx: kein Track aus mindestens zwei Punkten mit Position und Zeit"
        << "/a/weg.gpx: no track of at least two points with position and time";
    QTest::newRow("no integer") << int(wKeineGanzzahl) << QStringList{"12a"}
                                << "\"12a\" ist keine gültige Ganzzahl"
                                << "\"12a\" is an invalid integer";
    QTest::newRow("no date and time")
        << int(wKeinDatumZeit) << QStringList{"2024-02-30 10:00:00"}
        << "\"2024-02-30 10:00:00\" ist kein gültiges Datum mit Uhrzeit"
        << "\"2024-02-30 10:00:00\" is not a valid date and time";
    QTest::newRow("invalid date") << int(wUngueltigesDatum) << QStringList{} << "Ungültiges Datum"
                                  << "Invalid date";
    QTest::newRow("invalid time") << int(wUngueltigeZeit) << QStringList{} << "Ungültige Uhrzeit"
                                  << "Invalid time";
    QTest::newRow("date parts expected") << int(wDatumsteileErwartet) << QStringList{}
                                         << "Jahr, Monat, Tag, Stunde, Minute und Sekunde erwartet"
                                         << "year, month, day, hour, minute and second expected";
    QTest::newRow("previous configuration")
        << int(wAlteKonfigUnlesbar) << QStringList{}
        << "Die bisherige Konfiguration kann nicht gelesen werden"
        << "The previous configuration cannot be read";
    QTest::newRow("directory") << int(wIstVerzeichnis) << QStringList{"/a/CONFIG.ZYV"}
                               << "\"/a/CONFIG.ZYV\" ist ein Verzeichnis"
                               << "\"/a/CONFIG.ZYV\" is a directory";
    QTest::newRow("previous file")
        << int(wAlteDateiUnlesbar) << QStringList{"/a/CONFIG.ZYV", "Permission denied"}
        << "Die bisherige Datei \"/a/CONFIG.ZYV\" kann nicht gelesen werden: Permission denied"
        << "Cannot read the previous \"/a/CONFIG.ZYV\": Permission denied";
    // A value is put in as it is, even when it looks like a placeholder.
    QTest::newRow("value with a placeholder")
        << int(wDateiNichtOeffnen) << QStringList{"/x/%1.txt", "%0"}
        << "\"/x/%1.txt\" kann nicht geöffnet werden: %0" << "Cannot open \"/x/%1.txt\": %0";
  }
  void messages()
  {
    QFETCH(int, wort);
    QFETCH(QStringList, werte);
    QFETCH(QString, de);
    QFETCH(QString, en);
    std::vector<std::string> w;
    // The values go in as std::string, in the order of the row.
    for (const QString& s : werte) w.push_back(s.toStdString());
    QCOMPARE(QString::fromStdString(SprachtextMit(TWord(wort), w, l_de)), de);
    QCOMPARE(QString::fromStdString(SprachtextMit(TWord(wort), w, l_en)), en);
    // French and Spanish wording is not pinned; only the presence of each value in the text is
    // checked.
    for (TLanguage l : {l_fr, l_es}) {
      const QString t = QString::fromStdString(SprachtextMit(TWord(wort), w, l));
      for (const QString& wert : werte) QVERIFY2(t.contains(wert), qPrintable(t));
    }
    // Without a language argument, SprachtextMit uses the global Sprache, here set to German.
    Sprache = l_de;
    QCOMPARE(QString::fromStdString(SprachtextMit(TWord(wort), w)), de);
  }

  void fallBackToEnglish()
  {
    // wmaxmin is untranslated in French, so the English text comes back.
    QCOMPARE(QString::fromStdString(Sprachtext(wmaxmin, l_fr)), QString("Average/Maximum"));
    QCOMPARE(QString::fromStdString(Sprachtext(wHochfrequenz, l_es)), QString("High frequency"));
    // The same row in French is translated and used as it is.
    QCOMPARE(QString::fromStdString(Sprachtext(wHochfrequenz, l_fr)), QString("Haute fréquence"));
    // l_anderes takes the English text, even though its cell holds "it".
    QCOMPARE(QString::fromStdString(Sprachtext(wSumme, l_anderes)), QString("Total"));
    QCOMPARE(QString::fromStdString(Sprachtext(wdatei, l_anderes)), QString("File"));
    // A row that reads the same everywhere is returned as it stands.
    QCOMPARE(QString::fromStdString(Sprachtext(w3d, l_anderes)), QString("3D"));
    // The fallback for this untranslated row gives an empty text, not the "fr" of its cell.
    QCOMPARE(QString::fromStdString(Sprachtext(wTonsignalSeitenText, l_fr)), QString(""));
    Sprache = l_de;
    // Without a language argument, the global Sprache, here German, decides.
    QCOMPARE(QString::fromStdString(Sprachtext(wSumme)), QString("Summe"));
  }

  void chooseLanguage_data()
  {
    QTest::addColumn<QString>("lang");
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("sprache");
    // The program name alone makes no command-line choice, so LANG decides.
    const QStringList keine{"zyvsoft"};
    QTest::newRow("de_DE") << "de_DE.UTF-8" << keine << int(l_de);
    QTest::newRow("fr_FR") << "fr_FR.UTF-8" << keine << int(l_fr);
    QTest::newRow("es_ES") << "es_ES" << keine << int(l_es);
    // An unsupported locale, C or an unset LANG all give English.
    QTest::newRow("pt_BR") << "pt_BR.UTF-8" << keine << int(l_en);
    QTest::newRow("C") << "C" << keine << int(l_en);
    QTest::newRow("unset") << "" << keine << int(l_en);
    // "SL" followed by a language code as the first argument overrides LANG.
    QTest::newRow("SL es") << "de_DE" << QStringList{"zyvsoft", "SL", "es"} << int(l_es);
    // An unknown or missing code after SL gives English, not the LANG choice.
    QTest::newRow("SL xx") << "de_DE" << QStringList{"zyvsoft", "SL", "xx"} << int(l_en);
    QTest::newRow("SL alone") << "de_DE" << QStringList{"zyvsoft", "SL"} << int(l_en);
    // SL counts only as the first argument after the program name; anywhere else LANG decides.
    QTest::newRow("SL not first") << "de_DE" << QStringList{"zyvsoft", "x", "SL", "fr"} << int(l_de);
  }
  void chooseLanguage()
  {
    QFETCH(QString, lang);
    QFETCH(QStringList, args);
    QFETCH(int, sprache);
    std::vector<std::string> a;
    for (const QString& s : args) a.push_back(s.toStdString());
    // Only LANG is set, so LANGUAGE, LC_ALL and LC_MESSAGES read as unset.
    SpracheErmitteln(a, Umgebung({{"LANG", lang.toStdString()}}));
    QCOMPARE(int(Sprache), sprache);
  }

  void localeVariables()
  {
    // The encoding after the dot and the part after @ are dropped, and the bare language follows
    // the full code: "de_DE.UTF-8@euro" gives "de_DE de".
    QCOMPARE(QString::fromStdString(SprachKennungen(Umgebung({{"LANG", "de_DE.UTF-8@euro"}}))),
             QString("de_DE de"));
    // LANGUAGE comes first, then LC_ALL, LC_MESSAGES, LANG.
    QCOMPARE(QString::fromStdString(SprachKennungen(
                 Umgebung({{"LANGUAGE", "fr_CA:de"}, {"LC_ALL", "es_ES"}, {"LANG", "de_DE"}}))),
             QString("fr_CA fr"));
    // Above, only the first entry of the colon list in LANGUAGE counted. Without LANGUAGE, LC_ALL
    // comes before LANG.
    QCOMPARE(QString::fromStdString(
                 SprachKennungen(Umgebung({{"LC_ALL", "es_ES"}, {"LANG", "de_DE"}}))),
             QString("es_ES es"));
    // A code without a region is repeated as its own language, so "fr" gives "fr fr".
    QCOMPARE(QString::fromStdString(
                 SprachKennungen(Umgebung({{"LC_MESSAGES", "fr"}, {"LANG", "de_DE"}}))),
             QString("fr fr"));
    // With no variable set, the result is empty.
    QCOMPARE(QString::fromStdString(SprachKennungen(Umgebung({}))), QString(""));
    // English is tested first: any "en" wins.
    QCOMPARE(int(SpracheAusKennung("de_DE en")), int(l_en));
    // Here "de" wins over the "fr_FR" before it, so the order in which languages are tested, not
    // the order of the codes, decides.
    QCOMPARE(int(SpracheAusKennung("fr_FR de")), int(l_de));
  }

  void languageFile()
  {
    // A path outside an app bundle gives the relative Resources/sprache.txt. Inside a bundle, the
    // file sits in Contents/Resources beside the MacOS folder.
    QCOMPARE(QString::fromStdString(Sprachdatei("/usr/bin/zyvsoft")),
             QString("Resources/sprache.txt"));
    QCOMPARE(QString::fromStdString(Sprachdatei("/Apps/ZYVsoft.app/Contents/MacOS/ZYVsoft")),
             QString("/Apps/ZYVsoft.app/Contents/Resources/sprache.txt"));
  }
};

QTEST_APPLESS_MAIN(TestSprache)
#include "tst_sprache.moc"
