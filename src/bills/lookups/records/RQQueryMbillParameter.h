#pragma once

#include "BaseEntity.h"

#include <QVariantMap>
#include <optional>

class RQScreeningEntity;

// The body of the my-bills and report bill-list requests: the reports' drill-down values, the
// page, and the screening criteria. Every field that holds a value is sent, an empty text too.
class RQQueryMbillParameter : public BaseEntity
{
    Q_GADGET
    Q_PROPERTY(qint64 pageNum MEMBER pageNum)
    Q_PROPERTY(qint64 pageSize MEMBER pageSize)
    Q_PROPERTY(QString deptid MEMBER deptid)
    Q_PROPERTY(QString subjectid MEMBER subjectid)
    Q_PROPERTY(QString reimburse MEMBER reimburse)
    Q_PROPERTY(QString timedim MEMBER timedim)
    Q_PROPERTY(QString year MEMBER year)
    Q_PROPERTY(QString username MEMBER username)
    Q_PROPERTY(QString empid MEMBER empid)
    Q_PROPERTY(QString repayment MEMBER repayment)
    Q_PROPERTY(QString startTime MEMBER startTime)
    Q_PROPERTY(QString endTime MEMBER endTime)
    Q_PROPERTY(QString billStatus MEMBER billStatus)
    Q_PROPERTY(QString billMemo MEMBER billMemo)
    Q_PROPERTY(QString reqUserId MEMBER reqUserId)
    Q_PROPERTY(QString billNo MEMBER billNo)
    TVX_RECORD(RQQueryMbillParameter)
public:
    qint64 pageNum = 0;
    qint64 pageSize = 0;
    QString deptid;
    QString subjectid;
    QString reimburse;
    QString timedim;
    QString year;
    QString username;
    QString empid;
    QString repayment;
    QString startTime;   // "yyyy-MM-dd"
    QString endTime;
    QString billStatus;  // state ids joined by ","
    QString billMemo;
    QString reqUserId;   // applicant ids joined by ","
    QString billNo;

    // The opener's record (or a new one) with the page and, when the list has criteria, the
    // criteria written over its dates, keyword, states and applicants.
    static RQQueryMbillParameter listParameter(const std::optional<RQQueryMbillParameter> &parameter, quint64 pageNum,
                                               quint64 pageSize, const std::optional<RQScreeningEntity> &screening);
    // The form posted: every field that holds a value (an empty text too), pages as numbers.
    QVariantMap form() const;
};
