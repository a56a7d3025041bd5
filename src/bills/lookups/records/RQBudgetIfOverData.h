#pragma once

#include "BaseEntity.h"
#include "RQError.h"
#include "ResponseData.h"

#include <QObject>
#include <QVariantMap>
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
    // A trip's check: data type 1, the trip's begin date, its form values as JSON text and its
    // total as the amount.
    static RQBudgetIfOverData dataWithTrip(const QString &beginDate, const QVariantMap &formValues, double amount);
    QString beginDate() const { return m_beginDate; }
    // Read as the server's loose dates are read (RQDate) and kept as "yyyy-MM-dd".
    void setBeginDate(const QString &text);

    using CheckBlock = std::function<void(bool pass, const RQError &error)>;
    // Calls the block exactly once, at once: the trip passes and there is no message. Nothing is sent.
    void requestDepartmentBudgetWithResponseBlock(CheckBlock block) const;
    // The trip plan's action bar runs this after its date check: the trip's budget department
    // is checked and the block hears, exactly once, whether the trip may go on and the message
    // to show (the error's domain).
    static void checkTripDepartmentBudget(const QString &beginDate, const QVariantMap &formValues, double amount,
                                          CheckBlock block);
    // The verdict of a checking reply: pass flag and the message to show.
    static bool verdictOfReply(bool success, const ResponseData &response, const RQError &error, QString *message);

private:
    QString m_beginDate;
};
