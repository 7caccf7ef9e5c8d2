#pragma once
// Comments pinned to samples, and their stored form.

#include <cstdint>
#include <string>
#include <vector>

#include "typen.h"

// One comment as the viewer holds it.
struct TDispKommentar {
  std::string Text;                 // stored form; empty marks a removed comment
  TRect Box = LeeresRechteck;       // where its label was last drawn; -1s when not drawn
  int32_t Position = -1;            // sample index; -1 after deleting the visible comments
};

// Longest stored form, "c" and two hexadecimal digits per byte: 127 bytes of a comment survive.
constexpr size_t MaxKommentarLaenge = 255;
constexpr size_t MaxKommentarBytes = (MaxKommentarLaenge - 1) / 2;

// "c" followed by two upper-case hexadecimal digits per byte, of at most MaxKommentarBytes
// bytes; a UTF-8 character that the cut would halve is left out whole.
std::string KommentarKodieren(const std::string& text);

// The text of a stored comment: "c" + hex is decoded (a character outside 0-9, A-F counts 0,
// an unpaired last character is dropped), "C" + text gives the text, anything else is itself.
std::string KommentarText(const std::string& stored);

// The lines of a comment as its label shows them: a "C" comment's comma text, a "c" comment's
// decoded lines; none for any other stored form.
std::vector<std::string> KommentarZeilen(const std::string& stored);

// The whole text of a comment as its label shows it, its lines joined by line feeds.
std::string KommentarGanz(const std::string& stored);
