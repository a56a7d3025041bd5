#pragma once

#include "BaseCopyCodingEntity.h"

// One notice of the home data's "noticeList".
class UserNoticeData : public BaseCopyCodingEntity
{
    Q_GADGET
    Q_CLASSINFO("tvx.rename", "ID:id")
    Q_PROPERTY(QString ID MEMBER ID)
    Q_PROPERTY(QString employeeId MEMBER employeeId)
    Q_PROPERTY(QString title MEMBER title)
    Q_PROPERTY(QString info MEMBER info)
    Q_PROPERTY(QString notiType MEMBER notiType)
    Q_PROPERTY(QString billType MEMBER billType)
    Q_PROPERTY(QString billId MEMBER billId)
    Q_PROPERTY(QString billName MEMBER billName)
    Q_PROPERTY(QString billnumber MEMBER billnumber)
    Q_PROPERTY(quint64 readFlag MEMBER readFlag)
    Q_PROPERTY(QString msgId MEMBER msgId)
    Q_PROPERTY(QString sendStatus MEMBER sendStatus)
    Q_PROPERTY(QString createTime MEMBER createTime)
    Q_PROPERTY(QString modifyTime MEMBER modifyTime)
    TVX_RECORD(UserNoticeData)
public:
    QString ID;
    QString employeeId;
    QString title;
    QString info;
    QString notiType;
    QString billType;
    QString billId;
    QString billName;
    QString billnumber;
    quint64 readFlag = 0;
    QString msgId;
    QString sendStatus;
    QString createTime;
    QString modifyTime;
};
