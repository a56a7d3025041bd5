#pragma once

#include "RQCityEntity.h"
#include "RQDate.h"
#include "RQItineraryEntity.h"
#include "RQTrainInfo.h"
#include "TrainEntity.h"

#include <QList>
#include <optional>

// The state a train booking carries from the search to the confirmation: how it began (0 a new
// trip, 1 added to a trip, 2 the change of a train node), the trip it goes into, the cities, day
// and high-speed choice searched, the node being changed, the train picked and its seat offer.
class RQTrainData : public RQItineraryEntity
{
    Q_GADGET
    Q_PROPERTY(quint32 createType MEMBER createType)
    Q_PROPERTY(QString gdtype MEMBER gdtype)
    Q_PROPERTY(RQCityEntity fromCityEntity MEMBER fromCityEntity)
    Q_PROPERTY(RQCityEntity toCityEntity MEMBER toCityEntity)
    TVX_RECORD(RQTrainData)
public:
    quint32 createType = 0;
    QString gdtype;
    RQCityEntity fromCityEntity;
    RQCityEntity toCityEntity;
    RQDate trainDate;
    std::optional<TrainEntity> oldEntity;
    std::optional<TrainEntity> entity;
    std::optional<RQTrainInfo> selectTrainInfo;

    static RQTrainData dataWithTrainCreateType(quint32 type);
    void updateTrainCreateType(quint32 type) { createType = type; }
    // Stores the offer and takes it into the picked train (price, seat code, name and kind).
    void setSelectTrainInfo(const RQTrainInfo &info);
    // The day as "yyyy-MM-dd"; empty without a day.
    QString traindate() const;
    // A node of the server's (not a local one) is being changed: a rebook of an issued ticket.
    bool isRebook() const { return createType == 2 && oldEntity && !oldEntity->isLocalData; }

    static std::optional<RQCityEntity> cityEntityWithCityName(const QString &name);
    // 北京 → 上海, new objects on every call.
    static QList<RQCityEntity> defaultCityEntitys();
};
