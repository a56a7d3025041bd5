#include "MyTripEntityList.h"

#include "RQHTTPManager.h"
#include "TripDataBaseManager.h"
#include "UserInfo.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <limits>

TVX_REGISTER_RECORD(MyTripEntityList)

namespace {

double secondsOf(const QString &text, double whenEmpty)
{
    if (text.isEmpty())
        return whenEmpty;
    return RQDate::dateWithDoBestRecognizedDateString(text).timeIntervalSince1970();
}

} // namespace

MyTripEntityList MyTripEntityList::dataWithResponseData(const ResponseData &response)
{
    MyTripEntityList list;
    for (const QJsonValue &row : response.rspData.toObject().value(QLatin1String("data")).toArray()) {
        if (row.isObject())
            list.dataList.append(MyTripEntity::dataWithJavaJsonDictonary(row.toObject()));
    }
    return list;
}

MyTripEntityList MyTripEntityList::dataFromDataBaseWithSince1970(double since, double end)
{
    MyTripEntityList list;
    for (const ItineraryEntity &trip : TripDataBaseManager::itineraryEntityList()) {
        const bool noWindow = since <= 0 && end <= 0;
        if (!noWindow && !(trip.beginDate().timeIntervalSince1970() <= since && trip.endDate().timeIntervalSince1970() >= end))
            continue;
        MyTripEntity row;
        row.itineraryEntity = trip;
        row.itineraryEntity.isLocalData = true;
        list.dataList.append(row);
    }
    return list;
}

std::optional<QString> MyTripEntityList::minDate() const
{
    std::optional<RQDate> earliest;
    for (const MyTripEntity &row : dataList) {
        const RQDate begin = row.itineraryEntity.beginDate();
        if (begin.hasDate() && (!earliest || begin.timeIntervalSince1970() < earliest->timeIntervalSince1970()))
            earliest = begin;
    }
    return earliest ? std::optional<QString>(earliest->dateString()) : std::nullopt;
}

QStringList MyTripEntityList::proccessingBillrecordidList() const
{
    QStringList ids;
    for (const MyTripEntity &row : dataList) {
        if (row.itineraryEntity.isProccessing && !row.itineraryEntity.billrecordid.isEmpty())
            ids.append(row.itineraryEntity.billrecordid);
    }
    return ids;
}

void MyTripEntityList::removeLocalProccessingData()
{
    dataList.removeIf([](const MyTripEntity &row) { return row.itineraryEntity.isProccessing; });
}

void MyTripEntityList::removeServerAndLocalSameTripPlanData()
{
    if (billrecordlist.isEmpty())
        return;
    const QStringList known = billrecordlist;
    dataList.removeIf([&known](const MyTripEntity &row) {
        const ItineraryEntity &trip = row.itineraryEntity;
        if (!trip.isLocalData || trip.billrecordid.isEmpty() || !known.contains(trip.billrecordid))
            return false;
        TripDataBaseManager::deleteDataBaseWithBillNumber(trip.billnumber);
        return true;
    });
}

quint64 MyTripEntityList::pageSize()
{
    if (pageIndex() >= 2)
        return BaseEntityList::pageSize();
    const quint64 server = static_cast<quint64>(std::count_if(dataList.cbegin(), dataList.cend(),
                                                              [](const MyTripEntity &row) { return !row.itineraryEntity.isLocalData; }));
    const quint64 size = std::max<quint64>(server, DefaultPageSize);
    setPageSize(size);
    return size;
}

void MyTripEntityList::requestMyTripListAtPageIndex(quint64 pageIndex, quint64 pageSize, qint64 queryType, const MyTripEntityParam &param,
                                                    const QObject *context, ListBlock block)
{
    QVariantMap parameters{{QStringLiteral("pageNo"), pageIndex},
                           {QStringLiteral("pageSize"), pageSize},
                           {QStringLiteral("querytype"), queryType}};
    auto put = [&parameters](const QString &key, const QString &value) {
        if (!value.isNull())
            parameters.insert(key, value);
    };
    const auto user = UserInfo::userInfo();
    if (user) {
        put(QStringLiteral("personnelname"), user->name);
        put(QStringLiteral("deptid"), user->depatementId);
    }
    put(QStringLiteral("begintdate"), param.beginDate);
    put(QStringLiteral("enddate"), param.endDate);
    put(QStringLiteral("billnumber"), param.billnumber);
    put(QStringLiteral("billmainid"), param.billmainid);
    if (param.screeningEntity) {
        const RQScreeningEntity &screening = *param.screeningEntity;
        if (screening.startDate.isValid())
            put(QStringLiteral("starttime"), screening.startDate.toString(QStringLiteral("yyyy-MM-dd")));
        if (screening.endDate.isValid())
            put(QStringLiteral("endtime"), screening.endDate.toString(QStringLiteral("yyyy-MM-dd")));
        if (!screening.stateString().isEmpty())
            put(QStringLiteral("status"), screening.stateString());
        if (!screening.keyWord.isEmpty())
            put(QStringLiteral("formmemo"), screening.keyWord);
    }

    MyTripEntityList local;
    if (param.needLocalData) {
        local = dataFromDataBaseWithSince1970(secondsOf(param.beginDate, std::numeric_limits<double>::max()), secondsOf(param.endDate, 0));
        if (const auto earliest = local.minDate())
            put(QStringLiteral("querytime"), *earliest);
        const QStringList processing = local.proccessingBillrecordidList();
        if (!processing.isEmpty())
            parameters.insert(QStringLiteral("billrecordidlist"),
                              QString::fromUtf8(QJsonDocument(QJsonArray::fromStringList(processing)).toJson(QJsonDocument::Compact)));
        if (queryType == 2)
            local.removeLocalProccessingData();
    }

    RQHTTPManager::postURL(QStringLiteral("queryTripPlanListApp"), parameters, context,
                           [local, pageIndex, pageSize, block](bool success, const ResponseData &response, const RQError &error) {
                               MyTripEntityList page = success ? dataWithResponseData(response) : MyTripEntityList();
                               for (MyTripEntity &row : page.dataList) {
                                   row.itineraryEntity.isLocalData = false;
                                   row.itineraryEntity.addUpdateItineraryEntityFromDataBase();
                               }
                               if (success) {
                                   for (const QJsonValue &id : response.rspData.toObject().value(QLatin1String("billrecordidlist")).toArray())
                                       page.billrecordlist.append(id.toVariant().toString());
                               }
                               QList<MyTripEntity> rows = local.dataList;
                               rows.append(page.dataList);
                               page.dataList = rows;
                               page.removeServerAndLocalSameTripPlanData();
                               page.setPageIndex(pageIndex);
                               page.setPageSize(pageSize);
                               if (block)
                                   block(success, page, error);
                           });
}

void MyTripEntityList::requestCheckTripIfExistCrossWithBeginDate(const QString &beginDate, const QString &endDate, bool needLocalData,
                                                                 const QObject *context, ListBlock block)
{
    MyTripEntityParam param;
    param.beginDate = RQDate::dateWithDoBestRecognizedDateString(beginDate).dateString();
    param.endDate = RQDate::dateWithDoBestRecognizedDateString(endDate).dateString();
    param.needLocalData = needLocalData;
    requestMyTripListAtPageIndex(1, 2, 2, param, context, std::move(block));
}

void MyTripEntityList::requestCheckTripCanMove(const MyTripEntityParam &param, const QObject *context, ListBlock block)
{
    requestMyTripListAtPageIndex(1, 2, 4, param, context, std::move(block));
}
