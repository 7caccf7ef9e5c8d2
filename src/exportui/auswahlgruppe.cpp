/*
 * A group box of radio buttons stacked vertically, kept in a button group whose ids equal the
 * buttons' positions. A click on any button is passed on as Geklickt. SetItemIndex changes the
 * check directly, so it reports nothing. SetItems reuses existing buttons and adds or deletes
 * buttons only at the end.
 */
#include "auswahlgruppe.h"

#include <QButtonGroup>
#include <QRadioButton>
#include <QVBoxLayout>

TAuswahlGruppe::TAuswahlGruppe(QWidget* parent)
    : QGroupBox(parent), gruppe_(new QButtonGroup(this)), layout_(new QVBoxLayout(this))
{
  connect(gruppe_, &QButtonGroup::idClicked, this, [this](int) { emit Geklickt(); });
}

void TAuswahlGruppe::SetItems(const QStringList& texte)
{
  // Buttons are removed from the highest id down, so the ids stay 0 to Anzahl() - 1 and
  // button(Anzahl() - 1) always exists.
  while (Anzahl() > texte.size()) {
    QAbstractButton* b = gruppe_->button(Anzahl() - 1);
    gruppe_->removeButton(b);
    delete b;
  }
  for (int i = 0; i < texte.size(); ++i) {
    if (i < Anzahl()) {
      gruppe_->button(i)->setText(texte[i]);
    } else {
      auto* b = new QRadioButton(texte[i], this);
      gruppe_->addButton(b, i);
      layout_->addWidget(b);
    }
  }
}

int TAuswahlGruppe::Anzahl() const
{
  return static_cast<int>(gruppe_->buttons().size());
}

int TAuswahlGruppe::ItemIndex() const
{
  return gruppe_->checkedId();
}

void TAuswahlGruppe::SetItemIndex(int i)
{
  // An index with no button, such as -1, clears the selection instead.
  if (QAbstractButton* b = gruppe_->button(i)) {
    b->setChecked(true);
  } else if (QAbstractButton* an = gruppe_->checkedButton()) {
    // An exclusive group never lets go of its last checked button by itself.
    gruppe_->setExclusive(false);
    an->setChecked(false);
    gruppe_->setExclusive(true);
  }
}

QAbstractButton* TAuswahlGruppe::Knopf(int i) const
{
  return gruppe_->button(i);
}
