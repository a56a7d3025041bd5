#pragma once

#include "ItineraryEntity.h"
#include "RQCheckInfo.h"
#include "RQCheckResult.h"

#include <QObject>
#include <functional>
#include <memory>
#include <optional>

// The rules every booking passes before it becomes a trip node: the trip period, the local and
// server duplicate, the travel standard and the resubmit guard. No state; each rule reads the
// trip, the node and the trip store as they are now, shows its own messages through the HUD and
// answers on the GUI thread. A rule that stops after its own message does not answer.
class TravelBookingCommonFunction
{
public:
    using Error = std::optional<RQError>;
    using CodeBlock = std::function<void(bool success, int code, const Error &error)>;
    using ExistBlock = std::function<void(bool success, bool exists, const Error &error)>;
    using ResultsBlock = std::function<void(bool success, const QList<RQCheckResult> &results, const Error &error)>;
    using GuardBlock = std::function<void(bool success, const Error &error)>;
    using StoredBlock = std::function<void(bool stored, const Error &error)>;

    // ---- trip period: 0 inside (or no trip / no node), 1 outside and the dates may widen,
    // 2 outside a submitted server trip (finishflag 6, approvalflag 1), 3 outside a trip being
    // carried out (finishflag 2 or approvalflag 2), 4 the node is already flagged as delayed on
    // such a trip (answered by the return value only). A date that cannot be read is missing.
    static int checkDelayWithItineraryEntity(const ItineraryEntity *trip, const BaseTripEntity *node, const CodeBlock &block);
    // Days as yyyyMMdd numbers.
    static bool delayOrNotWithTBegin(qint64 tBegin, qint64 tEnd, const BaseTripEntity &node);
    static void checkDelayWithTBeginDate(const QString &tBeginDate, const QString &tEndDate, const ItineraryEntity *trip,
                                         bool localTrip, const BaseTripEntity *node, const CodeBlock &block);
    // The node's value of a field for the five node kinds; the empty text otherwise.
    static QString modelValueForKey(const QString &key, const BaseTripEntity &node);
    // yyyyMMdd of a date text; 0 when it cannot be read.
    static qint64 dayNumberWithDateString(const QString &text);

    // ---- duplicates ----
    static void checkExistTripEntity(const BaseTripEntity &node, const QObject *context, const ExistBlock &block);
    static bool checkLocalExistTripEntity(const BaseTripEntity &node);
    static bool canNewTripItemWithModelInformation(const BaseTripEntity &node);
    static void checkServerExistTripEntity(const BaseTripEntity &node, const QObject *context, const ExistBlock &block);
    // The same question for several nodes of one kind (a booking's one node per traveller) in
    // one request.
    static void checkServerExistTripEntities(const QList<const BaseTripEntity *> &nodes, const QObject *context,
                                             const ExistBlock &block);

    // ---- travel standard ----
    static void checkOverStandardWithCheckInformations(const QList<RQCheckInfo> &items, const QObject *context, const ResultsBlock &block);
    // One node, checked for its traveller's rank (the signed-in user's when the traveller has none).
    static void checkOverStandardWithTheTripEntity(const BaseTripEntity &node, const QString &budgetDeptid, const QString &travellerRank,
                                                   const QObject *context, const CodeBlock &block);

    // ---- resubmit guard over the processing local trips ----
    static void checkLocalProccessingTripIfExistInServerWithResponseBlock(const QObject *context, const GuardBlock &block);

    // ---- one booking into a trip, as the booking screens run it: the local duplicate, the trip
    // period ("行程提醒" when the node lies outside; a delay reason on a trip being carried out), the
    // travel standard (a reason when it is exceeded), then the node is stored for the trip: a new
    // local trip is created with it, an existing one gets it, and "是" widens its dates. Answers
    // (true) when stored, (false, error) after a refusal whose text was shown, (false, none) when
    // the user declined.
    static void saveNodeWithBookingRules(ItineraryEntity trip, std::shared_ptr<BaseTripEntity> node, const QString &travellerRank,
                                         const QString &budgetDeptid, const QObject *context, const StoredBlock &block);
};
