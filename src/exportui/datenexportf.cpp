/*
 * A dialog of export choices. It offers a range group with each kind from BereichsArten, disables
 * kinds without rows and checks the first possible one. The separator and decimal mark groups are
 * preset from the locale's decimal mark and shown only with mitTrennern. If the decimal mark is
 * changed to equal the separator, the separator moves. OK stays disabled when no range is
 * possible.
 */
#include "datenexportf.h"

#include <QAbstractButton>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QVBoxLayout>

#include "bildexportf.h"
#include "malen.h"
#include "radiogruppe.h"
#include "sprache.h"

namespace {
QString T(TWord w) { return Q(Sprachtext(w)); }
// These entries are in the same order as the items of TrennerRG.
constexpr char Trenner[] = {',', ';', '\t'};
}  // namespace

TDatenExportF::TDatenExportF(const TMessung& m, bool mitTrennern, const QString& titel,
                             QWidget* parent)
    : QDialog(parent), arten_(BereichsArten())
{
  setWindowTitle(titel);
  auto* spalte = new QVBoxLayout(this);
  BereichRG = new TRadioGruppe(T(wBereich), this);
  int gewaehlt = -1;
  for (size_t i = 0; i < arten_.size(); ++i) {
    BereichRG->AddItem(T(BereichsText(arten_[i])));
    const bool moeglich = !ExportBereich(m, arten_[i]).Leer();
    BereichRG->Knopf(int(i))->setEnabled(moeglich);
    if (moeglich && gewaehlt < 0) gewaehlt = int(i);
  }
  BereichRG->SetItemIndex(gewaehlt);
  spalte->addWidget(BereichRG);

  TrennerRG = new TRadioGruppe(T(wFeldtrenner), this);
  TrennerRG->SetItems({T(wkomma_echt), T(wSemikolon), T(wtab)});
  DezimalRG = new TRadioGruppe(T(wDezimalzeichen), this);
  DezimalRG->SetItems({T(wPunkt) + " (1.5)", T(wkomma_echt) + " (1,5)"});
  // As spreadsheets of the locale expect them: a decimal comma goes with semicolons.
  const bool komma = Dezimaltrenner() == ',';
  // With a comma locale, both groups get index 1: decimal comma and semicolon.
  DezimalRG->SetItemIndex(komma ? 1 : 0);
  TrennerRG->SetItemIndex(komma ? 1 : 0);
  connect(DezimalRG, &TRadioGruppe::Geaendert, this, [this] {
    // The separators are a comma, a semicolon or a tab, so only a comma can clash, and this line
    // then moves the separator to the semicolon.
    if (Feldtrenner() == Dezimalzeichen()) TrennerRG->SetItemIndex(Dezimalzeichen() == ',' ? 1 : 0);
  });
  TrennerRG->setVisible(mitTrennern);
  DezimalRG->setVisible(mitTrennern);
  spalte->addWidget(TrennerRG);
  spalte->addWidget(DezimalRG);
  spalte->addStretch();
  Knoepfe = OkAbbrechen(this);
  Knoepfe->button(QDialogButtonBox::Ok)->setEnabled(gewaehlt >= 0);
  spalte->addWidget(Knoepfe);
}

TBereichArt TDatenExportF::Bereich() const
{
  const int i = BereichRG->ItemIndex();
  return i >= 0 && size_t(i) < arten_.size() ? arten_[size_t(i)] : br_sichtbar;
}

char TDatenExportF::Feldtrenner() const
{
  const int i = TrennerRG->ItemIndex();
  // When nothing is checked, a comma is returned.
  return i >= 0 && i < 3 ? Trenner[i] : ',';
}

char TDatenExportF::Dezimalzeichen() const { return DezimalRG->ItemIndex() == 1 ? ',' : '.'; }
