/*
 * Tests the multi-point window TMavoMPForm through its public members and through mouse and wheel
 * events sent straight to its paint box. The tests cover opening files, the grid of 350-pixel
 * chart cells and its scroll range, which cell is under the mouse, relative modes and unit
 * conversions, drag scrolling through the idle timer, the cache of rendered charts, and copying
 * charts to the clipboard. The helpers build data sets with known values and show a window whose
 * paint box has an exact size, so pixel positions map to known cells. init swaps the message hook
 * so that reported errors are collected in meldungen and never shown.
 */
#include <QAction>
#include <QClipboard>
#include <QComboBox>
#include <QMenu>
#include <QPointer>
#include <QScrollBar>
#include <QTimer>
#include <QtTest>

#include "hfeinheitdialog.h"
#include "malen.h"
#include "mavompform.h"
#include "mpbilder.h"
#include "mpkarte.h"

namespace {
// ZYV_TESTDATA is a string macro joined to the literal, giving the folder that holds the
// multi-point test files.
const QString Daten = QStringLiteral(ZYV_TESTDATA "/multipoint/");

// Data set k gets thresholds 20, 100 and 500 and the nine values 10k to 10k+8. Each set therefore
// differs from the others and rises, with its maximum at point 8; for k = 1 the values run from 10
// to 18.
std::unique_ptr<TMPDataSet> Satz(int k, char code = 'B')
{
  auto ds = std::make_unique<TMPDataSet>();
  ds->EinheitCode = code;
  ds->Bezeichnung = "K" + std::to_string(k) + " [nT]";
  ds->SetSchwelle(1, 20);
  ds->SetSchwelle(2, 100);
  ds->SetSchwelle(3, 500);
  for (int i = 0; i < 9; ++i) ds->SetWert(i, 10 * k + i);
  ds->Punktzahl = 9;
  return ds;
}

// All n sets keep the default code 'B' and are numbered 0 to n-1.
TMPDatensaetze Saetze(int n)
{
  TMPDatensaetze v;
  for (int k = 0; k < n; ++k) v.push_back(Satz(k));
  return v;
}

// A window whose paint box is `breite` × `hoehe` pixels, shown offscreen.
std::unique_ptr<TMavoMPForm> Fenster(TMPDatensaetze v, int breite = 800, int hoehe = 500)
{
  std::unique_ptr<TMavoMPForm> f(TMavoMPForm::MitDatensaetzen(std::move(v)));
  // The unique_ptr owns the window, and openAFile shows that closing would otherwise free it, so
  // delete-on-close is turned off.
  f->setAttribute(Qt::WA_DeleteOnClose, false);
  f->show();
  // Sizes mean nothing until the window is mapped, and qFatal ends the whole run rather than
  // letting later pixel checks fail obscurely.
  if (!QTest::qWaitForWindowExposed(f.get())) qFatal("window not exposed");
  // The window grows by the gap between the wanted and the actual paint box size, leaving menu,
  // frame and scroll bar as they are. For example, a 780-wide paint box wanted at 800 makes the
  // window 20 pixels wider.
  f->resize(f->width() + breite - f->PaintBox->width(),
            f->height() + hoehe - f->PaintBox->height());
  // The resize is handled through events, so these are run before the paint box size is checked.
  QCoreApplication::processEvents();
  if (f->PaintBox->size() != QSize(breite, hoehe)) qFatal("paint box not resized");
  return f;
}

// sendEvent delivers the event synchronously, so the window's handler has run before the helper
// returns. knopf is the button that changed, and gedrueckt holds the buttons down during the
// event.
void Maus(QWidget* w, QEvent::Type typ, QPoint pos, Qt::MouseButton knopf = Qt::NoButton,
          Qt::MouseButtons gedrueckt = Qt::NoButton)
{
  QMouseEvent e(typ, pos, w->mapToGlobal(pos), knopf, gedrueckt, Qt::NoModifier);
  QCoreApplication::sendEvent(w, &e);
}

// The wheel is turned at the fixed point (10, 10). wheelScrolls shows that a negative delta
// scrolls down, with -120 moving the bar by 120.
void Rad(QWidget* w, int delta)
{
  const QPoint pos(10, 10);
  QWheelEvent e(pos, w->mapToGlobal(pos), {}, {0, delta}, Qt::NoButton, Qt::NoModifier,
                Qt::NoScrollPhase, false);
  QCoreApplication::sendEvent(w, &e);
}

// Counts the pixels in column x from y0 up to but not including y1 whose grey level is below 100.
// focusRectangle uses this to find vertical lines.
int DunklePunkte(const QImage& b, int x, int y0, int y1)
{
  int n = 0;
  for (int y = y0; y < y1; ++y) n += qGray(b.pixel(x, y)) < 100;
  return n;
}
}  // namespace

class TestMavoMPForm : public QObject {
  Q_OBJECT
 private slots:
  void init()
  {
    // MeldungZeigen is a static hook, so every message any window reports in a test lands in
    // meldungen, emptied again for each test.
    TMavoMPForm::MeldungZeigen = [this](QWidget*, const QString& t) { meldungen << t; };
    meldungen.clear();
  }

  void creation()
  {
    TMavoMPForm f;
    QCOMPARE(f.size(), QSize(856, 582));
    QCOMPARE(f.windowTitle(), QString("ZYVsee 9PM"));
    // AktGraph -1 means no cell is under the mouse, the state every cell-dependent action checks
    // for.
    QCOMPARE(f.AktGraph, -1);
    QCOMPARE(f.MausStatus, ms_none);
    QCOMPARE(f.IdleTimer1->interval(), 50);
    QCOMPARE(f.GraphenKopierenA->text(), QString("Copy all"));
    QCOMPARE(f.MDatei->title(), QString("File"));
    QCOMPARE(f.BearbeitenM->title(), QString("Edit"));
    QCOMPARE(f.einzgrkopieren->title(), QString("Copy single chart"));
    QCOMPARE(f.AHFEinheit->text(), QString("Convert units"));
    QCOMPARE(f.rel_avgA->text(), QString("relativ zum Mittelwert"));
    // Two nT/mG entries in the Edit menu, each with its own direction.
    QVERIFY(f.BearbeitenM->actions().contains(f.Amgnt));
    QVERIFY(f.BearbeitenM->actions().contains(f.AmgntZweit));
    // The data holds 1, the direction for which MPTeslaGauss converts nT to mG in tst_mpbefehle.
    QCOMPARE(f.Amgnt->data().toInt(), 1);
    QCOMPARE(f.AmgntZweit->text(), QString("nT -> mG"));
    QVERIFY(f.GraphPopup->actions().contains(f.Amgnt));
    QVERIFY(f.GraphPopup->actions().contains(f.einzGrKopierenPU));
  }

  void openAFile()
  {
    // MitDatei returns null on failure, and the QPointer turns null once the window is deleted.
    QPointer<TMavoMPForm> f = TMavoMPForm::MitDatei(Daten + "fuenf.9PM");
    QVERIFY(f);
    QVERIFY(meldungen.isEmpty());
    QCOMPARE(f->windowTitle(), "ZYV Soft MPM: " + Daten + "fuenf.9PM");
    QCOMPARE(int(f->Datensaetze.size()), 5);
    QCOMPARE(f->Datensaetze[3]->Bezeichnung, std::string("R1 [mV]"));
    QStringList menue;
    for (QAction* a : f->einzgrkopieren->actions()) menue << a->text();
    QCOMPARE(menue, (QStringList{"M1 [nT]", "M2 [nT]", "M3 [nT]", "R1 [mV]", "E1 [V/m]"}));
    QVERIFY(f->AHFEinheit->isVisible());
    f->close();  // closing frees it
    // Closing only schedules deletion, so the posted DeferredDelete events are run here to make
    // the QPointer go null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(f.isNull());
  }

  void openErrors_data()
  {
    QTest::addColumn<QString>("datei");
    QTest::addColumn<QString>("meldung");
    QTest::newRow("header") << "kopf.9PM"
                            << "Bad Header BB;Zeit";
    QTest::newRow("short line") << "kurz.9PM"
                                << "Line 3: 3 fields, 4 expected\n2;t;140";
    // Only a prefix is compared, because the text after the colon comes from the system's error
    // for the missing file.
    QTest::newRow("missing") << "fehlt.9PM"
                             << "Cannot open \"" + Daten + "fehlt.9PM\": ";
  }
  void openErrors()
  {
    QFETCH(QString, datei);
    QFETCH(QString, meldung);
    // A failed open yields no window and exactly one message through the hook.
    QVERIFY(!TMavoMPForm::MitDatei(Daten + datei));
    QCOMPARE(meldungen.size(), 1);
    QVERIFY2(meldungen[0].startsWith(meldung), qPrintable(meldungen[0]));
  }

  void readerKeepsWhatItRead()
  {
    TMavoMPForm f;
    f.AddDatensatz(Satz(0));
    QVERIFY_THROWS_EXCEPTION(std::runtime_error, f.LadeMPDatei(Daten + "kurz.9PM"));
    QCOMPARE(int(f.Datensaetze.size()), 2);
    QCOMPARE(f.Datensaetze[0]->Wert(0), 150.0);
    QCOMPARE(f.Datensaetze[0]->Punktzahl, 0);
    QCOMPARE(f.einzgrkopieren->actions().size(), 2);
    // A name that is no multi-point file is left alone.
    f.LadeMPDatei(Daten + "fuenf.txt");
    QCOMPARE(int(f.Datensaetze.size()), 2);
  }

  void modal()
  {
    QPointer<TMavoMPForm> f = TMavoMPForm::MitDatei(Daten + "fuenf.9PM");
    // The zero-delay timer fires inside the modal loop that ModalZeigen runs. Closing there ends
    // the loop and frees the window; without the close the test would hang.
    QTimer::singleShot(0, f, [&] {
      QVERIFY(f->isModal());
      f->close();
    });
    f->ModalZeigen();
    QVERIFY(f.isNull());
  }

  void gridAndScrollRange()
  {
    auto f = Fenster(Saetze(9), 800, 500);
    // 800 pixels hold two 350-pixel cells, so nine sets need 5 rows and a range of 5 × 350 = 1750.
    // The bar's maximum is the range minus the 500 visible pixels, and a page is one view height.
    QCOMPARE(f->Spalten(), 2);
    QCOMPARE(f->Scrollbereich(), 1750);
    QCOMPARE(f->ScrollBar->maximum(), 1750 - 500);
    QCOMPARE(f->ScrollBar->pageStep(), 500);
    // Narrower than a cell: still one column.
    f->resize(f->width() - 600, f->height());
    QCoreApplication::processEvents();
    QCOMPARE(f->Spalten(), 1);
    QCOMPARE(f->Scrollbereich(), 9 * 350);
  }

  void cellUnderTheMouse_data()
  {
    QTest::addColumn<QPoint>("pos");
    QTest::addColumn<int>("scroll");
    QTest::addColumn<int>("index");
    // The cell index is row × 2 + column, with column = x / 350 and row = (y + scroll) / 350. For
    // "scrolled", (10 + 700) / 350 = 2 and 360 / 350 = 1, giving 5. For "past the last", 1700 /
    // 350 = 4 gives index 9, beyond sets 0 to 8, so -1; x 720 would be a third column, also -1.
    QTest::newRow("first") << QPoint(10, 10) << 0 << 0;
    QTest::newRow("second") << QPoint(360, 10) << 0 << 1;
    QTest::newRow("third column") << QPoint(720, 10) << 0 << -1;
    QTest::newRow("second row") << QPoint(10, 360) << 0 << 2;
    QTest::newRow("scrolled") << QPoint(360, 10) << 700 << 5;
    QTest::newRow("past the last") << QPoint(360, 450) << 1250 << -1;
  }
  void cellUnderTheMouse()
  {
    QFETCH(QPoint, pos);
    QFETCH(int, scroll);
    QFETCH(int, index);
    auto f = Fenster(Saetze(9));
    f->ScrollBar->setValue(scroll);
    Maus(f->PaintBox, QEvent::MouseMove, pos);
    QCOMPARE(f->AktGraph, index);
  }

  void relativeModesApplyToTheCellUnderTheMouse()
  {
    auto f = Fenster(Saetze(3));
    Maus(f->PaintBox, QEvent::MouseMove, {720, 10});
    QCOMPARE(f->AktGraph, -1);
    // With the mouse over no cell, a mode action must leave every set in the absolute mode.
    f->rel_maxA->trigger();
    for (const auto& ds : f->Datensaetze) QCOMPARE(ds->GetRelModus(), mpdsr_abs);

    Maus(f->PaintBox, QEvent::MouseMove, {360, 10});
    QCOMPARE(f->AktGraph, 1);
    const std::pair<QAction*, TMPDSRelMode> eintraege[] = {{f->rel_maxA, mpdsr_max},
                                                           {f->rel_minA, mpdsr_min},
                                                           {f->rel_avgA, mpdsr_avg},
                                                           {f->rel_absA, mpdsr_abs}};
    for (const auto& [aktion, modus] : eintraege) {
      aktion->trigger();
      QCOMPARE(f->Datensaetze[1]->GetRelModus(), modus);
      QCOMPARE(f->Datensaetze[0]->GetRelModus(), mpdsr_abs);
      // GraphPopupPopup refreshes the check marks, and afterwards only the entry of the current
      // mode of the cell under the mouse is checked.
      f->GraphPopupPopup();
      for (const auto& [andere, m] : eintraege) QCOMPARE(andere->isChecked(), m == modus);
    }
    // In the maximum mode the largest point reads 0 and all others are below.
    f->rel_maxA->trigger();
    // Set 1 rises from 10 to 18, so point 8 holds the largest value.
    for (int i = 0; i < 9; ++i) QVERIFY(f->Datensaetze[1]->RelWert(i) <= 0);
    QCOMPARE(f->Datensaetze[1]->RelWert(8), 0.0);
  }

  void focusRectangle()
  {
    auto f = Fenster(Saetze(4));
    const int th = f->PaintBox->fontMetrics().height();
    QImage ohne = f->PaintBox->grab().toImage();
    // The mouse at (400, 100) is over cell 1, spanning x 350 to 699. Its frame shows up as dark
    // runs in columns 350 and 699 below the heading line, while column 0, the edge of cell 0,
    // stays clear; before the move column 350 has none.
    QCOMPARE(DunklePunkte(ohne, 350, th + 10, 300), 0);
    Maus(f->PaintBox, QEvent::MouseMove, {400, 100});
    QImage mit = f->PaintBox->grab().toImage();
    QVERIFY(DunklePunkte(mit, 350, th + 10, 300) > 50);
    QVERIFY(DunklePunkte(mit, 699, th + 10, 300) > 50);
    QCOMPARE(DunklePunkte(mit, 0, th + 10, 300), 0);
  }

  // In the window's 350-pixel cells, neighbouring point values close in value and width stand
  // apart, each written where the picture's layout puts it, and the legend names the unit.
  void pointValuesInTheCellsStayApart()
  {
    auto ds = Satz(0);
    const double werte[9] = {132.9, 133.6, 127.91, 132.9, 133.6, 127.91, 132.9, 133.6, 127.91};
    for (int i = 0; i < 9; ++i) ds->SetWert(i, werte[i]);
    TMPDatensaetze v;
    v.push_back(std::move(ds));
    auto f = Fenster(std::move(v));
    const QImage b = f->PaintBox->grab().toImage();
    const int th = f->PaintBox->fontMetrics().height();
    // The picture area of cell 0 is inset by the text height th on the left, top and right, and by
    // 2·th at the bottom. With th = 15 it runs from (15, 15) to (334, 319).
    const QRect bild(QPoint(th, th), QPoint(350 - th - 1, 350 - 2 * th - 1));
    // Texts with Punkt >= 0 belong to points, and the others, such as the unit, have Punkt < 0.
    const TMPBeschriftung l = MPBeschriftung(*f->Datensaetze[0], bild.width(), bild.height());
    QCOMPARE(int(std::count_if(l.Texte.begin(), l.Texte.end(),
                               [](const TMPText& t) { return t.Punkt >= 0; })),
             9);
    QVERIFY(std::any_of(l.Texte.begin(), l.Texte.end(),
                        [](const TMPText& t) { return t.Punkt < 0 && t.Text == "nT"; }));
    for (size_t i = 0; i < l.Texte.size(); ++i) {
      const TMPText& t = l.Texte[i];
      // No box may overlap an earlier one. The window's pixels at the box, shifted by the
      // picture's corner, must equal the text drawn alone on white in the same font size, which
      // proves it sits exactly where the layout says.
      for (size_t j = 0; j < i; ++j) QVERIFY(!t.Box.intersects(l.Texte[j].Box));
      QImage ref(t.Box.size(), QImage::Format_RGB32);
      ref.fill(Qt::white);
      QPainter p(&ref);
      p.setFont(GraphSchrift(t.Pixel));
      p.setPen(Qt::black);
      p.drawText(ref.rect(), Qt::AlignLeft | Qt::AlignTop, t.Text);
      p.end();
      QVERIFY2(b.copy(t.Box.translated(bild.topLeft())).convertToFormat(QImage::Format_RGB32) == ref,
               qPrintable(t.Text));
    }
  }

  void dragScrollsThroughTheIdleTimer()
  {
    auto f = Fenster(Saetze(9));
    QWidget* pb = f->PaintBox;
    f->ScrollBar->setValue(400);
    Maus(pb, QEvent::MouseButtonPress, {100, 300}, Qt::LeftButton, Qt::LeftButton);
    // The press starts a drag. The three moves go 300→280→250→330, a net 30 pixels down, which
    // builds up in ScrollRest while the bar still reads 400.
    QCOMPARE(f->MausStatus, ms_drag);
    // A burst of moves only collects the distance.
    Maus(pb, QEvent::MouseMove, {100, 280}, Qt::NoButton, Qt::LeftButton);
    Maus(pb, QEvent::MouseMove, {100, 250}, Qt::NoButton, Qt::LeftButton);
    Maus(pb, QEvent::MouseMove, {100, 330}, Qt::NoButton, Qt::LeftButton);
    QCOMPARE(f->ScrollRest, 30);
    QVERIFY(f->IdleTimer1->isActive());
    QCOMPARE(f->ScrollBar->value(), 400);
    // Dragging down moves the grid down with the mouse.
    QTRY_COMPARE(f->ScrollBar->value(), 370);
    QCOMPARE(f->ScrollRest, 0);
    QVERIFY(!f->IdleTimer1->isActive());
    Maus(pb, QEvent::MouseButtonRelease, {100, 330}, Qt::LeftButton, Qt::NoButton);
    QCOMPARE(f->MausStatus, ms_none);
    // Once released, moves no longer collect distance or start the timer.
    Maus(pb, QEvent::MouseMove, {100, 100});
    QCOMPARE(f->ScrollRest, 0);
    QVERIFY(!f->IdleTimer1->isActive());
  }

  void wheelScrolls()
  {
    auto f = Fenster(Saetze(9));
    Rad(f->PaintBox, -120);
    // Scrolling is one pixel per delta unit with the sign reversed. +240 from 120 would reach -120
    // and stops at 0, and 20 × 120 = 2400 stops at the maximum 1250.
    QCOMPARE(f->ScrollBar->value(), 120);
    Rad(f->PaintBox, 240);
    QCOMPARE(f->ScrollBar->value(), 0);
    for (int i = 0; i < 20; ++i) Rad(f->PaintBox, -120);
    QCOMPARE(f->ScrollBar->value(), 1750 - 500);
  }

  void paintTimeSetsTheIdleInterval()
  {
    auto f = Fenster(Saetze(4));
    f->IdleTimer1->setInterval(1000);
    f->PaintBox->grab();
    // One paint must replace the 1000 ms set just before with an interval from 15 to 250 ms.
    QVERIFY(f->IdleTimer1->interval() >= 15 && f->IdleTimer1->interval() <= 250);
  }

  void scrollingRepaintsFromTheCachedPictures()
  {
    // MPKartenGerendert is a global count of rendered charts, so only its growth from start is
    // compared.
    const uint64_t start = MPKartenGerendert();
    auto f = Fenster(Saetze(20), 800, 500);
    for (int pos = 0; pos <= f->ScrollBar->maximum(); pos += 100) {
      f->ScrollBar->setValue(pos);
      f->PaintBox->grab();
    }
    // Scrolling through all 20 cells renders each chart once, and scrolling back at other offsets
    // renders none.
    QCOMPARE(MPKartenGerendert() - start, uint64_t(20));
    for (int pos = f->ScrollBar->maximum(); pos >= 0; pos -= 70) {
      f->ScrollBar->setValue(pos);
      f->PaintBox->grab();
    }
    QCOMPARE(MPKartenGerendert() - start, uint64_t(20));
    // A changed data set is drawn afresh, the others come from the cache.
    Maus(f->PaintBox, QEvent::MouseMove, {10, 10});
    // The mode change touches only set 0, under (10, 10), so exactly one more chart is rendered.
    f->rel_avgA->trigger();
    f->PaintBox->grab();
    QCOMPARE(MPKartenGerendert() - start, uint64_t(21));
  }

  void nanoTeslaMilliGauss()
  {
    TMPDatensaetze v;
    v.push_back(Satz(0));
    v[0]->Bezeichnung = "M1 [nT]";
    v[0]->SetWert(0, 150);
    v.push_back(Satz(1, 'E'));
    v[1]->Bezeichnung = "E1 [V/m]";
    auto f = Fenster(std::move(v));
    // nT values are divided by 100: 150 becomes 1.5, and the thresholds 20, 100 and 500 become
    // 0.2, 1 and 5. The electric set keeps its label, only Amgnt flips its text, and a second
    // trigger undoes everything.
    f->Amgnt->trigger();
    const TMPDataSet& m = *f->Datensaetze[0];
    QCOMPARE(m.Bezeichnung, std::string("M1 [mG]"));
    QCOMPARE(m.Wert(0), 1.5);
    QCOMPARE(m.Schwelle(1), 0.2);
    QCOMPARE(m.Schwelle(2), 1.0);
    QCOMPARE(m.Schwelle(3), 5.0);
    QCOMPARE(f->Datensaetze[1]->Bezeichnung, std::string("E1 [V/m]"));
    QCOMPARE(f->Amgnt->text(), QString("mG -> nT"));
    QCOMPARE(f->AmgntZweit->text(), QString("nT -> mG"));
    QCOMPARE(f->einzgrkopieren->actions()[0]->text(), QString("M1 [mG]"));
    f->Amgnt->trigger();
    QCOMPARE(m.Bezeichnung, std::string("M1 [nT]"));
    QCOMPARE(m.Wert(0), 150.0);
    QCOMPARE(f->Amgnt->text(), QString("nT -> mG"));
  }

  void rfUnitChange()
  {
    auto f = Fenster(Saetze(2));
    // The unit action is shown only while some set has code 'U', and it shows up only after
    // Neuaufbau rebuilds the window.
    QVERIFY(!f->AHFEinheit->isVisible());
    f->AddDatensatz(Satz(2, 'U'));
    f->Neuaufbau();
    QVERIFY(f->AHFEinheit->isVisible());
    const double vorher = f->Datensaetze[2]->Wert(3);

    // The hook stands in for running the dialog. Returning false counts as cancel and leaves code
    // and values as they were.
    TMavoMPForm::HFDialogAusfuehren = [](THFEinheitF&) { return false; };
    f->AHFEinheit->trigger();
    QCOMPARE(f->Datensaetze[2]->EinheitCode, 'U');
    QCOMPARE(f->Datensaetze[2]->Wert(3), vorher);

    TMavoMPForm::HFDialogAusfuehren = [](THFEinheitF& d) {
      // These indices with the default standalone model give the factor 0.2 (see factors in
      // tst_hfeinheitdialog). Values scale by it, while the thresholds become 0.1 and 1000
      // regardless, and set 0 keeps its 3 at point 3.
      d.HFCombo->setCurrentIndex(2);  // 200 µW/m²
      d.ASCombo->setCurrentIndex(1);  // 1 V
      return true;
    };
    f->AHFEinheit->trigger();
    const TMPDataSet& hf = *f->Datensaetze[2];
    QCOMPARE(hf.EinheitCode, 'P');
    QCOMPARE(hf.Bezeichnung, std::string("HF uW/m^2"));
    QCOMPARE(hf.Wert(3), vorher * 0.2);
    QCOMPARE(hf.Schwelle(1), 0.1);
    QCOMPARE(hf.Schwelle(3), 1000.0);
    QCOMPARE(f->Datensaetze[0]->Wert(3), 3.0);
    QVERIFY(!f->AHFEinheit->isVisible());
  }

  void copyAll()
  {
    auto f = Fenster(Saetze(5));
    QGuiApplication::clipboard()->clear();
    f->GraphenKopierenA->trigger();
    const QImage b = QGuiApplication::clipboard()->image();
    const int th = MPKopierZeilenhoehe();
    // Five charts fill three rows of two, giving a width of 1000 and a height of 3 × (heading
    // height + 500). No override cursor may be left set after the copy.
    QCOMPARE(b.size(), QSize(1000, 3 * (th + 500)));
    QCOMPARE(b.convertToFormat(QImage::Format_RGB32), MPGesamtbild(f->Datensaetze));
    QVERIFY(QGuiApplication::overrideCursor() == nullptr);
  }

  void copyAllWithoutDataSetsKeepsTheClipboard()
  {
    TMavoMPForm f;
    QGuiApplication::clipboard()->setText("vorher");
    // With no data sets the copy writes nothing, so earlier clipboard text survives.
    f.GraphenKopierenA->trigger();
    QCOMPARE(QGuiApplication::clipboard()->text(), QString("vorher"));
  }

  void copySingleChart()
  {
    auto f = Fenster(Saetze(3));
    // Menu entry i copies chart i as drawn on its own by MPEinzelbild.
    f->einzgrkopieren->actions()[2]->trigger();
    QImage b = QGuiApplication::clipboard()->image().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(b, MPEinzelbild(*f->Datensaetze[2]));
    // The popup entry copies the chart under the mouse; over no chart it does nothing.
    Maus(f->PaintBox, QEvent::MouseMove, {360, 10});
    f->einzGrKopierenPU->trigger();
    b = QGuiApplication::clipboard()->image().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(b, MPEinzelbild(*f->Datensaetze[1]));
    Maus(f->PaintBox, QEvent::MouseMove, {720, 10});
    QGuiApplication::clipboard()->setText("vorher");
    f->einzGrKopierenPU->trigger();
    QCOMPARE(QGuiApplication::clipboard()->text(), QString("vorher"));
  }

  void quit()
  {
    QPointer<TMavoMPForm> f = new TMavoMPForm;
    f->show();
    f->BeendenA->trigger();
    // Quitting closes the window, which frees itself once the deferred delete runs.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(f.isNull());
  }

 private:
  // Texts collected by the MeldungZeigen hook installed in init.
  QStringList meldungen;
};

QTEST_MAIN(TestMavoMPForm)
#include "tst_mavompform.moc"
