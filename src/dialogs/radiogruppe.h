#pragma once
// A captioned group of radio buttons with one selected item (or none).

#include <QGroupBox>
#include <QStringList>

class QAbstractButton;
class QButtonGroup;
class QVBoxLayout;

class TRadioGruppe : public QGroupBox {
  Q_OBJECT
 public:
  explicit TRadioGruppe(const QString& caption = QString(), QWidget* parent = nullptr);
  void AddItem(const QString& text);
  // Replaces the captions of the items; items are added or removed to match.
  void SetItems(const QStringList& texte);
  int Anzahl() const;
  // The selected item's position, -1 when none is selected.
  int ItemIndex() const;
  // Selects an item; -1 clears the selection. Reports nothing.
  void SetItemIndex(int i);
  QAbstractButton* Knopf(int i) const;
  QButtonGroup* Gruppe() const { return gruppe_; }

 signals:
  // The user changed the selection.
  void Geaendert();
  // The user clicked an item (also the one already selected).
  void Geklickt();

 private:
  QButtonGroup* gruppe_;
  QVBoxLayout* layout_;
  bool setzt_ = false;
};
