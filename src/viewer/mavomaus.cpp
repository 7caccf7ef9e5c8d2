// The viewer's navigation: keys, scroll bar, wheel, dragging, the circling zoom, moving an edge
// threshold, and clicks on comment labels and audio bands; the selection's own mouse handling
// is in mavoauswahl.cpp.

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QTextDocument>
#include <QToolTip>
#include <QWheelEvent>

#include "abspielen.h"
#include "ansicht.h"
#include "eingabe.h"
#include "malen.h"
#include "mavoform.h"
#include "modal.h"
#include "sprache.h"
#include "wellenband.h"
#include "zahlformat.h"

namespace {
// Edges count as inside. A negative Right marks a box that takes no hits at all, whatever the
// point.
bool Innen(const TRect& r, int x, int y)
{
  return r.Left <= x && x <= r.Right && r.Top <= y && y <= r.Bottom && r.Right >= 0;
}

// On a recording's band or on its play button.
bool AufAufnahme(const TWaveFile& w, int x, int y)
{
  // The play button is tested only when the band itself has a Right of zero or more.
  return Innen(w.Rechteck, x, y) ||
         (w.Rechteck.Right >= 0 && Innen(AbspielKnopf(w.Rechteck), x, y));
}
}  // namespace

void TMAVOForm::SetzeAnsicht(int32_t von, int32_t bis)
{
  // An unchanged range returns early, so repeated calls with the same bounds cost no repaint.
  if (von == ViewFrom && bis == ViewTo) return;
  ViewFrom = von;
  ViewTo = bis;
  RepaintGraph();
}

void TMAVOForm::ScrollToPos(int64_t center)
{
  // Nothing is done for an empty or inverted view or a log without samples. The last sample index
  // Zeiten.size() - 1 bounds the new range.
  if (ViewFrom >= ViewTo || Zeiten.empty()) return;
  const auto v = ::ScrollToPos({ViewFrom, ViewTo}, center, int32_t(Zeiten.size() - 1));
  SetzeAnsicht(v.Von, v.Bis);
}

void TMAVOForm::Scroll(double fraction)
{
  if (ViewFrom >= ViewTo || Zeiten.empty()) return;
  const auto v = ::Scroll({ViewFrom, ViewTo}, fraction, int32_t(Zeiten.size() - 1));
  SetzeAnsicht(v.Von, v.Bis);
}

void TMAVOForm::RelZoomHere(int64_t pos, double factor)
{
  if (ViewFrom >= ViewTo || Zeiten.empty()) return;
  const auto v = ::RelZoomHere({ViewFrom, ViewTo}, pos, factor, int32_t(Zeiten.size() - 1));
  SetzeAnsicht(v.Von, v.Bis);
}

void TMAVOForm::RelZoom(double factor)
{
  // The midpoint is summed in 64 bits so that two large indices cannot overflow. For example, 100
  // and 300 give a pivot of 200.
  RelZoomHere((int64_t(ViewFrom) + ViewTo) / 2, factor);
}

void TMAVOForm::A_ViewallExecute()
{
  if (Zeiten.empty()) return;
  // The fields are set directly here, so the scroll bar and the graph are updated explicitly.
  ViewFrom = 0;
  ViewTo = int32_t(Zeiten.size() - 1);
  UpdateScrollbar();
  RepaintGraph();
}

void TMAVOForm::A_SK_ManuExecute()
{
  // The current manual top is offered if it is at least 1; otherwise NaechsteGanzzahl of YMax is
  // offered. A stored value of 0 or less therefore offers YMax again next time.
  const int vorgabe = ManualTop >= 1 ? ManualTop : NaechsteGanzzahl(YMax);
  QString wert = QString::number(vorgabe);
  EingabeDialog(Q(Sprachtext(wskalierung)), Q(Sprachtext(wwertoben)), wert);
  // Cancel keeps the offered value; either way the scale becomes manual.
  int32_t oben = 0;
  // Text that is not an integer only shows a message and leaves ManualTop as it was. Any integer,
  // even 0 or a negative one, is stored.
  if (!TryStrToInt(wert.trimmed().toStdString(), oben)) {
    ZeigeMeldung(this, Q(SprachtextMit(wKeineGanzzahl, {wert.toStdString()})));
  } else {
    ManualTop = oben;
  }
  RepaintGraph();
  A_SK_Manu->setChecked(true);
}

void TMAVOForm::keyPressEvent(QKeyEvent* e)
{
  switch (e->key()) {
    case Qt::Key_Left: A_Left->trigger(); break;
    case Qt::Key_Right: A_Right->trigger(); break;
    case Qt::Key_Up: A_Zoom_p->trigger(); break;
    case Qt::Key_Down: A_Zoom_m->trigger(); break;
    // Other keys go to the base class and return before accept, so they stay unhandled here.
    default: QMainWindow::keyPressEvent(e); return;
  }
  e->accept();
}

bool TMAVOForm::eventFilter(QObject* o, QEvent* e)
{
  if (o == PopupMenuP && e->type() == QEvent::KeyPress) {
    const auto* taste = static_cast<QKeyEvent*>(e);
    // The mask allows only the keypad modifier, so only a plain L is taken, and only while the
    // delete action can be used. The menu is closed before the action runs.
    if (taste->key() == Qt::Key_L && !(taste->modifiers() & ~Qt::KeypadModifier) &&
        K_loesch->isVisible() && K_loesch->isEnabled()) {
      PopupMenuP->close();
      K_loesch->trigger();
      return true;
    }
  }
  // Past this point only the paint box's events are handled.
  if (o != GraphPaintbox) return QMainWindow::eventFilter(o, e);
  switch (e->type()) {
    case QEvent::MouseButtonPress: GraphPaintboxMouseDown(static_cast<QMouseEvent*>(e)); break;
    case QEvent::MouseMove: {
      const QPoint p = static_cast<QMouseEvent*>(e)->position().toPoint();
      GraphPaintboxMouseMove(p.x(), p.y(), false);
      break;
    }
    case QEvent::MouseButtonRelease: GraphPaintboxMouseUp(static_cast<QMouseEvent*>(e)); break;
    // Returning true consumes the wheel event, so it reaches no parent after zooming.
    case QEvent::Wheel: GraphPaintboxMouseWheel(static_cast<QWheelEvent*>(e)); return true;
    case QEvent::ToolTip: {
      // Over a comment's label its whole text, however short the label had to be.
      const auto* h = static_cast<QHelpEvent*>(e);
      // Comments are searched from the end, so where boxes overlap the later comment wins, as it
      // does on a click.
      for (auto k = Kommentare.rbegin(); k != Kommentare.rend(); ++k) {
        if (!Innen(k->Box, h->pos().x(), h->pos().y())) continue;
        const TRect& b = k->Box;
        QToolTip::showText(h->globalPos(), Qt::convertFromPlainText(Q(KommentarGanz(k->Text))),
                           GraphPaintbox, QRect(b.Left, b.Top, b.Right - b.Left, b.Bottom - b.Top));
        return true;
      }
      break;
    }
    default: break;
  }
  return QMainWindow::eventFilter(o, e);
}

void TMAVOForm::GraphPaintboxMouseWheel(QWheelEvent* e)
{
  if (ViewFrom >= ViewTo) return;
  const int delta = e->angleDelta().y();
  // A purely horizontal wheel step has y zero and is ignored.
  if (delta == 0) return;
  const TSichtbereich v{ViewFrom, ViewTo};
  // The sample under the mouse is the fixed point of the zoom. The direction of the step picks the
  // factor from RadFaktor.
  const int64_t pos = SampleBei(v, int(e->position().x()), GraphPaintbox->width());
  RelZoomHere(pos, RadFaktor(v, delta > 0));
}

void TMAVOForm::GraphPaintboxMouseDown(QMouseEvent* e)
{
  // Every press starts a new gesture, so that a stroke drawn before asks for no comment again.
  Gesture.clear();
  // Right and middle presses, or an empty view, start nothing beyond the cleared gesture.
  if (e->button() != Qt::LeftButton || ViewFrom == ViewTo) return;
  const QPoint p = e->position().toPoint();
  // Scrolling measures every later move against this centre and the first path point. The point
  // count and sums feed the centroid of the circling zoom.
  DragCenter = (ViewFrom + ViewTo) / 2;
  DragPath.assign(1, p);
  DragCount = 1;
  DragSumX = p.x();
  DragSumY = p.y();
  // Shift selects before anything else; without it the specified modes, then an edge of the
  // selection, then scrolling.
  if (AuswahlMausDown(e)) return;
  MausModus = DruckBei(p);
  if (MausModus == mh_auswahlkante) {
    // If the hit edge is number 0, AuswahlBis is the anchor; otherwise AuswahlVon is. The dragged
    // edge then moves against that anchor.
    auswahlAnker_ = AuswahlKanteBei(p.x()) == 0 ? AuswahlBis : AuswahlVon;  // the other edge stays
    GraphPaintbox->setCursor(Qt::SplitHCursor);
  }
}

TMausHandler TMAVOForm::DruckBei(QPoint p) const
{
  // Order of priority: comment label, recording, threshold band, selection edge, and scrolling
  // last.
  for (const auto& k : Kommentare)
    if (Innen(k.Box, p.x(), p.y())) return mh_comment;
  for (const auto& w : Audiodateien)
    if (AufAufnahme(*w, p.x(), p.y())) return mh_audio;
  // The band is 7 pixels per channel at the top, so 3 channels give y below 21, and only while
  // A_Edge is checked.
  if (A_Edge->isChecked() && p.y() < 7 * KanalAnzahl()) return mh_threshold;
  if (AuswahlKanteBei(p.x()) >= 0) return mh_auswahlkante;
  return mh_scroll;
}

void TMAVOForm::GraphPaintboxMouseMove(int x, int y, bool letzter)
{
  if (ViewFrom >= ViewTo) return;
  // The timer is restarted on every move; MouseMoveTimerTimer stops it after it has run.
  MouseMoveTimer.start();
  const int breite = GraphPaintbox->width();
  const TSichtbereich v{ViewFrom, ViewTo};
  // During a press on a comment, MouseIndex is left alone; the release sets it to the comment's
  // position.
  if (MausModus != mh_comment) MouseIndex = SampleBeiBegrenzt(v, x, breite);
  if (MausModus == mh_none || DragPath.empty()) {
    // Hovering over an edge of the selection shows that it can be dragged.
    const bool kante = MausModus == mh_none && DruckBei(QPoint(x, y)) == mh_auswahlkante;
    if (kante != kantenZeiger_) {
      kantenZeiger_ = kante;
      if (kante) GraphPaintbox->setCursor(Qt::SplitHCursor);
      else GraphPaintbox->unsetCursor();
    }
    return;
  }
  // An edge follows the mouse pixel by pixel; the selection's other end stays.
  if (MausModus == mh_auswahlkante) {
    AuswahlSetzen(auswahlAnker_, MouseIndex);
    return;
  }
  const QPoint zuletzt = DragPath.back();
  const int dx = x - zuletzt.x(), dy = y - zuletzt.y();
  // A step counts only from 4 pixels on (squared length 16). For example, dx 3 and dy 2 give 13
  // and are skipped, unless this is the release.
  if (dx * dx + dy * dy < 16 && !letzter) return;
  // A new selection from where Shift was pressed; no gesture is read from it.
  if (MausModus == mh_auswahl) {
    // A release after less than 4 pixels sets the selection only if a drag already happened. A
    // plain click leaves auswahlGezogen_ false for the release to use.
    if (dx * dx + dy * dy >= 16 || auswahlGezogen_) {
      auswahlGezogen_ = true;
      AuswahlSetzen(auswahlAnker_, MouseIndex);
      DragPath.push_back(QPoint(x, y));
    }
    return;
  }

  Gesture = AppendDirection(Gesture, DirectionChar(dx, dy));
  // Once the directions form a circle, the rest of the drag zooms, whatever mode the press chose.
  if (IstKreis(Gesture)) MausModus = mh_zoom;

  switch (MausModus) {
    case mh_scroll: {
      const int64_t versatz =
          NaechsteGanzzahl64(double(x - DragPath.front().x()) / breite * (ViewTo - ViewFrom));
      ScrollToPos(DragCenter - versatz);
      GraphPaintbox->setCursor(Qt::PointingHandCursor);
      break;
    }
    case mh_threshold: {
      TKanal* k = Kanal(AktKanal);
      if (!k) return;
      const int band = 7 * KanalAnzahl();
      const int h = GraphPaintbox->height() - band;
      if (h <= 0) return;
      k->StatParams.Art = fs_schwelle;
      // y is mapped linearly below the band: y at the band gives YMax, the bottom gives YMin. With
      // band 14, height 214 and y 114, the result is halfway between them.
      k->StatParams.Schwelle = double(h - (y - band)) / h * (YMax - YMin) + YMin;
      {
        // The line is drawn into the buffer at once as feedback, ahead of the full repaint.
        QPainter p(&GraphPaintbox->Puffer);
        p.setPen(Qt::black);
        p.drawLine(0, y, GraphPaintbox->width(), y);
      }
      GraphPaintbox->update();
      GraphPaintbox->setCursor(Qt::SplitVCursor);
      RepaintGraph();
      Geaendert = true;
      break;
    }
    case mh_zoom: {
      // The pivot is the centroid of all path points so far. The angle swept around it since the
      // last point becomes the zoom factor.
      const int cx = DragSumX / DragCount, cy = DragSumY / DragCount;
      const int64_t pos = SampleBei(v, cx, breite);
      const double d = AngleStep(x - cx, y - cy, zuletzt.x() - cx, zuletzt.y() - cy);
      GraphPaintbox->setCursor(Qt::SizeAllCursor);
      RelZoomHere(pos, KreisFaktor(d));
      break;
    }
    default: break;
  }
  // Points are appended only after a step of 4 pixels, so the next step is measured from here.
  DragPath.push_back(QPoint(x, y));
  ++DragCount;
  DragSumX += x;
  DragSumY += y;
}

void TMAVOForm::GraphPaintboxMouseUp(QMouseEvent* e)
{
  if (ViewFrom >= ViewTo) return;
  const QPoint p = e->position().toPoint();
  // A last move with letzter set lets the final short stretch count.
  GraphPaintboxMouseMove(p.x(), p.y(), true);
  if (MausModus == mh_comment) {
    int gefunden = -1;
    for (size_t i = 0; i < Kommentare.size(); ++i)
      if (Innen(Kommentare[i].Box, p.x(), p.y())) gefunden = int(i);
    if (gefunden >= 0) {
      // MouseIndex is pointed at the comment, so A_Comment works on that comment and not on the
      // mouse sample.
      MouseIndex = Kommentare[size_t(gefunden)].Position;
      A_Comment->trigger();
    }
  } else if (MausModus == mh_audio) {
    TWaveFile* gefunden = nullptr;
    for (const auto& w : Audiodateien)
      if (AufAufnahme(*w, p.x(), p.y())) gefunden = w.get();
    if (gefunden) {
      const QString fehler = Abspielen(Q(gefunden->Dateiname));
      if (!fehler.isEmpty()) ZeigeMeldung(this, fehler);
    }
  }
  // A Shift click without dragging, with auswahlDraussen_ set, clears the selection.
  if (MausModus == mh_auswahl && !auswahlGezogen_ && auswahlDraussen_) AuswahlAufheben();
  // The stroke's gesture is still held here; it is cleared only by the next press.
  if (IstKommentarGeste(Gesture)) A_Comment->trigger();
  DragPath.clear();
  DragCount = 0;
  MausModus = mh_none;
  GraphPaintbox->unsetCursor();
  kantenZeiger_ = false;
}

void TMAVOForm::MouseMoveTimerTimer()
{
  StatusBox->update();
  // The index is checked against Zeiten, since it may be -1 or from a range that is gone.
  if (MouseIndex >= 0 && size_t(MouseIndex) < Zeiten.size())
    StatusPanel[0]->setText(DatumZeitZehntel(Zeiten[size_t(MouseIndex)]));
  GraphPaintbox->setToolTip(Q(Sprachtext(wRechtsklickKommentar)));
  MouseMoveTimer.stop();
}
