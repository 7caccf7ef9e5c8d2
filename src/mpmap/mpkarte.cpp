#include "mpkarte.h"

#include <QFontMetrics>
#include <QLocale>
#include <QPainter>
#include <atomic>
#include <cmath>

#include "malen.h"
#include "mpfuellen.h"
#include "zahlformat.h"

namespace {

std::atomic<uint64_t> gerendert{0};

constexpr double Lage9[9][2] = {{0, 0},   {0.5, 0}, {1, 0},   {0, 0.5}, {0.5, 0.5},
                                {1, 0.5}, {0, 1},   {0.5, 1}, {1, 1}};
constexpr double Lage4[4][2] = {{1, 0}, {0, 1.0 / 3}, {1, 2.0 / 3}, {0, 1}};
constexpr double Lage6[6][2] = {{0.85, 0},     {0.85, 0.393}, {0.85, 0.607},
                                {0.15, 0.393}, {0.15, 0.607}, {0.15, 1}};

QString WertText(const TMPDataSet& ds, double x, char trenner)
{
  return QString::fromStdString(ds.FormatWert(x, trenner));
}

// A text on a white box centred at (x, y).
void Beschriftung(QPainter& p, int x, int y, const QString& text)
{
  const QFontMetrics fm(p.font());
  const int tw = fm.horizontalAdvance(text), th = fm.height();
  const QRect box(QPoint(x - tw / 2, y - th / 2), QPoint(x + tw / 2, y + th / 2));
  p.fillRect(box, Qt::white);
  p.drawText(QRect(box.left(), box.top(), tw, th), Qt::AlignLeft | Qt::AlignTop, text);
}

}  // namespace

QFont MPNormalschrift() { return GraphSchrift(13); }

QFont MPPunktschrift() { return GraphSchrift(27); }

char MPDezimaltrenner()
{
  const QString s = QLocale().decimalPoint();
  if (s.size() == 1 && s[0].unicode() > 32 && s[0].unicode() < 127)
    return static_cast<char>(s[0].unicode());
  return '.';
}

bool MPPunktlage(int punktzahl, int punkt, double& fx, double& fy)
{
  const double(*lage)[2] = nullptr;
  int n = 0;
  switch (punktzahl) {
    case 9:
      lage = Lage9, n = 9;
      break;
    case 4:
      lage = Lage4, n = 4;
      break;
    case 6:
      lage = Lage6, n = 6;
      break;
    default:
      return false;
  }
  if (punkt < 0 || punkt >= n) return false;
  fx = lage[punkt][0];
  fy = lage[punkt][1];
  return true;
}

TMPAufteilung MPAufteilung(const TMPDataSet& ds, int w, int h)
{
  const QFontMetrics gross(MPPunktschrift()), normal(MPNormalschrift());
  const int hh = gross.height() / 2;
  TMPAufteilung a;
  a.Karte = {NaechsteGanzzahl(w * 0.25), hh, NaechsteGanzzahl(w * 0.75), h - hh};
  // The bar stands at the right edge, its labels left of it.
  const int balken = std::max(6, normal.horizontalAdvance(QStringLiteral("0000")) / 3);
  a.Legende = {w - balken - 1, hh, w - 1, h - hh};
  a.LegendeTextRechts = a.Legende.Left - 3;

  // The map ends early enough that every point value (centred on its place, as Beschriftung
  // writes it) stays clear of the threshold labels beside the bar.
  const char trenner = MPDezimaltrenner();
  int labelsLinks = a.LegendeTextRechts;
  for (int k = 1; k <= 3; ++k) {
    const int tw = normal.horizontalAdvance(WertText(ds, ds.Schwelle(k), trenner));
    labelsLinks = std::min(labelsLinks, a.LegendeTextRechts - 2 * (tw / 2));
  }
  constexpr int Abstand = 4;
  const int links = a.Karte.Left;
  double fx = 0, fy = 0;
  for (int i = 0; MPPunktlage(ds.Punktzahl, i, fx, fy); ++i) {
    if (fx <= 0) continue;
    const int tw = gross.horizontalAdvance(WertText(ds, ds.RelWert(i), trenner));
    const double platz = labelsLinks - Abstand - (tw / 2 + 1) - links;
    a.Karte.Right = std::min(a.Karte.Right, links + static_cast<int>(std::floor(platz / fx)));
  }
  a.Karte.Right = std::max(a.Karte.Right, links + 1);
  return a;
}

QImage MPKarteFuellung(const TMPDataSet& ds, QSize groesse)
{
  gerendert.fetch_add(1, std::memory_order_relaxed);
  QImage bild(groesse, QImage::Format_RGB32);
  bild.fill(Qt::white);
  if (groesse.isEmpty()) return bild;
  const TMPAufteilung a = MPAufteilung(ds, groesse.width(), groesse.height());
  const TMPFarbskala skala = ds.Farbskala();
  const int n = ds.Punktzahl;
  if (n == 9) Karte9(bild, ds, skala, a.Karte);
  if (n == 4) Karte4(bild, ds, skala, a.Karte);
  if (n == 6) Karte6(bild, ds, skala, a.Karte);
  LegendeFuellen(bild, skala, ds, a.Legende);
  return bild;
}

void MPKarteBeschriften(QPainter& p, const TMPDataSet& ds, QSize groesse)
{
  if (groesse.isEmpty()) return;
  const TMPAufteilung a = MPAufteilung(ds, groesse.width(), groesse.height());
  const int n = ds.Punktzahl;
  p.save();
  p.setPen(Qt::black);
  p.setRenderHint(QPainter::TextAntialiasing, true);
  if (n == 4) Karte4Linien(p, a.Karte);
  if (n == 6) Karte6Linien(p, a.Karte);

  const char trenner = MPDezimaltrenner();
  p.setFont(MPNormalschrift());
  const QFontMetrics fm(p.font());
  const int band = (a.Legende.Bottom - a.Legende.Top) / 4;
  for (int k = 1; k <= 3; ++k) {
    const QString text = WertText(ds, ds.Schwelle(4 - k), trenner);
    const int tw = fm.horizontalAdvance(text);
    Beschriftung(p, a.LegendeTextRechts - tw / 2, a.Legende.Top + k * band, text);
  }

  // Point values last, so that nothing covers them.
  p.setFont(MPPunktschrift());
  const TRect& m = a.Karte;
  double fx = 0, fy = 0;
  for (int i = 0; MPPunktlage(n, i, fx, fy); ++i) {
    const int x = NaechsteGanzzahl(m.Left + fx * (m.Right - m.Left));
    const int y = NaechsteGanzzahl(m.Top + fy * (m.Bottom - m.Top));
    Beschriftung(p, x, y, WertText(ds, ds.RelWert(i), trenner));
  }
  p.restore();
}

QImage MPKarteRendern(const TMPDataSet& ds, QSize groesse)
{
  QImage bild = MPKarteFuellung(ds, groesse);
  if (groesse.isEmpty()) return bild;
  QPainter p(&bild);
  MPKarteBeschriften(p, ds, groesse);
  return bild;
}

void ZeichnenVektor(const TMPDataSet& ds, QPainter& p, const QRect& q)
{
  if (q.width() <= 0 || q.height() <= 0) return;
  p.drawImage(q.topLeft(), MPKarteFuellung(ds, q.size()));
  p.save();
  p.translate(q.topLeft());
  MPKarteBeschriften(p, ds, q.size());
  p.restore();
}

uint64_t MPKartenGerendert()
{
  return gerendert.load(std::memory_order_relaxed);
}

bool TMPBild::Aktuell(const TMPDataSet& ds, QSize groesse) const
{
  return !bild_.isNull() && bild_.size() == groesse && stand_ == ds.Stand() &&
         punktzahl_ == ds.Punktzahl;
}

void Zeichnen(const TMPDataSet& ds, TMPBild& bild, QPainter& p, const QRect& q)
{
  if (q.width() <= 0 || q.height() <= 0) return;
  if (!bild.Aktuell(ds, q.size())) {
    bild.bild_ = MPKarteRendern(ds, q.size());
    bild.stand_ = ds.Stand();
    bild.punktzahl_ = ds.Punktzahl;
  }
  p.drawImage(q.topLeft(), bild.bild_);
}
