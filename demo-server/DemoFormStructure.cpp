#include "DemoFormStructure.h"

#include <QJsonArray>

namespace {

QJsonValue inserted(const QJsonValue &container, const QStringList &path, qsizetype at, const QString &value);

QJsonValue insertedInObject(QJsonObject object, const QStringList &path, qsizetype at, const QString &value)
{
    const QString &key = path.at(at);
    object.insert(key, inserted(object.value(key), path, at + 1, value));
    return object;
}

// True when the path below an array element already holds a value, so it belongs to a new one.
bool occupied(const QJsonValue &element, const QStringList &path, qsizetype at)
{
    if (at >= path.size())
        return true;
    if (path.at(at).isEmpty())
        return false; // arrays take any number of values
    if (!element.isObject() || !element.toObject().contains(path.at(at)))
        return false;
    return occupied(element.toObject().value(path.at(at)), path, at + 1);
}

QJsonValue inserted(const QJsonValue &container, const QStringList &path, qsizetype at, const QString &value)
{
    if (at >= path.size())
        return value;
    if (!path.at(at).isEmpty())
        return insertedInObject(container.toObject(), path, at, value);

    QJsonArray array = container.toArray();
    if (at + 1 >= path.size()) {
        array.append(value);
        return array;
    }
    if (!array.isEmpty() && !occupied(array.last(), path, at + 1)) {
        array.replace(array.size() - 1, inserted(array.last(), path, at + 1, value));
        return array;
    }
    array.append(inserted(QJsonValue(), path, at + 1, value));
    return array;
}

} // namespace

QStringList DemoFormStructure::segments(const QString &name)
{
    const qsizetype open = name.indexOf(QLatin1Char('['));
    if (open <= 0 || !name.endsWith(QLatin1Char(']')))
        return {name};
    QStringList result{name.left(open)};
    qsizetype pos = open;
    while (pos < name.size()) {
        if (name.at(pos) != QLatin1Char('['))
            return {name}; // not a bracketed name after all
        const qsizetype close = name.indexOf(QLatin1Char(']'), pos);
        if (close < 0)
            return {name};
        result.append(name.mid(pos + 1, close - pos - 1));
        pos = close + 1;
    }
    return result;
}

QJsonObject DemoFormStructure::build(const QList<QPair<QString, QString>> &fields)
{
    QJsonObject root;
    for (const auto &[name, value] : fields) {
        const QStringList path = segments(name);
        root = insertedInObject(root, path, 0, value).toObject();
    }
    return root;
}
