// The commands of the multi-point window: copying, relative modes, nT/mG, RF unit change.
#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QMenu>
#include <memory>

#include <QDir>
#include <QFileInfo>
#include <QPainter>

#include "bilddatei.h"
#include "bildexportf.h"
#include "dateihinweis.h"
#include "gedaechtnis.h"
#include "hfeinheitdialog.h"
#include "mavompform.h"
#include "modal.h"
#include "mpbilder.h"
#include "sanduhr.h"
#include "sprache.h"

void TMavoMPForm::GraphenKopierenAExecute()
{
  // With no data set there is nothing to copy, and the clipboard keeps what it holds.
  if (Datensaetze.empty()) return;
  TSanduhr warten;
  QGuiApplication::clipboard()->setImage(MPGesamtbild(Datensaetze));
}

void TMavoMPForm::BildExportAExecute()
{
  if (Datensaetze.empty()) return;
  const QString titel = QString::fromStdString(Sprachtext(wBildExportieren));
  // The natural size of the picture of all maps, derived from the number of data sets.
  const QSize natur = MPGesamtGroesse(Datensaetze.size());
  TBildExportF wahl({{QString::fromStdString(Sprachtext(wAlleKarten)), natur}}, false, this);
  if (ZeigeModal(wahl) != QDialog::Accepted) return;
  const QFileInfo datei(Dateiname);
  // The suggested name is the data file's folder and base name with .png, e.g. "/d/x.9pm" becomes
  // "/d/x.png". Sets from the value table, which have no file name, get "mehrpunkt.png".
  const QString vorschlag = Dateiname.isEmpty()
                                ? QStringLiteral("mehrpunkt.png")
                                : datei.absoluteDir().filePath(datei.completeBaseName() + ".png");
  const QString pfad =
      SpeichernDialog(this, titel, QStringLiteral("PNG (*.png);;SVG (*.svg);;PDF (*.pdf)"),
                      StartOrt(QStringLiteral("MehrpunktBild"), vorschlag), QStringLiteral("png"));
  if (pfad.isEmpty()) return;
  // Stores the chosen path under the same key StartOrt read, so the next export starts there.
  OrtMerken(QStringLiteral("MehrpunktBild"), pfad);
  const QSize groesse = wahl.Groesse();
  TSchreibErgebnis erg;
  {
    TSanduhr warten;
    erg = SchreibeBild(pfad, groesse, [&](QPainter& p) {
      // Another size scales the whole picture evenly, centred.
      const double s = std::min(double(groesse.width()) / natur.width(),
                                double(groesse.height()) / natur.height());
      p.translate((groesse.width() - s * natur.width()) / 2, (groesse.height() - s * natur.height()) / 2);
      p.scale(s, s);
      MaleMPGesamtbild(p, Datensaetze);
    }, wahl.Weiss() ? QColor(Qt::white) : MPKopierHintergrund(), datei.fileName());
  }
  // On failure the writer's message is shown; on success the file hint shows the path written.
  if (!erg.Geschrieben) MeldungZeigen(this, erg.Meldung);
  else DateiHinweis->Zeige(pfad);
}

void TMavoMPForm::einzgrkopierenClick(int tag)
{
  // Tag -2 (from the popup) means the chart under the mouse; -1 (no chart there) or an index past
  // the end copies nothing.
  const int index = tag == -2 ? AktGraph : tag;
  if (index < 0 || index >= static_cast<int>(Datensaetze.size())) return;
  TSanduhr warten;
  QGuiApplication::clipboard()->setImage(MPEinzelbild(*Datensaetze[index]));
}

void TMavoMPForm::rel_absAExecute(QAction* sender)
{
  // Acts on the chart the mouse was last over, which also decided where the popup opened.
  if (AktGraph < 0 || AktGraph >= static_cast<int>(Datensaetze.size())) return;
  // Any sender other than the three relative actions selects absolute values.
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
  // With no chart under the mouse, all four entries are unchecked.
  rel_absA->setChecked(gueltig && modus == mpdsr_abs);
  rel_minA->setChecked(gueltig && modus == mpdsr_min);
  rel_avgA->setChecked(gueltig && modus == mpdsr_avg);
  rel_maxA->setChecked(gueltig && modus == mpdsr_max);
}

void TMavoMPForm::ntmgClick(QAction* sender)
{
  // The data holds the direction to apply next. MPTeslaGauss returns the following one, or returns
  // the input unchanged if it is neither 1 nor 2, in which case the label stays as it is.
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
  // Values change only when the dialog is accepted. The factor is read while the dialog still
  // exists, and it is freed before the repaint.
  auto dialog = std::make_unique<THFEinheitF>(this);
  if (HFDialogAusfuehren(*dialog)) MPHFUmrechnen(Datensaetze, dialog->HFFaktor());
  dialog.reset();
  Neuaufbau();
}
