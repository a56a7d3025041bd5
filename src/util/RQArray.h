#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <optional>

// Guarded list access: an index past the end answers nothing instead of failing, and a missing
// value is never appended.
class RQArray
{
public:
    template<class T>
    static std::optional<T> objectOrNilAtIndex(const QList<T> &list, qsizetype index)
    {
        if (index < 0 || index >= list.size())
            return std::nullopt;
        return list.at(index);
    }
    // An invalid QVariant past the end.
    static QVariant objectOrNilAtIndex(const QVariantList &list, qsizetype index);

    // Appends the value unless it is missing (see RQDictionary::isNil).
    static void addObjectOrNilObject(QVariantList &list, const QVariant &value);

    // A history of at most `maximum` entries without repeats: a value already in the list is
    // not added; otherwise, when the list is full, its oldest (first) entry makes room.
    template<class T>
    static void stackForFixedNumber(QList<T> &list, int maximum, const T &value)
    {
        if (maximum < 1 || list.contains(value))
            return;
        if (list.size() >= maximum)
            list.removeFirst();
        list.append(value);
    }

    // Keeps the first of the dictionaries that agree on all the keys (a missing key counts as
    // its own value), after merging equal dictionaries; the first-seen order stays.
    static void deduplication(QList<QVariantMap> &list, const QStringList &keys);
    static void deduplication(QVariantList &list, const QStringList &keys);

    // The list held by the value, or an empty list.
    static QVariantList mutableUnEmptyArrayWithArray(const QVariant &value);

    // For the first text that contains the key: what follows the key's first occurrence. A null
    // text when no element contains it.
    static QString findOutUrlValueWithKey(const QStringList &list, const QString &key);

    // Readable log text: "[", a line "value," per element, "]", without the last comma.
    static QString descriptionWithLocale(const QVariantList &list);
};
