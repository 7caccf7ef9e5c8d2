/*
 * Draws the measurement's graph and each displayed channel's statistics into white images or onto
 * a given painter, and puts images or text on the clipboard. GraphBild draws the graph alone.
 * MaleAlles splits the width between a statistics column and the graph in the ratio links:rechts.
 * MaleHistogramme stacks one block per displayed channel. Each image function paints a NeuesBild
 * through the matching drawing function, with interactivity switched off.
 */
#include "kopieren.h"

#include <QClipboard>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QPainter>

#include "bereich.h"
#include "malen.h"
#include "statistik.h"
#include "zahlformat.h"

namespace {

// 96 dpi, so that a word processor pastes the picture at its pixel size.
QImage NeuesBild(int w, int h)
{
  QImage bild(w, h, QImage::Format_RGB32);
  // 3780 dots per metre × 0.0254 m per inch ≈ 96 dpi.
  bild.setDotsPerMeterX(3780);
  bild.setDotsPerMeterY(3780);
  bild.fill(Qt::white);
  return bild;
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
  // o is a copy, so the caller's options keep their interactive setting.
  o.Interaktiv = false;
  // The y range filled in by PaintGraph is not used here.
  double yMax = 0, yMin = 0;
  QPainter p(&bild);
  PaintGraph(m, p, bild.rect(), o, yMax, yMin);
  return bild;
}

void MaleAlles(TMessung& m, QPainter& p, QSize groesse, int links, int rechts, TGraphOptionen o)
{
  const std::vector<int32_t> kanaele = AngezeigteKanaele(m);
  if (kanaele.empty() || groesse.isEmpty()) return;
  const int b = groesse.width(), h = groesse.height();
  const int summe = std::max(0, links) + std::max(0, rechts);
  // For example, b = 1200 with links 1 and rechts 3 gives l = 300. Negative weights count as 0,
  // and two zero weights give the graph the full width.
  const int l = summe > 0 ? NaechsteGanzzahl(double(b) * std::max(0, links) / summe) : 0;
  p.save();
  p.setFont(GraphSchrift(20));  // 15 points at 96 dpi
  p.setPen(Qt::white);
  p.drawRect(0, 0, b - 1, h - 1);
  p.setPen(Qt::black);
  const int n = static_cast<int>(kanaele.size());
  // Each channel gets h / n pixels of height, and the leftover pixels at the bottom stay empty.
  const int r = h / n;
  const int t = QFontMetrics(p.font()).height();
  for (int k = 0; k < n; ++k) {
    p.setBrush(Qt::NoBrush);
    p.setFont(GraphSchrift(20));
    p.setPen(Qt::black);
    Schreibe(p, 8, r * k, Q(m.Kanal(kanaele[size_t(k)])->GetName()));
    p.save();
    // Each statistics area lies below the channel's name, from r·k + t down to r·(k+1), with width
    // l.
    PaintStats(m, kanaele[size_t(k)], p, Feld(0, r * k + t, l, r * (k + 1)));
    p.restore();
  }
  o.Interaktiv = false;
  double yMax = 0, yMin = 0;
  PaintGraph(m, p, Feld(l, 0, b - 1, h - 1), o, yMax, yMin);
  p.restore();
}

QImage AllesBild(TMessung& m, int links, int rechts, TGraphOptionen o)
{
  if (AngezeigteKanaele(m).empty()) return {};
  QImage bild = NeuesBild(AllesBreite, AllesHoehe);
  QPainter p(&bild);
  MaleAlles(m, p, bild.size(), links, rechts, o);
  return bild;
}

QSize HistogrammGroesse(const TMessung& m, int breite)
{
  return {breite, HistoBlockHoehe * static_cast<int>(AngezeigteKanaele(m).size())};
}

void MaleHistogramme(TMessung& m, QPainter& p, QSize groesse, int graphBreite)
{
  const std::vector<int32_t> kanaele = AngezeigteKanaele(m);
  if (kanaele.empty() || groesse.isEmpty()) return;
  const int n = static_cast<int>(kanaele.size());
  const int block = groesse.height() / n, breite = groesse.width();
  // Statistics are recomputed only for a non-empty view, using a graph width of at least 1.
  if (m.ViewFrom < m.ViewTo) m.makestats(true, std::max(1, graphBreite));
  p.save();
  const QFont schrift = GraphSchrift();
  p.setFont(schrift);
  const int t = QFontMetrics(schrift).height();
  for (int k = 0; k < n; ++k) {
    p.setFont(schrift);
    p.setPen(Qt::black);
    Schreibe(p, 0, block * k, Q(m.Kanal(kanaele[size_t(k)])->GetName()));
    p.save();
    PaintStats(m, kanaele[size_t(k)], p, Feld(0, block * k + t, breite, block * (k + 1)));
    p.restore();
  }
  p.restore();
}

QImage HistogrammBild(TMessung& m, int breite, int graphBreite)
{
  const QSize groesse = HistogrammGroesse(m, breite);
  // The size is empty with no displayed channels or a width of 0 or less.
  if (groesse.isEmpty()) return {};
  QImage bild = NeuesBild(groesse.width(), groesse.height());
  QPainter p(&bild);
  MaleHistogramme(m, p, groesse, graphBreite);
  return bild;
}

void BildInZwischenablage(const QImage& bild)
{
  // A null image leaves the clipboard unchanged.
  if (!bild.isNull()) QGuiApplication::clipboard()->setImage(bild);
}

void TextInZwischenablage(const std::string& text)
{
  QGuiApplication::clipboard()->setText(Q(text));
}
