#pragma once

#include "BaseEntity.h"
#include "RQError.h"
#include "ResponseData.h"

#include <QObject>
#include <functional>

// Whether a trip's budget department may carry its cost. The customer's server offers no action for
// the check, so every trip passes; the reading of a checking reply is kept for when it does.
class RQBudgetIfOverData : public BaseEntity
{
    Q_GADGET
    Q_CLASSINFO("tvx.rename", "detail:detail[]")
    Q_PROPERTY(qint64 dataType MEMBER dataType)
    Q_PROPERTY(QString beginDate READ beginDate WRITE setBeginDate)
    Q_PROPERTY(QString detail MEMBER detail)
    Q_PROPERTY(double amount MEMBER amount)
    Q_PROPERTY(QString mainBillNo MEMBER mainBillNo)
    Q_PROPERTY(QString billId MEMBER billId)
    TVX_RECORD(RQBudgetIfOverData)
public:
    qint64 dataType = 1;
    QString detail;      // the trip's form values as JSON text
    double amount = 0;
    QString mainBillNo;
    QString billId;

    static RQBudgetIfOverData dataWithDataType(qint64 type);
    QString beginDate() const { return m_beginDate; }
    // Any readable form of the date is kept as "yyyy-MM-dd"; an unreadable one is dropped.
    void setBeginDate(const QString &text);

    using CheckBlock = std::function<void(bool pass, const RQError &error)>;
    // Calls the block exactly once, at once: the trip passes and there is no message. Nothing is sent.
    void requestDepartmentBudgetWithResponseBlock(CheckBlock block) const;
    // The verdict of a checking reply: pass flag and the message to show.
    static bool verdictOfReply(bool success, const ResponseData &response, const RQError &error, QString *message);

private:
    QString m_beginDate;
};
