/*
 * Computes the grade chip of each measuring place on a background job and caches it by file and
 * hours. Anfordern queues places that are neither known nor being read. Starten moves the whole
 * queue into one job, which reads the places block by block and posts each block's chips back to
 * the object's thread. There they enter the cache and Fertig is emitted. Only one job runs at a
 * time, and its end calls Starten again for places queued meanwhile. Vergessen bumps a counter so
 * that results of an earlier job are dropped on arrival.
 */
#include "umfragenoten.h"

#include <QMetaObject>
#include <algorithm>
#include <filesystem>
#include <memory>
#include <thread>

#include "umfragebewertung.h"

std::string NotenSchluessel(const TMessort& o)
{
  // The hours are part of the key, so the same file with different hours gets a separate grade.
  return o.Datei + '\n' + (o.Stunden ? StundenText(*o.Stunden) : std::string());
}

TOrtNote OrtNote(const TMessortDaten& d)
{
  TOrtNote n;
  n.Name = d.Name;
  if (!d.Gelesen) {
    std::error_code f;
    // An unread place counts as refused when its file exists and as missing otherwise. An error
    // from exists counts as missing.
    n.Zustand = std::filesystem::exists(d.Ort.Datei, f) ? TOrtNote::Abgelehnt : TOrtNote::Fehlt;
    n.Fehler = d.Fehler;
    return n;
  }
  n.Zustand = TOrtNote::Bewertet;
  for (size_t i = 0; i < d.Bewertet.size(); ++i) {
    const TBewertung& b = d.Bewertet[i];
    // The comparison is strict, so among channels with the same grade the first keeps its name. A
    // grade of -1 never replaces the initial -1, which leaves Kanal empty.
    if (b.Note <= n.Note) continue;
    n.Note = b.Note;
    if (d.Messung) {
      if (const TKanal* k = d.Messung->Kanal(b.Kanal)) n.Kanal = k->GetName();
    } else if (i < d.Datensaetze.size() && d.Datensaetze[i]) {
      const std::string& bez = d.Datensaetze[i]->Bezeichnung;
      // The bracketed unit is cut off, so "Druck [bar]" gives "Druck". Without " [" the whole name
      // stays.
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
    // Keys are unique in wartend_, so a place listed twice is read once.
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
  std::vector<TMessort> orte;
  std::vector<std::string> schluessel;
  for (auto& [s, o] : wartend_) {
    TMessort ort = o;
    ort.Name.clear();  // the reading names it by default
    orte.push_back(std::move(ort));
    schluessel.push_back(s);
    laufend_.insert(s);
  }
  wartend_.clear();
  job_.Abwarten();  // the last one has ended: its end came through the event queue
  const uint64_t stand = stand_;
  job_.Starte(
      [this, orte = std::move(orte), schluessel = std::move(schluessel), stand] {
        // A few places per core at a time, their chips shown as they come: a survey of
        // hundreds of long logs never holds all their samples at once.
        const size_t block = std::max(2u, 2 * std::thread::hardware_concurrency());
        // hardware_concurrency may report 0, hence the minimum of 2. With 4 cores a block holds 8
        // places, so 20 places are read as 8, 8 and 4.
        const size_t alle = orte.size();
        for (size_t a = 0; a < alle; a += block) {
          const size_t e = std::min(alle, a + block);
          TUmfrage teil;
          teil.Messorte.assign(orte.begin() + long(a), orte.begin() + long(e));
          TUmfrageOptionen o;
          // Progress counts across blocks: a is the number of places in earlier blocks, and it is
          // added to the count done in this one.
          o.Fortschritt = [this, a, alle](size_t fertig, size_t) {
            QMetaObject::invokeMethod(
                this, [this, f = int(a + fertig), alle] { emit Fortschritt(f, int(alle)); },
                Qt::QueuedConnection);
          };
          std::vector<std::pair<std::string, TOrtNote>> noten;
          const std::vector<TMessortDaten> daten = LiesMessorte(teil, o);
          for (size_t i = 0; i < daten.size(); ++i)
            noten.emplace_back(schluessel[a + i], OrtNote(daten[i]));
          QMetaObject::invokeMethod(
              this,
              [this, noten = std::move(noten), stand] {
                if (stand != stand_) return;  // forgotten meanwhile: asked for again
                for (const auto& [s, n] : noten) {
                  // Leaving the running set lets a later Vergessen followed by Anfordern queue the
                  // place again.
                  bekannt_[s] = n;
                  laufend_.erase(s);
                }
                emit Fertig();
              },
              Qt::QueuedConnection);
        }
      },
      [this] {
        QMetaObject::invokeMethod(
            this,
            [this] {
              // Clearing the flag before Starten lets places requested during the job start a new
              // one at once.
              jobLaeuft_ = false;
              Starten();
              emit Fertig();
            },
            Qt::QueuedConnection);
      });
}
