#include "RQInvoiceInfo.h"

TVX_REGISTER_RECORD(RQInvoiceInfo)

QString RQInvoiceInfo::cardResult() const
{
    if (cardStatus == QLatin1String("1"))
        return QStringLiteral("认证通过");
    if (cardStatus == QLatin1String("0"))
        return QStringLiteral("认证不通过");
    return QString();
}

#include "moc_RQInvoiceInfo.cpp"
