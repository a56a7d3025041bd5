#include "DepartmentInfoList.h"

#include <QJsonObject>

TVX_REGISTER_RECORD(DepartmentInfoList)

std::optional<DepartmentInfoList> DepartmentInfoList::dataWithJavaJsonDictonary(const QVariantMap &reply,
                                                                                RQError *error)
{
    if (error && reply.value(QStringLiteral("result")).toString() != QLatin1String("0")) {
        *error = RQError(-1, reply.value(QStringLiteral("msg")).toString());
        return std::nullopt;
    }
    DepartmentInfoList list;
    for (const QVariant &element : reply.value(QStringLiteral("data")).toList()) {
        if (element.metaType().id() != QMetaType::QVariantMap)
            continue;
        if (auto department = BaseEntity::dataWithJsonDictonary<DepartmentInfo>(element.toMap()))
            list.dataList.append(*department);
    }
    return list;
}

DepartmentInfoList DepartmentInfoList::filteredArrayUsingString(const QString &text) const
{
    DepartmentInfoList filtered;
    for (const DepartmentInfo &department : dataList) {
        if (department.name.contains(text, Qt::CaseSensitive))
            filtered.dataList.append(department);
    }
    return filtered;
}

#include "moc_DepartmentInfoList.cpp"
