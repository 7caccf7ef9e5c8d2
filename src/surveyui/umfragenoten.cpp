#include "umfragenoten.h"

#include <QMetaObject>
#include <filesystem>
#include <memory>

#include "umfragebewertung.h"

std::string NotenSchluessel(const TMessort& o)
{
  return o.Datei + '\n' + (o.Stunden ? StundenText(*o.Stunden) : std::string());
}

TOrtNote OrtNote(const TMessortDaten& d)
{
  TOrtNote n;
  n.Name = d.Name;
  if (!d.Gelesen) {
    std::error_code f;
    n.Zustand = std::filesystem::exists(d.Ort.Datei, f) ? TOrtNote::Abgelehnt : TOrtNote::Fehlt;
    n.Fehler = d.Fehler;
    return n;
  }
  n.Zustand = TOrtNote::Bewertet;
  for (size_t i = 0; i < d.Bewertet.size(); ++i) {
    const TBewertung& b = d.Bewertet[i];
    if (b.Note <= n.Note) continue;
    n.Note = b.Note;
    if (d.Messung) {
      if (const TKanal* k = d.Messung->Kanal(b.Kanal)) n.Kanal = k->GetName();
    } else if (i < d.Datensaetze.size() && d.Datensaetze[i]) {
      const std::string& bez = d.Datensaetze[i]->Bezeichnung;
      n.Kanal = bez.substr(0, bez.rfind(" ["));
    }
  }
  return n;
}

TUmfrageNoten::TUmfrageNoten(QObject* parent) : QObject(parent) {}

TUmfrageNoten::~TUmfrageNoten()
{
  job_.Abwarten();
}

TOrtNote TUmfrageNoten::Note(const TMessort& o) const
{
  const auto it = bekannt_.find(NotenSchluessel(o));
  return it == bekannt_.end() ? TOrtNote{} : it->second;
}

void TUmfrageNoten::Anfordern(const std::vector<TMessort>& orte)
{
  for (const TMessort& o : orte) {
    const std::string s = NotenSchluessel(o);
    if (!bekannt_.count(s) && !laufend_.count(s)) wartend_.emplace(s, o);
  }
  Starten();
}

void TUmfrageNoten::Vergessen()
{
  bekannt_.clear();
  ++stand_;
  // A running job goes on; what it brings is dropped, and its places are asked for again.
  laufend_.clear();
}

void TUmfrageNoten::Starten()
{
  if (jobLaeuft_ || wartend_.empty()) return;
  jobLaeuft_ = true;
  TUmfrage u;
  std::vector<std::string> schluessel;
  for (auto& [s, o] : wartend_) {
    TMessort ort = o;
    ort.Name.clear();  // the reading names it by default
    u.Messorte.push_back(std::move(ort));
    schluessel.push_back(s);
    laufend_.insert(s);
  }
  wartend_.clear();
  job_.Abwarten();  // the last one has ended: its result came through the event queue
  const uint64_t stand = stand_;
  auto ergebnis = std::make_shared<std::vector<TOrtNote>>();
  job_.Starte(
      [this, u = std::move(u), ergebnis] {
        TUmfrageOptionen o;
        o.Fortschritt = [this](size_t fertig, size_t alle) {
          QMetaObject::invokeMethod(
              this, [this, fertig, alle] { emit Fortschritt(int(fertig), int(alle)); },
              Qt::QueuedConnection);
        };
        // Only the chips are kept: the samples of every place go as soon as they are graded.
        for (const TMessortDaten& d : LiesMessorte(u, o)) ergebnis->push_back(OrtNote(d));
      },
      [this, ergebnis, schluessel = std::move(schluessel), stand] {
        QMetaObject::invokeMethod(
            this,
            [this, ergebnis, schluessel, stand] {
              jobLaeuft_ = false;
              if (stand == stand_) {
                for (size_t i = 0; i < schluessel.size() && i < ergebnis->size(); ++i) {
                  bekannt_[schluessel[i]] = (*ergebnis)[i];
                  laufend_.erase(schluessel[i]);
                }
              }
              emit Fertig();
              Starten();
            },
            Qt::QueuedConnection);
      });
}
