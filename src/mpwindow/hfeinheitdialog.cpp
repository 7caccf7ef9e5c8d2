/*
 * A dialog offering a model, a measuring range and an output voltage in three combo boxes.
 * HFFaktorVon turns the three chosen indices into a conversion factor. The three tables line up,
 * entry for entry, with the combo box items. HFFaktor reads the current indices each time it is
 * called, so it follows the selection at that moment.
 */
#include "hfeinheitdialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>

#include "sprache.h"

namespace {
constexpr double Modellfaktor[] = {1, 4};
constexpr double Messbereich[] = {2, 20, 200, 2000, 20000, 200000, 2000000};
constexpr double Ausgangsspannung[] = {2, 1};

template <size_t N>
double Eintrag(const double (&tabelle)[N], int index)
{
  // An index outside the table, such as −1 from a combo box with no current item, falls back to
  // entry 0.
  return tabelle[index >= 0 && static_cast<size_t>(index) < N ? index : 0];
}

QString Text(TWord w)
{
  return QString::fromStdString(Sprachtext(w));
}
}  // namespace

double HFFaktorVon(int modell, int messbereich, int ausgangsspannung)
{
  // E.g. indices 0, 1, 0 give 20 × 1 / (1000 × 2) = 0.01; indices 1, 2, 1 give 200 × 4 / 1000 =
  // 0.8.
  return Eintrag(Messbereich, messbereich) * Eintrag(Modellfaktor, modell) /
         (1000 * Eintrag(Ausgangsspannung, ausgangsspannung));
}

THFEinheitF::THFEinheitF(QWidget* parent) : QDialog(parent)
{
  setWindowTitle(Text(wHFUmrechnen));
  HFsel = new QLabel(Text(hfselection), this);
  HFScombo = new QComboBox(this);
  HFScombo->addItems({Text(kr40a), Text(kr40anw)});
  HFlabel = new QLabel(Text(wmkhfanalysermessbereich), this);
  HFCombo = new QComboBox(this);
  // Seven entries, in the order of Messbereich.
  for (TWord w : {whf2u, whf20u, whf200u, whf2m, whf20m, whf200m, whf2000m})
    HFCombo->addItem(Text(w));
  ASLabel = new QLabel(Text(wAusgangsspannungHF), this);
  ASCombo = new QComboBox(this);
  // The voltage items are made from the table itself, so the shown value and the factor match.
  for (double v : Ausgangsspannung) ASCombo->addItem(QLocale().toString(v) + QStringLiteral(" V"));
  HFScombo->setCurrentIndex(0);
  // The default range is index 1, the 20 of Messbereich.
  HFCombo->setCurrentIndex(1);
  ASCombo->setCurrentIndex(0);

  auto* knoepfe = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  knoepfe->button(QDialogButtonBox::Ok)->setText(Text(wOK));
  knoepfe->button(QDialogButtonBox::Cancel)->setText(Text(wAbbrechen));
  connect(knoepfe, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(knoepfe, &QDialogButtonBox::rejected, this, &QDialog::reject);

  auto* layout = new QVBoxLayout(this);
  for (QWidget* w : {static_cast<QWidget*>(HFsel), static_cast<QWidget*>(HFScombo),
                     static_cast<QWidget*>(HFlabel), static_cast<QWidget*>(HFCombo),
                     static_cast<QWidget*>(ASLabel), static_cast<QWidget*>(ASCombo)})
    layout->addWidget(w);
  layout->addWidget(knoepfe);
}

double THFEinheitF::HFFaktor() const
{
  return HFFaktorVon(HFScombo->currentIndex(), HFCombo->currentIndex(), ASCombo->currentIndex());
}
