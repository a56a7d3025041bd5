#pragma once

#include "BaseEntity.h"

#include <QJsonObject>

// What the reimbursement check answers for a trip plan: the bill type to fill and, as the whole
// reply, the values that fill the new bill.
class RQCheckIsReimbursementInfo : public BaseEntity
{
    Q_GADGET
    Q_PROPERTY(QString trip_billnumber MEMBER trip_billnumber)
    Q_PROPERTY(QJsonObject trip_jsonData MEMBER trip_jsonData)
    Q_PROPERTY(QString billId MEMBER billId)
    TVX_RECORD(RQCheckIsReimbursementInfo)
public:
    QString trip_billnumber;
    QJsonObject trip_jsonData;
    QString billId;
};
