// The viewer's exports: clipboard pictures and texts, the value table and KML.

#include <QApplication>
#include <QFileInfo>
#include <QLineEdit>

#include "dateihinweis.h"
#include "gpsexportf.h"
#include "gedaechtnis.h"
#include "histodaten.h"
#include "kmlexport.h"
#include "kopieren.h"
#include "malen.h"
#include "mavoform.h"
#include "modal.h"
#include "sanduhr.h"
#include "sprache.h"
#include "werttabf.h"

void TMAVOForm::VerbindeExporte()
{
  connect(A_CopyImage, &QAction::triggered, this, [this] { A_CopyImageExecute(); });
  connect(A_CopyAll, &QAction::triggered, this, [this] { A_CopyAllExecute(); });
  connect(A_CopyHisto, &QAction::triggered, this, [this] { A_CopyHistoExecute(); });
  connect(A_CopyHistoDate, &QAction::triggered, this, [this] { A_CopyHistoDateExecute(); });
  connect(A_Wertetabelle, &QAction::triggered, this, [this] { A_WertetabelleExecute(); });
  connect(A_KMLerzeugen2, &QAction::triggered, this, [this] { A_KMLerzeugen2Execute(); });
}

void TMAVOForm::A_CopyImageExecute()
{
  // The picture has the paint box's current size and the screen's options, so it matches what is
  // shown.
  BildInZwischenablage(GraphBild(*this, GraphPaintbox->size(), GraphOptionen()));
}

void TMAVOForm::A_CopyAllExecute()
{
  TSanduhr sanduhr;
  BildInZwischenablage(AllesBild(*this, Panel1->width(), RightPanel->width(), GraphOptionen()));
}

void TMAVOForm::A_CopyHistoExecute()
{
  BildInZwischenablage(HistogrammBild(*this, Panel1->width(), GraphPaintbox->width()));
  // Once the histogram picture is made, the visible part of the channel tree is redrawn.
  ChannelTree->viewport()->update();
}

void TMAVOForm::A_CopyHistoDateExecute()
{
  // Numbers are written with the separator Dezimaltrenner gives, so the pasted text follows the
  // user's number format.
  TextInZwischenablage(HistogrammDaten(*this, Dezimaltrenner()));
}

void TMAVOForm::A_WertetabelleExecute()
{
  // Created once; later calls reuse the same window.
  if (!WerttabF) {
    WerttabF = new TWerttabF(this);
    WerttabF->Hauptfenster = this;
    // From now on every repaint recomputes the table, shown or hidden.
    std::function<void()> vorher = NachRepaint;
    // The previous hook is captured by value and called first, so an earlier NachRepaint keeps
    // running after the table is chained on.
    NachRepaint = [this, vorher] {
      if (vorher) vorher();
      WerttabF->Berechnen();
    };
  }
  // Recomputed on every call, so reopening a hidden table shows the current view at once.
  WerttabF->Berechnen();
  WerttabF->show();
  WerttabF->raise();
}

void TMAVOForm::A_KMLerzeugen2Execute()
{
  const QFileInfo log(Q(Dateiname));
  // The position data carries the log's file name only, not its folder.
  TPosDaten p(log.fileName().toStdString());
  const QString gpx =
      OeffnenDialog(this, Q(Sprachtext(wKMLerzeugen)), QStringLiteral("GPX (*.GPX *.gpx)"),
                    StartOrt(QStringLiteral("GPX"), log.absolutePath()));
  if (gpx.isEmpty()) return;
  OrtMerken(QStringLiteral("GPX"), gpx);
  const TGPXErgebnis gelesen = p.LadeGPX(gpx.toStdString());
  if (!gelesen.Gelesen) {
    ZeigeMeldung(this, Q(gelesen.Meldung));
    return;
  }
  // A track needs at least two points; with fewer, the message names the GPX file.
  if (p.Track.size() < 2) {
    ZeigeMeldung(this, Q(SprachtextMit(wKeinTrack, {gpx.toStdString()})));
    return;
  }
  QString kml = Q(KMLDateiname(gpx.toStdString()));

  TGPS_ExportF dialog(this);
  for (const auto& w : Audiodateien) dialog.AudioStarts.push_back(w->Startzeit);
  dialog.PosDaten = &p;
  dialog.InitialDir = QFileInfo(kml).absolutePath();
  dialog.FileNameEdit->setText(kml);
  // Start and end of the log are only set when it has rows; otherwise the dialog keeps its own
  // defaults.
  if (!Zeiten.empty()) {
    dialog.LogStart = Zeiten.front();
    dialog.LogEnde = Zeiten.back();
  }
  dialog.FormShow();
  if (ZeigeModal(dialog) != QDialog::Accepted) return;

  // Read back because the user may have edited the suggested name.
  kml = dialog.FileNameEdit->text();
  TKMLOptionen o;
  o.AlleKanaele = dialog.getAlleKanaele();
  o.Skalierung = dialog.GetSkalierung();
  o.Wertauswahl = dialog.GetWertauswahl();
  o.Zeitschritt = dialog.GetZeitschritt();
  o.Zeitverschiebung = dialog.GetZeitverschiebung();
  TKMLErgebnis erg;
  {
    TSanduhr sanduhr;
    // ErzeugeKML fills p from the log first; SpeichereKML then writes what p holds.
    ErzeugeKML(p, *this, o);
    erg = p.SpeichereKML(kml.toStdString());
  }
  if (!erg.Geschrieben) ZeigeMeldung(this, Q(erg.Meldung));
  else DateiHinweis->Zeige(kml);
}
