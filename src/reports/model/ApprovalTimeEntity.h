#pragma once

#include "BaseEntity.h"

// The approval figures of one person (seconds, total) or of the company (sumseconds, sumtotal);
// numbers arrive as text.
class ApprovalTimeEntity : public BaseEntity
{
    Q_GADGET
    Q_CLASSINFO("tvx.ignore", "personShowTime,companyShowTime")
    Q_PROPERTY(QString totaltime MEMBER totaltime)
    Q_PROPERTY(QString seconds MEMBER seconds)
    Q_PROPERTY(QString total MEMBER total)
    Q_PROPERTY(QString loginname MEMBER loginname)
    Q_PROPERTY(QString personname MEMBER personname)
    Q_PROPERTY(QString place MEMBER place)
    Q_PROPERTY(QString sumseconds MEMBER sumseconds)
    Q_PROPERTY(QString sumtime MEMBER sumtime)
    Q_PROPERTY(QString sumtotal MEMBER sumtotal)
    Q_PROPERTY(QString personShowTime READ personShowTime)
    Q_PROPERTY(QString companyShowTime READ companyShowTime)
    TVX_RECORD(ApprovalTimeEntity)
public:
    QString totaltime;
    QString seconds;
    QString total;
    QString loginname;
    QString personname;
    QString place;
    QString sumseconds;
    QString sumtime;
    QString sumtotal;

    // The average time per approval: "59秒", "1分0秒", "1小时2分", "1天1小时"; missing,
    // unreadable and negative values count as 0. The company's reads "3秒" when the reply left
    // out its time or its count.
    QString personShowTime() const { return showTime(seconds, total); }
    QString companyShowTime() const;
    static QString showTime(const QString &secondsText, const QString &countText);
    static QString averageText(qint64 averageSeconds);
};
