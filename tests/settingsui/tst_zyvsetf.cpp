/*
 * Drives the ZYVset window TZYVSetF without a user. Each test builds a window through Fenster,
 * whose dialog and error hooks are replaced by lambdas. It clicks controls with QTest and then
 * checks control states, the global Voreinstellungen list and the files written into a temporary
 * working directory. Saetze splits a written device file into 16-byte records, which Finde and
 * Uhrzeit search. Before every test, init resets expert mode, the preset list, the dialog count
 * and the directory's files, so no test sees another's output.
 */
#include <QButtonGroup>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QtTest>

#include "configzyv.h"
#include "radiogruppe.h"
#include "voreinst.h"
#include "zyvsetf.h"

namespace {

// Returns the whole file, or an empty array if it cannot be opened, so a missing file yields no
// records.
QByteArray Lese(const QString& pfad)
{
  QFile f(pfad);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The records of a written file: (type, parameter, value, 32-bit field).
struct TSatz {
  // Typ comes from byte 11, Parameter and Wert from the first two little-endian 16-bit words, and
  // Zeit from bytes 12 to 15.
  int Typ, Parameter, Wert;
  quint32 Zeit;
};
// Cuts b into 16-byte records; a trailing partial record is dropped.
std::vector<TSatz> Saetze(const QByteArray& b)
{
  std::vector<TSatz> r;
  // The uchar casts keep bytes above 0x7F from being sign-extended.
  auto u16 = [&](int at) { return int(uchar(b[at]) | uchar(b[at + 1]) << 8); };
  for (int i = 0; i + 16 <= b.size(); i += 16)
    r.push_back({uchar(b[i + 11]), u16(i), u16(i + 2), quint32(u16(i + 12) | u16(i + 14) << 16)});
  return r;
}
// Returns the first record of the given type, also matching the parameter unless param is
// negative, or nullptr if there is none.
const TSatz* Finde(const std::vector<TSatz>& s, int typ, int param = -1)
{
  for (const auto& x : s)
    if (x.Typ == typ && (param < 0 || x.Parameter == param)) return &x;
  return nullptr;
}
// Joins the parameter (low half) and the value (high half) of the first type-0x90 record into one
// 32-bit number, or returns 0 if there is no such record.
quint32 Uhrzeit(const std::vector<TSatz>& s)
{
  const TSatz* u = Finde(s, 0x90);
  return u ? quint32(u->Parameter | u->Wert << 16) : 0;
}

// A click on a radio button's indicator: the middle of a wide button is no hit.
void Klick(QAbstractButton* b)
{
  QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(6, b->height() / 2));
}

TDateTime DT(int y, int mo, int d, int h, int mi, int s)
{
  return EncodeDateTime({y, mo, d, h, mi, s, 0});
}

}  // namespace

class TestZYVSetF : public QObject {
  Q_OBJECT
  QTemporaryDir dir_;
  QString altesVerzeichnis_;
  // Counts calls to the save dialog; okChoosesTarget checks it.
  int dialoge_ = 0;

  // The name dialog and the error hook end the run on any unexpected call. The save dialog returns
  // dialogAntwort, and an empty answer acts as a cancel.
  std::unique_ptr<TZYVSetF> Fenster(const QString& dialogAntwort = QString())
  {
    auto f = std::make_unique<TZYVSetF>();
    f->SpeichernDialog = [this, dialogAntwort] {
      ++dialoge_;
      return dialogAntwort;
    };
    f->NamensDialog = [](QString&) -> bool { qFatal("unexpected name dialog"); };
    f->Fehlermeldung = [](const QString& m) { qFatal("unexpected error: %s", qPrintable(m)); };
    // The program path is not on Q:; okChoosesTarget switches it to Q: to reach the card file.
    f->Programmpfad = "/opt/zyvsoft/zyvsoft";
    return f;
  }
  TRadioGruppe* Radio(TZYVSetF& f, TEinstellung e)
  {
    // Returns the control for e, or nullptr if it is missing or not a radio group.
    return qobject_cast<TRadioGruppe*>(f.Einstellcontrols[e]);
  }

 private slots:
  void initTestCase()
  {
    Sprache = l_en;
    QVERIFY(dir_.isValid());
    altesVerzeichnis_ = QDir::currentPath();
    // Every test works in the temporary directory, so relative names such as pc.zyv land there.
    QDir::setCurrent(dir_.path());
  }
  void cleanupTestCase() { QDir::setCurrent(altesVerzeichnis_); }
  void init()
  {
    Expertenmodus = false;
    Voreinstellungen.clear();
    // Refills the global list with the two factory presets.
    WerksVoreinstellungen();
    dialoge_ = 0;
    for (const QString& n : QDir::current().entryList(QDir::Files)) QFile::remove(n);
  }

  void tabs_data()
  {
    QTest::addColumn<bool>("experte");
    QTest::newRow("normal") << false;
    QTest::newRow("expert") << true;
  }
  void tabs()
  {
    QFETCH(bool, experte);
    Expertenmodus = experte;
    auto f = Fenster();
    QCOMPARE(f->windowTitle(), QString("ZYVset"));
    // Expert mode adds the internal page as a third tab.
    QCOMPARE(f->PageControl->count(), experte ? 3 : 2);
    QCOMPARE(f->PageControl->tabText(0), QString("Timer"));
    QCOMPARE(f->PageControl->tabText(1), QString("Device settings"));
    // Seitenarten gives each tab's page, and the timer tab has none.
    QCOMPARE(int(f->Seitenarten.size()), f->PageControl->count());
    QCOMPARE(f->Seitenarten[0], esNix);
    QStringList gruppen;
    // Radio groups are QGroupBoxes too, so they are filtered out to leave only the frame titles.
    for (auto* g : f->PageControl->widget(1)->findChildren<QGroupBox*>())
      if (!qobject_cast<TRadioGruppe*>(g)) gruppen << g->title();
    QCOMPARE(gruppen, (QStringList{"Display", "Simplify handheld measurement", "Miscellaneous"}));
    QCOMPARE(Radio(*f, eHochpass)->Anzahl(), 4);
    QCOMPARE(Radio(*f, eMesMagFlussd)->title(), QString("Magnetic flux density"));
    // Controls of the internal page exist only in expert mode.
    QCOMPARE(f->Einstellcontrols[eBatKap279] != nullptr, experte);
    QCOMPARE(f->Einstellcontrols[eNix], nullptr);
    if (experte) {
      QCOMPARE(f->PageControl->tabText(2), QString("to"));
      QCOMPARE(f->Seitenarten[2], esIntern);
      // Internal captions carry the parameter number.
      QVERIFY(Radio(*f, eLogIntervall)->title().endsWith(" (264)"));
      auto* spin = qobject_cast<QSpinBox*>(f->Einstellcontrols[eTemperatur275]);
      QVERIFY(spin);
      // -1 means unset (see unsetValuesStayOut); the top is the 16-bit maximum.
      QCOMPARE(spin->minimum(), -1);
      QCOMPARE(spin->maximum(), 0xFFFF);
      // The label next to the spin box shows the parameter number.
      QCOMPARE(spin->parentWidget()->findChild<QLabel*>()->text(), QString(" 275"));
      QVERIFY(f->Voreinstcombo(esIntern));
      // Neither factory preset belongs to the internal page, so its chooser is empty.
      QCOMPARE(f->Voreinstcombo(esIntern)->count(), 0);
    }
    // The window renders.
    f->Zeige();
    for (int t = 0; t < f->PageControl->count(); ++t) {
      f->PageControl->setCurrentIndex(t);
      // grab() paints the current tab; a null pixmap would mean nothing was rendered.
      QVERIFY(!f->grab().isNull());
      // The preset-save button BitBtn3 is disabled only on the timer tab.
      QCOMPARE(f->BitBtn3->isEnabled(), t > 0);
    }
  }

  void presetChooser()
  {
    auto f = Fenster();
    QComboBox* combo = f->Voreinstcombo(esGereinstellungen);
    QCOMPARE(combo->count(), 2);
    QCOMPARE(combo->currentIndex(), 0);  // the first preset, applied
    // The first factory preset sets eHochpass to 3, the same as the group's item index, and eAPO
    // to 2.
    QCOMPARE(f->LeseEinstellung(eHochpass), 3);
    QCOMPARE(Radio(*f, eHochpass)->ItemIndex(), 3);
    QCOMPARE(f->LeseEinstellung(eAPO), 2);
    // A change by the user clears the choice ...
    Klick(Radio(*f, eAPO)->Gruppe()->button(0));
    QCOMPARE(f->LeseEinstellung(eAPO), 0);
    QCOMPARE(combo->currentIndex(), -1);
    // ... and choosing the preset again restores its values.
    combo->setCurrentIndex(0);
    // setCurrentIndex does not emit activated, and the window applies a preset only on activated,
    // so the test emits it by hand.
    emit combo->activated(0);
    QCOMPARE(f->LeseEinstellung(eAPO), 2);
    QCOMPARE(combo->currentIndex(), 0);
    combo->setCurrentIndex(1);
    emit combo->activated(1);
    // The second factory preset sets eMesMagFlussd to 1.
    QCOMPARE(f->LeseEinstellung(eMesMagFlussd), 1);
    QCOMPARE(combo->currentIndex(), 1);
    // A value that no choice has leaves the control as it is.
    f->SetzeEinstellung(eHochpass, 9);
    QCOMPARE(f->LeseEinstellung(eHochpass), 3);
  }

  void timerControls()
  {
    auto f = Fenster();
    f->Zeige();
    // At start the switch-off box and the time fields are disabled.
    QVERIFY(!f->AusschaltBox->isEnabled());
    QVERIFY(!f->Einschalt_Datum->isEnabled());
    QVERIFY(!f->Zeit_Std->isEnabled());
    Klick(f->manuellbutton);
    // Manual entry enables the clock fields, and going back to the PC clock disables them again.
    QVERIFY(f->Zeit_Std->isEnabled() && f->Zeit_Datum->isEnabled());
    Klick(f->vomPCButton);
    QVERIFY(!f->Zeit_Sek->isEnabled());

    Klick(f->Einschalt_Zeit);
    QVERIFY(f->AusschaltBox->isEnabled() && f->Einschalt_Std->isEnabled());
    QVERIFY(!f->Ausschalt_Datum->isEnabled());
    f->ZeigeZeit(f->Einschalt_Datum, f->Einschalt_Std, f->Einschalt_Min, f->Einschalt_Sek,
                 DT(2026, 1, 1, 12, 0, 0));
    Klick(f->Ausschalt_36h);
    // 36 h after 12:00 on 1 Jan is 00:00 on 3 Jan.
    QCOMPARE(f->Ausschalt_Datum->date(), QDate(2026, 1, 3));
    QCOMPARE(f->Ausschalt_Std->value() + f->Ausschalt_Min->value() + f->Ausschalt_Sek->value(), 0);
    // Clicking the label of "after n hours" chooses that line.
    f->Ausschalt_nh_edit->setValue(5);
    QTest::mouseClick(f->Ausschalt_nh_lb, Qt::LeftButton);
    QVERIFY(f->Ausschalt_nh->isChecked());
    // 5 hours after the 12:00 switch-on gives 17:00.
    QCOMPARE(f->LeseZeit(f->Ausschalt_Datum, f->Ausschalt_Std, f->Ausschalt_Min, f->Ausschalt_Sek),
             DT(2026, 1, 1, 17, 0, 0));
    f->Ausschalt_nd_edit->setValue(2);
    // Clicking the spin box itself also selects its line. 2 days after 1 Jan 12:00 gives 3 Jan
    // 12:00.
    QTest::mouseClick(f->Ausschalt_nd_edit, Qt::LeftButton);
    QVERIFY(f->Ausschalt_nd->isChecked());
    QCOMPARE(f->Ausschalt_Datum->date(), QDate(2026, 1, 3));
    QCOMPARE(f->Ausschalt_Std->value(), 12);
    // A later switch-on moves the switch-off time along.
    f->Einschalt_Std->setValue(13);
    // With "after n days" chosen, the switch-off hour follows the switch-on hour from 12 to 13.
    QCOMPARE(f->Ausschalt_Std->value(), 13);
    Klick(f->Ausschalt_zeit);
    QVERIFY(f->Ausschalt_Datum->isEnabled());
    Klick(f->Einschalt_Schalter);
    QVERIFY(!f->AusschaltBox->isEnabled() && !f->Einschalt_Datum->isEnabled());

    // The clock display follows the PC and ticks just after each full second.
    f->Uhr = [] { return DT(2026, 5, 6, 7, 8, 9) + 250 / MSekProTag; };
    // The clock stands 250 ms after 07:08:09, so the 900 ms interval lands 150 ms after the next
    // full second.
    f->Timer2Timer();
    QCOMPARE(f->Zeit_Datum->date(), QDate(2026, 5, 6));
    QCOMPARE(f->Zeit_Sek->value(), 9);
    QCOMPARE(f->Timer2->interval(), 900);
    QVERIFY(f->Timer2->isActive());
  }

  void okChoosesTarget_data()
  {
    QTest::addColumn<QString>("settime");
    QTest::addColumn<bool>("karte");
    QTest::addColumn<QString>("dialog");
    QTest::addColumn<QString>("ziel");
    QTest::addColumn<int>("dialoge");
    // A settime path comes first. Next is the card file when the program runs from Q:, and
    // otherwise the save dialog is asked. An empty answer writes nothing.
    QTest::newRow("settime first") << "st.zyv" << true << "d.zyv"
                                   << "st.zyv" << 0;
    QTest::newRow("memory card") << "" << true << "d.zyv"
                                 << "Q:\\CONFIG.ZYV" << 0;
    QTest::newRow("save dialog") << "" << false << "d.zyv"
                                 << "d.zyv" << 1;
    QTest::newRow("dialog cancelled") << "" << false << ""
                                      << "" << 1;
  }
  void okChoosesTarget()
  {
    QFETCH(QString, settime);
    QFETCH(bool, karte);
    QFETCH(QString, dialog);
    QFETCH(QString, ziel);
    QFETCH(int, dialoge);
    // The card's file is found next to a program started as "Q:...".
    QFile karteDatei("Q:\\CONFIG.ZYV");
    QVERIFY(karteDatei.open(QIODevice::WriteOnly));
    // Byte 11 of these 16 bytes makes one record of type 0xA0.
    karteDatei.write(QByteArray(16, char(0xA0)));
    karteDatei.close();
    auto f = Fenster(dialog);
    if (karte) f->Programmpfad = "Q:\\ZYVsoft\\zyvsoft.exe";
    f->SetzeSettime(settime);
    f->Zeige();
    // BitBtn2 writes to the chosen target and hides the window.
    QTest::mouseClick(f->BitBtn2, Qt::LeftButton);
    QVERIFY(!f->isVisible());
    QCOMPARE(dialoge_, dialoge);
    const QStringList ueberall = QDir::current().entryList(QDir::Files);
    // The card file already exists, so only a settime or dialog target adds a second file.
    QCOMPARE(ueberall.size(), ziel.isEmpty() || ziel.startsWith("Q:") ? 1 : 2);
    if (!ziel.isEmpty()) {
      const auto s = Saetze(Lese(ziel));
      // A new file holds 8 records; the card file keeps its old record as the ninth.
      QCOMPARE(int(s.size()), ziel.startsWith("Q:") ? 9 : 8);  // $A0 records carried over
      QVERIFY(Finde(s, 0x40, 0x0100));
    }
  }

  void clockOfTheFile()
  {
    // "Use PC time": the time at which the save dialog was confirmed.
    {
      auto f = Fenster("pc.zyv");
      TDateTime jetzt = DT(2026, 2, 3, 4, 5, 6);
      // Each call to Uhr moves the clock 10 s on, and the expected 04:05:26 is the second reading.
      f->Uhr = [&jetzt] { return jetzt += 10.0 / 86400; };
      QTest::mouseClick(f->BitBtn2, Qt::LeftButton);
      QCOMPARE(Uhrzeit(Saetze(Lese("pc.zyv"))), DatumZuSekunden(DT(2026, 2, 3, 4, 5, 26)));
    }
    // "Enter manually": the typed time.
    auto f = Fenster("hand.zyv");
    f->manuellbutton->setChecked(true);
    f->ZeigeZeit(f->Zeit_Datum, f->Zeit_Std, f->Zeit_Min, f->Zeit_Sek,
                 DT(2025, 12, 24, 18, 30, 15));
    f->Timer2Timer();  // the PC clock no longer shows
    QTest::mouseClick(f->BitBtn2, Qt::LeftButton);
    const auto s = Saetze(Lese("hand.zyv"));
    QCOMPARE(Uhrzeit(s), DatumZuSekunden(DT(2025, 12, 24, 18, 30, 15)));
    // Without a switch-on time there is no type-0x10 record.
    QVERIFY(!Finde(s, 0x10));
  }

  void timersInTheFile()
  {
    auto f = Fenster("t.zyv");
    f->Einschalt_Zeit->setChecked(true);
    f->ZeigeZeit(f->Einschalt_Datum, f->Einschalt_Std, f->Einschalt_Min, f->Einschalt_Sek,
                 DT(2026, 1, 1, 12, 0, 0));
    f->Ausschalt_36h->setChecked(true);
    QTest::mouseClick(f->BitBtn2, Qt::LeftButton);
    const auto s = Saetze(Lese("t.zyv"));
    // Switch-on at 12:00 on 1 Jan; switch-off 36 h later, at 00:00 on 3 Jan.
    QCOMPARE(Finde(s, 0x10)->Zeit, DatumZuSekunden(DT(2026, 1, 1, 12, 0, 0)));
    QCOMPARE(Finde(s, 0x20)->Zeit, DatumZuSekunden(DT(2026, 1, 3, 0, 0, 0)));
    // The type-0x40 record with parameter 0x13 repeats the switch-off time.
    QCOMPARE(Finde(s, 0x40, 0x13)->Zeit, Finde(s, 0x20)->Zeit);
    // Back to "when the battery is empty": a switch-on time only.
    auto g = Fenster("t2.zyv");
    g->Einschalt_Zeit->setChecked(true);
    QTest::mouseClick(g->BitBtn2, Qt::LeftButton);
    const auto s2 = Saetze(Lese("t2.zyv"));
    // Only the switch-on record is written.
    QVERIFY(Finde(s2, 0x10) && !Finde(s2, 0x20));
  }

  void unsetValuesStayOut()
  {
    Expertenmodus = true;
    auto f = Fenster("x.zyv");
    auto* spin = qobject_cast<QSpinBox*>(f->Einstellcontrols[eBatKap279]);
    // A spin box at -1 and a radio group with nothing chosen both mean unset.
    QCOMPARE(spin->value(), -1);
    QCOMPARE(f->LeseEinstellung(eLaden), -1);  // nothing chosen
    QTest::mouseClick(f->BitBtn2, Qt::LeftButton);
    auto s = Saetze(Lese("x.zyv"));
    // Unset settings write no record, while the others, such as parameter 0x0100, still do.
    QVERIFY(!Finde(s, 0x40, 0x0117));
    QVERIFY(!Finde(s, 0x40, 0x010D));
    QVERIFY(Finde(s, 0x40, 0x0100));
    auto g = Fenster("y.zyv");
    qobject_cast<QSpinBox*>(g->Einstellcontrols[eBatKap279])->setValue(77);
    Klick(Radio(*g, eLaden)->Gruppe()->button(1));
    QTest::mouseClick(g->BitBtn2, Qt::LeftButton);
    s = Saetze(Lese("y.zyv"));
    QCOMPARE(Finde(s, 0x40, 0x0117)->Wert, 77);
    // The second button of eLaden is written as the value 255.
    QCOMPARE(Finde(s, 0x40, 0x010D)->Wert, 255);
  }

  void settimeWritesAndCloses()
  {
    auto f = Fenster();
    // The folder is made after the path is set but before the window shows.
    f->SetzeSettime(dir_.filePath("karte/CONFIG.ZYV"));
    QVERIFY(QDir().mkdir("karte"));
    f->Zeige();
    // With a settime path, Zeige starts Timer1, which writes the file and closes the window
    // without a click or a dialog.
    QVERIFY(f->Timer1->isActive());
    QVERIFY(QTest::qWaitFor([&] { return !f->isVisible(); }, 5000));
    QCOMPARE(dialoge_, 0);
    QCOMPARE(int(Saetze(Lese("karte/CONFIG.ZYV")).size()), 8);
    QVERIFY(!f->Timer1->isActive());         // once only
    QVERIFY(!QFile::exists(VoreinstDatei));  // presets unchanged: not written
  }

  void writeErrorKeepsWindowOpen()
  {
    // A directory with the target's name makes the write fail.
    QVERIFY(QDir().mkdir("CONFIG.ZYV"));
    auto f = Fenster();
    QString meldung;
    f->Fehlermeldung = [&](const QString& m) { meldung = m; };
    f->SetzeSettime("CONFIG.ZYV");
    f->Zeige();
    QTest::mouseClick(f->BitBtn2, Qt::LeftButton);
    // The error goes through the Fehlermeldung hook, and the window stays open.
    QVERIFY(meldung.contains("directory"));
    QVERIFY(f->isVisible());
    QDir().rmdir("CONFIG.ZYV");
  }

  void savingAndDeletingPresets()
  {
    auto f = Fenster();
    f->Zeige();
    f->PageControl->setCurrentIndex(1);
    // Choosing button 1 of eHochpass clears the preset choice.
    Klick(Radio(*f, eHochpass)->Gruppe()->button(1));
    // An empty name saves nothing.
    f->NamensDialog = [](QString& n) {
      n.clear();
      return true;
    };
    QTest::mouseClick(f->BitBtn3, Qt::LeftButton);
    QCOMPARE(int(Voreinstellungen.size()), 2);
    // Even though nothing was saved, the presets are marked as changed.
    QVERIFY(f->VoreinstGeaendert);
    f->NamensDialog = [](QString& n) {
      n = "Halle 3";
      return true;
    };
    // A fixed seed makes the new identifiers repeatable.
    VoreinstZufallSaat(7);
    QTest::mouseClick(f->BitBtn3, Qt::LeftButton);
    QCOMPARE(int(Voreinstellungen.size()), 3);
    QComboBox* combo = f->Voreinstcombo(esGereinstellungen);
    QCOMPARE(combo->count(), 3);
    // The new preset is appended and selected.
    QCOMPARE(combo->currentIndex(), 2);
    QCOMPARE(combo->currentText(), QString("Halle 3"));
    const TVoreinst neu = Voreinstellungen[2];
    QCOMPARE(neu.Einstellwerte[eHochpass], 1);
    QVERIFY(neu.ID1 >= 1);
    // Delete the mG factory preset.
    combo->setCurrentIndex(1);
    emit combo->activated(1);
    // The delete button is the first push button beside the combo box.
    auto* loeschen = combo->parentWidget()->findChild<QPushButton*>();
    QTest::mouseClick(loeschen, Qt::LeftButton);
    // Deleting marks the preset esNix rather than removing it, so list indexes stay put; only the
    // combo box drops the entry.
    QCOMPARE(Voreinstellungen[1].Seite, esNix);
    QCOMPARE(combo->count(), 2);
    QCOMPARE(combo->currentIndex(), -1);
    QTest::mouseClick(loeschen, Qt::LeftButton);  // nothing chosen: nothing deleted
    QCOMPARE(combo->count(), 2);
    // Closing writes the preset file.
    f->close();
    const QString ini = QString::fromUtf8(Lese(VoreinstDatei));
    // Two lines, for nT and Halle 3; the deleted mG preset is left out.
    QCOMPARE(ini.count('\n'), 2);
    QVERIFY(ini.contains("\"NAME=Halle 3\",PAGE=gereinst,ID1=" + QString::number(neu.ID1)));
    // The stored choice 1 of eHochpass is written with its key 16.
    QVERIFY(ini.contains("eHochpass=16"));
    QVERIFY(!ini.contains("mG\""));
    // Read back at the next start.
    VoreinstellungenInitialisieren();
    QCOMPARE(int(Voreinstellungen.size()), 3);
    // The factory presets come back, the file's copy of nT adds nothing, and Halle 3 is third
    // again.
    QVERIFY(Voreinstellungen[2] == neu);
  }

  void cancelledNameStillMarksPresets()
  {
    auto f = Fenster();
    f->NamensDialog = [](QString&) { return false; };
    // Called directly rather than through the button.
    f->SpeichereAlsVoreinstellung();
    QCOMPARE(int(Voreinstellungen.size()), 2);
    QVERIFY(f->VoreinstGeaendert);
    f->close();
    // Closing still writes the file because VoreinstGeaendert is set; it holds both factory
    // presets.
    QCOMPARE(QString::fromUtf8(Lese(VoreinstDatei)).count('\n'), 2);
  }
};

QTEST_MAIN(TestZYVSetF)
#include "tst_zyvsetf.moc"
