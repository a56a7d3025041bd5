/*
 * Carries one pay plan of a contract: its ids, payee target, pay way, amounts and audit fields,
 * along with a JSON object of column values. It is plain data without methods of its own, filled
 * when the pay plan list is parsed from a lookup reply.
 */
#pragma once

#include "BaseEntity.h"

#include <QJsonObject>

// One pay plan of a contract.
class RQRelationPayPlanEntity : public BaseEntity
{
    // The property names are what the meta-object exposes, so renaming one changes the key under
    // which its member is found by name.
    Q_GADGET
    Q_PROPERTY(QString ID MEMBER ID)
    Q_PROPERTY(QString contractId MEMBER contractId)
    Q_PROPERTY(QString code MEMBER code)
    Q_PROPERTY(QString target MEMBER target)
    Q_PROPERTY(QString targetName MEMBER targetName)
    Q_PROPERTY(QString payWay MEMBER payWay)
    Q_PROPERTY(QString payWayName MEMBER payWayName)
    Q_PROPERTY(QString totalAmount MEMBER totalAmount)
    Q_PROPERTY(QString payAmount MEMBER payAmount)
    Q_PROPERTY(QString remainAmount MEMBER remainAmount)
    Q_PROPERTY(QString remark MEMBER remark)
    Q_PROPERTY(QString createrId MEMBER createrId)
    Q_PROPERTY(QString createTime MEMBER createTime)
    Q_PROPERTY(QString modifyId MEMBER modifyId)
    Q_PROPERTY(QString modifyTime MEMBER modifyTime)
    Q_PROPERTY(QJsonObject detailInfo MEMBER detailInfo)
    TVX_RECORD(RQRelationPayPlanEntity)
public:
    // Amounts and times are kept as text, so code that calculates or compares must convert them
    // first.
    QString ID, contractId, code, target, targetName, payWay, payWayName, totalAmount, payAmount, remainAmount, remark,
        createrId, createTime, modifyId, modifyTime;
    // Column key to value for the payment row; "payment_payDate" is the planned pay date.
    QJsonObject detailInfo;
};
