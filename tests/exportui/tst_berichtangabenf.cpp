// "Report details...", answered headless through the dialog seams.

#include <QBuffer>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

#include "berichtangabenf.h"
#include "berichtgedaechtnis.h"
#include "logo.h"
#include "modal.h"
#include "sprache.h"

namespace {

QByteArray Png(int w, int h)
{
  QImage bild(w, h, QImage::Format_RGB32);
  bild.fill(Qt::blue);
  QByteArray daten;
  QBuffer puffer(&daten);
  puffer.open(QIODevice::WriteOnly);
  bild.save(&puffer, "png");
  return daten;
}

const QByteArray Svg =
    "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 30 10\"><rect width=\"30\" "
    "height=\"10\" fill=\"blue\"/></svg>";

bool Leer(const QLabel* l)
{
  const QImage bild = l->pixmap().toImage();
  for (int y = 0; y < bild.height(); ++y)
    for (int x = 0; x < bild.width(); ++x)
      if (qAlpha(bild.pixel(x, y)) != 0) return false;
  return true;
}

}  // namespace

class TestBerichtAngabenF : public QObject {
  Q_OBJECT
  QTemporaryDir dir;
  QStringList meldungen;
  QString gewaehlt;  // what the file dialog answers

  QString Datei(const QString& name, const QByteArray& daten)
  {
    QFile f(dir.filePath(name));
    f.open(QIODevice::WriteOnly);
    f.write(daten);
    return f.fileName();
  }

  // The details as a consultant last left them, with a report's own fields.
  static TBerichtAngaben Vorher()
  {
    TBerichtAngaben a;
    a.Name = "Dr. A";
    a.Firma = "Firma, Sitz; Stadt";
    a.Kunde = "Familie M\xC3\xBCller";
    a.Befund = "1. Bett\n2. Schalter";
    return a;
  }

  // Chooses `pfad` as the logo and presses OK; whether the dialog accepted.
  bool LogoNehmen(const QString& pfad)
  {
    TBerichtAngabenF d;
    gewaehlt = pfad;
    d.LogoWaehlenB->click();
    d.accept();
    return d.result() == QDialog::Accepted;
  }

 private slots:
  void init()
  {
    Sprache = l_en;
    meldungen.clear();
    QDir(LogoOrdner()).removeRecursively();
    QFile::remove(LogoOrdner());
    AngabenMerken(Vorher());
    MeldungHook = [this](const QString& text, const QString&) { meldungen << text; };
    DateiHook = [this](const QString&, const QString&, bool speichern) {
      return speichern ? QString() : gewaehlt;
    };
  }
  void cleanup()
  {
    MeldungHook = nullptr;
    DateiHook = nullptr;
  }

  // OK keeps what was typed, as typed; the report's own fields stay as they were.
  void stored()
  {
    TBerichtAngabenF d;
    QCOMPARE(d.NameE->text(), QString("Dr. A"));
    QCOMPARE(d.FirmaE->text(), QString("Firma, Sitz; Stadt"));
    d.NameE->setText("  J\u00fcrgen Wei\u00df ");
    d.AdresseE->setPlainText("Hauptstr. 1, 12345 Stadt\nHinterhaus; 2. OG\n");
    d.TelefonE->setText("+49 30 123");
    d.EMailE->setText("a@example.org");
    d.accept();
    QCOMPARE(d.result(), int(QDialog::Accepted));
    const TBerichtAngaben a = GemerkteAngaben();
    QCOMPARE(QString::fromStdString(a.Name), QString("J\u00fcrgen Wei\u00df"));
    QCOMPARE(a.Firma, Vorher().Firma);
    QCOMPARE(a.Adresse, std::string("Hauptstr. 1, 12345 Stadt\nHinterhaus; 2. OG"));
    QCOMPARE(a.Telefon, std::string("+49 30 123"));
    QCOMPARE(a.EMail, std::string("a@example.org"));
    QCOMPARE(a.Kunde, Vorher().Kunde);
    QCOMPARE(a.Befund, Vorher().Befund);
  }

  void cancelled()
  {
    gewaehlt = Datei("c.png", Png(20, 10));
    TBerichtAngabenF d;
    d.NameE->setText("Anders");
    d.LogoWaehlenB->click();
    d.reject();
    const TBerichtAngaben a = GemerkteAngaben();
    QCOMPARE(a.Name, Vorher().Name);
    QVERIFY(a.Logo.empty());
    QVERIFY(!QDir(LogoOrdner()).exists());
  }

  // The chosen logo is shown, then copied into the settings: reports go on finding it when the
  // original has gone.
  void logoCopied_data()
  {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("daten");
    QTest::newRow("PNG") << "firma.png" << Png(60, 20);
    QTest::newRow("SVG") << "firma.svg" << Svg;
  }
  void logoCopied()
  {
    QFETCH(QString, name);
    QFETCH(QByteArray, daten);
    const QString original = Datei(name, daten);
    {
      TBerichtAngabenF d;
      QCOMPARE(d.LogoText->text(), T(wKeinLogo));
      QVERIFY(Leer(d.LogoBild));
      QVERIFY(!d.LogoEntfernenB->isEnabled());
      gewaehlt = original;
      d.LogoWaehlenB->click();
      QCOMPARE(d.LogoText->text(), name);
      QVERIFY(!Leer(d.LogoBild));
      QVERIFY(d.LogoEntfernenB->isEnabled());
      d.accept();
      QCOMPARE(d.result(), int(QDialog::Accepted));
    }
    QVERIFY(meldungen.isEmpty());
    const QString kopie = QString::fromStdString(GemerkteAngaben().Logo);
    QCOMPARE(kopie, QDir(LogoOrdner()).filePath(name));
    QVERIFY(QFile::remove(original));
    QString meldung;
    QVERIFY(!LadeLogo(kopie, meldung).Leer());
    TBerichtAngabenF wieder;
    QCOMPARE(wieder.LogoText->text(), name);
    QVERIFY(!Leer(wieder.LogoBild));
  }

  // A file the report could not use is refused at once, saying why; the logo stays as it was.
  void logoRefused_data()
  {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("daten");
    QTest::addColumn<QString>("grund");
    QTest::newRow("missing") << "" << QByteArray() << "the file does not exist.";
    QTest::newRow("over 2 MB") << "gross.png" << Png(20, 10) + QByteArray(2 << 20, ' ')
                               << "the file is larger than 2 MB.";
    QTest::newRow("no picture") << "text.svg" << QByteArray("Logo")
                                << "the file is no PNG, JPEG or SVG picture.";
  }
  void logoRefused()
  {
    QFETCH(QString, name);
    QFETCH(QByteArray, daten);
    QFETCH(QString, grund);
    QVERIFY(LogoNehmen(Datei("alt.png", Png(20, 10))));
    const std::string alt = GemerkteAngaben().Logo;
    const QString pfad = name.isEmpty() ? dir.filePath("fehlt.png") : Datei(name, daten);
    TBerichtAngabenF d;
    gewaehlt = pfad;
    d.LogoWaehlenB->click();
    QCOMPARE(meldungen, QStringList{QString("The logo %1 cannot be used: %2").arg(pfad, grund)});
    QCOMPARE(d.Logo(), QString::fromStdString(alt));
    QCOMPARE(d.LogoText->text(), QString("alt.png"));
    d.accept();
    QCOMPARE(GemerkteAngaben().Logo, alt);
    QCOMPARE(QDir(LogoOrdner()).entryList(QDir::Files), QStringList{"alt.png"});
  }

  // A copy goes when another logo replaces it or the logo is removed; nothing outside the
  // settings' folder is ever removed.
  void previousCopyRemoved()
  {
    const QString eigen = Datei("eigen.png", Png(20, 10));
    TBerichtAngaben a = Vorher();
    a.Logo = eigen.toStdString();  // as a hand-edited settings file may have it
    AngabenMerken(a);
    QVERIFY(LogoNehmen(Datei("erst.png", Png(20, 10))));
    QVERIFY(QFile::exists(eigen));
    QVERIFY(LogoNehmen(Datei("dann.svg", Svg)));
    QCOMPARE(QDir(LogoOrdner()).entryList(QDir::Files), QStringList{"dann.svg"});
    TBerichtAngabenF d;
    d.LogoEntfernenB->click();
    QCOMPARE(d.LogoText->text(), T(wKeinLogo));
    d.accept();
    QVERIFY(GemerkteAngaben().Logo.empty());
    QVERIFY(QDir(LogoOrdner()).entryList(QDir::Files).isEmpty());
    QCOMPARE(GemerkteAngaben().Kunde, Vorher().Kunde);
  }

  // A remembered copy that has gone says so in the dialog.
  void goneCopySaid()
  {
    QVERIFY(LogoNehmen(Datei("weg.png", Png(20, 10))));
    QVERIFY(QFile::remove(QString::fromStdString(GemerkteAngaben().Logo)));
    TBerichtAngabenF d;
    QVERIFY2(d.LogoText->text().contains("weg.png") &&
                 d.LogoText->text().contains("the file does not exist."),
             qPrintable(d.LogoText->text()));
    QVERIFY(Leer(d.LogoBild));
  }

  // When the copy cannot be made, OK says so and the dialog stays open with nothing stored.
  void copyFails()
  {
    QFile sperre(LogoOrdner());  // a file where the folder should be
    QVERIFY(QDir().mkpath(QFileInfo(LogoOrdner()).absolutePath()));
    QVERIFY(sperre.open(QIODevice::WriteOnly));
    sperre.close();
    TBerichtAngabenF d;
    d.NameE->setText("Neu");
    gewaehlt = Datei("k.png", Png(20, 10));
    d.LogoWaehlenB->click();
    d.accept();
    QCOMPARE(d.result(), int(QDialog::Rejected));
    QCOMPARE(meldungen.size(), 1);
    QVERIFY2(meldungen[0].startsWith("The logo could not be copied into " + LogoOrdner()),
             qPrintable(meldungen[0]));
    QCOMPARE(GemerkteAngaben().Name, Vorher().Name);
    QVERIFY(GemerkteAngaben().Logo.empty());
  }

 private:
  static QString T(TWord w) { return QString::fromStdString(Sprachtext(w)); }
};

QTEST_MAIN(TestBerichtAngabenF)
#include "tst_berichtangabenf.moc"
