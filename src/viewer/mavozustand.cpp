// What the viewer remembers between runs: its geometry, the splitter, the white background and
// the edge display, and the files opened last.

#include <QDir>
#include <QFileInfo>

#include "beschaeftigt.h"
#include "fensterlage.h"
#include "gedaechtnis.h"
#include "malen.h"
#include "mavoform.h"
#include "modal.h"
#include "sprache.h"
#include "umfrageweg.h"
#include "zuletzt.h"

namespace {

// Keys for the settings object returned by Gedaechtnis(). ZustandLaden and ZustandSpeichern must
// use the same key, so renaming one here loses the value stored by earlier runs.
const QString Geometrie = QStringLiteral("Fenster/Geometrie");
const QString Maximiert = QStringLiteral("Fenster/Maximiert");
const QString Teiler = QStringLiteral("Fenster/Teiler");
const QString Weiss = QStringLiteral("Ansicht/HintergrundWeiss");
const QString Flanken = QStringLiteral("Ansicht/Flankenanzeige");

// A window smaller than this shows neither the tree nor the graph usefully.
const QSize Mindestgroesse(640, 400);

}  // namespace

void TMAVOForm::VerbindeZustand()
{
  // The menu is rebuilt each time it is about to show, so paths remembered or forgotten since the
  // last build appear. The direct call fills it once before the first show.
  connect(M_Zuletzt, &QMenu::aboutToShow, this, [this] { ZuletztMenueAufbauen(); });
  ZuletztMenueAufbauen();
}

void TMAVOForm::ZuletztMenueAufbauen()
{
  // This method runs on every show, so clearing first keeps entries from piling up.
  M_Zuletzt->clear();
  const QStringList liste = ZuletztGeoeffnet();
  for (int i = 0; i < liste.size(); ++i) {
    // For the tenth entry, 10 is passed as "1&0". Ampersands in file and folder names are doubled
    // so Qt shows them as text instead of treating them as a shortcut marker.
    const QFileInfo f(liste[i]);
    // "&1 name  (folder)": the number is the key to press in the open menu.
    QString text = QStringLiteral("&%1  %2  (%3)")
                       .arg(i + 1 < 10 ? QString::number(i + 1) : QStringLiteral("1&0"))
                       .arg(f.fileName().replace('&', QLatin1String("&&")))
                       .arg(QDir::toNativeSeparators(f.absolutePath()).replace('&', QLatin1String("&&")));
    QAction* a = M_Zuletzt->addAction(text);
    a->setData(liste[i]);
    a->setToolTip(liste[i]);
    // The lambda captures its own copy of the path, so the action still works after liste goes out
    // of scope.
    connect(a, &QAction::triggered, this, [this, pfad = liste[i]] { ZuletztOeffnen(pfad); });
  }
  // The separator is added only when there are entries. With an empty list the menu holds just the
  // disabled clear item.
  if (!liste.isEmpty()) M_Zuletzt->addSeparator();
  QAction* leeren = M_Zuletzt->addAction(Q(Sprachtext(wListeLeeren)));
  leeren->setEnabled(!liste.isEmpty());
  connect(leeren, &QAction::triggered, this, [this] {
    ZuletztLeeren();
    // Rebuilding right away makes the menu match the emptied list, with the clear item disabled.
    ZuletztMenueAufbauen();
  });
}

// Nothing happens while busy. Nothing happens either when a non-survey file would replace a log
// whose changes were neither saved nor discarded. A file that is missing, or that LadeDatei
// rejects, is removed from the list and reported. In every case that gets past the first check,
// the menu is rebuilt and NachBefehl runs.
void TMAVOForm::ZuletztOeffnen(const QString& datei)
{
  // A survey opens in its own window and leaves the log here as it is: no question.
  if (Beschaeftigt() || (!IstUmfrageDatei(datei) && !GespeichertOderVerworfen())) return;
  const std::string name = QDir::toNativeSeparators(datei).toStdString();
  // The check comes before loading, so a vanished file gets wZuletztFehlt rather than the message
  // for a file that exists but fails to load.
  if (!QFileInfo(datei).isFile()) {
    ZuletztVergessen(datei);
    ZeigeMeldung(this, Q(SprachtextMit(wZuletztFehlt, {name})));
  } else if (!LadeDatei(datei)) {
    ZuletztVergessen(datei);
    ZeigeMeldung(this, Q(SprachtextMit(wZuletztAbgelehnt, {name})));
  }
  ZuletztMenueAufbauen();
  NachBefehl();
}

void TMAVOForm::ZustandLaden()
{
  const auto g = Gedaechtnis();
  // Keys that are absent leave the current state alone. The stored rectangle goes to
  // SichtbareGeometrie, together with the screen areas, the current size, Mindestgroesse and the
  // frame, before it is applied.
  if (g->contains(Geometrie)) {
    setGeometry(SichtbareGeometrie(g->value(Geometrie).toRect(), Bildschirmflaechen(), size(),
                                   Mindestgroesse, Fensterrahmen(*this)));
    NachDemZeigenPlatzieren(this, Mindestgroesse);
  }
  // The maximized flag is added on top of the restored normal geometry. ZustandSpeichern stores
  // that normal geometry.
  if (GemerkterSchalter(g->value(Maximiert), false))
    setWindowState(windowState() | Qt::WindowMaximized);
  const QList<int> teiler = SplitterGroessen(g->value(Teiler));
  // An empty result from SplitterGroessen keeps the splitter's own sizes.
  if (!teiler.isEmpty()) Splitter->setSizes(teiler);
  // Each switch defaults to its current check state when nothing usable is stored. A_EdgeExecute
  // is called directly so the edge display follows the restored setting.
  A_schraffierung->setChecked(GemerkterSchalter(g->value(Weiss), A_schraffierung->isChecked()));
  A_Edge->setChecked(GemerkterSchalter(g->value(Flanken), A_Edge->isChecked()));
  A_EdgeExecute();
}

void TMAVOForm::ZustandSpeichern() const
{
  const auto g = Gedaechtnis();
  // While maximized or minimized, geometry() is not the normal frame, so normalGeometry() is
  // stored. An invalid rectangle leaves the previously stored geometry untouched.
  const QRect normal = isMaximized() || isMinimized() ? normalGeometry() : geometry();
  if (normal.isValid()) g->setValue(Geometrie, normal);
  g->setValue(Maximiert, isMaximized());
  // Only the first two pane sizes are stored. value() yields 0 for a missing index.
  g->setValue(Teiler, QVariantList{Splitter->sizes().value(0), Splitter->sizes().value(1)});
  g->setValue(Weiss, A_schraffierung->isChecked());
  g->setValue(Flanken, A_Edge->isChecked());
}
