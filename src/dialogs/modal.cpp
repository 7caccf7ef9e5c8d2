/*
 * Routes each modal dialog, message box, question and file or colour dialog through a hook. When
 * the matching hook is set, it answers instead of the real dialog. DateiHook is told only the
 * title, the filter and whether the dialog saves; the start folder and the suffix reach only the
 * real dialog.
 */
#include "modal.h"

#include <QColorDialog>
#include <QFileDialog>
#include <QMessageBox>

std::function<int(QDialog&)> ModalHook;
std::function<void(const QString&, const QString&)> MeldungHook;
std::function<int(const QString&, const QString&)> FrageHook;
std::function<QString(const QString&, const QString&, bool)> DateiHook;
std::function<QColor(const QColor&)> FarbHook;

int ZeigeModal(QDialog& dialog)
{
  if (ModalHook) return ModalHook(dialog);
  return dialog.exec();
}

void ZeigeMeldung(QWidget* owner, const QString& text, const QString& titel)
{
  if (MeldungHook) return MeldungHook(text, titel);
  // An empty title falls back to the organisation name.
  QMessageBox::information(owner, titel.isEmpty() ? QStringLiteral("ZYVsoft") : titel, text);
}

int FrageJaNein(QWidget* owner, const QString& titel, const QString& text)
{
  if (FrageHook) return FrageHook(titel, text);
  return QMessageBox::question(owner, titel, text, QMessageBox::Yes | QMessageBox::No);
}

QString OeffnenDialog(QWidget* owner, const QString& titel, const QString& filter,
                      const QString& start)
{
  if (DateiHook) return DateiHook(titel, filter, false);
  return QFileDialog::getOpenFileName(owner, titel, start, filter);
}

QString SpeichernDialog(QWidget* owner, const QString& titel, const QString& filter,
                        const QString& start, const QString& endung)
{
  if (DateiHook) return DateiHook(titel, filter, true);
  QFileDialog d(owner, titel, start, filter);
  d.setAcceptMode(QFileDialog::AcceptSave);
  // The file dialog appends the suffix only when the typed name has none of its own.
  if (!endung.isEmpty()) d.setDefaultSuffix(endung);
  // Cancel, or accepting without any selected file, gives an empty path, just as OeffnenDialog
  // does.
  if (d.exec() != QDialog::Accepted || d.selectedFiles().isEmpty()) return QString();
  return d.selectedFiles().first();
}

QColor FarbDialog(QWidget* owner, const QColor& start)
{
  if (FarbHook) return FarbHook(start);
  return QColorDialog::getColor(start, owner);
}
