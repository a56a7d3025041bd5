/*
 * Maps server kinds to booking kinds; matching is case-sensitive, and an empty kind gives 101.
 */
#include "RQSearchHotel.h"

TVX_REGISTER_RECORD(RQSearchHotel)

qint64 RQSearchHotel::searchTypeWithObjtype(const QString &objtype)
{
    if (objtype == QLatin1String("keyword"))
        return 100;
    if (objtype == QLatin1String("businessarea"))
        return 102;
    return 101;
}

#include "moc_RQSearchHotel.cpp"
