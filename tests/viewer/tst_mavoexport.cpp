/*
 * Tests the viewer's export paths: pictures and histogram data copied to the clipboard, the value
 * table window that follows the viewed range and the comments, and KML built from a log and a GPX
 * track. Helpers write a 600-row log and a GPX track into a temporary directory, then find menu
 * entries by their translated text and trigger them. The MeldungHook, ModalHook and DateiHook
 * hooks are replaced so that messages are recorded, dialogs are answered without showing and file
 * choices are supplied. init sets them before each test and cleanup clears them after it, so no
 * dialog is expected unless a test installs its own answer.
 */
#include <QClipboard>
#include <QComboBox>
#include <QDomDocument>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>
#include <cmath>

#include "gpsexportf.h"
#include "kommentar.h"
#include "kopieren.h"
#include "mavoform.h"
#include "mavompform.h"
#include "modal.h"
#include "sprache.h"
#include "werttabf.h"

namespace {

// Menu texts are compared with this translation, so the lookups follow the current language.
QString T(TWord w)
{
  return QString::fromStdString(Sprachtext(w));
}

// A log of 600 rows one second apart from 05.03.2024 10:00:00, channels X and Y in nT and E in
// V/m, with a comment at each of the given rows.
QString SchreibeLog(const QTemporaryDir& dir, const QList<int>& kommentare)
{
  QFile f(dir.filePath("log.txt"));
  f.open(QIODevice::WriteOnly);
  QTextStream s(&f);
  s << "BBEr Date;\"X\";\"Y\";\"E\";User\n";
  for (int i = 0; i < 600; ++i) {
    // Row i is stamped 10:(i/60):(i%60), so row 599 is 10:09:59. X runs from 10 to 59, Y from 0 to
    // 6, and E is written with a decimal comma as 0,5 to 0,7.
    s << QString("05.03.2024 10:%1:%2,000;")
             .arg(i / 60, 2, 10, QChar('0'))
             .arg(i % 60, 2, 10, QChar('0'))
      << 10 + i % 50 << ";" << i % 7 << ";0," << 5 + i % 3 << ";";
    // The position in the list numbers the comment, so the first listed row gets "Punkt 1". Rows
    // not in the list leave the User field empty.
    const int k = int(kommentare.indexOf(i));
    if (k >= 0) s << QString::fromStdString(KommentarKodieren("Punkt " + std::to_string(k + 1)));
    s << "\n";
  }
  return f.fileName();
}

// A GPX track in UTC, one hour behind the log's clock, covering its ten minutes.
QString SchreibeGpx(const QTemporaryDir& dir, const QByteArray& inhalt = {})
{
  QFile f(dir.filePath("track.gpx"));
  f.open(QIODevice::WriteOnly);
  // Any non-null contents, even text that is not XML, replace the generated track; the default
  // argument is null.
  if (!inhalt.isNull()) {
    f.write(inhalt);
    return f.fileName();
  }
  f.write("<?xml version=\"1.0\"?>\n<gpx version=\"1.1\"><trk><trkseg>\n");
  // Every 30 s from 08:59:00 to 09:11:00.
  for (int i = 0; i <= 24; ++i) {
    // Seconds of the day: i = 0 gives 32340 (08:59:00) and i = 24 gives 33060 (09:11:00). At i =
    // 2, 09:00:00, the point is lat 48.0002, lon 9.0004, which the KML test expects for the log's
    // first sample.
    const int s = 8 * 3600 + 59 * 60 + 30 * i;
    f.write(QString("<trkpt lat=\"%1\" lon=\"%2\"><time>2024-03-05T%3:%4:%5Z</time></trkpt>\n")
                .arg(48 + i * 0.0001, 0, 'f', 4)
                .arg(9 + i * 0.0002, 0, 'f', 4)
                .arg(s / 3600, 2, 10, QChar('0'))
                .arg(s / 60 % 60, 2, 10, QChar('0'))
                .arg(s % 60, 2, 10, QChar('0'))
                .toUtf8());
  }
  f.write("</trkseg></trk></gpx>\n");
  return f.fileName();
}

// The entry of the window's menu bar with this text.
QAction* Menueintrag(QMainWindow& f, const QString& text)
{
  // Only the entries of the top-level menus are searched; the first entry with a matching text
  // wins.
  for (QAction* m : f.menuBar()->actions())
    if (m->menu())
      for (QAction* a : m->menu()->actions())
        if (a->text() == text) return a;
  return nullptr;
}

void Ausloesen(QMainWindow& f, const QString& text)
{
  QAction* a = Menueintrag(f, text);
  // On a missing entry, the failure names the text that was looked for.
  QVERIFY2(a, qPrintable(text));
  a->trigger();
}

// Tag names of the direct child elements in document order, used to compare KML structure.
QStringList Kinder(const QDomElement& e)
{
  QStringList namen;
  for (QDomElement k = e.firstChildElement(); !k.isNull(); k = k.nextSiblingElement())
    namen << k.tagName();
  return namen;
}

}  // namespace

class TestMavoExport : public QObject {
  Q_OBJECT
  QTemporaryDir dir;
  QString meldung;

  // The viewer with the log open and every channel shown.
  void Oeffnen(TMAVOForm& f, const QList<int>& kommentare)
  {
    // A fixed size keeps the copied image sizes predictable, and waiting for exposure gives the
    // graph a real surface to paint on.
    f.resize(1000, 600);
    f.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f));
    f.LadeDatei(SchreibeLog(dir, kommentare));
    // Expanding a top-level tree item is what shows its channel in the graph.
    for (int i = 0; i < f.ChannelTree->topLevelItemCount(); ++i)
      f.ChannelTree->topLevelItem(i)->setExpanded(true);
    f.RepaintGraph_();
  }

 private slots:
  void init()
  {
    meldung.clear();
    MeldungHook = [this](const QString& text, const QString&) { meldung = text; };
    // Any dialog a test has not answered ends the run.
    ModalHook = [](QDialog&) -> int { qFatal("no dialog expected"); };
    DateiHook = nullptr;
  }
  void cleanup()
  {
    MeldungHook = nullptr;
    ModalHook = nullptr;
    DateiHook = nullptr;
  }

  void clipboardPicturesAndText()
  {
    TMAVOForm f;
    Oeffnen(f, {100});
    QClipboard* c = QGuiApplication::clipboard();
    Ausloesen(f, T(wGraphKopieren));
    QCOMPARE(c->image().size(), f.GraphPaintbox->size());
    Ausloesen(f, T(wAllesKopieren));
    // Copy all yields 1500 x 1000 whatever the window size.
    QCOMPARE(c->image().size(), QSize(1500, 1000));
    Ausloesen(f, T(wHistogrammeKopieren));
    // One band 192 pixels high for each of the three shown channels.
    QCOMPARE(c->image().size(), QSize(f.Panel1->width(), 3 * 192));
    QVERIFY(f.PopupMenu2->actions().contains(f.A_CopyHisto));
    QVERIFY(f.PopupMenu2->actions().contains(f.A_CopyHistoDate));

    Ausloesen(f, T(wCopyHistoDate));
    const QStringList z = c->text().split('\n');
    QCOMPARE(z[0], QString("X"));
    // Per shown channel its name and one line per class; the last class counts all samples.
    int zeile = 0;
    // Each block is the channel name followed by one line per class. With five classes, X is at 0,
    // its classes at 1 to 5, and Y at 6. The first class line is 43 characters wide.
    for (int i = 0; i < 3; ++i) {
      const int klassen = int(f.Kanal(i)->Stats.Histo.size());
      QVERIFY(klassen >= 2);
      QCOMPARE(z[zeile], QString::fromStdString(f.Kanal(i)->GetName()));
      QCOMPARE(z[zeile + 1].size(), 43);
      zeile += klassen;
      QCOMPARE(z[zeile].split(' ', Qt::SkipEmptyParts).last().toInt(), 600);
      ++zeile;
    }
    // The extra piece is the empty string after the text's final newline.
    QCOMPARE(z.size(), zeile + 1);

    // Nothing shown: copy all leaves the clipboard alone, the histogram data are empty.
    for (int i = 0; i < 3; ++i) f.ChannelTree->topLevelItem(i)->setExpanded(false);
    // The clipboard text still holds the histogram data copied above.
    Ausloesen(f, T(wAllesKopieren));
    QCOMPARE(c->text(), z.join('\n'));
    Ausloesen(f, T(wCopyHistoDate));
    QCOMPARE(c->text(), QString());
    QVERIFY(meldung.isEmpty());
  }

  void valueTableFollowsTheViewer()
  {
    TMAVOForm f;
    Oeffnen(f, {100, 200, 300, 400});
    Ausloesen(f, T(wWertetabelleerstellen) + "...");
    TWerttabF* w = f.WerttabF;
    QVERIFY(w && w->isVisible());
    // One row per comment; four rows are enough for the multi-point button.
    QCOMPARE(w->Zeilen.size(), size_t(4));
    QVERIFY(w->MPMButton->isVisible());
    QCOMPARE(w->WerteMemo->toPlainText().split('\n')[0], QString("\"Datum Uhrzeit\"\tX\tY\tE"));

    // The range 150 to 450 drops the comment at 100, and with three rows the button hides.
    f.ViewFrom = 150;
    f.ViewTo = 450;
    f.RepaintGraph_();
    QCOMPARE(w->Zeilen.size(), size_t(3));
    QVERIFY(!w->MPMButton->isVisible());

    w->close();  // hidden, it still follows
    f.A_Viewall->trigger();
    f.RepaintGraph_();
    QCOMPARE(w->Zeilen.size(), size_t(4));
    Ausloesen(f, T(wWertetabelleerstellen) + "...");
    QCOMPARE(f.WerttabF, w);  // created once
    QVERIFY(w->isVisible());

    // 4, 6 and 9 rows each hand their values to a new multi-point window.
    int zeile = 450;
    for (const int n : {4, 6, 9}) {
      while (int(f.Kommentare.size()) < n) f.AddKommentar("Cmehr", zeile += 10);
      f.RepaintGraph_();
      QCOMPARE(w->Zeilen.size(), size_t(n));
      QVERIFY(w->MPMButton->isVisible());
      QTest::mouseClick(w->MPMButton, Qt::LeftButton);
      QVERIFY(w->MPFenster);
      const TMPDatensaetze& ds = w->MPFenster->Datensaetze;
      // One data set per channel in channel order, each with one point per table row; channel 1
      // matches column 1 of the table.
      QCOMPARE(ds.size(), size_t(3));
      QCOMPARE(ds[2]->Bezeichnung, std::string("E"));
      QCOMPARE(ds[0]->Punktzahl, n);
      for (int j = 0; j < n; ++j) QCOMPARE(ds[1]->Wert(j), w->Tabellenwerte[1][size_t(j)]);
      w->MPFenster->close();
    }
  }

  // A log of one sample: a comment there gives a row, and the table follows new comments.
  void valueTableOfOneSampleLog()
  {
    QFile log(dir.filePath("eins.txt"));
    log.open(QIODevice::WriteOnly);
    // One sample, so the view runs from 0 to 0.
    log.write("Br Date;\"X\";User\n05.03.2024 10:00:00,000;17;\n");
    log.close();
    TMAVOForm f;
    f.resize(1000, 600);
    f.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f));
    f.LadeDatei(log.fileName());
    QCOMPARE(f.ViewTo, 0);
    Ausloesen(f, T(wWertetabelleerstellen) + "...");
    TWerttabF* w = f.WerttabF;
    QCOMPARE(w->Zeilen.size(), size_t(0));
    f.AddKommentar("CMesspunkt", 0);
    f.RepaintGraph_();
    QCOMPARE(w->Zeilen.size(), size_t(1));
    // The table shows the comment without its leading C.
    QVERIFY(w->WerteMemo->toPlainText().split('\n').at(1).endsWith("\tMesspunkt"));
  }

  void kmlOfLogAndTrack()
  {
    TMAVOForm f;
    Oeffnen(f, {100, 500});
    // Index 0 of the channel combo exports every channel, so the hidden Y still gets a placemark.
    f.ChannelTree->topLevelItem(1)->setExpanded(false);  // Y hidden, exported with "All"
    f.Kommentare[1].Text.clear();                        // a removed comment
    // A cleared comment produces no placemark, and this one appears named "A B C".
    f.AddKommentar("CA,\"B C\"", 300);
    const QString gpx = SchreibeGpx(dir);
    QStringList gefragt;
    // Only the GPX choice is answered; the save question returns empty, and the KML is expected
    // beside the track as track.kml.
    DateiHook = [&](const QString&, const QString& filter, bool speichern) {
      gefragt << filter;
      return speichern ? QString() : gpx;
    };
    double verschiebung = -1;
    ModalHook = [&](QDialog& d) -> int {
      auto* g = dynamic_cast<TGPS_ExportF*>(&d);
      if (!g) qFatal("not the KML dialog");
      // The offered offset is 3600 s, because the log's clock runs one hour ahead of the UTC
      // track.
      verschiebung = g->Zeitverschiebungedit->value();
      g->allekanCombo->setCurrentIndex(0);
      return QDialog::Accepted;
    };
    Ausloesen(f, T(wKMLerzeugen) + "...");
    QVERIFY2(meldung.isEmpty(), qPrintable(meldung));
    QCOMPARE(gefragt.size(), 1);
    QVERIFY(gefragt[0].contains("*.GPX") && gefragt[0].contains("*.gpx"));
    QCOMPARE(verschiebung, 3600.0);

    QFile datei(dir.filePath("track.kml"));
    QVERIFY(datei.open(QIODevice::ReadOnly));
    QDomDocument d;
    QVERIFY(d.setContent(&datei, true));
    const QDomElement kml = d.documentElement();
    QCOMPARE(kml.tagName(), QString("kml"));
    QCOMPARE(kml.namespaceURI(), QString("http://www.opengis.net/kml/2.2"));
    const QDomElement doc = kml.firstChildElement("Document");
    QCOMPARE(Kinder(doc), QStringList({"name", "Style", "Placemark", "Style", "Placemark", "Style",
                                       "Placemark", "Placemark", "Placemark"}));
    QCOMPARE(doc.firstChildElement("name").text(), QString("log.txt"));
    QDomElement e = doc.firstChildElement("Style");
    for (int i = 0; i < 3; ++i) {
      // Style ids use the channel colour as six upper-case hex digits, and the polygon colour
      // prefixes "80". For example, 0xFF0000 gives id StilFF0000 and colour 80FF0000.
      const QString h = QString("%1").arg(f.Kanal(i)->Farbe, 6, 16, QChar('0')).toUpper();
      QCOMPARE(e.attribute("id"), "Stil" + h);
      QCOMPARE(e.firstChildElement("PolyStyle").firstChildElement("color").text(), "80" + h);
      e = e.nextSiblingElement();
      QCOMPARE(Kinder(e), QStringList({"styleUrl", "name", "LineString"}));
      QCOMPARE(e.firstChildElement("styleUrl").text(), "#Stil" + h);
      QCOMPARE(e.firstChildElement("name").text(), QString::fromStdString(f.Kanal(i)->GetName()));
      const QString punkte =
          e.firstChildElement("LineString").firstChildElement("coordinates").text();
      QCOMPARE(punkte.count('\n'), 600);  // one point per sample at 0.1 s steps
      const QStringList erster = punkte.section('\n', 0, 0).split(',');
      QCOMPARE(erster.size(), 3);
      // Coordinates are lon, lat, alt. The first sample at 10:00:00 minus 3600 s falls on the
      // track point at 09:00:00.
      QVERIFY(std::abs(erster[0].toDouble() - 9.0004) < 1e-6);  // 10:00 log = 09:00 GPS
      QVERIFY(std::abs(erster[1].toDouble() - 48.0002) < 1e-6);
      e = e.nextSiblingElement();
    }
    QCOMPARE(e.firstChildElement("name").text(), QString("Punkt 1"));
    QCOMPARE(Kinder(e), QStringList({"name", "Point"}));
    QCOMPARE(e.nextSiblingElement().firstChildElement("name").text(), QString("A B C"));
  }

  void kmlRefusesBadInput_data()
  {
    QTest::addColumn<QByteArray>("gpx");
    QTest::addColumn<QString>("meldung");
    // Each row's second column need only be contained in the reported message.
    QTest::newRow("not XML") << QByteArray("no XML at all") << "line 1";
    QTest::newRow("broken time")
        << QByteArray(
               "<gpx><trk><trkseg><trkpt lat=\"1\" lon=\"2\"><time>2024-02-30T10:00:00Z"
               "</time></trkpt></trkseg></trk></gpx>")
        << "XMLDateToDateTime: Invalid date\n2024-02-30T10:00:00Z";
    // A waypoint without a track, or a track of one point, is refused with the same text.
    QTest::newRow("no track") << QByteArray("<gpx><wpt lat=\"1\" lon=\"2\"/></gpx>") << "no track";
    QTest::newRow("one point")
        << QByteArray(
               "<gpx><trk><trkseg><trkpt lat=\"1\" lon=\"2\"><time>2024-03-05T09:00:00Z"
               "</time></trkpt></trkseg></trk></gpx>")
        << "no track";
  }
  void kmlRefusesBadInput()
  {
    QFETCH(QByteArray, gpx);
    QFETCH(QString, meldung);
    QTemporaryDir eigen;
    TMAVOForm f;
    Oeffnen(f, {100});
    const QString datei = SchreibeGpx(eigen, gpx);
    DateiHook = [&](const QString&, const QString&, bool) { return datei; };
    Ausloesen(f, T(wKMLerzeugen) + "...");
    QVERIFY2(this->meldung.contains(meldung), qPrintable(this->meldung));
    // A refused export writes nothing beside the track.
    QCOMPARE(QDir(eigen.path()).entryList(QDir::Files), QStringList("track.gpx"));
  }

  void kmlCancelledOrUnwritable()
  {
    QTemporaryDir eigen;
    TMAVOForm f;
    Oeffnen(f, {100});
    const QString gpx = SchreibeGpx(eigen);
    DateiHook = [&](const QString&, const QString&, bool) { return gpx; };
    // Rejecting the export dialog reports nothing and writes nothing.
    ModalHook = [](QDialog&) -> int { return QDialog::Rejected; };
    Ausloesen(f, T(wKMLerzeugen) + "...");
    QVERIFY(meldung.isEmpty());
    ModalHook = [&](QDialog& d) -> int {
      // The output path lies in a directory that does not exist, so writing it fails.
      static_cast<TGPS_ExportF&>(d).FileNameEdit->setText(eigen.filePath("fehlt/out.kml"));
      return QDialog::Accepted;
    };
    Ausloesen(f, T(wKMLerzeugen) + "...");
    // The message starts with the failing path and a colon.
    QVERIFY2(meldung.startsWith(eigen.filePath("fehlt/out.kml") + ": "), qPrintable(meldung));
    QCOMPARE(QDir(eigen.path()).entryList(QDir::Files), QStringList("track.gpx"));
    DateiHook = [](const QString&, const QString&, bool) { return QString(); };
    meldung.clear();
    Ausloesen(f, T(wKMLerzeugen) + "...");  // no file chosen: nothing happens
    QVERIFY(meldung.isEmpty());
  }
};

QTEST_MAIN(TestMavoExport)
#include "tst_mavoexport.moc"
