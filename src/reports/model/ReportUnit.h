#pragma once

#include <QString>

// The unit an amount is shown in: 亿元 above a hundred million, 万元 above ten thousand, else 元.
struct ReportUnit
{
    QString name;
    double factor = 1.0;

    // Both limits strictly greater (the chart totals and the bar axis).
    static ReportUnit forValue(double value);
    // A list row's amount with two decimals and its unit; 亿元 from a hundred million inclusive.
    static QString listAmountText(double amount);
    // A bar's amount in its unit: thousands grouped, two decimals ("1,234.50"), zero as "0".
    static QString chartAmountText(double value);
    // A rate point in percent: two decimals without grouping ("12.35"), zero as "0".
    static QString rateText(double percent);
};
