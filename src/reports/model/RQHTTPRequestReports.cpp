#include "RQHTTPRequestReports.h"

#include "UserInfo.h"

namespace {

QString text(const QString &value)
{
    return value.isNull() ? QString(QLatin1String("")) : value;
}

QString userDepartment()
{
    const auto user = UserInfo::userInfo();
    return user ? text(user->depatementId) : QString(QLatin1String(""));
}

QString orDepartment(const QString &deptIds)
{
    return deptIds.isEmpty() ? userDepartment() : deptIds;
}

} // namespace

QVariantMap RQHTTPRequestReports::budgetRateParameters(const QString &subjectIds, const QString &deptIds, const QString &orgIds)
{
    const auto user = UserInfo::userInfo();
    return {{QStringLiteral("subjectid"), subjectIds.isEmpty() ? QStringLiteral("0") : subjectIds},
            {QStringLiteral("deptid"), orDepartment(deptIds)},
            {QStringLiteral("orgid"), orgIds.isEmpty() ? (user ? text(user->orgId) : QString(QLatin1String(""))) : orgIds},
            {QStringLiteral("deptName"), deptIds.isEmpty() && user ? text(user->depatementName) : QString(QLatin1String(""))}};
}

QVariantMap RQHTTPRequestReports::budgetCompriseParameters(const QString &deptIds, const QString &orgIds, const QString &year,
                                                           const QString &fromMonth, const QString &toMonth)
{
    QVariantMap parameters = budgetRateParameters(QString(), deptIds, orgIds);
    parameters.remove(QStringLiteral("subjectid"));
    parameters.insert(QStringLiteral("year"), text(year));
    parameters.insert(QStringLiteral("frommonth"), text(fromMonth));
    parameters.insert(QStringLiteral("tomonth"), text(toMonth));
    parameters.insert(QStringLiteral("type"), QStringLiteral("B"));
    return parameters;
}

QVariantMap RQHTTPRequestReports::budgetCompriseDetailParameters(const QString &deptIds, const QString &subjectId,
                                                                 const QString &year, const QString &fromMonth,
                                                                 const QString &toMonth)
{
    return {{QStringLiteral("deptid"), orDepartment(deptIds)},
            {QStringLiteral("year"), text(year)},
            {QStringLiteral("frommonth"), text(fromMonth)},
            {QStringLiteral("tomonth"), text(toMonth)},
            {QStringLiteral("type"), QStringLiteral("B")},
            {QStringLiteral("subjectcode"), text(subjectId)},
            {QStringLiteral("datatype"), subjectId.contains(QLatin1Char(',')) ? QStringLiteral("A") : QStringLiteral("B")}};
}

QVariantMap RQHTTPRequestReports::budgetPersonParameters(const QString &fromDate, const QString &toDate, const QString &reimburse)
{
    const auto user = UserInfo::userInfo();
    return {{QStringLiteral("fromdate"), text(fromDate)},
            {QStringLiteral("todate"), text(toDate)},
            {QStringLiteral("userid"), user ? text(user->employeeId) : QString(QLatin1String(""))},
            {QStringLiteral("reimburse"), text(reimburse)}};
}

QString RQHTTPRequestReports::approvalQueryTime(const QString &timedim, const QDate &today)
{
    if (timedim == QLatin1String("CY"))
        return today.toString(QStringLiteral("yyyy"));
    if (timedim == QLatin1String("CS")) {
        const int q = (today.month() - 1) / 3;
        QStringList months;
        for (int m = 3 * q + 1; m <= 3 * q + 3; ++m)
            months << QStringLiteral("%1-%2").arg(today.year()).arg(m, 2, 10, QLatin1Char('0'));
        return months.join(QLatin1Char(','));
    }
    return today.toString(QStringLiteral("yyyy-MM"));
}

QVariantMap RQHTTPRequestReports::approvalTimeParameters(const QString &orderType, const QString &timedim,
                                                         const QString &billtype, const QDate &today)
{
    return {{QStringLiteral("orderby"), text(orderType)},
            {QStringLiteral("timedim"), text(timedim)},
            {QStringLiteral("billtype"), billtype.isEmpty() ? QStringLiteral("0") : billtype},
            {QStringLiteral("querytime"), approvalQueryTime(timedim, today)}};
}

QVariantMap RQHTTPRequestReports::personLoanParameters(const QString &timedim, const QDate &today)
{
    return {{QStringLiteral("timedim"), text(timedim)}, {QStringLiteral("year"), today.toString(QStringLiteral("yyyy"))}};
}

QVariantMap RQHTTPRequestReports::companyLoanParameters(const QString &timedim, const QString &deptIds, const QDate &today)
{
    QVariantMap parameters = personLoanParameters(timedim, today);
    parameters.insert(QStringLiteral("deptid"), orDepartment(deptIds));
    return parameters;
}

RQHTTPTask *RQHTTPRequestReports::post(const QString &action, const QVariantMap &parameters, const QObject *context,
                                       ResponseBlock block)
{
    return RQHTTPManager::postURL(action, parameters, context, std::move(block));
}
