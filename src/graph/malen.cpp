#include "malen.h"

#include <QLocale>
#include <QPaintEngine>
#include <cmath>

#include "datumzeit.h"
#include "kurve.h"
#include "zahlformat.h"

bool KannClippen(const QPainter& p)
{
  const QPaintEngine* e = p.paintEngine();
  return !e || e->type() != QPaintEngine::SVG;
}

namespace {
bool ungeformt = false;
}

QFont GraphSchrift(int pixel)
{
  QFont f(QStringLiteral("DejaVu Sans"));
  f.setPixelSize(pixel);
  f.setStyleHint(QFont::SansSerif);
  if (ungeformt) f.setStyleStrategy(QFont::PreferNoShaping);
  return f;
}

TSchriftWieGetippt::TSchriftWieGetippt() : vorher_(ungeformt) { ungeformt = true; }

TSchriftWieGetippt::~TSchriftWieGetippt() { ungeformt = vorher_; }

QDateTime AlsQDateTime(TDateTime t)
{
  const TDatumZeit d = DecodeDateTime(t);
  return QDateTime(QDate(d.Jahr, d.Monat, d.Tag), QTime(d.Stunde, d.Minute, d.Sekunde, d.MSek));
}

namespace {
QString DatumUndZeit(const QDateTime& dt, bool mitZeit)
{
  const QLocale l;
  QString s = l.toString(dt.date(), QLocale::ShortFormat);
  if (mitZeit) {
    // The long time format may carry a time zone ("t"); the log's times have none.
    QString zeit = l.timeFormat(QLocale::LongFormat);
    zeit.remove(QLatin1Char('t'));
    s += QLatin1Char(' ') + l.toString(dt.time(), zeit.trimmed());
  }
  return s;
}
}  // namespace

QString DatumZeitText(TDateTime t)
{
  const QDateTime dt = AlsQDateTime(t);
  return DatumUndZeit(dt, dt.time() != QTime(0, 0));
}

QString DatumZeitZehntel(TDateTime t)
{
  // The second and its tenth from one rounding: 09:59:59.96 is 10:00:00,0, not 09:59:59,0.
  const double gerundet = std::isfinite(t) ? NaechsteGanzzahl64(t * 864000) / 864000.0 : t;
  const QDateTime dt = AlsQDateTime(gerundet);
  // A tenth after a date alone would read as a fraction of it: midnight is written out.
  return DatumUndZeit(dt, true) + QLatin1Char(',') + QString::number(dt.time().msec() / 100);
}

char Dezimaltrenner()
{
  const QString d = QLocale().decimalPoint();
  return d.size() == 1 && d.at(0).unicode() < 128 ? static_cast<char>(d.at(0).unicode()) : '.';
}

void Umrahme(QPainter& p, const QRect& feld, const QColor& farbe)
{
  QRect bereich(QPoint(0, 0), QSize(p.device()->width(), p.device()->height()));
  if (p.hasClipping()) {
    const QRegion r = p.clipRegion();
    bereich = r.rectCount() == 1 ? bereich.intersected(r.boundingRect()) : QRect();
  }
  // Partly clipped, Qt's frame loses a corner pixel: then the frame is drawn as Qt draws it.
  if (feld.width() >= 2 && feld.height() >= 2 && bereich.contains(feld) && PixelGenau(p)) {
    const int l = feld.left(), t = feld.top(), w = feld.width(), h = feld.height();
    p.fillRect(QRect(l, t, w, 1), farbe);
    p.fillRect(QRect(l, t + h - 1, w, 1), farbe);
    p.fillRect(QRect(l, t, 1, h), farbe);
    p.fillRect(QRect(l + w - 1, t, 1, h), farbe);
    return;
  }
  p.setPen(QPen(farbe, 1));
  p.drawRect(feld.adjusted(0, 0, -1, -1));
}

TTexte::TEintrag& TTexte::Eintrag(const QString& s)
{
  auto it = texte_.find(s);
  if (it == texte_.end()) {
    TEintrag e;
    e.breite = fm_.horizontalAdvance(s);
    it = texte_.insert(s, e);
  }
  return *it;
}

void TTexte::Schreibe(QPainter& p, int x, int y, const QString& s)
{
  TEintrag& e = Eintrag(s);
  if (!e.satz) {
    e.satz.emplace(s);
    e.satz->setTextFormat(Qt::PlainText);
    e.satz->prepare(QTransform(), font_);
  }
  p.drawStaticText(QPoint(x, y), *e.satz);
}
