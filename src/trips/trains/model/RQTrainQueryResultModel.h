#pragma once

#include "RQTrainData.h"
#include "RQTrainEntityList.h"
#include "RQTrainsFilter.h"

#include <optional>

// What the train result list shows, apart from its widgets: the rows of the last reply after
// the two toggles, the filter and the order, the texts of a row, and the day steps with their
// limits (a rebooked ticket keeps to its own day when it leaves within 48 hours).
class RQTrainQueryResultModel
{
public:
    enum Order { DepartureTime = 0, JourneyTime = 2 };

    // The texts of one row, made once per train when a reply arrives: a sort or filter tap
    // then only orders and places rows.
    struct RowTexts {
        QString startTime;
        QString endTime;
        QString timeCost;
        QString price;
        QString leftCount;
    };

    std::optional<RQTrainEntityList> entityList;
    QList<TrainEntity> displayList;
    // The rows of the reply that displayList shows, in its order, and the texts of every row of the reply.
    QList<qsizetype> displayRows;
    QList<RowTexts> rowTexts;
    bool isAllTicket = true;
    bool isAllType = true;
    int recommendIndex = DepartureTime;
    std::optional<RQTrainsFilter::Predicate> predicate;

    // Rows of the last reply kept by the toggles and the filter.
    QList<qsizetype> keptRows(bool allTicket, bool allType) const;

    // The trains of the last reply kept by the toggles and the filter, in reply order.
    QList<TrainEntity> filterWithIsAllTicket(bool allTicket, bool allType) const;
    // Those trains in the order (departure time or journey time, both compared as times).
    QList<TrainEntity> sortWithIndex(int index, bool allTicket, bool allType) const;
    QList<qsizetype> sortedRows(int index, bool allTicket, bool allType) const;
    // Takes a reply (none after a failure) and makes its row texts.
    void setReply(const std::optional<RQTrainEntityList> &list);
    void rebuild();
    // The texts of the shown row.
    RowTexts displayTextsAt(qsizetype row) const;
    static RowTexts rowTextsOf(const TrainEntity &train);
    // Switches the order; answers the sort button's title.
    QString toggleOrder();
    static QString orderTitle(int index);

    // Minutes of an "H:mm" text; none when it is no time.
    static std::optional<int> minutesOfTimeText(const QString &text);

    // Row texts.
    static QString priceText(const TrainEntity &train);
    static QString leftCountText(const TrainEntity &train);

    // The day steps: the message that refuses the step, or none after the state's day moved.
    static std::optional<QString> stepToPreviousDay(RQTrainData &data, const RQDate &serverNow);
    static std::optional<QString> stepToNextDay(RQTrainData &data, const RQDate &serverNow);
    // The calendar's first and last day: a rebook keeps to its ticket's day (within 48 hours)
    // or 30 days from the server's today; otherwise 365 days from the device's today.
    static std::pair<RQDate, RQDate> calendarRange(const RQTrainData &data, const RQDate &serverNow, const RQDate &deviceNow);
    // The picked train takes the cities of the state and its local mark, and becomes the state's train.
    static void chooseTrain(RQTrainData &data, TrainEntity train);
};
