#include "fensterlage.h"

#include <QEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <cstdint>

namespace {

// A rectangle in 64 bits, corners inclusive as in QRect: a hand-edited file may put them at the
// ends of int, where QRect's own width() and moves overflow.
struct TFeld {
  int64_t l = 0, t = 0, r = -1, b = -1;
  int64_t Breite() const { return r - l + 1; }
  int64_t Hoehe() const { return b - t + 1; }
};

int64_t Ueberlappung(const TFeld& a, const QRect& s)
{
  const int64_t w = std::min<int64_t>(a.r, s.right()) - std::max<int64_t>(a.l, s.left()) + 1;
  const int64_t h = std::min<int64_t>(a.b, s.bottom()) - std::max<int64_t>(a.t, s.top()) + 1;
  return w > 0 && h > 0 ? w * h : 0;
}

// From `von` by as much as fits into [lo, lo + platz - laenge]; at lo when it does not fit.
int64_t Eingepasst(int64_t von, int64_t lo, int64_t platz, int64_t laenge)
{
  return std::max(lo, std::min(von, lo + platz - laenge));
}

}  // namespace

QRect SichtbareGeometrie(const QRect& gespeichert, const QList<QRect>& bildschirme,
                         const QSize& vorgabe, const QSize& minimum, const QMargins& rahmen)
{
  QList<QRect> schirme;
  for (const QRect& s : bildschirme)
    if (s.isValid() && !s.isEmpty()) schirme << s;
  if (schirme.isEmpty()) return QRect(QPoint(0, 0), vorgabe);

  const int64_t rl = std::max(0, rahmen.left()), rt = std::max(0, rahmen.top()),
                rr = std::max(0, rahmen.right()), rb = std::max(0, rahmen.bottom());
  const TFeld innen{gespeichert.left(), gespeichert.top(), gespeichert.right(), gespeichert.bottom()};
  const bool gueltig = innen.Breite() > 0 && innen.Hoehe() > 0;
  const TFeld aussen{innen.l - rl, innen.t - rt, innen.r + rr, innen.b + rb};
  QRect schirm = schirme.first();
  int64_t beste = 0;
  if (gueltig)
    for (const QRect& s : schirme)
      if (Ueberlappung(aussen, s) > beste) beste = Ueberlappung(aussen, s), schirm = s;

  // The size: at least the minimum, at most what the screen holds beside the frame.
  const int64_t maxB = std::max<int64_t>(1, schirm.width() - rl - rr);
  const int64_t maxH = std::max<int64_t>(1, schirm.height() - rt - rb);
  int64_t b = gueltig ? innen.Breite() : vorgabe.width();
  int64_t h = gueltig ? innen.Hoehe() : vorgabe.height();
  b = std::min(std::max<int64_t>(b, minimum.width()), maxB);
  h = std::min(std::max<int64_t>(h, minimum.height()), maxH);

  // The frame wholly on the screen: pushed back over the right and bottom edges, then the left
  // and top, so that the title bar stays reachable.
  const int64_t fb = b + rl + rr, fh = h + rt + rb;
  int64_t x = schirm.left() + (schirm.width() - fb) / 2;
  int64_t y = schirm.top() + (schirm.height() - fh) / 2;
  if (beste > 0) x = aussen.l, y = aussen.t;
  x = Eingepasst(x, schirm.left(), schirm.width(), fb);
  y = Eingepasst(y, schirm.top(), schirm.height(), fh);
  return QRect(int(x + rl), int(y + rt), int(b), int(h));
}

QMargins Fensterrahmen(const QWidget& fenster)
{
  const QWindow* w = fenster.windowHandle();
  return w ? w->frameMargins() : QMargins();
}

QList<QRect> Bildschirmflaechen()
{
  QList<QRect> schirme;
  for (const QScreen* s : QGuiApplication::screens()) schirme << s->availableGeometry();
  return schirme;
}

namespace {

// Waits for the window's first exposure, then places it once with its frame.
class TPlatzierer : public QObject {
 public:
  TPlatzierer(QWidget* fenster, const QSize& minimum)
      : QObject(fenster), fenster_(fenster), minimum_(minimum)
  {
    fenster->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* o, QEvent* e) override
  {
    if (o == fenster_ && e->type() == QEvent::Show && fenster_->windowHandle()) {
      if (fenster_->windowHandle() != beobachtet_) {
        beobachtet_ = fenster_->windowHandle();
        beobachtet_->installEventFilter(this);
      }
    } else if (o == beobachtet_ && e->type() == QEvent::Expose && beobachtet_->isExposed() &&
               !geplant_) {
      // Not inside the expose itself: a new geometry there would expose the window again.
      geplant_ = true;
      QTimer::singleShot(0, this, [this] { Platzieren(); });
    }
    return false;
  }

 private:
  void Platzieren()
  {
    QWidget* f = fenster_;
    const Qt::WindowStates voll = Qt::WindowMaximized | Qt::WindowFullScreen | Qt::WindowMinimized;
    if (f && f->isVisible() && !(f->windowState() & voll)) {
      const QRect lage =
          SichtbareGeometrie(f->geometry(), Bildschirmflaechen(), f->size(), minimum_, Fensterrahmen(*f));
      if (lage != f->geometry()) f->setGeometry(lage);
    }
    if (beobachtet_) beobachtet_->removeEventFilter(this);
    if (f) f->removeEventFilter(this);
    deleteLater();
  }

  QPointer<QWidget> fenster_;
  QPointer<QWindow> beobachtet_;
  QSize minimum_;
  bool geplant_ = false;
};

}  // namespace

void NachDemZeigenPlatzieren(QWidget* fenster, const QSize& minimum)
{
  if (fenster) new TPlatzierer(fenster, minimum);
}

QList<int> SplitterGroessen(const QVariant& wert)
{
  const QVariantList roh = wert.toList();
  if (roh.size() != 2) return {};
  QList<int> groessen;
  int64_t summe = 0;
  for (const QVariant& v : roh) {
    bool ok = false;
    const int g = v.toString().trimmed().toInt(&ok);
    if (!ok || g < 0) return {};
    groessen << g;
    summe += g;
  }
  // The splitter adds them up in int: far beyond any screen they overflow there.
  if (summe == 0 || summe > SplitterSummeMax) return {};
  return groessen;
}
