/*
 * Wraps the system print dialog and the print preview behind DruckHook and VorschauHook: when a
 * hook is set, it is called instead of the real dialog, so a test can answer without a window.
 * DruckDokumentName turns a report's name into the document name the print dialog offers as a
 * file.
 */
#include "drucken.h"

#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QRegularExpression>

std::function<bool(QPrinter&)> DruckHook;
std::function<void(QPrinter&, const std::function<void(QPrinter&)>&)> VorschauHook;

QString DruckDokumentName(const QString& name)
{
  QString s;
  // Each "/" becomes "-" and each control character becomes a space, so the name stays one file
  // name on one line; for example "A/B\tC" gives "A-B C".
  for (const QChar c : name)
    s += c == '/' ? QChar('-') : c.category() == QChar::Other_Control ? QChar(' ') : c;
  // A file name has room for about 255 bytes; a leading dot would hide the file.
  constexpr int Laenge = 100;
  // When the 100th unit is a high surrogate, cutting at 100 would split a pair, so 99 are kept
  // instead.
  if (s.size() > Laenge) s.truncate(s[Laenge - 1].isHighSurrogate() ? Laenge - 1 : Laenge);
  s = s.trimmed();
  while (s.startsWith('.')) s = s.mid(1).trimmed();
  // A dot followed by a non-space, as in "v1.2", would lose its tail at the dialog's last-dot cut,
  // so "v1.2" becomes "v1.2.pdf"; a dot at the very end does not match.
  const bool punktDrin = QRegularExpression(QStringLiteral("\\.\\S")).match(s).hasMatch();
  if (punktDrin && !s.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive))
    s += QLatin1String(".pdf");
  return s;
}

bool DruckDialog(QWidget* owner, QPrinter& printer, const QString& titel)
{
  if (DruckHook) return DruckHook(printer);
  QPrintDialog d(&printer, owner);
  d.setWindowTitle(titel);
  return d.exec() == QDialog::Accepted;
}

void DruckVorschau(QWidget* owner, QPrinter& printer, const QString& titel,
                   const std::function<void(QPrinter&)>& malen)
{
  if (VorschauHook) return VorschauHook(printer, malen);
  QPrintPreviewDialog d(&printer, owner);
  d.setWindowTitle(titel);
  QObject::connect(&d, &QPrintPreviewDialog::paintRequested, &d,
                   [&malen](QPrinter* p) { malen(*p); });
  d.resize(900, 1000);
  d.exec();
}
