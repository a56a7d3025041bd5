#include "RQClock.h"
#include "RQControlEvents.h"
#include "RQSegmentedControl.h"
#include "RQTapFilter.h"

#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// The segmented control of the analysis screens and the message centre is a control like any
// button: a new segment chosen too soon after the last is dropped and the old one stays.
TEST(SegmentTapFilter, ASegmentChosenTooSoonAfterTheLastIsDropped)
{
    const bool wasInstalled = RQTapFilter::isInstalled();
    RQTapFilter::install();
    double now = 1'700'000'000;
    RQClock::setSource([&now] { return QDateTime::fromMSecsSinceEpoch(qint64(now * 1000)); });

    const struct
    {
        const char *name;
        double secondTap;
        int shown; // the segment selected after the second tap
    } rows[] = {
        {"quick", 0.1, 2},
        {"tooSoon", 0.3, 1},
        {"afterTheWindow", 0.6, 2},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        now += 10;
        RQSegmentedControl control;
        control.resize(300, 30);
        for (const char *title : {"当月", "当季", "当年"})
            control.insertSegmentWithTitle(QString::fromUtf8(title), control.numberOfSegments());
        control.setSelectedSegmentIndex(0);
        QSignalSpy changes(&control, &RQSegmentedControl::valueChanged);
        const double first = now;
        QTest::mouseClick(&control, Qt::LeftButton, {}, control.rectForSegmentAtIndex(1).center());
        now = first + row.secondTap;
        QTest::mouseClick(&control, Qt::LeftButton, {}, control.rectForSegmentAtIndex(2).center());
        EXPECT_EQ(control.selectedSegmentIndex(), row.shown);
        EXPECT_EQ(changes.count(), row.shown);
        // Tapping the segment already chosen sends nothing, so it moves no time.
        now = first + 2;
        const double recorded = RQControlEvents::custom_acceptEventTime(&control);
        QTest::mouseClick(&control, Qt::LeftButton, {}, control.rectForSegmentAtIndex(row.shown).center());
        EXPECT_EQ(RQControlEvents::custom_acceptEventTime(&control), recorded);
    }

    RQClock::setSource(nullptr);
    if (!wasInstalled)
        RQTapFilter::uninstall();
}

} // namespace
