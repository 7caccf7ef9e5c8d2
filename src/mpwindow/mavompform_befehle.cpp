// The commands of the multi-point window: copying, relative modes, nT/mG, RF unit change.
#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QMenu>
#include <memory>

#include "hfeinheitdialog.h"
#include "mavompform.h"
#include "mpbilder.h"
#include "sanduhr.h"

void TMavoMPForm::GraphenKopierenAExecute()
{
  // With no data set there is nothing to copy, and the clipboard keeps what it holds.
  if (Datensaetze.empty()) return;
  TSanduhr warten;
  QGuiApplication::clipboard()->setImage(MPGesamtbild(Datensaetze));
}

void TMavoMPForm::einzgrkopierenClick(int tag)
{
  const int index = tag == -2 ? AktGraph : tag;
  if (index < 0 || index >= static_cast<int>(Datensaetze.size())) return;
  TSanduhr warten;
  QGuiApplication::clipboard()->setImage(MPEinzelbild(*Datensaetze[index]));
}

void TMavoMPForm::rel_absAExecute(QAction* sender)
{
  if (AktGraph < 0 || AktGraph >= static_cast<int>(Datensaetze.size())) return;
  TMPDSRelMode modus = mpdsr_abs;
  if (sender == rel_minA) modus = mpdsr_min;
  if (sender == rel_avgA) modus = mpdsr_avg;
  if (sender == rel_maxA) modus = mpdsr_max;
  Datensaetze[AktGraph]->SetRelModus(modus);
  Neuaufbau();
}

void TMavoMPForm::GraphPopupPopup()
{
  const bool gueltig = AktGraph >= 0 && AktGraph < static_cast<int>(Datensaetze.size());
  const TMPDSRelMode modus = gueltig ? Datensaetze[AktGraph]->GetRelModus() : mpdsr_abs;
  rel_absA->setChecked(gueltig && modus == mpdsr_abs);
  rel_minA->setChecked(gueltig && modus == mpdsr_min);
  rel_avgA->setChecked(gueltig && modus == mpdsr_avg);
  rel_maxA->setChecked(gueltig && modus == mpdsr_max);
}

void TMavoMPForm::ntmgClick(QAction* sender)
{
  const int richtung = sender->data().toInt();
  const int neu = MPTeslaGauss(Datensaetze, richtung);
  if (neu != richtung) {
    sender->setData(neu);
    sender->setText(neu == 2 ? QStringLiteral("mG -> nT") : QStringLiteral("nT -> mG"));
  }
  Neuaufbau();
}

void TMavoMPForm::AHFEinheitExecute()
{
  auto dialog = std::make_unique<THFEinheitF>(this);
  if (HFDialogAusfuehren(*dialog)) MPHFUmrechnen(Datensaetze, dialog->HFFaktor());
  dialog.reset();
  Neuaufbau();
}
