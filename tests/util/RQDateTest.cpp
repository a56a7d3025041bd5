#include "RQDate.h"
#include "RQDateFormatter.h"
#include "UtilTestClock.h"

#include <QCborValue>
#include <QVariant>
#include <gtest/gtest.h>

namespace {

QDateTime local(int y, int mo, int d, int h = 0, int mi = 0, int s = 0)
{
    return QDateTime(QDate(y, mo, d), QTime(h, mi, s));
}

QString full(const RQDate &date)
{
    return date.dateStringWithDateFormat(QStringLiteral("yyyy-MM-dd HH:mm:ss.SSS"));
}

} // namespace

class RQDateTest : public PinnedClockTest
{
};

TEST_F(RQDateTest, BestRecognizedParsing)
{
    struct Row {
        const char *text;
        const char *expected; // empty: the pinned current moment
    };
    const Row rows[] = {
        {"2024-01-15", "2024-01-15 00:00:00.000"},
        {"2024-01-15 10:30:00", "2024-01-15 10:30:00.000"},
        {"20240115103000", "2024-01-15 10:30:00.000"},
        {"2024.01.15 10:30", "2024-01-15 10:30:00.000"},
        {"2024-01-15 10", "2024-01-15 10:00:00.000"},
        {"2024-02-29 23:59:59", "2024-02-29 23:59:59.000"},
        {"2023-02-29", ""},
        {"2024-01-15 25:00", ""},
        {"abc", ""},
        {"", ""},
        {"20240115103000123", ""},
        // Fields cut short are no date: once the separators go, these would read as another day.
        {"2026-12-3 1:00", ""},
        {"2026-12-31 1:00", ""},
        {"2026-1-23", ""},
        {"2026-12-03 01:00", "2026-12-03 01:00:00.000"},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.text);
        const RQDate date = RQDate::dateWithDoBestRecognizedDateString(QString::fromUtf8(row.text));
        ASSERT_TRUE(date.hasDate());
        const QString expected = *row.expected ? QString::fromLatin1(row.expected)
                                               : full(RQDate(pinnedNow()));
        EXPECT_EQ(full(date), expected);
    }
    EXPECT_TRUE(RQDate::dateWithDoBestRecognizedDateString(QString()).hasDate());
}

TEST_F(RQDateTest, ParsingWithPattern)
{
    struct Row {
        const char *text;
        const char *pattern;
        const char *expected; // empty: no date
    };
    const Row rows[] = {
        {"2024-01-15", "", ""}, // the default pattern wants the time as well
        {"2024-01-15 08:05:09", "", "2024-01-15 08:05:09"},
        {"2024-01-15", "yyyy-MM-dd", "2024-01-15 00:00:00"},
        {"2024-01-15x", "yyyy-MM-dd", ""},
        {"20240115", "yyyyMMdd", "2024-01-15 00:00:00"},
        {"2024年01月15日", "yyyy年MM月dd日", "2024-01-15 00:00:00"},
        {"03:20:05 PM", "hh:mm:ss a", "2000-01-01 15:20:05"},
        {"02-29", "MM-dd", "2000-02-29 00:00:00"},
        {"24-01-15", "yy-MM-dd", "2024-01-15 00:00:00"},
        {"50-01-15", "yy-MM-dd", "1950-01-15 00:00:00"},
        {"2024-01-15T08:00", "yyyy-MM-dd'T'HH:mm", "2024-01-15 08:00:00"},
        {"", "yyyy-MM-dd", ""},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(std::string(row.text) + " / " + row.pattern);
        const RQDate date = RQDate::dateWithDateString(QString::fromUtf8(row.text), QString::fromUtf8(row.pattern));
        EXPECT_EQ(date.dateStringWithFormatyyyyMMddHHmmss(), QString::fromLatin1(row.expected));
        EXPECT_EQ(date.hasDate(), *row.expected != 0);
    }
}

TEST_F(RQDateTest, HourMinuteTexts)
{
    struct Row {
        const char *text;
        const char *expected; // empty: nothing recognised
    };
    const Row rows[] = {
        {"10:30", "10:30"}, {"2小时30分钟", "02:30"}, {"2h30m", "02:30"}, {"45分钟", "00:45"},
        {"3小时", "03:00"}, {"9:5", "09:05"}, {"5分钟", "00:05"}, {"5m", "00:05"}, {"2小时5分", "02:05"},
        {"", ""}, {"abc", ""}, {"25:00", ""}, {"75分钟", ""},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.text);
        const RQDate date = RQDate::dateWithHourMinuteDateString(QString::fromUtf8(row.text));
        EXPECT_EQ(date.hasDate(), *row.expected != 0);
        EXPECT_EQ(date.timeString(), QString::fromLatin1(row.expected));
        if (date.hasDate()) {
            EXPECT_EQ(date.date().date(), QDate(2000, 1, 1));
        }
    }
}

TEST_F(RQDateTest, Formats)
{
    const RQDate date(local(2024, 1, 15, 15, 20, 5));
    EXPECT_EQ(date.dateString(), QStringLiteral("2024-01-15"));
    EXPECT_EQ(date.timeString(), QStringLiteral("15:20"));
    EXPECT_EQ(date.dateStringWithFormatMMdd(), QStringLiteral("01-15"));
    EXPECT_EQ(date.dateStringWithFormatyyyyMMddHHmmss(), QStringLiteral("2024-01-15 15:20:05"));
    EXPECT_EQ(date.dateStringWithFormatMMddHHmm(), QStringLiteral("01-15 15:20"));
    EXPECT_EQ(date.dateStringWithDateFormat(QStringLiteral("MM月dd日 HH:mm")), QStringLiteral("01月15日 15:20"));
    EXPECT_EQ(date.dateStringWithDateFormat(QStringLiteral("hh:mm a")), QStringLiteral("03:20 下午"));
    EXPECT_EQ(date.dateStringWithDateFormat(QStringLiteral("yyyy'year'")), QStringLiteral("2024year"));
    EXPECT_EQ(date.dateAndWeekday(), QStringLiteral("2024-01-15 周一"));
    EXPECT_EQ(date.dateAndWeekday2(), QStringLiteral("2024-01-15 星期一"));
    EXPECT_EQ(date.description(), QStringLiteral("2024-01-15 07:20:05 +0000"));

    const RQDate none;
    EXPECT_EQ(none.dateString(), QStringLiteral(""));
    EXPECT_FALSE(none.dateString().isNull());
    EXPECT_EQ(none.weekday(), QStringLiteral(""));
    EXPECT_EQ(none.timeIntervalSince1970(), 0);
    EXPECT_EQ(none.timeIntervalSinceNow(), 0);
    EXPECT_EQ(none.description(), QStringLiteral("(null)"));
}

TEST_F(RQDateTest, CurrentMomentAndMidnight)
{
    EXPECT_EQ(RQDate::currentDateTime(), QStringLiteral("20240115103000123"));
    EXPECT_DOUBLE_EQ(RQClock::timeIntervalSince1970(), pinnedNow().toMSecsSinceEpoch() / 1000.0);
    EXPECT_EQ(full(RQDate::today()), QStringLiteral("2024-01-15 10:30:00.123"));
    EXPECT_EQ(full(RQDate::dateWithCurrentyyyyMMddDate()), QStringLiteral("2024-01-15 00:00:00.000"));
    EXPECT_DOUBLE_EQ(RQDate(local(2024, 1, 15, 11, 30, 0)).timeIntervalSinceNow(), 3600 - 0.123);

    RQClock::reset();
    const QString live = RQDate::currentDateTime();
    EXPECT_EQ(live.size(), 17);
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^[0-9]{17}$")).match(live).hasMatch());
}

TEST_F(RQDateTest, Weekdays)
{
    const char *names[] = {"周一", "周二", "周三", "周四", "周五", "周六", "周日"};
    const char *names2[] = {"星期一", "星期二", "星期三", "星期四", "星期五", "星期六", "星期日"};
    for (int i = 0; i < 7; ++i) {
        const RQDate date(local(2024, 1, 15 + i, 23, 59)); // Monday 15th to Sunday 21st
        EXPECT_EQ(date.weekday(), QString::fromUtf8(names[i]));
        EXPECT_EQ(date.weekday2(), QString::fromUtf8(names2[i]));
    }
    EXPECT_EQ(RQDate::weekdayWithDate(QDateTime()), QStringLiteral(""));
}

TEST_F(RQDateTest, IntervalTexts)
{
    struct Row {
        double seconds;
        const char *shortText;
        const char *chineseText;
    };
    const Row rows[] = {
        {5400, "1h30m", "1小时30分钟"}, {3600, "1h", "1小时"}, {7199, "1h59m", "1小时59分钟"},
        {59, "", ""}, {60, "1m", "1分钟"}, {90000, "25h", "25小时"}, {-5400, "-1h-30m", "-1小时-30分钟"},
        {0, "", ""},
        // Hours beyond 32 bits (a train arriving 2^32 - 1 days later) are written whole.
        {4294967295.0 * 86400, "103079215080h", "103079215080小时"},
        {-4294967295.0 * 86400, "-103079215080h", "-103079215080小时"},
    };
    const RQDate base(local(2024, 1, 15, 8, 0));
    for (const Row &row : rows) {
        SCOPED_TRACE(row.seconds);
        const RQDate later = base.dateByAddingTimeInterval(row.seconds);
        EXPECT_EQ(later.descripHourAndMinuteSinceDate(base), QString::fromUtf8(row.shortText));
        EXPECT_EQ(later.descriptionTimeIntervalSinceDate(base), QString::fromUtf8(row.chineseText));
    }
}

TEST_F(RQDateTest, RemovingDateOrTime)
{
    RQDate afternoon(QDateTime(QDate(2024, 3, 7), QTime(15, 20, 5, 450)));
    RQDate copy = afternoon;
    copy.removeDate();
    EXPECT_EQ(full(copy), QStringLiteral("2000-01-01 15:20:05.000"));
    afternoon.removeTime();
    EXPECT_EQ(full(afternoon), QStringLiteral("2024-03-07 00:00:00.000"));

    const RQDate morning(local(2024, 1, 1, 8, 0));
    const RQDate evening(local(2024, 6, 9, 20, 0));
    EXPECT_EQ(morning.timeIntervalSinceDate(evening, true), -43200);
    EXPECT_EQ(morning.timeIntervalSinceDate(evening, false), morning.timeIntervalSince1970() - evening.timeIntervalSince1970());
    EXPECT_EQ(evening.timeIntervalIgnoreTimeSinceDate(morning), 160 * 86400.0);
    EXPECT_EQ(morning.timeIntervalNotIgnoreTimeSinceDate(evening), morning.timeIntervalSince1970() - evening.timeIntervalSince1970());
}

TEST_F(RQDateTest, DaysAndSameDay)
{
    struct Row {
        QDateTime from;
        QDateTime to;
        qint64 days;
        bool sameDay;
    };
    const Row rows[] = {
        {local(2024, 1, 15, 0, 0), local(2024, 1, 15, 23, 59), 0, true},
        {local(2024, 1, 15, 23, 59), local(2024, 1, 16, 0, 0), 0, false},
        {local(2024, 1, 15, 10, 0), local(2024, 1, 16, 10, 0), 1, false},
        {local(2024, 1, 15, 10, 0), local(2024, 1, 17, 9, 59), 1, false},
        {local(2024, 1, 17, 9, 59), local(2024, 1, 15, 10, 0), -1, false},
        {local(2024, 2, 28, 12, 0), local(2024, 3, 1, 12, 0), 2, false},
        {local(2023, 1, 15), local(2024, 1, 15), 365, false},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.from.toString().toStdString() + " -> " + row.to.toString().toStdString());
        const RQDate from(row.from);
        const RQDate to(row.to);
        EXPECT_EQ(to.daysSinceDate(from), row.days);
        EXPECT_EQ(to.isSameDayWithDate(from), row.sameDay);
        EXPECT_EQ(from.date(), row.from); // inputs are left as they were
        EXPECT_EQ(to.date(), row.to);
    }
}

TEST_F(RQDateTest, DaySteps)
{
    const RQDate date(local(2024, 1, 15, 10, 30));
    const RQDate earlier = date.previousDays(365);
    EXPECT_EQ(date.timeIntervalSince1970() - earlier.timeIntervalSince1970(), 31536000.0);
    EXPECT_EQ(date.nextDays(1).dateString(), QStringLiteral("2024-01-16"));
    EXPECT_EQ(date.dateByAddingTimeInterval(-90).timeString(), QStringLiteral("10:28"));
    EXPECT_EQ(date.dateString(), QStringLiteral("2024-01-15")); // unchanged
    EXPECT_FALSE(RQDate().nextDays(1).hasDate());
}

TEST_F(RQDateTest, BookingBounds)
{
    const RQDate yearAgo(local(2023, 1, 15));
    const RQDate yearAhead(local(2025, 1, 14));
    const RQDate node(local(2024, 2, 1));
    struct Row {
        const char *name;
        int type;
        RQDate nodeDate;
        const char *planDate;
        RQDate earliest;
        RQDate latest;
    };
    const Row rows[] = {
        {"departure, empty plan", 0, RQDate(), "", yearAgo, yearAhead},
        {"return, empty plan", 1, RQDate(), "", yearAgo, yearAhead},
        {"departure, node", 0, node, "2024-03-01", yearAgo, node},
        {"return, node", 1, node, "2024-03-01", node, yearAhead},
        {"departure, plan date only", 0, RQDate(), "2024-03-01", yearAgo, RQDate(local(2024, 3, 1))},
        {"return, plan date only", 2, RQDate(), "2024-03-01", RQDate(local(2024, 3, 1)), yearAhead},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        const QString planDate = QString::fromLatin1(row.planDate);
        EXPECT_EQ(RQDate::earliestDateWithLatestNodeDate(row.type, row.nodeDate, planDate), row.earliest);
        EXPECT_EQ(RQDate::latestDateWithEarliestNodeDate(row.type, row.nodeDate, planDate), row.latest);
    }
}

TEST_F(RQDateTest, TextConversionForRecords)
{
    struct Row {
        const char *text;
        bool converts;
        const char *expected;
    };
    const Row rows[] = {
        {"2024-01-15 10:30:00", true, "2024-01-15 10:30:00"},
        {"20240115", true, "2024-01-15 00:00:00"},
        {"20240115103000123", true, "2024-01-15 10:30:00"},
        {"", true, ""},
        {"not a date", false, ""},
        {"2026-12-3 1:00", false, ""},
        {"2026-12-31 10:30:00.123", true, "2026-12-31 10:30:00"},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.text);
        QVariant value(QString::fromUtf8(row.text));
        ASSERT_TRUE(value.canConvert<RQDate>());
        EXPECT_EQ(value.convert(QMetaType::fromType<RQDate>()), row.converts);
        if (row.converts) {
            EXPECT_EQ(value.value<RQDate>().dateStringWithFormatyyyyMMddHHmmss(), QString::fromLatin1(row.expected));
        }
    }

    const QVariant date = QVariant::fromValue(RQDate(local(2024, 1, 15, 10, 30)));
    EXPECT_EQ(date.toString(), QStringLiteral("2024-01-15 10:30:00"));
    QVariant none = QVariant::fromValue(RQDate());
    EXPECT_FALSE(none.convert(QMetaType::fromType<QString>()));

    // stored records keep a date as its text and read it back
    const QCborValue stored = QCborValue::fromVariant(date);
    ASSERT_TRUE(stored.isString());
    QVariant restored = stored.toVariant();
    ASSERT_TRUE(restored.convert(QMetaType::fromType<RQDate>()));
    EXPECT_EQ(restored.value<RQDate>(), date.value<RQDate>());
}

TEST(RQDateFormatterTest, PatternTranslation)
{
    struct Row {
        const char *pattern;
        const char *qt;
    };
    const Row rows[] = {
        {"yyyy-MM-dd HH:mm:ss", "yyyy-MM-dd HH:mm:ss"},
        {"yyyyMMddHHmmssSSS", "yyyyMMddHHmmsszzz"},
        {"yyy-MM-dd", "yyyy-MM-dd"},
        {"hh:mm:ss a", "hh:mm:ss AP"},
        {"EEE EEEE", "ddd dddd"},
        {"yyyy'T'HH", "yyyy'T'HH"},
        {"HH'h'mm", "HH'h'mm"},
        {"yyyy年MM月", "yyyy年MM月"},
    };
    for (const Row &row : rows)
        EXPECT_EQ(RQDateFormatter::qtPattern(QString::fromUtf8(row.pattern)), QString::fromUtf8(row.qt)) << row.pattern;

    const QDateTime three(QDate(2024, 1, 15), QTime(15, 0));
    EXPECT_EQ(RQDateFormatter::format(three, QStringLiteral("h 'o''clock'"), RQDateFormatter::parsingLocale()),
              QStringLiteral("3 o'clock"));
    EXPECT_EQ(RQDateFormatter::format(three, QStringLiteral("hh:mm")), QStringLiteral("03:00"));
    EXPECT_EQ(RQDateFormatter::parse(QStringLiteral("3 PM 2024-01-15"), QStringLiteral("h a yyyy-MM-dd")), three);
}
