#include <QtTest>

#include "kommentar.h"
#include "kommentarlabels.h"
#include "malen.h"
#include "messhilfe.h"
#include "sprache.h"

namespace {
QRgb Weiss() { return qRgb(255, 255, 255); }

// A quiet recording from the first sample, `sekunden` long.
std::unique_ptr<TWaveFile> Aufnahme(const TMessung& m, int sekunden)
{
  auto c = std::make_unique<TRIFFchunk>();
  c->Formatcode = 1;
  c->Kanalzahl = 1;
  c->Bits = 8;
  c->Abtastrate = 100;
  c->Samples.assign(size_t(sekunden) * 100, 128);
  return std::make_unique<TWaveFile>(std::move(c), "ton.wav", m.Zeiten.front());
}
}  // namespace

class TestGraph : public QObject {
  Q_OBJECT
 private slots:
  void emptyViewIsACross()
  {
    TMessung m(1);
    const QImage b = Male(m, 200, 100);
    QCOMPARE(b.pixel(0, 0), qRgb(0, 0, 0));
    QCOMPARE(b.pixel(199, 99), qRgb(0, 0, 0));
    QCOMPARE(b.pixel(199, 0), qRgb(0, 0, 0));
    QCOMPARE(b.pixel(100, 10), Weiss());
  }

  // A single sample has no curve: the screen keeps the plain cross (its time is in the status
  // bar), a picture for a file writes the time under the crossing.
  void singleSample()
  {
    TMessung m(1);
    Fuelle(m, 2, {7});
    TGraphOptionen export_;
    export_.Interaktiv = false;
    const QImage bild = Male(m, 400, 200, export_), schirm = Male(m, 400, 200);
    QCOMPARE(schirm.pixel(0, 0), qRgb(0, 0, 0));
    QCOMPARE(bild.pixel(0, 0), qRgb(0, 0, 0));
    // The band of the time label: left of the middle, clear of the diagonals.
    auto dunkel = [](const QImage& b) {
      int n = 0;
      for (int y = 170; y < 200; ++y)
        for (int x = 150; x < 250; ++x) n += qGray(b.pixel(x, y)) < 128;
      return n;
    };
    QCOMPARE(dunkel(schirm), 0);
    QVERIFY2(dunkel(bild) > 20, qPrintable(QString::number(dunkel(bild))));
  }

  void yScale_data()
  {
    QTest::addColumn<float>("wert");
    QTest::addColumn<int>("manuell");
    QTest::addColumn<double>("oben");
    QTest::newRow("37 -> 50") << 37.f << -1 << 50.0;
    QTest::newRow("tiny -> 10") << 0.05f << -1 << 10.0;
    QTest::newRow("negative magnitude") << -130.f << -1 << 200.0;
    QTest::newRow("beyond the steps") << 250000.f << -1 << 250000.0;
    QTest::newRow("manual") << 37.f << 40 << 40.0;
    QTest::newRow("manual below 1 is automatic") << 37.f << 0 << 50.0;
  }
  void yScale()
  {
    QFETCH(float, wert);
    QFETCH(int, manuell);
    QFETCH(double, oben);
    TMessung m(1);
    Fuelle(m, 1, {0, wert, wert / 2});
    m.makestats(false, 100);
    QCOMPARE(YSkalaOben(m, manuell), oben);
    m.Angezeigt[0] = false;  // hidden channels do not count
    if (manuell < 1) QCOMPARE(YSkalaOben(m, manuell), 10.0);
  }

  // 37 nT on a 0..50 axis, 500 pixels high: the green band reaches 200 pixels up (20 nT), the
  // yellow band fills the rest; T2 = 100 lies above the top.
  void bands()
  {
    TMessung m(1);
    Fuelle(m, 1, std::vector<float>(50, 37.f));
    const QImage b = Male(m, 400, 500);
    QCOMPARE(b.pixel(200, 305), Rgb(Bandfarbe(0)));
    QCOMPARE(b.pixel(200, 295), Rgb(Bandfarbe(1)));
    QCOMPARE(b.pixel(200, 5), Rgb(Bandfarbe(1)));

    TGraphOptionen weiss;
    weiss.HintergrundWeiss = true;
    QCOMPARE(Male(m, 400, 500, weiss).pixel(200, 305), Weiss());

    Fuelle(m, 1, std::vector<float>(50, 37.f), 'f');  // Hz has no guide values
    QCOMPARE(Male(m, 400, 500).pixel(200, 305), Weiss());

    // With 600 V the bands of V reach 100, 500 (and 2000 above the 1000 top).
    Fuelle(m, 1, std::vector<float>(50, 600.f), 'u');
    const QImage v = Male(m, 400, 500);
    QCOMPARE(v.pixel(200, 455), Rgb(Bandfarbe(0)));  // below 100 V = 50 px
    QCOMPARE(v.pixel(200, 255), Rgb(Bandfarbe(1)));  // 100..500 V = 50..250 px
    QCOMPARE(v.pixel(200, 245), Rgb(Bandfarbe(2)));  // 500..1000 V
  }

  void axisChannelIsCurrentOrFirstShown()
  {
    TMessung m(1);
    Fuelle(m, 2, std::vector<float>(50, 37.f));
    m.Kanal(1)->SetEinheitCode('f');
    m.AktKanal = 1;  // shown, in Hz: white
    QCOMPARE(Male(m, 400, 500).pixel(200, 305), Weiss());
    m.Angezeigt[1] = false;  // current but hidden: the first shown channel decides
    QCOMPARE(Male(m, 400, 500).pixel(200, 305), Rgb(Bandfarbe(0)));
  }

  // Four channels with the edge display: the plot starts 28 pixels down; every channel's marks
  // fill its own 7-pixel strip, the current channel's five pixels wide.
  void edgeBand()
  {
    std::vector<float> werte(400, 0.f);
    werte[201] = 50;
    TMessung m(1);
    Fuelle(m, 4, werte);
    for (int i = 0; i < 4; ++i) {
      m.Kanal(i)->StatParams.Art = fs_absAnst;
      m.Kanal(i)->StatParams.Schwelle = 10;
    }
    m.AktKanal = 2;
    TGraphOptionen o;
    o.MitFlanken = true;
    const QImage b = Male(m, 400, 300, o);
    QCOMPARE(m.Kanal(0)->Stats.Flanken.size(), size_t(399));
    const int x = NaechsteGanzzahl(201.0 / 399 * 400);  // over the edge's sample
    for (int i = 0; i < 4; ++i) {
      const QRgb farbe = Rgb(m.Kanal(i)->Farbe);
      QCOMPARE(b.pixel(x, 7 * i), farbe);
      QCOMPARE(b.pixel(x, 7 * i + 6), farbe);
      QCOMPARE(b.pixel(x + 2, 7 * i + 3), i == 2 ? farbe : Weiss());
      QCOMPARE(b.pixel(x - 3, 7 * i + 3), Weiss());
      QCOMPARE(b.pixel(x + 20, 7 * i + 3), Weiss());
    }
    QVERIFY(b.pixel(x + 20, 28) != Weiss());  // the plot's bands begin below the strips
  }

  // While a view's statistics are still being computed the scale comes from its samples: the
  // same as the finished statistics give, NaN and a faulty sample included.
  void yScaleBeforeTheStatistics_data()
  {
    QTest::addColumn<std::vector<float>>("werte");
    const float nan = std::numeric_limits<float>::quiet_NaN();
    QTest::newRow("largest inside") << std::vector<float>{900, 3, 37, 12, 8, 9, 11, 1, 2};
    QTest::newRow("negative largest") << std::vector<float>{900, 3, -130, 12, 8, 9, 11, 1, 2};
    QTest::newRow("beyond the steps") << std::vector<float>{1, 3, 250001, 12, 8, 9, 11, 1, 2};
    QTest::newRow("NaN inside") << std::vector<float>{900, 30, nan, 12, 8, 9, 11, 1, 2};
    QTest::newRow("NaN last") << std::vector<float>{900, 30, 60, 12, 8, 9, 11, 1, nan};
    QTest::newRow("long, NaN late") << [&] {
      std::vector<float> v(5000, 7.f);
      v[0] = 900, v[3000] = 45, v[4001] = nan;
      return v;
    }();
  }
  void yScaleBeforeTheStatistics()
  {
    QFETCH(std::vector<float>, werte);
    TMessung m(1);
    Fuelle(m, 1, werte);
    m.Kanal(0)->Marken[2] = 1;  // faulty samples count as in the statistics
    m.ViewFrom = 0;
    m.ViewTo = int32_t(werte.size()) - 1;
    m.makestats(false, 100);
    m.ViewFrom = 1;  // a new view, its statistics not yet there
    QVERIFY(!StatistikDerSicht(m, *m.Kanal(0)));
    const double vorher = YSkalaOben(m, -1);
    m.makestats(false, 100);
    QVERIFY(StatistikDerSicht(m, *m.Kanal(0)) || !m.Kanal(0)->StatsGueltig);
    QCOMPARE(vorher, YSkalaOben(m, -1));
  }

  // Edge marks of another range are not drawn: the strip stays white until the view's own.
  void edgeBandOnlyOfTheView()
  {
    std::vector<float> werte(400, 0.f);
    werte[201] = 50;
    TMessung m(1);
    Fuelle(m, 1, werte);
    m.Kanal(0)->StatParams.Art = fs_absAnst;
    m.Kanal(0)->StatParams.Schwelle = 10;
    TGraphOptionen o;
    o.MitFlanken = true;
    const int x = NaechsteGanzzahl(201.0 / 399 * 400);
    QCOMPARE(Male(m, 400, 300, o).pixel(x, 3), Rgb(m.Kanal(0)->Farbe));
    m.ViewFrom = 100;  // the marks above are those of 0..399
    QPainter p;
    QImage b(400, 300, QImage::Format_RGB32);
    b.fill(Qt::black);
    p.begin(&b);
    double a = 0, u = 0;
    PaintGraph(m, p, b.rect(), o, a, u);
    p.end();
    for (int px = 0; px < 400; ++px) QCOMPARE(b.pixel(px, 3), Weiss());
  }

  void titleMovesPlotUp()
  {
    TMessung m(1);
    Fuelle(m, 1, std::vector<float>(50, 37.f));
    m.Titel = "Eins,Zwei,Drei";
    const QImage b = Male(m, 400, 500);
    const int th = QFontMetrics(GraphSchrift()).height();
    const int plotUnten = 500 - 3 * th;
    // The title box is white; the green band ends where the title begins.
    QCOMPARE(b.pixel(5, 499), Weiss());
    QCOMPARE(b.pixel(5, plotUnten), Weiss());
    QCOMPARE(b.pixel(200, plotUnten - 2), Rgb(Bandfarbe(0)));
    // Text on the title lines, centred.
    bool dunkel = false;
    for (int x = 150; x < 250; ++x) dunkel |= qGray(b.pixel(x, plotUnten + th / 2)) < 128;
    QVERIFY(dunkel);
  }

  void valueLabels()
  {
    TMessung m(1);
    Fuelle(m, 1, std::vector<float>(50, 37.f));
    const QImage b = Male(m, 400, 500);
    // "   25" at half height on both edges, each on a white box.
    const QFontMetrics fm(GraphSchrift());
    const QString s = "   25";
    const QRect links(0, 250 - fm.height() / 2, fm.horizontalAdvance(s), fm.height());
    int schwarz = 0;
    for (int x = links.left(); x <= links.right(); ++x)
      for (int y = links.top(); y <= links.bottom(); ++y) schwarz += qGray(b.pixel(x, y)) < 100;
    QVERIFY(schwarz > 10);
    QCOMPARE(b.pixel(1, links.top() + 1), Weiss());  // the blanks stay white
    QCOMPARE(b.pixel(398, links.top() + 1), Weiss());
  }

  void valueLabelFormats()
  {
    QCOMPARE(QString::fromStdString(WertLabel(1, 50, 0, '.')), QString("    5"));
    QCOMPARE(QString::fromStdString(WertLabel(9, 50, 0, '.')), QString("   45"));
    QCOMPARE(QString::fromStdString(WertLabel(5, 20, 0, '.')), QString("   10"));
    QCOMPARE(QString::fromStdString(WertLabel(5, 10, 0, ',')), QString("  5,0"));
    QCOMPARE(QString::fromStdString(WertLabel(3, 1, 0, '.')), QString("  0.3"));
  }

  void commentLabels()
  {
    TMessung m(1);
    Fuelle(m, 1, std::vector<float>(101, 37.f));
    m.AddKommentar(KommentarKodieren("Hallo\nWelt\n"), 50);
    m.AddKommentar(KommentarKodieren("am Rand"), 0);       // at ViewFrom: kept inside the plot
    m.AddKommentar("Cerste,zweite", 25);
    m.AddKommentar("", 75);                                // removed
    m.AddKommentar("Aaufnahme.wav", 80);
    m.Kommentare[3].Box = TRect{1, 2, 3, 4};
    // High enough that the first row stands clear of the value labels at the left edge.
    const QImage b = Male(m, 400, 600);
    const QFontMetrics fm(GraphSchrift());
    const TRect box = m.Kommentare[0].Box;
    const int x = 200;
    QCOMPARE(box.Left, x - fm.horizontalAdvance("Hallo") / 2 - 4);
    QCOMPARE(box.Top, 6);
    QCOMPARE(box.Bottom, 10 + 2 * fm.height() + 4);
    QCOMPARE(b.pixel(x - 4, box.Bottom), qRgb(0, 0, 0));  // the "V" under the box
    QCOMPARE(b.pixel(x, box.Bottom + 4), qRgb(0, 0, 0));
    QCOMPARE(b.pixel(box.Left, box.Top + 1), qRgb(0, 0, 0));  // the frame
    QCOMPARE(m.Kommentare[1].Box.Left, 0);
    QCOMPARE(m.Kommentare[1].Box.Top, 6);
    QCOMPARE(m.Kommentare[2].Box.Top, 6);
    QCOMPARE(m.Kommentare[2].Box.Bottom, 10 + 2 * fm.height() + 4);
    QCOMPARE(m.Kommentare[3].Box, LeeresRechteck);
    QCOMPARE(m.Kommentare[4].Box.Top, 100);

    // Painting for the clipboard stores nothing.
    m.Kommentare[0].Box = TRect{1, 1, 1, 1};
    TGraphOptionen export_;
    export_.Interaktiv = false;
    Male(m, 400, 300, export_);
    QCOMPARE(m.Kommentare[0].Box, (TRect{1, 1, 1, 1}));
  }

  // Many labels in rows, narrowed, repeated and different texts, some at the plot's edges: the
  // labels' pixels are those of Qt's plain rectangles, lines and texts.
  void commentLabelsAsPlainDrawing()
  {
    TMessung m(1);
    Fuelle(m, 1, std::vector<float>(1001, 37.f));
    const std::vector<std::string> texte = {
        KommentarKodieren("Kommentar"), KommentarKodieren("Hallo\nWelt\n"), "Cerste,zweite",
        KommentarKodieren("Überprüfung Äpfel"), KommentarKodieren("AVAWA\r\n\r\nyj"), "Cx",
        KommentarKodieren("Messpunkt am Fenster 12")};
    int32_t pos = 0;
    // Dense on the left (markers), sparser on the right (shared rows).
    for (size_t i = 0; pos <= 1000; ++i, pos += pos < 500 ? 1 + int32_t(i * 7 % 13) : 60)
      m.AddKommentar(texte[i % texte.size()], pos);
    const QRect plot(0, 0, 400, 300);
    TTexte schrift(GraphSchrift());
    const std::vector<TKommentarLabel> labels =
        PlatziereKommentare(m, schrift, plot, {QRect(340, 4, 56, 30)});
    QVERIFY(std::any_of(labels.begin(), labels.end(),
                        [](const TKommentarLabel& l) { return l.Platz.Gekuerzt; }));
    QVERIFY(std::any_of(labels.begin(), labels.end(),
                        [](const TKommentarLabel& l) { return l.Platz.Zeile == 2; }));

    QImage bild(400, 300, QImage::Format_RGB32), erwartet(400, 300, QImage::Format_RGB32);
    bild.fill(Qt::yellow);
    erwartet.fill(Qt::yellow);
    {
      QPainter p(&bild);
      p.setFont(GraphSchrift());
      MaleKommentare(p, schrift, labels, plot);
    }
    QPainter p(&erwartet);
    p.setFont(GraphSchrift());
    const QFontMetrics fm(p.font());
    QVERIFY(std::any_of(labels.begin(), labels.end(), [](const TKommentarLabel& l) {
      return l.Platz.Zeile < 0 && l.Platz.Box.Right > l.Platz.Box.Left;
    }));
    for (const TKommentarLabel& l : labels) {
      const TRect& b = l.Platz.Box;
      if (l.Platz.Zeile < 0) {
        // Only the marker: a triangle pointing down at the sample.
        if (b.Right <= b.Left) continue;
        const QPointF ecken[] = {QPointF(b.Left, b.Top), QPointF(b.Right, b.Top),
                                 QPointF(std::clamp(l.X, 0, 399) + 0.5, b.Bottom)};
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::black);
        p.drawPolygon(ecken, 3);
        p.setBrush(Qt::NoBrush);
        continue;
      }
      const QRect box = Feld(b.Left, b.Top, b.Right, b.Bottom);
      p.fillRect(box, Qt::white);
      p.setPen(QPen(Qt::black, 1));
      p.drawRect(box.adjusted(0, 0, -1, -1));
      int y = b.Top + 4;
      for (const QString& z : l.Zeilen) {
        p.drawText((b.Left + b.Right) / 2 - fm.horizontalAdvance(z) / 2, y + fm.ascent(), z);
        y += fm.height();
      }
      const int xv = std::clamp(l.X, 0, 399);
      p.drawLine(std::max(0, xv - 4), b.Bottom, xv, b.Bottom + 4);
      p.drawLine(xv, b.Bottom + 4, std::min(399, xv + 4), b.Bottom);
    }
    p.end();
    QCOMPARE(bild, erwartet);
  }

  // The dotted grid lines are the pixels of a dotted pen, wherever they start and end, also
  // partly outside the picture.
  void dottedLines_data()
  {
    QTest::addColumn<int>("links");
    QTest::addColumn<int>("rechts");
    QTest::newRow("whole width") << 0 << 299;
    QTest::newRow("odd start") << 7 << 250;
    QTest::newRow("short") << 13 << 15;
    QTest::newRow("one pixel") << 20 << 20;
    QTest::newRow("out to the left") << -11 << 100;
    QTest::newRow("out to the right") << 290 << 340;
  }
  void dottedLines()
  {
    QFETCH(int, links);
    QFETCH(int, rechts);
    const std::vector<int> zeilen = {-2, 0, 3, 4, 37, 99, 120};
    QImage erwartet(300, 100, QImage::Format_RGB32), bild(300, 100, QImage::Format_RGB32);
    erwartet.fill(Qt::yellow);
    bild.fill(Qt::yellow);
    {
      QPainter p(&erwartet);
      p.setPen(QPen(Qt::black, 1, Qt::DotLine));
      for (int y : zeilen) p.drawLine(links, y, rechts, y);
    }
    {
      QPainter p(&bild);
      PunktLinien(p, links, rechts, zeilen);
    }
    QCOMPARE(bild, erwartet);
  }

  // Comments on the first and the last sample are drawn at every zoom: the label inside the
  // plot, its "V" at the sample, the legend (top right) and the value labels left as they were.
  // Where the value labels leave no row free at the edge, only the marker stands there.
  void commentsAtTheEdges_data()
  {
    QTest::addColumn<int>("position");
    QTest::addColumn<QString>("gespeichert");
    QTest::addColumn<int>("hoehe");
    QTest::addColumn<int>("spitze");  // x of the "V"'s tip; -1 for an audio marker
    QTest::addColumn<bool>("marke");
    const auto kodiert = [](const char* s) { return QString::fromStdString(KommentarKodieren(s)); };
    QTest::newRow("first sample") << 0 << kodiert("Anfang der Messung") << 800 << 0 << false;
    QTest::newRow("last sample") << 100 << kodiert("Ende der Messung") << 800 << 399 << false;
    QTest::newRow("audio at the last sample") << 100 << "Aton.wav" << 300 << -1 << false;
    QTest::newRow("first sample, low picture: the marker")
        << 0 << kodiert("Anfang der Messung") << 300 << 0 << true;
    QTest::newRow("last sample, low picture: the marker")
        << 100 << kodiert("Ende der Messung") << 300 << 399 << true;
  }
  void commentsAtTheEdges()
  {
    QFETCH(int, position);
    QFETCH(QString, gespeichert);
    QFETCH(int, hoehe);
    QFETCH(int, spitze);
    QFETCH(bool, marke);
    TMessung m(1);
    Fuelle(m, 1, std::vector<float>(101, 37.f));
    const QImage ohne = Male(m, 400, hoehe);
    m.AddKommentar(gespeichert.toStdString(), position);
    const QImage mit = Male(m, 400, hoehe);
    const TRect box = m.Kommentare[0].Box;
    QVERIFY(box.Right > box.Left);
    QVERIFY(box.Left >= 0 && box.Right <= 400);
    if (marke) {
      // A small triangle at the plot's top, its tip over the sample; its box the tooltip's.
      QCOMPARE(box.Top, 0);
      QCOMPARE(box.Bottom, LabelMarkeHoehe);
      QVERIFY(box.Left <= spitze && spitze < box.Right);
      QCOMPARE(mit.pixel(spitze, box.Bottom - 1), qRgb(0, 0, 0));
      QCOMPARE(mit.pixel(spitze, box.Bottom), ohne.pixel(spitze, box.Bottom));
    } else {
      if (spitze >= 0) QCOMPARE(mit.pixel(spitze, box.Bottom + 4), qRgb(0, 0, 0));
      // Text inside the box.
      int dunkel = 0;
      for (int x = box.Left + 1; x < box.Right - 1; ++x)
        for (int y = box.Top + 1; y < box.Bottom - 1; ++y) dunkel += qGray(mit.pixel(x, y)) < 100;
      QVERIFY(dunkel > 20);
    }
    // The legend's box stands at the top right; every pixel of it is as without the comment.
    const QFontMetrics fm(GraphSchrift());
    QFont fett = GraphSchrift();
    fett.setBold(true);
    const QRect legende(QPoint(400 - QFontMetrics(fett).horizontalAdvance("K0") - 12, 4),
                        QPoint(395, 12 + fm.height() - 1));
    QCOMPARE(mit.copy(legende), ohne.copy(legende));
    QCOMPARE(mit.pixel(legende.topRight()), qRgb(0, 0, 0));  // its frame
    TTexte texte(GraphSchrift());
    for (const TWertLabel& l : WertLabels(texte, QRect(0, 0, 400, hoehe), 50, 0))
      QCOMPARE(mit.copy(l.Box), ohne.copy(l.Box));
  }

  // Comments close together take rows below each other: no box covers another, each box is
  // drawn, a label with no room left is narrowed; the audio bands move below the rows.
  void crowdedCommentsTakeRows()
  {
    TMessung m(1);
    Fuelle(m, 1, std::vector<float>(101, 37.f));
    m.Audiodateien.push_back(Aufnahme(m, 101));
    for (int p : {40, 42, 44, 46})
      m.AddKommentar(KommentarKodieren("Kommentar Nummer " + std::to_string(p)), p);
    const QImage b = Male(m, 400, 300);
    std::vector<TRect> boxen;
    int unten = 0;
    for (const TDispKommentar& k : m.Kommentare) {
      QVERIFY(k.Box.Right > k.Box.Left);
      QCOMPARE(b.pixel(k.Box.Left, k.Box.Top + 1), qRgb(0, 0, 0));  // its frame, not covered
      for (const TRect& x : boxen)
        QVERIFY(!(k.Box.Left < x.Right && x.Left < k.Box.Right && k.Box.Top < x.Bottom + 5 &&
                  x.Top < k.Box.Bottom + 5));
      boxen.push_back(k.Box);
      unten = std::max(unten, k.Box.Bottom);
    }
    QCOMPARE(boxen[1].Top - boxen[0].Top, boxen[2].Top - boxen[1].Top);  // rows one below another
    QVERIFY(boxen[1].Top > boxen[0].Bottom);
    QCOMPARE(boxen[3].Top, boxen[0].Top);  // the fourth shares the first row, both narrowed
    QVERIFY(boxen[3].Right - boxen[3].Left < boxen[2].Right - boxen[2].Left);
    QVERIFY(boxen[0].Right - boxen[0].Left < boxen[1].Right - boxen[1].Left);
    QCOMPARE(m.Audiodateien[0]->Rechteck.Top, unten + 5 + 2);
  }

  // The legend is drawn last: an audio band under it leaves it as it is.
  void legendOnTop()
  {
    TMessung m(1);
    Fuelle(m, 4, std::vector<float>(101, 37.f));
    const QImage ohne = Male(m, 400, 300);
    m.Audiodateien.push_back(Aufnahme(m, 101));
    const QImage mit = Male(m, 400, 300);
    QCOMPARE(m.Audiodateien[0]->Rechteck.Top, 50);  // no rows of labels: where it always was
    const QRect legende = LegendenBox(m, 0, 400);
    QVERIFY(legende.bottom() > 50);
    QCOMPARE(mit.copy(legende), ohne.copy(legende));
  }

  // The selection is a translucent band on screen only; pictures for files leave it out.
  void selectionBand()
  {
    TMessung m(1);
    Fuelle(m, 1, std::vector<float>(101, 37.f));
    const QImage ohne = Male(m, 400, 300);
    m.AuswahlVon = 25;
    m.AuswahlBis = 50;
    const QImage mit = Male(m, 400, 300);
    const QRgb vorher = ohne.pixel(150, 200), nachher = mit.pixel(150, 200);
    QVERIFY(nachher != vorher);
    QVERIFY(qBlue(nachher) > qRed(nachher));  // tinted blue, the band behind still showing
    QVERIFY(qGreen(nachher) > 150);
    QCOMPARE(mit.pixel(100, 200), mit.pixel(200, 200));  // its edges
    QCOMPARE(mit.pixel(300, 200), ohne.pixel(300, 200));
    TGraphOptionen datei;
    datei.Interaktiv = false;
    const QImage dateiMit = Male(m, 400, 300, datei);
    m.AuswahlBis = -1;
    QCOMPARE(dateiMit, Male(m, 400, 300, datei));
  }

  void commentLines()
  {
    QCOMPARE(KommentarZeilen("CA,\"B C\",D E"), (std::vector<std::string>{"A", "B C", "D", "E"}));
    QCOMPARE(KommentarZeilen(KommentarKodieren("a\r\nb\n")), (std::vector<std::string>{"a", "b"}));
    QCOMPARE(KommentarZeilen(KommentarKodieren("a\n\nb")), (std::vector<std::string>{"a", "", "b"}));
    QVERIFY(KommentarZeilen("Aname.wav").empty());
  }

  void legendWithPeakLine()
  {
    TMessung m(1);
    Fuelle(m, 2, std::vector<float>(50, 37.f));
    m.Spitzenmodus = 1;
    const QImage b = Male(m, 400, 500);
    const QFontMetrics fm(GraphSchrift());
    // Three lines: two channels and "(Peak value)"; the box's frame ends below them.
    const int unten = 12 + 3 * fm.height() - 1;
    for (int y = 4; y <= unten; ++y) QCOMPARE(b.pixel(395, y), qRgb(0, 0, 0));
    QCOMPARE(b.pixel(390, unten), qRgb(0, 0, 0));
    QVERIFY(b.pixel(390, unten + 1) != qRgb(0, 0, 0));
  }

  // A graph for paper of some channels only: their scale, the bands of their unit whatever the
  // current channel is, their curves and legend; the other channels stay out.
  void graphOfSomeChannels_data()
  {
    QTest::addColumn<int>("kanal");
    QTest::addColumn<double>("oben");
    QTest::addColumn<int>("band");  // at a quarter of the height; -1 white
    QTest::newRow("nT, the current one") << 0 << 100.0 << 1;  // 25 nT
    QTest::newRow("V/m") << 1 << 10.0 << 2;                   // 2.5 V/m
    QTest::newRow("Hz") << 2 << 50.0 << -1;
  }
  void graphOfSomeChannels()
  {
    QFETCH(int, kanal);
    QFETCH(double, oben);
    QFETCH(int, band);
    TMessung m(1);
    Fuelle(m, 3, std::vector<float>(100, 60.f));
    m.Kanal(1)->SetEinheitCode('E');
    m.Kanal(1)->Werte.assign(100, 4.f);
    m.Kanal(2)->SetEinheitCode('f');
    m.Kanal(2)->Werte.assign(100, 37.f);
    m.AktKanal = 0;
    TGraphOptionen o;
    o.Interaktiv = false;
    o.Kanaele = {kanal};
    const QImage b = Male(m, 500, 400, o);
    QCOMPARE(YSkalaOben(m, -1, o.Kanaele), oben);
    const QRect plot = PlotRechteck(m, QRect(0, 0, 500, 400), o);
    const QRgb grund = band < 0 ? Weiss() : Rgb(Bandfarbe(band));
    int treffer = 0, alle = 0;
    const int y0 = plot.bottom() - plot.height() * 27 / 100, y1 = plot.bottom() - plot.height() / 5;
    for (int y = y0; y < y1; ++y)
      for (int x = plot.left(); x <= plot.right(); ++x, ++alle) treffer += b.pixel(x, y) == grund;
    QVERIFY2(treffer > alle / 2, qPrintable(QString("%1 of %2").arg(treffer).arg(alle)));
    for (int i = 0; i < 3; ++i) {
      int n = 0;
      for (int y = 0; y < b.height(); ++y)
        for (int x = 0; x < b.width(); ++x) n += b.pixel(x, y) == Rgb(m.Kanal(i)->Farbe);
      QVERIFY2((n > 0) == (i == kanal), qPrintable(QString("channel %1: %2 pixels").arg(i).arg(n)));
    }
    const QFontMetrics fm(GraphSchrift());
    QCOMPARE(LegendenBox(m, 0, 500, o).height(), 8 + fm.height());
  }

  // On paper the value labels, with the unit over them, stand left of the plot and the time
  // labels under it: a curve filling the plot covers none of them.
  void axesOutsideThePlot()
  {
    std::vector<float> werte(600);
    for (size_t i = 0; i < werte.size(); ++i) werte[i] = i % 2 ? 50.f : 0.f;
    TMessung m(1);
    Fuelle(m, 1, werte);
    TGraphOptionen o;
    o.Interaktiv = false;
    o.AchsenAussen = true;
    const QImage b = Male(m, 600, 300, o);
    const QRect plot = PlotRechteck(m, QRect(0, 0, 600, 300), o);
    const QFontMetrics fm(GraphSchrift());
    QVERIFY(plot.left() > fm.horizontalAdvance("100,000"));
    QVERIFY(plot.bottom() < 300 - fm.height());
    QCOMPARE(plot.right(), 599);
    const QRgb kurve = Rgb(m.Kanal(0)->Farbe);
    int imPlot = 0, links = 0, unten = 0, tinteLinks = 0, tinteUnten = 0;
    for (int y = 0; y < 300; ++y)
      for (int x = 0; x < 600; ++x) {
        const QRgb c = b.pixel(x, y);
        if (plot.contains(x, y))
          imPlot += c == kurve;
        else if (x < plot.left())
          links += c == kurve, tinteLinks += qGray(c) < 100;
        else
          unten += c == kurve, tinteUnten += qGray(c) < 100;
      }
    QVERIFY(imPlot > 1000);
    QCOMPARE(links, 0);
    QCOMPARE(unten, 0);
    QVERIFY(tinteLinks > 50);  // nine values and the unit
    QVERIFY(tinteUnten > 20);  // the minutes
  }
};

QTEST_MAIN(TestGraph)
#include "tst_graph.moc"
