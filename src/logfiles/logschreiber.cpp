#include "logschreiber.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <random>
#include <stdexcept>
#include <vector>

#include "logleser.h"
#include "sprache.h"
#include "zahlformat.h"

namespace fs = std::filesystem;

namespace {

constexpr size_t Portion = size_t(1) << 20;

// What the remark of a row consists of: recordings first, then comments, each in list order.
struct TAnmerkung {
  int32_t Position;
  const std::string* Text;
  bool Audio;
};

std::vector<TAnmerkung> Anmerkungen(const TMessung& m, std::vector<std::string>& namen)
{
  const auto anzahl = static_cast<int64_t>(m.Zeiten.size());
  namen.clear();
  namen.reserve(m.Audiodateien.size());
  for (const auto& w : m.Audiodateien) {
    const size_t t = w->Dateiname.find_last_of('/');
    namen.push_back(t == std::string::npos ? w->Dateiname : w->Dateiname.substr(t + 1));
  }
  std::vector<TAnmerkung> a;
  for (size_t i = 0; i < m.Audiodateien.size(); ++i) {
    const int32_t p = m.Audiodateien[i]->Startindex;
    if (p >= 0 && p < anzahl) a.push_back({p, &namen[i], true});
  }
  for (const auto& k : m.Kommentare)
    if (k.Position >= 0 && k.Position < anzahl && !k.Text.empty())
      a.push_back({k.Position, &k.Text, false});
  std::stable_sort(a.begin(), a.end(), [](const TAnmerkung& x, const TAnmerkung& y) {
    return x.Position < y.Position || (x.Position == y.Position && x.Audio && !y.Audio);
  });
  return a;
}

void Ziffern(char* ziel, int stellen, int wert)
{
  for (int i = stellen - 1; i >= 0; --i) {
    ziel[i] = static_cast<char>('0' + wert % 10);
    wert /= 10;
  }
}

[[noreturn]] void Fehler(TWord was, const std::string& datei)
{
  const int grund = errno;
  throw std::runtime_error(SprachtextMit(was, {datei, std::strerror(grund)}));
}

void SchreibeAlles(int fd, std::string_view s, const std::string& datei)
{
  while (!s.empty()) {
    const ssize_t n = ::write(fd, s.data(), s.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) Fehler(wNichtGeschrieben, datei);
    s.remove_prefix(static_cast<size_t>(n));
  }
}

}  // namespace

void AppendWert(std::string& out, double x)
{
  static constexpr double Faktor[] = {1, 10, 100, 1000};
  static const char* const Muster[] = {"0000", "000.0", "00.00", "0.000"};
  int d = 0;  // decimals; the integer part has at least 4 - d digits
  if (x < 10)
    d = 3;
  else if (x < 100)
    d = 2;
  else if (x < 1000)
    d = 1;
  const double a = std::fabs(x);
  const double y = a * Faktor[d];
  // Samples are floats, so a·10^d is exact and rounding it is the pattern's rounding; anything
  // else (huge, not finite, not a float) goes the general way.
  if (!(y < 4.5e15) || std::fma(a, Faktor[d], -y) != 0.0) {
    out += FormatFloat(Muster[d], x, ',');
    return;
  }
  uint64_t r = static_cast<uint64_t>(std::round(y));
  char buf[32];
  char* e = buf + sizeof buf;
  char* p = e;
  if (d > 0) {
    for (int i = 0; i < d; ++i) {
      *--p = static_cast<char>('0' + r % 10);
      r /= 10;
    }
    *--p = ',';
  }
  const char* ganz = p;
  do {
    *--p = static_cast<char>('0' + r % 10);
    r /= 10;
  } while (r);
  while (ganz - p < 4 - d) *--p = '0';
  if (std::signbit(x) && x != 0) *--p = '-';
  out.append(p, static_cast<size_t>(e - p));
}

std::string WertText(double x)
{
  std::string s;
  AppendWert(s, x);
  return s;
}

void AppendZeitstempel(std::string& out, TDateTime t)
{
  const TDatumZeit d = DecodeDateTime(t);
  if (d.Jahr < 0 || d.Jahr > 9999) {
    AppendDateTime(out, "dd.mm.yyyy hh:nn:ss,zzz", t);
    return;
  }
  char b[] = "dd.mm.yyyy hh:nn:ss,zzz";
  Ziffern(b, 2, d.Tag);
  Ziffern(b + 3, 2, d.Monat);
  Ziffern(b + 6, 4, d.Jahr);
  Ziffern(b + 11, 2, d.Stunde);
  Ziffern(b + 14, 2, d.Minute);
  Ziffern(b + 17, 2, d.Sekunde);
  Ziffern(b + 20, 3, d.MSek);
  out.append(b, sizeof b - 1);
}

void SchreibeLog(const TMessung& m, const std::function<void(std::string_view)>& ausgabe,
                 const std::function<void(double)>& fortschritt)
{
  std::string buf;
  // A megabyte at a time, less for a small log.
  buf.reserve(std::min(Portion + 65536, 4096 + m.Zeiten.size() * (32 + 12 * m.Kanaele.size())));
  for (const auto& k : m.Kanaele) buf += k->EinheitCode;
  buf += m.Spitzenmodus == 1 ? "p Date;" : "r Date;";
  for (const auto& k : m.Kanaele) {
    buf += '"';
    for (char c : k->Name) {
      buf += c;
      if (c == '"') buf += '"';  // so that the reader gets the name back
    }
    buf += "\";";
  }
  buf += "User\n";

  std::vector<std::string> namen;
  const std::vector<TAnmerkung> anm = Anmerkungen(m, namen);
  size_t a = 0;
  const size_t anzahl = m.Zeiten.size();
  for (size_t i = 0; i < anzahl; ++i) {
    AppendZeitstempel(buf, m.Zeiten[i]);
    buf += ';';
    bool markiert = false;
    for (const auto& k : m.Kanaele) {
      AppendWert(buf, i < k->Werte.size() ? static_cast<double>(k->Werte[i]) : 0.0);
      buf += ';';
      markiert = markiert || (i < k->Marken.size() && k->Marken[i] != 0);
    }
    const size_t vorher = buf.size();
    for (; a < anm.size() && anm[a].Position == static_cast<int64_t>(i); ++a) {
      if (anm[a].Audio) buf += 'A';
      buf += *anm[a].Text;
    }
    // A row the device flagged keeps its flag when nothing else is to be said about it.
    if (markiert && buf.size() == vorher) buf += 'E';
    buf += '\n';
    if (buf.size() >= Portion) {
      ausgabe(buf);
      buf.clear();
    }
    if (i % 5000 == 4999 && fortschritt)
      fortschritt(static_cast<double>(i) / static_cast<double>(anzahl));
  }

  for (size_t c = 0; c < m.Kanaele.size(); ++c)
    buf += "#C" + std::to_string(c) + " " + m.Kanaele[c]->FlankenkritText() + "\n";
  buf += "#R" + std::to_string(m.ViewFrom) + " " + std::to_string(m.ViewTo) + "\n";
  buf += "#T" + m.Titel + "\n";
  ausgabe(buf);
}

std::string LogText(const TMessung& m)
{
  std::string text;
  SchreibeLog(m, [&](std::string_view s) { text.append(s); });
  return text;
}

TSpeicherErgebnis SpeichereDatei(const TMessung& m, const std::string& fileName,
                                 const TSpeicherOptionen& o)
{
  TSpeicherErgebnis erg;
  if (m.ViewFrom == m.ViewTo) {
    erg.Art = TSpeicherArt::LeererBereich;
    return erg;
  }
  if (IstQLGDatei(fileName)) {
    erg.Art = TSpeicherArt::QLG;  // that format is not written
    return erg;
  }

  // Through a link, replace the file it names, not the link.
  fs::path ziel(fileName);
  std::error_code ec;
  if (fs::is_symlink(ziel, ec)) {
    const fs::path echt = fs::canonical(ziel, ec);
    if (!ec) ziel = echt;
  }
  const fs::path verzeichnis = ziel.has_parent_path() ? ziel.parent_path() : fs::path(".");
  struct stat alt {};
  const bool gibtEs = ::stat(ziel.c_str(), &alt) == 0;

  std::string temp;
  int fd = -1;
  std::mt19937 zufall(std::random_device{}());
  for (int versuch = 0; versuch < 100 && fd < 0; ++versuch) {
    char kennung[16];
    std::snprintf(kennung, sizeof kennung, "%08x", static_cast<unsigned>(zufall()));
    temp = (verzeichnis / ("." + ziel.filename().string() + "." + kennung + ".tmp")).string();
    fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0 && errno != EEXIST) break;
  }
  if (fd < 0) {
    const int grund = errno;
    erg.Art = TSpeicherArt::Fehler;
    erg.Meldung = SprachtextMit(wKeineDateiAnlegen, {verzeichnis.string(), std::strerror(grund)});
    return erg;
  }

  // The temporary file goes, and with it every trace of a save that did not finish.
  const auto wegwerfen = [&] {
    if (fd >= 0) ::close(fd);
    ::unlink(temp.c_str());
  };
  struct TAbgebrochen {};
  const auto fortschritt = [&o](double anteil) {
    if (o.Fortschritt) o.Fortschritt(anteil);
    if (o.Abbrechen && o.Abbrechen()) throw TAbgebrochen{};
  };
  try {
    SchreibeLog(
        m, [&](std::string_view s) { SchreibeAlles(fd, s, fileName); }, fortschritt);
    if (gibtEs && ::fchmod(fd, alt.st_mode & 07777) != 0) Fehler(wNichtGeschrieben, fileName);
    if (::fsync(fd) != 0) Fehler(wNichtGeschrieben, fileName);
    const int r = ::close(fd);
    fd = -1;
    if (r != 0) Fehler(wNichtGeschrieben, fileName);
    if (::rename(temp.c_str(), ziel.c_str()) != 0) Fehler(wNichtErsetzt, fileName);
  } catch (const TAbgebrochen&) {
    wegwerfen();
    erg.Art = TSpeicherArt::Abgebrochen;
  } catch (const std::exception& e) {
    wegwerfen();
    erg.Art = TSpeicherArt::Fehler;
    erg.Meldung = e.what();
  }
  return erg;
}
