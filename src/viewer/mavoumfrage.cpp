// The viewer's way to surveys: File › "New survey..." and "Open survey...". Surveys open in a
// window of their own (UmfrageOeffnen); the log in the viewer stays as it is.

#include <QDir>
#include <QMenu>

#include "gedaechtnis.h"
#include "malen.h"
#include "mavoform.h"
#include "modal.h"
#include "sprache.h"

void TMAVOForm::UmfrageMenue(QMenu* datei)
{
  A_NeueUmfrage = Aktion(Q(Sprachtext(wNeueUmfrage)) + "...");
  A_UmfrageOeffnen = Aktion(Q(Sprachtext(wUmfrageOeffnen)) + "...");
  datei->addActions({A_NeueUmfrage, A_UmfrageOeffnen});
  connect(A_NeueUmfrage, &QAction::triggered, this, [this] {
    if (UmfrageOeffnen) UmfrageOeffnen(QString());
  });
  connect(A_UmfrageOeffnen, &QAction::triggered, this, [this] {
    if (!UmfrageOeffnen) return;
    const QString pfad =
        OeffnenDialog(this, Q(Sprachtext(wUmfrageOeffnen)),
                      Q(Sprachtext(wUmfrageDateien)) + QStringLiteral(" (*.zyvsurvey)"),
                      StartOrt(QStringLiteral("Umfrage"), QDir::currentPath()));
    OrtMerken(QStringLiteral("Umfrage"), pfad);
    if (!pfad.isEmpty()) UmfrageOeffnen(pfad);
  });
}
