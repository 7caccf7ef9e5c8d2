// The grid of the multi-point window: painting, the focus rectangle, mouse and scrolling.
#include <QContextMenuEvent>
#include <QElapsedTimer>
#include <QMenu>
#include <QPainter>
#include <QScrollBar>
#include <QTimer>
#include <cmath>

#include "mavompform.h"
#include "zahlformat.h"

TMPPaintBox::TMPPaintBox(TMavoMPForm* form) : form_(form)
{
  // Mouse tracking delivers moves without a pressed button, so AktGraph follows the cursor.
  setMouseTracking(true);
  // PaintBoxPaint fills the whole viewport first, so Qt need not clear the background.
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void TMPPaintBox::paintEvent(QPaintEvent*)
{
  QPainter p(this);
  form_->PaintBoxPaint(p);
}

void TMPPaintBox::mousePressEvent(QMouseEvent* e)
{
  form_->PaintBoxMouseDown(e);
}
void TMPPaintBox::mouseMoveEvent(QMouseEvent* e)
{
  form_->PaintBoxMouseMove(e);
}
void TMPPaintBox::mouseReleaseEvent(QMouseEvent* e)
{
  form_->PaintBoxMouseUp(e);
}
void TMPPaintBox::wheelEvent(QWheelEvent* e)
{
  form_->PaintBoxMouseWheel(e);
}
void TMPPaintBox::resizeEvent(QResizeEvent*)
{
  // A new size changes the column count and the page height, so the scroll range is derived again.
  form_->Neuaufbau();
}

void TMPPaintBox::contextMenuEvent(QContextMenuEvent* e)
{
  // Opens at the cursor; the chart it acts on is the AktGraph set by the last mouse move.
  form_->GraphPopup->popup(e->globalPos());
}

void TMavoMPForm::ZeichneRaster(QPainter& canvas, int zellbreite, int scrollpos, int zellhoehe)
{
  const QRect flaeche = canvas.viewport();
  const int spalten = std::max(1, flaeche.width() / Rastermass);
  const int th = canvas.fontMetrics().height();
  QElapsedTimer uhr;
  uhr.start();
  canvas.setPen(palette().color(QPalette::WindowText));
  for (size_t k = 0; k < Datensaetze.size(); ++k) {
    const int c = static_cast<int>(k) % spalten, r = static_cast<int>(k) / spalten;
    // Example: k = 5 with 2 columns gives c = 1, r = 2, so the cell starts at x0 = 350, y0 = 700 −
    // scrollpos.
    const int x0 = zellbreite * c, y0 = zellhoehe * r - scrollpos;
    // Cells out of sight cost nothing; their pictures are made when they come into view.
    if (y0 + zellhoehe <= 0 || y0 >= flaeche.height()) continue;
    // The data set's name fills the top text row of the cell.
    canvas.drawText(QRect(x0, y0, zellbreite, th), Qt::AlignLeft | Qt::AlignTop,
                    QString::fromStdString(Datensaetze[k]->Bezeichnung));
    // The map is inset by one text height at the left, top and right and by two at the bottom.
    // With th = 16 it spans (x0+16, y0+16) to (x0+333, y0+317).
    const QRect bild(QPoint(x0 + th, y0 + th),
                     QPoint(x0 + zellbreite - th - 1, y0 + zellhoehe - 2 * th - 1));
    Zeichnen(*Datensaetze[k], Bilder[k], canvas, bild);
  }
  // Drag scrolling waits twice as long as a paint takes, so repaints never queue up.
  const int ms = NaechsteGanzzahl(2.0 * uhr.nsecsElapsed() / 1e6);
  // Example: a 40 ms paint gives 80 ms; 3 ms gives 6, raised to 15; 200 ms gives 400, lowered to
  // 250.
  IdleTimer1->setInterval(std::clamp(ms, 15, 250));
}

void TMavoMPForm::PaintBoxPaint(QPainter& p)
{
  p.fillRect(p.viewport(), palette().color(QPalette::Window));
  // Realigns the cache if sets were added without a following Neuaufbau.
  if (Bilder.size() != Datensaetze.size()) Bilder.resize(Datensaetze.size());
  ZeichneRaster(p, Rastermass, ScrollBar->value(), Rastermass);
  if (AktGraph >= 0) {
    const int spalten = Spalten();
    const int c = AktGraph % spalten, r = AktGraph / spalten;
    p.setPen(QPen(palette().color(QPalette::WindowText), 1, Qt::DotLine));
    p.setBrush(Qt::NoBrush);
    // A dotted frame, 349 pixels square, marks the cell under the mouse.
    p.drawRect(Rastermass * c, Rastermass * r - ScrollBar->value(), Rastermass - 1, Rastermass - 1);
  }
}

int TMavoMPForm::AktGraphUnter(int x, int y) const
{
  // Converts the y coordinate to grid coordinates by adding the scroll offset.
  const int yy = ScrollBar->value() + y;
  if (x < 0 || yy < 0) return -1;
  const int c = x / Rastermass, r = yy / Rastermass;
  // Points right of the last column, and cells past the last data set, hit no chart and give -1.
  // Example: 2 columns, scroll 350, (400, 100) gives c = 1, r = 1, index 3.
  if (c >= Spalten()) return -1;
  const long long index = static_cast<long long>(r) * Spalten() + c;
  return index < static_cast<long long>(Datensaetze.size()) ? static_cast<int>(index) : -1;
}

void TMavoMPForm::PaintBoxMouseDown(QMouseEvent* e)
{
  if (e->button() != Qt::LeftButton) return;
  MausStatus = ms_drag;
  LetztesY = e->position().toPoint().y();
}

void TMavoMPForm::PaintBoxMouseUp(QMouseEvent* e)
{
  if (e->button() != Qt::LeftButton) return;
  MausStatus = ms_none;
  LetztesY = e->position().toPoint().y();
}

void TMavoMPForm::PaintBoxMouseMove(QMouseEvent* e)
{
  const QPoint pos = e->position().toPoint();
  if (MausStatus == ms_drag) {
    // While dragging, the movement accumulates in ScrollRest. Each move restarts the timer, so the
    // total is applied once moves pause for one interval.
    ScrollRest += pos.y() - LetztesY;
    IdleTimer1->start();
  }
  // Updated on every move, so a drag starts from the latest position.
  LetztesY = pos.y();
  const int unter = AktGraphUnter(pos.x(), pos.y());
  if (unter != AktGraph) {
    AktGraph = unter;
    PaintBox->update();
  }
}

void TMavoMPForm::PaintBoxMouseWheel(QWheelEvent* e)
{
  // The angle delta is used directly as pixels: one notch (120) upward lowers the scroll value by
  // 120.
  Scrollen(e->angleDelta().y());
  e->accept();
}

void TMavoMPForm::IdleTimer1Timer()
{
  // Stopping the timer makes it fire once per pause in dragging.
  IdleTimer1->stop();
  Scrollen(ScrollRest);
  ScrollRest = 0;
}

void TMavoMPForm::Scrollen(int d)
{
  // The scroll bar holds the position within its range and repaints when it changes.
  const long long p = static_cast<long long>(ScrollBar->value()) - d;
  ScrollBar->setValue(
      static_cast<int>(std::clamp<long long>(p, ScrollBar->minimum(), ScrollBar->maximum())));
}
