// Makes the demo files: a 24-hour log of the analyser in a flat (magnetic X, Y, Z, their total
// and the electric field) with household appliances switching, a tram line, comments, a title,
// one faulty row and an audio note with its WAV file.
//
//   build/examples/demo_erzeugen examples     writes examples/demo.txt and examples/REC0001.WAV
//
// Everything is computed from a fixed seed with our own normal distribution, so the files come
// out the same every time.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <random>
#include <string>

#include "delimited.h"
#include "kommentar.h"
#include "logleser.h"
#include "logschreiber.h"
#include "riff.h"
#include "sprache.h"

namespace {

constexpr double Pi = 3.14159265358979323846;
constexpr int Schritt = 2;                   // seconds between rows
constexpr int Zeilen = 24 * 3600 / Schritt;  // one day

// Box-Muller on the raw generator: the standard leaves std::normal_distribution open.
class TRauschen {
 public:
  explicit TRauschen(uint32_t seed) : zufall_(seed) {}
  double Gleich() { return (zufall_() + 0.5) / 4294967296.0; }
  double Normal()
  {
    const double r = std::sqrt(-2 * std::log(Gleich()));
    return r * std::cos(2 * Pi * Gleich());
  }

 private:
  std::mt19937 zufall_;
};

// Hours as a fraction of the day since the start at 08:00.
double Stunde(int zeile)
{
  return std::fmod(8.0 + zeile * Schritt / 3600.0, 24.0);
}

bool Zwischen(double h, double von, double bis)
{
  return h >= von && h < bis;
}

// The flat's load over the day: low at night, a morning and a larger evening peak.
double Grundlast(double h)
{
  auto glocke = [](double h, double mitte, double breite) {
    return std::exp(-0.5 * std::pow((h - mitte) / breite, 2));
  };
  return 0.25 + 0.5 * glocke(h, 7.5, 1.0) + 0.2 * glocke(h, 12.5, 1.5) + 1.0 * glocke(h, 20.0, 2.0);
}

// The meter writes every value with the decimals of its format; the demo's samples are what its
// log holds.
float Geraetewert(double x)
{
  std::string text;
  AppendFestformat(text, AlsSample(x));
  return AlsSample(ParseZahl(text));
}

void SchreibeWav(const std::string& pfad)
{
  // Four seconds at 8 kHz, 8-bit mono: three rising beeps, then a spoken-like warble over hum.
  const int rate = 8000;
  std::string daten;
  TRauschen r(7);
  for (int i = 0; i < 4 * rate; ++i) {
    const double t = static_cast<double>(i) / rate;
    double s = 0.05 * std::sin(2 * Pi * 50 * t) + 0.02 * r.Normal();
    const int beep = static_cast<int>(t / 0.4);
    if (beep < 3 && std::fmod(t, 0.4) < 0.25) s += 0.5 * std::sin(2 * Pi * (660 + 220 * beep) * t);
    if (t >= 1.4) {
      const double huelle = 0.5 + 0.5 * std::sin(2 * Pi * 3.1 * t);
      s += 0.4 * huelle * std::sin(2 * Pi * (180 + 40 * std::sin(2 * Pi * 5 * t)) * t);
    }
    daten += static_cast<char>(std::lround(std::clamp(128 + 120 * s, 0.0, 255.0)));
  }
  auto wort = [](std::string& s, uint32_t v, int n) {
    for (int k = 0; k < n; ++k) s += static_cast<char>((v >> (8 * k)) & 0xFF);
  };
  std::string fmt;
  wort(fmt, 1, 2);
  wort(fmt, 1, 2);
  wort(fmt, rate, 4);
  wort(fmt, rate, 4);
  wort(fmt, 1, 2);
  wort(fmt, 8, 2);
  std::string body = "WAVEfmt ";
  wort(body, 16, 4);
  body += fmt + "data";
  wort(body, static_cast<uint32_t>(daten.size()), 4);
  body += daten;
  std::string datei = "RIFF";
  wort(datei, static_cast<uint32_t>(body.size()), 4);
  std::ofstream(pfad, std::ios::binary) << datei << body;
}

}  // namespace

int main(int argc, char** argv)
{
  if (argc != 2) {
    std::fprintf(stderr, "usage: demo_erzeugen DIRECTORY\n");
    return 2;
  }
  Sprache = l_en;
  const std::string dir = argv[1];
  TMessung m(1);
  const char* namen[] = {"X", "Y", "Z", "3D", "E"};
  const char codes[] = {'B', 'B', 'B', 'B', 'E'};
  for (int i = 0; i < 5; ++i) {
    TKanal* k = m.KanalAnhaengen(std::make_unique<TKanal>(namen[i], codes[i]));
    k->SetAnzahl(Zeilen);
    k->Farbe = m.Farbtabelle[static_cast<size_t>(i)];
  }
  const TDateTime start = EncodeDateTime({2024, 3, 12, 8, 0, 0, 0});
  TRauschen r(2024);
  double tram = 0;  // seconds left of a passing tram
  for (int i = 0; i < Zeilen; ++i) {
    m.Zeiten.push_back(start + static_cast<double>(i) * Schritt / 86400.0);
    const double h = Stunde(i);
    const double last = Grundlast(h);
    double x = 6 + 14 * last, y = 4 + 9 * last, z = 2.5 + 4 * last;
    const double minute = std::fmod(i * Schritt / 60.0, 40.0);
    if (minute < 12) x += 7.5, y += 5.0;                  // fridge compressor
    if (Zwischen(h, 6.0, 7.5)) x += 38, y += 22, z += 6;  // fan heater
    if (Zwischen(h, 14.0, 15.5)) {                        // washing machine
      const bool schleudern = Zwischen(h, 15.2, 15.5);
      x += schleudern ? 55 : 18 + 10 * std::sin(i / 9.0);
      y += schleudern ? 30 : 9;
    }
    if (Zwischen(h, 18.5, 19.2)) x += 95, y += 70, z += 35;  // induction hob
    if (!Zwischen(h, 0.6, 5.4) && std::fmod(i * Schritt, 600.0) < Schritt) tram = 40;
    if (tram > 0) {
      z += 28 * std::sin(Pi * tram / 40), x += 6 * std::sin(Pi * tram / 40);
      tram -= Schritt;
    }
    double e = 7 + 5 * last + (Zwischen(h, 19.0, 23.25) ? 16 : 0);  // desk lamp
    x *= 1 + 0.03 * r.Normal();
    y *= 1 + 0.03 * r.Normal();
    z *= 1 + 0.03 * r.Normal();
    e *= 1 + 0.04 * r.Normal();
    const double w[] = {std::fabs(x + 0.3 * r.Normal()), std::fabs(y + 0.3 * r.Normal()),
                        std::fabs(z + 0.3 * r.Normal())};
    const auto zi = static_cast<size_t>(i);
    for (int k = 0; k < 3; ++k) m.Kanal(k)->Werte[zi] = Geraetewert(std::round(w[k] * 100) / 100);
    const double gesamt = std::sqrt(w[0] * w[0] + w[1] * w[1] + w[2] * w[2]);
    m.Kanal(3)->Werte[zi] = Geraetewert(std::round(gesamt * 100) / 100);
    m.Kanal(4)->Werte[zi] = Geraetewert(std::round(std::fabs(e) * 100) / 100);
  }

  auto zeile = [&](int stunde, int minute) {
    const int s = ((stunde - 8 + 24) % 24) * 3600 + minute * 60;
    return s / Schritt;
  };
  // The device flagged one row: an overload of the E-field input at night.
  const int fehler = zeile(3, 17);
  m.Kanal(4)->Werte[static_cast<size_t>(fehler)] = 0;
  for (auto& k : m.Kanaele) k->Marken[static_cast<size_t>(fehler)] = 1;

  const std::pair<int, const char*> kommentare[] = {
      {zeile(8, 0), "Messgerät auf dem Nachttisch, 1 m über dem Boden"},
      {zeile(14, 0), "Waschmaschine im Bad nebenan"},
      {zeile(15, 12), "Schleudergang"},
      {zeile(19, 0), "Schreibtischlampe an (Kabel hinter dem Bett)"},
      {zeile(23, 15), "Licht aus"},
      {zeile(6, 0), "Heizlüfter im Bad"},
  };
  for (const auto& [pos, text] : kommentare) m.AddKommentar(KommentarKodieren(text), pos);

  const std::string wav = dir + "/REC0001.WAV";
  SchreibeWav(wav);
  auto aufnahme = LadeWaveFile(wav, m.Zeiten[static_cast<size_t>(zeile(18, 31))]);
  aufnahme->Startindex = zeile(18, 31);
  m.Audiodateien.push_back(std::move(aufnahme));

  const std::pair<TFlankenSchwellenArt, double> kriterien[] = {
      {fs_absAnst, 5}, {fs_absAnst, 5}, {fs_schwelle, 20}, {fs_absAnst, 10}, {fs_relAnst, 1.5}};
  for (int k = 0; k < 5; ++k) {
    m.Kanal(k)->StatParams.Art = kriterien[k].first;
    m.Kanal(k)->StatParams.Schwelle = kriterien[k].second;
  }
  m.Titel =
      JoinCommaText({"Langzeitmessung Schlafzimmer", "Wohnung Berger, 2. OG", "12./13.03.2024"});
  m.ViewFrom = 0;
  m.ViewTo = Zeilen - 1;

  const TSpeicherErgebnis erg = SpeichereDatei(m, dir + "/demo.txt");
  if (erg.Art != TSpeicherArt::Gespeichert) {
    std::fprintf(stderr, "demo_erzeugen: %s\n", erg.Meldung.c_str());
    return 1;
  }
  return 0;
}
