// The multi-point window's File › Export picture, answered through the dialog seams.

#include <QAbstractButton>
#include <QCheckBox>
#include <QSpinBox>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <QtTest>

#include "bildexportf.h"
#include "dateihinweis.h"
#include "mavompform.h"
#include "modal.h"
#include "mpbilder.h"
#include "radiogruppe.h"

class TestMPBildExport : public QObject {
  Q_OBJECT
  QTemporaryDir dir;

 private slots:
  void cleanup()
  {
    ModalHook = nullptr;
    DateiHook = nullptr;
  }

  void exportsAllMaps()
  {
    std::unique_ptr<TMavoMPForm> f(
        TMavoMPForm::MitDatei(QStringLiteral(ZYV_EXAMPLES "/schlafzimmer.9PM")));
    QVERIFY(f);
    f->setAttribute(Qt::WA_DeleteOnClose, false);
    QString ziel;
    QSize eigene;
    bool weiss = false;
    ModalHook = [&](QDialog& d) {
      auto* wahl = qobject_cast<TBildExportF*>(&d);
      if (!wahl) return int(QDialog::Rejected);
      if (eigene.isValid()) {
        wahl->GroesseRG->Knopf(1)->click();
        wahl->BreiteE->setValue(eigene.width());
        wahl->HoeheE->setValue(eigene.height());
      }
      wahl->WeissCB->setChecked(weiss);
      return int(QDialog::Accepted);
    };
    DateiHook = [&](const QString&, const QString&, bool) { return ziel; };

    // At the size of "Copy all": lines and texts as vectors, the colour fill as a picture.
    ziel = dir.filePath("karten.svg");
    QVERIFY(!f->DateiHinweis->isVisibleTo(f.get()));
    f->BildExportA->trigger();
    QCOMPARE(QSvgRenderer(ziel).viewBox(), QRect(QPoint(0, 0), MPGesamtGroesse(f->Datensaetze.size())));
    QVERIFY(f->DateiHinweis->isVisibleTo(f.get()));  // the window says what it wrote
    QCOMPARE(f->DateiHinweis->Pfad(), ziel);
    QFile svg(ziel);
    QVERIFY(svg.open(QIODevice::ReadOnly));
    const QByteArray text = svg.readAll();
    QVERIFY(text.contains("<image"));
    QVERIFY(text.contains(QByteArray::fromStdString(f->Datensaetze[0]->Bezeichnung) + "</text>"));

    // Scaled into another size, on white.
    ziel = dir.filePath("karten.png");
    eigene = QSize(400, 900);
    weiss = true;
    f->BildExportA->trigger();
    const QImage b(ziel);
    QCOMPARE(b.size(), eigene);
    QCOMPARE(b.pixel(2, 2) & 0xFFFFFF, 0xFFFFFFu);
    QCOMPARE(b.pixel(200, 898) & 0xFFFFFF, 0xFFFFFFu);  // the margin under the scaled picture

    // Cancelled: nothing written.
    ModalHook = [](QDialog&) { return int(QDialog::Rejected); };
    ziel = dir.filePath("nie.png");
    f->BildExportA->trigger();
    QVERIFY(!QFile::exists(ziel));
  }
};

QTEST_MAIN(TestMPBildExport)
#include "tst_mpbildexport.moc"
