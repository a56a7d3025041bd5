#pragma once

#include "RQHTTPManager.h"

#include <QDate>
#include <QVariantMap>

// The report actions: their parameters (built here so that tests can read them) and their posts
// through the request road. Every value goes out as text; a missing one as "".
class RQHTTPRequestReports
{
public:
    using ResponseBlock = RQHTTPManager::ResponseBlock;

    // Chosen department ids, else the department in use (and then its name); chosen
    // organisation ids, else the user's organisation.
    static QVariantMap budgetRateParameters(const QString &subjectIds, const QString &deptIds, const QString &orgIds);
    static QVariantMap budgetCompriseParameters(const QString &deptIds, const QString &orgIds, const QString &year,
                                                const QString &fromMonth, const QString &toMonth);
    // "datatype" is "A" for a list of subjects, "B" for one.
    static QVariantMap budgetCompriseDetailParameters(const QString &deptIds, const QString &subjectId, const QString &year,
                                                      const QString &fromMonth, const QString &toMonth);
    static QVariantMap budgetPersonParameters(const QString &fromDate, const QString &toDate, const QString &reimburse);
    static QVariantMap approvalTimeParameters(const QString &orderType, const QString &timedim, const QString &billtype,
                                              const QDate &today);
    // "CM" the month, "CS" the three months of the quarter, "CY" the year.
    static QString approvalQueryTime(const QString &timedim, const QDate &today);
    static QVariantMap personLoanParameters(const QString &timedim, const QDate &today);
    static QVariantMap companyLoanParameters(const QString &timedim, const QString &deptIds, const QDate &today);

    static RQHTTPTask *post(const QString &action, const QVariantMap &parameters, const QObject *context, ResponseBlock block);
};
