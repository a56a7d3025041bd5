#include "CabinInfoEntityList.h"

#include <QJsonArray>

TVX_REGISTER_RECORD(CabinInfoEntityList)

CabinInfoEntityList CabinInfoEntityList::dataWithResponseData(const ResponseData &response)
{
    // The rows as every list reads them: the "data" array with its "total", or the payload itself
    // when it is an array; each row is read as a reply's flight.
    CabinInfoEntityList list;
    QJsonArray rows;
    if (response.rspData.isObject()) {
        const QJsonObject payload = response.rspData.toObject();
        list.setTotalCount(countOf(payload.value(QStringLiteral("total"))));
        rows = payload.value(QStringLiteral("data")).toArray();
    } else if (response.rspData.isArray()) {
        rows = response.rspData.toArray();
    }
    for (const QJsonValue &row : rows) {
        if (row.isObject())
            list.dataList.append(CabinInfoEntity::cabinWithDictionary(row.toObject()));
    }
    return list;
}
