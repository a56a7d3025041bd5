#include "RQRightEntity.h"

TVX_REGISTER_RECORD(RQRightEntity)

namespace {

QString rightEntityText(const QJsonValue &value)
{
    if (value.isString())
        return value.toString();
    if (value.isDouble())
        return QString::number(value.toDouble(), 'g', 17);
    if (value.isBool())
        return value.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    return QString();
}

} // namespace

RQRightEntity RQRightEntity::fromDictionary(const QJsonObject &dictionary)
{
    RQRightEntity entity;
    for (auto it = dictionary.begin(); it != dictionary.end(); ++it) {
        const QString key = it.key().toLower();
        if (key == QLatin1String("label"))
            entity.label = rightEntityText(it.value());
        else if (key == QLatin1String("value"))
            entity.value = rightEntityText(it.value());
        else if (key == QLatin1String("isdeduction"))
            entity.isdeduction = it.value().isBool() ? it.value().toBool() : rightEntityText(it.value()) == QLatin1String("1");
        else if (key == QLatin1String("data") && it.value().isObject())
            entity.data = it.value().toObject();
    }
    return entity;
}

#include "moc_RQRightEntity.cpp"
