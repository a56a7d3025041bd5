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
    Q_PROPERTY(QString invoice_name MEMBER invoice_name)
    Q_PROPERTY(QString invoice_num MEMBER invoice_num)
    Q_PROPERTY(QString invoice_date_begin MEMBER invoice_date_begin)
    Q_PROPERTY(QString invoice_date_end MEMBER invoice_date_end)
    TVX_RECORD(RQQueryParameter)
public:
    qint64 pageNum = 0;
    qint64 pageSize = 0;
    QString status;
    QString invoice_name;
    QString invoice_num;
    QString invoice_date_begin;
    QString invoice_date_end;

    // What goes out: the two numbers always, each text only when it has a value.
    QVariantMap form() const;
};
