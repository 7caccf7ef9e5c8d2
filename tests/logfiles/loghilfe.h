#pragma once
// Helpers of the log reader tests: a log read from a text, small files, and the invariant that
// every channel has as many samples as there are times.

#include <QTemporaryDir>
#include <fstream>
#include <sstream>
#include <string>

#include "logleser.h"

namespace loghilfe {

inline const std::string Kopf2 = "BBr Date;\"A\";\"B\";User\n";
inline const std::string Zwei =
    "14.03.2024 09:00:00,000;1,000;5,000;\n14.03.2024 09:00:01,000;2,000;6,000;\n";
inline const std::string Danach = "14.03.2024 09:00:04,000;999,0;999,0;\n";

inline TLadeErgebnis Lies(TMessung& m, const std::string& text,
                          const std::string& dir = "/nonexistent-zyv",
                          const TLadeOptionen& o = {})
{
  std::istringstream in(text);
  return LadeLog(m, in, static_cast<int64_t>(text.size()), dir, o);
}

inline void Schreibe(const std::string& pfad, const std::string& inhalt)
{
  std::ofstream(pfad, std::ios::binary) << inhalt;
}

inline std::string Datei(const QTemporaryDir& d, const char* name)
{
  return d.filePath(name).toStdString();
}

// Every channel has as many samples as there are times.
inline bool Gleichlang(const TMessung& m)
{
  for (const auto& k : m.Kanaele)
    if (k->Werte.size() != m.Zeiten.size() || k->Marken.size() != m.Zeiten.size()) return false;
  return true;
}

}  // namespace loghilfe
