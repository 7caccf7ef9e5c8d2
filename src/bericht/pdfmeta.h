#pragma once
// The PDF's document information as an XMP packet. Qt 6.4's QPdfWriter sets only a title and
// a creator, and a packet handed to it replaces the one it would write: so the packet carries
// the creation date and the producer too.

#include <QByteArray>
#include <QDateTime>
#include <QString>

struct TBerichtOptionen;

struct TPdfMeta {
  QString Titel;     // dc:title
  QString Autor;     // dc:creator; empty: none
  QString Thema;     // dc:description; empty: none
  QString Sprache;   // dc:language ("de"); empty: none
  QString Programm;  // xmp:CreatorTool
  QString Erzeuger;  // pdf:Producer
  QDateTime Erstellt;
};

// The packet, UTF-8; every value XML-escaped, characters that XML cannot hold left out.
QByteArray XmpPaket(const TPdfMeta& m);

// A report's: its title, the consultant (the name, else the company), the site, its language.
TPdfMeta BerichtMeta(const QString& titel, const TBerichtOptionen& o);
