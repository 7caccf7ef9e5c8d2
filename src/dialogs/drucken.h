#pragma once
// The system's print dialog and the print preview, run through seams like every modal dialog,
// so that tests can answer them.

#include <QString>
#include <functional>

class QPrinter;
class QWidget;

// The print dialog for `printer`; true when the user chose to print.
bool DruckDialog(QWidget* owner, QPrinter& printer, const QString& titel);
// The document name handed to the print dialog for a report called `name`, such that the file
// "Print to File" offers is that name whole: a "/" would start a folder, and the dialog cuts the
// name at its last dot, so a name with a dot inside keeps it by ending in ".pdf".
QString DruckDokumentName(const QString& name);
extern std::function<bool(QPrinter& printer)> DruckHook;

// The print preview of what `malen` paints onto the printer; it may print from there.
void DruckVorschau(QWidget* owner, QPrinter& printer, const QString& titel,
                   const std::function<void(QPrinter&)>& malen);
extern std::function<void(QPrinter& printer, const std::function<void(QPrinter&)>& malen)>
    VorschauHook;
