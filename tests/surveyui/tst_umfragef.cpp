// The survey window: places added from files, folders and drops, edited, reordered, removed,
// saved and read back; the save question; the grades arriving from the background; "Open" and
// "Report...".

#include <QMessageBox>
#include <QMimeData>
#include <QTemporaryDir>
#include <QLineEdit>
#include <QTreeWidget>
#include <QtTest>

#include "bericht/pdfhilfe.h"
#include "mavoform.h"
#include "modal.h"
#include "speicherfrage.h"
#include "sprache.h"
#include "umfrageberichtf.h"
#include "umfragef.h"
#include "umfragefenster.h"
#include "umfragehilfe.h"
#include "umfragenoten.h"

using namespace umfragehilfe;

namespace {

const QDateTime Start(QDate(2024, 3, 12), QTime(20, 0));

// 100 samples of nT: 95 % stay below 200 nT, grade 2; the quiet one stays in band 0.
std::vector<double> Laut()
{
  return Folge({{50, 10}, {30, 50}, {15, 200}, {5, 600}});
}
std::vector<double> Leise()
{
  return Folge({{100, 5}});
}

QStringList Dateien(const TUmfrageF& f)
{
  QStringList n;
  for (const TMessort& o : f.Umfrage().Messorte)
    n << QFileInfo(QString::fromStdString(o.Datei)).fileName();
  return n;
}

void Waehle(TUmfrageF& f, int i)
{
  f.OrtListe->setCurrentItem(f.OrtListe->topLevelItem(i));
}

// The grade chips once the background job has brought them.
bool NotenDa(TUmfrageF& f)
{
  return !f.Noten->Laeuft() && f.OrtListe->topLevelItemCount() == int(f.Umfrage().Messorte.size());
}

}  // namespace

class TestUmfrageF : public QObject {
  Q_OBJECT
  QTemporaryDir tmp;
  QStringList meldungen;

  QString Log(const QString& name, const std::vector<double>& werte, int tageSpaeter = 0,
              const std::string& titel = {})
  {
    std::string text = LogText("B", {"X"}, {werte}, Start.addDays(tageSpaeter), 60);
    if (!titel.empty()) text += "#T" + titel + "\n";
    const QString pfad = tmp.filePath(name);
    Schreibe(pfad.toStdString(), text);
    return pfad;
  }

 private slots:
  void init()
  {
    Sprache = l_en;
    meldungen.clear();
    MeldungHook = [this](const QString& text, const QString&) { meldungen << text; };
  }
  void cleanup()
  {
    MeldungHook = nullptr;
    DateiHook = nullptr;
    ModalHook = nullptr;
    SchreibeUmfrageBerichtHook = nullptr;
  }

  // A folder adds its logs by first sample and its multi-point files after them; what it skips
  // is listed; the window counts as changed.
  void addFolder()
  {
    QTemporaryDir ordner;
    const QString a = ordner.filePath("spaeter.txt"), b = ordner.filePath("frueher.txt");
    Schreibe(a.toStdString(), LogText("B", {"X"}, {Leise()}, Start.addDays(2)));
    Schreibe(b.toStdString(), LogText("B", {"X"}, {Leise()}, Start));
    Schreibe(ordner.filePath("notizen.txt").toStdString(), "shopping list\n");
    QVERIFY(QFile::copy(ZYV_EXAMPLES "/schlafzimmer.9PM", ordner.filePath("bett.9PM")));
    QDir().mkdir(ordner.filePath("unter"));
    Schreibe(ordner.filePath("unter/tief.txt").toStdString(),
             LogText("B", {"X"}, {Leise()}, Start));

    TUmfrageF f;
    DateiHook = [&](const QString&, const QString& filter, bool speichern) {
      return !speichern && filter.isEmpty() ? ordner.path() : QString();
    };
    f.A_OrdnerHinzu->trigger();
    QCOMPARE(Dateien(f), (QStringList{"frueher.txt", "spaeter.txt", "bett.9PM"}));
    QCOMPARE(meldungen.size(), 1);
    QVERIFY2(meldungen[0].contains("notizen.txt"), qPrintable(meldungen[0]));
    QVERIFY(!meldungen[0].contains("tief.txt"));
    QVERIFY(f.Geaendert());
    QVERIFY(f.isWindowModified());
  }

  // Files from the dialog and from a drop; a survey file or a folder that is gone is not a place.
  void addFilesAndDrop()
  {
    const QString a = Log("a.txt", Leise()), b = Log("b.txt", Leise());
    const QString survey = tmp.filePath("andere.zyvsurvey");
    Schreibe(survey.toStdString(), "[survey]\nformat=1\n");
    TUmfrageF f;
    DateiHook = [&](const QString&, const QString&, bool) { return a; };
    f.A_DateienHinzu->trigger();
    QCOMPARE(Dateien(f), QStringList{"a.txt"});
    QVERIFY(meldungen.isEmpty());

    QMimeData daten;
    daten.setUrls({QUrl::fromLocalFile(b), QUrl::fromLocalFile(survey),
                   QUrl::fromLocalFile(tmp.filePath("weg.txt"))});
    f.show();
    QDragEnterEvent hinein(QPoint(10, 10), Qt::CopyAction, &daten, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&f, &hinein);
    QVERIFY(hinein.isAccepted());
    QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &daten, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&f, &drop);
    QCOMPARE(Dateien(f), (QStringList{"a.txt", "b.txt"}));
    QCOMPARE(meldungen.size(), 1);
    QVERIFY(meldungen[0].contains("andere.zyvsurvey"));
    QVERIFY(meldungen[0].contains("weg.txt"));
  }

  // Down, up, rename in the list, remove; the default name comes back for an empty name.
  void reorderRenameRemove()
  {
    TUmfrageF f;
    f.OrteHinzufuegen({Log("a.txt", Leise()), Log("b.txt", Leise()), Log("c.txt", Leise())});
    Waehle(f, 0);
    f.A_Runter->trigger();
    QCOMPARE(Dateien(f), (QStringList{"b.txt", "a.txt", "c.txt"}));
    QCOMPARE(f.AktuellerOrt(), 1);
    f.A_Runter->trigger();
    QCOMPARE(Dateien(f), (QStringList{"b.txt", "c.txt", "a.txt"}));
    QVERIFY(!f.A_Runter->isEnabled());
    Waehle(f, 1);
    f.A_Hoch->trigger();
    QCOMPARE(Dateien(f), (QStringList{"c.txt", "b.txt", "a.txt"}));

    // Typed into the list as the user edits it.
    f.OrtListe->topLevelItem(1)->setText(TUmfrageF::spName, "  Bedroom,\thead  ");
    QCOMPARE(f.Umfrage().Messorte[1].Name, std::string("Bedroom, head"));
    QCOMPARE(f.OrtListe->topLevelItem(1)->text(TUmfrageF::spName), QString("Bedroom, head"));
    f.OrtListe->topLevelItem(1)->setText(TUmfrageF::spName, "");
    QCOMPARE(f.Umfrage().Messorte[1].Name, std::string());
    QCOMPARE(f.AngezeigterName(1), QString("b.txt"));

    // Only name, hours and alignment are typed; the file is not text to edit.
    f.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f));
    f.OrtListe->editItem(f.OrtListe->topLevelItem(1), TUmfrageF::spDatei);
    QVERIFY(!f.OrtListe->findChild<QLineEdit*>());
    f.OrtListe->editItem(f.OrtListe->topLevelItem(1), TUmfrageF::spName);
    auto* editor = f.OrtListe->findChild<QLineEdit*>();
    QVERIFY(editor);
    QTest::keyClick(editor, Qt::Key_Escape);

    Waehle(f, 1);
    f.A_Entfernen->trigger();
    QCOMPARE(Dateien(f), (QStringList{"c.txt", "a.txt"}));
    QCOMPARE(f.AktuellerOrt(), 1);
    f.A_Entfernen->trigger();
    f.A_Entfernen->trigger();
    QVERIFY(f.Umfrage().Messorte.empty());
    QVERIFY(!f.A_Entfernen->isEnabled());
  }

  // Hours and alignment typed into the list: taken when valid, else said and left as they were.
  void hoursAndAlignment_data()
  {
    QTest::addColumn<int>("spalte");
    QTest::addColumn<QString>("eingabe");
    QTest::addColumn<QString>("gezeigt");
    QTest::addColumn<bool>("gemeldet");
    const int s = TUmfrageF::spStunden, a = TUmfrageF::spAbgleich;
    QTest::newRow("night") << s << "22:00-06:00"
                           << "22:00-06:00" << false;
    QTest::newRow("hours, blanks") << s << " 08:00-09:30 "
                                   << "08:00-09:30" << false;
    QTest::newRow("hours, nonsense") << s << "nachts"
                                     << "" << true;
    QTest::newRow("hours, start = end") << s << "06:00-06:00"
                                        << "" << true;
    QTest::newRow("start") << a << "start"
                           << "start" << false;
    QTest::newRow("seconds") << a << "-3600"
                             << "-3600" << false;
    QTest::newRow("alignment, nonsense") << a << "week"
                                         << "day" << true;
  }
  void hoursAndAlignment()
  {
    QFETCH(int, spalte);
    QFETCH(QString, eingabe);
    QFETCH(QString, gezeigt);
    QFETCH(bool, gemeldet);
    TUmfrageF f;
    f.OrteHinzufuegen({Log("a.txt", Leise())});
    f.OrtVorherSetzen(0, Log("vorher.txt", Leise(), -7));
    QCOMPARE(f.OrtListe->topLevelItem(0)->text(TUmfrageF::spAbgleich), QString("day"));
    f.OrtListe->topLevelItem(0)->setText(spalte, eingabe);
    QCOMPARE(f.OrtListe->topLevelItem(0)->text(spalte), gezeigt);
    QCOMPARE(!meldungen.isEmpty(), gemeldet);
    const TMessort& o = f.Umfrage().Messorte[0];
    if (spalte == TUmfrageF::spStunden)
      QCOMPARE(o.Stunden ? QString::fromStdString(StundenText(*o.Stunden)) : QString(), gezeigt);
    else
      QCOMPARE(QString::fromStdString(AusrichtungText(o.Abgleich)), gezeigt);
  }

  // Save, then read back into a new window: the same survey, paths relative in the file.
  void saveAndReopen()
  {
    const QString pfad = tmp.filePath("wohnung.zyvsurvey");
    {
      TUmfrageF f;
      f.OrteHinzufuegen({Log("a.txt", Leise()), Log("b.txt", Leise())});
      f.OrtUmbenennen(0, "Nursery");
      QVERIFY(f.OrtStundenSetzen(1, "22:00-06:00"));
      f.OrtVorherSetzen(1, Log("vorher.txt", Leise(), -7));
      QVERIFY(f.OrtAbgleichSetzen(1, "start"));
      QTest::keyClicks(f.KundeE, "Family Doe");
      QTest::keyClicks(f.OrtE, "Flat 3");
      f.BefundE->setPlainText("Rewire the bedroom.\nMove the bed.");
      f.SpracheCB->setCurrentIndex(4);  // es
      f.RangfolgeCB->setChecked(false);
      QVERIFY(f.windowTitle().contains("[*]"));
      QVERIFY(f.isWindowModified());
      DateiHook = [&](const QString&, const QString& filter, bool speichern) {
        return speichern && filter.contains("*.zyvsurvey") ? pfad : QString();
      };
      f.A_Speichern->trigger();  // a new survey: Save asks for the name
      QVERIFY(meldungen.isEmpty());
      QVERIFY(!f.Geaendert());
      QVERIFY(!f.isWindowModified());
      QCOMPARE(f.Dateiname(), pfad);
      QVERIFY(f.windowTitle().contains("wohnung.zyvsurvey"));
    }
    QFile datei(pfad);
    QVERIFY(datei.open(QIODevice::ReadOnly));
    const QByteArray text = datei.readAll();
    QVERIFY2(text.contains("file=a.txt"), text.constData());
    QVERIFY(!text.contains(QFile::encodeName(tmp.path())));

    TUmfrageF g;
    QVERIFY(g.LadeUmfrage(pfad));
    QVERIFY(meldungen.isEmpty());
    QVERIFY(!g.Geaendert());
    const TUmfrage& u = g.Umfrage();
    QCOMPARE(Dateien(g), (QStringList{"a.txt", "b.txt"}));
    QCOMPARE(u.Messorte[0].Name, std::string("Nursery"));
    QCOMPARE(StundenText(*u.Messorte[1].Stunden), std::string("22:00-06:00"));
    QCOMPARE(QFileInfo(QString::fromStdString(u.Messorte[1].Vorher)).fileName(),
             QString("vorher.txt"));
    QCOMPARE(u.Messorte[1].Abgleich.Art, TAusrichtungsArt::Start);
    QCOMPARE(u.Angaben.Kunde, std::string("Family Doe"));
    QCOMPARE(u.Angaben.Ort, std::string("Flat 3"));
    QCOMPARE(u.Angaben.Befund, std::string("Rewire the bedroom.\nMove the bed."));
    QCOMPARE(u.Sprache, std::string("es"));
    QVERIFY(!u.Rangfolge);
    QCOMPARE(g.KundeE->text(), QString("Family Doe"));
    QCOMPARE(g.SpracheCB->currentIndex(), 4);
  }

  // A file that is no survey is said and opens nothing; broken lines are said with the survey.
  void openBroken()
  {
    TUmfrageF f;
    QVERIFY(!f.LadeUmfrage(tmp.filePath("gibtesnicht.zyvsurvey")));
    QCOMPARE(meldungen.size(), 1);
    QVERIFY(meldungen[0].contains("gibtesnicht.zyvsurvey"));
    meldungen.clear();
    const QString pfad = tmp.filePath("kaputt.zyvsurvey");
    Schreibe(pfad.toStdString(), "[survey]\nformat=1\nunsinn\n[place]\nfile=a.txt\nhours=immer\n");
    QVERIFY(f.LadeUmfrage(pfad));
    QCOMPARE(meldungen.size(), 1);
    QVERIFY2(meldungen[0].contains("3") && meldungen[0].contains("6"), qPrintable(meldungen[0]));
    QCOMPARE(f.Umfrage().Messorte.size(), size_t(1));
  }

  // A hostile survey: more places than a survey holds, none of them there, broken lines. The
  // window takes the first 500, says what it left out, and every chip says "missing".
  void hostileSurvey()
  {
    std::string text = "[survey]\nformat=1\n\x01\x02 garbage\n";
    for (int i = 0; i < 600; ++i) text += "[place]\nfile=nirgends/" + std::to_string(i) + ".txt\n";
    const QString pfad = tmp.filePath("feindlich.zyvsurvey");
    Schreibe(pfad.toStdString(), text);
    TUmfrageF f;
    QVERIFY(f.LadeUmfrage(pfad));
    QCOMPARE(f.Umfrage().Messorte.size(), MaxMessorte);
    QCOMPARE(f.OrtListe->topLevelItemCount(), int(MaxMessorte));
    QCOMPARE(meldungen.size(), 1);
    QVERIFY(meldungen[0].contains("500"));
    QTRY_VERIFY_WITH_TIMEOUT(NotenDa(f), 60000);
    for (int i = 0; i < f.OrtListe->topLevelItemCount(); ++i)
      QCOMPARE(f.OrtListe->topLevelItem(i)->data(TUmfrageF::spNote, Qt::UserRole).toInt(),
               int(TOrtNote::Fehlt));
    // Full: one more file is not added, and says why.
    meldungen.clear();
    f.OrteHinzufuegen({Log("a.txt", Leise())});
    QCOMPARE(f.Umfrage().Messorte.size(), MaxMessorte);
    QCOMPARE(meldungen.size(), 1);
    QVERIFY(meldungen[0].contains("a.txt"));
  }

  // Closing with changes asks; Cancel keeps the window, No closes unsaved, Yes saves first.
  void closeAsks_data()
  {
    QTest::addColumn<int>("antwort");
    QTest::addColumn<bool>("zu");
    QTest::addColumn<bool>("gespeichert");
    QTest::newRow("cancel") << int(QMessageBox::Cancel) << false << false;
    QTest::newRow("do not save") << int(QMessageBox::No) << true << false;
    QTest::newRow("save") << int(QMessageBox::Yes) << true << true;
  }
  void closeAsks()
  {
    QFETCH(int, antwort);
    QFETCH(bool, zu);
    QFETCH(bool, gespeichert);
    const QString pfad = tmp.filePath(QStringLiteral("frage%1.zyvsurvey").arg(antwort));
    QFile::remove(pfad);
    TUmfrageF f;
    f.show();
    int gefragt = 0;
    ModalHook = [&](QDialog& d) -> int {
      if (qobject_cast<Tsafeform*>(&d)) ++gefragt;
      return antwort;
    };
    DateiHook = [&](const QString&, const QString&, bool) { return pfad; };
    QVERIFY(f.close());  // nothing changed: no question
    QCOMPARE(gefragt, 0);
    f.show();
    f.OrteHinzufuegen({Log("a.txt", Leise())});
    QCOMPARE(f.close(), zu);
    QCOMPARE(gefragt, 1);
    QCOMPARE(QFile::exists(pfad), gespeichert);
    QCOMPARE(f.isVisible(), !zu);
  }

  // The chips come from the background: the grade of the worst channel, a missing file and a
  // file that is no log with their reasons; the default name from the log's title.
  void gradesFromBackground()
  {
    Log("laut.txt", Laut(), 0, "\"Bedroom, head\",second");
    Log("leise.txt", Leise());
    Schreibe(tmp.filePath("keinlog.txt").toStdString(), "nothing to see\n");
    const QString pfad = tmp.filePath("noten.zyvsurvey");
    Schreibe(pfad.toStdString(),
             "[survey]\nformat=1\n[place]\nfile=laut.txt\n[place]\nfile=fehlt.txt\n"
             "[place]\nname=Gone\nfile=weg/fehlt.txt\n[place]\nfile=leise.txt\n"
             "[place]\nfile=keinlog.txt\n");
    TUmfrageF f;
    QVERIFY(f.LadeUmfrage(pfad));
    QVERIFY(meldungen.isEmpty());
    QTRY_VERIFY_WITH_TIMEOUT(NotenDa(f), 60000);
    auto zustand = [&](int i) {
      return f.OrtListe->topLevelItem(i)->data(TUmfrageF::spNote, Qt::UserRole).toInt();
    };
    auto note = [&](int i) {
      return f.OrtListe->topLevelItem(i)->data(TUmfrageF::spNote, Qt::UserRole + 1).toInt();
    };
    QCOMPARE(zustand(0), int(TOrtNote::Bewertet));
    QCOMPARE(note(0), 2);
    QCOMPARE(f.OrtListe->topLevelItem(0)->text(TUmfrageF::spNote),
             QString::fromStdString(Sprachtext(wBandStark)));
    QCOMPARE(f.AngezeigterName(0), QString("Bedroom, head"));
    QCOMPARE(zustand(1), int(TOrtNote::Fehlt));
    QCOMPARE(zustand(2), int(TOrtNote::Fehlt));
    QVERIFY(f.OrtListe->topLevelItem(1)->toolTip(TUmfrageF::spNote).contains("fehlt.txt"));
    QCOMPARE(zustand(3), int(TOrtNote::Bewertet));
    QCOMPARE(note(3), 0);
    QCOMPARE(zustand(4), int(TOrtNote::Abgelehnt));
    QVERIFY(!f.OrtListe->topLevelItem(4)->toolTip(TUmfrageF::spNote).isEmpty());

    // New hours: the place is assessed again, within them (the loud samples fall outside).
    QVERIFY(f.OrtStundenSetzen(0, "20:00-20:30"));
    QCOMPARE(zustand(0), int(TOrtNote::Offen));
    QTRY_VERIFY_WITH_TIMEOUT(NotenDa(f), 60000);
    QCOMPARE(note(0), 0);

    // The missing log measured after all: "Assess again" reads the files anew.
    Log("fehlt.txt", Laut());
    f.A_NeuBewerten->trigger();
    QTRY_VERIFY_WITH_TIMEOUT(NotenDa(f), 60000);
    QCOMPARE(zustand(1), int(TOrtNote::Bewertet));
    QCOMPARE(note(1), 2);
    QCOMPARE(zustand(2), int(TOrtNote::Fehlt));
  }

  // "Open" hands the place's file on; the default opens a viewer with the log.
  void openPlace()
  {
    const QString a = Log("a.txt", Leise());
    TUmfrageF f;
    f.OrteHinzufuegen({a, tmp.filePath("a.txt")});
    QStringList geoeffnet;
    f.OrtImViewer = [&](const QString& d) { geoeffnet << d; };
    Waehle(f, 1);
    f.A_OrtOeffnen->trigger();
    QCOMPARE(geoeffnet, QStringList{a});

    f.OrtImViewer = nullptr;
    f.A_OrtOeffnen->trigger();
    TMAVOForm* viewer = nullptr;
    for (QWidget* w : UmfrageFensterAlle())
      if (auto* v = qobject_cast<TMAVOForm*>(w)) viewer = v;
    QVERIFY(viewer);
    QCOMPARE(QString::fromStdString(viewer->Dateiname), a);
    QVERIFY(viewer->isVisible());
    QVERIFY(viewer->close());
    QTRY_VERIFY(UmfrageFensterAlle().isEmpty());

    // A file gone since it was added: said, nothing opens.
    QVERIFY(QFile::remove(a));
    f.A_OrtOeffnen->trigger();
    QCOMPARE(meldungen.size(), 1);
    QVERIFY(UmfrageFensterAlle().isEmpty());
  }

  // "Report..." goes through the one hook; without it the window says so.
  void report()
  {
    SchreibeUmfrageBerichtHook = nullptr;
    TUmfrageF f;
    f.A_Bericht->trigger();
    QCOMPARE(meldungen, QStringList{QString::fromStdString(Sprachtext(wUmfrageBerichtFehlt))});
    meldungen.clear();
    std::vector<std::string> geschrieben;
    QString wohin;
    SchreibeUmfrageBerichtHook = [&](QWidget*, const TUmfrage& u, const QString& pdf) {
      for (const TMessort& o : u.Messorte) geschrieben.push_back(o.Datei);
      wohin = pdf;
    };
    const QString pdf = tmp.filePath("bericht.pdf");
    DateiHook = [&](const QString&, const QString&, bool) { return pdf; };
    f.A_Bericht->trigger();  // no place: nothing to report
    QCOMPARE(meldungen.size(), 1);
    QVERIFY(geschrieben.empty());
    meldungen.clear();
    const QString a = Log("a.txt", Leise());
    f.OrteHinzufuegen({a});
    f.A_Bericht->trigger();
    QVERIFY(meldungen.isEmpty());
    QCOMPARE(geschrieben, std::vector<std::string>{a.toStdString()});
    QCOMPARE(wohin, pdf);
    QVERIFY(f.StatusL->text().contains("bericht.pdf"));

    SchreibeUmfrageBerichtHook = [&](QWidget*, const TUmfrage&, const QString&) {
      throw std::runtime_error("disk full");
    };
    f.A_Bericht->trigger();
    QCOMPARE(meldungen, QStringList{"disk full"});
  }

  // The program's writer: the places read behind the progress window, the PDF in the survey's
  // language with the place in it; a survey none of whose places can be read writes nothing.
  void reportWritten()
  {
    SchreibeUmfrageBerichtHook = SchreibeUmfrageBerichtPdf;
    TUmfrageF f;
    const QString a = Log("wohnzimmer.txt", Leise());
    f.OrteHinzufuegen({a});
    f.SpracheCB->setCurrentIndex(1);  // de
    const QString pdf = tmp.filePath("echt.pdf");
    DateiHook = [&](const QString&, const QString&, bool) { return pdf; };
    f.A_Bericht->trigger();
    QVERIFY2(meldungen.isEmpty(), qPrintable(meldungen.join('\n')));
    QVERIFY(f.StatusL->text().contains("echt.pdf"));
    QVERIFY(QFileInfo(pdf).size() > 1000);
#ifndef __SANITIZE_THREAD__  // pdftotext is a process, which ThreadSanitizer cannot follow
    const QString text = PdfText(pdf);
    QVERIFY2(text.contains("wohnzimmer.txt"), qPrintable(text));
    QVERIFY2(text.contains("Seite 2 von"), qPrintable(text.left(600)));  // the title page has no footer
#endif

    QVERIFY(QFile::remove(a));
    QVERIFY(QFile::remove(pdf));
    f.A_Bericht->trigger();
    QCOMPARE(meldungen, QStringList{Q(Sprachtext(wUmfrageKeinOrtGelesen))});
    QVERIFY(!QFile::exists(pdf));
  }
};

QTEST_MAIN(TestUmfrageF)
#include "tst_umfragef.moc"
