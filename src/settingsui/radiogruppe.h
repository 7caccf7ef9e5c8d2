#pragma once
// A captioned group of radio buttons with one selected item (or none).

#include <QGroupBox>

class QButtonGroup;
class QVBoxLayout;

class TRadioGruppe : public QGroupBox {
  Q_OBJECT
 public:
  explicit TRadioGruppe(const QString& caption, QWidget* parent = nullptr);
  void AddItem(const QString& text);
  int Anzahl() const;
  // The selected item's position, -1 when none is selected.
  int ItemIndex() const;
  // Selects an item; -1 clears the selection. Does not emit Geaendert.
  void SetItemIndex(int i);
  QButtonGroup* Gruppe() const { return gruppe_; }

 signals:
  // The selection changed (only when the user changed it).
  void Geaendert();

 private:
  QButtonGroup* gruppe_;
  QVBoxLayout* layout_;
  bool setzt_ = false;
};
