#pragma once

#include "RQTrainData.h"

#include <optional>

// The seat grade choice without its widgets: what a seat offer's row shows and whether it can
// be booked, and booking an offer into the state.
class RQSeatGradeModel
{
public:
    struct Row {
        QString gradeName;
        QString price;
        QString leftCount;
        bool bookable = false;
    };

    static Row rowWithTrainSeatInfo(const RQTrainInfo &offer);

    // Takes the offer into the state (a standing ticket is judged by the seat it stands for);
    // answers the message that refuses a rebook onto the same train, day and seat.
    static std::optional<QString> bookOffer(RQTrainData &data, const RQTrainInfo &offer);

    // The days asked for overlapping trips: the departure day and the arrival day, "yyyy-MM-dd".
    static std::pair<QString, QString> overlapDays(const TrainEntity &train);
};
