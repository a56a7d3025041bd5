#include "RQTitleEntity.h"

TVX_REGISTER_RECORD(RQTitleEntity)

QString RQTitleEntity::stringWithItemId(const QString &itemId, const QString &name)
{
    if (!itemId.isEmpty() && !name.isEmpty())
        return itemId + QLatin1Char('@') + name;
    if (!itemId.isEmpty())
        return itemId;
    return name.isEmpty() ? QStringLiteral("") : name;
}

QString RQTitleEntity::stringReplacingWithString(const QString &text)
{
    QString plain = text;
    return plain.replace(QLatin1String("@#"), QLatin1String("@"));
}

#include "moc_RQTitleEntity.cpp"
