#include "DepartmentInfo.h"

TVX_REGISTER_RECORD(DepartmentInfo)

QString DepartmentInfo::deptidValue() const
{
    if (!m_deptid.isNull())
        return m_deptid;
    if (!deptId.isNull())
        return deptId;
    return ID;
}

QString DepartmentInfo::deptnameValue() const
{
    if (!m_deptname.isNull())
        return m_deptname;
    if (!deptName.isNull())
        return deptName;
    return name;
}

DepartmentInfo DepartmentInfo::dataWithDictionary(const QVariantMap &dictionary)
{
    DepartmentInfo department;
    auto text = [&](const char *key) {
        const QVariant value = dictionary.value(QLatin1String(key));
        return value.isValid() && !value.isNull() ? value.toString() : QString();
    };
    department.name = text("name");
    department.ID = text("id");
    department.code = text("code");
    return department;
}

#include "moc_DepartmentInfo.cpp"
