// The viewer's selected range and its statistics, and the comment labels of a busy day, driven
// headless as a user drives them.

#include <QtTest>

#include <QClipboard>
#include <QHeaderView>
#include <QLabel>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QToolTip>
#include <cmath>
#include <map>

#include "ansicht.h"
#include "auswahlpanel.h"
#include "berichtwahlf.h"
#include "datenexportf.h"
#include "kommentar.h"
#include "logschreiber.h"
#include "malen.h"
#include "mavoform.h"
#include "modal.h"
#include "radiogruppe.h"
#include "sprache.h"
#include "statistik.h"
#include "zyvtoollauf.h"

namespace {

// A log of `zeilen` rows `schritt` seconds apart from 5 March 2024 0:00: X (a wave with spikes)
// and Y in nT, E in V/m (flat); remarks at the rows of `bemerkungen`.
QString SchreibeLog(const QTemporaryDir& dir, const QString& name, int zeilen, int schritt = 1,
                    const std::map<int, std::string>& bemerkungen = {})
{
  QFile f(dir.filePath(name));
  f.open(QIODevice::WriteOnly);
  QTextStream s(&f);
  s << "BBEr Date;\"X\";\"Y\";\"E\";User\n";
  for (int i = 0; i < zeilen; ++i) {
    const int t = i * schritt;
    const double x = 30 + 15 * std::sin(i / 40.0) + (i % 97 == 0 ? 40 : 0);
    s << QString("05.03.2024 %1:%2:%3,000;")
             .arg(t / 3600, 2, 10, QChar('0'))
             .arg((t / 60) % 60, 2, 10, QChar('0'))
             .arg(t % 60, 2, 10, QChar('0'))
      << QString::number(x, 'f', 2).replace('.', ',') << ";" << i % 7 << ";0,5;";
    const auto b = bemerkungen.find(i);
    if (b != bemerkungen.end()) s << QString::fromStdString(KommentarKodieren(b->second));
    s << "\n";
  }
  return f.fileName();
}

QByteArray Inhalt(const QString& pfad)
{
  QFile f(pfad);
  f.open(QIODevice::ReadOnly);
  return f.readAll();
}

void Maus(TMAVOForm& f, QEvent::Type typ, int x, int y, Qt::KeyboardModifiers mod = Qt::NoModifier)
{
  QMouseEvent e(typ, QPointF(x, y), f.GraphPaintbox->mapToGlobal(QPointF(x, y)), Qt::LeftButton,
                typ == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, mod);
  QCoreApplication::sendEvent(f.GraphPaintbox, &e);
}

// A drag from x1 to x2 at half height, moving in steps of 10 pixels.
void Ziehe(TMAVOForm& f, int x1, int x2, Qt::KeyboardModifiers mod = Qt::ShiftModifier)
{
  const int y = f.GraphPaintbox->height() / 2;
  Maus(f, QEvent::MouseButtonPress, x1, y, mod);
  for (int x = x1; x != x2; x += (x2 > x1 ? 1 : -1) * std::min(10, std::abs(x2 - x)))
    Maus(f, QEvent::MouseMove, x, y, mod);
  Maus(f, QEvent::MouseMove, x2, y, mod);
  Maus(f, QEvent::MouseButtonRelease, x2, y, mod);
}

bool GleicheStats(const TKanalstats& a, const TKanalstats& b)
{
  return a.Min == b.Min && a.Max == b.Max && a.Mittel == b.Mittel && a.StdAbw == b.StdAbw &&
         a.P95 == b.P95 && a.FlankenRate == b.FlankenRate && a.SpitzenMittel == b.SpitzenMittel &&
         a.Histo == b.Histo && a.Flanken == b.Flanken && a.Params == b.Params;
}

}  // namespace

class TestMavoAuswahl : public QObject {
  Q_OBJECT
  QTemporaryDir dir;
  std::unique_ptr<TMAVOForm> fenster;
  QStringList meldungen;

  // A shown 900 x 500 viewer with a log of `zeilen` rows; X and Y shown.
  TMAVOForm& Fenster(const QString& log)
  {
    fenster = std::make_unique<TMAVOForm>();
    fenster->resize(900, 500);
    fenster->show();
    if (!QTest::qWaitForWindowExposed(fenster.get())) qFatal("window not shown");
    fenster->LadeDatei(log);
    fenster->ChannelTree->topLevelItem(1)->setExpanded(true);
    fenster->RepaintGraph_();
    // The window's shortcuts (Enter, Esc) need it active, once the progress window is gone.
    fenster->activateWindow();
    if (!QTest::qWaitForWindowActive(fenster.get())) qFatal("window not active");
    return *fenster;
  }

 private slots:
  void init()
  {
    Sprache = l_en;
    meldungen.clear();
    MeldungHook = [this](const QString& text, const QString&) { meldungen << text; };
    ModalHook = nullptr;
  }
  void cleanup()
  {
    fenster.reset();
    MeldungHook = nullptr;
    ModalHook = nullptr;
    DateiHook = nullptr;
  }

  // Shift and drag selects; the panel gives what zyvtool stats gives for the same rows, and
  // neither the tree's statistics nor the saved log change.
  void shiftDragAgreesWithZyvtool()
  {
    const QString log = SchreibeLog(dir, "welle.txt", 2000);
    TMAVOForm& f = Fenster(log);
    QVERIFY(SpeichereDatei(f, dir.filePath("vorher.txt").toStdString()).Art ==
            TSpeicherArt::Gespeichert);
    std::vector<TKanalstats> stats;
    std::vector<TKanalStatParams> params;
    for (int i = 0; i < f.KanalAnzahl(); ++i) {
      stats.push_back(f.Kanal(i)->Stats);
      params.push_back(f.Kanal(i)->StatParams);
    }

    const int w = f.GraphPaintbox->width();
    Ziehe(f, w / 5, w * 3 / 4);
    QCOMPARE(int(f.MausModus), int(mh_none));
    const TSichtbereich v{f.ViewFrom, f.ViewTo};
    QCOMPARE(f.AuswahlVon, SampleBeiBegrenzt(v, w / 5, w));
    QCOMPARE(f.AuswahlBis, SampleBeiBegrenzt(v, w * 3 / 4, w));
    QCOMPARE(f.ViewFrom, 0);  // nothing scrolled
    QVERIFY(f.AuswahlStatistiken().empty());  // computed in the repaint, not per move
    f.RepaintGraph_();
    QVERIFY(f.AuswahlPanel->isVisible());
    QCOMPARE(f.AuswahlStatistiken().size(), size_t(2));

    const TLauf lauf = ZyvtoolLauf({"stats", log, "--from", QString::number(f.AuswahlVon), "--to",
                                    QString::number(f.AuswahlBis), "--width", QString::number(w),
                                    "--lang", "en"});
    QCOMPARE(lauf.Status, 0);
    const QStringList zeilen = lauf.Aus.split('\n', Qt::SkipEmptyParts);
    QCOMPARE(zeilen.size(), 4);
    QTableWidget* t = f.AuswahlPanel->Tabelle;
    QCOMPARE(t->rowCount(), 2);
    for (int r = 0; r < 2; ++r) {
      const QStringList z = zeilen[r + 1].split('\t');
      const TKanal& k = *f.Kanal(r);
      TKanalstats s;
      s.Min = z[3].toDouble(), s.Max = z[4].toDouble(), s.Mittel = z[5].toDouble();
      s.StdAbw = z[6].toDouble(), s.P95 = z[7].toDouble(), s.Klassenbreite = z[8].toDouble();
      s.FlankenRate = z[9].toDouble(), s.SpitzenMittel = z[10].toDouble();
      TKanalStatParams p;
      p.Art = TFlankenSchwellenArt(z[11].toInt());
      p.Schwelle = z[12].toDouble();
      QCOMPARE(z[13], QString("1"));
      // The numbers themselves, to the last bit, and the panel's texts of them.
      const TAuswahlStats& a = f.AuswahlStatistiken()[size_t(r)];
      QCOMPARE(a.Stats.Min, s.Min);
      QCOMPARE(a.Stats.Max, s.Max);
      QCOMPARE(a.Stats.Mittel, s.Mittel);
      QCOMPARE(a.Stats.StdAbw, s.StdAbw);
      QCOMPARE(a.Stats.P95, s.P95);
      QCOMPARE(a.Stats.FlankenRate, s.FlankenRate);
      QCOMPARE(a.Params.Schwelle, p.Schwelle);
      QCOMPARE(t->item(r, 0)->text(), Q(k.GetName()));
      const std::vector<TStatistikZeile> erwartet = StatistikZeilen(k, s, p);
      for (int c = 1; c <= 6; ++c) QCOMPARE(t->item(r, c)->text(), erwartet[size_t(c - 1)].Wert);
    }
    QVERIFY(
        f.AuswahlPanel->Kopf->text().contains(DatumZeitZehntel(f.Zeiten[size_t(f.AuswahlVon)])));

    for (int i = 0; i < f.KanalAnzahl(); ++i) {
      QVERIFY(GleicheStats(f.Kanal(i)->Stats, stats[size_t(i)]));
      QVERIFY(f.Kanal(i)->StatParams == params[size_t(i)]);
    }
    QVERIFY(!f.Geaendert);
    QVERIFY(SpeichereDatei(f, dir.filePath("nachher.txt").toStdString()).Art ==
            TSpeicherArt::Gespeichert);
    QCOMPARE(Inhalt(dir.filePath("nachher.txt")), Inhalt(dir.filePath("vorher.txt")));
  }

  // The edges follow the mouse; Esc, and a Shift-click outside, clear the selection; a plain
  // press elsewhere still scrolls.
  void edgesAndClearing()
  {
    TMAVOForm& f = Fenster(SchreibeLog(dir, "kanten.txt", 2000));
    const int w = f.GraphPaintbox->width(), y = f.GraphPaintbox->height() / 2;
    const TSichtbereich v{f.ViewFrom, f.ViewTo};
    f.AuswahlSetzen(500, 1000);
    f.RepaintGraph_();
    const int x2 = int(PixelBei(v, 1000, w));

    // Hovering near the end shows the edge can be dragged; dragging it moves only the end.
    Maus(f, QEvent::MouseMove, x2 + 3, y);
    QCOMPARE(f.GraphPaintbox->cursor().shape(), Qt::SplitHCursor);
    Maus(f, QEvent::MouseMove, x2 + 30, y);
    QVERIFY(f.GraphPaintbox->cursor().shape() != Qt::SplitHCursor);
    Maus(f, QEvent::MouseButtonPress, x2 + 3, y);
    QCOMPARE(int(f.MausModus), int(mh_auswahlkante));
    Maus(f, QEvent::MouseMove, x2 + 1 + 50, y);
    QCOMPARE(f.AuswahlVon, 500);
    QCOMPARE(f.AuswahlBis, SampleBeiBegrenzt(v, x2 + 51, w));
    // Dragged past the start, the ends change places.
    Maus(f, QEvent::MouseMove, 10, y);
    Maus(f, QEvent::MouseButtonRelease, 10, y);
    QCOMPARE(f.AuswahlVon, SampleBeiBegrenzt(v, 10, w));
    QCOMPARE(f.AuswahlBis, 500);
    QCOMPARE(f.ViewFrom, 0);

    // A Shift-click inside keeps it, outside clears it.
    const int innen = int(PixelBei(v, 300, w)), aussen = int(PixelBei(v, 1500, w));
    Maus(f, QEvent::MouseButtonPress, innen, y, Qt::ShiftModifier);
    Maus(f, QEvent::MouseButtonRelease, innen, y, Qt::ShiftModifier);
    QVERIFY(f.HatAuswahl());
    Maus(f, QEvent::MouseButtonPress, aussen, y, Qt::ShiftModifier);
    Maus(f, QEvent::MouseButtonRelease, aussen, y, Qt::ShiftModifier);
    QVERIFY(!f.HatAuswahl());
    f.RepaintGraph_();
    QVERIFY(!f.AuswahlPanel->isVisible());
    QVERIFY(!f.A_AuswahlZoom->isEnabled());

    f.AuswahlSetzen(200, 400);
    f.RepaintGraph_();
    QVERIFY(f.AuswahlPanel->isVisible());
    QTest::keyClick(&f, Qt::Key_Escape);
    QVERIFY(!f.HatAuswahl());

    // Without Shift, a press away from the edges scrolls as it always did.
    f.A_Zoom_p->trigger();
    const int von = f.ViewFrom;
    Ziehe(f, w / 2, w / 2 + 100, Qt::NoModifier);
    QVERIFY(f.ViewFrom < von);
    QVERIFY(!f.HatAuswahl());

    // With the edge display on, Shift in the edge band still moves a threshold.
    f.A_Edge->trigger();
    f.AktKanal = 0;
    f.RepaintGraph_();
    Maus(f, QEvent::MouseButtonPress, 100, 3, Qt::ShiftModifier);
    QCOMPARE(int(f.MausModus), int(mh_threshold));
    Maus(f, QEvent::MouseButtonRelease, 100, 3, Qt::ShiftModifier);
    // There an edge of the selection is no grab zone: the cursor says what a press does.
    const TSichtbereich z{f.ViewFrom, f.ViewTo};
    f.AuswahlSetzen(z.Von + 10, z.Bis - 10);
    f.RepaintGraph_();
    const int xa = int(PixelBei(z, f.AuswahlVon, w));
    Maus(f, QEvent::MouseMove, xa, 3);
    QVERIFY(f.GraphPaintbox->cursor().shape() != Qt::SplitHCursor);
    Maus(f, QEvent::MouseMove, xa, y);
    QCOMPARE(f.GraphPaintbox->cursor().shape(), Qt::SplitHCursor);
  }

  // Enter zooms to the selection, widened as the time range widens a short one; a selection
  // outside the view after a zoom keeps its statistics; one sample has none to show.
  void zoomCopyAndOneSample()
  {
    TMAVOForm& f = Fenster(SchreibeLog(dir, "zoom.txt", 2000));
    f.AuswahlSetzen(400, 430);
    f.RepaintGraph_();
    QTest::keyClick(&f, Qt::Key_Return);
    QCOMPARE(f.ViewFrom, 380);
    QCOMPARE(f.ViewTo, 480);
    f.AuswahlSetzen(900, 1500);
    QTest::keyClick(&f, Qt::Key_Enter);
    QCOMPARE(f.ViewFrom, 900);
    QCOMPARE(f.ViewTo, 1500);

    // Copied as TAB-separated lines: start, end, duration, a head, a line per shown channel.
    f.A_AuswahlKopieren->trigger();
    const QStringList text = QGuiApplication::clipboard()->text().split('\n', Qt::SkipEmptyParts);
    QCOMPARE(text.size(), 6);
    QCOMPARE(text[0], "Start\t" + DatumZeitZehntel(f.Zeiten[900]));
    QCOMPARE(text[1], "End\t" + DatumZeitZehntel(f.Zeiten[1500]));
    QCOMPARE(text[2], "Duration\t10 min 0" + QString(Dezimaltrenner()) + "0 s");
    QCOMPARE(text[3].split('\t').size(), 8);
    const QStringList x = text[4].split('\t');
    QCOMPARE(x.mid(0, 2), (QStringList{"X", "nT"}));
    QCOMPARE(x[2], StatistikZahl(*f.Kanal(0), f.AuswahlStatistiken()[0].Stats.Min));

    // Zoomed away from it, the panel keeps the selection's figures.
    f.ViewFrom = 0;
    f.ViewTo = 300;
    f.RepaintGraph_();
    QVERIFY(f.AuswahlPanel->isVisible());
    QCOMPARE(f.AuswahlStatistiken()[0].Params.Von, 900);

    // One sample: its time, no statistics, and Enter shows the 100 samples around it.
    f.AuswahlSetzen(1200, 1200);
    f.RepaintGraph_();
    QTableWidget* t = f.AuswahlPanel->Tabelle;
    for (int c = 1; c <= 6; ++c) QCOMPARE(t->item(0, c)->text(), QStringLiteral("–"));
    QTest::keyClick(&f, Qt::Key_Return);
    QCOMPARE(f.ViewFrom, 1150);
    QCOMPARE(f.ViewTo, 1250);
    QCOMPARE(meldungen, QStringList{});
  }

  // A log of 0.1 s steps: start and end to the tenth as the cursor shows them, the duration in
  // SI symbols, truncated, the same in every language.
  void tenthsAndDurationInEveryLanguage_data()
  {
    QTest::addColumn<int>("sprache");
    QTest::newRow("de") << int(l_de);
    QTest::newRow("en") << int(l_en);
    QTest::newRow("fr") << int(l_fr);
    QTest::newRow("es") << int(l_es);
  }
  void tenthsAndDurationInEveryLanguage()
  {
    QFETCH(int, sprache);
    Sprache = TLanguage(sprache);
    QFile log(dir.filePath("zehntel.txt"));
    QVERIFY(log.open(QIODevice::WriteOnly));
    log.write("BE Date;\"X\";\"E\";User\n");
    for (int i = 0; i < 20; ++i)  // 10:00:00,0 to 10:00:01,9
      log.write("05.03.2024 10:00:0" + QByteArray::number(i / 10) + "," +
                QByteArray::number(i % 10) + "00;" + QByteArray::number(i) + ";1;\n");
    log.write("05.03.2024 15:59:41,400;5;1;\n05.03.2024 15:59:41,500;6;1;\n");
    log.close();
    TMAVOForm& f = Fenster(log.fileName());
    f.AuswahlSetzen(1, 20);
    f.RepaintGraph_();
    const TAuswahlTabelle t = AuswahlTabelle(f, f.AuswahlStatistiken());
    const QString dezimal(Dezimaltrenner());
    QVERIFY2(t.Beginn.endsWith(" 10:00:00,1"), qPrintable(t.Beginn));
    QVERIFY2(t.Ende.endsWith(" 15:59:41,4"), qPrintable(t.Ende));
    QCOMPARE(t.Dauer, "5 h 59 min 41" + dezimal + "3 s");
    // Neighbouring samples a tenth apart read apart.
    f.AuswahlSetzen(2, 3);
    f.RepaintGraph_();
    const TAuswahlTabelle n = AuswahlTabelle(f, f.AuswahlStatistiken());
    QVERIFY2(n.Beginn.endsWith(" 10:00:00,2") && n.Ende.endsWith(" 10:00:00,3"),
             qPrintable(n.Beginn + " " + n.Ende));
    QCOMPARE(n.Dauer, "0" + dezimal + "1 s");
    QVERIFY(f.AuswahlPanel->Kopf->text().contains(n.Ende));
    QCOMPARE(AuswahlText(n).split('\n')[2],
             QString::fromStdString(Sprachtext(wMessdauer)) + "\t0" + dezimal + "1 s");
  }

  // "Export data" and "Report" offer the selection as a third range once there is one; the
  // exported file holds exactly its rows.
  void exportTheSelection()
  {
    TMAVOForm& f = Fenster(SchreibeLog(dir, "export.txt", 600));
    bool angeboten = true;
    QString text;
    ModalHook = [&](QDialog& d) {
      auto* wahl = qobject_cast<TDatenExportF*>(&d);
      if (!wahl) return int(QDialog::Rejected);
      angeboten = wahl->BereichRG->Knopf(2)->isEnabled();
      text = wahl->BereichRG->Knopf(2)->text();
      wahl->BereichRG->SetItemIndex(2);
      return angeboten ? int(QDialog::Accepted) : int(QDialog::Rejected);
    };
    const QString csv = dir.filePath("auswahl.csv");
    DateiHook = [&](const QString&, const QString&, bool) { return csv; };
    f.A_DatenExport->trigger();
    QVERIFY(!angeboten);
    QCOMPARE(text, Q(Sprachtext(wAuswahl)));
    QVERIFY(!QFile::exists(csv));
    f.AuswahlSetzen(120, 129);
    f.A_DatenExport->trigger();
    QVERIFY(angeboten);
    const QStringList zeilen = QString::fromUtf8(Inhalt(csv)).split('\n', Qt::SkipEmptyParts);
    QCOMPARE(zeilen.size(), 11);  // the head and ten rows
    QVERIFY(zeilen[1].contains("T00:02:00"));
    QVERIFY(zeilen[10].contains("T00:02:09"));

    // The report's range dialog offers it too.
    bool bericht = false;
    ModalHook = [&](QDialog& d) {
      if (auto* wahl = qobject_cast<TBerichtWahlF*>(&d))
        bericht = wahl->BereichRG->Knopf(2)->isEnabled();
      return int(QDialog::Rejected);
    };
    f.A_Bericht->trigger();
    QVERIFY(bericht);
  }

  // Sixty comments over a day: no label box covers another, every comment has its label, a
  // click on each opens that comment, and hovering shows the whole text.
  void sixtyCommentsOverADay()
  {
    std::map<int, std::string> bemerkungen;
    for (int k = 0; k < 60; ++k) {
      const int zeile = k * 144 + 72 + ((k * 37) % 61) - 30;  // every 24 minutes, a few off
      bemerkungen[zeile] = "Comment " + std::to_string(k + 1) + ": window " +
                           (k % 2 ? "open" : "closed") + (k % 5 == 0 ? "\nheating on" : "");
    }
    TMAVOForm& f = Fenster(SchreibeLog(dir, "tag.txt", 8640, 10, bemerkungen));
    QCOMPARE(f.Kommentare.size(), size_t(60));
    std::vector<TRect> boxen;
    for (const TDispKommentar& k : f.Kommentare) {
      const TRect& b = k.Box;
      QVERIFY2(b.Right > b.Left, qPrintable(Q(KommentarText(k.Text))));
      for (const TRect& x : boxen)
        QVERIFY(!(b.Left < x.Right && x.Left < b.Right && b.Top < x.Bottom && x.Top < b.Bottom));
      boxen.push_back(b);
    }
    ModalHook = [](QDialog&) { return int(QDialog::Rejected); };  // the comment editor
    int geoeffnet = 0;
    connect(f.A_Comment, &QAction::triggered, &f, [&] { ++geoeffnet; });
    for (size_t i = 0; i < f.Kommentare.size(); ++i) {
      const TRect b = f.Kommentare[i].Box;
      const QPoint mitte((b.Left + b.Right) / 2, (b.Top + b.Bottom) / 2);
      Maus(f, QEvent::MouseButtonPress, mitte.x(), mitte.y());
      QCOMPARE(int(f.MausModus), int(mh_comment));
      Maus(f, QEvent::MouseButtonRelease, mitte.x(), mitte.y());
      QCOMPARE(geoeffnet, int(i) + 1);
      QCOMPARE(f.MouseIndex, f.Kommentare[i].Position);

      QHelpEvent hilfe(QEvent::ToolTip, mitte, f.GraphPaintbox->mapToGlobal(mitte));
      QCoreApplication::sendEvent(f.GraphPaintbox, &hilfe);
      QTRY_COMPARE(QToolTip::text(), Qt::convertFromPlainText(Q(KommentarGanz(f.Kommentare[i].Text))));
    }
  }
};

QTEST_MAIN(TestMavoAuswahl)
#include "tst_mavoauswahl.moc"
