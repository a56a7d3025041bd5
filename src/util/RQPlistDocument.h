#pragma once

#include <QByteArray>
#include <functional>

class QXmlStreamWriter;

// The frame of an XML property list: the document, its doctype and the version-1.0 "plist"
// element around the one value the caller writes in it.
class RQPlistDocument
{
public:
    static QByteArray write(const std::function<void(QXmlStreamWriter &xml)> &writeRoot, bool indented);
};
