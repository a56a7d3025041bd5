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

    // The unpaid share of the total, kept within 0 … 1; 0 when the total is 0 or less.
    double debtRatio() const;

private:
    static QString orZero(const QString &text) { return text.isEmpty() ? QStringLiteral("0") : text; }
    QString m_totalamounts;
    QString m_debt;
    QString m_backamount;
};
