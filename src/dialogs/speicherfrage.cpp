/*
 * Builds the question of whether to save before closing, and runs it through ZeigeModal for
 * FrageSpeichern. Each of the three buttons ends the dialog with a QMessageBox code: Save gives
 * Yes, Don't save gives No, and Don't close gives Cancel. Escape and the window's close button
 * also lead to Cancel through reject.
 */
#include "speicherfrage.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

#include "modal.h"
#include "sprache.h"

namespace {
QString Text(TWord w)
{
  return QString::fromStdString(Sprachtext(w));
}
}  // namespace

Tsafeform::Tsafeform(QWidget* owner) : QDialog(owner, Qt::Tool)
{
  MeldungL = new QLabel(Text(wspeichernfrage), this);
  MeldungL->setObjectName("MeldungL");
  MeldungL->setAlignment(Qt::AlignCenter);
  MeldungL->setWordWrap(true);
  SpeichernB = new QPushButton(Text(wdoSpeichern), this);
  SpeichernB->setObjectName("SpeichernB");
  nichtspeichernB = new QPushButton(Text(wdontSpeichern), this);
  nichtspeichernB->setObjectName("nichtspeichernB");
  nichtB = new QPushButton(Text(wdontClose), this);
  nichtB->setObjectName("nichtB");
  connect(SpeichernB, &QPushButton::clicked, this, [this] { done(QMessageBox::Yes); });
  connect(nichtspeichernB, &QPushButton::clicked, this, [this] { done(QMessageBox::No); });
  connect(nichtB, &QPushButton::clicked, this, [this] { done(QMessageBox::Cancel); });

  auto* knoepfe = new QHBoxLayout;
  knoepfe->addWidget(SpeichernB);
  knoepfe->addWidget(nichtspeichernB);
  knoepfe->addStretch();
  knoepfe->addWidget(nichtB);
  auto* spalte = new QVBoxLayout(this);
  spalte->addWidget(MeldungL, 1);
  spalte->addLayout(knoepfe);
  resize(420, 130);
}

void Tsafeform::reject()
{
  // Escape or the title bar's close button means "don't close", not QDialog::Rejected, which is 0
  // and matches none of the three codes.
  done(QMessageBox::Cancel);
}

int FrageSpeichern(QWidget* owner)
{
  try {
    Tsafeform form(owner);
    const int antwort = ZeigeModal(form);
    // Any other result, such as 0 from a hook that rejects the dialog, falls through to Cancel.
    if (antwort == QMessageBox::Yes || antwort == QMessageBox::No) return antwort;
  } catch (...) {
    // Not knowing the answer must never throw the changes away.
  }
  // Cancel keeps the document open with its changes, and it is also the answer when building or
  // showing the dialog throws.
  return QMessageBox::Cancel;
}
