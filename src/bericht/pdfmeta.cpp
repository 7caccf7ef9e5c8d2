/*
 * Turns a report's metadata into an XMP packet for its PDF. BerichtMeta fills a TPdfMeta from the
 * report options. XmpPaket writes it as RDF/XML, passing every text value through XmlText so it is
 * escaped and stripped of characters XML cannot hold, and returns the packet as UTF-8.
 */
#include "pdfmeta.h"

#include "bericht.h"
#include "berichtsprache.h"
#include "malen.h"

namespace {

// XML 1.0 holds no control characters but tab and line breaks, no U+FFFE/U+FFFF and no lone
// surrogates: a title typed into a log may hold any of them.
QString XmlText(const QString& s)
{
  QString aus;
  aus.reserve(s.size());
  for (qsizetype i = 0; i < s.size(); ++i) {
    const char16_t c = s[i].unicode();
    // A high surrogate followed by a low one is a valid pair; both are copied and i advances past
    // them, while a surrogate on its own is dropped below.
    if (QChar::isHighSurrogate(c) && i + 1 < s.size() && QChar::isLowSurrogate(s[i + 1].unicode())) {
      aus += s[i];
      aus += s[++i];
      continue;
    }
    if (QChar::isSurrogate(c) || c == 0xFFFE || c == 0xFFFF) continue;
    // Other characters below U+0020 are dropped rather than escaped, because XML 1.0 does not
    // allow even a reference to them.
    if (c < 0x20 && c != '\t' && c != '\n' && c != '\r') continue;
    // The five markup characters become entity references, so a value can stand both in element
    // text and in a quoted attribute.
    switch (c) {
      case '&': aus += QLatin1String("&amp;"); break;
      case '<': aus += QLatin1String("&lt;"); break;
      case '>': aus += QLatin1String("&gt;"); break;
      case '"': aus += QLatin1String("&quot;"); break;
      case '\'': aus += QLatin1String("&apos;"); break;
      // A CR would read back as LF.
      case '\r': aus += QLatin1String("&#13;"); break;
      default: aus += s[i];
    }
  }
  return aus;
}

QString Alt(const QString& element, const QString& wert)
{
  // An element holding a language alternative with a single x-default entry; it is used for the
  // title and the description.
  return QStringLiteral("   <%1><rdf:Alt><rdf:li xml:lang=\"x-default\">%2</rdf:li></rdf:Alt></%1>\n")
      .arg(element, XmlText(wert));
}

}  // namespace

QByteArray XmpPaket(const TPdfMeta& m)
{
  // With its offset: a local time alone would leave a reader guessing the zone.
  const QString datum =
      m.Erstellt.toOffsetFromUtc(m.Erstellt.offsetFromUtc()).toString(Qt::ISODate);
  QString x;
  // The packet header, then the Dublin Core, XMP basic and PDF namespaces used by the elements
  // below.
  x += QStringLiteral("<?xpacket begin=\"\uFEFF\" id=\"W5M0MpCehiHzreSzNTczkc9d\"?>\n"
                      "<x:xmpmeta xmlns:x=\"adobe:ns:meta/\">\n"
                      " <rdf:RDF xmlns:rdf=\"http://www.w3.org/1999/02/22-rdf-syntax-ns#\">\n"
                      "  <rdf:Description rdf:about=\"\"\n"
                      "    xmlns:dc=\"http://purl.org/dc/elements/1.1/\"\n"
                      "    xmlns:xmp=\"http://ns.adobe.com/xap/1.0/\"\n"
                      "    xmlns:pdf=\"http://ns.adobe.com/pdf/1.3/\">\n");
  x += Alt(QStringLiteral("dc:title"), m.Titel);
  // Author, description and language are written only when they are not empty; title, tool and
  // producer are always written.
  if (!m.Autor.isEmpty())
    x += QStringLiteral("   <dc:creator><rdf:Seq><rdf:li>%1</rdf:li></rdf:Seq></dc:creator>\n")
             .arg(XmlText(m.Autor));
  if (!m.Thema.isEmpty()) x += Alt(QStringLiteral("dc:description"), m.Thema);
  if (!m.Sprache.isEmpty())
    x += QStringLiteral("   <dc:language><rdf:Bag><rdf:li>%1</rdf:li></rdf:Bag></dc:language>\n")
             .arg(XmlText(m.Sprache));
  x += QStringLiteral("   <xmp:CreatorTool>%1</xmp:CreatorTool>\n").arg(XmlText(m.Programm));
  // An invalid creation time leaves out all three dates; a valid one is written alike as creation,
  // modification and metadata date.
  if (m.Erstellt.isValid())
    x += QStringLiteral("   <xmp:CreateDate>%1</xmp:CreateDate>\n"
                        "   <xmp:ModifyDate>%1</xmp:ModifyDate>\n"
                        "   <xmp:MetadataDate>%1</xmp:MetadataDate>\n")
             .arg(datum);
  x += QStringLiteral("   <pdf:Producer>%1</pdf:Producer>\n").arg(XmlText(m.Erzeuger));
  x += QStringLiteral("  </rdf:Description>\n"
                      " </rdf:RDF>\n"
                      "</x:xmpmeta>\n"
                      "<?xpacket end=\"w\"?>");
  // The packet goes out as UTF-8, so the U+FEFF in its header becomes the UTF-8 byte order mark.
  return x.toUtf8();
}

TPdfMeta BerichtMeta(const QString& titel, const TBerichtOptionen& o)
{
  TPdfMeta m;
  m.Titel = titel;
  const TBerichtAngaben& a = o.Angaben;
  m.Autor = Q(a.Name).trimmed();
  // The author is a.Name, or a.Firma when the name is blank after trimming.
  if (m.Autor.isEmpty()) m.Autor = Q(a.Firma).trimmed();
  m.Thema = Q(a.Ort).trimmed();
  // Only the language part of the locale name is kept: "de_DE" gives "de".
  m.Sprache = BerichtLocale(o.Sprache).name().section(QLatin1Char('_'), 0, 0);
  m.Programm = ProgrammName();
  m.Erzeuger = QStringLiteral("Qt ") + QLatin1String(qVersion());  // as the document's info says
  m.Erstellt = o.Erstellt;
  return m;
}
