#include "BaseEntity.h"

TVX_REGISTER_RECORD(BaseEntity)

void BaseEntity::removeAllObjectID(QVariantMap &dictionary)
{
    const QStringList keys = dictionary.keys();
    for (const QString &key : keys) {
        const QVariant value = dictionary.value(key);
        if (value.metaType().id() == QMetaType::QVariantList) {
            QVariantList cleaned;
            for (const QVariant &element : value.toList()) {
                QVariantMap copy = element.toMap();
                removeAllObjectID(copy);
                cleaned.append(copy);
            }
            dictionary.insert(key, cleaned);
        } else if (key == QLatin1String("objectID")) {
            dictionary.remove(key);
        }
    }
}

void BaseEntity::removeAllObjectIDList(QVariantList &list)
{
    QVariantList cleaned;
    for (const QVariant &element : list) {
        QVariantMap copy = element.toMap();
        removeAllObjectID(copy);
        cleaned.append(copy);
    }
    list = cleaned;
}
