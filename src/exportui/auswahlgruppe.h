#pragma once
// A captioned group of radio buttons, one of them selected, that reports the user's clicks.

#include <QGroupBox>
#include <QStringList>

class QAbstractButton;
class QButtonGroup;
class QVBoxLayout;

class TAuswahlGruppe : public QGroupBox {
  Q_OBJECT
 public:
  explicit TAuswahlGruppe(QWidget* parent = nullptr);
  // Replaces the captions of the items; items are added or removed to match.
  void SetItems(const QStringList& texte);
  int Anzahl() const;
  // The selected item, -1 for none.
  int ItemIndex() const;
  // Selects an item without reporting a click.
  void SetItemIndex(int i);
  QAbstractButton* Knopf(int i) const;

 signals:
  // The user clicked an item.
  void Geklickt();

 private:
  QButtonGroup* gruppe_;
  QVBoxLayout* layout_;
};
