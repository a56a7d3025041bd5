#pragma once

#include <QJsonObject>
#include <QSet>
#include <QString>
#include <optional>

class DemoHttpRequest;

// The screening criteria of the my-bills list as the server reads them: the created-day range
// ("startTime", "endTime", "yyyy-MM-dd"), the bill number ("billNo", a part of it), the states
// ("billStatus", ids joined by ","), the applicants ("reqUserId") and the bill types ("billId").
// A criterion left out matches every bill.
class DemoBillScreening
{
public:
    // The criteria of a request, or none when a date is not a day ("error" then says which).
    static std::optional<DemoBillScreening> fromRequest(const DemoHttpRequest &request, QString *error);

    // Whether a list row (as the workflow desk sends it) passes every criterion.
    bool matches(const QJsonObject &row) const;
    // The screening state of a row: "0" 待处理 for a bill waiting on its applicant (a draft, or
    // one sent back or withdrawn), otherwise its "billStatus" (1 审批中, 2 审批结束, 3 已终止).
    static QString stateOf(const QJsonObject &row);

private:
    QString m_startDay;
    QString m_endDay;
    QString m_billNo;
    QSet<QString> m_states;
    QSet<QString> m_applicants;
    QSet<QString> m_billTypes;
};
