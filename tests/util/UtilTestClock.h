#pragma once

#include "RQClock.h"

#include <gtest/gtest.h>

// Pins "now" to Monday 2024-01-15 10:30:00.123 Shanghai time for every test of the suite.
class PinnedClockTest : public ::testing::Test
{
protected:
    static QDateTime pinnedNow()
    {
        return QDateTime(QDate(2024, 1, 15), QTime(10, 30, 0, 123));
    }
    void SetUp() override { RQClock::setFixedNow(pinnedNow()); }
    void TearDown() override { RQClock::reset(); }
};
