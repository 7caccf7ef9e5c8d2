#include "logleser.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <system_error>

#include "delimited.h"
#include "logleserkern.h"
#include "parallel.h"
#include "sprache.h"
#include "zahlformat.h"

namespace fs = std::filesystem;

namespace logleser {

namespace {

// A message quotes the offending line; a line of megabytes would bury the message.
std::string Zitat(std::string_view zeile)
{
  constexpr size_t max = 1000;
  if (zeile.size() <= max) return std::string(zeile);
  size_t n = max;
  while (n > 0 && (static_cast<unsigned char>(zeile[n]) & 0xC0) == 0x80) --n;  // whole UTF-8
  return std::string(zeile.substr(0, n)) + "...";
}

// The message of a line beyond MaxZeilenLaenge, after `zeilen` rows.
std::string ZuLangMeldung(int64_t zeilen, std::string_view zeile)
{
  return SprachtextMit(wZeileZuLang, {std::to_string(MaxZeilenLaenge >> 20)}) + "\r\n" +
         std::to_string(zeilen) + "\r\n" + Zitat(zeile);
}

// Blocks of a megabyte, smaller for a small file.
size_t Blockgroesse(int64_t groesse)
{
  constexpr int64_t mb = int64_t(1) << 20;
  return static_cast<size_t>(groesse <= 0 ? mb : std::clamp<int64_t>(groesse + 1, 4096, mb));
}

}  // namespace

TLogLeser::TLogLeser(TMessung& m, std::istream& in, int64_t groesse,
                     const std::string& verzeichnis, const TLadeOptionen& o)
    : m_(m),
      leser_(std::in_place, in, Blockgroesse(groesse), MaxZeilenLaenge),
      groesse_(std::max<int64_t>(groesse, 0)),
      verzeichnis_(verzeichnis),
      eigeneDateien_(std::in_place, verzeichnis),
      nebendateien_(*eigeneDateien_),
      o_(o),
      fortschritt_(o.Fortschritt)
{
}

TLadeErgebnis TLogLeser::Lies(const std::vector<bool>& alteFlags)
{
  cap_ = std::clamp<int64_t>(groesse_ / 128, 1, MaxZeilen);

  std::string_view z;
  std::string kopf;
  if (leser_->Naechste(z)) kopf.assign(z);
  gelesen_ = static_cast<int64_t>(kopf.size());
  if (!Kopf(kopf)) {
    erg_.Art = TLadeArt::Ungueltig;
    return std::move(erg_);
  }
  unsigned helfer = 0;  // a small log is read on this thread alone
  if (groesse_ >= o_.ParallelAb) helfer = o_.Helfer > 0 ? o_.Helfer : Kerne() > 1 ? Kerne() : 0;
  if (helfer > 0)
    ZeilenParallel(helfer);
  else
    Zeilen();
  if (abgebrochen_) {
    erg_.Art = TLadeArt::Abgebrochen;
    erg_.Meldungen.clear();
    return std::move(erg_);
  }
  Abschluss(alteFlags);
  return std::move(erg_);
}

std::string TLogLeser::Ungueltig() const
{
  return o_.Dateiname.empty() ? Sprachtext(wungueltigedatei)
                              : SprachtextMit(wUngueltigeDateiName, {o_.Dateiname});
}

// The header: unit codes and mode letter, "Date", the channel names, "User".
bool TLogLeser::Kopf(std::string_view kopf)
{
  if (kopf.find(';') == std::string_view::npos) {
    erg_.Meldungen.push_back(Ungueltig());
    return false;
  }
  SplitDelimited(kopf, ';', items_);
  if (items_.empty()) items_.emplace_back();
  const auto user = std::find(items_.begin(), items_.end(), "User");
  int64_t n =
      user != items_.end() ? (user - items_.begin()) - 2 : static_cast<int64_t>(items_.size()) - 3;
  if (n > MaxKanaele) {
    erg_.Meldungen.push_back(
        Ungueltig() + "\r\n" +
        SprachtextMit(wZuVieleKanalspalten, {std::to_string(n), std::to_string(MaxKanaele)}));
    return false;
  }

  // A refused file changes nothing of the open measurement; from here on it is replaced.
  m_.Titel.clear();
  m_.ViewFrom = 0;
  m_.ViewTo = 0;
  m_.Kommentare.clear();
  m_.Audiodateien.clear();
  bool bereit = false;
  try {
    std::string& codes = items_[0];
    m_.Spitzenmodus = codes.find('p') != std::string::npos ? 1 : 0;
    m_.ClearKanaele();
    m_.Zeiten.clear();
    m_.Zeiten.shrink_to_fit();
    if (n < 0) {
      n_ = 0;
      throw std::runtime_error(Sprachtext(wKeineKanalspalten));
    }
    n_ = static_cast<int32_t>(n);
    if (codes.size() < static_cast<size_t>(n_)) codes.resize(static_cast<size_t>(n_), '_');
    for (int32_t i = 0; i < n_; ++i) {
      auto k = std::make_unique<TKanal>(items_[static_cast<size_t>(i) + 2],
                                        codes[static_cast<size_t>(i)]);
      k->Farbe = m_.Farbtabelle[static_cast<size_t>(i)];
      m_.Kanaele.push_back(std::move(k));
    }
    MachePlatz(0);
    bereit = true;
  } catch (const std::exception& e) {
    erg_.Meldungen.push_back(std::string(e.what()) + "\r\n" + std::string(kopf));
  }
  if (!bereit) {
    // No room for the channels: go on with the times alone.
    m_.ClearKanaele();
    n_ = 0;
    cap_ = 1;
  }
  kanaele_.clear();
  for (auto& k : m_.Kanaele) kanaele_.push_back(k.get());
  return true;
}

bool TLogLeser::Abbruch()
{
  if (!abgebrochen_ && o_.Abbrechen && o_.Abbrechen()) abgebrochen_ = true;
  return abgebrochen_;
}

void TLogLeser::Zeilen()
{
  if (fortschritt_) fortschritt_(0.0);
  std::string_view zeile;
  while (leser_->Naechste(zeile))
    if (!Verarbeite(zeile, leser_->ZuLang())) break;
}

// One line after the header with its messages; false ends reading. `zuLang`: the line is
// longer than MaxZeilenLaenge, and `zeile` its first part only.
bool TLogLeser::Verarbeite(std::string_view zeile, bool zuLang)
{
  if (zuLang) {
    erg_.Meldungen.push_back(ZuLangMeldung(zeilen_, zeile));
    return false;
  }
  try {
    return Zeile(zeile);
  } catch (const std::exception& e) {
    erg_.Meldungen.push_back(std::string(e.what()) + "\r\n" + std::to_string(zeilen_) + "\r\n" +
                             Zitat(zeile));
    return false;
  }
}


// Grows the arrays by estimate from the bytes read so far; never per row.
// `zeilen`: the rows the arrays hold once this line (or block) is in.
void TLogLeser::Kapazitaet(size_t laenge, bool raute, int64_t zeilen)
{
  int64_t est = 0;
  if (groesse_ > 0 && zeilen > 100 && gelesen_ > 100)
    est = NaechsteGanzzahl64(static_cast<double>(zeilen) / static_cast<double>(gelesen_) *
                             static_cast<double>(groesse_));
  else if (laenge > 40 && !raute)
    est = groesse_ / static_cast<int64_t>(laenge + 2);
  if (est > cap_ || zeilen >= cap_ - 1) {
    int64_t neu = cap_;
    if (gelesen_ != 0 && zeilen != 0 && groesse_ != 0)
      neu = std::max(neu, NaechsteGanzzahl64(static_cast<double>(groesse_) /
                                             (static_cast<double>(gelesen_) / zeilen)));
    neu = std::max(neu, est);
    if (zeilen >= neu) neu = std::max(NaechsteGanzzahl64((neu - 1) * 1.5), zeilen + 1);
    cap_ = std::min(neu, MaxZeilen);
  }
  MachePlatz(zeilen);
}

void TLogLeser::MachePlatz(int64_t zeilen)
{
  // The arrays hold the rows read so far and reserve room for cap_ rows: room never written
  // costs no memory, and growing copies only the rows read. Room is made early, while there
  // is little to copy, or once the rows fill it, so that an estimate exceeded late by a few
  // rows does not copy everything. A little slack, as the estimate creeps while reading.
  const auto n = static_cast<size_t>(cap_);
  const size_t hat = m_.Zeiten.capacity();
  const auto z = static_cast<size_t>(zeilen);
  if (hat >= n || (z < hat && z >= hat / 4)) return;
  const size_t platz = n + n / 32;
  for (auto& k : m_.Kanaele) {
    k->Werte.reserve(platz);
    k->Marken.reserve(platz);
  }
  m_.Zeiten.reserve(platz);
}

void TLogLeser::Abschluss(const std::vector<bool>& alteFlags)
{
  const auto n = static_cast<int32_t>(zeilen_);
  for (auto& k : m_.Kanaele) k->SetAnzahl(n);
  m_.Zeiten.resize(static_cast<size_t>(n));
  if (m_.Zeiten.capacity() > m_.Zeiten.size() + m_.Zeiten.size() / 4 + 4096)
    m_.Zeiten.shrink_to_fit();
  if (!(m_.ViewFrom < m_.ViewTo)) {
    m_.ViewFrom = 0;
    m_.ViewTo = n - 1;
  }

  // Columns 8 and 9 of some devices are reserved and hold nothing.
  if (m_.KanalAnzahl() >= 10 && m_.Kanal(8)->GetName() == "Res1" &&
      m_.Kanal(9)->GetName() == "Res2") {
    m_.DeleteKanal(9);
    m_.DeleteKanal(8);
  }

  m_.AktKanal = 0;
  if (static_cast<size_t>(m_.KanalAnzahl()) == alteFlags.size()) {
    for (size_t i = 0; i < alteFlags.size(); ++i) {
      m_.Angezeigt[i] = alteFlags[i];
      if (alteFlags[i]) m_.AktKanal = static_cast<int32_t>(i);
    }
  } else {
    m_.Angezeigt[0] = true;
  }
  if (m_.KanalAnzahl() == 0) m_.AktKanal = -1;  // no channel to be current

  try {
    m_.makestats(true, o_.Breite);
  } catch (const std::exception& e) {
    erg_.Meldungen.push_back(e.what());
  }
  m_.Geaendert = false;
}

}  // namespace logleser


TLadeErgebnis LadeLog(TMessung& m, std::istream& in, int64_t dateigroesse,
                      const std::string& verzeichnis, const TLadeOptionen& o)
{
  // Read beside the open measurement, which is replaced only by a complete read: a refused or
  // cancelled one leaves it as it was, and nothing of it is half-built while the caller waits.
  TMessung neu(1);
  neu.Farbtabelle = m.Farbtabelle;
  // The shown flags survive a reload with the same number of channels.
  const size_t alt = std::min<size_t>(m.Kanaele.size(), MaxKanaele);
  const std::vector<bool> alteFlags(m.Angezeigt.begin(), m.Angezeigt.begin() + alt);
  TLadeErgebnis erg = logleser::TLogLeser(neu, in, dateigroesse, verzeichnis, o).Lies(alteFlags);
  if (erg.Art == TLadeArt::Gelesen) m.DatenTauschen(neu);
  return erg;
}

TLadeErgebnis LadeDatei(TMessung& m, const std::string& fileName, const TLadeOptionen& o)
{
  TLadeErgebnis erg;
  if (IstMehrpunktDatei(fileName)) {
    erg.Art = TLadeArt::Mehrpunkt;
    return erg;
  }
  if (IstQLGDatei(fileName)) {
    m.Dateiname = fileName;
    erg.Art = TLadeArt::QLG;  // that format is not read
    return erg;
  }
  // A file refused or not opened leaves the open measurement as it was, its name included,
  // so that saving still writes where it came from.
  std::ifstream in(fileName, std::ios::binary);
  if (!in) {
    erg.Art = TLadeArt::Ungueltig;
    erg.Meldungen.push_back(SprachtextMit(wDateiNichtOeffnen, {fileName, std::strerror(errno)}));
    return erg;
  }
  std::error_code fehler;
  const auto groesse = fs::file_size(fileName, fehler);
  TLadeOptionen mitName = o;
  mitName.Dateiname = fileName;
  erg = LadeLog(m, in, fehler ? 0 : static_cast<int64_t>(groesse),
                fs::path(fileName).parent_path().string(), mitName);
  if (erg.Art == TLadeArt::Gelesen) m.Dateiname = fileName;
  return erg;
}
