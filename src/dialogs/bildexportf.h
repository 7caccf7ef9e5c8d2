#pragma once
// The choices of "Export picture...": what is drawn, at which size, on which background. The
// file and its type are asked afterwards.

#include <QDialog>
#include <QSize>
#include <QString>
#include <vector>

class QCheckBox;
class QDialogButtonBox;
class QSpinBox;
class TRadioGruppe;

// One thing the window can draw, with the size it has by default.
struct TBildInhalt {
  QString Text;
  QSize Vorgabe;
};

class TBildExportF : public QDialog {
  Q_OBJECT
 public:
  // `inhalte` in the order offered (the choice is hidden when there is only one); `weiss` ticks
  // the white background.
  TBildExportF(std::vector<TBildInhalt> inhalte, bool weiss, QWidget* parent = nullptr);

  int Inhalt() const;
  // The chosen size: the content's own, or width × height as typed.
  QSize Groesse() const;
  bool Weiss() const;

  TRadioGruppe* InhaltRG;
  TRadioGruppe* GroesseRG;  // 0 the content's own size, 1 width × height
  QSpinBox* BreiteE;
  QSpinBox* HoeheE;
  QCheckBox* WeissCB;
  QDialogButtonBox* Knoepfe;

 private:
  void InhaltGewechselt();
  std::vector<TBildInhalt> inhalte_;
};

// OK and Cancel with the texts of the text table.
QDialogButtonBox* OkAbbrechen(QDialog* dialog);
