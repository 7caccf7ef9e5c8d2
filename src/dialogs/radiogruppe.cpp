/*
 * A group box whose radio buttons sit in an exclusive QButtonGroup, with each button's id equal to
 * its position. A selection change by the user emits Geaendert, and every click emits Geklickt.
 * SetItemIndex raises setzt_ around its own changes, so those emit no Geaendert.
 */
#include "radiogruppe.h"

#include <QButtonGroup>
#include <QRadioButton>
#include <QVBoxLayout>

TRadioGruppe::TRadioGruppe(const QString& caption, QWidget* parent)
    : QGroupBox(caption, parent), gruppe_(new QButtonGroup(this)), layout_(new QVBoxLayout(this))
{
  // Only the button turning on is reported, so one change emits once rather than also for the
  // button turning off.
  connect(gruppe_, &QButtonGroup::idToggled, this, [this](int, bool an) {
    if (an && !setzt_) emit Geaendert();
  });
  connect(gruppe_, &QButtonGroup::idClicked, this, [this](int) { emit Geklickt(); });
}

void TRadioGruppe::AddItem(const QString& text)
{
  auto* b = new QRadioButton(text, this);
  // The id is the count before the button is added, so ids run 0, 1, 2 in order; this is what lets
  // checkedId and button(i) work by position.
  gruppe_->addButton(b, Anzahl());
  layout_->addWidget(b);
}

void TRadioGruppe::SetItems(const QStringList& texte)
{
  // Surplus buttons are removed from the end, so the ids stay contiguous: four items set to two
  // texts deletes ids 3 and then 2.
  while (Anzahl() > texte.size()) {
    QAbstractButton* b = gruppe_->button(Anzahl() - 1);
    gruppe_->removeButton(b);
    delete b;
  }
  for (int i = 0; i < texte.size(); ++i) {
    // Existing buttons keep their check state; only their text changes.
    if (i < Anzahl()) gruppe_->button(i)->setText(texte[i]);
    else AddItem(texte[i]);
  }
}

int TRadioGruppe::Anzahl() const { return static_cast<int>(gruppe_->buttons().size()); }

int TRadioGruppe::ItemIndex() const { return gruppe_->checkedId(); }

QAbstractButton* TRadioGruppe::Knopf(int i) const { return gruppe_->button(i); }

// An id with no button, such as -1, clears the selection instead.
void TRadioGruppe::SetItemIndex(int i)
{
  setzt_ = true;
  if (QAbstractButton* b = gruppe_->button(i)) {
    b->setChecked(true);
  } else if (QAbstractButton* an = gruppe_->checkedButton()) {
    // An exclusive group never lets go of its last checked button by itself.
    gruppe_->setExclusive(false);
    an->setChecked(false);
    gruppe_->setExclusive(true);
  }
  setzt_ = false;
}
