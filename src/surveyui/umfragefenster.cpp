/*
 * Opens survey, viewer and multi-point windows as top-level windows and keeps a registry of them.
 * Every window that opens successfully passes through Aufnehmen, which makes it free itself on
 * close, records it behind a QPointer and passes it to NeuesFensterHook. UmfrageFensterAlle reads
 * back the ones still alive. Survey files are matched by cleaned absolute path, so a second
 * request for the same file raises its window instead of loading the file again.
 */
#include "umfragefenster.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QPointer>

#include "logleser.h"
#include "malen.h"
#include "mavoform.h"
#include "mavompform.h"
#include "umfragef.h"
#include "umfrageweg.h"

std::function<void(QWidget*)> NeuesFensterHook;

namespace {

// Closed windows free themselves; the pointers then read null.
QList<QPointer<QWidget>>& Fenster()
{
  static QList<QPointer<QWidget>> fenster;
  return fenster;
}

void Aufnehmen(QWidget* w)
{
  w->setAttribute(Qt::WA_DeleteOnClose);
  // Drops entries of windows already closed, so the list does not grow with every window ever
  // opened.
  Fenster().removeAll(nullptr);
  Fenster() << w;
  if (NeuesFensterHook) NeuesFensterHook(w);
}

QString Sauber(const QString& pfad)
{
  // Relative and absolute spellings of one file, or spellings with "..", compare equal.
  return QDir::cleanPath(QFileInfo(pfad).absoluteFilePath());
}

}  // namespace

QList<QWidget*> UmfrageFensterAlle()
{
  QList<QWidget*> liste;
  for (const auto& w : Fenster())
    if (w) liste << w.data();
  return liste;
}

TUmfrageF* UmfrageFensterOeffnen(const QString& pfad)
{
  if (!pfad.isEmpty()) {
    for (QWidget* w : UmfrageFensterAlle()) {
      auto* u = qobject_cast<TUmfrageF*>(w);
      if (u && !u->Dateiname().isEmpty() && Sauber(u->Dateiname()) == Sauber(pfad)) {
        u->show();
        u->raise();
        u->activateWindow();
        return u;
      }
    }
  }
  auto* u = new TUmfrageF(nullptr);
  // A file that cannot be loaded leaves no window behind, and the caller gets nullptr.
  if (!pfad.isEmpty() && !u->LadeUmfrage(pfad)) {
    delete u;
    return nullptr;
  }
  Aufnehmen(u);
  u->show();
  u->raise();
  return u;
}

bool ImViewerOeffnen(const QString& datei)
{
  if (IstMehrpunktDatei(datei.toStdString())) {
    auto* mp = TMavoMPForm::MitDatei(datei);
    if (!mp) return false;
    Aufnehmen(mp);
    mp->show();
    return true;
  }
  auto* v = new TMAVOForm(nullptr);
  v->setWindowIcon(QApplication::windowIcon());
  // Multi-point windows opened from a viewer are its children and application-modal, and they are
  // not registered.
  v->MehrpunktOeffnen = [v](const QString& name) {
    auto* mp = TMavoMPForm::MitDatei(name, v);
    if (!mp) return false;
    mp->setWindowModality(Qt::ApplicationModal);
    mp->show();
    return true;
  };
  // Surveys opened from a viewer go through the same lookup, so they are registered and reused.
  v->UmfrageOeffnen = [v](const QString& name) { return UmfrageFensterOeffnen(name) != nullptr; };
  v->ZustandLaden();
  if (!v->LadeDatei(datei) || v->Dateiname.empty()) {
    delete v;
    return false;
  }
  Aufnehmen(v);
  v->show();
  v->raise();
  return true;
}
