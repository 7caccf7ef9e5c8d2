// ZYVsoft started with a log on its command line, as a file manager starts it: the log opens
// once; File › Open afterwards asks for a file instead of reading that log again.

#include <QtTest>

#include <QApplication>
#include <QMessageBox>
#include <QTemporaryDir>
#include <vector>

#include "mavoform.h"
#include "modal.h"
#include "zyvsoftf.h"

namespace {
QString Startlog;  // the log named on the command line
}  // namespace

class TestKommandozeile : public QObject {
  Q_OBJECT
 private slots:
  void fileArgumentOpensOnce()
  {
    TZYVsoftF start(LiesStartOptionen(QApplication::arguments()));
    QVERIFY(start.ViewerForm);
    TMAVOForm& viewer = *start.ViewerForm;
    QCOMPARE(QString::fromStdString(viewer.Dateiname), Startlog);
    QCOMPARE(viewer.Zeiten.size(), size_t(20));
    viewer.Titel = "Neu";
    viewer.Geaendert = true;
    int gefragt = 0;
    DateiHook = [&](const QString&, const QString&, bool) {
      ++gefragt;
      return QString();  // the user cancels the open dialog
    };
    ModalHook = [](QDialog&) { return int(QMessageBox::No); };  // the save question
    viewer.A_Open->trigger();
    DateiHook = nullptr;
    ModalHook = nullptr;
    QCOMPARE(gefragt, 1);
    QCOMPARE(QString::fromStdString(viewer.Titel), QString("Neu"));  // not read again
    QVERIFY(viewer.Geaendert);
    viewer.Geaendert = false;
  }
};

int main(int argc, char** argv)
{
  QTemporaryDir dir;
  Startlog = dir.filePath("start.txt");
  QFile f(Startlog);
  if (!f.open(QIODevice::WriteOnly)) return 1;
  f.write("Br Date;\"X\";User\n");
  for (int i = 0; i < 20; ++i)
    f.write(QString("05.03.2024 10:00:%1,000;%2;\n").arg(i, 2, 10, QChar('0')).arg(i).toUtf8());
  f.close();

  // The program's command line: the viewer and the log. The test's own arguments go to qExec.
  std::vector<QByteArray> args{argv[0], "-e", Startlog.toLocal8Bit()};
  std::vector<char*> zeiger;
  for (QByteArray& a : args) zeiger.push_back(a.data());
  zeiger.push_back(nullptr);
  int n = int(args.size());
  QApplication app(n, zeiger.data());
  TestKommandozeile test;
  QTEST_SET_MAIN_SOURCE_PATH
  return QTest::qExec(&test, argc, argv);
}

#include "tst_kommandozeile.moc"
