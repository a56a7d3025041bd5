#pragma once

#include "BaseEntityList.h"
#include "RQCarSelectEntity.h"
#include "RQError.h"

#include <QObject>
#include <functional>

// The car classes of one city in the server's order, classes 1, 2, 3 and 5 only.
class RQCarSelectEntityList : public EntityList<RQCarSelectEntity>
{
    Q_GADGET
    TVX_RECORD(RQCarSelectEntityList)
public:
    using ListBlock = std::function<void(bool success, const RQCarSelectEntityList &list, const RQError &error)>;

    // "getCarBaseInfo" of the mobile service with "city" (the city key) and "type" "1".
    static void requestCarInfosWithCityKey(const QString &cityKey, const QObject *context, ListBlock block);
    // The offered classes of a reply, in its order.
    static RQCarSelectEntityList offeredClasses(const ResponseData &response);
    // The older reply form ("result", "data", "msg").
    static std::optional<RQCarSelectEntityList> dataWithJavaJsonDictonary(const QJsonObject &reply, RQError *error = nullptr);
    // Closes every class's row (the fare rules screen opens collapsed).
    void reductionIsOpenData();
};
