// The log reader on all cores: blocks of whole lines read by worker threads, taken over in
// order on the calling thread.

#include <algorithm>
#include <stdexcept>

#include "blocklauf.h"
#include "logleserkern.h"
#include "zeilenleser.h"

namespace logleser {

namespace {

// A block's reader asks for no progress and no statistics.
const TLadeOptionen KeineOptionen{};

}  // namespace

// Reading on all cores. The calling thread reads blocks of whole lines; worker threads read
// each block with the same per-line functions as the sequential reader into the block's own measurement, but
// leave the "#" records and the time window to the calling thread, which takes the blocks over
// in order: the rows appended to the final arrays (never two halves merged at the end, which
// would hold all the data twice), the records and the line that ended a worker's reading read
// there as the sequential reader reads them. So rows, messages and every end of reading are
// those of Zeilen().

TLogLeser::TLogLeser(TTeil& t, int32_t n, const std::string& verzeichnis,
                     TNebendateien& dateien)
    : m_(t.Daten), groesse_(0), verzeichnis_(verzeichnis), nebendateien_(dateien),
      o_(KeineOptionen), teil_(&t)
{
  n_ = n;
  for (int32_t i = 0; i < n; ++i) {
    m_.Kanaele.push_back(std::make_unique<TKanal>(std::string(), '_'));
    kanaele_.push_back(m_.Kanaele.back().get());
  }
}

void TLogLeser::LiesTeil(TTeil& t, int32_t n, const std::string& verzeichnis,
                         TNebendateien& dateien)
{
  TLogLeser leser(t, n, verzeichnis, dateien);
  TTextZeilen zeilen(t.Text);
  std::string_view zeile;
  for (size_t pos = 0; zeilen.Naechste(zeile); pos = zeilen.Position()) {
    bool weiter = zeile.size() <= MaxZeilenLaenge;
    try {
      weiter = weiter && leser.Zeile(zeile);
    } catch (const std::exception&) {
      weiter = false;  // the calling thread reads this line again, with its message
    }
    if (!weiter) {
      t.Halt = pos;
      break;
    }
  }
  t.Zeilen = leser.zeilen_;
}

// A "#" record in a block: read when the block is taken over.
bool TLogLeser::Vormerken(std::string_view zeile)
{
  teil_->Saetze.push_back(
      {static_cast<size_t>(zeile.data() - teil_->Text.data()), zeile.size(), zeilen_});
  return true;
}

void TLogLeser::ZeilenParallel(unsigned helfer)
{
  // Only this thread reports progress, by the bytes taken over: it only grows.
  const std::function<void(double)> fortschritt = std::move(fortschritt_);
  fortschritt_ = nullptr;
  if (fortschritt) fortschritt(0.0);
  double gemeldet = 0;
  const size_t blockgroesse = std::max<size_t>(o_.Blockgroesse, 1);
  BlockLauf<TTeil>(
      helfer, helfer + 2,
      [&]() -> std::unique_ptr<TTeil> {
        auto t = std::make_unique<TTeil>();
        if (!leser_->Block(t->Text, blockgroesse)) return nullptr;
        t->Verbraucht = static_cast<int64_t>(leser_->Verbraucht());
        return t;
      },
      [n = n_, &verzeichnis = verzeichnis_, &dateien = nebendateien_](TTeil& t) {
        LiesTeil(t, n, verzeichnis, dateien);
      },
      [&](TTeil& t) {
        bool weiter = false;
        try {
          weiter = Uebernimm(t);
        } catch (const std::exception& e) {  // no room for the rows
          erg_.Meldungen.push_back(std::string(e.what()) + "\r\n" + std::to_string(zeilen_));
        }
        const double anteil =
            groesse_ > 0 ? std::min(1.0, static_cast<double>(t.Verbraucht) / groesse_) : 0.0;
        if (fortschritt && anteil > gemeldet) fortschritt(gemeldet = anteil);
        return weiter && !Abbruch();
      });
}

// Takes over a block read by a worker; false ends reading.
bool TLogLeser::Uebernimm(TTeil& t)
{
  gelesen_ = t.Verbraucht;
  if (gelesen_ > groesse_) groesse_ = gelesen_;
  Kapazitaet(0, true, zeilen_ + t.Zeilen);
  TUebernahme u;
  for (const TTeil::TSatz& satz : t.Saetze) {
    if (!Anhaengen(t, u, satz.Zeilen)) return false;
    if (!Verarbeite(std::string_view(t.Text).substr(satz.Pos, satz.Laenge))) return false;
  }
  if (!Anhaengen(t, u, t.Zeilen)) return false;
  if (t.Halt == std::string::npos) return true;
  // The line that ended the worker's reading, and (should it not end reading here) the rest
  // of the block, as the sequential reader reads them.
  TTextZeilen rest(t.Text, t.Halt);
  std::string_view zeile;
  while (rest.Naechste(zeile))
    if (!Verarbeite(zeile, zeile.size() > MaxZeilenLaenge)) return false;
  return true;
}

// Appends the block's rows up to `bis` with their comments and recordings, after the time
// window check of the sequential reader; false when a row ends reading.
bool TLogLeser::Anhaengen(TTeil& t, TUebernahme& u, int64_t bis)
{
  const std::vector<TDateTime>& zeiten = t.Daten.Zeiten;
  const int64_t von = u.Zeile;
  const auto z = [&](int64_t i) { return zeiten[static_cast<size_t>(i)]; };
  const TDateTime erste = zeilen_ > 0 ? m_.Zeiten[0] : von < bis ? z(von) : 0;
  int64_t e = std::min(bis, von + (MaxZeilen - zeilen_));  // no more sample indices
  for (int64_t i = von; i < e; ++i)
    if (z(i) < erste - 0.01 || z(i) > erste + 1000) {
      e = i;
      break;
    }
  const auto a = static_cast<ptrdiff_t>(von), b = static_cast<ptrdiff_t>(e);
  m_.Zeiten.insert(m_.Zeiten.end(), zeiten.begin() + a, zeiten.begin() + b);
  for (size_t k = 0; k < kanaele_.size(); ++k) {
    const TKanal& q = *t.Daten.Kanaele[k];
    kanaele_[k]->Werte.insert(kanaele_[k]->Werte.end(), q.Werte.begin() + a, q.Werte.begin() + b);
    kanaele_[k]->Marken.insert(kanaele_[k]->Marken.end(), q.Marken.begin() + a,
                               q.Marken.begin() + b);
  }
  const int64_t versatz = zeilen_ - von;
  std::vector<TDispKommentar>& kommentare = t.Daten.Kommentare;
  for (; u.Kommentar < kommentare.size() && kommentare[u.Kommentar].Position < e; ++u.Kommentar) {
    m_.Kommentare.push_back(std::move(kommentare[u.Kommentar]));
    m_.Kommentare.back().Position += static_cast<int32_t>(versatz);
  }
  auto& audio = t.Daten.Audiodateien;
  for (; u.Audio < audio.size() && audio[u.Audio]->Startindex < e; ++u.Audio) {
    audio[u.Audio]->Startindex += static_cast<int32_t>(versatz);
    m_.Audiodateien.push_back(std::move(audio[u.Audio]));
  }
  zeilen_ += e - von;
  u.Zeile = e;
  return e == bis;
}

}  // namespace logleser
