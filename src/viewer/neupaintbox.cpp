/*
 * Implements the buffered paint box and the adaptive repaint throttle. The box only draws Puffer
 * and signals resizes. TRepaintSteuerung turns each request into one single-shot timer run, then
 * times the paint to pick the next delay.
 */
#include "neupaintbox.h"

#include <QPainter>
#include <cmath>

TNeuPaintbox::TNeuPaintbox(QWidget* parent) : QWidget(parent)
{
  setAttribute(Qt::WA_OpaquePaintEvent);
  setMouseTracking(true);
}

void TNeuPaintbox::paintEvent(QPaintEvent*)
{
  QPainter p(this);
  p.drawImage(0, 0, Puffer);
}

void TNeuPaintbox::resizeEvent(QResizeEvent*) { emit Resized(); }

TRepaintSteuerung::TRepaintSteuerung(std::function<void()> repaint, QObject* parent)
    : QObject(parent), repaint_(std::move(repaint))
{
  IdleTimer1.setSingleShot(true);
  IdleTimer1.setInterval(100);
  connect(&IdleTimer1, &QTimer::timeout, this, [this] { IdleTimer1Timer(); });
  auto uhr = std::make_shared<QElapsedTimer>();
  uhr->start();
  Millisekunden = [uhr] { return uhr->elapsed(); };
}

void TRepaintSteuerung::RepaintGraph()
{
  if (!IdleTimer1.isActive()) IdleTimer1.start();
}

void TRepaintSteuerung::IdleTimer1Timer()
{
  IdleTimer1.stop();
  const qint64 anfang = Millisekunden();
  repaint_();
  const qint64 dauer = Millisekunden() - anfang;
  // Worked example: a 300 ms paint sets the next delay to 150 ms. A 4 ms paint gives 2, which is
  // clamped up to 10.
  IdleTimer1.setInterval(static_cast<int>(std::clamp<qint64>(std::llrint(dauer / 2.0), 10, 1000)));
}
