// ZYVsoft: the viewer and the settings editor of the field analyser.

#include <QApplication>
#include <QLabel>
#include <QMainWindow>

#include "sprache.h"

int main(int argc, char** argv)
{
  std::vector<std::string> args(argv, argv + argc);
  SpracheErmitteln(args);

  QApplication app(argc, argv);
  QApplication::setApplicationName("ZYVsoft");
  QMainWindow w;
  w.setWindowTitle("ZYVsoft");
  auto* label = new QLabel(QString::fromStdString(Sprachtext(wKanaele)), &w);
  label->setAlignment(Qt::AlignCenter);
  w.setCentralWidget(label);
  w.resize(800, 500);
  w.show();
  return app.exec();
}
