#pragma once

#include "BaseEntity.h"
#include "DepartmentInfo.h"
#include "RQQueryBillTypeInfo.h"

#include <QList>
#include <QVariantMap>
#include <functional>
#include <optional>

class RQQueryDelegatePersonList;

// A person the user may act for (context 1 bills, 2 bookings): the department used for their
// bills and trips, their departments, the bill types they may have filled in for them and their
// bank columns.
class RQQueryDelegatePerson : public BaseEntity
{
    Q_GADGET
    Q_PROPERTY(QString name MEMBER name)
    Q_PROPERTY(QString deptId MEMBER deptId)
    Q_PROPERTY(QString deptName MEMBER deptName)
    Q_PROPERTY(QList<DepartmentInfo> deptList MEMBER deptList)
    Q_PROPERTY(QList<RQQueryBillTypeInfo> billType MEMBER billType)
    Q_PROPERTY(QVariantMap bankInfo MEMBER bankInfo)
    Q_PROPERTY(QString ID MEMBER ID)
    TVX_RECORD(RQQueryDelegatePerson)
public:
    QString ID;
    QString name;
    QString deptId;
    QString deptName;
    QList<DepartmentInfo> deptList;
    QList<RQQueryBillTypeInfo> billType;
    QVariantMap bankInfo;

    using ListBlock = std::function<void(bool success, const std::optional<RQQueryDelegatePersonList> &list, const RQError &error)>;

    bool isMultiDepartment() const { return deptList.size() > 1; }
    // The first department marked "Y", else the first; none for no departments.
    std::optional<DepartmentInfo> defaultDepatmentOfDelegatePerson() const;
    bool isLoginPerson() const;
    QStringList allBillTypeName() const;
    void updateDefaultDepartmentInfo();
    // The signed-in user as the first acting person.
    static RQQueryDelegatePerson defaultDelegatePersonData();

    // "queryDelegatePersonApp": success only when the page holds a person.
    static void requestQueryDelegateWithPageNum(qint64 pageNum, qint64 pageSize, quint64 queryType,
                                                const QObject *context, ListBlock block);
    // Whether anyone may be acted for in the context (page 1 of size 1); a failure answers NO.
    static void requestCheckExistDelegeteWithQueryType(quint64 queryType, const QObject *context,
                                                       std::function<void(bool exists, const RQError &error)> block);
};
