// The viewer's selected range: Shift and drag selects, its edges can be dragged, Esc clears it;
// its statistics in the panel under the graph, on the clipboard, and zooming to it.

#include <QClipboard>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QVBoxLayout>

#include "ansicht.h"
#include "auswahlpanel.h"
#include "bereich.h"
#include "mavoform.h"
#include "zeitbereich.h"

namespace {
// How near an edge of the selection a press grabs it, in pixels on either side.
constexpr int Greifweite = 4;
}  // namespace

void TMAVOForm::VerbindeAuswahl()
{
  AuswahlPanel = new TAuswahlPanel(A_AuswahlKopieren, A_AuswahlZoom, A_AuswahlAufheben, RightPanel);
  AuswahlPanel->setVisible(false);
  RightPanel->layout()->addWidget(AuswahlPanel);
  connect(A_AuswahlKopieren, &QAction::triggered, this, [this] { A_AuswahlKopierenExecute(); });
  connect(A_AuswahlZoom, &QAction::triggered, this, [this] { A_AuswahlZoomExecute(); });
  connect(A_AuswahlAufheben, &QAction::triggered, this, [this] { AuswahlAufheben(); });
  // In the graph's popup only while there is a selection.
  PopupMenuP->addSeparator();
  PopupMenuP->addActions({A_AuswahlZoom, A_AuswahlKopieren, A_AuswahlAufheben});
  connect(PopupMenuP, &QMenu::aboutToShow, this, [this] {
    for (QAction* a : {A_AuswahlZoom, A_AuswahlKopieren, A_AuswahlAufheben}) a->setVisible(HatAuswahl());
  });
}

void TMAVOForm::AuswahlSetzen(int32_t a, int32_t b)
{
  const int32_t von = std::min(a, b), bis = std::max(a, b);
  if (HatAuswahl() && von == AuswahlVon && bis == AuswahlBis) return;
  AuswahlVon = von;
  AuswahlBis = bis;
  const bool da = HatAuswahl();
  for (QAction* x : {A_AuswahlKopieren, A_AuswahlZoom, A_AuswahlAufheben}) x->setEnabled(da);
  RepaintGraph();
}

void TMAVOForm::AuswahlAufheben()
{
  const bool war = HatAuswahl();
  AuswahlVon = 0;
  AuswahlBis = -1;
  for (QAction* x : {A_AuswahlKopieren, A_AuswahlZoom, A_AuswahlAufheben}) x->setEnabled(false);
  if (war) RepaintGraph();
}

int TMAVOForm::AuswahlKanteBei(int x) const
{
  if (!HatAuswahl() || ViewFrom >= ViewTo) return -1;
  const TSichtbereich v{ViewFrom, ViewTo};
  const int breite = GraphPaintbox->width();
  const int64_t x1 = PixelBei(v, AuswahlVon, breite), x2 = PixelBei(v, AuswahlBis, breite);
  const int64_t d1 = std::llabs(x - x1), d2 = std::llabs(x - x2);
  if (std::min(d1, d2) > Greifweite) return -1;
  if (d1 != d2) return d1 < d2 ? 0 : 1;
  return x < x1 ? 0 : 1;  // both edges in one column: the side of the press decides
}

bool TMAVOForm::AuswahlMausDown(QMouseEvent* e)
{
  const QPoint p = e->position().toPoint();
  const TSichtbereich v{ViewFrom, ViewTo};
  const int breite = GraphPaintbox->width();
  if (e->modifiers() & Qt::ShiftModifier) {
    if (A_Edge->isChecked() && p.y() < 7 * KanalAnzahl()) return false;  // the edge band's own
    MausModus = mh_auswahl;
    auswahlAnker_ = SampleBeiBegrenzt(v, p.x(), breite);
    auswahlDraussen_ = !(HatAuswahl() && AuswahlVon <= auswahlAnker_ && auswahlAnker_ <= AuswahlBis);
    auswahlGezogen_ = false;
    return true;
  }
  return false;
}

void TMAVOForm::A_AuswahlKopierenExecute()
{
  if (!HatAuswahl()) return;
  AuswahlAktualisieren();
  QGuiApplication::clipboard()->setText(AuswahlText(AuswahlTabelle(*this, auswahlStats_)));
}

void TMAVOForm::A_AuswahlZoomExecute()
{
  if (!AuswahlZeigen(*this)) return;
  UpdateScrollbar();
  RepaintGraph();
}
