#pragma once
// The choices of "Export data...": which rows (the visible range, the whole log or the selection,
// from the list of range choices), and the field separator and decimal mark as in the value
// table. The report has a dialog of its own (berichtwahlf.h).

#include <QDialog>
#include <vector>

#include "bereich.h"

class TRadioGruppe;
class QDialogButtonBox;

class TDatenExportF : public QDialog {
  Q_OBJECT
 public:
  // `mitTrennern`: the separators are offered (data); without, only the range (report, print).
  TDatenExportF(const TMessung& m, bool mitTrennern, const QString& titel, QWidget* parent = nullptr);

  TBereichArt Bereich() const;
  char Feldtrenner() const;     // ',', ';' or a tab
  char Dezimalzeichen() const;  // '.' or ','

  TRadioGruppe* BereichRG;     // one item per range choice; a choice without rows is disabled
  TRadioGruppe* TrennerRG;     // comma, semicolon, tab
  TRadioGruppe* DezimalRG;     // point, comma
  QDialogButtonBox* Knoepfe;

 private:
  std::vector<TBereichArt> arten_;
};
