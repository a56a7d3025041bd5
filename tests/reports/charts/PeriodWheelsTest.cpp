#include "AnalysisPickerView.h"
#include "RQPickerWheel.h"
#include "YearMonthPickerView.h"

#include <gtest/gtest.h>

// The wheels find the rows of a period; what they do not offer lands on the first row.
TEST(PeriodWheels, RowsOfAPeriodAndWhatIsNotOffered)
{
    AnalysisPickerView wheels;
    wheels.setupMinYear(2022, 2024);
    const struct
    {
        qint64 mode;
        qint64 year;
        qint64 second;
        int yearRow;
        int secondRow;
    } rows[] = {
        {0, 2023, 3, 1, 2},  {0, 2024, 12, 2, 11}, {0, 1999, 13, 0, 0},
        {2, 2024, 4, 2, 3},  {2, 2023, 5, 1, 0},   {1, 2023, 7, 1, 0},
    };
    for (const auto &r : rows) {
        wheels.setMode(r.mode);
        EXPECT_EQ(wheels.indexPathOfYear(r.year, r.second), qMakePair(r.yearRow, r.secondRow))
            << "mode " << r.mode << " " << r.year << "/" << r.second;
    }
    wheels.setMode(1);
    EXPECT_EQ(wheels.numberOfComponentsInSelf(), 1);
    wheels.setMode(7);
    EXPECT_EQ(wheels.numberOfComponentsInSelf(), 2);
    EXPECT_TRUE(wheels.secondItems().isEmpty());
    EXPECT_TRUE(wheels.information().year.isEmpty()) << "no period for a mode that is none of the three";
}

// The panel passes its calls to its wheels and reads its choice from them.
TEST(PeriodWheels, ThePanelAsksItsWheels)
{
    YearMonthPickerView panel;
    ASSERT_TRUE(panel.datePicker());
    panel.setMode(0);
    panel.setupMinYear(2020, 2021);
    panel.selectYear(2021, 9);
    EXPECT_EQ(panel.datePicker()->years(), (QStringList{"2020年", "2021年"}));
    EXPECT_EQ(panel.datePicker()->yearWheel()->currentIndex(), 1);
    EXPECT_EQ(panel.datePicker()->secondWheel()->currentIndex(), 8);
    EXPECT_EQ(panel.information().year, "2021");
    EXPECT_EQ(panel.information().month, "9");
}

// A fresh picker has no wheel until its mode is set, offers 2008 to 2030, and draws rows 30
// points high in a bold 17-point face, black on both wheels.
TEST(PeriodWheels, DefaultsBeforeAndAfterTheMode)
{
    AnalysisPickerView wheels;
    wheels.resize(375, 216);
    EXPECT_EQ(wheels.numberOfComponentsInSelf(), 0);
    EXPECT_TRUE(wheels.yearWheel()->isHidden());
    EXPECT_TRUE(wheels.secondWheel()->isHidden());
    EXPECT_EQ(wheels.years().size(), 23);
    EXPECT_EQ(wheels.years().first(), "2008年");
    EXPECT_EQ(wheels.years().last(), "2030年");
    EXPECT_EQ(wheels.months().size(), 12);
    EXPECT_EQ(wheels.quarters(), (QStringList{"Q1", "Q2", "Q3", "Q4"}));
    EXPECT_EQ(wheels.rowHeight(), 30);
    for (RQPickerWheel *wheel : {wheels.yearWheel(), wheels.secondWheel()}) {
        EXPECT_EQ(wheel->rowHeight(), 30);
        EXPECT_EQ(wheel->textColor(), QColor(Qt::black));
        EXPECT_TRUE(wheel->font().bold());
        EXPECT_EQ(wheel->font().pointSizeF(), wheels.yearFont().pointSizeF());
    }
    wheels.setMode(2);
    EXPECT_FALSE(wheels.yearWheel()->isHidden());
    EXPECT_FALSE(wheels.secondWheel()->isHidden());
    EXPECT_EQ(wheels.yearWheel()->width(), 375 / 2);
    EXPECT_EQ(wheels.secondWheel()->items(), wheels.quarters());
    wheels.setMode(1);
    EXPECT_TRUE(wheels.secondWheel()->isHidden());
    EXPECT_EQ(wheels.yearWheel()->width(), 375);
}
