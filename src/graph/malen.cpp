#include "malen.h"

#include <QLocale>
#include <QPaintEngine>

#include "datumzeit.h"

bool KannClippen(const QPainter& p)
{
  const QPaintEngine* e = p.paintEngine();
  return !e || e->type() != QPaintEngine::SVG;
}

QFont GraphSchrift(int pixel)
{
  QFont f(QStringLiteral("DejaVu Sans"));
  f.setPixelSize(pixel);
  f.setStyleHint(QFont::SansSerif);
  return f;
}

QDateTime AlsQDateTime(TDateTime t)
{
  const TDatumZeit d = DecodeDateTime(t);
  return QDateTime(QDate(d.Jahr, d.Monat, d.Tag), QTime(d.Stunde, d.Minute, d.Sekunde, d.MSek));
}

QString DatumZeitText(TDateTime t)
{
  const QLocale l;
  const QDateTime dt = AlsQDateTime(t);
  QString s = l.toString(dt.date(), QLocale::ShortFormat);
  if (dt.time() != QTime(0, 0)) {
    // The long time format may carry a time zone ("t"); the log's times have none.
    QString zeit = l.timeFormat(QLocale::LongFormat);
    zeit.remove(QLatin1Char('t'));
    s += QLatin1Char(' ') + l.toString(dt.time(), zeit.trimmed());
  }
  return s;
}

char Dezimaltrenner()
{
  const QString d = QLocale().decimalPoint();
  return d.size() == 1 && d.at(0).unicode() < 128 ? static_cast<char>(d.at(0).unicode()) : '.';
}
