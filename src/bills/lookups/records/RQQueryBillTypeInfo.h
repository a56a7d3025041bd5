#pragma once

#include "BaseEntity.h"

// One bill type of a classification ("queryBillTypeApp").
class RQQueryBillTypeInfo : public BaseEntity
{
    Q_GADGET
    Q_PROPERTY(QString ID MEMBER ID)
    Q_PROPERTY(QString name MEMBER name)
    Q_PROPERTY(QString billname READ billname WRITE setBillname)
    Q_PROPERTY(QString billType MEMBER billType)
    Q_PROPERTY(QString bills MEMBER bills)
    TVX_RECORD(RQQueryBillTypeInfo)
public:
    QString ID;
    QString name;
    QString billType;
    QString bills;

    // The reply's "name" when it carried one, else the stored "billname".
    QString billname() const { return name.isEmpty() ? m_billname : name; }
    void setBillname(const QString &billname) { m_billname = billname; }

private:
    QString m_billname;
};
