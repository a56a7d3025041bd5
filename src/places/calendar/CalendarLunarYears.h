#pragma once

#include <QtGlobal>

// The lunar-year table (generated, see tools/lunar-table): entry i is lunar year kFirstYear + i,
// whose first day for 1921 is 1921-02-08. A set bit is a long month of 30 days, the first
// month highest; an entry of 0xFFF or more has 13 months and, in bits 16 and up, the month
// the leap month follows.
class CalendarLunarYears
{
public:
    static constexpr int kFirstYear = 1921;
    static constexpr int kCount = 180;
    static const qint32 kTable[kCount];
};
