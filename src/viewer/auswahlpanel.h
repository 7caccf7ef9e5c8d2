#pragma once
// The panel under the graph while a range is selected: its start, end and duration, and per
// shown channel the statistics the tree shows, over the selected samples.

#include <QFrame>
#include <QString>
#include <QStringList>
#include <vector>

#include "auswahlstats.h"

class QLabel;
class QTableWidget;
class QToolButton;
class QAction;

// The panel's figures: texts as shown ("–" where a selection of one sample or a flat range gives
// none), and the numbers alone for a spreadsheet.
struct TAuswahlTabelle {
  QString Beginn, Ende, Dauer;
  QStringList Koepfe;                // channel, then the six statistics
  std::vector<QStringList> Zeilen;   // per channel: its name, then the values with their unit
  std::vector<QStringList> Zahlen;   // per channel: name, unit, then the six numbers (empty: none)
};
TAuswahlTabelle AuswahlTabelle(const TMessung& m, const std::vector<TAuswahlStats>& stats);

// The figures as TAB-separated lines: start, end and duration, a head, then a line per channel.
QString AuswahlText(const TAuswahlTabelle& t);

class TAuswahlPanel : public QFrame {
  Q_OBJECT
 public:
  // The buttons run the window's actions: copy, zoom to the selection, clear it.
  TAuswahlPanel(QAction* kopieren, QAction* zoomen, QAction* aufheben, QWidget* parent);

  // `ausstehend`: the numbers are not yet the selection's (its statistics are being computed)
  // and are shown in grey.
  void Zeige(const TAuswahlTabelle& t, bool ausstehend = false);

  QLabel* Kopf;
  QTableWidget* Tabelle;
};
