#pragma once
// The KML export dialog: which channels, the height scale, the value per interval, the time
// step, the clock offset with a preview of the track, and the output file.

#include <QDialog>
#include <QWidget>
#include <vector>

#include "posdaten.h"

class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QPushButton;

// The track preview into `r`: the legend, then the track, green where the meter has values
// (its times shifted by `verschiebung` days lie between logStart and logEnde), red elsewhere.
void PaintTrackVorschau(QPainter& p, const QRect& r, const TPosDaten& daten, TDateTime logStart,
                        TDateTime logEnde, double verschiebung);

class TGPS_ExportF;

// The preview's paint box.
class TGPSVorschau : public QWidget {
 public:
  explicit TGPSVorschau(TGPS_ExportF* form);

 protected:
  void paintEvent(QPaintEvent*) override;

 private:
  TGPS_ExportF* form_;
};

class TGPS_ExportF : public QDialog {
  Q_OBJECT
 public:
  explicit TGPS_ExportF(QWidget* parent = nullptr);

  TDateTime LogStart = 0, LogEnde = 0;
  TPosDaten* PosDaten = nullptr;  // not owned
  std::vector<TDateTime> AudioStarts;
  QString InitialDir;  // where the output chooser starts

  // Sets the default clock offset from the recordings, waypoints, log and track.
  void FormShow();
  void ZeitverschiebungeditChange();
  void PaintBox1Paint(QPainter& p);

  bool getAlleKanaele() const;
  double GetSkalierung() const;
  TWertAuswahl GetWertauswahl() const;
  double GetZeitschritt() const;       // days
  double GetZeitverschiebung() const;  // days

  QLabel* KanaeleL;
  QComboBox* allekanCombo;
  QLabel* SkalierungL;
  QComboBox* SkalierungBox;
  QLabel* WertauswahlL;
  QComboBox* MinMaxCombo;
  QLabel* minimalerzeitschrittL;
  QComboBox* ZeitschrittCombo;
  QLabel* ZeitverschiebungL;
  QDoubleSpinBox* Zeitverschiebungedit;
  QLabel* AusgabedateiL;
  QLineEdit* FileNameEdit;
  QPushButton* FileNameButton;
  TGPSVorschau* PaintBox1;
  QPushButton* OKButton;
  QPushButton* CloseButton;
};
