#pragma once

#include "BaseEntity.h"

#include <QString>
#include <QVariantMap>

// The page query of the invoice pool: page, size, the state filter in the server's list notation
// ("@(0),@(1)" unfinished, "@(2)" finished) and the list filter's name, number and dates.
class RQQueryParameter : public BaseEntity
{
    Q_GADGET
    Q_PROPERTY(qint64 pageNum MEMBER pageNum)
    Q_PROPERTY(qint64 pageSize MEMBER pageSize)
    Q_PROPERTY(QString status MEMBER status)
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
    Q_PROPERTY(QString invoice_name MEMBER invoice_name)
    Q_PROPERTY(QString invoice_num MEMBER invoice_num)
    Q_PROPERTY(QString invoice_date_begin MEMBER invoice_date_begin)
    Q_PROPERTY(QString invoice_date_end MEMBER invoice_date_end)
    TVX_RECORD(RQQueryParameter)
public:
    qint64 pageNum = 0;
    qint64 pageSize = 0;
    QString status;
    // Filters of the other page queries this record shares; the invoice query leaves them empty.
    QString deptid;
    QString subjectid;
    QString reimburse;
    QString timedim;
    QString year;
    QString username;
    QString empid;
    QString repayment;
    QString startTime;
    QString endTime;
    QString billStatus;
    QString billMemo;
    QString reqUserId;
    QString invoice_name;
    QString invoice_num;
    QString invoice_date_begin;
    QString invoice_date_end;

    // What goes out: the two numbers always, each text only when it has a value.
    QVariantMap form() const;
};
