#pragma once
// What a PDF holds, as poppler's tools read it (the set-up installs them).

#include <QProcess>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

// The output of a poppler tool; empty when it could not run.
inline QString Poppler(const QString& werkzeug, const QStringList& args)
{
  QProcess p;
  p.start(werkzeug, args);
  if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
    return {};
  return QString::fromUtf8(p.readAllStandardOutput());
}

// The text of the PDF, laid out as on the page.
inline QString PdfText(const QString& pdf) { return Poppler("pdftotext", {"-layout", pdf, "-"}); }

// The number of pages; 0 when the file is no PDF.
inline int PdfSeiten(const QString& pdf)
{
  const QRegularExpressionMatch m =
      QRegularExpression("Pages:\\s+(\\d+)").match(Poppler("pdfinfo", {pdf}));
  return m.hasMatch() ? m.captured(1).toInt() : 0;
}

// How often a line of the text matches the pattern.
inline int Zeilen(const QString& text, const QString& muster)
{
  const QRegularExpression re(muster);
  int n = 0;
  for (const QString& z : text.split('\n'))
    if (re.match(z).hasMatch()) ++n;
  return n;
}
