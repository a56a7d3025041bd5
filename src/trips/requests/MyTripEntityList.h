#pragma once

#include "BaseEntityList.h"
#include "MyTripEntity.h"
#include "MyTripEntityParam.h"
#include "ResponseData.h"

#include <QObject>
#include <QStringList>
#include <functional>
#include <optional>

// A page of the user's trip plans ("queryTripPlanListApp"), with the unsent trips of the trip
// store merged in front when asked. The server names the client record ids of sent trips it
// already has; those unsent copies leave the page and the store.
class MyTripEntityList : public EntityList<MyTripEntity>
{
    Q_GADGET
    Q_PROPERTY(QStringList billrecordlist MEMBER billrecordlist)
    TVX_RECORD(MyTripEntityList)
public:
    // (success, the page, the error). A failed request answers NO with the unsent trips alone.
    using ListBlock = std::function<void(bool success, const MyTripEntityList &list, const RQError &error)>;

    QStringList billrecordlist;

    static void requestMyTripListAtPageIndex(quint64 pageIndex, quint64 pageSize, qint64 queryType, const MyTripEntityParam &param,
                                             const QObject *context, ListBlock block);
    // Does a trip cover these dates (query type 2, page 1 of 2).
    static void requestCheckTripIfExistCrossWithBeginDate(const QString &beginDate, const QString &endDate, bool needLocalData,
                                                          const QObject *context, ListBlock block);
    // Where may a node move (query type 4, page 1 of 2).
    static void requestCheckTripCanMove(const MyTripEntityParam &param, const QObject *context, ListBlock block);

    static MyTripEntityList dataWithResponseData(const ResponseData &response);
    // The user's unsent trips that cover the window (seconds since 1970; see the request).
    static MyTripEntityList dataFromDataBaseWithSince1970(double since, double end);

    std::optional<QString> minDate() const;
    QStringList proccessingBillrecordidList() const;
    void removeLocalProccessingData();
    void removeServerAndLocalSameTripPlanData();
    const MyTripEntity &objectAtIndex(qsizetype index) const { return dataList.at(index); }
    // On the first page the number of server rows, at least 15 (also stored); later the base's.
    quint64 pageSize();
};
