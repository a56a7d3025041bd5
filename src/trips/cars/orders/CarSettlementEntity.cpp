/*
 * Formats the text fields of a car settlement for display. Amounts are parsed by amountOf and
 * written with one decimal. lines() returns a fixed sequence of rows with a shown flag, so a row
 * keeps its index whether or not it is visible.
 */
#include "CarSettlementEntity.h"

#include "CarFareText.h"
#include "RQNumber.h"

#include <cmath>

TVX_REGISTER_RECORD(CarSettlementEntity)

namespace {

// Absent or unreadable amounts count as 0, so their lines stay hidden.
double amountOf(const QString &text)
{
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    return ok && std::isfinite(value) ? value : 0;
}

QString yuanText(double value)
{
    return CarFareText::fixed(value, 1) + QStringLiteral("元");
}

} // namespace

QString CarSettlementEntity::distanceText() const
{
    if (kilo_length.isEmpty() || kilo_length == QLatin1String("null"))
        return QStringLiteral("0");
    return kilo_length;
}

// Whole minutes, rounded down: "2159" seconds give 35.
int CarSettlementEntity::minutesDriven() const
{
    // The whole seconds at the start of the text: "2100.0" is 2100.
    return int(RQNumber::integerValue(actual_time_length) / 60);
}

QString CarSettlementEntity::headText() const
{
    return QStringLiteral("行驶%1公里,用时%2分钟").arg(distanceText()).arg(minutesDriven());
}

QString CarSettlementEntity::totalText() const
{
    return CarFareText::fixed(amountOf(order_amount), 1);
}

QList<CarSettlementEntity::Line> CarSettlementEntity::lines() const
{
    // Of the amounts here only startfee is divided by 100: "1300" is written "13.0元", as is a
    // kilo_fee of "13".
    const double start = amountOf(startfee);
    const double kilo = amountOf(kilo_fee);
    const double time = amountOf(time_fee);
    QList<Line> lines;
    lines.append({QStringLiteral("起步费"), yuanText(start / 100), start > 0});
    // The amount is the server's kilo_fee, not the product in the caption. The distance there is
    // rounded to whole kilometres, 12.6 to "13", so multiplying the caption out may give another
    // figure.
    lines.append({QStringLiteral("里程费(%1公里*%2元/公里)").arg(CarFareText::fixed(amountOf(distanceText()), 0),
                                                             CarFareText::fixed(amountOf(fee_per_kilo), 1)),
                  yuanText(kilo), kilo > 0});
    lines.append({QStringLiteral("时长费(%1分钟,%2元/分钟)").arg(minutesDriven()).arg(CarFareText::fixed(amountOf(fee_per_minute), 1)),
                  yuanText(time), time > 0});
    const struct
    {
        const char *caption;
        // Refers to this entity's own fields, which outlive the table, so no text is copied.
        const QString &amount;
    } fees[] = {{"夜间服务费", night_amount}, {"空驶费", kongshi_fee}, {"高速费", highway_amount}, {"停车费", parking_amount},
                {"其他费用", other_fee}};
    for (const auto &fee : fees) {
        const double value = amountOf(fee.amount);
        lines.append({QString::fromUtf8(fee.caption), yuanText(value), value > 0});
    }
    // The note is text rather than an amount, so it is shown whenever it is not empty.
    lines.append({QStringLiteral("费用说明"), other_fee_msg, !other_fee_msg.isEmpty()});
    return lines;
}

#include "moc_CarSettlementEntity.cpp"
