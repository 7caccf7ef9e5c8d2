/*
 * Builds the time range dialog: two group boxes, each holding one masked edit, above a
 * right-aligned OK and Cancel row wired to accept and reject. Both edits start at the present time
 * written by ZeitText. Callers overwrite them with SetVon and SetBis before showing the dialog,
 * and read them back afterwards with GetVon and GetBis, which pass the shown text to TextZeit.
 */
#include "vonbisform.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "malen.h"
#include "sprache.h"
#include "zeitbereich.h"

namespace {
QString T(TWord w)
{
  return Q(Sprachtext(w));
}

QLineEdit* ZeitEdit(QGroupBox* gruppe)
{
  auto* e = new QLineEdit(gruppe);
  // Digits only, the separators fixed, "_" for a digit not yet typed.
  e->setInputMask("9999-99-99 99:99:99;_");
  auto* l = new QVBoxLayout(gruppe);
  l->addWidget(e);
  return e;
}

// The edit's text with its literal characters and unfilled digits as they are shown.
std::string EditText(const QLineEdit* e)
{
  return e->displayText().toStdString();
}
}  // namespace

TvonbisF::TvonbisF(QWidget* owner) : QDialog(owner)
{
  setWindowTitle(T(wZeitraum));
  vonGroup = new QGroupBox(T(wVon), this);
  bisGroup = new QGroupBox(T(wBis), this);
  vonEdit = ZeitEdit(vonGroup);
  bisEdit = ZeitEdit(bisGroup);
  OKBtn = new QPushButton(T(wOK), this);
  // OK is the default button and Cancel is not auto-default, so Enter in an edit accepts the
  // dialog.
  OKBtn->setDefault(true);
  CancelBtn = new QPushButton(T(wAbbrechen), this);
  CancelBtn->setAutoDefault(false);
  connect(OKBtn, &QPushButton::clicked, this, &QDialog::accept);
  connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);

  auto* knoepfe = new QHBoxLayout;
  knoepfe->addStretch();
  knoepfe->addWidget(OKBtn);
  knoepfe->addWidget(CancelBtn);
  auto* spalte = new QVBoxLayout(this);
  spalte->addWidget(vonGroup);
  spalte->addWidget(bisGroup);
  spalte->addLayout(knoepfe);

  // The clock is read once for both edits, so they start at the same second.
  const TDateTime jetzt = Jetzt();
  SetVon(jetzt);
  SetBis(jetzt);
}

void TvonbisF::SetVon(TDateTime t)
{
  vonEdit->setText(Q(ZeitText(t)));
}
void TvonbisF::SetBis(TDateTime t)
{
  bisEdit->setText(Q(ZeitText(t)));
}
TDateTime TvonbisF::GetVon() const
{
  return TextZeit(EditText(vonEdit));
}
TDateTime TvonbisF::GetBis() const
{
  return TextZeit(EditText(bisEdit));
}
