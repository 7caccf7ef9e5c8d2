// The viewer's file commands: open, save, save as, a dropped file, and the save question.

#include <QCoreApplication>
#include <QDir>
#include <QDropEvent>
#include <QFileInfo>
#include <QGroupBox>
#include <QMessageBox>
#include <QMimeData>
#include <QScopedValueRollback>

#include "beschaeftigt.h"
#include "fortschritt.h"
#include "gedaechtnis.h"
#include "logleser.h"
#include "logschreiber.h"
#include "mavoform.h"
#include "malen.h"
#include "modal.h"
#include "sanduhr.h"
#include "speicherfrage.h"
#include "sprache.h"
#include "umfrageweg.h"
#include "zeitmessung.h"
#include "zuletzt.h"

namespace {
QString T(TWord w) { return Q(Sprachtext(w)); }
}  // namespace

int TMAVOForm::FrageSpeichern() { return ::FrageSpeichern(this); }

bool TMAVOForm::GespeichertOderVerworfen()
{
  if (!Geaendert) return true;
  const int antwort = FrageSpeichern();
  if (antwort == QMessageBox::Cancel) return false;
  // Before any file was read there is nothing to save to: Yes lets go like No.
  if (antwort != QMessageBox::Yes || !A_Save->isEnabled()) return true;
  A_Save->trigger();
  return !Geaendert;  // a save that failed or was skipped said why and keeps the changes
}

template <typename Arbeit>
auto TMAVOForm::MitFortschritt(const QString& titel, const QString& gruppe, Arbeit arbeit)
{
  const TSanduhr sanduhr(Qt::BusyCursor);  // Cancel stays clickable
  TProgressForm fortschritt(this);
  const TBeschaeftigt beschaeftigt(this, &fortschritt);
  fortschritt.Update(0);
  fortschritt.setWindowTitle(titel);
  fortschritt.GroupBox1->setTitle(gruppe);
  fortschritt.show();
  auto ergebnis = arbeit(std::function<void(double)>([&](double f) { fortschritt.Update(f); }),
                         std::function<bool()>([&] { return fortschritt.Abgebrochen(); }));
  // Input given since the last report is dropped now, while the window is still busy, instead
  // of reaching the window once the work is done.
  QCoreApplication::processEvents();
  return ergebnis;
}

bool TMAVOForm::LadeDatei(const QString& fileName)
{
  if (Beschaeftigt()) return false;
  const QScopedValueRollback<int> liest(imBefehl_, imBefehl_ + 1);
  StatistikAbwarten();
  AuswahlAbwarten();
  ungueltig_.clear();
  // A survey replaces nothing here: it opens in its own window.
  if (IstUmfrageDatei(fileName)) return UmfrageOeffnen && UmfrageOeffnen(fileName);
  if (IstMehrpunktDatei(fileName.toStdString())) {
    const bool geoeffnet = MehrpunktOeffnen && MehrpunktOeffnen(fileName);
    if (geoeffnet) ZuletztMerken(fileName);
    return geoeffnet;
  }
  TLadeOptionen o;
  o.Breite = std::max(1, GraphPaintbox->width());
  QElapsedTimer uhr;
  uhr.start();
  const TLadeErgebnis erg =
      MitFortschritt(T(wlade), T(wlade) + " " + fileName,
                     [&](const auto& fortschritt, const auto& abbrechen) {
                       o.Fortschritt = fortschritt;
                       o.Abbrechen = abbrechen;
                       return ::LadeDatei(*this, fileName.toStdString(), o);
                     });
  qCDebug(zyvTiming, "read: %.1f ms, %zu rows", Millisekunden(uhr), Zeiten.size());
  for (const std::string& meldung : erg.Meldungen) ZeigeMeldung(this, Q(meldung));
  if (erg.Art == TLadeArt::Abgebrochen) return true;  // the open log stays, as it was
  if (erg.Art != TLadeArt::Ungueltig) AuswahlAufheben();  // its samples are gone
  if (erg.Art == TLadeArt::Gelesen) {
    VergleichBeenden();  // the reference belonged to the log that is gone
    Lesemeldungen = erg.Meldungen;
    ZuletztMerken(fileName);
    BegrenzeMouseIndex();
    A_Save->setEnabled(true);
    A_SaveAs->setEnabled(true);
    A_Vergleichen->setEnabled(true);
    UpdateScrollbar();
    RebuildChannelTree();
    UpdateCaption();
  }
  RepaintGraph();
  return erg.Art == TLadeArt::Gelesen || erg.Art == TLadeArt::QLG;
}

TLadeErgebnis TMAVOForm::LiesMitFortschritt(TMessung& ziel, const QString& datei)
{
  const QScopedValueRollback<int> liest(imBefehl_, imBefehl_ + 1);
  TLadeOptionen o;
  return MitFortschritt(T(wlade), T(wlade) + " " + datei,
                        [&](const auto& fortschritt, const auto& abbrechen) {
                          o.Fortschritt = fortschritt;
                          o.Abbrechen = abbrechen;
                          return ::LadeDatei(ziel, datei.toStdString(), o);
                        });
}

void TMAVOForm::File_OpenClick()
{
  if (Beschaeftigt() || !GespeichertOderVerworfen()) return;
  // A file named on the command line was opened by the start window; Open always asks.
  const QString datei =
      OeffnenDialog(this, T(wExistierendeDateiOeffnen),
                    "Logdateien (*.txt *.TXT *.?PM *.?pm *.zyvsurvey);;QLG-Dateien (*.qlg *.QLG)",
                    StartOrt(QStringLiteral("Oeffnen"), QDir::currentPath()));
  OrtMerken(QStringLiteral("Oeffnen"), datei);
  if (!datei.isEmpty() && QFileInfo(datei).isFile()) LadeDatei(datei);
}

void TMAVOForm::A_SaveExecute() { Speichern(); }

TSpeicherArt TMAVOForm::Speichern()
{
  if (Beschaeftigt()) return TSpeicherArt::Abgebrochen;
  // A save that writes nothing says why, so that nobody takes it for saved.
  if (ViewFrom == ViewTo) {
    ZeigeMeldung(this, T(wEineZeileNichtGespeichert));
    return TSpeicherArt::LeererBereich;
  }
  if (IstQLGDatei(Dateiname)) {
    ZeigeMeldung(this, T(wQLGNichtGespeichert));
    return TSpeicherArt::QLG;
  }
  const TSpeicherErgebnis erg =
      MitFortschritt(T(wspeichere), T(wspeichere),
                     [&](const auto& fortschritt, const auto& abbrechen) {
                       TSpeicherOptionen o;
                       o.Fortschritt = fortschritt;
                       o.Abbrechen = abbrechen;
                       return SpeichereDatei(*this, Dateiname, o);
                     });
  if (erg.Art == TSpeicherArt::Fehler) ZeigeMeldung(this, Q(erg.Meldung));
  if (erg.Art == TSpeicherArt::Gespeichert) Geaendert = false;
  return erg.Art;
}

void TMAVOForm::A_SaveAsExecute()
{
  if (Beschaeftigt()) return;
  const QString name = SpeichernDialog(this, T(wSpeichernUnter), "*.txt (*.txt);;QLG (*.qlg)",
                                       StartOrt(QStringLiteral("Speichern"), QDir::currentPath()),
                                       "txt");
  if (name.isEmpty()) return;
  OrtMerken(QStringLiteral("Speichern"), name);
  const std::string vorher = Dateiname;
  Dateiname = name.toStdString();
  UpdateCaption();
  if (Speichern() == TSpeicherArt::Abgebrochen) {
    // Cancelled: the log still belongs where it came from.
    Dateiname = vorher;
    UpdateCaption();
  }
}

void TMAVOForm::dragEnterEvent(QDragEnterEvent* e)
{
  if (!Beschaeftigt() && e->mimeData()->hasUrls()) e->acceptProposedAction();
}

void TMAVOForm::dropEvent(QDropEvent* e)
{
  if (Beschaeftigt()) return;
  const auto urls = e->mimeData()->urls();
  if (urls.isEmpty() || !urls.first().isLocalFile()) return;
  const QString datei = urls.first().toLocalFile();
  if (!QFileInfo(datei).isFile()) return;
  e->acceptProposedAction();
  // A survey leaves the open log as it is: no question.
  if (IstUmfrageDatei(datei) || GespeichertOderVerworfen()) LadeDatei(datei);
}
