/*
 * Fetches the car classes of a city and keeps those whose number passes isOfferedTypeId. Both
 * reply forms are mapped by BaseEntityList and then go through keepOffered, so they are filtered
 * alike.
 */
#include "RQCarSelectEntityList.h"

#include "RQHTTPManager.h"
#include "RequestCommomData.h"

TVX_REGISTER_RECORD(RQCarSelectEntityList)

namespace {

RQCarSelectEntityList keepOffered(const RQCarSelectEntityList &all)
{
    RQCarSelectEntityList offered;
    // The total is copied from before the filtering and can exceed the rows kept: of six classes
    // with four offered, it stays 6 while dataList holds 4.
    offered.setTotalCount(all.totalCount());
    for (const RQCarSelectEntity &entity : all.dataList) {
        if (RQCarSelectEntity::isOfferedTypeId(entity.typeId))
            offered.dataList.append(entity);
    }
    return offered;
}

} // namespace

RQCarSelectEntityList RQCarSelectEntityList::offeredClasses(const ResponseData &response)
{
    return keepOffered(BaseEntityList::dataWithResponseData<RQCarSelectEntityList>(response));
}

std::optional<RQCarSelectEntityList> RQCarSelectEntityList::dataWithJavaJsonDictonary(const QJsonObject &reply, RQError *error)
{
    const auto all = BaseEntityList::dataWithJavaJsonDictonary<RQCarSelectEntityList>(reply, error);
    // No value means the reply gave no list at all; a list with none of the offered classes comes
    // back empty instead.
    if (!all)
        return std::nullopt;
    return keepOffered(*all);
}

void RQCarSelectEntityList::requestCarInfosWithCityKey(const QString &cityKey, const QObject *context, ListBlock block)
{
    // A null key is sent as empty text, so the city parameter is always present.
    const QVariantMap parameters{{QStringLiteral("city"), cityKey.isNull() ? QStringLiteral("") : cityKey},
                                 {QStringLiteral("type"), QStringLiteral("1")}};
    RQHTTPManager::postURL(RequestCommomData::kDvmobilePrefix + QStringLiteral("getCarBaseInfo"), parameters, context,
                           [block = std::move(block)](bool success, const ResponseData &response, const RQError &error) {
                               if (!block)
                                   return;
                               block(success, success ? offeredClasses(response) : RQCarSelectEntityList(), error);
                           });
}

void RQCarSelectEntityList::reductionIsOpenData()
{
    for (RQCarSelectEntity &entity : dataList)
        entity.isOpen = false;
}

#include "moc_RQCarSelectEntityList.cpp"
