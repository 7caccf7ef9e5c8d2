/*
 * Implements the comment and title commands on a TMessung: lookups over the comment list by sample
 * position, conversion between stored comment texts and editor lines, storing and clearing, and
 * re-basing the time axis. Stored texts carry a leading form letter: 'c' for the form
 * KommentarKodieren writes and KommentarText reads, 'C' for comma text, and the readers branch on
 * that letter. Every command that changes the measurement sets Geaendert. ZeitSetzen builds on
 * ErsterZeitKommentar, and the caller's time-reader callback decides what counts as a date.
 */
#include "kommentarbefehle.h"

#include <cstdlib>

#include "delimited.h"

TKommentarStelle KommentarAn(const std::vector<TDispKommentar>& k, int32_t position)
{
  TKommentarStelle s;
  // Matching texts are concatenated in list order and Index ends on the last match, e.g. entries 2
  // and 5 at the position give Text = text2 + text5 and Index 5.
  for (size_t i = 0; i < k.size(); ++i)
    if (k[i].Position == position) {
      s.Text += k[i].Text;
      s.Index = static_cast<int32_t>(i);
    }
  return s;
}

std::vector<std::string> KommentarEditorZeilen(const std::string& stored)
{
  // An empty stored text gives no lines at all, not one empty line.
  if (stored.empty()) return {};
  if (stored[0] == 'C') return SplitCommaText(std::string_view(stored).substr(1));
  if (stored[0] != 'c') return {stored};
  const std::string text = KommentarText(stored);
  std::vector<std::string> zeilen;
  std::string zeile;
  // A CR LF pair counts as one break because the LF is skipped; e.g. "a\r\nb\n" gives {"a","b"},
  // while "a\n\nb" gives {"a","","b"}.
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '\r' || c == '\n') {
      zeilen.push_back(zeile);
      zeile.clear();
      if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    } else {
      zeile += c;
    }
  }
  // A line end at the very end starts no further line.
  if (!zeile.empty()) zeilen.push_back(zeile);
  return zeilen;
}

void KommentarSpeichern(TMessung& m, int32_t position, int32_t index, const std::string& text)
{
  const std::string stored = KommentarKodieren(text);
  // Only an index inside the list overwrites in place, keeping that entry's position; any other
  // index, including one past the end, adds a new comment.
  if (index >= 0 && static_cast<size_t>(index) < m.Kommentare.size())
    m.Kommentare[static_cast<size_t>(index)].Text = stored;
  else
    m.AddKommentar(stored, position);
  m.Geaendert = true;
}

int32_t NaechsterKommentar(const std::vector<TDispKommentar>& k, int32_t position)
{
  int32_t best = -1;
  int64_t abstand = 0;
  // Entries with empty text count as removed and are skipped; the strict < keeps the first of
  // equally near ones, and the int64 difference cannot overflow for two int32 positions.
  for (size_t i = 0; i < k.size(); ++i) {
    if (k[i].Text.empty()) continue;
    const int64_t d = std::llabs(int64_t(k[i].Position) - position);
    if (best < 0 || d < abstand) {
      best = static_cast<int32_t>(i);
      abstand = d;
    }
  }
  return best;
}

bool KommentareLoeschen(TMessung& m, int32_t position)
{
  bool gefunden = false;
  for (TDispKommentar& k : m.Kommentare)
    if (k.Position == position) {
      // Only the text is cleared, so the entry keeps its index and the indices of later entries
      // stay valid.
      k.Text.clear();
      gefunden = true;
    }
  if (gefunden) m.Geaendert = true;
  return gefunden;
}

bool SichtbareKommentareLoeschen(TMessung& m)
{
  bool gefunden = false;
  for (TDispKommentar& k : m.Kommentare)
    if (m.ViewFrom <= k.Position && k.Position <= m.ViewTo) {
      // Entries are reset rather than erased, so indices of the remaining comments do not shift.
      k.Position = -1;
      k.Text.clear();
      k.Box = LeeresRechteck;
      gefunden = true;
    }
  if (gefunden) m.Geaendert = true;
  return gefunden;
}

std::vector<std::string> TitelZeilen(const std::string& titel)
{
  return SplitCommaText(titel);
}

std::string TitelAusZeilen(const std::vector<std::string>& zeilen)
{
  return JoinCommaText(zeilen);
}

int32_t ErsterZeitKommentar(const TMessung& m, const TZeitLeser& lesen, TDateTime& t)
{
  // The first match in list order wins, not the one on the earliest sample.
  for (size_t i = 0; i < m.Kommentare.size(); ++i) {
    const TDispKommentar& k = m.Kommentare[i];
    // Only a comment on a sample can carry the clock.
    if (k.Position < 0 || static_cast<size_t>(k.Position) >= m.Zeiten.size()) continue;
    std::string text;
    if (k.Text.empty()) continue;
    if (k.Text[0] == 'c')
      text = KommentarText(k.Text);
    else if (k.Text[0] == 'C')
      text = k.Text.substr(1);
    else
      continue;
    TDateTime gelesen = 0;
    // The reader writes into a local, so t keeps the caller's value unless a comment succeeds.
    if (!text.empty() && lesen(text, gelesen)) {
      t = gelesen;
      return static_cast<int32_t>(i);
    }
  }
  return -1;
}

int32_t ZeitSetzen(TMessung& m, const TZeitLeser& lesen, TDateTime& t)
{
  const int32_t i = ErsterZeitKommentar(m, lesen, t);
  if (i < 0) return -1;
  const size_t p = static_cast<size_t>(m.Kommentare[static_cast<size_t>(i)].Position);
  // Every time moves by the same offset d, keeping the spacing; e.g. Zeiten[p] one hour before the
  // comment's time moves all samples one hour later.
  const double d = t - m.Zeiten[p];
  for (TDateTime& z : m.Zeiten) z += d;
  m.Zeiten[p] = t;  // exactly, whatever the rounding of the sum
  // The recordings stay at their rows, or their bands would leave the time axis.
  for (auto& w : m.Audiodateien) {
    // A recording whose start row is a sample takes that sample's new time; otherwise its start
    // moves by d. Its length is kept either way.
    const double dauer = w->Endzeit - w->Startzeit;
    const bool zeile = w->Startindex >= 0 && static_cast<size_t>(w->Startindex) < m.Zeiten.size();
    w->Startzeit = zeile ? m.Zeiten[static_cast<size_t>(w->Startindex)] : w->Startzeit + d;
    w->Endzeit = w->Startzeit + dauer;
  }
  m.Geaendert = true;
  return i;
}
