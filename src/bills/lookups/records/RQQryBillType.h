#pragma once

#include "BaseEntity.h"

// One bill type the user may start a bill of, as the fill-a-bill grid shows it.
class RQQryBillType : public BaseEntity
{
    Q_GADGET
    Q_PROPERTY(QString billClassify MEMBER billClassify)
    Q_PROPERTY(QString billGroupName MEMBER billGroupName)
    Q_PROPERTY(QString billInfoId MEMBER billInfoId)
    Q_PROPERTY(QString billName MEMBER billName)
    Q_PROPERTY(QString billType MEMBER billType)
    Q_PROPERTY(QString bills MEMBER bills)
    Q_PROPERTY(QString dataTypeId MEMBER dataTypeId)
    Q_PROPERTY(QString groupId MEMBER groupId)
    Q_PROPERTY(QString is_exclude MEMBER is_exclude)
    TVX_RECORD(RQQryBillType)
public:
    QString billClassify;
    QString billGroupName;
    QString billInfoId;   // template id the bill screen opens with
    QString billName;
    QString billType;     // bill type code, decimal text
    QString bills;
    QString dataTypeId;
    QString groupId;
    QString is_exclude;

    // The grid icon of a bill type code; "receipt_default" for codes without their own.
    static QString imageNameWithBillType(const QString &billType);
};
