#include "RQHotelEntityList.h"

TVX_REGISTER_RECORD(RQHotelEntityList)

std::optional<RQHotelEntityList> RQHotelEntityList::dataWithJavaJsonDictonary(const QJsonObject &reply, RQError *error)
{
    return BaseEntityList::dataWithJavaJsonDictonary<RQHotelEntityList>(reply, error);
}

#include "moc_RQHotelEntityList.cpp"
