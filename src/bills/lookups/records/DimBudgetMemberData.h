#pragma once

#include "BaseEntity.h"

class DepartmentInfo;

// One budget department.
class DimBudgetMemberData : public BaseEntity
{
    Q_GADGET
    Q_PROPERTY(QString ID MEMBER ID)
    Q_PROPERTY(QString name MEMBER name)
    Q_PROPERTY(QString pId MEMBER pId)
    Q_PROPERTY(QString open MEMBER open)
    TVX_RECORD(DimBudgetMemberData)
public:
    QString ID;
    QString name;
    QString pId;
    QString open;

    bool isEqualToDepartment(const QString &id, const QString &departmentName) const
    {
        return ID == id && name == departmentName;
    }
};
