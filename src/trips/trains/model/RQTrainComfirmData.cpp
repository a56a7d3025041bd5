#include "RQTrainComfirmData.h"

#include "BaseEntity.h"
#include "RQBillSingleArea.h"
#include "RQHTTPManager.h"
#include "CoreDataManager.h"
#include "TripDataBaseManager.h"
#include "UserInfo.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

TVX_REGISTER_RECORD(RQTrainComfirmData)

namespace {

QString passengerKey(const PassengerEntity &passenger)
{
    return passenger.passengerName() + passenger.mobilenumber();
}

} // namespace

QList<RQTrainSumbitNodeData> &RQTrainComfirmData::nodeDataList()
{
    if (!m_nodeDataList)
        m_nodeDataList = createNodeDataListByPassengerEntityArray();
    return *m_nodeDataList;
}

QList<RQTrainSumbitNodeData> RQTrainComfirmData::createNodeDataListByPassengerEntityArray() const
{
    QList<RQTrainSumbitNodeData> list;
    for (const PassengerEntity &passenger : passengerEntityArray) {
        TrainEntity node = trainData.entity.value_or(TrainEntity());
        node.itemrecordid = BaseEntity::createBillRecordId();
        node.rflag = QStringLiteral("N");
        node.train.clear();
        node.setPassengerEntity(passenger);
        RQTrainSumbitNodeData entry;
        entry.entity = node;
        list.append(entry);
    }
    return list;
}

QList<TrainEntity> RQTrainComfirmData::trainInfoList()
{
    QList<TrainEntity> nodes;
    for (const RQTrainSumbitNodeData &entry : nodeDataList()) {
        TrainEntity node = entry.entity;
        if (entry.delayType >= 0 && entry.delayType <= 2) {
            node.delayflag = QStringLiteral("0");
            node.delaymemo = QLatin1String("");
        } else if (entry.delayType == 3) {
            node.delayflag = QStringLiteral("1");
            node.delaymemo = delayReason;
        }
        if (entry.overStandardType == 0) {
            node.overrankflag = QStringLiteral("0");
            node.overmemo = QLatin1String("");
        } else if (entry.overStandardType == 1) {
            node.overrankflag = QStringLiteral("1");
            node.overmemo = overStandardReason;
        }
        nodes.append(node);
    }
    return nodes;
}

std::optional<QString> RQTrainComfirmData::submitInputError() const
{
    const ItineraryEntity trip = trainData.itineraryEntity();
    if (trip.memo.isEmpty())
        return QStringLiteral("请输入出差事由");
    if (trip.deptid.isEmpty() || trip.deptname.isEmpty())
        return QStringLiteral("请输入申请部门");
    if (trip.memo.size() > kMaxReasonLength)
        return QStringLiteral("出差事由不能超过100个字");
    if (trip.tenddateValue().isEmpty())
        return QStringLiteral("请选择返程日期");
    if (passengerEntityArray.isEmpty())
        return QStringLiteral("请至少添加一位乘车人");
    if (trainData.createType == 0 && trip.billSingleArea) {
        const QString message = trip.billSingleArea->errorMessage();
        if (!message.isEmpty())
            return message;
    }
    // Walked in order: a traveller is complete, then differs from the next one in the list.
    for (qsizetype i = 0; i < passengerEntityArray.size(); ++i) {
        const PassengerEntity &passenger = passengerEntityArray.at(i);
        if (const auto invalid = passenger.isValidTrainPassenger())
            return QStringLiteral("乘车人: \"%1\" \n证件资料不全(如:%2等), 请补全后重新添加。").arg(passenger.passengerName(), invalid->domain());
        if (i + 1 < passengerEntityArray.size() && passengerKey(passenger) == passengerKey(passengerEntityArray.at(i + 1)))
            return QStringLiteral("乘车人:%1 重复").arg(passenger.passengerName());
    }
    return std::nullopt;
}

QVariantMap RQTrainComfirmData::serverCheckParameters()
{
    QJsonArray entries;
    for (const RQTrainSumbitNodeData &entry : nodeDataList()) {
        const TrainEntity &node = entry.entity;
        QJsonObject object;
        const std::pair<const char *, const QString *> fields[] = {{"rflag", &node.rflag},
                                                                   {"idcard", &node.idcard},
                                                                   {"trainnumber", &node.trainnumber},
                                                                   {"trainstartdate", &node.trainstartdate},
                                                                   {"begintime", &node.begintime}};
        for (const auto &[key, value] : fields) {
            if (!value->isNull())
                object.insert(QLatin1String(key), *value);
        }
        entries.append(object);
    }
    return {{QStringLiteral("traininfo"), QString::fromUtf8(QJsonDocument(entries).toJson(QJsonDocument::Compact))}};
}

void RQTrainComfirmData::updateObjectID()
{
    if (trainData.entity && trainData.oldEntity)
        trainData.entity->objectID = trainData.oldEntity->objectID;
}

RQDate RQTrainComfirmData::minDateInNodeDataList()
{
    RQDate bound = trainData.itineraryEntity().beginDate();
    bound.removeTime();
    for (const RQTrainSumbitNodeData &entry : nodeDataList()) {
        RQDate day = RQDate::dateWithDoBestRecognizedDateString(entry.entity.trainstartdate);
        day.removeTime();
        if (day.timeIntervalSince1970() < bound.timeIntervalSince1970())
            bound = day;
    }
    return bound;
}

RQDate RQTrainComfirmData::maxDateInNodeDataList()
{
    RQDate bound = trainData.itineraryEntity().endDate();
    bound.removeTime();
    for (const RQTrainSumbitNodeData &entry : nodeDataList()) {
        RQDate day = RQDate::dateWithDoBestRecognizedDateString(entry.entity.trainstartdate);
        day.removeTime();
        const int days = entry.entity.arrivedays.trimmed().toInt();
        if (days > 0)
            day = day.nextDays(quint32(days));
        if (day.timeIntervalSince1970() > bound.timeIntervalSince1970())
            bound = day;
    }
    return bound;
}

std::optional<RQError> RQTrainComfirmData::updateItineraryEntityBeginDateAndEndDate()
{
    ItineraryEntity trip = trainData.itineraryEntity();
    if (!trip.canChangeTripBeginEndDate())
        return std::nullopt;
    // A trip on the server records its own nodes' days as its local edit; the new trains' days
    // came in with the date alert's answer.
    if (!trip.isLocalData)
        return trip.updateItineraryWithNodeDataList(trip.allEntityList(), trip.memo);
    const bool outside = std::any_of(nodeDataList().begin(), nodeDataList().end(), [](const RQTrainSumbitNodeData &entry) { return entry.delayType == 1; });
    if (!outside)
        return std::nullopt;
    trip.setTbegindate(minDateInNodeDataList().dateString());
    trip.setTenddate(maxDateInNodeDataList().dateString());
    trainData.setItineraryEntity(trip);
    if (trip.billnumber.isEmpty() || !TripDataBaseManager::dataItineraryEntityWithBillNumber(trip.billnumber))
        return std::nullopt;
    return TripDataBaseManager::updateDataBaseItineraryWithBillNumber(trip.billnumber, trip.tbegindateValue(), trip.tenddateValue());
}

std::optional<RQError> RQTrainComfirmData::storeNodes(ItineraryEntity *stored)
{
    const QList<TrainEntity> nodes = trainInfoList();
    QList<TripDataBaseManager::NodeRef> refs;
    for (const TrainEntity &node : nodes)
        refs.append(std::make_shared<TrainEntity>(node));
    std::optional<RQError> error;
    switch (trainData.createType) {
    case 0: {
        error = updateItineraryEntityBeginDateAndEndDate();
        ItineraryEntity trip = trainData.itineraryEntity();
        trip.isLocalData = true;
        trip.billnumber = BaseEntity::createBillNumber();
        trip.trainList = nodes;
        if (!error)
            error = TripDataBaseManager::createDataBaseWithItineraryEntity(trip);
        trainData.setItineraryEntity(trip);
        break;
    }
    case 1:
        error = updateItineraryEntityBeginDateAndEndDate();
        if (!error)
            error = TripDataBaseManager::insertDataBaseNodeWithBillNumber(trainData.itineraryEntity().billnumber, refs, true);
        break;
    case 2: {
        // Replacing a local node: the old one goes only together with the new ones arriving.
        const bool saved = CoreDataManager::sharedInstance()->performTransaction([&] {
            error = updateItineraryEntityBeginDateAndEndDate();
            const ItineraryEntity trip = trainData.itineraryEntity();
            if (!error)
                error = TripDataBaseManager::updateDataBaseItineraryWithBillNumber(trip.billnumber, trip.tbegindateValue(), trip.tenddateValue());
            if (!error && trainData.oldEntity)
                error = TripDataBaseManager::deleteDataBaseNodeWithObjectID(trainData.oldEntity->objectID, 2);
            if (!error)
                error = TripDataBaseManager::insertDataBaseNodeWithBillNumber(trip.billnumber, refs, false);
            return !error;
        });
        if (!saved && !error)
            error = RQError::errorWithErrorInf(QStringLiteral("保存失败"));
        break;
    }
    default:
        error = RQError::errorWithErrorInf(QStringLiteral("异常数据 请重试"));
        break;
    }
    if (stored)
        *stored = trainData.itineraryEntity();
    return error;
}

QVariantMap RQTrainComfirmData::rebookParametersWithOldTrainData(const RQTrainData &oldData) const
{
    const TrainEntity node = trainData.entity.value_or(TrainEntity());
    QVariantMap parameters;
    const QJsonObject json = node.jsonDictionary();
    for (auto it = json.begin(); it != json.end(); ++it) {
        // The seat offers of a search result are no part of a node.
        if (it.value().isArray() || it.value().isObject() || it.value().isNull())
            continue;
        parameters.insert(it.key(), it.value().toVariant());
    }
    const TrainEntity old = oldData.oldEntity.value_or(TrainEntity());
    const ItineraryEntity oldTrip = oldData.itineraryEntity();
    const ItineraryEntity newTrip = trainData.itineraryEntity();
    const auto user = UserInfo::userInfo();
    auto set = [&parameters](const QString &key, const QString &value) {
        if (!value.isNull())
            parameters.insert(key, value);
        else
            parameters.remove(key);
    };
    set(QStringLiteral("oldid"), old.ID);
    set(QStringLiteral("ordernumber"), old.ordernumber);
    set(QStringLiteral("transactionid"), old.transactionid);
    set(QStringLiteral("amount"), QString::asprintf("%f", node.price + node.orderfee.trimmed().toDouble()));
    set(QStringLiteral("billnumber"), newTrip.billnumber);
    set(QStringLiteral("billmainid"), newTrip.billmainid);
    set(QStringLiteral("orderid"), old.orderid);
    set(QStringLiteral("ticketno"), old.ticketno);
    set(QStringLiteral("frombillnumber"), oldTrip.billnumber);
    set(QStringLiteral("fromtrainnum"), old.trainnumber);
    set(QStringLiteral("tobillnumber"), newTrip.billnumber);
    set(QStringLiteral("rflag"), QStringLiteral("N"));
    set(QStringLiteral("deptid"), oldTrip.deptid);
    set(QStringLiteral("deptname"), oldTrip.deptname);
    set(QStringLiteral("dimsubject"), oldTrip.dimdeptid().value_or(QString()));
    set(QStringLiteral("dimsubjectname"), oldTrip.dimdeptname().value_or(QString()));
    set(QStringLiteral("corpname"), oldTrip.companyname);
    set(QStringLiteral("corpid"), oldTrip.companyid);
    set(QStringLiteral("loginname"), user ? user->loginnameValue() : QString());
    set(QStringLiteral("orderpersonname"), user ? user->name : QString());
    set(QStringLiteral("passengername"), old.passengername);
    set(QStringLiteral("orderpersonmobile"), old.orderpersonmobile.isEmpty() ? node.orderpersonmobile : old.orderpersonmobile);
    set(QStringLiteral("passengertype"), QStringLiteral("1"));
    set(QStringLiteral("passporttypeseid"), old.passporttypeseid);
    set(QStringLiteral("idcard"), old.idcard);
    set(QStringLiteral("oldzwcode"), old.zwcode);
    return parameters;
}

void RQTrainComfirmData::requestTrainChange(bool inTrip, const RQTrainData &oldData, const QObject *context, AnswerBlock block) const
{
    const QString action = inTrip ? QStringLiteral("trainChangeApplyApp") : QStringLiteral("trainChangeApplyAfterApp");
    RQHTTPManager::postURL(action, rebookParametersWithOldTrainData(oldData), context,
                           [block = std::move(block)](bool success, const ResponseData &, const RQError &error) { block(success, error); });
}

#include "moc_RQTrainComfirmData.cpp"
