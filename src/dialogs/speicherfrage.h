#pragma once
// The save question asked before unsaved changes would be lost.

#include <QDialog>

class QLabel;
class QPushButton;
class QWidget;

// "Save", "Do NOT Save" and "Cancel"; ends with QMessageBox::Yes, No or Cancel (also on
// Escape and when the window is closed).
class Tsafeform : public QDialog {
  Q_OBJECT
 public:
  explicit Tsafeform(QWidget* owner = nullptr);

  QLabel* MeldungL;
  QPushButton* SpeichernB;
  QPushButton* nichtspeichernB;
  QPushButton* nichtB;

 public slots:
  void reject() override;
};

// Asks the save question over `owner`: QMessageBox::Yes, No or Cancel (Cancel also when the
// dialog cannot be shown).
int FrageSpeichern(QWidget* owner);
