#pragma once

#include <QJsonObject>
#include <QList>
#include <QPair>
#include <QString>

// Rebuilds nested values from bracketed form names, the way the application's form encoder
// writes dictionaries and arrays: "a[b]=1" is {"a":{"b":"1"}}, "a[]=1&a[]=2" is
// {"a":["1","2"]}, and "rows[][id]=1&rows[][name]=x&rows[][id]=2" is two row objects (a
// name already present in the last row starts the next one). Values stay texts. A name with
// more than MaxDepth bracket pairs is taken as a plain name.
class DemoFormStructure
{
public:
    static constexpr qsizetype MaxDepth = 32;

    static QJsonObject build(const QList<QPair<QString, QString>> &fields);

    // "a[b][]" -> {"a", "b", ""}; a name without brackets is one segment.
    static QStringList segments(const QString &name);
};
