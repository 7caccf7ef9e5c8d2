#pragma once
// Small logs made for the survey tests: one row per second from a start, a channel per unit
// code, values chosen so that the bands' shares are known.

#include <QDateTime>
#include <fstream>
#include <string>
#include <vector>

namespace umfragehilfe {

// A log text: header with the codes and names, then the rows; werte[k][i] is channel k's
// sample i, one second apart from `start`.
inline std::string LogText(const std::string& codes, const std::vector<std::string>& namen,
                           const std::vector<std::vector<double>>& werte, const QDateTime& start,
                           int sekundenSchritt = 1)
{
  std::string t = codes + "r Date";
  for (const std::string& n : namen) t += ";\"" + n + "\"";
  t += ";User\n";
  for (size_t i = 0; i < werte.front().size(); ++i) {
    t += start.addSecs(qint64(i) * sekundenSchritt).toString("dd.MM.yyyy HH:mm:ss,zzz").toStdString();
    for (const auto& k : werte) t += ';' + QString::number(k[i], 'f', 3).replace('.', ',').toStdString();
    t += ";\n";
  }
  return t;
}

// `n` samples: the given counts of each value, in order.
inline std::vector<double> Folge(const std::vector<std::pair<int, double>>& teile)
{
  std::vector<double> v;
  for (const auto& [anzahl, wert] : teile) v.insert(v.end(), size_t(anzahl), wert);
  return v;
}

inline void Schreibe(const std::string& pfad, const std::string& inhalt)
{
  std::ofstream(pfad, std::ios::binary) << inhalt;
}

}  // namespace umfragehilfe
