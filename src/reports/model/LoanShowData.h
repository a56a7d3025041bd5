#pragma once

#include "CompanyLoanEntity.h"

// One row of a loan report: a caption and an amount.
class LoanShowData
{
public:
    QString leftString;
    QString rightString;

    // Total, repaid and unpaid amounts of the person.
    static QList<LoanShowData> loanShowDatasFromPersonal(const PersonalLoanEntity &entity);
    // One row per debtor, the first ten.
    static QList<LoanShowData> loanShowDatasFromCompany(const CompanyLoanEntity &entity);
};
