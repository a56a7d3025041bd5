#pragma once

#include "RQScreeningEntity.h"

#include <QString>
#include <optional>

// The filter of a trip list request.
class MyTripEntityParam
{
public:
    QString beginDate;   // "begintdate"; with endDate also the window of the unsent trips
    QString endDate;     // "enddate"
    QString billnumber;
    QString billmainid;
    QString dimsubjectid; // the trip chooser's budget subject; not sent
    RQScreeningEntityRef screeningEntity; // the list's own criteria, which its filter screen edits
    bool needLocalData = false;
};
