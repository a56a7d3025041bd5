#pragma once

#include "RQBillSingleArea.h"
#include "RQError.h"

#include <QObject>
#include <functional>

// The trip form's field list ("queryTravelPlanDetailFiledsApp"): a new trip plan keeps the
// editable row it gives (for example its budget department).
class RQTravelPlanDetailFiledsApp
{
public:
    // (YES, the row; none when the form has no fields) or (NO, none, the error).
    using DetailBlock = std::function<void(bool success, const RQBillSingleAreaRef &area, const RQError &error)>;

    static void requestTravelPlanDetailResponseBlock(const QObject *context, DetailBlock block);
};
