/*
 * Builds the export dialog: a content choice, a size choice with width and height fields, a
 * white-background box, and OK/Cancel. Choosing a content relabels the default-size button with
 * that content's Vorgabe. Choosing the own-size option enables the fields. Inhalt, Groesse and
 * Weiss read the choices back after the dialog closes. OkAbbrechen builds the OK/Cancel box with
 * the translated texts.
 */
#include "bildexportf.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "radiogruppe.h"
#include "sprache.h"

namespace {

QString T(TWord w) { return QString::fromStdString(Sprachtext(w)); }

QSpinBox* Pixelfeld(QWidget* parent, int wert)
{
  auto* e = new QSpinBox(parent);
  // The range is 1 to 20000 pixels, so a typed size is never empty.
  e->setRange(1, 20000);
  e->setValue(wert);
  return e;
}

}  // namespace

QDialogButtonBox* OkAbbrechen(QDialog* dialog)
{
  auto* k = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, dialog);
  k->button(QDialogButtonBox::Ok)->setText(T(wOK));
  k->button(QDialogButtonBox::Cancel)->setText(T(wAbbrechen));
  QObject::connect(k, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
  QObject::connect(k, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
  return k;
}

TBildExportF::TBildExportF(std::vector<TBildInhalt> inhalte, bool weiss, QWidget* parent)
    : QDialog(parent), inhalte_(std::move(inhalte))
{
  setWindowTitle(T(wBildExportieren));
  auto* spalte = new QVBoxLayout(this);
  InhaltRG = new TRadioGruppe(T(wBildinhalt), this);
  for (const TBildInhalt& i : inhalte_) InhaltRG->AddItem(i.Text);
  InhaltRG->SetItemIndex(0);
  InhaltRG->setVisible(inhalte_.size() > 1);
  spalte->addWidget(InhaltRG);

  GroesseRG = new TRadioGruppe(T(wBildgroesse), this);
  // The first item starts without text; InhaltGewechselt writes it.
  GroesseRG->SetItems({QString(), T(wEigeneGroesse)});
  // Without any content, the fields start at 1500 × 1000. max(1, ...) lifts an empty default size
  // into the spin box range.
  const QSize start = inhalte_.empty() ? QSize(1500, 1000) : inhalte_.front().Vorgabe;
  BreiteE = Pixelfeld(GroesseRG, std::max(1, start.width()));
  HoeheE = Pixelfeld(GroesseRG, std::max(1, start.height()));
  auto* felder = new QHBoxLayout;
  felder->setContentsMargins(24, 0, 0, 0);
  felder->addWidget(BreiteE);
  felder->addWidget(new QLabel(QStringLiteral("×"), GroesseRG));
  felder->addWidget(HoeheE);
  felder->addStretch();
  // The fields are placed below the radio buttons, inside the group's own layout and indented by
  // 24 px.
  static_cast<QVBoxLayout*>(GroesseRG->layout())->addLayout(felder);
  GroesseRG->SetItemIndex(0);
  spalte->addWidget(GroesseRG);

  WeissCB = new QCheckBox(T(wHintergrundweiss), this);
  WeissCB->setChecked(weiss);
  spalte->addWidget(WeissCB);
  spalte->addStretch();
  Knoepfe = OkAbbrechen(this);
  spalte->addWidget(Knoepfe);

  auto felderAn = [this] {
    BreiteE->setEnabled(GroesseRG->ItemIndex() == 1);
    HoeheE->setEnabled(GroesseRG->ItemIndex() == 1);
  };
  connect(GroesseRG, &TRadioGruppe::Geaendert, this, felderAn);
  connect(InhaltRG, &TRadioGruppe::Geaendert, this, [this] { InhaltGewechselt(); });
  // Both run once, so the fields and the size label match the selections made above.
  felderAn();
  InhaltGewechselt();
}

void TBildExportF::InhaltGewechselt()
{
  const int i = Inhalt();
  if (i < 0) return;
  const QSize v = inhalte_[size_t(i)].Vorgabe;
  GroesseRG->Knopf(0)->setText(T(wVorgabegroesse)
                                   .replace(QLatin1String("%0"), QString::number(v.width()))
                                   .replace(QLatin1String("%1"), QString::number(v.height())));
  // A content with an empty default size cannot use it: its button is disabled and the own size is
  // selected.
  GroesseRG->Knopf(0)->setEnabled(!v.isEmpty());
  if (v.isEmpty()) GroesseRG->SetItemIndex(1);
  // Typed values are kept while own size is chosen. Otherwise they follow the content, for example
  // 800 × 600.
  if (GroesseRG->ItemIndex() != 1 && !v.isEmpty()) {
    BreiteE->setValue(v.width());
    HoeheE->setValue(v.height());
  }
}

int TBildExportF::Inhalt() const
{
  const int i = InhaltRG->ItemIndex();
  // Returns -1 when no valid item is selected.
  return i >= 0 && size_t(i) < inhalte_.size() ? i : -1;
}

QSize TBildExportF::Groesse() const
{
  const int i = Inhalt();
  if (GroesseRG->ItemIndex() == 0 && i >= 0) return inhalte_[size_t(i)].Vorgabe;
  return {BreiteE->value(), HoeheE->value()};
}

bool TBildExportF::Weiss() const { return WeissCB->isChecked(); }
