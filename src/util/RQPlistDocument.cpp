/*
 * Streams the fixed head of an XML property list into a byte array, lets the callback write the
 * root value inside the plist element, and returns the finished bytes.
 */
#include "RQPlistDocument.h"

#include <QXmlStreamWriter>

QByteArray RQPlistDocument::write(const std::function<void(QXmlStreamWriter &xml)> &writeRoot, bool indented)
{
    QByteArray data;
    QXmlStreamWriter xml(&data);
    xml.setAutoFormatting(indented);
    xml.writeStartDocument();
    xml.writeDTD(QStringLiteral("<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
                                "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">"));
    xml.writeStartElement(QStringLiteral("plist"));
    xml.writeAttribute(QStringLiteral("version"), QStringLiteral("1.0"));
    // The callback must close every element it opens, since the next call ends whichever one is
    // innermost.
    writeRoot(xml);
    xml.writeEndElement();
    xml.writeEndDocument();
    return data;
}
