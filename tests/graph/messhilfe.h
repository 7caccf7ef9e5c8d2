#pragma once
// Small measurements for the picture tests.

#include <QImage>
#include <QPainter>

#include "graph.h"
#include "messung.h"
#include "zahlformat.h"

// `kanaele` channels of `werte.size()` samples one second apart from 5 March 2024 10:00,
// all shown, every channel holding `werte`, unit `code`; the view covers everything.
inline void Fuelle(TMessung& m, int kanaele, const std::vector<float>& werte, char code = 'B')
{
  m.ClearKanaele();
  m.Zeiten.clear();
  const TDateTime t0 = EncodeDate(2024, 3, 5) + 10.0 / 24;
  for (size_t s = 0; s < werte.size(); ++s) m.Zeiten.push_back(t0 + s / 86400.0);
  for (int i = 0; i < kanaele; ++i) {
    auto k = std::make_unique<TKanal>("K" + std::to_string(i), code);
    k->SetAnzahl(static_cast<int32_t>(werte.size()));
    k->Werte = werte;
    k->Farbe = m.Farbtabelle[static_cast<size_t>(i)];
    m.KanalAnhaengen(std::move(k));
    m.Angezeigt[static_cast<size_t>(i)] = true;
  }
  m.ViewFrom = 0;
  m.ViewTo = static_cast<int32_t>(werte.size()) - 1;
  m.AktKanal = 0;
}

// Paints the graph as the screen does (after the statistics) into a w × h picture.
inline QImage Male(TMessung& m, int w, int h, TGraphOptionen o = {})
{
  QImage bild(w, h, QImage::Format_RGB32);
  bild.fill(Qt::gray);
  m.makestats(true, w);
  QPainter p(&bild);
  double yMax = 0, yMin = 0;
  PaintGraph(m, p, QRect(0, 0, w, h), o, yMax, yMin);
  return bild;
}

inline QRgb Rgb(TColor c) { return qRgb(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }
