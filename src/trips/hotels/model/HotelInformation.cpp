#include "HotelInformation.h"

#include "RQNumber.h"

TVX_REGISTER_RECORD(HotelInformation)

QString HotelInformation::minrateText() const
{
    return QString::asprintf("%.2f", minrate.trimmed().toDouble());
}

QString HotelInformation::longdescText() const
{
    if (m_longdesc.isEmpty() || m_longdesc == QLatin1String("null"))
        return QString(QLatin1String(""));
    return m_longdesc;
}

QString HotelInformation::telephoneText() const
{
    return telephone.isEmpty() ? QString(QLatin1String("")) : telephone;
}

qint64 HotelInformation::hotelSupplierType() const
{
    return RQNumber::integerValue(supplier) == 2 ? 2 : 1;
}

void HotelInformation::handleTelephone()
{
    static const QString separators = QStringLiteral("-)(*&^%$#@!~,./;'） （*&……%￥#@！~+——");
    QStringList parts{QString()};
    for (const QChar c : telephoneText()) {
        if (separators.contains(c))
            parts.append(QString());
        else
            parts.last().append(c);
    }
    QString first, second;
    bool haveFirst = false, haveSecond = false;
    for (const QString &part : parts) {
        if (RQNumber::integerValue(part) < 1)
            continue;
        if (!haveFirst) {
            first = part;
            haveFirst = true;
        } else if (!haveSecond) {
            second = part;
            haveSecond = true;
        }
    }
    telephone = haveSecond ? first + QLatin1Char('-') + second : first + second;
}

#include "moc_HotelInformation.cpp"
