#pragma once

#include <QString>

// The train screens other subsystems open by name.
class TrainScreens
{
public:
    // Arguments: "urlString", the train's rules link.
    static inline const QString kTrainTips = QStringLiteral("RQTrainTipsViewController");

    static void registerScreens();
};
