#pragma once
// Every modal dialog, message box and file or colour dialog of the program runs through these
// functions, so that tests can answer them: set the hook, and it is called instead of the
// real dialog.

#include <QColor>
#include <QDialog>
#include <QString>
#include <functional>

class QWidget;

// Shows a dialog modally and returns its result (QDialog::Accepted / Rejected or the code the
// dialog ends with).
int ZeigeModal(QDialog& dialog);
extern std::function<int(QDialog&)> ModalHook;

// A message with an OK button.
void ZeigeMeldung(QWidget* owner, const QString& text, const QString& titel = QString());
extern std::function<void(const QString& text, const QString& titel)> MeldungHook;

// A question with the buttons Yes and No; returns QMessageBox::Yes or QMessageBox::No.
int FrageJaNein(QWidget* owner, const QString& titel, const QString& text);
extern std::function<int(const QString& titel, const QString& text)> FrageHook;

// File dialogs: the chosen path, or an empty text when cancelled.
QString OeffnenDialog(QWidget* owner, const QString& titel, const QString& filter,
                      const QString& start = QString());
QString SpeichernDialog(QWidget* owner, const QString& titel, const QString& filter,
                        const QString& start = QString(), const QString& endung = QString());
extern std::function<QString(const QString& titel, const QString& filter, bool speichern)>
    DateiHook;

// The colour dialog: the chosen colour, or an invalid QColor when cancelled.
QColor FarbDialog(QWidget* owner, const QColor& start);
extern std::function<QColor(const QColor& start)> FarbHook;
