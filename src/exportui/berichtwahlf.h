#pragma once
// The choices of "Report...", "Print preview..." and "Print...": which rows (the visible range,
// the whole log, or the selection while there is one), the hours of the day assessed, the
// report's language, and this report's client, site, date of the survey, purpose, findings and
// recommendations. The kind of range (not its rows), the hours and the language are remembered;
// the report's details come back as the last report's.

#include <QDialog>
#include <optional>
#include <vector>

#include "bereich.h"
#include "berichtangaben.h"
#include "bewertung.h"
#include "sprache.h"

class QComboBox;
class QDialogButtonBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QRadioButton;
class QTimeEdit;
class TRadioGruppe;

class TBerichtWahlF : public QDialog {
  Q_OBJECT
 public:
  TBerichtWahlF(const TMessung& m, const QString& titel, QWidget* parent = nullptr);

  TBereichArt Bereich() const;
  // The hours to assess; none for all hours of the range.
  std::optional<TStunden> Stunden() const;
  TLanguage BerichtSprache() const;
  // The consultant's details as remembered, with this report's fields as entered.
  TBerichtAngaben Angaben() const;
  // Remembers the choices and this report's fields; the consultant's details stay as they are.
  void Merken() const;

  TRadioGruppe* BereichRG;  // one item per kind of range offered; one without rows is disabled
  QRadioButton* AlleStundenRB;
  QRadioButton* NurStundenRB;
  QTimeEdit* VonE;
  QTimeEdit* BisE;
  QLabel* StundenFehler;  // start and end are the same
  QComboBox* SpracheCB;   // German, English, French, Spanish
  QLineEdit* KundeE;
  QLineEdit* OrtE;
  QLineEdit* DatumE;
  QLineEdit* ZweckE;
  QPlainTextEdit* BefundE;
  QDialogButtonBox* Knoepfe;

 private:
  void Pruefen();
  std::vector<TBereichArt> arten_;
};
