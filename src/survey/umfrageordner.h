#pragma once
// The places of a folder, as a survey takes them when a whole folder is added: every log
// (*.txt) whose header the reader accepts, in the order of their first samples, then every
// multi-point file that reads, by name. Subfolders are not entered.

#include <string>
#include <vector>

#include "umfrage.h"

struct TOrdnerMessorte {
  std::vector<TMessort> Messorte;           // file set, name left to the default
  std::vector<std::string> Uebersprungen;   // per file left out: its name and why
  bool Gelesen = false;                     // false: the folder could not be listed
  std::string Fehler;                       // why, when not
};

TOrdnerMessorte OrdnerMessorte(const std::string& ordner);
