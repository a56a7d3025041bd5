#include "LoanShowData.h"

QList<LoanShowData> LoanShowData::loanShowDatasFromPersonal(const PersonalLoanEntity &entity)
{
    const QString yuan = QStringLiteral("元");
    return {{QStringLiteral("总借款金额"), entity.totalamounts() + yuan},
            {QStringLiteral("已还款或已冲销金额"), entity.backamount() + yuan},
            {QStringLiteral("未还款或未冲销金额"), entity.debt() + yuan}};
}

QList<LoanShowData> LoanShowData::loanShowDatasFromCompany(const CompanyLoanEntity &entity)
{
    QList<LoanShowData> rows;
    for (const PersonalLoanEntity &debtor : entity.empDebtInfo) {
        if (rows.size() == 10)
            break;
        rows.append({debtor.personname, debtor.debt() + QStringLiteral("元")});
    }
    return rows;
}
