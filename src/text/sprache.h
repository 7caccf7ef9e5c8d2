#pragma once
// The built-in text table: every text the user sees, in German, English, French and Spanish.

#include <functional>
#include <string>
#include <vector>

// Columns of the text table.
enum TLanguage { l_de = 0, l_en = 1, l_fr = 2, l_es = 3, l_anderes = 4 };

// Rows of the text table, in table order.
enum TWord : int {
  wdatei, wbearbeiten, woeffnen, wminimum, wmaximum, wmittelwert, wsabweichung, w95perzentil,
  wflankenrate, wanstieg, wrelanstieg, wsteigung, wschwelle, wskalierung, wwertoben,
  wbittekommentar, wbittekanal, wfrage, wfrkanalloeschen, wkanalname, wlade, wungueltigedatei,
  wloeschen, wschwellenwerthint, wspeichere, wAnsicht, wKanal, wExtras, wHilfe, wZoom,
  wBeenden, wKommentar, wSpeichern, wSpeichernUnter, wGraphKopieren, wBesonderheitenMarkieren,
  wUeber, wAlles, wHistogrammeKopieren, wskAuto, wAllesKopieren, wSkManu, wFlankenAnzeige,
  wBesonderheitenloeschen, wKanalLoeschen, wKanalUmbenennen, wEinheitenUmrechnen,
  wFlankenkriteriensetzen, wKanaele, wYSkalierung, wschon, wnoch, wgesamt, wfertigum,
  wAbsoluterAnstieg, wRelativerAnstieg, wFlankensteigung, wabsoluterSchwellenwert,
  wflankenkriterium, wEingang, wAusgang, wEinheit, wBeispielwerte, wFormel, wAnzeige,
  wSekunden, wMinuten, wStunden, wTage, wSekunde, wMinute, wStunde, wTag,
  wRechtsklickKommentar, wSichtbareKommentareLoeschen, wExistierendeDateiOeffnen,
  wfuerAlleKanaeleUebernehmen, wVorgabewert, wSumme, wdoSpeichern, wdontSpeichern, wdontClose,
  wspeichernfrage, wOK, wAbbrechen, wJa, wNein, wGrundeinstellungen, wSensoren, wHardware,
  wtimerloeschen, wtimerneu, wGrundzustand, wZurueck, wWeiter, wAnfang, wEinschalten,
  wAusschalten, wModus, wZeitstellen, wFertig, wEin, wAus, wEineEinstellung, wEinstellungen,
  wDatum, wUhrzeit, wOrtszeit, wZeitsetzen, wEreignisneu, wEreignisAendern, wEreignisLoeschen,
  wVerrigeln, wNochBearbeiten, wEndeBestimmen, wAktion, wLangzeitaufzeichnung,
  wPersoenlicheEinstellungen, wMagnetfeld, wEFeld, wAnfangSeitenText, wEinschaltenSeitenText,
  wAusschaltenSeitenText, wModusSeitenText, wZeitStellenSeitenText, wFertigSeitenText, wCh4Mod,
  wMZ, wEY, wEErde, wEKoerper, wTonsignal, wTonsignalSeitenText,
  wLangzeitaufzeichnungsassistent, wZeitpunkte, wSignalbewertung, w3d, wTon, wLog,
  wnichtLoeschen, wzeitpunktloeschenfrage, wHinzufuegen, wGesperrt, wAuto, wBand, wFreq, wBody,
  wHochpass, wmagnEinheit, wHolster, wVon, wBis, wZeit, wimmerLog, wnurbeiLog,
  wTausenderzeichen, wUeberschriftsetzen, wCopyHistoDate, wBenutzerergonomie, wLogmodus,
  wLEDBlinkModus, wMessung, wWerte, wZeitsteuerung, wkeine, wwirdvomeinschaltereingeschaltet,
  wMinus, wt, whusw, wkomma, wschraegstrich, wbeibatterieleer, waus24Stunden, waus36Stunden,
  wausinnstunden, wzuvorgegebenerzeit, wnach, wnachstd, wnachtag, wlogeinstellungen,
  wintervall, wmaxmin, w3dkanalbew, wch4bew, wisotrop, wachsenspezifisch, wrmswert,
  wspitzenwert, wMesswert, wEinheiten, wextEingang, wanzeinhHF, wLEDs, wAnzeigeeinstellungen,
  wrotblinkeinheit, wsonstiges, wlogwann, wAPO, wmit, wohne, wElektrostatiksensor,
  wmagnetostatiksensor, kr40a, kr40anw, whf2u, whf20u, whf200u, whf2m, whf20m, wAktiveAnzeigen,
  wProzentual, wLadezustand, wWertauswahl, wMinimalerZeitschritt, wAusgabedatei,
  wZeitverschiebung, wAlle, wAusgewaehlte, wDurchschnitt, wDerMittelwertdesIntervalls,
  wDerMaximalwertdesIntervalls, wXYZEinstellung, wDatenaufzeichnung, wnurisotropklbda,
  wachsenspezifischeaufzmesswfrq, wmagnetischeFlussdichte, welektrischeFeldstaerke,
  wlogSignalbewertung, wtrmsmittelwert, wpeakspitzenwert, wMesskanaleinstellung,
  wmkdatenaufzeichnung, wmkelektrischefeldsty, wmkmagnflussdichtez, hfselection,
  wmkhfanalysermessbereich, wmkelektrostatiksonde, wmkmagnetostatiksonde, wAnzeigeeinheiten,
  wACDCEingang, wHochfrequenz, wbelpowerschalter, wqon, wqlog, wmitaufzeichnung,
  wohneaufzeichnung, wjeweilsaktuelleschalterstellungen, wobengewaehltevoreinstellung,
  wLogIsotropie, weinfachdvgijmwd, wprofidpadjfagswd, wmitholster, wohneholster,
  wKompensationHolster, wHochpassFreihandmessung, wLaden80, wladen100,
  wFreihandmessungvereinfachen, wGeraeteeinstellungen, whp50, whp16, whpm16e50, whp5,
  wvomPCuebernehmen, wmanuelleingeben, wakustischessignal, wlautsprecher, wkopfhoerer,
  wkeineautomatischeabschaltung, wabschaltungnach60minuteninaktivitaet,
  wabschaltungnach15minuteninaktivitaet, wabschaltungnach5minuteninaktivitaet,
  wVoreinstellungen, wHintergrundweiss, wAusgangsspannungHF, wHFUmrechnen, wdurchroteled,
  wnurgleicheEinheitenaddieren, whf200m, whf2000m, weinzelnenGraphenKopieren,
  wWertetabelleerstellen, waudiokommentaranfang, waudiokommentarmitte, waudiokomentarende,
  wspaltentrenner, wverzoegerung, wkomma_echt, wstrichpunkt, wtab, wVoreinstellung_auswaehlen,
  wAuswahlloeschen, walsconfigzyvspeichern, walsvoreinstellunginzyvsoftinispeichern,
  wWerkseinstellung, wKuerzer, wMittel, wLaenger, w9punktmessungverzoegerung, wleeren,
  wKMLerzeugen, wmitdaten, wohnedaten, wNachLinks, wNachRechts, wZeitbereichSetzen,
  wFarbeTemporaerAendern, wKanaeleSummieren, wSpitzenmittelwert, wMomentanwert, wDauer,
  wMehrpunktauswertung, wDezimaltrennzeichen, wBezeichnung, wBezeichnungeingeben,

  // Rows added since, one block per topic (rows of a block in the same order as in the table).
  // -- messages of the readers, the player and the save question --
  wDateiNichtOeffnen, wDateiNichtLesen, wZeileZuLang, wKeineKanalspalten, wZuVieleKanalspalten,
  wKeinKanalPlatz, wQLGNichtGespeichert, wEineZeileNichtGespeichert,
  wAbspielerFehlt, wAbspielenFehlgeschlagen, wNichtGeschrieben, wNichtErsetzt,
  wKeineDateiAnlegen, wMPZuGross, wMPZuVieleKanaele, wFelderErwartet, wXMLFehler, wKeinTrack,
  wKeineGanzzahl, wKeinDatumZeit, wUngueltigesDatum, wUngueltigeZeit, wDatumsteileErwartet,
  wAlteKonfigUnlesbar, wIstVerzeichnis, wAlteDateiUnlesbar,

  // -- reports and file exports --
  wBildExportieren, wDatenExportieren, wBericht, wDrucken, wDruckvorschau, wBildinhalt, wGraph,
  wGraphMitStatistik, wHistogramme, wAlleKarten, wBildgroesse, wVorgabegroesse, wEigeneGroesse,
  wBereich, wSichtbarerBereich, wGanzesLog, wFeldtrenner, wSemikolon, wDezimalzeichen, wPunkt,
  wBemerkungen, wMessbericht, wErsterMesswert, wLetzterMesswert, wMessdauer, wZeilenzahl,
  wAufzeichnung, wVerlauf, wStatistik, wKommentare, wTonaufnahmen, wBeginn, wLaenge,
  wFortsetzung, wErstelltMit, wSeiteVon, wBereichLeer, wKeinKanalAngezeigt,
  wDateitypUnbekannt, wNichtGedruckt,

  // -- the viewer's selection, recent files and remembered state --
  wAuswahl, wEnde, wAuswahlStatistikKopieren, wAufAuswahlZoomen, wAuswahlAufheben,
  wZuletztGeoeffnet, wListeLeeren, wZuletztFehlt, wZuletztAbgelehnt,

  // -- program information and packaging --
  wLizenzhinweis, wHilfeAufruf, wHilfeZweck, wHilfeSee, wHilfeSet, wHilfeSettime, wHilfeHilfe,
  wHilfeVersion, wHilfeDatei, wHilfeSprache,

  // -- texts once fixed in German, refused files by name, the comment's length --
  wMikroWattInMilliVolt, wDatumZeitFormatBitte, wZeitraum, wSchliessen, wUngueltigeDateiName,
  wBytesVon,

  // -- a report of a single sample --
  wEinMesswert, wEinMesswertText,

  // -- the consultant's logo --
  wLogoNichtGelesen, wLogoFehlt, wLogoZuGross, wLogoKeinBild,

  // -- the assessment's four steps --
  wBandKeine, wBandLeicht, wBandStark, wBandExtrem,

  // -- the consultant's and the client's details --
  wIniUngueltigeZeile, wIniVorAbschnitt, wIniLeererSchluessel, wIniKeinUTF8, wIniZuGross,
  wIniWeitereMeldungen, wIniUnbekannterAbschnitt, wIniUnbekannterSchluessel, wIniDoppelt,
  wBerichtangaben, wBerichtangabenHinweis, wAngabeName, wAngabeFirma, wAngabeAdresse,
  wAngabeTelefon, wAngabeEMail, wLogo, wLogoWaehlen, wLogoEntfernen, wKeinLogo, wLogoAbgelehnt,
  wLogoNichtKopiert,

  // -- the report's dialog and the notice of a written file --
  wSpracheDesBerichts, wSpracheDeutsch, wSpracheEnglisch, wSpracheFranzoesisch, wSpracheSpanisch,
  wStundenDerBewertung, wAlleStundenDesBereichs, wNurStundenVon, wStundenErlaeuterung,
  wStundenVerschieden, wAngabenDiesesBerichts, wFeldKunde, wFeldMessort, wFeldMessdatum,
  wFeldZweck, wFeldBefund, wDateiGeschrieben, wOrdnerOeffnen, wOrdnerNichtGeoeffnet,

  // -- the report's pages: the assessment, statistics in words, the client's block --
  wBewertung, wBewertungStunden, wP95Zeit, wEinstufung, wUeberRichtwert, wKeineRichtwerte,
  wKeineGueltigenWerte, wKeineGueltigenWerteMarkiert, wKonstant, wNurZwischen,
  wMarkierteZeilen, wMarkierteZeilenWert, wBewerteteStunden, wStundenMesswerte,
  wHinweiseDaten, wBefund, wKunde, wMessort, wDatumMessung, wZweck, wTelefon, wEMail,
  wHistoSchluessel, wMesswerteBewertet, wMarkierteAusgelassen, wGanzerBereich,
  wBewertungErklaerung,

  // -- the report's graphs: the quantity of each unit, the guide-value bands' ranges --
  wGroesseMagnetisch, wGroesseElektrisch, wGroesseHFFeldstaerke, wGroesseLeistungsdichte,
  wGroesseSpannung, wGroesseFrequenz, wGroesseMesswerte, wBandUnter, wBandVonBis, wBandAb,

  // -- before and after: a second log as the reference of the open one --
  wVergleichenMit, wVergleichBeenden, wVorherKlammer, wVorher, wNachher, wAenderung,
  wVorherNachher, wAusrichtung, wAusrichtungTag, wAusrichtungStart, wAusrichtungSekunden,
  wAusrichtungUngueltig, wKeineGemeinsameZeit, wOhnePartnerVorher, wOhnePartnerNachher,
  wVerglicheneZeit, wVerschiebung, wProzentpunkte, wReferenzDatei, wKeinPartner,

  // -- surveys: the survey file, the places of a folder, the survey report --
  wUmfrageFormat, wUmfrageSprache, wUmfrageOrdnung, wUmfrageStunden, wUmfrageAbgleich,
  wUmfrageZuVieleOrte, wUmfrageOhneDatei, wUmfrageOhneKopf, wOrdnerNichtGelesen,
  wOrdnerKeinMehrpunkt, wOrdnerKeinLog, wOrdnerAndereDatei, wOrdnerZuViele, wMessortFehlt,
  wMessortAbgelehnt, wUmfragebericht, wInhalt, wUebersicht, wMessstelle, wZeitraumBewertet,
  wRangfolgeHinweis, wReihenfolgeHinweis, wMehrpunktmessung, wPunktwerte, wMehrpunktHinweis,
  wAnhangRichtwerte, wRichtwerteErklaerung, wEinheitKennung, wBerater, wMessorteNichtGelesen,
  wGroessterPunktwert,

  // -- the survey window and its file type --
  wNeueUmfrage, wUmfrageOeffnen, wUmfrage, wUmfrageDateien, wMessorte, wDateienHinzufuegen,
  wOrdnerHinzufuegen, wMessortEntfernen, wNachOben, wNachUnten, wMessortOeffnen, wVorherWaehlen,
  wVorherEntfernen, wSpalteDatei, wSpalteStunden, wSpalteVorher, wSpalteAbgleich, wNoteLaeuft,
  wKeineEinstufung, wOrtFehlt, wOrtAbgelehnt, wBewerteOrte, wNichtHinzugefuegt, wUmfrageAlsOrt,
  wUmfrageBerichtFehlt, wUmfrageBerichtLeer, wUmfrageNichtLesbar, wUmfrageHinweise,
  wStundenUngueltig, wAbgleichUngueltig, wSpracheOberflaeche, wRangfolgeSchalter,
  wSpracheDerUmfrage, wNeuBewerten, wUmfrageKeinOrtGelesen,

  // -- a survey place's "before" log --
  wVorherFehlt, wVorherAbgelehnt, wVorherMehrpunkt, wVergleicheNichtGelesen,

  wWortEnde  // not a row: the number of rows
};

constexpr int WortAnzahl = wWortEnde;
constexpr int SprachAnzahl = 5;

// The current language; set once at start, never l_anderes.
extern TLanguage Sprache;

// The raw table entry, without any fall-back.
const std::string& Tabellentext(TWord w, TLanguage l);

// The text of a row in the current language; an untranslated entry ("it", "fr", "es") gives English.
std::string Sprachtext(TWord w);
std::string Sprachtext(TWord w, TLanguage l);
// The text of a row with "%0", "%1", ... replaced by the values, in the current language.
std::string SprachtextMit(TWord w, const std::vector<std::string>& werte);
std::string SprachtextMit(TWord w, const std::vector<std::string>& werte, TLanguage l);

// The key's name as written in the table (for diagnostics and tests).
const char* Wortname(TWord w);

// Reads an environment variable; returns an empty text when it is unset.
using TUmgebung = std::function<std::string(const char* name)>;
std::string SystemUmgebung(const char* name);

// The user's language identifiers from the locale environment: the full one and the short one
// joined by a blank, e.g. "de_DE de". LANGUAGE (its first entry), LC_ALL, LC_MESSAGES and LANG
// are asked in this order; the first that is set counts.
std::string SprachKennungen(const TUmgebung& umgebung = SystemUmgebung);

// The language that a text of language identifiers chooses (case-sensitive substring tests).
TLanguage SpracheAusKennung(const std::string& s);

// Chooses `Sprache` at start: the locale, unless argument 1 is "SL", then argument 2 decides.
void SpracheErmitteln(const std::vector<std::string>& args,
                      const TUmgebung& umgebung = SystemUmgebung);

// Path of the language file, composed from the program's own path (argument 0).
std::string Sprachdatei(const std::string& programmpfad);
