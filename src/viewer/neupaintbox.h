#pragma once
// The graph's paint box with its own back buffer, and the deferred, self-timed repaint.

#include <QElapsedTimer>
#include <QImage>
#include <QTimer>
#include <QWidget>
#include <functional>

// A paint box that only copies its back buffer `Puffer` to the screen: exposing the window
// never recomputes anything.
class TNeuPaintbox : public QWidget {
  Q_OBJECT
 public:
  explicit TNeuPaintbox(QWidget* parent = nullptr);
  QImage Puffer;

 signals:
  void Resized();

 protected:
  void paintEvent(QPaintEvent*) override;
  void resizeEvent(QResizeEvent*) override;
};

// Folds repaint requests into one paint: RepaintGraph only starts the timer; when it fires, the
// paint runs and the next interval becomes half its measured time, 10 to 1000 ms, so slow
// paints space the next one further apart and dragging stays responsive on long logs.
class TRepaintSteuerung : public QObject {
  Q_OBJECT
 public:
  // `repaint` is the repaint itself (RepaintGraph_).
  explicit TRepaintSteuerung(std::function<void()> repaint, QObject* parent = nullptr);

  void RepaintGraph();
  QTimer IdleTimer1;

  // The clock that measures a paint; tests replace it.
  std::function<qint64()> Millisekunden;

 private:
  void IdleTimer1Timer();
  std::function<void()> repaint_;
};
