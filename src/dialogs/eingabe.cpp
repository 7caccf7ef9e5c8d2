/*
 * Builds the one-line input dialog and runs it through ZeigeModal for EingabeDialog. The edit's
 * text is selected whenever the edit gets the focus, both on show and through an event filter on
 * the edit, so typing replaces the pre-filled value.
 */
#include "eingabe.h"

#include <QApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "modal.h"

TInputForm::TInputForm(QWidget* owner) : QDialog(owner, Qt::Tool)
{
  Label1 = new QLabel(this);
  Label1->setObjectName("Label1");
  Edit1 = new QLineEdit(this);
  Edit1->setObjectName("Edit1");
  // The dialog filters the edit's events; eventFilter uses this to select the whole text on focus.
  Edit1->installEventFilter(this);

  Panel1 = new QWidget(this);
  Panel1->setObjectName("Panel1");
  BitBtn2 = new QPushButton(QStringLiteral("&Ok"), Panel1);
  BitBtn2->setObjectName("BitBtn2");
  // As the default button, it is pressed when Enter is typed in the edit, so Enter accepts.
  BitBtn2->setDefault(true);
  BitBtn1 = new QPushButton(QStringLiteral("Abbrechen"), Panel1);
  BitBtn1->setObjectName("BitBtn1");
  connect(BitBtn2, &QPushButton::clicked, this, &QDialog::accept);
  connect(BitBtn1, &QPushButton::clicked, this, &QDialog::reject);  // Escape rejects as well

  auto* knoepfe = new QHBoxLayout(Panel1);
  knoepfe->setContentsMargins(0, 0, 0, 0);
  knoepfe->addStretch();
  knoepfe->addWidget(BitBtn2);
  knoepfe->addWidget(BitBtn1);

  auto* spalte = new QVBoxLayout(this);
  spalte->addWidget(Label1);
  spalte->addWidget(Edit1);
  spalte->addStretch();
  spalte->addWidget(Panel1);
  resize(360, 120);
  Edit1->setFocus();
}

void TInputForm::showEvent(QShowEvent* e)
{
  QDialog::showEvent(e);
  // This is repeated on every show because the caller sets the text after construction, and the
  // selection must cover that text.
  Edit1->setFocus();
  Edit1->selectAll();
}

bool TInputForm::eventFilter(QObject* o, QEvent* e)
{
  // Entering the edit selects its whole text, so typing replaces it. Deferred, because a mouse
  // click that brings the focus would otherwise place the cursor over the selection.
  if (o == Edit1 && e->type() == QEvent::FocusIn)
    QTimer::singleShot(0, Edit1, &QLineEdit::selectAll);
  return QDialog::eventFilter(o, e);
}

bool EingabeDialog(const QString& caption, const QString& prompt, QString& value)
{
  // The active window owns the form, or nothing does when no window is active; the form lives on
  // the stack and is gone on return.
  TInputForm form(QApplication::activeWindow());
  form.setWindowTitle(caption);
  form.Label1->setText(prompt);
  form.Edit1->setText(value);
  // Going through ZeigeModal lets a ModalHook answer; any result other than Accepted leaves
  // `value` untouched.
  if (ZeigeModal(form) != QDialog::Accepted) return false;
  value = form.Edit1->text();
  return true;
}
