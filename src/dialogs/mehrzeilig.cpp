/*
 * Builds the multi-line input dialog and converts between a list of lines and the memo's text. It
 * can also count the text's UTF-8 bytes against a limit: every text change runs Zaehlen, which
 * colours the count and enables OK only within the limit. Button captions are fetched from
 * Sprachtext on each show, and the dialog is then centred on its screen.
 */
#include "mehrzeilig.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include "sprache.h"

namespace {
QString Text(TWord w)
{
  return QString::fromStdString(Sprachtext(w));
}
}  // namespace

TMultiinputForm::TMultiinputForm(QWidget* owner) : QDialog(owner)
{
  Memo = new QPlainTextEdit(this);
  Memo->setObjectName("Memo");
  // Without wrapping, each line on screen is one entry of Zeilen.
  Memo->setLineWrapMode(QPlainTextEdit::NoWrap);

  Panel1 = new QWidget(this);
  Panel1->setObjectName("Panel1");
  BitBtn2 = new QPushButton(Panel1);
  BitBtn2->setObjectName("BitBtn2");
  BitBtn2->setDefault(true);
  BitBtn3 = new QPushButton(Panel1);
  BitBtn3->setObjectName("BitBtn3");
  // Only OK is the default button; the others never take that role when focused, so Enter accepts
  // the dialog.
  BitBtn3->setAutoDefault(false);
  BitBtn1 = new QPushButton(Panel1);
  BitBtn1->setObjectName("BitBtn1");
  BitBtn1->setAutoDefault(false);
  Zaehler = new QLabel(Panel1);
  Zaehler->setObjectName("Zaehler");
  // The count stays hidden until SetzeBytegrenze sets a positive limit.
  Zaehler->hide();
  connect(Memo, &QPlainTextEdit::textChanged, this, &TMultiinputForm::Zaehlen);
  connect(BitBtn2, &QPushButton::clicked, this, &QDialog::accept);
  connect(BitBtn3, &QPushButton::clicked, this, &TMultiinputForm::BitBtn3Click);
  connect(BitBtn1, &QPushButton::clicked, this, &QDialog::reject);  // Escape rejects as well

  auto* knoepfe = new QHBoxLayout(Panel1);
  knoepfe->setContentsMargins(0, 0, 0, 0);
  knoepfe->addWidget(BitBtn2);
  knoepfe->addWidget(BitBtn3);
  knoepfe->addStretch();
  knoepfe->addWidget(Zaehler);
  knoepfe->addStretch();
  knoepfe->addWidget(BitBtn1);

  auto* spalte = new QVBoxLayout(this);
  spalte->addWidget(Memo, 1);
  spalte->addWidget(Panel1);
  resize(480, 320);
  Memo->setFocus();
}

void TMultiinputForm::SetzeZeilen(const QStringList& zeilen)
{
  Memo->setPlainText(zeilen.join(QLatin1Char('\n')));
}

QStringList TMultiinputForm::Zeilen() const
{
  QString text = Memo->toPlainText();
  // An empty memo gives no lines rather than one empty line.
  if (text.isEmpty()) return {};
  // Only one final line feed is dropped: "a\nb\n" gives "a", "b", while "a\n\n" gives "a", "".
  if (text.endsWith(QLatin1Char('\n'))) text.chop(1);
  return text.split(QLatin1Char('\n'));
}

QString TMultiinputForm::MemoText() const
{
  QString text;
  // The text is rebuilt from Zeilen, so "a\nb" and "a\nb\n" both give "a\nb\n".
  for (const QString& zeile : Zeilen()) text += zeile + QLatin1Char('\n');
  return text;
}

int TMultiinputForm::Bytes() const
{
  // Bytes are counted on this rebuilt text, so a final line feed missing from the memo still
  // counts as one byte.
  return int(MemoText().toUtf8().size());
}

void TMultiinputForm::SetzeBytegrenze(int max)
{
  grenze_ = max;
  // A limit of 0 or less hides the count, and Zaehlen then returns at once.
  Zaehler->setVisible(max > 0);
  // Counting at once makes the label and OK match any text already in the memo.
  Zaehlen();
}

void TMultiinputForm::Zaehlen()
{
  if (grenze_ <= 0) return;
  const int n = Bytes();
  Zaehler->setText(QString::fromStdString(
      SprachtextMit(wBytesVon, {std::to_string(n), std::to_string(grenze_)})));
  QPalette farben = Zaehler->palette();
  // The count is red above the limit, and otherwise takes the dialog's own text colour.
  farben.setColor(QPalette::WindowText,
                  n > grenze_ ? QColor(Qt::red) : palette().color(QPalette::WindowText));
  Zaehler->setPalette(farben);
  // OK would store a cut text.
  BitBtn2->setEnabled(n <= grenze_);
}

void TMultiinputForm::BitBtn3Click()
{
  Memo->clear();
}

void TMultiinputForm::showEvent(QShowEvent* e)
{
  // Captions are set on each show, so they take the texts Sprachtext gives at that moment.
  BitBtn2->setText(Text(wOK));
  BitBtn3->setText(Text(wleeren));
  BitBtn1->setText(Text(wAbbrechen));
  QDialog::showEvent(e);
  // The dialog is centred on its own screen, or on the primary screen when it has none.
  if (const QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen())
    move(s->availableGeometry().center() - rect().center());
  Memo->setFocus();
}
