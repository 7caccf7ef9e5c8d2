#pragma once
// The grade of each place at a glance, computed off the window's thread: the places are read and
// assessed by the survey's parallel reading, and only what the list shows is kept of them.

#include <QObject>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "hintergrund.h"
#include "umfrage.h"

struct TMessortDaten;

struct TOrtNote {
  enum TZustand { Offen, Bewertet, Fehlt, Abgelehnt } Zustand = Offen;
  int Note = -1;       // the worst channel's grade; −1: none (no guide values, nothing assessed)
  std::string Kanal;   // that channel's (or data set's) name
  std::string Name;    // the name the place has by default: its log's title, else the file's
  std::string Fehler;  // why the file was not read
};

// What a place's grade depends on: its file and its hours.
std::string NotenSchluessel(const TMessort& o);

// A place as read and assessed, reduced to what its chip shows.
TOrtNote OrtNote(const TMessortDaten& d);

class TUmfrageNoten : public QObject {
  Q_OBJECT
 public:
  explicit TUmfrageNoten(QObject* parent = nullptr);
  ~TUmfrageNoten() override;  // waits for a running job: it knows nothing of the window

  // The chip of a place; Offen until its job is done.
  TOrtNote Note(const TMessort& o) const;
  // Asks for the grades of these places; the ones known or being read are not read again.
  void Anfordern(const std::vector<TMessort>& orte);
  // Forgets every grade, so that the next request reads the files again.
  void Vergessen();
  bool Laeuft() const { return jobLaeuft_ || !wartend_.empty(); }

 signals:
  void Fortschritt(int fertig, int alle);
  void Fertig();  // grades arrived

 private:
  void Starten();
  std::map<std::string, TOrtNote> bekannt_;
  std::map<std::string, TMessort> wartend_;
  std::set<std::string> laufend_;
  bool jobLaeuft_ = false;
  uint64_t stand_ = 0;  // counts Vergessen: results of an older job are dropped
  THintergrund job_;
};
