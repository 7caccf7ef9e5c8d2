#pragma once
// UTF-8 as the program writes it: a cut that never leaves half a character, and the one
// repair every output (files, clipboard, pictures) applies to texts read from a file.

#include <cstddef>
#include <string>
#include <string_view>

// The length of `s` cut to at most `max` bytes, less a trailing UTF-8 sequence that the cut
// left incomplete.
size_t UTF8Schnitt(std::string_view s, size_t max);

// Whether `s` is well-formed UTF-8 (no overlong forms, surrogates or values past U+10FFFF).
bool IstUTF8(std::string_view s);

// `s` with every byte that is not part of a well-formed UTF-8 character replaced by U+FFFD.
std::string GueltigesUTF8(std::string_view s);
