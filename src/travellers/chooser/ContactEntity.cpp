#include "ContactEntity.h"

#include "RQStringCheck.h"

QString ContactEntity::idTypeCode() const
{
    if (idtypeName == QStringLiteral("身份证"))
        return QStringLiteral("0");
    if (idtypeName == QStringLiteral("护照"))
        return QStringLiteral("1");
    return QStringLiteral("2");
}

QString ContactEntity::validationMessage() const
{
    if (passengername.isEmpty())
        return QStringLiteral("请填写姓名");
    if (idtypeName.isEmpty())
        return QStringLiteral("请选择证件类型");
    if (idnumber.isEmpty())
        return QStringLiteral("请填写证件号码");
    if (idtypeName == QStringLiteral("身份证") && !RQStringCheck::validateIDCardNumber(idnumber))
        return QStringLiteral("请填写正确的身份证号码");
    if (idtypeName == QStringLiteral("护照") && !RQStringCheck::isAlphanumeric(idnumber))
        return QStringLiteral("请填写正确的护照号码");
    if (phonenumber.isEmpty())
        return QStringLiteral("请填写手机号码");
    if (!RQStringCheck::validateMobileNumber(phonenumber))
        return QStringLiteral("请填写正确的手机号码");
    return QString();
}
