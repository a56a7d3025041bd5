#include "RQTrainInfo.h"

TVX_REGISTER_RECORD(RQTrainInfo)

quint32 RQTrainInfo::seatType() const
{
    static const std::pair<const char *, quint32> kinds[] = {
        {"yz", 1}, {"yw", 7}, {"wz", 0}, {"rz", 3}, {"edz", 2}, {"ydz", 4}, {"swz", 5}, {"tdz", 6}, {"rw", 8}, {"gjrw", 9},
    };
    for (const auto &[code, kind] : kinds) {
        if (type == QLatin1String(code))
            return kind;
    }
    return 101;
}

qint64 RQTrainInfo::ticketsLeft() const
{
    return num.trimmed().toLongLong();
}

#include "moc_RQTrainInfo.cpp"
