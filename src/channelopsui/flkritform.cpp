/*
 * Builds the edge-criterion tool dialog and keeps its value edit in step with the chosen
 * criterion. KritWerte remembers a value per criterion, so switching criteria brings back each
 * one's last value, or a default FlKritVorgabe computes from the channel statistics given by
 * SetKanalStats. Changes by the user set bearbeitet_ and call OnKritChange; those made by SetKrit
 * and SetzeWert do not, through einrichten_ and a signal blocker. SetKanalStats belongs before
 * SetKanalEinheit and SetKrit, because both display a value that may come from the statistics.
 */
#include "flkritform.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <cmath>

#include "flankenkrit.h"
#include "malen.h"
#include "modal.h"
#include "sprache.h"

namespace {
QString T(TWord w)
{
  return Q(Sprachtext(w));
}
}  // namespace

TFlKritForm::TFlKritForm(QWidget* owner) : QDialog(owner, Qt::Tool)
{
  Krit = new QGroupBox(T(wflankenkriterium), this);
  gruppe_ = new QButtonGroup(this);
  auto* krit = new QVBoxLayout(Krit);
  const TWord texte[] = {wAbsoluterAnstieg, wRelativerAnstieg, wFlankensteigung,
                         wabsoluterSchwellenwert};
  for (int i = 0; i < 4; ++i) {
    KritItems[size_t(i)] = new QRadioButton(T(texte[i]), Krit);
    // Button ids 0..3 equal the indices of KritItems and KritWerte, so checkedId serves as the
    // index and is -1 while none is checked.
    gruppe_->addButton(KritItems[size_t(i)], i);
    krit->addWidget(KritItems[size_t(i)]);
  }

  Wert = new QDoubleSpinBox(this);
  // Criterion values are never negative.
  Wert->setRange(0, 1e99);
  Wert->setSingleStep(1.0);
  Wert->setDecimals(1);
  Wert->setFixedWidth(140);  // the size hint would make room for 1e99 written out
  ELabel = new QLabel(this);
  AlleBox = new QCheckBox(T(wfuerAlleKanaeleUebernehmen), this);
  Vorgabe = new QPushButton(T(wVorgabewert), this);
  Vorgabe->setAutoDefault(false);
  OKBtn = new QPushButton(T(wOK), this);
  OKBtn->setDefault(true);
  CancelBtn = new QPushButton(T(wAbbrechen), this);
  CancelBtn->setAutoDefault(false);

  auto* wert = new QHBoxLayout;
  wert->addWidget(Wert);
  wert->addWidget(ELabel, 1);
  auto* knoepfe = new QHBoxLayout;
  knoepfe->addWidget(Vorgabe);
  knoepfe->addStretch();
  knoepfe->addWidget(OKBtn);
  knoepfe->addWidget(CancelBtn);
  auto* spalte = new QVBoxLayout(this);
  spalte->addWidget(Krit);
  spalte->addLayout(wert);
  spalte->addWidget(AlleBox);
  spalte->addLayout(knoepfe);
  spalte->setSizeConstraint(QLayout::SetFixedSize);

  // A criterion the user chooses is an edit; one that SetKrit selects is only shown.
  connect(gruppe_, &QButtonGroup::idToggled, this, [this](int, bool an) {
    // Only the newly checked button acts; the un-toggle of the old one is ignored.
    if (!an) return;
    if (einrichten_)
      KritAnzeigen();
    else
      KritClick();
  });
  connect(Wert, &QDoubleSpinBox::valueChanged, this, [this] { WertChange(); });
  connect(AlleBox, &QCheckBox::toggled, this, [this] { bearbeitet_ = true; });
  connect(Vorgabe, &QPushButton::clicked, this, [this] { VorgabeClick(); });
  connect(OKBtn, &QPushButton::clicked, this, &QDialog::accept);
  connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
}

void TFlKritForm::SetKanalStats(double mittel, double stdAbw)
{
  KanalMittel = mittel;
  KanalStdAbw = stdAbw;
}

void TFlKritForm::SetKanalEinheit(const std::string& einheit)
{
  KanalEinheit = einheit;
  // Redisplays at once so the unit label and decimals fit the new channel.
  KritAnzeigen();
}

void TFlKritForm::SetKrit(int k)
{
  if (k < 0 || k > 3) return;
  // The value now in the edit becomes criterion k's remembered value, which KritAnzeigen then
  // shows; when k is already checked no toggle fires and nothing is redisplayed.
  KritWerte[size_t(k)] = Wert->value();
  einrichten_ = true;
  KritItems[size_t(k)]->setChecked(true);
  einrichten_ = false;
}

void TFlKritForm::SetKritValue(double x)
{
  const int i = GetKrit();
  // With no criterion checked, x is only shown, not remembered.
  if (i >= 0) KritWerte[size_t(i)] = x;
  SetzeWert(x);
}

int TFlKritForm::GetKrit() const
{
  return gruppe_->checkedId();
}
double TFlKritForm::GetKritValue() const
{
  return Wert->value();
}
bool TFlKritForm::GetAlle() const
{
  return AlleBox->isChecked();
}

int TFlKritForm::Ausfuehren()
{
  FormShow();
  return ZeigeModal(*this);
}

void TFlKritForm::SetzeWert(double x)
{
  const QSignalBlocker sperre(Wert);
  // The blocker keeps this write from reaching WertChange; the value is first quantized to the
  // edit's current decimals.
  Wert->setValue(FlKritQuantisieren(x, Wert->decimals()));
}

void TFlKritForm::KritClick()
{
  KritAnzeigen();
  bearbeitet_ = true;
  if (OnKritChange) OnKritChange(this);
}

void TFlKritForm::KritAnzeigen()
{
  const int i = GetKrit();
  if (i >= 0) ELabel->setText(Q(FlKritEinheitText(KanalEinheit, i)));
  const int dezimalen = FlKritDezimalen(KanalEinheit, i);
  {
    // Changing the decimals can round the value, hence the blocker; the step is one unit of the
    // last decimal, e.g. 0.01 for 2 decimals.
    const QSignalBlocker sperre(Wert);
    Wert->setDecimals(dezimalen);
    Wert->setSingleStep(std::pow(10.0, -dezimalen));
  }
  if (i >= 0) {
    // A remembered value of 0.01 or less counts as unset.
    const double gemerkt = KritWerte[size_t(i)];
    SetzeWert(gemerkt > 0.01 ? gemerkt : FlKritVorgabe(i, KanalMittel, KanalStdAbw));
    // What is remembered is the value the edit actually holds after quantizing.
    KritWerte[size_t(i)] = Wert->value();
  } else {
    // Without a criterion, the current value is only re-quantized to the new decimals.
    SetzeWert(Wert->value());
  }
}

void TFlKritForm::VorgabeClick()
{
  // Unlike KritAnzeigen, this ignores the remembered value; WertChange then stores the default and
  // reports it as the user's edit.
  SetzeWert(FlKritVorgabe(GetKrit(), KanalMittel, KanalStdAbw));
  WertChange();
}

void TFlKritForm::WertChange()
{
  // Reached from the user's typing and from VorgabeClick; writes through SetzeWert are blocked and
  // never get here.
  bearbeitet_ = true;
  if (OnKritChange) OnKritChange(this);
  const int i = GetKrit();
  if (i >= 0) KritWerte[size_t(i)] = Wert->value();
}
