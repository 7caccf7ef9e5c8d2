#pragma once
// "Report details...": the consultant's own details that every report carries (name, company,
// address, phone, e-mail, logo), kept in the user's settings. The logo is copied into the
// settings' folder, so that a moved or deleted original does not break later reports.

#include <QDialog>
#include <QString>

class QDialogButtonBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

class TBerichtAngabenF : public QDialog {
  Q_OBJECT
 public:
  // Filled with the remembered details.
  explicit TBerichtAngabenF(QWidget* parent = nullptr);

  QLineEdit *NameE, *FirmaE, *TelefonE, *EMailE;
  QPlainTextEdit* AdresseE;
  QLabel* LogoBild;  // the logo fitted into the report's box, or nothing
  QLabel* LogoText;  // its file's name, "No logo", or why it cannot be shown
  QPushButton *LogoWaehlenB, *LogoEntfernenB;
  QDialogButtonBox* Knoepfe;

  // The logo the dialog holds: the remembered copy, a file just chosen, or none.
  const QString& Logo() const { return logo_; }

  // OK: stores the details, the report's own fields left as they are, and copies a newly chosen
  // logo; stays open with a message when the copy fails.
  void accept() override;

 private:
  void LogoWaehlen();
  void LogoZeigen();
  bool Speichern();
  QString logo_;
};

// The dialog, modal; true when OK stored the details.
bool BerichtAngabenBearbeiten(QWidget* owner);
