#include "TripDataBaseManager.h"

#include "CarEntity.h"
#include "CoreDataManager.h"
#include "RQClock.h"
#include "UserInfo.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

const QString kItinerary = QStringLiteral("Itinerary");
const QString kUpdateItinerary = QStringLiteral("UpdateItinerary");
const QString kItineraryServer = QStringLiteral("ItineraryServer");
const QString kFailedTrip = QStringLiteral("FailedTripData");
const QString kUser = QStringLiteral("usernames");
const QString kBill = QStringLiteral("billnumber");
const QString kObjectID = QStringLiteral("objectID");
// The values of a new plan's own form fields, kept with its row until the plan is sent.
const QString kFormArea = QStringLiteral("tripFormArea");

TripDataBaseManager::OperationLogger &operationLogger()
{
    static TripDataBaseManager::OperationLogger logger;
    return logger;
}

RQError badArgument()
{
    return RQError::errorWithErrorInf(QStringLiteral("参数不正确"));
}

RQError saveFailed()
{
    return RQError::errorWithErrorInf(QStringLiteral("保存失败"));
}

CoreDataManager *store()
{
    return CoreDataManager::sharedInstance();
}

// The signed-in user's id; empty when nobody is signed in (nothing is then read or written).
QString currentUser()
{
    const auto user = UserInfo::userInfo();
    return user ? user->ID : QString();
}

QString nowText()
{
    return RQClock::now().toString(QStringLiteral("yyyyMMddHHmmss"));
}

CoreDataCondition mine(const QString &key, const QString &value)
{
    return CoreDataCondition::where(kUser, currentUser()).andWhere(key, value);
}

QVariantMap withoutObjectID(QVariantMap row)
{
    BaseEntity::removeAllObjectID(row);
    row.remove(kObjectID);
    return row;
}

QVariantMap firstRow(const QString &table, const CoreDataCondition &condition)
{
    const QVariantList rows = store()->selectCoreData(table, condition, 1, 0);
    return rows.isEmpty() ? QVariantMap() : rows.first().toMap();
}

// The signed-in user's first row whose `key` is `value`; empty without a value or a user.
QVariantMap myFirstRow(const QString &table, const QString &key, const QString &value)
{
    if (value.isEmpty() || currentUser().isEmpty())
        return {};
    return firstRow(table, mine(key, value));
}

QVariantMap nodeRow(const BaseTripEntity &node, const QString &billNumber, const QString &user)
{
    QVariantMap row = withoutObjectID(node.jsonDictionary().toVariantMap());
    row.insert(kUser, user);
    row.insert(TripDataBaseManager::tablePrimaryKeyWithTripType(node.tripType()), billNumber);
    if (const auto *flight = dynamic_cast<const FlightsEntity *>(&node)) {
        row.insert(QStringLiteral("idnumber"), flight->idnumber);
        row.insert(QStringLiteral("flightdate"), flight->flightdateValue());
    }
    // The row keeps a car's stored status: one whose pickup is moved later is no longer failed.
    if (const auto *car = dynamic_cast<const CarEntity *>(&node))
        row.insert(QStringLiteral("status"), car->status);
    return row;
}

QString formAreaText(const RQBillSingleArea &area)
{
    QJsonObject object = area.jsonDictionary();
    QJsonArray fields;
    for (const RQColumnInfoRef &field : area.areaArray())
        fields.append(field->jsonDictionary());
    object.insert(QStringLiteral("areaArray"), fields);
    return QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact));
}

ItineraryEntity planFromRow(const QVariantMap &row)
{
    ItineraryEntity plan;
    QVariantMap values = withoutObjectID(row);
    const QString form = values.take(kFormArea).toString();
    plan.mapJsonDictionary(QJsonObject::fromVariantMap(values));
    if (!form.isEmpty())
        plan.billSingleArea = RQBillSingleArea::areaWithJsonDictionary(QJsonDocument::fromJson(form.toUtf8()).object());
    plan.objectID = row.value(kObjectID).toString();
    plan.isLocalData = true;
    return plan;
}

std::optional<RQError> errorIf(bool failed)
{
    return failed ? std::optional<RQError>(saveFailed()) : std::nullopt;
}

// Sets `changes` on the plan's own row; a plan not stored is no error.
std::optional<RQError> updatePlanRow(const QString &billNumber, const QVariantMap &changes)
{
    QVariantMap row = firstRow(kItinerary, mine(kBill, billNumber));
    if (row.isEmpty())
        return std::nullopt;
    row = withoutObjectID(row);
    for (auto it = changes.cbegin(); it != changes.cend(); ++it)
        row.insert(it.key(), it.value());
    return errorIf(!store()->updateCoreData(kItinerary, mine(kBill, billNumber), row));
}

} // namespace

QString TripDataBaseManager::tableNameWithTripType(quint32 type)
{
    switch (TripNodeType(type)) {
    case TripNodeType::Flight: return QStringLiteral("Flights");
    case TripNodeType::Train: return QStringLiteral("Train");
    case TripNodeType::Hotel: return QStringLiteral("Hotels");
    case TripNodeType::Car: return QStringLiteral("Car");
    case TripNodeType::Other: return QStringLiteral("Other");
    default: return QString(QLatin1String(""));
    }
}

QString TripDataBaseManager::tablePrimaryKeyWithTripType(quint32 type)
{
    switch (TripNodeType(type)) {
    case TripNodeType::Flight: return QStringLiteral("flightinfoList");
    case TripNodeType::Train: return QStringLiteral("trainList");
    case TripNodeType::Hotel: return QStringLiteral("hotelinfoList");
    case TripNodeType::Car: return QStringLiteral("carinfoList");
    case TripNodeType::Other: return QStringLiteral("otherList");
    default: return QString(QLatin1String(""));
    }
}

TripDataBaseManager::NodeRef TripDataBaseManager::tripEntityWithTripType(quint32 type)
{
    switch (TripNodeType(type)) {
    case TripNodeType::Flight: return std::make_shared<FlightsEntity>();
    case TripNodeType::Train: return std::make_shared<TrainEntity>();
    case TripNodeType::Hotel: return std::make_shared<HotelsEntity>();
    case TripNodeType::Car: return std::make_shared<CarEntity>();
    case TripNodeType::Other: return std::make_shared<OtherEntity>();
    default: return nullptr;
    }
}

// ---- reading ----

QVariantList TripDataBaseManager::dataItineraryEntityList()
{
    const QString user = currentUser();
    if (user.isEmpty())
        return {};
    return store()->selectCoreData(kItinerary, CoreDataCondition::where(kUser, user));
}

QList<ItineraryEntity> TripDataBaseManager::itineraryEntityList()
{
    QList<ItineraryEntity> plans;
    for (const QVariant &row : dataItineraryEntityList())
        plans.append(planFromRow(row.toMap()));
    return plans;
}

std::optional<ItineraryEntity> TripDataBaseManager::dataItineraryEntityWithBillNumber(const QString &billNumber)
{
    const QVariantMap row = myFirstRow(kItinerary, kBill, billNumber);
    if (row.isEmpty())
        return std::nullopt;
    ItineraryEntity plan = planFromRow(row);
    for (BaseTripEntity *node : plan.allMutableEntityList())
        node->isLocalData = true;
    return plan;
}

std::optional<QList<TripDataBaseManager::NodeRef>> TripDataBaseManager::dataTripEntityListWithBillNumber(const QString &billNumber,
                                                                                                        quint32 type)
{
    if (!tripEntityWithTripType(type))
        return std::nullopt;
    const QVariantList rows = dataWithTableName(tableNameWithTripType(type), tablePrimaryKeyWithTripType(type), billNumber);
    if (rows.isEmpty())
        return std::nullopt;
    QList<NodeRef> nodes;
    for (const QVariant &value : rows) {
        const QVariantMap row = value.toMap();
        NodeRef node = tripEntityWithTripType(type);
        node->mapJsonDictionary(QJsonObject::fromVariantMap(withoutObjectID(row)));
        node->objectID = row.value(kObjectID).toString();
        node->isLocalData = true;
        nodes.append(node);
    }
    return nodes;
}

QVariantList TripDataBaseManager::dataWithTableName(const QString &table, const QString &primaryKey, const QString &primaryValue)
{
    if (table.isEmpty() || primaryKey.isEmpty() || primaryValue.isEmpty() || currentUser().isEmpty())
        return {};
    return store()->selectCoreData(table, mine(primaryKey, primaryValue));
}

void TripDataBaseManager::addDatabaseTripEntityListToItineraryEntity(ItineraryEntity &plan)
{
    for (const TripNodeType type : {TripNodeType::Flight, TripNodeType::Hotel, TripNodeType::Car, TripNodeType::Train, TripNodeType::Other}) {
        const auto nodes = dataTripEntityListWithBillNumber(plan.billnumber, tripTypeValue(type));
        if (!nodes)
            continue;
        for (const NodeRef &node : *nodes)
            plan.addEntity(*node);
    }
}

std::optional<ItineraryEntity> TripDataBaseManager::dataItineraryUpdateEntityWithBillNumber(const QString &billNumber)
{
    const QVariantMap row = myFirstRow(kUpdateItinerary, kBill, billNumber);
    if (row.isEmpty())
        return std::nullopt;
    ItineraryEntity edit = planFromRow(row);
    edit.objectID = QString();
    return edit;
}

std::optional<QString> TripDataBaseManager::versionOfServerItineraryEntityWithBillnumber(const QString &billNumber)
{
    const QVariantMap row = myFirstRow(kItineraryServer, kBill, billNumber);
    if (row.isEmpty())
        return std::nullopt;
    return row.value(QStringLiteral("version")).toString();
}

std::optional<qint64> TripDataBaseManager::failedCountWithUUID(const QString &uuid)
{
    const QVariantMap row = myFirstRow(kFailedTrip, QStringLiteral("uuid"), uuid);
    if (row.isEmpty())
        return std::nullopt;
    return row.value(QStringLiteral("failedCount")).toLongLong();
}

QVariantList TripDataBaseManager::flightRowsWithIdNumber(const QString &idNumber, const QString &flightDate)
{
    if (idNumber.isEmpty() || flightDate.isEmpty() || currentUser().isEmpty())
        return {};
    return store()->selectCoreData(QStringLiteral("Flights"),
                                   mine(QStringLiteral("idnumber"), idNumber).andWhere(QStringLiteral("flightdate"), flightDate));
}

// ---- writing ----

std::optional<RQError> TripDataBaseManager::createDataBaseWithItineraryEntity(ItineraryEntity &plan)
{
    const auto user = UserInfo::userInfo();
    if (plan.billnumber.isEmpty() || !user || user->ID.isEmpty())
        return badArgument();
    if (!plan.reqUser.isEmpty() && !plan.reqUserId.isEmpty()) {
        plan.uname = plan.reqUser;
    } else {
        plan.uname = user->name;
        plan.reqUser = user->name;
        plan.reqUserId = user->employeeId;
    }
    plan.createrId = user->employeeId;
    if (plan.deptid.isEmpty()) {
        plan.deptid = user->depatementId;
        plan.deptname = user->depatementName;
    }

    ItineraryEntity copy(plan);
    QList<NodeRef> nodes;
    for (const BaseTripEntity *node : copy.allEntityList())
        nodes.append(NodeRef(node->clone()));
    copy.removeAllEntityList();
    if (copy.billrecordid.isEmpty())
        copy.billrecordid = BaseEntity::createBillRecordId();
    if (copy.createtime.isEmpty())
        copy.createtime = nowText();
    if (copy.modifyTimeUI.isEmpty())
        copy.modifyTimeUI = nowText();
    if (copy.deptname.isEmpty() || copy.deptid.isEmpty())
        copy.updateDepartment(user->inUseDepartmentInfo());
    // The kinds of the new nodes are marked in the row itself, so each node insert finds its
    // kind already set instead of rewriting the row.
    QJsonObject kinds = QJsonDocument::fromJson(copy.maindetailarry.toUtf8()).object();
    for (const NodeRef &node : std::as_const(nodes)) {
        static const QHash<quint32, QString> keys = {{1, QStringLiteral("fid")}, {2, QStringLiteral("tid")}, {4, QStringLiteral("hid")},
                                                     {8, QStringLiteral("cid")}, {16, QStringLiteral("oid")}};
        if (keys.contains(node->tripType()))
            kinds.insert(keys.value(node->tripType()), QStringLiteral("1"));
    }
    if (!kinds.isEmpty())
        copy.maindetailarry = QString::fromUtf8(QJsonDocument(kinds).toJson(QJsonDocument::Compact));

    QVariantMap row = withoutObjectID(copy.jsonDictionary().toVariantMap());
    row.insert(kUser, user->ID);
    if (copy.billSingleArea)
        row.insert(kFormArea, formAreaText(*copy.billSingleArea));
    std::optional<RQError> nodeError;
    const bool saved = store()->performTransaction([&] {
        if (!store()->insertCoreData(kItinerary, row))
            return false;
        for (const NodeRef &node : std::as_const(nodes)) {
            nodeError = insertDataBaseNodeWithBillNumber(copy.billnumber, *node, false);
            if (nodeError)
                return false;
        }
        return true;
    });
    if (!saved)
        return nodeError.value_or(saveFailed());
    for (const NodeRef &node : std::as_const(nodes))
        logInsertOperationWithBillNumber(copy.billnumber, *node);
    return std::nullopt;
}

std::optional<RQError> TripDataBaseManager::insertDataBaseNodeWithBillNumber(const QString &billNumber, BaseTripEntity &node, bool needLog)
{
    const auto user = UserInfo::userInfo();
    const QString table = tableNameWithTripType(node.tripType());
    if (billNumber.isEmpty() || table.isEmpty() || !user || user->ID.isEmpty())
        return badArgument();
    if (node.itemrecordid.isEmpty())
        node.itemrecordid = BaseEntity::createBillRecordId();
    if (node.createtime.isEmpty())
        node.createtime = nowText();
    if (node.modifyTimeUI.isEmpty())
        node.modifyTimeUI = nowText();
    const QVariantMap row = nodeRow(node, billNumber, user->ID);
    if (node.loginname.isNull())
        node.loginname = user->loginnameValue();
    std::optional<RQError> iconError;
    const bool saved = store()->performTransaction([&] {
        iconError = updateItineraryEntityIconListWithBillnumber(billNumber, node.tripType());
        return !iconError && store()->insertCoreData(table, row);
    });
    if (!saved)
        return iconError.value_or(saveFailed());
    if (needLog)
        logInsertOperationWithBillNumber(billNumber, node);
    return std::nullopt;
}

std::optional<RQError> TripDataBaseManager::insertDataBaseNodeWithBillNumber(const QString &billNumber, const QList<NodeRef> &nodes,
                                                                            bool needLog)
{
    if (billNumber.isEmpty() || nodes.isEmpty())
        return badArgument();
    std::optional<RQError> error;
    const bool saved = store()->performTransaction([&] {
        for (const NodeRef &node : nodes) {
            if (!node || (error = insertDataBaseNodeWithBillNumber(billNumber, *node, false)))
                return false;
        }
        return true;
    });
    if (!saved)
        return error.value_or(badArgument());
    if (needLog) {
        for (const NodeRef &node : nodes)
            logInsertOperationWithBillNumber(billNumber, *node);
    }
    return std::nullopt;
}

std::optional<RQError> TripDataBaseManager::updateDataBaseItineraryWithBillNumber(const QString &billNumber, const QString &beginDate,
                                                                                 const QString &endDate)
{
    if (billNumber.isEmpty() || beginDate.isEmpty() || endDate.isEmpty() || currentUser().isEmpty())
        return badArgument();
    return updatePlanRow(billNumber, {{QStringLiteral("tbegindate"), beginDate}, {QStringLiteral("tenddate"), endDate}});
}

std::optional<RQError> TripDataBaseManager::updateDataBaseItineraryWithBillNumber(const QString &billNumber, const QString &beginDate,
                                                                                 const QString &endDate, const QString &memo)
{
    if (billNumber.isEmpty() || beginDate.isEmpty() || endDate.isEmpty() || memo.isEmpty() || currentUser().isEmpty())
        return badArgument();
    return updatePlanRow(billNumber,
                         {{QStringLiteral("tbegindate"), beginDate}, {QStringLiteral("tenddate"), endDate}, {QStringLiteral("memo"), memo}});
}

std::optional<RQError> TripDataBaseManager::replaceDataBaseNodesWithBillNumber(const QString &billNumber, const QString &beginDate,
                                                                              const QString &endDate, const QStringList &oldObjectIDs,
                                                                              quint32 type, const QList<NodeRef> &nodes, bool needLog)
{
    if (billNumber.isEmpty() || nodes.isEmpty() || currentUser().isEmpty())
        return badArgument();
    std::optional<RQError> error;
    const bool saved = store()->performTransaction([&] {
        if (!beginDate.isEmpty() && !endDate.isEmpty() && (error = updateDataBaseItineraryWithBillNumber(billNumber, beginDate, endDate)))
            return false;
        for (const QString &objectID : oldObjectIDs) {
            if (!objectID.isEmpty() && (error = deleteDataBaseNodeWithObjectID(objectID, type)))
                return false;
        }
        return !(error = insertDataBaseNodeWithBillNumber(billNumber, nodes, needLog));
    });
    if (!saved)
        return error.value_or(saveFailed());
    return std::nullopt;
}

std::optional<RQError> TripDataBaseManager::updateDataBaseToProcessingWithItineraryEntity(const ItineraryEntity &plan)
{
    if (plan.billnumber.isNull() || currentUser().isEmpty())
        return badArgument();
    std::optional<RQError> error;
    const bool saved = store()->performTransaction([&] {
        QVariantMap row = firstRow(kItinerary, mine(kBill, plan.billnumber));
        if (!row.isEmpty()) {
            row = withoutObjectID(row);
            row.insert(QStringLiteral("isProccessing"), true);
            row.insert(QStringLiteral("modifyTimeUI"), nowText());
            if (!store()->updateCoreData(kItinerary, mine(kBill, plan.billnumber), row))
                return false;
        }
        for (const BaseTripEntity *local : plan.allLocalEntityList()) {
            NodeRef node(local->clone());
            node->isProccessing = true;
            node->billnumber = QString();
            node->modifyTimeUI = nowText();
            if ((error = deleteDataBaseNodeWithObjectID(node->objectID, node->tripType())))
                return false;
            if ((error = insertDataBaseNodeWithBillNumber(plan.billnumber, *node, false)))
                return false;
        }
        return true;
    });
    if (!saved)
        return error.value_or(saveFailed());
    return std::nullopt;
}

std::optional<RQError> TripDataBaseManager::updateItineraryEntityIconListWithBillnumber(const QString &billNumber, quint32 type)
{
    if (billNumber.isEmpty() || type == 0 || currentUser().isEmpty())
        return badArgument();
    static const QHash<quint32, QString> keys = {
        {1, QStringLiteral("fid")}, {2, QStringLiteral("tid")}, {4, QStringLiteral("hid")}, {8, QStringLiteral("cid")}, {16, QStringLiteral("oid")},
    };
    if (!keys.contains(type))
        return std::nullopt;
    QVariantMap row = firstRow(kItinerary, mine(kBill, billNumber));
    if (row.isEmpty())
        return std::nullopt; // a node of a server plan: no local plan row to mark
    QJsonObject flags = QJsonDocument::fromJson(row.value(QStringLiteral("maindetailarry")).toString().toUtf8()).object();
    const QJsonValue flag = flags.value(keys.value(type));
    if (flag.toBool() || flag.toString() == QLatin1String("1") || flag.toString() == QLatin1String("true") || flag.toInt() == 1)
        return std::nullopt;
    flags.insert(keys.value(type), QStringLiteral("1"));
    row = withoutObjectID(row);
    row.insert(QStringLiteral("maindetailarry"), QString::fromUtf8(QJsonDocument(flags).toJson(QJsonDocument::Compact)));
    return errorIf(!store()->updateCoreData(kItinerary, mine(kBill, billNumber), row));
}

std::optional<RQError> TripDataBaseManager::updateServerItineraryWithBillNumber(const QString &billNumber,
                                                                               const std::optional<QString> &beginDate,
                                                                               const std::optional<QString> &endDate,
                                                                               const std::optional<QString> &memo, bool ignoreCheckDate)
{
    const QString user = currentUser();
    if (billNumber.isEmpty() || user.isEmpty())
        return badArgument();
    const QVariantMap stored = firstRow(kUpdateItinerary, mine(kBill, billNumber));
    if (stored.isEmpty()) {
        QVariantMap row{{kBill, billNumber}, {kUser, user}};
        if (beginDate)
            row.insert(QStringLiteral("tbegindate"), *beginDate);
        if (endDate)
            row.insert(QStringLiteral("tenddate"), *endDate);
        if (memo)
            row.insert(QStringLiteral("memo"), *memo);
        return errorIf(!store()->insertCoreData(kUpdateItinerary, row));
    }
    std::optional<QString> begin = beginDate;
    std::optional<QString> end = endDate;
    const QString storedBegin = stored.value(QStringLiteral("tbegindate")).toString();
    const QString storedEnd = stored.value(QStringLiteral("tenddate")).toString();
    if (!ignoreCheckDate && (beginDate || endDate)) {
        // The stored range may widen, never narrow.
        const RQDate oldBegin = BaseTripEntity::parsedDate(storedBegin);
        const RQDate oldEnd = BaseTripEntity::parsedDate(storedEnd);
        if (begin && oldBegin.hasDate() && BaseTripEntity::parsedDate(*begin).daysSinceDate(oldBegin) >= 1)
            begin = storedBegin;
        if (end && oldEnd.hasDate() && BaseTripEntity::parsedDate(*end).daysSinceDate(oldEnd) < 0)
            end = storedEnd;
    } else if (!ignoreCheckDate) {
        begin.reset();
        end.reset();
    }
    QVariantMap row = withoutObjectID(stored);
    if (begin)
        row.insert(QStringLiteral("tbegindate"), *begin);
    if (end)
        row.insert(QStringLiteral("tenddate"), *end);
    if (memo)
        row.insert(QStringLiteral("memo"), *memo);
    return errorIf(!store()->updateCoreData(kUpdateItinerary, mine(kBill, billNumber), row));
}

std::optional<RQError> TripDataBaseManager::updateServerItineraryVersionToLocalWithBillnumber(const QString &billNumber, const QString &version)
{
    const QString user = currentUser();
    if (billNumber.isEmpty() || version.isEmpty() || user.isEmpty())
        return badArgument();
    bool ok = false;
    if (firstRow(kItineraryServer, mine(kBill, billNumber)).isEmpty())
        ok = store()->insertCoreData(kItineraryServer, {{kBill, billNumber}, {QStringLiteral("version"), version}, {kUser, user}});
    else
        ok = store()->updateCoreData(kItineraryServer, mine(kBill, billNumber), QVariantMap{{QStringLiteral("version"), version}});
    return errorIf(!ok);
}

std::optional<RQError> TripDataBaseManager::updateFailedTripDataWithUUID(const QString &uuid, qint64 failCount)
{
    const QString user = currentUser();
    if (uuid.isEmpty() || user.isEmpty())
        return badArgument();
    const QString key = QStringLiteral("uuid");
    bool ok = false;
    if (firstRow(kFailedTrip, mine(key, uuid)).isEmpty())
        ok = store()->insertCoreData(kFailedTrip, {{key, uuid}, {QStringLiteral("failedCount"), failCount}, {kUser, user}});
    else
        ok = store()->updateCoreData(kFailedTrip, mine(key, uuid), QVariantMap{{QStringLiteral("failedCount"), failCount}});
    return errorIf(!ok);
}

// ---- deleting ----

std::optional<RQError> TripDataBaseManager::deleteDataBaseNodeWithBillNumber(const QString &billNumber, quint32 type)
{
    const QString table = tableNameWithTripType(type);
    if (billNumber.isEmpty() || table.isEmpty() || currentUser().isEmpty())
        return badArgument();
    return errorIf(!store()->deleteCoreData(table, mine(tablePrimaryKeyWithTripType(type), billNumber)));
}

std::optional<RQError> TripDataBaseManager::deleteDataBaseNodeWithObjectID(const QString &objectID, quint32 type)
{
    const QString table = tableNameWithTripType(type);
    const QString user = currentUser();
    if (objectID.isEmpty() || table.isEmpty() || user.isEmpty())
        return badArgument();
    // Another user's row is as good as absent.
    const QVariantMap row = store()->recursiveChildren(objectID);
    if (row.isEmpty() || row.value(kUser).toString() != user)
        return RQError::errorWithErrorInf(QStringLiteral("删除失败"));
    return store()->deleteCoreDataConditionID(table, objectID);
}

std::optional<RQError> TripDataBaseManager::replaceDataBaseNodeWithObjectID(const QString &objectID, const QString &billNumber,
                                                                            BaseTripEntity &node)
{
    if (objectID.isEmpty() || billNumber.isEmpty())
        return badArgument();
    std::optional<RQError> error;
    const bool saved = store()->performTransaction([&] {
        if ((error = deleteDataBaseNodeWithObjectID(objectID, node.tripType())))
            return false;
        return !(error = insertDataBaseNodeWithBillNumber(billNumber, node, false));
    });
    return saved ? std::nullopt : std::optional<RQError>(error.value_or(saveFailed()));
}

std::optional<RQError> TripDataBaseManager::deleteDataBaseWithBillNumber(const QString &billNumber)
{
    if (billNumber.isEmpty() || currentUser().isEmpty())
        return badArgument();
    std::optional<RQError> error;
    const bool saved = store()->performTransaction([&] {
        if (!store()->deleteCoreData(kItinerary, mine(kBill, billNumber)))
            return false;
        for (const TripNodeType type : {TripNodeType::Car, TripNodeType::Flight, TripNodeType::Hotel, TripNodeType::Train, TripNodeType::Other}) {
            if ((error = deleteDataBaseNodeWithBillNumber(billNumber, tripTypeValue(type))))
                return false;
        }
        return true;
    });
    return saved ? std::nullopt : std::optional<RQError>(error.value_or(saveFailed()));
}

std::optional<RQError> TripDataBaseManager::discardLocalDataWithBillNumber(const QString &billNumber, const QString &version)
{
    if (billNumber.isEmpty() || version.isEmpty() || currentUser().isEmpty())
        return badArgument();
    std::optional<RQError> error;
    const bool saved = store()->performTransaction([&] {
        if ((error = updateServerItineraryVersionToLocalWithBillnumber(billNumber, version)))
            return false;
        return !(error = deleteDataBaseWithBillNumber(billNumber));
    });
    return saved ? std::nullopt : std::optional<RQError>(error.value_or(saveFailed()));
}

std::optional<RQError> TripDataBaseManager::deleteDataBaseWithBillRecordID(const QString &billRecordId)
{
    if (billRecordId.isEmpty() || currentUser().isEmpty())
        return badArgument();
    const QVariantMap row = firstRow(kItinerary, mine(QStringLiteral("billrecordid"), billRecordId));
    const QString billNumber = row.value(kBill).toString();
    if (billNumber.isEmpty())
        return std::nullopt;
    return deleteDataBaseWithBillNumber(billNumber);
}

std::optional<RQError> TripDataBaseManager::deleteItineraryUpdateEntityWithBillNumber(const QString &billNumber)
{
    if (billNumber.isEmpty() || currentUser().isEmpty())
        return badArgument();
    return errorIf(!store()->deleteCoreData(kUpdateItinerary, mine(kBill, billNumber)));
}

std::optional<RQError> TripDataBaseManager::deleteFailedTripUUID(const QString &uuid)
{
    if (uuid.isEmpty() || currentUser().isEmpty())
        return badArgument();
    return errorIf(!store()->deleteCoreData(kFailedTrip, mine(QStringLiteral("uuid"), uuid)));
}

// ---- operation log ----

QStringList TripDataBaseManager::logRecordWithBillNumber(const QString &billNumber, const BaseTripEntity &node)
{
    const QString bill = billNumber.startsWith(QLatin1String("DEZ_IOS_")) ? QString(QLatin1String("")) : billNumber;
    const QString day = QStringLiteral("yyyyMMdd");
    const QString budanCode = QStringLiteral("T00014");
    const QString budanName = QStringLiteral("增加补单节点");
    const bool budan = node.isBudanFlag();
    switch (TripNodeType(node.tripType())) {
    case TripNodeType::Flight: {
        const auto &flight = static_cast<const FlightsEntity &>(node);
        const QString date = flight.flightDate().dateStringWithDateFormat(day);
        if (budan) {
            return {budanCode, budanName, QStringLiteral("在行程规划单%1中增加%2%3%4到%5的机票补单节点")
                                              .arg(bill, flight.passengername, date, flight.fromcityname, flight.tocityname)};
        }
        const QString description =
            QStringLiteral("预订%1%2%3到%4的机票").arg(flight.passengername, date, flight.fromcityname, flight.tocityname);
        return flight.isChinaOutFlight() ? QStringList{QStringLiteral("T00007"), QStringLiteral("国际机票预订"), description}
                                         : QStringList{QStringLiteral("T00004"), QStringLiteral("国内机票预订"), description};
    }
    case TripNodeType::Hotel: {
        const auto &hotel = static_cast<const HotelsEntity &>(node);
        QStringList guests;
        for (const PassengerEntity &guest : hotel.passengerEntityList()) {
            if (!guest.passengerName().isEmpty())
                guests.append(guest.passengerName());
        }
        const QString date = hotel.beginDate().dateStringWithDateFormat(day);
        if (budan) {
            return {budanCode, budanName, QStringLiteral("在行程规划单%1中增加%2%3入住%4的酒店补单节点")
                                              .arg(bill, guests.join(QStringLiteral("、")), date, hotel.cityname)};
        }
        return {QStringLiteral("T00010"), QStringLiteral("酒店预订"),
                QStringLiteral("预订%1%2入住%3的酒店").arg(guests.join(QStringLiteral("、")), date, hotel.cityname)};
    }
    case TripNodeType::Car: {
        const auto &car = static_cast<const CarEntity &>(node);
        if (budan) {
            return {budanCode, budanName, QStringLiteral("在行程规划单%1中增加%2%3到%4的租车补单节点")
                                              .arg(bill, car.beginDate().dateStringWithDateFormat(day), car.fromaddr, car.toaddr)};
        }
        return {QStringLiteral("T00011"), QStringLiteral("租车预订"),
                QStringLiteral("预订%1%2到%3的租车").arg(car.beginDate().dateStringWithFormatyyyyMMddHHmmss(), car.fromaddr, car.toaddr)};
    }
    case TripNodeType::Train: {
        const auto &train = static_cast<const TrainEntity &>(node);
        const QString date = train.beginDate().dateStringWithDateFormat(day);
        if (budan) {
            return {budanCode, budanName, QStringLiteral("在行程规划单%1中增加%2%3%4到%5的火车票补单节点")
                                              .arg(bill, train.passengername, date, train.fromcityname, train.tocityname)};
        }
        return {QStringLiteral("T10001"), QStringLiteral("火车票预订"),
                QStringLiteral("预订%1%2%3到%4的火车票").arg(train.passengername, date, train.fromcityname, train.tocityname)};
    }
    default:
        return {budanCode, budanName,
                QStringLiteral("在行程规划单%1中增加%2的其他类型的补单节点").arg(bill, node.beginDate().dateStringWithDateFormat(day))};
    }
}

void TripDataBaseManager::setOperationLogger(OperationLogger logger)
{
    operationLogger() = std::move(logger);
}

void TripDataBaseManager::logInsertOperationWithBillNumber(const QString &billNumber, const BaseTripEntity &node)
{
    if (!operationLogger())
        return;
    const QStringList record = logRecordWithBillNumber(billNumber, node);
    operationLogger()(record.at(0), record.at(1), record.at(2));
}

void TripDataBaseManager::logOperation(const QString &code, const QString &name, const QString &description)
{
    if (operationLogger())
        operationLogger()(code, name, description);
}
