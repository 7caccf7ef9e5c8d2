// The viewer keeps the user's data: a refused file, a save that writes nothing, the cursor
// sample, the clock and the edge dialog never lose or change it behind the user's back.

#include <QtTest>

#include <QMessageBox>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <map>

#include "datumzeit.h"
#include "flkritform.h"
#include "kommentar.h"
#include "logfiles/wavbau.h"
#include "logleser.h"
#include "mavoform.h"
#include "mehrzeilig.h"
#include "modal.h"
#include "speicherfrage.h"
#include "sprache.h"

namespace {

// A log of `zeilen` rows one second apart, X and Y in nT; remarks at some rows, a title.
QString SchreibeLog(const QTemporaryDir& dir, const QString& name, int zeilen,
                    const std::map<int, QString>& bemerkungen = {}, const QString& titel = {})
{
  QFile f(dir.filePath(name));
  f.open(QIODevice::WriteOnly);
  QTextStream s(&f);
  // The header names the date column, channels X and Y, and a closing User column that carries
  // each row's remark; rows without an entry in `bemerkungen` leave it empty.
  s << "BBr Date;\"X\";\"Y\";User\n";
  for (int i = 0; i < zeilen; ++i) {
    const auto b = bemerkungen.find(i);
    // The clock starts at 10:00:00 and counts one second per row: row 3725 gives 11:02:05. X runs
    // through 30 to 69 with period 40, and Y is always 40.
    s << QString("05.03.2024 %1:%2:%3,000;")
             .arg(10 + i / 3600, 2, 10, QChar('0'))
             .arg((i / 60) % 60, 2, 10, QChar('0'))
             .arg(i % 60, 2, 10, QChar('0'))
      << 30 + i % 40 << ";" << 40 << ";" << (b == bemerkungen.end() ? QString() : b->second)
      << "\n";
  }
  // The "#T" title line is written only when a title is given, so logs without one end after their
  // last row.
  if (!titel.isEmpty()) s << "#T" << titel << "\n";
  return f.fileName();
}

// An unopened file yields an empty array, so comparisons then see no content rather than failing
// here.
QByteArray Inhalt(const QString& pfad)
{
  QFile f(pfad);
  f.open(QIODevice::ReadOnly);
  return f.readAll();
}

// Turns a language word into a QString so it can be compared with the texts gathered by
// MeldungHook.
QString T(TWord w) { return QString::fromStdString(Sprachtext(w)); }

// Delivers a drag-enter and then a drop carrying the file as a URL, in the order a real drag
// arrives.
void Fallen(TMAVOForm& f, const QString& datei)
{
  QMimeData daten;
  daten.setUrls({QUrl::fromLocalFile(datei)});
  QDragEnterEvent hinein(QPoint(10, 10), Qt::CopyAction, &daten, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(&f, &hinein);
  QDropEvent e(QPointF(10, 10), Qt::CopyAction, &daten, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(&f, &e);
}

}  // namespace

// Each slot builds its own viewer through Fenster. Messages go to `meldungen`, and any dialog the
// test did not plan for aborts the run.
class TestMAVODaten : public QObject {
  Q_OBJECT
  QTemporaryDir dir;
  // Messages caught by MeldungHook during one test; they are cleared in init.
  QStringList meldungen;
  // Each call to Fenster replaces this window, and cleanup destroys it.
  std::unique_ptr<TMAVOForm> f;

  // A shown viewer, 900 x 500.
  TMAVOForm& Fenster()
  {
    f = std::make_unique<TMAVOForm>();
    f->resize(900, 500);
    f->show();
    // Waiting for exposure makes widget sizes real, such as the width of GraphPaintbox used for
    // mouse positions.
    if (!QTest::qWaitForWindowExposed(f.get())) qFatal("window not shown");
    return *f;
  }

 private slots:
  void init()
  {
    meldungen.clear();
    MeldungHook = [this](const QString& text, const QString&) { meldungen << text; };
    // qFatal does not return, so this lambda needs no return value. Tests that expect a dialog
    // install their own hook.
    ModalHook = [](QDialog& d) -> int {
      qFatal("unexpected dialog %s", d.metaObject()->className());
    };
  }
  void cleanup()
  {
    // The window is destroyed while the hooks are still set. Clearing Geaendert first leaves no
    // change pending on it.
    if (f) f->Geaendert = false;
    f.reset();
    MeldungHook = nullptr;
    ModalHook = nullptr;
    DateiHook = nullptr;
  }

  // A file that is refused or cannot be opened changes nothing of the open log: Save still
  // writes where that log came from.
  void refusedFileChangesNothing_data()
  {
    QTest::addColumn<QByteArray>("inhalt");
    QTest::addColumn<bool>("vorhanden");
    // A binary header with embedded NUL bytes. The explicit length 12 keeps those bytes, whereas
    // the C-string constructor would stop at the first NUL.
    QTest::newRow("binary") << QByteArray("\x7F" "ELF\x02\x01\x01\0\0\0\xff\xfe", 12) << true;
    // No file is written for this row, so the read fails on open.
    QTest::newRow("cannot be opened") << QByteArray() << false;
    // The header's first field is 129 'B' followed by "r Date". Then come 129 channel columns,
    // User, and one data row.
    QByteArray viele = QByteArray(129, 'B') + "r Date;";
    for (int i = 0; i < 129; ++i) viele += "K;";
    QTest::newRow("too many channels") << viele + "User\n05.03.2024 10:00:00,000;1;\n" << true;
  }
  void refusedFileChangesNothing()
  {
    QFETCH(QByteArray, inhalt);
    QFETCH(bool, vorhanden);
    TMAVOForm& w = Fenster();
    // The open log gets a title, a zoom, a comment at row 150 and a pending change, all of which
    // must survive the refused read.
    const QString alt = SchreibeLog(dir, "alt.txt", 300, {}, "Alt");
    w.LadeDatei(alt);
    w.A_Zoom_p->trigger();
    w.AddKommentar(KommentarKodieren("neu"), 150);
    w.Geaendert = true;
    const QString titel = w.windowTitle();
    const int von = w.ViewFrom, bis = w.ViewTo;

    const QString neu = dir.filePath("neu.txt");
    // Removing neu.txt first keeps a file from an earlier row from being found in the "cannot be
    // opened" case.
    QFile::remove(neu);
    if (vorhanden) {
      QFile d(neu);
      d.open(QIODevice::WriteOnly);
      d.write(inhalt);
    }
    // The return value is ignored; the test judges only by effects.
    w.LadeDatei(neu);
    QCOMPARE(meldungen.size(), 1);
    QCOMPARE(QString::fromStdString(w.Dateiname), alt);
    QCOMPARE(QString::fromStdString(w.Titel), QString("Alt"));
    QCOMPARE(w.windowTitle(), titel);
    QCOMPARE(w.ViewFrom, von);
    QCOMPARE(w.ViewTo, bis);
    QCOMPARE(w.ChannelTree->topLevelItemCount(), 2);
    QVERIFY(w.Geaendert);

    // Save must write to alt.txt, proving that Dateiname survived, and the written file must hold
    // the comment as a row's last field and the title line.
    w.A_Save->trigger();
    QVERIFY(!w.Geaendert);
    QVERIFY(Inhalt(alt).contains(";" + QByteArray(KommentarKodieren("neu").c_str()) + "\n"));
    QVERIFY(Inhalt(alt).contains("#TAlt"));
    QCOMPARE(QFile::exists(neu), vorhanden);
    if (vorhanden) QCOMPARE(Inhalt(neu), inhalt);
  }

  // A save that writes nothing says why, in every place that asks the save question, and the
  // window, the open file and the changes stay.
  void skippedSaveSaysWhy_data()
  {
    QTest::addColumn<bool>("qlg");
    QTest::addColumn<QString>("weg");
    for (const char* weg : {"quit", "open", "drop"}) {
      // The qlg rows save under a .qlg name, and the one-row rows open a single-row log. Each is
      // crossed with quit, open and drop, the three ways the save question is asked.
      QTest::addRow("QLG name, %s", weg) << true << weg;
      QTest::addRow("one row, %s", weg) << false << weg;
    }
  }
  void skippedSaveSaysWhy()
  {
    QFETCH(bool, qlg);
    QFETCH(QString, weg);
    TMAVOForm& w = Fenster();
    w.LadeDatei(SchreibeLog(dir, "offen.txt", qlg ? 300 : 1));
    const QString warum = T(qlg ? wQLGNichtGespeichert : wEineZeileNichtGespeichert);
    // Save As to a .qlg name is first refused with the same reason. The messages are then cleared,
    // so only the one from the later question is compared.
    if (qlg) {
      DateiHook = [&](const QString&, const QString&, bool) { return dir.filePath("offen.qlg"); };
      w.A_SaveAs->trigger();
      QCOMPARE(meldungen, QStringList{warum});
      meldungen.clear();
    }
    const std::string datei = w.Dateiname;
    w.Titel = "Neu";
    w.Geaendert = true;
    const QString andere = SchreibeLog(dir, "andere.txt", 200);
    DateiHook = [&](const QString&, const QString&, bool) { return andere; };
    int gefragt = 0;
    // Only the save-question dialog is counted. It is answered Yes, so a save is attempted, and
    // its being skipped must keep the window, file and changes.
    ModalHook = [&](QDialog& d) {
      gefragt += qobject_cast<Tsafeform*>(&d) != nullptr;
      return int(QMessageBox::Yes);
    };
    if (weg == "quit")
      w.A_Quit->trigger();
    else if (weg == "open")
      w.A_Open->trigger();
    else
      Fallen(w, andere);
    QCOMPARE(gefragt, 1);
    QCOMPARE(meldungen, QStringList{warum});
    QVERIFY(w.isVisible());
    QCOMPARE(w.Dateiname, datei);
    QCOMPARE(w.Zeiten.size(), size_t(qlg ? 300 : 1));
    QCOMPARE(QString::fromStdString(w.Titel), QString("Neu"));
    QVERIFY(w.Geaendert);
  }

  // Before any file was read there is nothing to save to: Yes closes.
  void nothingOpenYesCloses()
  {
    TMAVOForm& w = Fenster();
    // The multi-line input gets the text "Titel" and is accepted, and the save question gets Yes.
    ModalHook = [](QDialog& d) {
      if (auto* m = qobject_cast<TMultiinputForm*>(&d)) m->Memo->setPlainText("Titel");
      return qobject_cast<Tsafeform*>(&d) ? int(QMessageBox::Yes) : int(QDialog::Accepted);
    };
    // Setting a heading marks the window changed even though no file was ever read.
    w.A_Ueberschrift->trigger();
    QVERIFY(w.Geaendert);
    w.A_Quit->trigger();
    QVERIFY(!w.isVisible());
    QCOMPARE(meldungen, QStringList{});
  }

  // The cursor sample stays inside the rows of the open log: a comment made after a shorter
  // log was opened lands on one of its samples and is saved.
  void commentLandsOnAnExistingSample()
  {
    TMAVOForm& w = Fenster();
    w.LadeDatei(SchreibeLog(dir, "lang.txt", 5000));
    // A move to the right edge of the graph picks the last sample, so 5000 rows give index 4999.
    const int breite = w.GraphPaintbox->width();
    QMouseEvent e(QEvent::MouseMove, QPointF(breite, 200),
                  w.GraphPaintbox->mapToGlobal(QPointF(breite, 200)), Qt::NoButton, Qt::NoButton,
                  Qt::NoModifier);
    QCoreApplication::sendEvent(w.GraphPaintbox, &e);
    QCOMPARE(w.MouseIndex, 4999);
    const QString kurz = SchreibeLog(dir, "kurz.txt", 100);
    w.LadeDatei(kurz);
    // After the 100-row log is read, the index is clamped to its last row, 99.
    QCOMPARE(w.MouseIndex, 99);
    ModalHook = [](QDialog& d) {
      if (auto* m = qobject_cast<TMultiinputForm*>(&d)) m->Memo->setPlainText("Notiz");
      return int(QDialog::Accepted);
    };
    // The index is forced out of range again, and the comment must still land on row 99.
    w.MouseIndex = 4999;  // however it got there
    w.A_Comment->trigger();
    QCOMPARE(w.Kommentare.back().Position, 99);
    w.A_Save->trigger();
    // The log is read back into a fresh TMessung to check what was written. The stored text ends
    // with a newline after "Notiz".
    TMessung wieder(1);
    LadeDatei(wieder, kurz.toStdString());
    QCOMPARE(wieder.Kommentare.size(), size_t(1));
    QCOMPARE(wieder.Kommentare[0].Position, 99);
    QCOMPARE(KommentarText(wieder.Kommentare[0].Text), std::string("Notiz\n"));
  }

  // "Zeit setzen..." moves the recordings with the clock, and the shifted times are a change
  // that Quit asks about.
  void clockMovesRecordingsAndAsks()
  {
    // An 8-bit mono tone of 8000 samples alternating 200 and 128; row 40 refers to it through its
    // remark "Aton.wav".
    std::vector<uint8_t> ton(8000, 128);
    for (size_t i = 0; i < ton.size(); i += 2) ton[i] = 200;
    QFile wav(dir.filePath("ton.wav"));
    wav.open(QIODevice::WriteOnly);
    const std::string daten = wavbau::Mono8(8000, ton);
    wav.write(daten.data(), qint64(daten.size()));
    wav.close();
    // The remark at row 300 holds 14 July 2031, 06:30, in the locale's short date and time format.
    // After "Zeit setzen", row 300 must carry exactly that time.
    const QLocale l;
    const QString format =
        l.dateFormat(QLocale::ShortFormat) + " " + l.timeFormat(QLocale::ShortFormat);
    const QString datum = l.toString(QDateTime(QDate(2031, 7, 14), QTime(6, 30)), format);
    TMAVOForm& w = Fenster();
    w.LadeDatei(SchreibeLog(dir, "uhr.txt", 600,
                            {{40, "Aton.wav"},
                             {300, QString::fromStdString(KommentarKodieren(datum.toStdString()))}}));
    QCOMPARE(w.Audiodateien.size(), size_t(1));
    // Cleared after loading, so only the clock shift can set it again.
    w.Geaendert = false;
    w.M_Zeitsetzen->trigger();
    QCOMPARE(meldungen, QStringList{});
    QCOMPARE(w.Zeiten[300], EncodeDateTime({2031, 7, 14, 6, 30, 0, 0}));
    QCOMPARE(w.Audiodateien[0]->Startzeit, w.Zeiten[40]);
    w.RepaintGraph_();
    // After the redraw, the recording's rectangle has positive width.
    QVERIFY(w.Audiodateien[0]->Rechteck.Right > w.Audiodateien[0]->Rechteck.Left);  // drawn
    QVERIFY(w.Geaendert);
    int gefragt = 0;
    // Cancel at the save question must keep the window open.
    ModalHook = [&](QDialog& d) {
      gefragt += qobject_cast<Tsafeform*>(&d) != nullptr;
      return int(QMessageBox::Cancel);
    };
    w.A_Quit->trigger();
    QCOMPARE(gefragt, 1);
    QVERIFY(w.isVisible());
  }

  // Showing the edge dialog and closing it without an edit leaves the criteria unrounded and
  // the log unchanged.
  void edgeDialogWithoutAnEdit_data()
  {
    QTest::addColumn<int>("ergebnis");
    QTest::newRow("OK") << int(QDialog::Accepted);
    QTest::newRow("Cancel") << int(QDialog::Rejected);
  }
  void edgeDialogWithoutAnEdit()
  {
    QFETCH(int, ergebnis);
    TMAVOForm& w = Fenster();
    w.LadeDatei(SchreibeLog(dir, "flanken.txt", 300));
    w.A_Edge->trigger();
    // The current channel is X, whose criterion is then set to an unround threshold.
    QCOMPARE(w.AktKanal, 0);
    TKanal& x = *w.Kanal(0);
    x.StatParams.Art = fs_schwelle;
    x.StatParams.Schwelle = 48.9309;
    // Y's parameters are copied to show that the dialog changes neither channel.
    const TKanalStatParams y = w.Kanal(1)->StatParams;
    w.Geaendert = false;
    double gezeigt = 0;
    // Records the value the dialog shows, then closes it with OK or Cancel as the row says.
    ModalHook = [&](QDialog& d) {
      if (auto* k = qobject_cast<TFlKritForm*>(&d)) gezeigt = k->GetKritValue();
      return ergebnis;
    };
    w.A_Flankenkrit->trigger();
    // The dialog shows 49 while the stored 48.9309 stays unrounded.
    QCOMPARE(gezeigt, 49.0);  // nT show whole numbers
    QCOMPARE(x.StatParams.Art, fs_schwelle);
    QCOMPARE(x.StatParams.Schwelle, 48.9309);
    QCOMPARE(w.Kanal(1)->StatParams.Art, y.Art);
    QCOMPARE(w.Kanal(1)->StatParams.Schwelle, y.Schwelle);
    QVERIFY(!w.Geaendert);
  }
};

QTEST_MAIN(TestMAVODaten)
#include "tst_mavodaten.moc"
