#pragma once

#include "BaseEntity.h"

// Whose budget departments to list: a user and the department the user acts for.
class DimBudgetMember : public BaseEntity
{
    Q_GADGET
    Q_PROPERTY(QString billprefix MEMBER billprefix)
    Q_PROPERTY(QString userid READ userid WRITE setUserid)
    Q_PROPERTY(QString deptid READ deptid WRITE setDeptid)
    Q_PROPERTY(QString searchinfo MEMBER searchinfo)
    Q_PROPERTY(QString dimaccount MEMBER dimaccount)
    TVX_RECORD(DimBudgetMember)
public:
    QString billprefix;
    QString searchinfo;
    QString dimaccount;

    // Unset, the signed-in user's employee id and department.
    QString userid() const;
    void setUserid(const QString &userid) { m_userid = userid; }
    QString deptid() const;
    void setDeptid(const QString &deptid) { m_deptid = deptid; }

    // 0 "A" … 4 "E", 5 "G" … 9 "K"; anything else "".
    void billprefixWithRQBillprefixType(qint64 type);

private:
    QString m_userid;
    QString m_deptid;
};
