#include "RQArray.h"

#include "RQDictionary.h"

#include <QJsonArray>

QVariant RQArray::objectOrNilAtIndex(const QVariantList &list, qsizetype index)
{
    if (index < 0 || index >= list.size())
        return {};
    return list.at(index);
}

void RQArray::addObjectOrNilObject(QVariantList &list, const QVariant &value)
{
    if (!RQDictionary::isNil(value))
        list.append(value);
}

void RQArray::deduplication(QVariantList &list, const QStringList &keys)
{
    QVariantList distinct;
    for (const QVariant &element : std::as_const(list)) {
        if (!distinct.contains(element))
            distinct.append(element);
    }
    QVariantList kept;
    QVariantList seenKeys;
    for (const QVariant &element : std::as_const(distinct)) {
        QVariant identity = element; // an element that is no dictionary stands for itself
        const QVariantMap map = RQDictionary::unEmptyDictionaryWithDictionary(element);
        if (!map.isEmpty() || element.metaType().id() == QMetaType::QVariantMap) {
            QVariantMap keyValues;
            for (const QString &key : keys) {
                auto found = map.constFind(key);
                if (found != map.constEnd())
                    keyValues.insert(key, *found);
            }
            identity = keyValues;
        }
        if (seenKeys.contains(identity))
            continue;
        seenKeys.append(identity);
        kept.append(element);
    }
    list = kept;
}

void RQArray::deduplication(QList<QVariantMap> &list, const QStringList &keys)
{
    QVariantList values;
    for (const QVariantMap &map : std::as_const(list))
        values.append(map);
    deduplication(values, keys);
    list.clear();
    for (const QVariant &value : std::as_const(values))
        list.append(value.toMap());
}

QVariantList RQArray::mutableUnEmptyArrayWithArray(const QVariant &value)
{
    switch (value.metaType().id()) {
    case QMetaType::QVariantList:
    case QMetaType::QStringList:
        return value.toList();
    case QMetaType::QJsonArray:
        return value.toJsonArray().toVariantList();
    case QMetaType::QJsonValue:
        return value.toJsonValue().toArray().toVariantList();
    default:
        return {};
    }
}

QString RQArray::findOutUrlValueWithKey(const QStringList &list, const QString &key)
{
    for (const QString &element : list) {
        const qsizetype at = element.indexOf(key);
        if (at >= 0)
            return element.mid(at + key.size());
    }
    return QString();
}

QString RQArray::descriptionWithLocale(const QVariantList &list)
{
    QString text = QStringLiteral("[\n");
    for (const QVariant &element : list)
        text += RQDictionary::descriptionOfValue(element) + QStringLiteral(",\n");
    text += QLatin1Char(']');
    const qsizetype comma = text.lastIndexOf(QLatin1Char(','));
    if (comma >= 0)
        text.remove(comma, 1);
    return text;
}
