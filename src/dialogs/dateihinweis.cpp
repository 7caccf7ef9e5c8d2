/*
 * Shows a notice that a file was written, centred at the top of the parent window, with a button
 * that opens the file's folder and a close button. Zeige stores the path, fits the text to the
 * parent's width and starts a 20-second single-shot timer that hides the notice. The pointer
 * entering the notice stops the timer, and leaving it restarts the timer. A filter on the parent
 * fits the text again on each resize. OrdnerOeffnen uses OrdnerHook when one is set, and the
 * desktop's default handler otherwise.
 */
#include "dateihinweis.h"

#include <QDesktopServices>
#include <QEvent>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>
#include <QUrl>

#include "modal.h"
#include "sprache.h"

std::function<bool(const QString&)> OrdnerHook;

namespace {

QString T(TWord w) { return QString::fromStdString(Sprachtext(w)); }

// How long a notice stays when nobody looks at it.
constexpr int Anzeigedauer = 20000;
// Its distance from the parent's edges.
constexpr int Abstand = 8;

// The text of `w` as rich text, its placeholders %0 and %1 replaced in one pass (a file name may
// itself hold "%1").
QString MitWerten(TWord w, const QString& a, const QString& b)
{
  const QString vorlage = T(w);
  QString s;
  for (int i = 0; i < vorlage.size(); ++i) {
    if (vorlage[i] == '%' && i + 1 < vorlage.size() &&
        (vorlage[i + 1] == '0' || vorlage[i + 1] == '1')) {
      // Replacements are inserted unescaped, since callers pass HTML. Every other character is
      // escaped one by one, so a "%1" inside a replacement is never replaced again: "<b>x%1</b>"
      // stays as it is.
      s += vorlage[i + 1] == '0' ? a : b;
      ++i;
    } else {
      s += QString(vorlage[i]).toHtmlEscaped();
    }
  }
  return s;
}

}  // namespace

bool OrdnerOeffnen(const QString& ordner)
{
  // The hook's result is returned as is; without a hook, openUrl's result is returned.
  if (OrdnerHook) return OrdnerHook(ordner);
  return QDesktopServices::openUrl(QUrl::fromLocalFile(ordner));
}

TDateiHinweis::TDateiHinweis(QWidget* parent) : QFrame(parent)
{
  setObjectName(QStringLiteral("DateiHinweis"));
  setStyleSheet(QStringLiteral(
      "#DateiHinweis { background: #e7f3e7; border: 1px solid #9cc69c; border-radius: 3px; }"
      "#DateiHinweis QLabel { color: #1d3b1d; }"));
  auto* zeile = new QHBoxLayout(this);
  zeile->setContentsMargins(8, 3, 3, 3);
  Text = new QLabel(this);
  Text->setTextFormat(Qt::RichText);
  // The text can be selected, so the name can be copied.
  Text->setTextInteractionFlags(Qt::TextSelectableByMouse);
  OrdnerKnopf = new QPushButton(T(wOrdnerOeffnen), this);
  SchliessenKnopf = new QToolButton(this);
  SchliessenKnopf->setIcon(style()->standardIcon(QStyle::SP_TitleBarCloseButton));
  SchliessenKnopf->setAutoRaise(true);
  // The mnemonic "&" is removed, since a tooltip would show it literally.
  SchliessenKnopf->setToolTip(T(wSchliessen).remove('&'));
  zeile->addWidget(Text, 1);
  zeile->addWidget(OrdnerKnopf);
  zeile->addWidget(SchliessenKnopf);
  // The notice stays hidden until Zeige. The parent filter delivers resizes to eventFilter.
  setVisible(false);
  if (parent) parent->installEventFilter(this);

  Uhr.setSingleShot(true);
  Uhr.setInterval(Anzeigedauer);
  connect(&Uhr, &QTimer::timeout, this, &QWidget::hide);
  connect(SchliessenKnopf, &QToolButton::clicked, this, [this] {
    Uhr.stop();
    hide();
  });
  connect(OrdnerKnopf, &QPushButton::clicked, this, [this] {
    // On failure, a message names the folder in native separators.
    if (!OrdnerOeffnen(Ordner()))
      ZeigeMeldung(window(),
                   QString::fromStdString(SprachtextMit(
                       wOrdnerNichtGeoeffnet, {QDir::toNativeSeparators(Ordner()).toStdString()})));
  });
}

QString TDateiHinweis::Ordner() const { return QFileInfo(pfad_).absolutePath(); }

void TDateiHinweis::Zeige(const QString& pfad)
{
  pfad_ = pfad;
  // The tooltip keeps the full path, while the text may shorten the folder.
  Text->setToolTip(QDir::toNativeSeparators(QFileInfo(pfad).absoluteFilePath()));
  Einpassen();
  show();
  raise();
  Uhr.start();
}

void TDateiHinweis::Einpassen()
{
  const QWidget* p = parentWidget();
  // There is nothing to fit before the first Zeige or without a parent.
  if (pfad_.isEmpty() || !p) return;
  const QString name = QFileInfo(pfad_).fileName();
  const QString ordner = QDir::toNativeSeparators(Ordner());
  // The folder gives way first, in its middle; the file name stays whole.
  const QMargins r = layout()->contentsMargins();
  const int knoepfe = OrdnerKnopf->sizeHint().width() + SchliessenKnopf->sizeHint().width() +
                      2 * layout()->spacing() + r.left() + r.right() + 2 * frameWidth();
  const QFontMetrics fm(Text->font());
  QFont fett = Text->font();
  fett.setBold(true);
  // This is the width of the message template with empty values, plus the bold file name, plus 8
  // px of slack.
  const int rest =
      fm.horizontalAdvance(QString::fromStdString(SprachtextMit(wDateiGeschrieben, {"", ""}))) +
      QFontMetrics(fett).horizontalAdvance(name) + 8;
  // Example: a parent 800 px wide, buttons 200 and rest 300 give 800 - 16 - 200 - 300 = 284 px for
  // the folder.
  const int platz = p->width() - 2 * Abstand - knoepfe - rest;
  const QString kurz =
      fm.elidedText(ordner, Qt::ElideMiddle, std::max(platz, 3 * fm.averageCharWidth()));
  Text->setText(
      MitWerten(wDateiGeschrieben, "<b>" + name.toHtmlEscaped() + "</b>", kurz.toHtmlEscaped()));
  const QSize s = sizeHint();
  // The notice is no wider than the parent minus both margins, centred horizontally and 8 px from
  // the top.
  const int breite = std::min(s.width(), std::max(p->width() - 2 * Abstand, 0));
  setGeometry((p->width() - breite) / 2, Abstand, breite, s.height());
}

bool TDateiHinweis::eventFilter(QObject* o, QEvent* e)
{
  // Only resizes while the notice is visible are handled; a hidden notice is fitted again on the
  // next Zeige.
  if (o == parentWidget() && e->type() == QEvent::Resize && isVisible()) Einpassen();
  return QFrame::eventFilter(o, e);
}

void TDateiHinweis::enterEvent(QEnterEvent* e)
{
  QFrame::enterEvent(e);
  // While the pointer rests on the notice, it stays open.
  Uhr.stop();
}

void TDateiHinweis::leaveEvent(QEvent* e)
{
  QFrame::leaveEvent(e);
  // Leaving restarts the full 20 seconds, not the time that was left.
  if (isVisible()) Uhr.start();
}
