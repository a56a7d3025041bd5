#include "ItineraryEntity.h"

#include "RQClock.h"
#include "TripDataBaseManager.h"
#include "UserInfo.h"

#include <QHash>
#include <QJsonArray>
#include <algorithm>
#include <cmath>

TVX_REGISTER_RECORD(ItineraryEntity)

ItineraryEntity::ItineraryEntity(const ItineraryEntity &other)
    : BaseEntity(other)
{
    *this = other;
}

ItineraryEntity &ItineraryEntity::operator=(const ItineraryEntity &other)
{
    if (this == &other)
        return *this;
    BaseEntity::operator=(other);
    billnumber = other.billnumber;
    billId = other.billId;
    billNo = other.billNo;
    billmainid = other.billmainid;
    idcard = other.idcard;
    createtime = other.createtime;
    modifyTimeUI = other.modifyTimeUI;
    deptid = other.deptid;
    deptname = other.deptname;
    companyid = other.companyid;
    companyname = other.companyname;
    companycode = other.companycode;
    taskid = other.taskid;
    finishflag = other.finishflag;
    finishtime = other.finishtime;
    billamount = other.billamount;
    loginname = other.loginname;
    maindetailarry = other.maindetailarry;
    memo = other.memo;
    telnum = other.telnum;
    uname = other.uname;
    useflag = other.useflag;
    shareflag = other.shareflag;
    reqUserId = other.reqUserId;
    reqUser = other.reqUser;
    createrId = other.createrId;
    budgettype = other.budgettype;
    budgetrisk = other.budgetrisk;
    budgetShow = other.budgetShow;
    carinfoList = other.carinfoList;
    flightinfoList = other.flightinfoList;
    hotelinfoList = other.hotelinfoList;
    otherList = other.otherList;
    trainList = other.trainList;
    version = other.version;
    approvalflag = other.approvalflag;
    objectID = other.objectID;
    opinionresult = other.opinionresult;
    tasktype = other.tasktype;
    currenttime = other.currenttime;
    billrecordid = other.billrecordid;
    isProccessing = other.isProccessing;
    awaken = other.awaken;
    overbudgetflag = other.overbudgetflag;
    isZhitui = other.isZhitui;
    totalMoney = other.totalMoney;
    droppedLocalNodes = other.droppedLocalNodes;
    // The copy edits its own form row, which is otherwise the same row (its number, values and
    // amounts as they stand); the day groups point into the lists, so they are rebuilt.
    billSingleArea = other.billSingleArea ? other.billSingleArea->copyRecord() : nullptr;
    m_tbegindate = other.m_tbegindate;
    m_tenddate = other.m_tenddate;
    m_itineraryNodeList.reset();
    return *this;
}

ItineraryEntity ItineraryEntity::dataWithResponseData(const ResponseData &response)
{
    ItineraryEntity plan = BaseEntity::dataWithResponseData<ItineraryEntity>(response).value_or(ItineraryEntity());
    QJsonObject data = response.rspData.toObject();
    if (response.rspData.isArray())
        data = response.rspData.toArray().first().toObject();
    const QJsonObject inner = data.value(QStringLiteral("data")).toObject();
    QJsonValue columns = inner.value(QStringLiteral("columnInfo"));
    if (columns.isUndefined())
        columns = data.value(QStringLiteral("columnInfo"));
    const QJsonArray detail = inner.value(QStringLiteral("detail")).toArray();
    if (columns.isArray() && !columns.toArray().isEmpty() && !detail.isEmpty()) {
        QList<RQColumnInfoRef> fields;
        for (const QJsonValue &column : columns.toArray()) {
            auto field = std::make_shared<RQColumnInfo>();
            field->mapJsonDictionary(column.toObject());
            fields.append(field);
        }
        RQBillSingleAreaRef area = RQBillSingleArea::create();
        area->areaType = RQAreaCommonInfo::AreaTypeDetail;
        area->addColumnInfosFromArray(fields);
        area->upDateColumnInfosWithDictionary(detail.first().toObject().toVariantMap());
        plan.billSingleArea = area;
    }
    return plan;
}

void ItineraryEntity::setTbegindate(const QString &text)
{
    m_tbegindate = BaseTripEntity::parsedDate(text).dateString();
    if (m_tbegindate.isNull())
        m_tbegindate = QString(QLatin1String(""));
}

void ItineraryEntity::setTenddate(const QString &text)
{
    m_tenddate = BaseTripEntity::parsedDate(text).dateString();
    if (m_tenddate.isNull())
        m_tenddate = QString(QLatin1String(""));
}

RQDate ItineraryEntity::beginDate() const
{
    return BaseTripEntity::parsedDate(m_tbegindate);
}

RQDate ItineraryEntity::endDate() const
{
    return BaseTripEntity::parsedDate(m_tenddate);
}

QString ItineraryEntity::beginEndDateUI() const
{
    const QString pattern = QStringLiteral("yyyy.MM.dd");
    return QStringLiteral("%1 - %2").arg(beginDate().dateStringWithDateFormat(pattern), endDate().dateStringWithDateFormat(pattern));
}

bool ItineraryEntity::modifyTimeGreaterThan5Minutes() const
{
    const RQDate modified = BaseTripEntity::parsedDate(modifyTimeUI);
    if (!modified.hasDate())
        return false;
    return std::fabs(double(modified.date().secsTo(RQClock::now()))) > 300;
}

QString ItineraryEntity::billStatusName() const
{
    if (isProccessing)
        return modifyTimeGreaterThan5Minutes() ? QStringLiteral("处理失败") : QStringLiteral("处理中");
    return billStatusNameWithFinishFlag(finishflag, isLocalData);
}

QList<const BaseTripEntity *> ItineraryEntity::allEntityList() const
{
    QList<const BaseTripEntity *> nodes;
    for (const FlightsEntity &node : flightinfoList)
        nodes.append(&node);
    for (const HotelsEntity &node : hotelinfoList)
        nodes.append(&node);
    for (const CarEntity &node : carinfoList)
        nodes.append(&node);
    for (const TrainEntity &node : trainList)
        nodes.append(&node);
    for (const OtherEntity &node : otherList)
        nodes.append(&node);
    return nodes;
}

QList<BaseTripEntity *> ItineraryEntity::allMutableEntityList()
{
    m_itineraryNodeList.reset();
    QList<BaseTripEntity *> nodes;
    for (FlightsEntity &node : flightinfoList)
        nodes.append(&node);
    for (HotelsEntity &node : hotelinfoList)
        nodes.append(&node);
    for (CarEntity &node : carinfoList)
        nodes.append(&node);
    for (TrainEntity &node : trainList)
        nodes.append(&node);
    for (OtherEntity &node : otherList)
        nodes.append(&node);
    return nodes;
}

QList<const BaseTripEntity *> ItineraryEntity::allLocalEntityList() const
{
    QList<const BaseTripEntity *> nodes = allEntityList();
    nodes.removeIf([](const BaseTripEntity *node) { return !node->isLocalData; });
    return nodes;
}

QList<const BaseTripEntity *> ItineraryEntity::allServerEntityList() const
{
    QList<const BaseTripEntity *> nodes = allEntityList();
    nodes.removeIf([](const BaseTripEntity *node) { return node->isLocalData; });
    return nodes;
}

QList<const BaseTripEntity *> ItineraryEntity::allValidEntityList() const
{
    QList<const BaseTripEntity *> nodes = allEntityList();
    nodes.removeIf([](const BaseTripEntity *node) {
        if (node->isLocalData || node->useflag == QLatin1String("0"))
            return false;
        // A failed car order that may be sent again.
        const auto *car = dynamic_cast<const CarEntity *>(node);
        return !(car && node->useflag == QLatin1String("1") && car->status == 9);
    });
    return nodes;
}

void ItineraryEntity::addEntity(const BaseTripEntity &node)
{
    // Lists are replaced, and the day groups (which point into them) dropped.
    switch (TripNodeType(node.tripType())) {
    case TripNodeType::Flight:
        flightinfoList.append(static_cast<const FlightsEntity &>(node));
        break;
    case TripNodeType::Train:
        trainList.append(static_cast<const TrainEntity &>(node));
        break;
    case TripNodeType::Hotel:
        hotelinfoList.append(static_cast<const HotelsEntity &>(node));
        break;
    case TripNodeType::Car:
        carinfoList.append(static_cast<const CarEntity &>(node));
        break;
    case TripNodeType::Other:
        otherList.append(static_cast<const OtherEntity &>(node));
        break;
    default:
        return;
    }
    m_itineraryNodeList.reset();
}

namespace {
template<class T>
bool removeNode(QList<T> &list, const BaseTripEntity *node)
{
    for (qsizetype i = 0; i < list.size(); ++i) {
        if (&list.at(i) == node) {
            list.removeAt(i);
            return true;
        }
    }
    return false;
}
} // namespace

void ItineraryEntity::removeEntity(const BaseTripEntity *node)
{
    if (!node)
        return;
    bool removed = false;
    switch (TripNodeType(node->tripType())) {
    case TripNodeType::Flight: removed = removeNode(flightinfoList, node); break;
    case TripNodeType::Train: removed = removeNode(trainList, node); break;
    case TripNodeType::Hotel: removed = removeNode(hotelinfoList, node); break;
    case TripNodeType::Car: removed = removeNode(carinfoList, node); break;
    case TripNodeType::Other: removed = removeNode(otherList, node); break;
    default: break;
    }
    if (removed)
        m_itineraryNodeList.reset();
}

void ItineraryEntity::removeAllEntityList()
{
    carinfoList.clear();
    flightinfoList.clear();
    hotelinfoList.clear();
    otherList.clear();
    trainList.clear();
    m_itineraryNodeList.reset();
}

const QList<ItineraryNodeList> &ItineraryEntity::itineraryNodeList()
{
    if (!m_itineraryNodeList)
        sortItineraryNodeList();
    return *m_itineraryNodeList;
}

void ItineraryEntity::sortItineraryNodeList()
{
    // Each node's day is read once: reading a date costs far more than comparing two numbers,
    // and a plan of many nodes was compared (and its days read and written) over and over.
    struct DayGroup
    {
        ItineraryNodeList group;
        double seconds = 0;
        QList<std::pair<double, const BaseTripEntity *>> nodes;
    };
    QList<DayGroup> sides[2];
    QHash<QString, qsizetype> dayIndex[2];
    for (const BaseTripEntity *node : allEntityList()) {
        // The status first: it is read from the node's fields, the end date has to be parsed.
        const bool done = node->isCompelteNodeStatus() && node->isLaterCurrentDate();
        const int side = done ? 1 : 0;
        const RQDate begin = node->beginDate();
        const double seconds = begin.timeIntervalSince1970();
        // Grouped by the "yyyy-MM-dd" text of the day, as ItineraryNodeList::isEqualBeginDate compares.
        const QString day = begin.dateString();
        auto found = dayIndex[side].constFind(day);
        if (found == dayIndex[side].constEnd()) {
            DayGroup fresh;
            fresh.group.beginDate = begin;
            fresh.group.endDate = node->endDate();
            fresh.group.isCompelete = done;
            fresh.seconds = seconds;
            sides[side].append(fresh);
            found = dayIndex[side].insert(day, sides[side].size() - 1);
        }
        sides[side][found.value()].nodes.append({seconds, node});
    }
    QList<ItineraryNodeList> sorted;
    for (QList<DayGroup> &groups : sides) {
        std::stable_sort(groups.begin(), groups.end(), [](const DayGroup &a, const DayGroup &b) { return a.seconds < b.seconds; });
        for (DayGroup &day : groups) {
            std::stable_sort(day.nodes.begin(), day.nodes.end(),
                             [](const auto &a, const auto &b) { return a.first < b.first; });
            day.group.dataList.reserve(day.nodes.size());
            for (const auto &placed : std::as_const(day.nodes))
                day.group.dataList.append(placed.second);
            sorted.append(day.group);
        }
    }
    m_itineraryNodeList = sorted;
}

QList<const BaseTripEntity *> ItineraryEntity::entityListInNodeList()
{
    QList<const BaseTripEntity *> nodes;
    for (const ItineraryNodeList &group : itineraryNodeList())
        nodes.append(group.dataList);
    return nodes;
}

void ItineraryEntity::calculateTotalMoney()
{
    double sum = 0;
    for (const BaseTripEntity *node : allEntityList())
        sum += node->displayMoney();
    totalMoney = std::max(0.0, sum);
}

namespace {

// The day a node covers at its start (first) or its end (last) for the period bounds.
std::optional<RQDate> nodeBoundDay(const BaseTripEntity *node, bool first)
{
    RQDate day;
    switch (TripNodeType(node->tripType())) {
    case TripNodeType::Flight: {
        const auto *flight = static_cast<const FlightsEntity *>(node);
        day = BaseTripEntity::parsedDate(first ? flight->takeofftime : flight->landingtime);
        break;
    }
    case TripNodeType::Train:
        // `begintime` alone is often a time of day; the departure joins it to the day.
        day = static_cast<const TrainEntity *>(node)->beginDate();
        break;
    case TripNodeType::Hotel: {
        const auto *hotel = static_cast<const HotelsEntity *>(node);
        day = BaseTripEntity::parsedDate(first ? hotel->intime : hotel->outtime);
        break;
    }
    case TripNodeType::Car:
        day = BaseTripEntity::parsedDate(static_cast<const CarEntity *>(node)->gettime);
        break;
    case TripNodeType::Other:
        day = BaseTripEntity::parsedDate(static_cast<const OtherEntity *>(node)->begintime);
        break;
    default:
        return std::nullopt;
    }
    if (!day.hasDate())
        return std::nullopt;
    day.removeTime();
    return day;
}

std::optional<RQDate> boundDay(const QList<const BaseTripEntity *> &nodes, bool earliest)
{
    std::optional<RQDate> best;
    for (const BaseTripEntity *node : nodes) {
        const auto day = nodeBoundDay(node, earliest);
        if (!day)
            continue;
        if (!best || (earliest ? day->date() < best->date() : day->date() > best->date()))
            best = day;
    }
    return best;
}

} // namespace

std::optional<RQDate> ItineraryEntity::minDateWithNodeDataList(const QList<const BaseTripEntity *> &nodes)
{
    return boundDay(nodes, true);
}

std::optional<RQDate> ItineraryEntity::maxDateWithNodeDataList(const QList<const BaseTripEntity *> &nodes)
{
    return boundDay(nodes, false);
}

RQDate ItineraryEntity::earliestDateWithNewEntityList(const QList<const BaseTripEntity *> &newEntityList, int type) const
{
    const auto latestEnd = maxDateWithNodeDataList(allEntityList() + newEntityList);
    return RQDate::earliestDateWithLatestNodeDate(type, latestEnd.value_or(RQDate()), tbegindateValue());
}

RQDate ItineraryEntity::latestDateWithNewEntityList(const QList<const BaseTripEntity *> &newEntityList, int type) const
{
    const auto earliestStart = minDateWithNodeDataList(allEntityList() + newEntityList);
    return RQDate::latestDateWithEarliestNodeDate(type, earliestStart.value_or(RQDate()), tenddateValue());
}

std::optional<RQDate> ItineraryEntity::minDelayDate() const
{
    std::optional<RQDate> earliest;
    for (const BaseTripEntity *node : allEntityList()) {
        if (!node->isDelayFlag() || node->isMoveNodeFlag())
            continue;
        RQDate day = node->beginDate();
        if (!day.hasDate())
            continue;
        day.removeTime();
        if (!earliest || day.date() < earliest->date())
            earliest = day;
    }
    const RQDate begin = beginDate();
    if (earliest && begin.hasDate() && earliest->date() < begin.date())
        return earliest;
    return std::nullopt;
}

std::optional<RQDate> ItineraryEntity::maxDelayDate() const
{
    std::optional<RQDate> latest;
    for (const BaseTripEntity *node : allEntityList()) {
        if (!node->isDelayFlag() || node->isMoveNodeFlag())
            continue;
        RQDate day = node->endDate();
        if (!day.hasDate())
            continue;
        day.removeTime();
        if (!latest || day.date() > latest->date())
            latest = day;
    }
    const RQDate end = endDate();
    if (latest && end.hasDate() && latest->date() > end.date())
        return latest;
    return std::nullopt;
}

std::optional<std::pair<QString, QString>> ItineraryEntity::widenedPeriodWithNodeDataList(const QList<const BaseTripEntity *> &nodes) const
{
    const auto min = minDateWithNodeDataList(nodes);
    const auto max = maxDateWithNodeDataList(nodes);
    if (!min || !max)
        return std::nullopt;
    const RQDate begin = beginDate();
    const RQDate end = endDate();
    const RQDate newBegin = begin.hasDate() && begin.daysSinceDate(*min) < 1 ? begin : *min;
    const RQDate newEnd = !end.hasDate() || end.daysSinceDate(*max) < 0 ? *max : end;
    return std::pair{newBegin.dateString(), newEnd.dateString()};
}

std::optional<RQError> ItineraryEntity::updateItineraryTimeWithNodeDataList(const QList<const BaseTripEntity *> &nodes) const
{
    const auto period = widenedPeriodWithNodeDataList(nodes);
    if (!period)
        return std::nullopt;
    if (isLocalData)
        return TripDataBaseManager::updateDataBaseItineraryWithBillNumber(billnumber, period->first, period->second);
    return TripDataBaseManager::updateServerItineraryWithBillNumber(billnumber, period->first, period->second, std::nullopt, false);
}

std::optional<RQError> ItineraryEntity::updateItineraryWithNodeDataList(const QList<const BaseTripEntity *> &nodes, const QString &memo) const
{
    std::optional<std::pair<QString, QString>> period;
    if (canChangeTripBeginEndDate())
        period = widenedPeriodWithNodeDataList(nodes);
    if (isLocalData) {
        // The local row takes the reason with the dates it already holds when none are new.
        const QString begin = period ? period->first : m_tbegindate;
        const QString end = period ? period->second : m_tenddate;
        return TripDataBaseManager::updateDataBaseItineraryWithBillNumber(billnumber, begin, end, memo);
    }
    return TripDataBaseManager::updateServerItineraryWithBillNumber(
        billnumber, period ? std::optional<QString>(period->first) : std::nullopt,
        period ? std::optional<QString>(period->second) : std::nullopt, memo, false);
}

void ItineraryEntity::addUpdateItineraryEntityFromDataBase()
{
    if (isLocalData)
        return;
    const auto edit = TripDataBaseManager::dataItineraryUpdateEntityWithBillNumber(billnumber);
    if (!edit)
        return;
    if (!edit->tbegindateValue().isEmpty())
        m_tbegindate = edit->tbegindateValue();
    if (!edit->tenddateValue().isEmpty())
        m_tenddate = edit->tenddateValue();
    if (!edit->memo.isEmpty())
        memo = edit->memo;
}

RQColumnInfoRef ItineraryEntity::dimColumnInfo() const
{
    return billSingleArea ? billSingleArea->searchColumnInfoWithKey(QStringLiteral("detail_dimAccount")) : nullptr;
}

std::optional<QString> ItineraryEntity::dimdeptid() const
{
    const RQColumnInfoRef field = dimColumnInfo();
    return field ? std::optional<QString>(field->rightData.ID) : std::nullopt;
}

std::optional<QString> ItineraryEntity::dimdeptname() const
{
    const RQColumnInfoRef field = dimColumnInfo();
    return field ? std::optional<QString>(field->rightData.name) : std::nullopt;
}

void ItineraryEntity::updateDimDeptid(const QString &deptId, const QString &deptName)
{
    if (const RQColumnInfoRef field = dimColumnInfo()) {
        field->rightData.ID = deptId;
        field->rightData.name = deptName;
    }
}

void ItineraryEntity::updateDepartment(const DepartmentInfo &department)
{
    companyname = department.companyname;
    companycode = department.companyid;
    companyid = department.companyid;
    deptid = department.deptidValue();
    deptname = department.deptnameValue();
}

DepartmentInfo ItineraryEntity::departmentInfo() const
{
    const auto user = UserInfo::userInfo();
    DepartmentInfo department = user ? user->inUseDepartmentInfo() : DepartmentInfo();
    department.companyid = !companyid.isEmpty() ? companyid : (user ? user->corpid : QString());
    department.companyname = !companyname.isEmpty() ? companyname : (user ? user->corpname : QString());
    department.setDeptid(!deptid.isEmpty() ? deptid : (user ? user->depatementId : QString()));
    department.setDeptname(!deptname.isEmpty() ? deptname : (user ? user->depatementName : QString()));
    return department;
}

bool ItineraryEntity::containProcessingInTripOrNode() const
{
    if (isProccessing)
        return true;
    const auto nodes = allEntityList();
    return std::any_of(nodes.begin(), nodes.end(), [](const BaseTripEntity *node) { return node->isProccessing; });
}

bool ItineraryEntity::containDelayInLocalNodeData() const
{
    const auto nodes = allLocalEntityList();
    return std::any_of(nodes.begin(), nodes.end(), [](const BaseTripEntity *node) { return node->isDelayFlag(); });
}

bool ItineraryEntity::containLocalDataInItineraryNodeListList()
{
    if (isLocalData)
        return true;
    const auto nodes = entityListInNodeList();
    return std::any_of(nodes.begin(), nodes.end(), [](const BaseTripEntity *node) { return node->isLocalData; });
}

// ---- rules ----

std::optional<RQError> ItineraryEntity::canSubmitDataNeedPermission(bool needPermission)
{
    Q_UNUSED(needPermission)
    if (isGaiQianDelay())
        return std::nullopt;
    if (itineraryNodeList().isEmpty())
        return RQError::errorWithCode(-1, QStringLiteral("没有节点可以提交"));
    if (isAllNodeCanceled())
        return RQError::errorWithCode(-1, QStringLiteral("当前所有节点无效"));
    return std::nullopt;
}

bool ItineraryEntity::isAllNodeCanceled()
{
    for (const BaseTripEntity *node : entityListInNodeList()) {
        if (node->isLocalData || !node->isCancelUseFlagType())
            return false;
    }
    return true;
}

std::optional<RQError> ItineraryEntity::canCompleteTrip() const
{
    for (const BaseTripEntity *node : allEntityList()) {
        if (!node->isLocalData && node->approvalflag == 0)
            return RQError::errorWithCode(-1, QStringLiteral("服务端存在未完成的行程节点数据,请到PC端完成操作"));
        if (auto error = node->canCompelteNode())
            return error;
    }
    return std::nullopt;
}

std::optional<RQError> ItineraryEntity::canCloseTrip() const
{
    for (const BaseTripEntity *node : allEntityList()) {
        if (!node->canCloseNodeStatus())
            return RQError::errorWithCode(-1, QStringLiteral("存在不能结束的行程"));
    }
    return std::nullopt;
}

bool ItineraryEntity::canChangeTripBeginEndDate() const
{
    if (isLocalData)
        return true;
    if (approvalflag == 2 || finishflag != 3)
        return false;
    return !isZhitui;
}

bool ItineraryEntity::isCanCancelGaiqianStatusWithEntity(const BaseTripEntity &node) const
{
    if (finishflag != 3 && !isGaiQianDelay())
        return false;
    if (const auto *flight = dynamic_cast<const FlightsEntity *>(&node))
        return flight->status == 50301;
    if (const auto *train = dynamic_cast<const TrainEntity *>(&node))
        return train->orderstatus == 7;
    return false;
}

int ItineraryEntity::delegateTaskType() const
{
    if (reqUserId.isEmpty() || createrId.isEmpty() || reqUserId == createrId)
        return 0;
    const auto user = UserInfo::userInfo();
    const QString employeeId = user && !user->employeeId.isNull() ? user->employeeId : QString(QLatin1String(""));
    if (createrId == employeeId)
        return 1;
    if (reqUserId == employeeId)
        return 2;
    return 0;
}

bool ItineraryEntity::isMyself() const
{
    if (isLocalData)
        return true;
    if (loginname == BaseTripEntity::signedInLoginName())
        return true;
    return isDelegateTask();
}

#include "moc_ItineraryEntity.cpp"
