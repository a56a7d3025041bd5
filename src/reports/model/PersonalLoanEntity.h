#pragma once

#include "BaseEntity.h"

// Loan figures of a person or a department; amounts are shown as the server sends them, and a
// missing amount reads "0".
class PersonalLoanEntity : public BaseEntity
{
    Q_GADGET
    Q_PROPERTY(QString totalamounts READ totalamounts WRITE setTotalamounts)
    Q_PROPERTY(QString debt READ debt WRITE setDebt)
    Q_PROPERTY(QString backamount READ backamount WRITE setBackamount)
    Q_PROPERTY(QString personname MEMBER personname)
    Q_PROPERTY(QString loginname MEMBER loginname)
    TVX_RECORD(PersonalLoanEntity)
public:
    QString personname;
    QString loginname;

    QString totalamounts() const { return orZero(m_totalamounts); }
    QString debt() const { return orZero(m_debt); }
    QString backamount() const { return orZero(m_backamount); }
    void setTotalamounts(const QString &text) { m_totalamounts = text; }
    void setDebt(const QString &text) { m_debt = text; }
    void setBackamount(const QString &text) { m_backamount = text; }

    // The debt over the total, as sent (above 1 or below 0 as they come); 0 without a total or a
    // ratio, and a ratio below −1 as its part of a turn (the arc ends in the same place).
    double debtRatio() const;

private:
    static QString orZero(const QString &text) { return text.isEmpty() ? QStringLiteral("0") : text; }
    QString m_totalamounts;
    QString m_debt;
    QString m_backamount;
};
