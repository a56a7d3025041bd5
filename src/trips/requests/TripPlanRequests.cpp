#include "TripPlanRequests.h"

#include "FlightChinaOutSubmitData.h"
#include "FlightChinaOutSubmitPassenger.h"
#include "RQServerTime.h"
#include "ThirdPartyManager.h"
#include "TripDataBaseManager.h"
#include "UserInfo.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QDebug>

namespace {

// The account code every new plan is sent with.
const QString kDimaccount = QStringLiteral("66021200");

// Every "objectID" key removed, at any depth (the local store's ids never travel).
QJsonValue withoutObjectID(const QJsonValue &value)
{
    if (value.isObject()) {
        QJsonObject object = value.toObject();
        object.remove(QStringLiteral("objectID"));
        for (auto it = object.begin(); it != object.end(); ++it)
            it.value() = withoutObjectID(it.value());
        return object;
    }
    if (value.isArray()) {
        QJsonArray array = value.toArray();
        for (qsizetype i = 0; i < array.size(); ++i)
            array[i] = withoutObjectID(array.at(i));
        return array;
    }
    return value;
}

QString cleanJsonText(const QJsonValue &value)
{
    const QJsonValue clean = withoutObjectID(value);
    if (clean.isArray())
        return QString::fromUtf8(QJsonDocument(clean.toArray()).toJson(QJsonDocument::Compact));
    return QString::fromUtf8(QJsonDocument(clean.toObject()).toJson(QJsonDocument::Compact));
}

// Money as the server reads it: whole amounts without decimals, otherwise the shortest form.
QString amountText(double amount)
{
    if (amount == static_cast<double>(static_cast<qint64>(amount)))
        return QString::number(static_cast<qint64>(amount));
    return QString::number(amount, 'g', QLocale::FloatingPointShortest);
}

void setIfAny(QVariantMap &map, const QString &key, const QString &value)
{
    if (!value.isNull())
        map.insert(key, value);
}

std::optional<UserInfo> user()
{
    return UserInfo::userInfo();
}

// The department fields the requests that fill a server plan share.
void addDepartmentFields(QVariantMap &parameters, const ItineraryEntity &plan)
{
    const DepartmentInfo department = plan.departmentInfo();
    setIfAny(parameters, QStringLiteral("deptid"), department.deptidValue());
    setIfAny(parameters, QStringLiteral("deptname"), department.deptnameValue());
    setIfAny(parameters, QStringLiteral("corpid"), department.companyid);
    setIfAny(parameters, QStringLiteral("companyid"), department.companyid);
    setIfAny(parameters, QStringLiteral("corpname"), department.companyname);
}

void addMaininfo(QVariantMap &parameters, const ItineraryEntity &plan)
{
    if (const auto edit = TripDataBaseManager::dataItineraryUpdateEntityWithBillNumber(plan.billnumber))
        parameters.insert(QStringLiteral("maininfo"), cleanJsonText(QJsonArray{edit->jsonDictionary()}));
}

// After a plan's local nodes reached the server, the local edit that went with them is done.
RQHTTPManager::ResponseBlock droppingSentEdit(const QString &billNumber, bool sentEdit, RQHTTPManager::ResponseBlock block)
{
    return [billNumber, sentEdit, block](bool success, const ResponseData &response, const RQError &error) {
        if (success && sentEdit)
            TripDataBaseManager::deleteItineraryUpdateEntityWithBillNumber(billNumber);
        if (block)
            block(success, response, error);
    };
}

// The plan's nodes not yet on the server, stamped with the plan's main id, as one JSON text under key.
template<class Node, class ToJson>
void addLocalNodes(QVariantMap &fields, const QString &key, QList<Node> &nodes, const QString &billmainid, ToJson toJson)
{
    QJsonArray list;
    for (Node &node : nodes) {
        if (!node.isLocalData)
            continue;
        node.billmainid = billmainid;
        list.append(toJson(node));
    }
    if (!list.isEmpty())
        fields.insert(key, cleanJsonText(list));
}

// The fields every submit of the plan sends, or none once block has been told why the plan
// cannot be sent.
std::optional<QVariantMap> submitFieldsOrRefuse(ItineraryEntity &plan, const RQHTTPManager::ResponseBlock &block)
{
    std::optional<RQError> refusal;
    QVariantMap fields = TripPlanRequests::submitRequestCommomData(plan, &refusal);
    if (refusal) {
        if (block)
            block(false, ResponseData(), *refusal);
        return std::nullopt;
    }
    return fields;
}

} // namespace

void TripPlanRequests::addLoginNameToNode(ItineraryEntity &plan)
{
    if (plan.isLocalData) {
        const auto signedIn = user();
        plan.loginname = signedIn ? signedIn->loginnameValue() : QString();
    }
    const bool delegated = plan.isDelegateTask();
    for (BaseTripEntity *node : plan.allMutableEntityList()) {
        if (node->loginname.isEmpty())
            node->loginname = plan.loginname;
        node->isDelegateTask = delegated;
    }
}

QVariantMap TripPlanRequests::submitRequestCommomData(ItineraryEntity &plan, std::optional<RQError> *refusal)
{
    addLoginNameToNode(plan);
    QVariantMap fields;

    // Domestic flights, grouped by booking: a round trip of two legs travels as one entry.
    QList<FlightsEntity> domestic;
    QList<FlightsEntity> international;
    for (FlightsEntity &flight : plan.flightinfoList) {
        if (!flight.isLocalData)
            continue;
        flight.billmainid = plan.billmainid;
        (flight.isChinaOutFlight() ? international : domestic).append(BaseCopyCodingEntity::dataCopyWithNilStringToEmptyString(flight));
    }
    QList<const FlightsEntity *> pointers;
    for (const FlightsEntity &flight : domestic)
        pointers.append(&flight);
    QJsonArray single;
    QJsonArray goBack;
    for (const QList<const FlightsEntity *> &group : FlightsEntity::sortFlightEntityArrayInEntityList(pointers)) {
        QList<FlightsEntity> legs;
        for (const FlightsEntity *leg : group) {
            FlightsEntity copy = *leg;
            copy.type = QStringLiteral("0");
            if (plan.finishflag == 2 && !copy.isBudanFlag() && copy.delayflag.toInt() == 0)
                copy.paymentflag = QStringLiteral("Y");
            legs.append(copy);
        }
        if (legs.size() == 2 && legs.first().tripTypeUI == 100) {
            QJsonObject merged = legs.at(0).flightEntityDictionary();
            const QJsonObject back = legs.at(1).flightEntityDictionary();
            for (auto it = back.begin(); it != back.end(); ++it)
                merged.insert(it.key(), it.value());
            goBack.append(merged);
        } else {
            for (const FlightsEntity &leg : legs)
                single.append(leg.flightEntityDictionary());
        }
    }
    if (!single.isEmpty())
        fields.insert(QStringLiteral("flightinfo"), cleanJsonText(single));
    if (!goBack.isEmpty())
        fields.insert(QStringLiteral("gobackflightinfo"), cleanJsonText(goBack));

    QJsonArray inter;
    for (const FlightsEntity &flight : std::as_const(international)) {
        if (const auto missing = FlightChinaOutSubmitPassenger::missingItemWithFlightEntity(flight)) {
            if (refusal && !*refusal)
                *refusal = missing;
        }
        inter.append(FlightChinaOutSubmitData::submitJsonDictioanryWithFlightEntity(flight));
    }
    if (!inter.isEmpty())
        fields.insert(QStringLiteral("interflightinfo"), cleanJsonText(inter));

    addLocalNodes(fields, QStringLiteral("hotelinfo"), plan.hotelinfoList, plan.billmainid, [](const HotelsEntity &hotel) {
        QJsonObject dictionary = hotel.jsonDictionary();
        dictionary.remove(QStringLiteral("roomPrices"));
        dictionary.remove(QStringLiteral("contact"));
        dictionary.remove(QStringLiteral("guestinfoarray"));
        for (const auto &[key, text] : {std::pair{QStringLiteral("roomPrices"), hotel.roomPrices}, std::pair{QStringLiteral("contact"), hotel.contact}}) {
            if (text.isEmpty())
                continue;
            const QJsonDocument document = QJsonDocument::fromJson(text.toUtf8());
            if (document.isArray())
                dictionary.insert(key, document.array());
            else if (document.isObject())
                dictionary.insert(key, document.object());
        }
        if (!hotel.guestinfoarray.isEmpty()) {
            QJsonArray guests;
            for (const PassengerEntity &guest : hotel.guestinfoarray)
                guests.append(guest.jsonDictionary());
            dictionary.insert(QStringLiteral("guestinfoarray"), guests);
        }
        return dictionary;
    });
    addLocalNodes(fields, QStringLiteral("carinfo"), plan.carinfoList, plan.billmainid, [](const CarEntity &car) {
        return BaseCopyCodingEntity::dataCopyWithNilStringToEmptyString(car).jsonDictionary();
    });
    addLocalNodes(fields, QStringLiteral("traininfo"), plan.trainList, plan.billmainid, [](TrainEntity &train) {
        train.amount = amountText(train.displayMoney());
        return train.jsonDictionary();
    });
    addLocalNodes(fields, QStringLiteral("otherinfo"), plan.otherList, plan.billmainid,
                  [](const OtherEntity &other) { return other.jsonDictionary(); });

    setIfAny(fields, QStringLiteral("billrecordid"), plan.billrecordid);
    return fields;
}

void TripPlanRequests::requestCreateTripWithResponseBlock(ItineraryEntity &plan, const QObject *context, ResponseBlock block)
{
    std::optional<QVariantMap> fields = submitFieldsOrRefuse(plan, block);
    if (!fields)
        return;
    QVariantMap parameters = std::move(*fields);
    const auto signedIn = user();
    const UserInfo me = signedIn.value_or(UserInfo());
    const DepartmentInfo department = plan.departmentInfo();
    parameters.insert(QStringLiteral("billprefix"), QStringLiteral("A"));
    setIfAny(parameters, QStringLiteral("userid"), me.ID);
    setIfAny(parameters, QStringLiteral("idcard"), me.empIdCardNo);
    setIfAny(parameters, QStringLiteral("personnelcode"), me.employeeId);
    setIfAny(parameters, QStringLiteral("personnelname"), me.name);
    setIfAny(parameters, QStringLiteral("passengermobile"), me.empMobileNo);
    setIfAny(parameters, QStringLiteral("deptid"), department.deptidValue());
    setIfAny(parameters, QStringLiteral("deptname"), department.deptnameValue());
    parameters.insert(QStringLiteral("dimaccount"), kDimaccount);
    setIfAny(parameters, QStringLiteral("rankid"), me.rank);
    setIfAny(parameters, QStringLiteral("reqUserId"), plan.reqUserId);
    setIfAny(parameters, QStringLiteral("reqUser"), plan.reqUser);
    setIfAny(parameters, QStringLiteral("corpid"), department.companyid);
    setIfAny(parameters, QStringLiteral("corpname"), department.companyname);
    setIfAny(parameters, QStringLiteral("memo"), plan.memo);
    setIfAny(parameters, QStringLiteral("tbegindate"), plan.tbegindateValue());
    setIfAny(parameters, QStringLiteral("tenddate"), plan.tenddateValue());
    if (plan.billSingleArea)
        parameters.insert(QStringLiteral("detail[]"), cleanJsonText(QJsonObject::fromVariantMap(plan.billSingleArea->submitDictionary())));
    plan.calculateTotalMoney();
    parameters.insert(QStringLiteral("orderamount"), plan.totalMoney);
    RQHTTPManager::postURL(QStringLiteral("creatTripPlanApp"), parameters, context, std::move(block));
}

void TripPlanRequests::requestSubmitAddTripNodeWithResponseBlock(ItineraryEntity &plan, const QObject *context, ResponseBlock block)
{
    std::optional<QVariantMap> fields = submitFieldsOrRefuse(plan, block);
    if (!fields)
        return;
    QVariantMap parameters = std::move(*fields);
    setIfAny(parameters, QStringLiteral("billnumber"), plan.billnumber);
    setIfAny(parameters, QStringLiteral("billmainid"), plan.billmainid);
    const auto signedIn = user();
    if (signedIn)
        setIfAny(parameters, QStringLiteral("personnelname"), signedIn->name);
    addDepartmentFields(parameters, plan);
    const bool delayed = plan.containDelayInLocalNodeData();
    parameters.insert(QStringLiteral("delayflag"), delayed);
    if (delayed) {
        const QList<const BaseTripEntity *> local = plan.allLocalEntityList();
        const auto earliest = ItineraryEntity::minDateWithNodeDataList(local);
        const auto latest = ItineraryEntity::maxDateWithNodeDataList(local);
        if (earliest && plan.beginDate().hasDate() && plan.beginDate().timeIntervalIgnoreTimeSinceDate(*earliest) > 0)
            parameters.insert(QStringLiteral("delaydatebefore"), earliest->dateString());
        if (latest && plan.endDate().hasDate() && plan.endDate().timeIntervalIgnoreTimeSinceDate(*latest) < 0)
            parameters.insert(QStringLiteral("delaydateafter"), latest->dateString());
    }
    parameters.insert(QStringLiteral("action"), QStringLiteral("addTripPlanItemApp"));
    addMaininfo(parameters, plan);
    const QJsonObject department = plan.departmentInfo().jsonDictionary();
    for (auto it = department.begin(); it != department.end(); ++it)
        parameters.insert(it.key(), it.value().toVariant());
    const bool sentEdit = parameters.contains(QStringLiteral("maininfo"));
    RQHTTPManager::postURL(QStringLiteral("addTripPlanItemApp"), parameters, context,
                           droppingSentEdit(plan.billnumber, sentEdit, std::move(block)));
}

void TripPlanRequests::requestSubmitTuihuiCheHuiWithTaskId(ItineraryEntity &plan, const QString &taskId, const QObject *context,
                                                           ResponseBlock block)
{
    Q_UNUSED(taskId)
    std::optional<QVariantMap> fields = submitFieldsOrRefuse(plan, block);
    if (!fields)
        return;
    QVariantMap parameters = std::move(*fields);
    setIfAny(parameters, QStringLiteral("billnumber"), plan.billnumber);
    setIfAny(parameters, QStringLiteral("billmainid"), plan.billmainid);
    plan.calculateTotalMoney();
    parameters.insert(QStringLiteral("orderamount"), plan.totalMoney);
    const auto signedIn = user();
    if (signedIn) {
        setIfAny(parameters, QStringLiteral("userid"), signedIn->ID);
        setIfAny(parameters, QStringLiteral("personnelname"), signedIn->name);
    }
    addDepartmentFields(parameters, plan);
    parameters.insert(QStringLiteral("awaken"), plan.awaken.isNull() ? QStringLiteral("") : plan.awaken);
    addMaininfo(parameters, plan);
    const bool sentEdit = parameters.contains(QStringLiteral("maininfo"));
    RQHTTPManager::postURL(QStringLiteral("submitTripPlanItemApp"), parameters, context,
                           droppingSentEdit(plan.billnumber, sentEdit, std::move(block)));
}

void TripPlanRequests::requestChehuiWithResponseBlock(const ItineraryEntity &plan, const QObject *context, ResponseBlock block)
{
    ThirdPartyManager::logEventID(QStringLiteral("operation_bill_cancel"), QStringLiteral("撤回单据"));
    QVariantMap parameters;
    setIfAny(parameters, QStringLiteral("businessKey"), plan.billnumber);
    setIfAny(parameters, QStringLiteral("taskId"), plan.taskid);
    RQHTTPManager::postURL(QStringLiteral("workFlowRegainActionApp"), parameters, context, std::move(block));
}

void TripPlanRequests::addEntityNodeFromDataBase(ItineraryEntity &plan)
{
    switch (plan.finishflag) {
    case 0:
    case 2:
    case 3:
        TripDataBaseManager::addDatabaseTripEntityListToItineraryEntity(plan);
        break;
    case 1:
        break;
    default:
        TripDataBaseManager::deleteDataBaseWithBillNumber(plan.billnumber);
        break;
    }
}

void TripPlanRequests::removeServerAndLocalSameNodeEntity(ItineraryEntity &plan)
{
    QStringList serverIds;
    for (const BaseTripEntity *node : plan.allServerEntityList()) {
        if (!node->itemrecordid.isEmpty())
            serverIds.append(node->itemrecordid);
    }
    // Named first, removed one by one after: a removal moves the nodes behind it in its list.
    QList<std::pair<QString, quint32>> sent;
    for (const BaseTripEntity *node : plan.allLocalEntityList()) {
        if (!node->itemrecordid.isEmpty() && serverIds.contains(node->itemrecordid))
            sent.append({node->objectID, node->tripType()});
    }
    for (const auto &[objectID, type] : sent) {
        TripDataBaseManager::deleteDataBaseNodeWithObjectID(objectID, type);
        for (const BaseTripEntity *node : plan.allLocalEntityList()) {
            if (node->objectID == objectID && node->tripType() == type) {
                plan.removeEntity(node);
                break;
            }
        }
    }
    if (!plan.isLocalData && !plan.billrecordid.isEmpty())
        TripDataBaseManager::deleteDataBaseWithBillRecordID(plan.billrecordid);
}

std::optional<QStringList> TripPlanRequests::removeServerAndLocalNodeEntityOnVersion(const ItineraryEntity &plan)
{
    if (plan.isLocalData)
        return std::nullopt;
    const std::optional<QString> stored = TripDataBaseManager::versionOfServerItineraryEntityWithBillnumber(plan.billnumber);
    if (!stored) {
        TripDataBaseManager::updateServerItineraryVersionToLocalWithBillnumber(plan.billnumber, plan.version);
        return std::nullopt;
    }
    if (stored->toLongLong() == plan.version.toLongLong())
        return std::nullopt;
    // The plan changed on the server: what the phone kept for it no longer applies. Unsent
    // nodes dropped here are named to the caller and written to the log so a lost booking can
    // be traced. A stored node the server already holds (the same itemrecordid; a plan under
    // approval brings no stored node in to be matched earlier) was sent, not lost.
    QStringList onServer;
    for (const BaseTripEntity *node : plan.allServerEntityList()) {
        if (!node->itemrecordid.isEmpty())
            onServer.append(node->itemrecordid);
    }
    QStringList dropped;
    for (quint32 type : {1u, 4u, 8u, 2u, 16u}) {
        const auto nodes = TripDataBaseManager::dataTripEntityListWithBillNumber(plan.billnumber, type);
        if (!nodes)
            continue;
        for (const TripDataBaseManager::NodeRef &node : *nodes) {
            if (node->itemrecordid.isEmpty() || !onServer.contains(node->itemrecordid))
                dropped.append(TripDataBaseManager::logRecordWithBillNumber(plan.billnumber, *node).value(2));
        }
    }
    // The new version and the dropped nodes go together: a failed write keeps them all, and the
    // next reading tries again. The user's edit of the period and reason is kept.
    if (const std::optional<RQError> error = TripDataBaseManager::discardLocalDataWithBillNumber(plan.billnumber, plan.version)) {
        qWarning().noquote() << QStringLiteral("行程规划单%1版本由%2变为%3，本地数据未能清除：%4")
                                    .arg(plan.billnumber, *stored, plan.version, error->domain());
        return std::nullopt;
    }
    for (const QString &description : std::as_const(dropped))
        qWarning().noquote() << QStringLiteral("行程规划单%1版本由%2变为%3，丢弃未提交节点：%4")
                                    .arg(plan.billnumber, *stored, plan.version, description);
    return dropped;
}

void TripPlanRequests::requestDataWithBillNumber(const QString &billNumber, qint64 queryType, const QString &billmainid,
                                                 const QObject *context, PlanBlock block)
{
    if (billNumber.isEmpty()) {
        if (block)
            block(false, std::nullopt, RQError::errorWithErrorInf(QStringLiteral("行程规划单号不能为空")));
        return;
    }
    QVariantMap parameters{{QStringLiteral("billnumber"), billNumber}, {QStringLiteral("querytype"), queryType}};
    setIfAny(parameters, QStringLiteral("billmainid"), billmainid);
    RQHTTPManager::postURL(QStringLiteral("queryTripPlanApp"), parameters, context,
                           [block](bool success, const ResponseData &response, const RQError &error) {
                               if (!success) {
                                   if (block)
                                       block(false, std::nullopt, error);
                                   return;
                               }
                               ItineraryEntity plan = ItineraryEntity::dataWithResponseData(response);
                               RQServerTime::updateServerTime(plan.currenttime);
                               const ItineraryEntity asTheServerHoldsIt = plan;
                               if (!plan.isLocalData)
                                   plan.addUpdateItineraryEntityFromDataBase();
                               addEntityNodeFromDataBase(plan);
                               removeServerAndLocalSameNodeEntity(plan);
                               if (const std::optional<QStringList> dropped = removeServerAndLocalNodeEntityOnVersion(plan)) {
                                   // The dropped nodes are no longer shown; the user's kept edit of
                                   // the period and reason still is.
                                   plan = asTheServerHoldsIt;
                                   plan.addUpdateItineraryEntityFromDataBase();
                                   plan.droppedLocalNodes = *dropped;
                               }
                               addLoginNameToNode(plan);
                               if (block)
                                   block(true, plan, error);
                           });
}

void TripPlanRequests::requestStopTripWithBillnumber(const QString &billNumber, const QObject *context, ResponseBlock block)
{
    QVariantMap parameters;
    setIfAny(parameters, QStringLiteral("businessKey"), billNumber);
    RQHTTPManager::postURL(QStringLiteral("endBillWorkFlowActionApp"), parameters, context, std::move(block));
}

void TripPlanRequests::requestCloseTripWithBillmainid(const QString &billmainid, const QObject *context, DoneBlock block)
{
    QVariantMap parameters;
    setIfAny(parameters, QStringLiteral("billmainid"), billmainid);
    RQHTTPManager::postURL(QStringLiteral("endTripPlanApp"), parameters, context,
                           [block](bool success, const ResponseData &, const RQError &error) {
                               if (block)
                                   block(success, error);
                           });
}

void TripPlanRequests::requestTripNodeMoveWithOldItineraryEntity(const ItineraryEntity &oldPlan, const ItineraryEntity &newPlan,
                                                                 bool isStopOldTrip, const QObject *context, ResponseBlock block)
{
    Q_UNUSED(isStopOldTrip)
    QVariantMap parameters;
    setIfAny(parameters, QStringLiteral("oldbillnumber"), oldPlan.billnumber);
    setIfAny(parameters, QStringLiteral("oldbillmainid"), oldPlan.billmainid);
    setIfAny(parameters, QStringLiteral("billnumber"), newPlan.billnumber);
    setIfAny(parameters, QStringLiteral("billmainid"), newPlan.billmainid);
    auto ids = [](const auto &nodes, auto keep) {
        QJsonArray list;
        for (const auto &node : nodes) {
            if (keep(node))
                list.append(node.ID.isNull() ? QStringLiteral("") : node.ID);
        }
        return list;
    };
    const QJsonArray domestic = ids(oldPlan.flightinfoList, [](const FlightsEntity &f) { return !f.isChinaOutFlight(); });
    const QJsonArray inter = ids(oldPlan.flightinfoList, [](const FlightsEntity &f) { return f.isChinaOutFlight(); });
    auto all = [](const auto &) { return true; };
    const std::pair<QString, QJsonArray> lists[] = {{QStringLiteral("flightinfo"), domestic},
                                                    {QStringLiteral("interflightinfo"), inter},
                                                    {QStringLiteral("hotelinfo"), ids(oldPlan.hotelinfoList, all)},
                                                    {QStringLiteral("carinfo"), ids(oldPlan.carinfoList, all)},
                                                    {QStringLiteral("traininfo"), ids(oldPlan.trainList, all)},
                                                    {QStringLiteral("otherinfo"), ids(oldPlan.otherList, all)}};
    for (const auto &[key, list] : lists) {
        if (!list.isEmpty())
            parameters.insert(key, cleanJsonText(list));
    }
    RQHTTPManager::postURL(QStringLiteral("changeTripPlanItemApp"), parameters, context, std::move(block));
}
