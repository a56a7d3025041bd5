#include "CabinInfoEntityList.h"

#include <QJsonArray>

TVX_REGISTER_RECORD(CabinInfoEntityList)

CabinInfoEntityList CabinInfoEntityList::dataWithResponseData(const ResponseData &response)
{
    CabinInfoEntityList list;
    QJsonArray rows;
    if (response.rspData.isArray())
        rows = response.rspData.toArray();
    else if (response.rspData.isObject())
        rows = response.rspData.toObject().value(QStringLiteral("dataList")).toArray();
    for (const QJsonValue &row : rows) {
        if (row.isObject())
            list.dataList.append(CabinInfoEntity::cabinWithDictionary(row.toObject()));
    }
    list.setTotalCount(quint64(list.dataList.size()));
    return list;
}
