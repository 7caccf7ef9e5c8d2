/*
 * Gathers the places a survey takes from one folder. It lists the folder's regular files without
 * entering subfolders, sorts them by path, and sorts each one into one of three kinds: a
 * multi-point file that reads, a .TXT log whose head the log reader accepts, or a skipped file
 * with a message saying why. Accepted logs are ordered by their first sample time, and logs with
 * no sample follow them. Multi-point files come last. The combined list is cut at MaxMessorte
 * places, each further file being reported as skipped, and each place gets only its normalised
 * path.
 */
#include "umfrageordner.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "logleser.h"
#include "mpdatei.h"
#include "sprache.h"

namespace fs = std::filesystem;

namespace {

// The head of a log is enough to know whether the reader takes it and when it starts: its
// first lines, cut after the last whole one.
constexpr size_t KopfBytes = size_t(256) << 10;

// What one read of a log's head tells: whether the reader took it as a log, whether it held at
// least one sample, and the time of that first sample (left 0 when there is none).
struct TLogKopf {
  bool Angenommen = false;
  bool MitMesswert = false;
  TDateTime Erster = 0;
};

// Loads only the head into a one-column measurement through the ordinary log reader, with the
// file's folder passed as its base. A ParallelAb no size can reach keeps parallel loading off. A
// file that cannot be opened yields the default, which the caller treats as not accepted.
TLogKopf LiesLogKopf(const std::string& pfad)
{
  TLogKopf k;
  std::ifstream ein(pfad, std::ios::binary);
  if (!ein) return k;
  std::string kopf(KopfBytes, '\0');
  ein.read(kopf.data(), std::streamsize(kopf.size()));
  kopf.resize(size_t(ein.gcount()));
  // Only a full read can have cut a line: a file shorter than KopfBytes is read whole and kept as
  // it is. A full 256 KiB head with no newline at all is kept uncut.
  if (kopf.size() == KopfBytes) {
    const size_t ende = kopf.rfind('\n');
    if (ende != std::string::npos) kopf.resize(ende + 1);
  }
  std::istringstream strom(kopf);
  TMessung m(1);
  TLadeOptionen o;
  o.Breite = 1;
  o.ParallelAb = INT64_MAX;
  const TLadeErgebnis erg = LadeLog(m, strom, int64_t(kopf.size()), fs::path(pfad).parent_path().string(), o);
  k.Angenommen = erg.Art == TLadeArt::Gelesen;
  k.MitMesswert = !m.Zeiten.empty();
  if (k.MitMesswert) k.Erster = m.Zeiten.front();
  return k;
}

}  // namespace

TOrdnerMessorte OrdnerMessorte(const std::string& ordner)
{
  TOrdnerMessorte erg;
  std::vector<fs::path> dateien;
  std::error_code fehler;
  // Listing stops at the first error on the folder itself; an error on a single entry (f2) only
  // leaves that entry out.
  for (fs::directory_iterator it(ordner, fehler), ende; !fehler && it != ende; it.increment(fehler)) {
    std::error_code f2;
    if (it->is_regular_file(f2)) dateien.push_back(it->path());
  }
  if (fehler) {
    erg.Fehler = SprachtextMit(wOrdnerNichtGelesen, {ordner, fehler.message()});
    return erg;
  }
  erg.Gelesen = true;
  // Sorting by path gives the name order that the skip messages, the logs without a sample and the
  // multi-point files all keep.
  std::sort(dateien.begin(), dateien.end());

  struct TLog {
    fs::path Pfad;
    TLogKopf Kopf;
  };
  std::vector<TLog> logs;
  std::vector<fs::path> mehrpunkt;
  for (const fs::path& p : dateien) {
    const std::string name = p.filename().string();
    if (IstMPDateiname(name)) {
      if (LeseMPDatei(p.string()).Ok())
        mehrpunkt.push_back(p);
      else
        erg.Uebersprungen.push_back(SprachtextMit(wOrdnerKeinMehrpunkt, {name}));
    } else if (DateiEndung(name) == ".TXT") {
      const TLogKopf k = LiesLogKopf(p.string());
      if (k.Angenommen)
        logs.push_back({p, k});
      else
        erg.Uebersprungen.push_back(SprachtextMit(wOrdnerKeinLog, {name}));
    } else {
      erg.Uebersprungen.push_back(SprachtextMit(wOrdnerAndereDatei, {name}));
    }
  }
  // Logs without a sample have no start: after the others, by name.
  std::stable_sort(logs.begin(), logs.end(), [](const TLog& a, const TLog& b) {
    // Returning a.Kopf.MitMesswert puts the log with a sample first. Two logs without one compare
    // equal, so the stable sort keeps their name order.
    if (a.Kopf.MitMesswert != b.Kopf.MitMesswert) return a.Kopf.MitMesswert;
    return a.Kopf.MitMesswert && a.Kopf.Erster < b.Kopf.Erster;
  });
  std::vector<fs::path> alle;
  for (const TLog& l : logs) alle.push_back(l.Pfad);
  alle.insert(alle.end(), mehrpunkt.begin(), mehrpunkt.end());
  for (const fs::path& p : alle) {
    // Once MaxMessorte places are taken, every later file, logs before multi-point files, is
    // listed as skipped with the limit. This count covers this folder alone; OrteHinzufuegen
    // checks the survey's total.
    if (erg.Messorte.size() == MaxMessorte) {
      erg.Uebersprungen.push_back(
          SprachtextMit(wOrdnerZuViele, {p.filename().string(), std::to_string(MaxMessorte)}));
      continue;
    }
    TMessort o;
    // lexically_normal removes "." and ".." parts without touching the disk.
    o.Datei = p.lexically_normal().string();
    erg.Messorte.push_back(o);
  }
  return erg;
}
