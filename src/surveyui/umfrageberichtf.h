#pragma once
// The survey report as the survey window writes it: the places read and assessed on all cores
// behind the progress window, then painted into the PDF.

#include <QString>

#include "umfrage.h"

class QWidget;

// Writes the survey report of `u` to `pdf` in the survey's language (else the interface's),
// with the consultant's details from the user's settings and the survey's own fields. Throws
// std::runtime_error with a readable message when it cannot; Cancel writes nothing and says
// nothing.
void SchreibeUmfrageBerichtPdf(QWidget* owner, const TUmfrage& u, const QString& pdf);
