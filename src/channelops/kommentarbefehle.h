#pragma once
// Editing the comments and the title of the open measurement, and re-basing its clock on a
// comment that holds a date and time.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "datumzeit.h"
#include "messung.h"

// The comments at one sample: their stored texts joined, and the index of the last of them.
struct TKommentarStelle {
  int32_t Index = -1;  // -1 when there is none
  std::string Text;
};
TKommentarStelle KommentarAn(const std::vector<TDispKommentar>& k, int32_t position);

// The lines the comment editor shows for a stored text: "C" + comma text gives one line per
// value, "c" + hex the decoded text split at its line ends (LF, CR LF or CR), anything else
// itself.
std::vector<std::string> KommentarEditorZeilen(const std::string& stored);

// Stores the editor's text (every line followed by a line feed) in the "c" form: into entry
// `index`, or as a new comment at `position` when `index` < 0. Sets Geaendert.
void KommentarSpeichern(TMessung& m, int32_t position, int32_t index, const std::string& text);

// The index of the comment nearest to `position` among those not removed (the first of equally
// near ones); -1 when there is none.
int32_t NaechsterKommentar(const std::vector<TDispKommentar>& k, int32_t position);

// Empties every comment at `position` (position and box stay); sets Geaendert when one was
// there. Returns whether one was there.
bool KommentareLoeschen(TMessung& m, int32_t position);

// Removes every comment inside ViewFrom..ViewTo (position and box become -1); sets Geaendert
// when one was there. Returns whether one was there.
bool SichtbareKommentareLoeschen(TMessung& m);

// The title's lines (its comma text split), and the title from lines.
std::vector<std::string> TitelZeilen(const std::string& titel);
std::string TitelAusZeilen(const std::vector<std::string>& zeilen);

// Reads a date and time from a comment's text; false when it is none.
using TZeitLeser = std::function<bool(const std::string& text, TDateTime& t)>;

// The first comment on a sample whose text (decoded "c" form, or the rest of a "C" form; other
// forms never count) reads as a date and time; -1 when none does.
int32_t ErsterZeitKommentar(const TMessung& m, const TZeitLeser& lesen, TDateTime& t);

// Shifts the time axis, and the recordings with it, so that the sample of the first date
// comment carries its time exactly; sets Geaendert. Returns that comment's index, -1 (nothing
// changed) when there is none.
int32_t ZeitSetzen(TMessung& m, const TZeitLeser& lesen, TDateTime& t);
