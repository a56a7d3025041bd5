#pragma once

#include "TimeInformation.h"

// Keeps a month range inside one year and in order after the user moved one end. Only the month
// mode (0) has a rule; the answer is the message telling what was adjusted, or empty.
class AnalysisPeriodRule
{
public:
    static QString canCommitTimeInfo(qint64 datePickerMode, TimeInformation &timeInfo, bool isStartTime);

    static QString yearMismatchText();
    static QString endBeforeStartText();
    static QString startAfterEndText();
};
