#pragma once

#include "BillFlowApp.h"

#include <QString>

// What a trip plan or bill page's action bar knows of the page's workflow, as far as the flow
// footer reads it: the kind of page (0 trip plan, 1 bill), its finish flag and return kind, an
// agent's name, whether it is still only on the device, the bill made from a trip plan, the
// workflow task and the field-list bill's red-reversal state.
struct TripPlanBottomData
{
    struct Itinerary {
        QString billId;
        QString billNo;
    };
    struct BillForm {
        qint64 main_redStatus = 0;  // 1 reversal in progress, 2 reversed
        bool billredflag = false;   // the bill is itself a red-reversal bill
        QString redbillnumber;
        QString voucherDate;
    };

    qint64 dataType = 0;
    qint64 finishflag = 0;
    qint64 rejectType = 0;
    QString agent;
    bool isLocalData = false;
    Itinerary itineraryEntity;
    BillFlowApp receiptEntity;
    BillForm billFormEntity;
};
