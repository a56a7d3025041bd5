#include "RQBillNameEntity.h"

#include <QStringList>

TVX_REGISTER_RECORD(RQBillNameEntity)

QString RQBillNameEntity::IDs() const
{
    QStringList ids;
    for (const MultipleOptionsEntity &option : dataSource) {
        if (option.ID != QLatin1String("0"))
            ids.append(option.ID);
    }
    return QString(QLatin1String("")) + ids.join(QLatin1Char(','));
}

QString RQBillNameEntity::names() const
{
    QStringList shown;
    for (const MultipleOptionsEntity &option : dataSource) {
        if (option.name != QStringLiteral("全部"))
            shown.append(option.name);
    }
    return QString(QLatin1String("")) + shown.join(QStringLiteral("、"));
}

#include "moc_RQBillNameEntity.cpp"
