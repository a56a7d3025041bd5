#pragma once

#include "BaseCopyCodingEntity.h"

#include <QJsonObject>

// A corporate bank account as the account lists show it.
class PaymentAccout : public BaseCopyCodingEntity
{
    Q_GADGET
    Q_CLASSINFO("tvx.rename", "ID:id")
    Q_PROPERTY(QString accountName MEMBER accountName)
    Q_PROPERTY(QString bankAccountNo MEMBER bankAccountNo)
    Q_PROPERTY(QString bankCode MEMBER bankCode)
    Q_PROPERTY(QString bankName MEMBER bankName)
    Q_PROPERTY(QString corpId MEMBER corpId)
    Q_PROPERTY(QString createTime MEMBER createTime)
    Q_PROPERTY(QString enable MEMBER enable)
    Q_PROPERTY(QString ID MEMBER ID)
    Q_PROPERTY(QString modifyTime MEMBER modifyTime)
    Q_PROPERTY(QString refId MEMBER refId)
    Q_PROPERTY(QString sts MEMBER sts)
    Q_PROPERTY(QString type MEMBER type)
    Q_PROPERTY(QJsonObject detailInfo MEMBER detailInfo)
    TVX_RECORD(PaymentAccout)
public:
    QString accountName, bankAccountNo, bankCode, bankName, corpId, createTime, enable, ID, modifyTime, refId, sts, type;
    QJsonObject detailInfo;
};
