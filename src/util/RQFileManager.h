#pragma once

#include <QUrl>

// The application's standard places. Resources are compiled in; documents and the library
// folder live in the application's private data location, created on first use.
class RQFileManager
{
public:
    static QUrl mainResourceURL();
    static QUrl documentURL();
    static QUrl libraryURL();
    // A free name beside `path` for a damaged file kept aside: ".damaged-<time>", numbered when taken.
    static QString damagedCopyPath(const QString &path);
};
