#include "drucken.h"

#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>

std::function<bool(QPrinter&)> DruckHook;
std::function<void(QPrinter&, const std::function<void(QPrinter&)>&)> VorschauHook;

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
