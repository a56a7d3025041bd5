#include "RQCertificateEntity.h"

TVX_REGISTER_RECORD(RQCertificateEntity)

QString RQCertificateEntity::nationalityValue() const
{
    return m_nationality.isEmpty() ? m_issueateName : m_nationality;
}

QString RQCertificateEntity::nationalityKeyValue() const
{
    return m_nationalityKey.isEmpty() ? m_issueate : m_nationalityKey;
}

QString RQCertificateEntity::typeName() const
{
    static const QHash<QString, QString> names = {
        {QStringLiteral("1"), QStringLiteral("护照")},
        {QStringLiteral("2"), QStringLiteral("港澳通行证")},
        {QStringLiteral("3"), QStringLiteral("大陆居民往来台湾通行证")},
        {QStringLiteral("4"), QStringLiteral("台胞证")},
        {QStringLiteral("5"), QStringLiteral("回乡证")},
        {QStringLiteral("6"), QStringLiteral("身份证")},
    };
    return names.value(type, QStringLiteral(""));
}

QString RQCertificateEntity::passengeridtypecode() const
{
    if (type == QLatin1String("1"))
        return QStringLiteral("B");
    if (type == QLatin1String("2"))
        return QStringLiteral("C");
    if (type == QLatin1String("3"))
        return QStringLiteral("G");
    return QStringLiteral("1");
}

QString RQCertificateEntity::secretIdNumber() const
{
    return maskedIdentityNumber(idNumber);
}

QString RQCertificateEntity::maskedIdentityNumber(const QString &number)
{
    if (number.size() <= 3)
        return number;
    if (number.size() == 18)
        return number.left(6) + QString(10, QLatin1Char('*')) + number.right(2);
    return QString(number.size() - 3, QLatin1Char('*')) + number.right(3);
}

#include "moc_RQCertificateEntity.cpp"
