#include "DimBudgetMember.h"

#include "UserInfo.h"

TVX_REGISTER_RECORD(DimBudgetMember)

QString DimBudgetMember::userid() const
{
    if (!m_userid.isEmpty())
        return m_userid;
    const auto user = UserInfo::userInfo();
    return user ? user->employeeId : QString();
}

QString DimBudgetMember::deptid() const
{
    if (!m_deptid.isEmpty())
        return m_deptid;
    const auto user = UserInfo::userInfo();
    return user ? user->depatementId : QString();
}

void DimBudgetMember::billprefixWithRQBillprefixType(qint64 type)
{
    static const char *letters[] = {"A", "B", "C", "D", "E", "G", "H", "I", "J", "K"};
    billprefix = type >= 0 && type < 10 ? QString::fromLatin1(letters[type]) : QString();
}

#include "moc_DimBudgetMember.cpp"
