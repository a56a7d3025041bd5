#pragma once

#include "BaseEntity.h"
#include "UserPermission.h"

// One department membership of an employee: company, department, post and rank, with the
// booking permissions that go with it. Replies name some data under two keys; both are kept
// as sent and the readers merge them (an absent field falls back, an empty one does not).
class DepartmentInfo : public BaseEntity
{
    Q_GADGET
    Q_PROPERTY(QString code MEMBER code)
    Q_PROPERTY(QString ID MEMBER ID)
    Q_PROPERTY(UserPermission permissiondata MEMBER permissiondata)
    Q_PROPERTY(QString companyid MEMBER companyid)
    Q_PROPERTY(QString companyname MEMBER companyname)
    Q_PROPERTY(QString deptcode READ deptcodeValue WRITE setDeptcode)
    Q_PROPERTY(QString deptid READ deptidValue WRITE setDeptid)
    Q_PROPERTY(QString deptname READ deptnameValue WRITE setDeptname)
    Q_PROPERTY(QString postid MEMBER postid)
    Q_PROPERTY(QString postname MEMBER postname)
    Q_PROPERTY(QString rankid MEMBER rankid)
    Q_PROPERTY(QString rankname MEMBER rankname)
    Q_PROPERTY(QString isDefault MEMBER isDefault)
    Q_PROPERTY(QString deptId MEMBER deptId)
    Q_PROPERTY(QString deptName MEMBER deptName)
    Q_PROPERTY(QString postId MEMBER postId)
    Q_PROPERTY(QString postName MEMBER postName)
    Q_PROPERTY(QString rankId MEMBER rankId)
    Q_PROPERTY(QString rankName MEMBER rankName)
    Q_PROPERTY(QString name MEMBER name)
    TVX_RECORD(DepartmentInfo)
public:
    QString code;
    QString ID;
    UserPermission permissiondata;
    QString companyid;
    QString companyname;
    QString postid;
    QString postname;
    QString rankid;
    QString rankname;
    QString isDefault; // "Y" for the user's default department
    QString deptId;
    QString deptName;
    QString postId;
    QString postName;
    QString rankId;
    QString rankName;
    QString name;

    // `deptid`, else `deptId`, else `ID`.
    QString deptidValue() const;
    // The merged department id; the stored `deptcode` is never answered.
    QString deptcodeValue() const { return deptidValue(); }
    // `deptname`, else `deptName`, else `name`.
    QString deptnameValue() const;

    void setDeptid(const QString &value) { m_deptid = value; }
    void setDeptcode(const QString &value) { m_deptcode = value; }
    void setDeptname(const QString &value) { m_deptname = value; }

    bool isDefaultDepartment() const { return isDefault == QLatin1String("Y"); }

    // A record holding only the "name", "id" and "code" of the dictionary.
    static DepartmentInfo dataWithDictionary(const QVariantMap &dictionary);

private:
    // As sent; read only through the merged readers above.
    QString m_deptcode; // never answered: deptcodeValue() is the department id
    QString m_deptid;
    QString m_deptname;
};
