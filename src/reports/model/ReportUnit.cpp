#include "ReportUnit.h"

#include "RQNumber.h"

#include <QLocale>

ReportUnit ReportUnit::forValue(double value)
{
    if (value > 100000000.0)
        return {QStringLiteral("亿元"), 0.00000001};
    if (value > 10000.0)
        return {QStringLiteral("万元"), 0.0001};
    return {QStringLiteral("元"), 1.0};
}

QString ReportUnit::listAmountText(double amount)
{
    if (amount >= 100000000.0)
        return RQNumber::roundingFormatWithFloat(amount * 0.00000001, 2) + QStringLiteral("亿元");
    if (amount > 10000.0)
        return RQNumber::roundingFormatWithFloat(amount * 0.0001, 2) + QStringLiteral("万元");
    return RQNumber::roundingFormatWithFloat(amount, 2) + QStringLiteral("元");
}

QString ReportUnit::chartAmountText(double value)
{
    const QString plain = RQNumber::roundingFormatWithFloat(value, 2);
    if (plain.toDouble() == 0)
        return QStringLiteral("0");
    QLocale grouped = QLocale::c();
    grouped.setNumberOptions(QLocale::DefaultNumberOptions);
    return grouped.toString(plain.toDouble(), 'f', 2);
}

QString ReportUnit::rateText(double percent)
{
    const QString plain = RQNumber::roundingFormatWithFloat(percent, 2);
    return plain.toDouble() == 0 ? QStringLiteral("0") : plain;
}
