#include "TravelBookingCommonFunction.h"

#include "FailedTripOrNodeEntity.h"
#include "RQCheckResultList.h"
#include "RQDictionary.h"
#include "RQHTTPRequestTravel.h"
#include "RQHUDPrompt.h"
#include "TripDataBaseManager.h"
#include "TripPromptAlert.h"
#include "UserInfo.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QPointer>

namespace {

const QString kCheckingText = QStringLiteral("校验数据中...");

RQError ruleError(const QString &text)
{
    return RQError::errorWithErrorInf(text);
}

QStringList splitIds(const QString &text)
{
    return text.split(QLatin1Char(','), Qt::SkipEmptyParts);
}

bool shareAnId(const QStringList &a, const QStringList &b)
{
    for (const QString &id : a) {
        if (b.contains(id))
            return true;
    }
    return false;
}

qint64 dayNumber(const RQDate &date)
{
    return date.hasDate() ? date.dateStringWithDateFormat(QStringLiteral("yyyyMMdd")).toLongLong() : 0;
}

// Start and end day of a node; the end is the start for every kind but a hotel.
std::pair<qint64, qint64> nodeDays(const BaseTripEntity &node)
{
    qint64 begin = 0;
    qint64 end = -1;
    switch (node.tripType()) {
    case 1:
        begin = TravelBookingCommonFunction::dayNumberWithDateString(static_cast<const FlightsEntity &>(node).flightdateValue());
        break;
    case 2:
        begin = dayNumber(static_cast<const TrainEntity &>(node).beginDate());
        break;
    case 4:
        begin = TravelBookingCommonFunction::dayNumberWithDateString(static_cast<const HotelsEntity &>(node).intime);
        end = TravelBookingCommonFunction::dayNumberWithDateString(static_cast<const HotelsEntity &>(node).outtime);
        break;
    case 8:
        begin = TravelBookingCommonFunction::dayNumberWithDateString(static_cast<const CarEntity &>(node).gettime);
        break;
    case 16:
        begin = TravelBookingCommonFunction::dayNumberWithDateString(static_cast<const OtherEntity &>(node).begintime);
        break;
    default:
        break;
    }
    return {begin, end < 0 ? begin : end};
}

bool isCarriedOut(qint64 finishflag, qint64 approvalflag)
{
    return finishflag == 2 || approvalflag == 2;
}

// The code of a node outside or inside a range on a trip of these flags.
int periodCode(bool outside, qint64 finishflag, qint64 approvalflag, bool localTrip, const BaseTripEntity &node)
{
    if (isCarriedOut(finishflag, approvalflag) && TravelBookingCommonFunction::modelValueForKey(QStringLiteral("delayflag"), node) == QLatin1String("1"))
        return 4;
    if (!outside)
        return 0;
    if (isCarriedOut(finishflag, approvalflag))
        return 3;
    if (finishflag == 6 && !localTrip && approvalflag == 1)
        return 2;
    return 1;
}

QList<TripDataBaseManager::NodeRef> storedNodesLike(const BaseTripEntity &node)
{
    QList<TripDataBaseManager::NodeRef> nodes;
    const auto user = UserInfo::userInfo();
    if (!user || user->ID.isEmpty())
        return nodes;
    const QVariantList rows = TripDataBaseManager::dataWithTableName(TripDataBaseManager::tableNameWithTripType(node.tripType()),
                                                                     QStringLiteral("usernames"), user->ID);
    for (const QVariant &value : rows) {
        const QVariantMap row = value.toMap();
        TripDataBaseManager::NodeRef stored = TripDataBaseManager::tripEntityWithTripType(node.tripType());
        if (!stored)
            continue;
        QVariantMap fields = row;
        BaseEntity::removeAllObjectID(fields);
        fields.remove(QStringLiteral("objectID"));
        stored->mapJsonDictionary(QJsonObject::fromVariantMap(fields));
        stored->objectID = row.value(QStringLiteral("objectID")).toString();
        stored->isLocalData = true;
        nodes.append(stored);
    }
    return nodes;
}

bool sameNode(const BaseTripEntity &a, const BaseTripEntity &b)
{
    return !a.objectID.isEmpty() && a.objectID == b.objectID;
}

QString trainStart(const TrainEntity &train)
{
    return RQDate::dateWithDoBestRecognizedDateString(train.trainstartdate + train.begintime).dateStringWithDateFormat(QStringLiteral("yyyyMMddHHmmss"));
}

QString jsonText(const QJsonArray &array)
{
    return QString::fromUtf8(QJsonDocument(array).toJson(QJsonDocument::Compact));
}

QString signedInRank()
{
    const auto user = UserInfo::userInfo();
    return user ? user->rank : QString();
}

} // namespace

qint64 TravelBookingCommonFunction::dayNumberWithDateString(const QString &text)
{
    return dayNumber(RQDate::dateWithBestRecognizedDateStringIfAny(text));
}

QString TravelBookingCommonFunction::modelValueForKey(const QString &key, const BaseTripEntity &node)
{
    switch (node.tripType()) {
    case 1:
    case 2:
    case 4:
    case 8:
    case 16:
        return node.archive().value(key).toString();
    default:
        return QStringLiteral("");
    }
}

bool TravelBookingCommonFunction::delayOrNotWithTBegin(qint64 tBegin, qint64 tEnd, const BaseTripEntity &node)
{
    const auto [begin, end] = nodeDays(node);
    return !(begin >= tBegin && end <= tEnd);
}

int TravelBookingCommonFunction::checkDelayWithItineraryEntity(const ItineraryEntity *trip, const BaseTripEntity *node,
                                                               const CodeBlock &block)
{
    if (!trip || !node) {
        if (block)
            block(true, 0, std::nullopt);
        return 0;
    }
    const bool outside = delayOrNotWithTBegin(dayNumberWithDateString(trip->tbegindateValue()),
                                              dayNumberWithDateString(trip->tenddateValue()), *node);
    const int code = periodCode(outside, trip->finishflag, trip->approvalflag, trip->isLocalData, *node);
    if (code != 4 && block)
        block(true, code, std::nullopt);
    return code;
}

void TravelBookingCommonFunction::checkDelayWithTBeginDate(const QString &tBeginDate, const QString &tEndDate,
                                                           const ItineraryEntity *trip, bool localTrip, const BaseTripEntity *node,
                                                           const CodeBlock &block)
{
    if (!block)
        return;
    if (!trip || !node) {
        block(true, 0, std::nullopt);
        return;
    }
    Q_UNUSED(localTrip)
    // Unlike the check on the trip's own dates, only the finish flag and the trip's own mark count
    // here, and a node inside the range is always 0.
    int code = 0;
    if (delayOrNotWithTBegin(dayNumberWithDateString(tBeginDate), dayNumberWithDateString(tEndDate), *node)) {
        if (trip->finishflag == 2)
            code = modelValueForKey(QStringLiteral("delayflag"), *node) == QLatin1String("1") ? 4 : 3;
        else if (trip->finishflag == 6 && !trip->isLocalData)
            code = 2;
        else
            code = 1;
    }
    block(true, code, std::nullopt);
}

bool TravelBookingCommonFunction::canNewTripItemWithModelInformation(const BaseTripEntity &node)
{
    if (!node.isLocalData)
        return true;
    switch (node.tripType()) {
    case 1: {
        const auto &flight = static_cast<const FlightsEntity &>(node);
        if (flight.isChinaOutFlight())
            return true;
        const QStringList ids = splitIds(flight.idnumber);
        for (const auto &stored : storedNodesLike(node)) {
            const auto &row = static_cast<const FlightsEntity &>(*stored);
            if (sameNode(row, flight) || !shareAnId(splitIds(row.idnumber), ids))
                continue;
            if (row.flightnumString() == flight.flightnumString() && row.flightdateValue() == flight.flightdateValue()
                && row.takeofftime == flight.takeofftime && row.landingtime == flight.landingtime)
                return false;
        }
        return true;
    }
    case 4: {
        const auto &hotel = static_cast<const HotelsEntity &>(node);
        const QStringList ids = splitIds(hotel.idcard);
        for (const auto &stored : storedNodesLike(node)) {
            const auto &row = static_cast<const HotelsEntity &>(*stored);
            if (sameNode(row, hotel))
                continue;
            for (const PassengerEntity &guest : row.guestinfoarray) {
                if (ids.contains(guest.passengerID()) && row.citycode == hotel.citycode && row.intime == hotel.intime
                    && row.outtime == hotel.outtime)
                    return false;
            }
        }
        return true;
    }
    case 2: {
        const auto &train = static_cast<const TrainEntity &>(node);
        const QStringList ids = splitIds(train.idcard);
        const bool booked = train.rflag == QLatin1String("N");
        for (const auto &stored : storedNodesLike(node)) {
            const auto &row = static_cast<const TrainEntity &>(*stored);
            if (sameNode(row, train) || !shareAnId(splitIds(row.idcard), ids))
                continue;
            const bool sameStart = booked ? trainStart(row) == trainStart(train) : row.begintime == train.begintime;
            if (row.trainnumber == train.trainnumber && sameStart)
                return false;
        }
        return true;
    }
    default:
        return true;
    }
}

bool TravelBookingCommonFunction::checkLocalExistTripEntity(const BaseTripEntity &node)
{
    if (node.tripType() != 1 && node.tripType() != 2)
        return false;
    if (canNewTripItemWithModelInformation(node))
        return false;
    if (node.tripType() == 1) {
        RQHUDPrompt::showText(QStringLiteral("%1 已存在相同航班的飞机节点!").arg(static_cast<const FlightsEntity &>(node).flightdateValue()));
    } else {
        const auto &train = static_cast<const TrainEntity &>(node);
        if (train.rflag != QLatin1String("N"))
            RQHUDPrompt::showText(QStringLiteral("%1 已有相同车次的火车节点!").arg(train.beginDate().dateString()));
    }
    return true;
}

void TravelBookingCommonFunction::checkServerExistTripEntity(const BaseTripEntity &node, const QObject *context, const ExistBlock &block)
{
    checkServerExistTripEntities({&node}, context, block);
}

void TravelBookingCommonFunction::checkServerExistTripEntities(const QList<const BaseTripEntity *> &nodes, const QObject *context,
                                                               const ExistBlock &block)
{
    // One question for all the nodes of a booking (one per traveller), all of one kind.
    QJsonArray entries;
    QString key;
    for (const BaseTripEntity *each : nodes) {
        const BaseTripEntity &node = *each;
        // Keys whose value is missing are left out, not sent as "".
        auto entry = [&node](std::initializer_list<std::pair<QString, QString>> values) {
            QJsonObject object;
            for (const auto &[name, value] : values)
                RQDictionary::setObjectOrNilObject(object, value, name);
            if (!node.ID.isEmpty())
                object.insert(QStringLiteral("id"), node.ID);
            return object;
        };
        switch (node.tripType()) {
        case 1: {
            const auto &flight = static_cast<const FlightsEntity &>(node);
            key = QStringLiteral("flightinfo");
            for (const QString &id : splitIds(flight.idnumber))
                entries.append(entry({{QStringLiteral("idnumber"), id}, {QStringLiteral("flightnum"), flight.flightnum},
                                      {QStringLiteral("flightdate"), flight.flightdateValue()}}));
            break;
        }
        case 2: {
            const auto &train = static_cast<const TrainEntity &>(node);
            key = QStringLiteral("traininfo");
            for (const QString &id : splitIds(train.idcard))
                entries.append(entry({{QStringLiteral("idcard"), id}, {QStringLiteral("trainnumber"), train.trainCodeDescription()},
                                      {QStringLiteral("begintime"), train.begintime}}));
            break;
        }
        case 4: {
            const auto &hotel = static_cast<const HotelsEntity &>(node);
            key = QStringLiteral("hotelinfo");
            for (const PassengerEntity &guest : hotel.guestinfoarray)
                entries.append(entry({{QStringLiteral("idcard"), guest.passengerID()}, {QStringLiteral("intime"), hotel.intime},
                                      {QStringLiteral("cityCode"), hotel.citycode}, {QStringLiteral("outtime"), hotel.outtime}}));
            break;
        }
        default:
            break;
        }
    }
    if (key.isEmpty()) {
        if (block)
            block(true, false, std::nullopt);
        return;
    }
    RQHTTPRequestTravel::checkTripItemExist({{key, jsonText(entries)}}, context,
                                            [block](bool success, const ResponseData &, const RQError &error) {
                                                if (!success) {
                                                    RQHUDPrompt::showText(error.domain());
                                                    if (block)
                                                        block(false, true, std::nullopt);
                                                    return;
                                                }
                                                if (block)
                                                    block(true, false, std::nullopt);
                                            });
}

void TravelBookingCommonFunction::checkExistTripEntity(const BaseTripEntity &node, const QObject *context, const ExistBlock &block)
{
    if (checkLocalExistTripEntity(node)) {
        if (block)
            block(true, true, std::nullopt);
        return;
    }
    checkServerExistTripEntity(node, context, block);
}

void TravelBookingCommonFunction::checkOverStandardWithCheckInformations(const QList<RQCheckInfo> &items, const QObject *context,
                                                                         const ResultsBlock &block)
{
    RQHTTPRequestTravel::requestCotrolStandardsValidateCheckInfoArray(
        items, context, [items, block](bool success, const ResponseData &response, const RQError &error) {
            if (!success) {
                RQHUDPrompt::showText(error.domain());
                if (block)
                    block(false, {}, error);
                return;
            }
            QList<RQCheckResult> rows = BaseEntityList::dataWithResponseData<RQCheckResultList>(response).dataList;
            const RQError broken = ruleError(QStringLiteral("服务器返回数据异常"));
            if (rows.isEmpty()) {
                RQHUDPrompt::showText(broken.domain());
                if (block)
                    block(false, {}, broken);
                return;
            }
            for (RQCheckResult &row : rows) {
                const int flag = row.flag.toInt();
                if (flag == 0) {
                    row.checkType = 0;
                } else if (flag == 1) {
                    bool numeric = false;
                    const int index = row.index.toInt(&numeric);
                    // A row that names no item sent cannot be judged: the reply is broken.
                    if (!numeric || index < 0 || index >= items.size()) {
                        RQHUDPrompt::showText(broken.domain());
                        if (block)
                            block(false, {}, broken);
                        return;
                    }
                    if (row.isSubmit.toInt() == 0 && !row.isSubmit.isEmpty()) {
                        RQHUDPrompt::showText(QStringLiteral("您的订单已超标，不能提交"));
                        return;
                    }
                    const RQCheckInfo &item = items.at(index);
                    row.checkType = item.overrankflag == QLatin1String("1") && !item.overmemo.isEmpty() ? 2 : 1;
                } else {
                    row.checkType = 1;
                }
            }
            if (block)
                block(true, rows, std::nullopt);
        });
}

void TravelBookingCommonFunction::checkOverStandardWithTheTripEntity(const BaseTripEntity &node, const QString &budgetDeptid,
                                                                     const QString &travellerRank, const QObject *context,
                                                                     const CodeBlock &block)
{
    if (node.tripType() == 16) {
        if (block)
            block(true, 0, std::nullopt);
        return;
    }
    const QString rank = travellerRank.isEmpty() ? signedInRank() : travellerRank;
    const QList<RQCheckInfo> items = RQCheckInfo::checkInfosWithTripEntitys({&node}, {rank.isNull() ? QStringLiteral("") : rank}, budgetDeptid);
    RQHTTPRequestTravel::requestCotrolStandardsValidateCheckInfoArray(
        items, context, [items, block](bool success, const ResponseData &response, const RQError &error) {
            // A failed check never lets a booking through as within the standard.
            if (!success) {
                RQHUDPrompt::showText(error.domain());
                if (block)
                    block(false, 0, error);
                return;
            }
            const QList<RQCheckResult> rows = BaseEntityList::dataWithResponseData<RQCheckResultList>(response).dataList;
            if (rows.isEmpty()) {
                RQHUDPrompt::showText(QStringLiteral("服务器返回数据异常"));
                return;
            }
            const RQCheckResult &row = rows.first();
            if (row.flag.toInt() != 1) {
                if (block)
                    block(true, 0, std::nullopt);
                return;
            }
            if (row.isSubmit.toInt() == 0 && !row.isSubmit.isEmpty()) {
                RQHUDPrompt::showText(QStringLiteral("您的订单已超标，不能提交"));
                return;
            }
            const RQCheckInfo &item = items.first();
            if (block)
                block(true, item.overrankflag == QLatin1String("1") && !item.overmemo.isEmpty() ? 2 : 1, std::nullopt);
        });
}

void TravelBookingCommonFunction::checkLocalProccessingTripIfExistInServerWithResponseBlock(const QObject *context,
                                                                                           const GuardBlock &block)
{
    QList<ItineraryEntity> processing;
    for (ItineraryEntity trip : TripDataBaseManager::itineraryEntityList()) {
        if (trip.containProcessingInTripOrNode()) {
            trip.isLocalData = true;
            processing.append(trip);
        }
    }
    FailedTripOrNodeEntity::checkExistItineraryEntityArray(processing, false, context,
                                                           [block](int, const std::optional<RQError> &error) {
                                                               if (block)
                                                                   block(true, error);
                                                           });
}

namespace {

struct BookingRun {
    ItineraryEntity trip;
    std::shared_ptr<BaseTripEntity> node;
    QString rank;
    QString budgetDeptid;
    QPointer<const QObject> guard;
    bool tied = false;
    const QObject *context = nullptr;
    bool widen = false;
    TravelBookingCommonFunction::StoredBlock block;
    TravelBookingCommonFunction::ReasonBlock reasonTaken;

    bool gone() const { return tied && !guard; }
    void finish(bool stored, const std::optional<RQError> &error) const
    {
        if (!gone() && block)
            block(stored, error);
    }
};
using BookingRunRef = std::shared_ptr<BookingRun>;

void storeBooking(const BookingRunRef &run)
{
    if (run->gone())
        return;
    ItineraryEntity &trip = run->trip;
    std::optional<RQError> error;
    const bool newLocalTrip = trip.isLocalData && (trip.billnumber.isEmpty() || !TripDataBaseManager::dataItineraryEntityWithBillNumber(trip.billnumber));
    if (newLocalTrip) {
        if (trip.billnumber.isEmpty())
            trip.billnumber = BaseEntity::createBillNumber();
        trip.addEntity(*run->node);
        error = TripDataBaseManager::createDataBaseWithItineraryEntity(trip);
    } else {
        error = TripDataBaseManager::insertDataBaseNodeWithBillNumber(trip.billnumber, *run->node, true);
    }
    if (!error && run->widen)
        error = trip.updateItineraryTimeWithNodeDataList({run->node.get()});
    if (error) {
        RQHUDPrompt::showText(error->domain());
        run->finish(false, error);
        return;
    }
    RQHUDPrompt::dismiss();
    run->finish(true, std::nullopt);
}

void checkStandard(const BookingRunRef &run)
{
    if (run->gone())
        return;
    TravelBookingCommonFunction::checkOverStandardWithTheTripEntity(
        *run->node, run->budgetDeptid, run->rank, run->context, [run](bool success, int checkType, const std::optional<RQError> &error) {
            if (!success) {
                run->finish(false, error);
                return;
            }
            if (checkType == 1) {
                TripPromptAlert::askBookingReason(1, run->context, [run](const QString &reason) {
                                               run->node->overrankflag = QStringLiteral("1");
                                               run->node->overmemo = reason;
                                               if (run->reasonTaken && !run->gone())
                                                   run->reasonTaken(1, reason);
                                               RQHUDPrompt::showLoading(kCheckingText);
                                               storeBooking(run);
                                           });
                return;
            }
            if (checkType == 0) {
                run->node->overrankflag = QStringLiteral("0");
                run->node->overmemo = QStringLiteral("");
            }
            storeBooking(run);
        });
}

} // namespace

void TravelBookingCommonFunction::saveNodeWithBookingRules(ItineraryEntity trip, std::shared_ptr<BaseTripEntity> node,
                                                           const QString &travellerRank, const QString &budgetDeptid,
                                                           const QObject *context, const StoredBlock &block,
                                                           const ReasonBlock &reasonTaken)
{
    if (!node) {
        if (block)
            block(false, ruleError(QStringLiteral("节点数据不能为空")));
        return;
    }
    auto run = std::make_shared<BookingRun>();
    run->trip = std::move(trip);
    run->node = std::move(node);
    run->node->isLocalData = true;
    run->rank = travellerRank;
    run->budgetDeptid = budgetDeptid;
    run->guard = context;
    run->tied = context != nullptr;
    run->context = context;
    run->block = block;
    run->reasonTaken = reasonTaken;

    if (checkLocalExistTripEntity(*run->node)) {
        QString text = QStringLiteral("已存在相同节点");
        if (run->node->tripType() == 1)
            text = QStringLiteral("%1 已存在相同航班的飞机节点!").arg(static_cast<const FlightsEntity &>(*run->node).flightdateValue());
        run->finish(false, ruleError(text));
        return;
    }
    const int code = checkDelayWithItineraryEntity(&run->trip, run->node.get(), {});
    switch (code) {
    case 1:
    case 2:
        TripPromptAlert::ask(QStringLiteral("tripPeriodAlert"), QStringLiteral("行程提醒"),
                             QStringLiteral("节点已超出当前行程单日期，是否修改行程单日期？"), QStringLiteral("否"), QStringLiteral("是"),
                             context, [run, code](bool yes) {
                                 if (!yes) {
                                     run->finish(false, std::nullopt);
                                     return;
                                 }
                                 run->widen = code == 1;
                                 RQHUDPrompt::showLoading(kCheckingText);
                                 checkStandard(run);
                             });
        return;
    case 3:
        TripPromptAlert::askBookingReason(0, context, [run](const QString &reason) {
                                       run->node->delayflag = QStringLiteral("1");
                                       run->node->delaymemo = reason;
                                       if (run->reasonTaken && !run->gone())
                                           run->reasonTaken(0, reason);
                                       RQHUDPrompt::showLoading(kCheckingText);
                                       checkStandard(run);
                                   });
        return;
    default:
        checkStandard(run);
        return;
    }
}
