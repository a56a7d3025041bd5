#pragma once

#include <QString>
#include <QVariant>

// The XML property-list files of the home modules: arrays, dictionaries, integers, booleans
// and texts. Writes replace the whole file atomically.
class ModulePropertyList
{
public:
    // The file's root value; invalid when the file is missing or not a property list.
    static QVariant read(const QString &path);
    static bool write(const QString &path, const QVariant &root);
    // The root value of property-list XML.
    static QVariant parse(const QByteArray &xml);
    static QByteArray serialize(const QVariant &root);
};
