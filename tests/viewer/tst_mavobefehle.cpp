/*
 * Drives the viewer's main form through its channel, edge-criteria, comment, clock and time-range
 * commands with no user present. Dialogs are answered by the ModalHook lambda, messages are
 * collected through MeldungHook, and yes/no questions and colour choices go through FrageHook and
 * FarbHook. Most tests write a semicolon-separated log into the shared temporary folder, load it
 * into a freshly shown form via Oeffnen, trigger actions, and then check the channel list, the
 * tree rows, the painted pixels and the change flag. init installs a ModalHook that aborts on any
 * dialog a test has not claimed. cleanup destroys the form before resetting the hooks and the
 * language, so nothing carries over to the next test.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QtTest>

#include "eingabe.h"
#include "einheitenform.h"
#include "flkritform.h"
#include "hfeinheitdialog.h"
#include "kommentar.h"
#include "kommentarbefehle.h"
#include "malen.h"
#include "mavoform.h"
#include "mehrzeilig.h"
#include "modal.h"
#include "sprache.h"
#include "vonbisform.h"
#include "zeitbereich.h"

namespace {

// A log of `zeilen` rows one second apart: X and Y in nT, U in mV, E in V/m.
QString SchreibeLog(const QTemporaryDir& dir, int zeilen, const QString& name)
{
  QFile f(dir.filePath(name));
  f.open(QIODevice::WriteOnly);
  QTextStream s(&f);
  s << "BBUE Date;\"X\";\"Y\";\"U\";\"E\";User\n";
  for (int i = 0; i < zeilen; ++i) {
    // Hours start at 10 and minutes and seconds come from i, so i = 3725 gives 11:02:05. X cycles
    // through 30..36, Y stays 40, U stays -150 and E is written with a decimal comma. Only row 100
    // carries an encoded comment in the User column.
    s << QString("05.03.2024 %1:%2:%3,000;")
             .arg(10 + i / 3600, 2, 10, QChar('0'))
             .arg((i / 60) % 60, 2, 10, QChar('0'))
             .arg(i % 60, 2, 10, QChar('0'))
      << 30 + i % 7 << ";" << 40 << ";" << -150 << ";"
      << "0,5;" << (i == 100 ? QString::fromStdString(KommentarKodieren("Hallo")) : QString())
      << "\n";
  }
  // The full path, which is what LadeDatei is given.
  return f.fileName();
}

// Sends a synthetic event with no button held at widget-local (x, y) on the graph paint box, with
// the matching global position, straight to the widget. No real cursor is involved.
void Maus(TMAVOForm& f, QEvent::Type typ, int x, int y)
{
  QMouseEvent e(typ, QPointF(x, y), f.GraphPaintbox->mapToGlobal(QPointF(x, y)), Qt::NoButton,
                Qt::NoButton, Qt::NoModifier);
  QCoreApplication::sendEvent(f.GraphPaintbox, &e);
}

// Pixels of a colour in the graph after a repaint.
int Pixel(TMAVOForm& f, TColor farbe)
{
  // The repaint comes first, so the buffer reflects the current visibility and colours before
  // anything is counted.
  f.RepaintGraph_();
  const QImage& b = f.GraphPaintbox->Puffer;
  const QRgb c = QFarbe(farbe).rgb();
  int n = 0;
  for (int y = 0; y < b.height(); ++y)
    for (int x = 0; x < b.width(); ++x) n += (b.pixel(x, y) & 0xFFFFFF) == (c & 0xFFFFFF);
  return n;
}

QTreeWidgetItem* Zeile(TMAVOForm& f, const QString& name)
{
  // MatchRecursive also searches child rows; the first exact match wins, and nullptr means no row
  // has that name.
  const auto l = f.ChannelTree->findItems(name, Qt::MatchExactly | Qt::MatchRecursive);
  return l.isEmpty() ? nullptr : l.first();
}

// Makes channel i current as a click on its row would.
void Waehle(TMAVOForm& f, int i)
{
  // On a mismatch QCOMPARE returns only from this helper; the calling test carries on with the
  // failure already recorded.
  f.ChannelTree->setCurrentItem(Zeile(f, QString::fromStdString(f.Kanal(i)->GetName())));
  QCOMPARE(f.AktKanal, i);
}

}  // namespace

// The temporary folder lives as long as the test object, so every test writes its logs into the
// same folder.
class TestMAVOBefehle : public QObject {
  Q_OBJECT
  QTemporaryDir dir;
  // Texts passed to MeldungHook, in the order they arrived; cleared in init.
  QStringList meldungen;
  // The form under test; replaced by each Oeffnen and destroyed in cleanup.
  std::unique_ptr<TMAVOForm> f;

  void Oeffnen(int zeilen = 1000, const QString& name = "log.txt")
  {
    f = std::make_unique<TMAVOForm>();
    // A fixed size gives the pixel counts and the mouse positions below a known graph area.
    f->resize(900, 500);
    f->show();
    // Waits for the window to be exposed before loading, so the graph has a real paint surface.
    QVERIFY(QTest::qWaitForWindowExposed(f.get()));
    f->LadeDatei(SchreibeLog(dir, zeilen, name));
    // The log has four value columns, X, Y, U and E, hence four channels.
    QCOMPARE(f->KanalAnzahl(), 4);
  }

 private slots:
  void init()
  {
    meldungen.clear();
    MeldungHook = [this](const QString& text, const QString&) { meldungen << text; };
    ModalHook = [](QDialog& d) -> int {
      // qFatal ends the whole run, so a dialog that no test answers stops at once instead of
      // waiting in exec. The lambda never returns.
      qFatal("unexpected dialog %s", d.metaObject()->className());
    };
  }
  void cleanup()
  {
    // The form goes first; then every hook is cleared and the language is set back to English.
    f.reset();
    MeldungHook = nullptr;
    ModalHook = nullptr;
    FrageHook = nullptr;
    FarbHook = nullptr;
    Sprache = l_en;
  }

  void unitConversionFromTheChannelPopup()
  {
    Oeffnen();
    Waehle(*f, 0);
    // Emitting aboutToShow runs the handler that decides which popup entries are visible, without
    // opening the menu.
    emit f->PopupMenu2->aboutToShow();
    QVERIFY(f->A_KEinheit->isVisible());
    // Colour of table slot 4, the one a fifth channel will get; no pixel has it before the
    // conversion.
    const TColor farbe = f->Farbtabelle[4];
    QCOMPARE(Pixel(*f, farbe), 0);
    ModalHook = [](QDialog& d) {
      auto* e = qobject_cast<TEinheitenform*>(&d);
      // Rejects any other dialog, and also the units form unless it shows the unit and example
      // value expected for X, so a wrong preset shows up as a wrong channel count.
      if (!e || e->Einheit != "mV/m" || e->bspw2x->value() != 36) return int(QDialog::Rejected);
      // No square-root part and a linear factor of 2, so each new value is twice the source value.
      e->sqrtEdit->setValue(0);
      e->LinearEdit->setValue(2);
      e->EinheitenCombo->setEditText("kA/m");
      return int(QDialog::Accepted);
    };
    f->A_KEinheit->trigger();
    QCOMPARE(f->KanalAnzahl(), 5);
    const TKanal* k = f->Kanal(4);
    QCOMPARE(QString::fromStdString(k->Name), QString("X in kA/m"));
    // Row 3 of X is 30 + 3 % 7 = 33, so the new channel must hold 66.
    QCOMPARE(k->Werte[3], 2 * f->Kanal(0)->Werte[3]);
    QVERIFY(f->Geaendert);
    QVERIFY(Zeile(*f, "X in kA/m"));
    // The new channel is drawn in its table colour at once.
    QVERIFY(Pixel(*f, farbe) > 100);

    // Cancel adds nothing.
    ModalHook = [](QDialog&) { return int(QDialog::Rejected); };
    f->A_KEinheit->trigger();
    QCOMPARE(f->KanalAnzahl(), 5);
  }

  void rfAndMicrowatt()
  {
    Oeffnen();
    Waehle(*f, 2);
    emit f->PopupMenu2->aboutToShow();
    QVERIFY(f->A_HFumrechnen->isVisible());
    ModalHook = [](QDialog& d) {
      auto* hf = qobject_cast<THFEinheitF*>(&d);
      if (!hf) return int(QDialog::Rejected);
      hf->HFCombo->setCurrentIndex(2);  // 200 µW/m²
      hf->ASCombo->setCurrentIndex(1);  // 1 V
      return int(QDialog::Accepted);
    };
    // The dialog choices produce one new channel named HF.
    f->A_HFumrechnen->trigger();
    QCOMPARE(f->KanalAnzahl(), 5);
    QCOMPARE(QString::fromStdString(f->Kanal(4)->Name), QString("HF"));
    QCOMPARE(f->Kanal(4)->Werte[0], 30.0f);

    // The new µW/m² channel offers the fixed conversion.
    Waehle(*f, 4);
    emit f->PopupMenu2->aboutToShow();
    // Enabled only because the current channel is the new µW/m² one.
    QVERIFY(f->M_MikroWatt->isEnabled());
    f->M_MikroWatt->trigger();
    QCOMPARE(f->KanalAnzahl(), 6);
    QCOMPARE(QString::fromStdString(f->Kanal(5)->Name), QString("HF in mV/m"));
    // 30 µW/m² is 30e-6 W/m²; sqrt(30e-6 * 377) is about 0.10635 V/m, which is about 106.35 mV/m.
    QVERIFY(qAbs(f->Kanal(5)->Werte[0] - std::sqrt(30e-6 * 377) * 1000) < 1e-3);
    QVERIFY(Zeile(*f, "HF in mV/m"));
  }

  void sumOfShownChannels()
  {
    Oeffnen();
    // Expanded rows count as shown channels. With E shown next to Y the units differ, so the
    // command gives one message and adds nothing.
    Zeile(*f, "Y")->setExpanded(true);
    Zeile(*f, "E")->setExpanded(true);
    f->A_Kanaelesummieren->trigger();
    QCOMPARE(meldungen,
             QStringList{QString::fromStdString(Sprachtext(wnurgleicheEinheitenaddieren))});
    QCOMPARE(f->KanalAnzahl(), 4);

    Zeile(*f, "E")->setExpanded(false);
    // Cleared beforehand so that 194 can prove that adding a sum does not mark the log as changed.
    f->Geaendert = false;
    f->A_Kanaelesummieren->trigger();
    QCOMPARE(f->KanalAnzahl(), 5);
    const TKanal* s = f->Kanal(4);
    QCOMPARE(QString::fromStdString(s->Name), QString("X Y"));
    // Row 0 has X = 30 and Y = 40, so the root sum of squares is 50.
    QCOMPARE(s->Werte[0], float(std::sqrt(30.0 * 30 + 40 * 40)));
    QVERIFY(!f->Geaendert);
    QTreeWidgetItem* zeile = Zeile(*f, "X Y");
    QVERIFY(zeile);
    QCOMPARE(Pixel(*f, s->Farbe), 0);  // not shown until the user opens it
    zeile->setExpanded(true);
    QVERIFY(Pixel(*f, s->Farbe) > 100);

    // Deleting a source keeps the sum, without it.
    Waehle(*f, 0);
    // Every question is answered Yes, so the delete really happens.
    FrageHook = [](const QString&, const QString&) { return int(QMessageBox::Yes); };
    f->A_KDelete->trigger();
    // The sum survives with one remaining source in Unterkanaele.
    QCOMPARE(s->Unterkanaele.size(), size_t(1));
    // Painting must still work with one source gone.
    f->RepaintGraph_();
  }

  void teslaGaussFromTheChannelMenu()
  {
    Oeffnen();
    Waehle(*f, 1);
    // This time the visibility handler runs from the Channel menu rather than the popup.
    emit f->M_Kanal->aboutToShow();
    QVERIFY(f->A_TeslaGaus->isVisible());
    f->A_TeslaGaus->trigger();
    // After converting nT to mG the action offers the reverse direction and carries 2 as its data.
    QCOMPARE(f->A_TeslaGaus->text(), QString("mG -> nT"));
    QCOMPARE(f->A_TeslaGaus->data().toInt(), 2);
    QCOMPARE(QString::fromStdString(f->Kanal(0)->GetEinheit()), QString("mG"));
    // 1 mG is 100 nT, so Y's 40 nT becomes 0.4 mG.
    QCOMPARE(f->Kanal(1)->Werte[0], 0.4f);
    QCOMPARE(f->Kanal(3)->Werte[0], 0.5f);  // V/m stays
    // A second trigger converts back to nT.
    f->A_TeslaGaus->trigger();
    QCOMPARE(f->A_TeslaGaus->text(), QString("nT -> mG"));
    QCOMPARE(f->Kanal(1)->Werte[0], 40.0f);
  }

  void renameDeleteColour()
  {
    Oeffnen();
    Waehle(*f, 1);
    ModalHook = [](QDialog& d) {
      auto* e = qobject_cast<TInputForm*>(&d);
      // Answers only if the name field is preset with the current name Y.
      if (!e || e->Edit1->text() != "Y") return int(QDialog::Rejected);
      e->Edit1->setText("Neu");
      return int(QDialog::Accepted);
    };
    f->A_KRename->trigger();
    QVERIFY(Zeile(*f, "Neu"));
    f->Geaendert = false;
    // A cancel leaves the name as it was.
    ModalHook = [](QDialog&) { return int(QDialog::Rejected); };
    f->A_KRename->trigger();
    QCOMPARE(QString::fromStdString(f->Kanal(1)->Name), QString("Neu"));
    QVERIFY(f->Geaendert);  // also after a cancel

    // The colour picker is replaced by a fixed answer.
    FarbHook = [](const QColor&) { return QColor(1, 2, 3); };
    Waehle(*f, 1);
    f->Geaendert = false;
    f->A_KFarbeaendern->trigger();
    QCOMPARE(f->Kanal(1)->Farbe, RGBFarbe(1, 2, 3));
    // A colour change does not count as a change to the log.
    QVERIFY(!f->Geaendert);

    QString frage;
    int antwort = QMessageBox::No;
    // Records the question text and returns whatever antwort holds at call time, so the answer can
    // change between triggers.
    FrageHook = [&](const QString&, const QString& text) {
      frage = text;
      return antwort;
    };
    Waehle(*f, 0);
    f->A_KDelete->trigger();
    QVERIFY(frage.contains("X"));
    // The No answer keeps all four channels.
    QCOMPARE(f->KanalAnzahl(), 4);
    antwort = QMessageBox::Yes;
    f->A_KDelete->trigger();
    QCOMPARE(f->KanalAnzahl(), 3);
    QCOMPARE(QString::fromStdString(f->Kanal(0)->Name), QString("E"));  // the last moved in
    QCOMPARE(f->ChannelTree->topLevelItemCount(), 3);
    // Deleting the last channel while it is current leaves a current channel inside the list.
    Waehle(*f, 2);
    f->A_KDelete->trigger();
    // The current index is checked against the new, smaller count.
    QVERIFY(f->AktKanal >= 0 && f->AktKanal < f->KanalAnzahl());
    // Painting must still work after deleting the current last channel.
    f->RepaintGraph_();
  }

  void fullMeasurementRefuses()
  {
    Oeffnen(200);
    // Appends 200-row channels, matching the log length, until the form refuses more.
    while (f->KannKanalAnhaengen()) {
      auto k = std::make_unique<TKanal>("K", 'P');
      k->SetAnzahl(200);
      f->KanalAnhaengen(std::move(k));
    }
    Waehle(*f, 0);
    f->Geaendert = false;
    f->A_KEinheit->trigger();  // no dialog: the message comes first
    f->A_Kanaelesummieren->trigger();
    // Makes the last appended channel current, so the popup handler and the microwatt command act
    // on it.
    f->AktKanal = MaxKanaele - 1;
    emit f->PopupMenu2->aboutToShow();
    f->M_MikroWatt->trigger();
    // Each of the three refused commands adds exactly one message.
    QCOMPARE(meldungen.size(), 3);
    QVERIFY(meldungen.first().contains("128"));
    // The channel count and the change flag stay as they were.
    QCOMPARE(f->KanalAnzahl(), MaxKanaele);
    QVERIFY(!f->Geaendert);
  }

  void edgeCriteriaLiveAndCancel_data()
  {
    QTest::addColumn<bool>("warGeaendert");
    QTest::newRow("unchanged before") << false;
    QTest::newRow("changed before") << true;
  }
  void edgeCriteriaLiveAndCancel()
  {
    QFETCH(bool, warGeaendert);
    Oeffnen();
    // The edge mode has to be on before the criteria command becomes available.
    f->A_Edge->trigger();
    QVERIFY(f->A_Flankenkrit->isEnabled());
    // Repaints so that no repaint is pending before the edits start.
    f->RepaintGraph_();
    Waehle(*f, 0);
    f->Geaendert = warGeaendert;
    // Brings the window's modified mark in line with the preset flag.
    f->AenderungZeigen();
    std::vector<TKanalStatParams> vorher;
    // Snapshot of every channel's criteria, to compare with after the cancel.
    for (const auto& k : f->Kanaele) vorher.push_back(k->StatParams);
    bool live = false;
    ModalHook = [&](QDialog& d) {
      auto* k = qobject_cast<TFlKritForm*>(&d);
      // Only the criteria dialog titled with channel X's name is edited; any other dialog is
      // accepted untouched.
      if (!k || k->windowTitle() != "X") return int(QDialog::Accepted);
      // While the dialog is open, the choice applies to channel 0 alone, leaves channel 1 as it
      // was and starts the idle repaint timer.
      k->KritItems[fs_relAnst]->click();
      k->Wert->setValue(3);
      live = f->Kanal(0)->StatParams.Art == fs_relAnst && f->Kanal(0)->StatParams.Schwelle == 3 &&
             f->Kanal(1)->StatParams == vorher[1] && f->Repaint->IdleTimer1.isActive();
      // With the all-channels box checked, a new threshold reaches every channel.
      k->AlleBox->setChecked(true);
      k->Wert->setValue(4);
      for (const auto& kanal : f->Kanaele) live = live && kanal->StatParams.Schwelle == 4;
      QTest::qWait(50);  // the graph repaints meanwhile
      f->RepaintGraph_();  // the mark follows a repaint
      live = live && f->Geaendert && f->isWindowModified();
      // Rejecting must undo all of these live edits.
      return int(QDialog::Rejected);
    };
    f->A_Flankenkrit->trigger();
    QVERIFY(live);
    // Every channel's criteria equal the snapshot again.
    for (int i = 0; i < f->KanalAnzahl(); ++i)
      QVERIFY(f->Kanal(i)->StatParams == vorher[size_t(i)]);
    // The undo also schedules a repaint.
    QVERIFY(f->Repaint->IdleTimer1.isActive());
    // Cancel takes the mark back with the edits; a change from before keeps it.
    QCOMPARE(f->Geaendert, warGeaendert);
    QCOMPARE(f->isWindowModified(), warGeaendert);
    f->RepaintGraph_();
    // The mark stays the same after a repaint as well.
    QCOMPARE(f->isWindowModified(), warGeaendert);

    // OK keeps the choice.
    ModalHook = [](QDialog& d) {
      auto* k = qobject_cast<TFlKritForm*>(&d);
      if (!k) return int(QDialog::Rejected);
      k->KritItems[fs_steigung]->click();
      k->Wert->setValue(70);
      return int(QDialog::Accepted);
    };
    f->A_Flankenkrit->trigger();
    // Accepting keeps the slope criterion and 70 for channel 0 only.
    QCOMPARE(f->Kanal(0)->StatParams.Art, fs_steigung);
    QCOMPARE(f->Kanal(0)->StatParams.Schwelle, 70.0);
    QVERIFY(f->Kanal(1)->StatParams == vorher[1]);
    // Accepting marks the log changed, in the flag and in the window title.
    QVERIFY(f->Geaendert);
    QVERIFY(f->isWindowModified());
  }

  void commentsSurviveSaving()
  {
    Oeffnen(1000, "kommentare.txt");
    f->activateWindow();
    // The window must be active for the key clicks below to reach it.
    QVERIFY(QTest::qWaitForWindowActive(f.get()));
    // The mouse over the middle of the graph picks the sample there.
    const int w = f->GraphPaintbox->width();
    Maus(*f, QEvent::MouseMove, w / 2, 200);
    // Half the graph width maps to a sample index between 400 and 600 of the 1000 rows.
    const int p = f->MouseIndex;
    QVERIFY(p > 400 && p < 600);

    QStringList gezeigt;
    QString antwort;
    // Records the lines the comment dialog shows and answers with the text in antwort.
    ModalHook = [&](QDialog& d) {
      auto* m = qobject_cast<TMultiinputForm*>(&d);
      if (!m) return int(QDialog::Rejected);
      gezeigt = m->Zeilen();
      m->Memo->setPlainText(antwort);
      return int(QDialog::Accepted);
    };
    antwort = "Erste Zeile\nzweite";
    // K opens the comment dialog at the mouse position. With no comment there it shows no lines,
    // and the new entry joins the one the log holds at row 100.
    QTest::keyClick(f.get(), Qt::Key_K);
    QCOMPARE(gezeigt, QStringList{});
    QCOMPARE(f->Kommentare.size(), size_t(2));
    QCOMPARE(f->Kommentare[1].Position, p);

    // Editing the same place again shows the lines and replaces them.
    antwort = "Geändert";
    QTest::keyClick(f.get(), Qt::Key_K);
    QCOMPARE(gezeigt, (QStringList{"Erste Zeile", "zweite"}));
    QCOMPARE(f->Kommentare.size(), size_t(2));
    // KommentarText returns the text with a trailing line end.
    QCOMPARE(QString::fromStdString(KommentarText(f->Kommentare[1].Text)), QString("Geändert\n"));

    // The graph popup offers the nearest comment; L in the open popup removes it.
    f->PopupMenuP->popup(f->GraphPaintbox->mapToGlobal(QPoint(w / 2, 200)));
    // The popup's delete entry carries the comment's position as data and ends with its text.
    QVERIFY(f->K_loesch->isVisible());
    QCOMPARE(f->K_loesch->data().toInt(), p);
    QVERIFY(f->K_loesch->text().endsWith("Geändert"));
    QTest::keyClick(f->PopupMenuP, Qt::Key_L);
    // L clears the entry's text but keeps the entry and its position.
    QVERIFY(f->Kommentare[1].Text.empty());
    QCOMPARE(f->Kommentare[1].Position, p);
    antwort = "Wieder da";
    QTest::keyClick(f.get(), Qt::Key_K);
    QCOMPARE(gezeigt, QStringList{});
    // A new comment at that spot fills the emptied entry instead of adding another.
    QCOMPARE(f->Kommentare.size(), size_t(2));  // the same entry is refilled

    // The title, one line of two words.
    antwort = "Messung Keller";
    f->A_Ueberschrift->trigger();
    // The title is kept with surrounding quotes.
    QCOMPARE(QString::fromStdString(f->Titel), QString("\"Messung Keller\""));
    QVERIFY(f->Geaendert);

    f->A_Save->trigger();
    // Saving clears the change flag; the saved file is then loaded into a new form that is never
    // shown.
    QVERIFY(!f->Geaendert);
    const QString datei = QString::fromStdString(f->Dateiname);
    f = std::make_unique<TMAVOForm>();
    f->LadeDatei(datei);
    QCOMPARE(QString::fromStdString(f->Titel), QString("\"Messung Keller\""));
    bool gefunden = false;
    for (const TDispKommentar& k : f->Kommentare)
      gefunden |= k.Position == p && QString::fromStdString(KommentarText(k.Text)) == "Wieder da\n";
    QVERIFY(gefunden);
    // Set directly, since the unshown form gets no mouse events.
    f->MouseIndex = p;
    antwort = "Wieder da";
    f->A_Comment->trigger();
    // The dialog shows the existing comment's lines, proving that the comment was saved and read
    // back.
    QCOMPARE(gezeigt, QStringList{"Wieder da"});
    gezeigt.clear();
    f->A_Ueberschrift->trigger();
    QCOMPARE(gezeigt, QStringList{"Messung Keller"});
  }

  void deleteVisibleComments()
  {
    Oeffnen();
    f->AddKommentar("Cvorher", 99);
    f->AddKommentar("Cam Rand", 100);
    f->AddKommentar("Cam Ende", 200);
    f->AddKommentar("Cdanach", 201);
    // Both borders of the view lie inside the deleted range.
    f->ViewFrom = 100;
    f->ViewTo = 200;
    f->Geaendert = false;
    // Comments at 100 and 200 are cleared; those at 99 and 201 stay.
    f->A_DeleteVisibleComments->trigger();
    QVERIFY(f->Geaendert);
    QStringList uebrig;
    for (const TDispKommentar& k : f->Kommentare)
      if (!k.Text.empty()) uebrig << QString::fromStdString(k.Text);
    QCOMPARE(uebrig, (QStringList{"Cvorher", "Cdanach"}));
  }

  // A comment keeps 127 bytes: its dialog counts them and refuses more; the title has no limit.
  void onlyTheCommentDialogCountsBytes()
  {
    // Two hundred bytes is more than the comment's 127-byte limit.
    Oeffnen();
    f->MouseIndex = 500;
    const QString lang(200, 'x');
    bool okFrei = false, gezaehlt = false;
    ModalHook = [&](QDialog& d) {
      auto* m = qobject_cast<TMultiinputForm*>(&d);
      if (!m) return int(QDialog::Rejected);
      m->Memo->setPlainText(lang);
      // isVisibleTo because the dialog is never shown when the hook answers it.
      gezaehlt = m->Zaehler->isVisibleTo(m);
      okFrei = m->BitBtn2->isEnabled();
      // Accepts only when OK is enabled, so a refused text leaves no comment.
      return okFrei ? int(QDialog::Accepted) : int(QDialog::Rejected);
    };
    f->A_Comment->trigger();
    QVERIFY(gezaehlt);
    QVERIFY(!okFrei);
    // Index -1 means there is no comment at 500.
    QCOMPARE(KommentarAn(f->Kommentare, 500).Index, -1);
    // The title dialog has no counter and takes all 200 characters.
    f->A_Ueberschrift->trigger();
    QVERIFY(!gezaehlt);
    QVERIFY(okFrei);
    QCOMPARE(f->Titel, lang.toStdString());
  }

  void setTimeFromADateComment()
  {
    Oeffnen();
    // The default locale's short date and time formats, which the command both reads and names in
    // its message.
    const QLocale l;
    const QString format =
        l.dateFormat(QLocale::ShortFormat) + " " + l.timeFormat(QLocale::ShortFormat);
    f->MouseIndex = 300;
    ModalHook = [&](QDialog& d) {
      auto* m = qobject_cast<TMultiinputForm*>(&d);
      // Writes a comment at row 300 containing a date in exactly that format.
      if (m) m->Memo->setPlainText(l.toString(QDateTime(QDate(2031, 7, 14), QTime(6, 30)), format));
      return int(QDialog::Accepted);
    };
    f->A_Comment->trigger();
    // Sample spacing before the shift, to prove that the whole time axis moves by one offset.
    const double abstand = f->Zeiten[301] - f->Zeiten[300];
    f->Geaendert = false;
    f->M_Zeitsetzen->trigger();
    QCOMPARE(meldungen, QStringList{});
    const TDateTime t = EncodeDateTime({2031, 7, 14, 6, 30, 0, 0});
    QCOMPARE(f->Zeiten[300], t);
    // Row 301 keeps its distance to row 300.
    QVERIFY(qAbs(f->Zeiten[301] - f->Zeiten[300] - abstand) < 1e-9);
    QCOMPARE(f->windowTitle(), DatumZeitText(t) + "[*]");  // with Qt's mark of changes
    QVERIFY(f->Geaendert);  // the shifted times are saved with the log
    QVERIFY(f->isWindowModified());

    // No date comment: only the message, with the locale's two patterns.
    f->Kommentare[1].Text = KommentarKodieren("kein Datum");
    // Copy of the times, to show that the failed command leaves them untouched.
    const std::vector<TDateTime> vorher = f->Zeiten;
    f->M_Zeitsetzen->trigger();
    QCOMPARE(meldungen,
             QStringList{"Please enter the date and time in the format " + format + "."});
    QVERIFY(f->Zeiten == vorher);
    // The title still shows the time from the successful run.
    QCOMPARE(f->windowTitle(), DatumZeitText(t) + "[*]");
  }

  // The clock command, its message and the fixed conversion speak the user's language.
  void setTimeInTheUserLanguage_data()
  {
    QTest::addColumn<int>("sprache");
    QTest::addColumn<QString>("menu");
    QTest::addColumn<QString>("meldung");
    QTest::newRow("de") << int(l_de) << "Zeit setzen..."
                        << "Bitte Datum/Uhrzeit im Format %1 eingeben.";
    QTest::newRow("en") << int(l_en) << "Set time..."
                        << "Please enter the date and time in the format %1.";
    QTest::newRow("fr") << int(l_fr) << "Définir l'heure..."
                        << "Veuillez saisir la date et l'heure au format %1.";
    QTest::newRow("es") << int(l_es) << "Establecer hora..."
                        << "Introduzca la fecha y la hora en el formato %1.";
  }
  void setTimeInTheUserLanguage()
  {
    QFETCH(int, sprache);
    QFETCH(QString, menu);
    QFETCH(QString, meldung);
    // The language applies only while the form is built, so the menu texts are fixed at creation;
    // it is set back to English before the checks.
    Sprache = TLanguage(sprache);
    f = std::make_unique<TMAVOForm>();
    Sprache = l_en;
    QCOMPARE(f->M_Zeitsetzen->text(), menu);
    // The fixed conversion's label is the same in every language.
    QCOMPARE(f->M_MikroWatt->text(), QString("µW/m² => mV/m"));
    const QLocale l;
    // Set again around the trigger so that the message comes out in this row's language. The form
    // has no log.
    Sprache = TLanguage(sprache);
    f->M_Zeitsetzen->trigger();  // no comment gives a date
    Sprache = l_en;
    QCOMPARE(meldungen, QStringList{meldung.arg(l.dateFormat(QLocale::ShortFormat) + " " +
                                                l.timeFormat(QLocale::ShortFormat))});
  }

  void timeRange()
  {
    Oeffnen();
    f->ViewFrom = 10;
    f->ViewTo = 900;
    QString von, bis;
    // Records the fields as preset from the view, then enters the later time as the start and the
    // earlier one as the end.
    ModalHook = [&](QDialog& d) {
      auto* v = qobject_cast<TvonbisF*>(&d);
      if (!v) return int(QDialog::Rejected);
      von = v->vonEdit->displayText();
      bis = v->bisEdit->displayText();
      v->vonEdit->setText(QString::fromStdString(ZeitText(f->Zeiten[500])));
      v->bisEdit->setText(QString::fromStdString(ZeitText(f->Zeiten[300])));
      return int(QDialog::Accepted);
    };
    // A click on the status box opens the dialog as well.
    QTest::mouseClick(f->StatusBox, Qt::LeftButton);
    // The fields open preset with the times of the view's first and last rows.
    QCOMPARE(von, QString::fromStdString(ZeitText(f->Zeiten[10])));
    QCOMPARE(bis, QString::fromStdString(ZeitText(f->Zeiten[900])));
    // The reversed entries still give the range 300..500 in order.
    QCOMPARE(f->ViewFrom, 300);
    QCOMPARE(f->ViewTo, 500);
    f->RepaintGraph_();
    // The status panels show the new range's first and last times.
    QCOMPARE(f->StatusPanel[1]->text(), DatumZeitText(f->Zeiten[300]));
    QCOMPARE(f->StatusPanel[2]->text(), DatumZeitText(f->Zeiten[500]));

    // An unreadable field: the message, and the view stays.
    ModalHook = [](QDialog& d) {
      // An end field that cannot be read gives one message and leaves the view as it was.
      if (auto* v = qobject_cast<TvonbisF*>(&d)) v->bisEdit->setText("2024-03-05 1");
      return int(QDialog::Accepted);
    };
    f->A_vonbis->trigger();
    QCOMPARE(meldungen.size(), 1);
    QCOMPARE(f->ViewFrom, 300);
    QCOMPARE(f->ViewTo, 500);

    // Nothing to choose from: no dialog.
    f = std::make_unique<TMAVOForm>();
    // An empty form has no samples, so any dialog aborts the run.
    ModalHook = [](QDialog&) -> int { qFatal("dialog without samples"); };
    f->A_vonbis->trigger();
  }
};

QTEST_MAIN(TestMAVOBefehle)
#include "tst_mavobefehle.moc"
