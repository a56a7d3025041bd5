#pragma once

#include <QString>

// The train screens other subsystems open by name.
class TrainScreens
{
public:
    // Arguments: "urlString", the train's rules link.
    static inline const QString kTrainTips = QStringLiteral("RQTrainTipsViewController");
    // The train search, the booking container's train page. Arguments: "trainData"
    // (std::shared_ptr<RQTrainData>, copied) for a train added to a trip plan (create type 1) or
    // the change of a train node (create type 2, with its old node and trip; an issued ticket
    // is rebooked); without it a new booking into a new trip plan.
    static inline const QString kTrainBook = QStringLiteral("RQTrainBookViewController");

    static void registerScreens();
};
