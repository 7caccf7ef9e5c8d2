#include "umfrageberichtf.h"

#include <atomic>
#include <chrono>
#include <stdexcept>
#include <thread>
#include <vector>

#include "berichtgedaechtnis.h"
#include "beschaeftigt.h"
#include "fortschritt.h"
#include "sprache.h"
#include "umfragebericht.h"
#include "umfragebewertung.h"

namespace {

TLanguage SpracheDerUmfrage(const std::string& kennung)
{
  if (kennung == "de") return l_de;
  if (kennung == "en") return l_en;
  if (kennung == "fr") return l_fr;
  if (kennung == "es") return l_es;
  return Sprache;
}

}  // namespace

void SchreibeUmfrageBerichtPdf(QWidget* owner, const TUmfrage& u, const QString& pdf)
{
  TUmfrageBerichtOptionen b;
  b.Sprache = SpracheDerUmfrage(u.Sprache);
  b.Rangfolge = u.Rangfolge;
  b.Angaben = GemerkteAngaben();  // the consultant's; the survey's own fields replace the rest
  b.Angaben.Kunde = u.Angaben.Kunde;
  b.Angaben.Ort = u.Angaben.Ort;
  b.Angaben.Datum = u.Angaben.Datum;
  b.Angaben.Zweck = u.Angaben.Zweck;
  b.Angaben.Befund = u.Angaben.Befund;

  // Reading runs on a thread of its own so that the progress window repaints; meanwhile the
  // window takes no command and its input is dropped, as while a log is read.
  std::vector<TMessortDaten> orte;
  std::atomic<size_t> fertig{0};
  std::atomic<bool> gelesen{false};
  TUmfrageOptionen o;
  o.Fortschritt = [&fertig](size_t n, size_t) { fertig = n; };
  bool abgebrochen = false;
  {
    TProgressForm fortschritt(owner);
    const TBeschaeftigt beschaeftigt(owner, &fortschritt);
    fortschritt.Update(0);
    std::thread leser([&] {
      orte = LiesMessorte(u, o);
      gelesen = true;
    });
    const double alle = double(std::max<size_t>(1, u.Messorte.size()));
    while (!gelesen) {
      std::this_thread::sleep_for(std::chrono::milliseconds(40));
      fortschritt.Update(std::max(0.001, 0.95 * double(fertig) / alle));
    }
    leser.join();
    abgebrochen = fortschritt.Abgebrochen();
  }
  if (abgebrochen) return;
  bool einer = false;
  for (const TMessortDaten& d : orte) einer = einer || d.Gelesen;
  if (!einer) throw std::runtime_error(Sprachtext(wUmfrageKeinOrtGelesen));
  const TSchreibErgebnis e = SchreibeUmfragebericht(orte, pdf, b);
  if (!e.Geschrieben) throw std::runtime_error(e.Meldung.toStdString());
}
