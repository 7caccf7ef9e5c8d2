/*
 * Turns dates, times, counts, shares, guide values and channel names into the texts the report
 * prints. Each function builds its QLocale from the default locale at the time of the call. The
 * date functions all pass the locale's short date pattern through VierstelligesJahr, so every date
 * has a four-digit year. BerichtDatumZeit and BerichtTagDatumZeit take their time pattern from
 * Zeitformat.
 */
#include "berichtformat.h"

#include <QLocale>
#include <QRegularExpression>
#include <cmath>

#include "malen.h"

namespace {

// A year of two digits would read as a century's: "yy" becomes "yyyy".
QString VierstelligesJahr(QString format)
{
  // The lookarounds stop a "yyyy" already in the pattern from matching, so it is never widened to
  // "yyyyyy".
  static const QRegularExpression jahr(QStringLiteral("(?<!y)yy(?!y)"));
  return format.replace(jahr, QStringLiteral("yyyy"));
}

// The long time without a zone ("HH:mm:ss t", es_ES "H:mm:ss (t)"): the log's times have none.
QString Zeitformat()
{
  // Takes the zone letter together with its leading blanks and optional brackets, so "HH:mm:ss t"
  // and "H:mm:ss (t)" each lose it whole.
  static const QRegularExpression zone(QStringLiteral("\\s*\\(?t\\)?"));
  return QLocale().timeFormat(QLocale::LongFormat).remove(zone).trimmed();
}

}  // namespace

QString BerichtDatum(const QDate& d)
{
  const QLocale l;
  return l.toString(d, VierstelligesJahr(l.dateFormat(QLocale::ShortFormat)));
}

QString BerichtDatumZeit(TDateTime t)
{
  const QDateTime dt = AlsQDateTime(t);
  return BerichtDatum(dt.date()) + QLatin1Char(' ') + QLocale().toString(dt.time(), Zeitformat());
}

QString BerichtTagDatumZeit(TDateTime t)
{
  const QDateTime dt = AlsQDateTime(t);
  return QLocale().dayName(dt.date().dayOfWeek(), QLocale::ShortFormat) + QStringLiteral(", ") +
         BerichtDatumZeit(t);
}

QString BerichtZeitpunkt(const QDateTime& t)
{
  return BerichtDatum(t.date()) + QLatin1Char(' ') + QLocale().toString(t.time(), QLocale::ShortFormat);
}

QString Ganzzahl(int64_t n) { return QLocale().toString(qlonglong(n)); }

QString Prozent(double prozent)
{
  const QLocale l;
  const auto text = [&l](double x) { return l.toString(x, 'f', 1) + QStringLiteral(" %"); };
  // The exact bounds are tested before the rounding ones. Examples with an English locale: 0.03
  // gives "< 0.1 %", 99.97 gives "> 99.9 %", and 12.345 gives "12.3 %".
  if (prozent <= 0) return QStringLiteral("0 %");
  if (prozent >= 100) return QStringLiteral("100 %");
  if (prozent < 0.05) return QStringLiteral("< ") + text(0.1);
  if (prozent >= 99.95) return QStringLiteral("> ") + text(99.9);
  return text(prozent);
}

QString Richtwert(double t)
{
  QLocale l;
  l.setNumberOptions(QLocale::OmitGroupSeparator);
  return l.toString(t, 'g', QLocale::FloatingPointShortest);
}

QString StundenBereich(const TStunden& s)
{
  const QLocale l;
  const auto zeit = [&l](int32_t ms) {
    return l.toString(QTime::fromMSecsSinceStartOfDay(ms), QLocale::ShortFormat);
  };
  return zeit(s.Von) + QChar(0x2013) + zeit(s.Bis);
}

QString KanalTitel(const TKanal& k)
{
  const QString einheit = Q(k.GetEinheit());
  return einheit.isEmpty() ? Q(k.GetName()) : Q(k.GetName()) + QStringLiteral(" [") + einheit + ']';
}
