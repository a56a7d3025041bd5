#pragma once

#include "PersonalLoanEntity.h"

#include <QList>

// The employee-debt reply: the department's figures and its debtors in the server's order.
class CompanyLoanEntity : public PersonalLoanEntity
{
    Q_GADGET
    Q_PROPERTY(QList<PersonalLoanEntity> empDebtInfo MEMBER empDebtInfo)
    TVX_RECORD(CompanyLoanEntity)
public:
    QList<PersonalLoanEntity> empDebtInfo;
};
