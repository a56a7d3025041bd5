#pragma once

#include "BaseEntity.h"
#include "RQCheckIsReimbursementInfo.h"

#include <QObject>
#include <functional>
#include <optional>

// Asks the server what a one-key reimbursement of a trip plan fills in: the bill type and the
// values of the new bill.
class RQCheckIsReimbursement : public BaseEntity
{
    Q_GADGET
    Q_PROPERTY(QString billmainid MEMBER billmainid)
    Q_PROPERTY(QString businessKey MEMBER businessKey)
    TVX_RECORD(RQCheckIsReimbursement)
public:
    QString billmainid;
    QString businessKey;

    using InfoBlock = std::function<void(bool success, const std::optional<RQCheckIsReimbursementInfo> &info, const RQError &error)>;
    // "checkIsReimbursementApp" for the plan's main id; the record keeps the whole reply.
    static void requestCheckIsReimbursementWithBillmainid(const QString &billmainid, const QObject *context, InfoBlock block);
};
