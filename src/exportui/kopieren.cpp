#include "kopieren.h"

#include <QClipboard>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QPainter>

#include "malen.h"
#include "statistik.h"
#include "zahlformat.h"

namespace {

// 96 dpi, so that a word processor pastes the picture at its pixel size.
QImage NeuesBild(int w, int h)
{
  QImage bild(w, h, QImage::Format_RGB32);
  bild.setDotsPerMeterX(3780);
  bild.setDotsPerMeterY(3780);
  bild.fill(Qt::white);
  return bild;
}

std::vector<int32_t> AngezeigteKanaele(const TMessung& m)
{
  std::vector<int32_t> k;
  for (int32_t i = 0; i < m.KanalAnzahl() && i < MaxKanaele; ++i)
    if (m.Angezeigt[static_cast<size_t>(i)]) k.push_back(i);
  return k;
}

void Schreibe(QPainter& p, int x, int y, const QString& text)
{
  p.drawText(x, y + QFontMetrics(p.font()).ascent(), text);
}

}  // namespace

QImage GraphBild(TMessung& m, QSize groesse, TGraphOptionen o)
{
  if (groesse.isEmpty()) return {};
  QImage bild = NeuesBild(groesse.width(), groesse.height());
  o.Interaktiv = false;
  double yMax = 0, yMin = 0;
  QPainter p(&bild);
  PaintGraph(m, p, bild.rect(), o, yMax, yMin);
  return bild;
}

QImage AllesBild(TMessung& m, int links, int rechts, TGraphOptionen o)
{
  const std::vector<int32_t> kanaele = AngezeigteKanaele(m);
  if (kanaele.empty()) return {};
  QImage bild = NeuesBild(AllesBreite, AllesHoehe);
  const int summe = std::max(0, links) + std::max(0, rechts);
  const int l = summe > 0 ? NaechsteGanzzahl(double(AllesBreite) * std::max(0, links) / summe) : 0;
  QPainter p(&bild);
  p.setFont(GraphSchrift(20));  // 15 points at 96 dpi
  p.setPen(Qt::white);
  p.drawRect(0, 0, AllesBreite - 1, AllesHoehe - 1);
  p.setPen(Qt::black);
  const int n = static_cast<int>(kanaele.size());
  const int r = AllesHoehe / n;
  const int t = QFontMetrics(p.font()).height();
  for (int k = 0; k < n; ++k) {
    p.setBrush(Qt::NoBrush);
    p.setFont(GraphSchrift(20));
    p.setPen(Qt::black);
    Schreibe(p, 8, r * k, Q(m.Kanal(kanaele[size_t(k)])->GetName()));
    p.save();
    PaintStats(m, kanaele[size_t(k)], p, Feld(0, r * k + t, l, r * (k + 1)));
    p.restore();
  }
  o.Interaktiv = false;
  double yMax = 0, yMin = 0;
  PaintGraph(m, p, Feld(l, 0, AllesBreite - 1, AllesHoehe - 1), o, yMax, yMin);
  return bild;
}

QImage HistogrammBild(TMessung& m, int breite, int graphBreite)
{
  const std::vector<int32_t> kanaele = AngezeigteKanaele(m);
  if (kanaele.empty() || breite <= 0) return {};
  const int n = static_cast<int>(kanaele.size());
  QImage bild = NeuesBild(breite, HistoBlockHoehe * n);
  if (m.ViewFrom < m.ViewTo) m.makestats(true, std::max(1, graphBreite));
  QPainter p(&bild);
  const QFont schrift = GraphSchrift();
  p.setFont(schrift);
  const int t = QFontMetrics(schrift).height();
  for (int k = 0; k < n; ++k) {
    p.setFont(schrift);
    p.setPen(Qt::black);
    Schreibe(p, 0, HistoBlockHoehe * k, Q(m.Kanal(kanaele[size_t(k)])->GetName()));
    p.save();
    PaintStats(m, kanaele[size_t(k)], p,
               Feld(0, HistoBlockHoehe * k + t, breite, HistoBlockHoehe * (k + 1)));
    p.restore();
  }
  return bild;
}

void BildInZwischenablage(const QImage& bild)
{
  if (!bild.isNull()) QGuiApplication::clipboard()->setImage(bild);
}

void TextInZwischenablage(const std::string& text)
{
  QGuiApplication::clipboard()->setText(QString::fromStdString(text));
}
