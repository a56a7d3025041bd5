#include "RQBillStatusEntity.h"

#include <QStringList>

TVX_REGISTER_RECORD(RQBillStatusEntity)

RQBillStatusEntity RQBillStatusEntity::loadInitDatas()
{
    RQBillStatusEntity entity;
    const char *states[][2] = {{"1", "审批中"}, {"2", "审批结束"}, {"3", "已终止"}};
    for (const auto &state : states) {
        RQBillStatusSubEntity sub;
        sub.ID = QString::fromLatin1(state[0]);
        sub.name = QString::fromUtf8(state[1]);
        entity.dataSource.append(sub);
    }
    return entity;
}

QString RQBillStatusEntity::IDs() const
{
    QStringList ids;
    for (const RQBillStatusSubEntity &sub : dataSource) {
        if (sub.selected)
            ids.append(sub.ID);
    }
    return ids.join(QLatin1Char(','));
}

QString RQBillStatusEntity::names() const
{
    QStringList shown;
    for (const RQBillStatusSubEntity &sub : dataSource) {
        if (sub.selected)
            shown.append(sub.name);
    }
    return shown.join(QStringLiteral("、"));
}

#include "moc_RQBillStatusEntity.cpp"
