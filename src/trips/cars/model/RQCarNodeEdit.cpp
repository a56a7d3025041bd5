/*
 * Saves a new or changed car node of a trip plan. replaceLocalNode and addNode write the plan
 * first and the node second inside one store transaction, so an error in either step undoes both.
 * updateServerNode posts the node and writes to the device store only after the server's success.
 * The outcome is an optional RQError, empty on success.
 */
#include "RQCarNodeEdit.h"

#include "CoreDataManager.h"
#include "RQHTTPRequestTravel.h"
#include "TripDataBaseManager.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace {

// Turns a null string into an empty one, so that an empty text is passed on rather than a missing
// value.
QString text(const QString &value)
{
    return value.isNull() ? QStringLiteral("") : value;
}

} // namespace

// Falls back to the plan's own dates when no widened period can be had. left(10) keeps the day
// part of a longer date text; an empty date stays empty, which the callers test before storing.
std::pair<QString, QString> RQCarNodeEdit::periodWithNode(const ItineraryEntity &trip, const CarEntity &node, bool widen)
{
    if (widen) {
        if (const auto period = trip.widenedPeriodWithNodeDataList({&node}))
            return *period;
    }
    return {trip.tbegindateValue().left(10), trip.tenddateValue().left(10)};
}

std::optional<RQError> RQCarNodeEdit::replaceLocalNode(const ItineraryEntity &trip, CarEntity &node, bool widen)
{
    const QString billNumber = trip.billnumber;
    // The bill number finds the plan and objectID the stored row to replace, so neither may be
    // empty.
    if (billNumber.isEmpty() || node.objectID.isEmpty())
        return RQError::errorWithErrorInf(QStringLiteral("保存失败"));
    // A device node of a server plan has no plan row on the device: the plan's dates go into its
    // stored edit (widening only), beside the node.
    if (trip.isLocalData && !TripDataBaseManager::dataItineraryEntityWithBillNumber(billNumber))
        return RQError::errorWithErrorInf(QStringLiteral("行程规划单不存在"));
    const auto period = periodWithNode(trip, node, widen);
    const QString begin = period.first;
    const QString end = period.second;
    // Copied up front: it names the row to replace and goes back into the node if the transaction
    // fails.
    const QString objectID = node.objectID;
    std::optional<RQError> error;
    const bool saved = CoreDataManager::sharedInstance()->performTransaction([&] {
        // A local plan's row is updated whenever both dates are known, a server plan's stored edit
        // only when widen is set as well. In the remaining cases the node alone is replaced.
        if (trip.isLocalData && !begin.isEmpty() && !end.isEmpty()) {
            error = trip.memo.isEmpty() ? TripDataBaseManager::updateDataBaseItineraryWithBillNumber(billNumber, begin, end)
                                        : TripDataBaseManager::updateDataBaseItineraryWithBillNumber(billNumber, begin, end, trip.memo);
        } else if (!trip.isLocalData && widen && !begin.isEmpty() && !end.isEmpty()) {
            error = TripDataBaseManager::updateServerItineraryWithBillNumber(billNumber, begin, end, std::nullopt, false);
        }
        if (error)
            return false;
        // The assignment keeps the error for the caller, and its negation tells the transaction
        // how to end: an empty optional gives true, an error gives false.
        return !(error = TripDataBaseManager::replaceDataBaseNodeWithObjectID(objectID, billNumber, node));
    });
    if (!saved) {
        // The node keeps the store id it had: nothing was written.
        node.objectID = objectID;
        // The general text covers a transaction that fails although neither step reported an
        // error.
        return error.value_or(RQError::errorWithErrorInf(QStringLiteral("保存失败")));
    }
    return std::nullopt;
}

// Takes the plan's dates as they stand and, unlike replaceLocalNode, does no widening itself. With
// writePlan the caller must already have set the dates to be stored.
std::optional<RQError> RQCarNodeEdit::addNode(const ItineraryEntity &trip, CarEntity &node, bool writePlan)
{
    const QString billNumber = trip.billnumber;
    if (billNumber.isEmpty())
        return RQError::errorWithErrorInf(QStringLiteral("保存失败"));
    const QString begin = trip.tbegindateValue().left(10);
    const QString end = trip.tenddateValue().left(10);
    const QString objectID = node.objectID;
    std::optional<RQError> error;
    const bool saved = CoreDataManager::sharedInstance()->performTransaction([&] {
        if (writePlan && !begin.isEmpty() && !end.isEmpty()) {
            // A local plan's memo is passed even when empty; for a server plan an empty memo goes
            // as nullopt.
            if (trip.isLocalData)
                error = TripDataBaseManager::updateDataBaseItineraryWithBillNumber(billNumber, begin, end, text(trip.memo));
            else
                error = TripDataBaseManager::updateServerItineraryWithBillNumber(
                    billNumber, begin, end, trip.memo.isEmpty() ? std::nullopt : std::optional<QString>(trip.memo), false);
        }
        if (error)
            return false;
        return !(error = TripDataBaseManager::insertDataBaseNodeWithBillNumber(billNumber, node, true));
    });
    if (!saved) {
        // Puts back the id from before the insert, so the node does not carry one for a row that
        // was never stored.
        node.objectID = objectID;
        return error.value_or(RQError::errorWithErrorInf(QStringLiteral("保存失败")));
    }
    return std::nullopt;
}

QVariantMap RQCarNodeEdit::updateTripPlanParameters(const ItineraryEntity &trip, const CarEntity &node)
{
    QJsonObject sent = node.jsonDictionary();
    // The id belongs to the device's store, so it is left out of what the server gets.
    sent.remove(QStringLiteral("objectID"));
    QVariantMap parameters;
    parameters.insert(QStringLiteral("billnumber"), text(trip.billnumber));
    parameters.insert(QStringLiteral("billmainid"), text(trip.billmainid));
    parameters.insert(QStringLiteral("carinfo"), QString::fromUtf8(QJsonDocument(QJsonArray{sent}).toJson(QJsonDocument::Compact)));
    return parameters;
}

void RQCarNodeEdit::updateServerNode(const ItineraryEntity &trip, const CarEntity &node, bool widen, bool reasonChanged,
                                     const QObject *context, DoneBlock block)
{
    // Worked out before the request, and captured by value below, because trip and node are
    // references that may be gone when the reply arrives.
    const auto period = periodWithNode(trip, node, widen);
    const QString billNumber = trip.billnumber;
    const QString memo = trip.memo;
    RQHTTPRequestTravel::updateTripPlan(
        updateTripPlanParameters(trip, node), context,
        [period, billNumber, memo, widen, reasonChanged, block](bool success, const ResponseData &, const RQError &error) {
            if (!success) {
                if (block)
                    block(error);
                return;
            }
            std::optional<RQError> stored;
            // A changed reason is enough to store the dates too, since one call writes both; if
            // either date is empty, nothing is stored. When only widen is set, the memo goes as
            // nullopt.
            if ((widen || reasonChanged) && !period.first.isEmpty() && !period.second.isEmpty()) {
                stored = TripDataBaseManager::updateServerItineraryWithBillNumber(
                    billNumber, period.first, period.second,
                    reasonChanged && !memo.isEmpty() ? std::optional<QString>(memo) : std::nullopt, false);
            }
            // The server has already taken the node here, so an error in stored means that only
            // the device's copy of the dates or reason was not saved.
            if (block)
                block(stored);
        });
}
