/*
 * Tests the about form: its fixed version text and change history, and the click on Panel3 that
 * writes "de\n" into Resources/sprache.txt. init gives each test a fresh temporary directory as
 * the working directory and collects messages through MeldungHook. cleanup restores the old
 * directory before the temporary one is deleted. Programmpfad decides where Resources is looked
 * for: inside an app bundle it is the bundle's Contents, otherwise the working directory.
 */
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

#include "modal.h"
#include "ueber.h"

namespace {
QByteArray Inhalt(const QString& pfad)
{
  QFile f(pfad);
  // A missing file gives a marker that no expected content equals, so the compare fails and shows
  // it.
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

void Schreibe(const QString& pfad, const QByteArray& inhalt)
{
  QFile f(pfad);
  QVERIFY(f.open(QIODevice::WriteOnly));
  f.write(inhalt);
}
}  // namespace

class TestUeber : public QObject {
  Q_OBJECT
 private slots:
  void init()
  {
    tmp_ = std::make_unique<QTemporaryDir>();  // a fresh working directory for every test
    QVERIFY(tmp_->isValid());
    // The working directory is process-wide, so it is saved here and restored in cleanup.
    alt_ = QDir::currentPath();
    QVERIFY(QDir::setCurrent(tmp_->path()));
    meldungen_.clear();
    MeldungHook = [this](const QString& text, const QString&) { meldungen_ << text; };
  }
  void cleanup()
  {
    MeldungHook = nullptr;
    QDir::setCurrent(alt_);
    // The temporary directory is deleted only after the process has left it.
    tmp_.reset();
  }

  void versionUndGeschichte()
  {
    TAboutForm f;
    f.show();
    QCOMPARE(f.windowTitle(), QString("ZYV Soft"));
    QCOMPARE(f.Panel3->text(), QString("ZYVsoft"));
    QCOMPARE(f.Panel3->font().family(), QString("Sans"));
    QCOMPARE(f.L_Version->text(), QString("Version: 176 2021/06/11 12:08:40"));
    QCOMPARE(f.ListBox1->count(), 14);
    QCOMPARE(f.ListBox1->item(0)->text(), QString("176 Fix issue with Configuration window."));
    QCOMPARE(f.ListBox1->item(3)->text(),
             QString("173 Catalina Update. KR40A plus KRW40C (opt.). Fix decimal places in mG"));
    QCOMPARE(f.ListBox1->item(12)->text(),
             QString("164 Fehler bei Werteskala beseitigt; Breite von HIstogrammen an "
                     "Einstellung angeglichen"));
    QCOMPARE(f.ListBox1->item(13)->text(), QString("163 Splitter eingefuegt"));
    f.hide();
    f.show();
    // Showing the form again does not add the history entries a second time.
    QCOMPARE(f.ListBox1->count(), 14);
  }

  void klickSchreibtDeutsch()
  {
    QVERIFY(QDir().mkpath("Resources"));
    Schreibe("Resources/sprache.txt", "en\nfr\n");
    TAboutForm f;
    f.Programmpfad = "/usr/local/bin/zyvsoft";
    QTest::mouseClick(f.Panel3, Qt::LeftButton);
    // The click reports exactly one message, and that message is empty.
    QCOMPARE(meldungen_, QStringList{QString()});
    QCOMPARE(Inhalt("Resources/sprache.txt"), QByteArray("de\n"));
    // No other file, such as a temporary copy, is left beside sprache.txt.
    QCOMPARE(QDir("Resources").entryList(QDir::Files), QStringList{"sprache.txt"});
  }

  void klickImBuendel()
  {
    const QString buendel = tmp_->path() + "/ZYVsoft.app/Contents/";
    QVERIFY(QDir().mkpath(buendel + "Resources"));
    TAboutForm f;
    f.Programmpfad = buendel + "MacOS/ZYVsoft";
    f.Panel3Click();
    // Inside a bundle the message is the bundle's Contents path, and the file goes to
    // Contents/Resources.
    QCOMPARE(meldungen_, QStringList{buendel});
    QCOMPARE(Inhalt(buendel + "Resources/sprache.txt"), QByteArray("de\n"));
  }

  void ohneResourcesEineKlareMeldung()
  {
    TAboutForm f;
    f.Programmpfad = "/usr/local/bin/zyvsoft";
    f.Panel3Click();
    QCOMPARE(meldungen_.size(), 2);
    QVERIFY(meldungen_[1].contains("Resources/sprache.txt"));
    // With no Resources directory present, the click reports two messages and creates nothing.
    QVERIFY(!QDir("Resources").exists());
  }

 private:
  std::unique_ptr<QTemporaryDir> tmp_;
  QString alt_;
  QStringList meldungen_;
};

QTEST_MAIN(TestUeber)
#include "tst_ueber.moc"
