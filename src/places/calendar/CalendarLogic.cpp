/*
 * Builds month grids for a window of days and keeps the chosen begin and end day up to date as the
 * user taps. A reload stores the window, the selection and today's date, drops the old chosen
 * days, then fills each grid with leading days, the month's own days and trailing days. While the
 * month's own days are made, their lunar text, festival label and style are set, and the chosen
 * ones are remembered. selectLogic later changes those same shared objects, so a grid shows a tap
 * without being rebuilt.
 */
#include "CalendarLogic.h"

#include "CalendarLunarYears.h"
#include "RQClock.h"

#include <QStringList>

namespace {

// Index 0 is a placeholder, so a month position counted from 1 can be used directly.
const QStringList &lunarMonthNames()
{
    static const QStringList names = {
        QStringLiteral("*"), QStringLiteral("正"), QStringLiteral("二"), QStringLiteral("三"), QStringLiteral("四"),
        QStringLiteral("五"), QStringLiteral("六"), QStringLiteral("七"), QStringLiteral("八"), QStringLiteral("九"),
        QStringLiteral("十"), QStringLiteral("十一"), QStringLiteral("腊"),
    };
    return names;
}

const QStringList &lunarDayNames()
{
    static const QStringList names = {
        QStringLiteral("*"),
        QStringLiteral("初一"), QStringLiteral("初二"), QStringLiteral("初三"), QStringLiteral("初四"), QStringLiteral("初五"),
        QStringLiteral("初六"), QStringLiteral("初七"), QStringLiteral("初八"), QStringLiteral("初九"), QStringLiteral("初十"),
        QStringLiteral("十一"), QStringLiteral("十二"), QStringLiteral("十三"), QStringLiteral("十四"), QStringLiteral("十五"),
        QStringLiteral("十六"), QStringLiteral("十七"), QStringLiteral("十八"), QStringLiteral("十九"), QStringLiteral("二十"),
        QStringLiteral("廿一"), QStringLiteral("廿二"), QStringLiteral("廿三"), QStringLiteral("廿四"), QStringLiteral("廿五"),
        QStringLiteral("廿六"), QStringLiteral("廿七"), QStringLiteral("廿八"), QStringLiteral("廿九"), QStringLiteral("三十"),
    };
    return names;
}

struct LunarFestivalRow
{
    const char16_t *month;
    const char16_t *day;
    const char16_t *label;
};

// Rows are compared with the exact month and day names. A leap month carries the prefix 闰 in its
// name and so matches no row: 闰五-初五 gets no 端午.
constexpr LunarFestivalRow kLunarFestivals[] = {
    {u"正", u"初一", u"春节"}, {u"正", u"十五", u"元宵"}, {u"二", u"初二", u"龙抬头"}, {u"五", u"初五", u"端午"},
    {u"七", u"初七", u"七夕"}, {u"八", u"十五", u"中秋"}, {u"九", u"初九", u"重阳"}, {u"腊", u"初八", u"腊八"},
    {u"腊", u"廿四", u"小年"}, {u"腊", u"三十", u"除夕"},
};

struct SolarFestivalRow
{
    int month;
    int day;
    const char16_t *label;
};

constexpr SolarFestivalRow kSolarFestivals[] = {
    {1, 1, u"元旦"}, {2, 14, u"情人节"}, {3, 8, u"妇女节"}, {3, 12, u"植树节"}, {5, 1, u"劳动节"}, {6, 1, u"儿童节"},
    {8, 1, u"建军节"}, {9, 10, u"教师节"}, {10, 1, u"国庆节"}, {11, 11, u"光棍节"}, {12, 25, u"圣诞节"},
};

// The first day of lunar year 1921, day 1 of the walk through the table.
const qint64 kLunarEpochJulianDay = QDate(1921, 2, 8).toJulianDay();

CalendarDay::Style weekdayStyle(const CalendarDay &day)
{
    return day.isWeekend() ? CalendarDay::StyleWeekend : CalendarDay::StyleWeekday;
}

// 1 = Sunday … 7 = Saturday.
quint64 sundayFirstWeekday(const QDate &date)
{
    // Qt counts Monday as 1 and Sunday as 7, so Sunday becomes 7 % 7 + 1 = 1 and Saturday 6 + 1 =
    // 7.
    return quint64(date.dayOfWeek() % 7 + 1);
}

} // namespace

QString CalendarLogic::LunarForSolarYear(int year, int month, int day)
{
    const QDate date(year, month, day);
    if (!date.isValid())
        return QString();
    // Whole days on the Gregorian calendar: the old count of one leap day every four years
    // went wrong from 2100-03-01 on, which the table now reaches.
    qint64 total = date.toJulianDay() - kLunarEpochJulianDay + 1;
    if (total < 1)
        return QString();
    // The day count is reduced by one month length after another until it fits in a month; what
    // remains is the day of that month. With 31 days left and a first month of 30, the result is
    // day 1 of the second month.
    for (int index = 0; index < CalendarLunarYears::kCount; ++index) {
        const qint32 entry = CalendarLunarYears::kTable[index];
        const int months = entry >= 0xFFF ? 13 : 12;
        for (int n = months - 1; n >= 0; --n) {
            const int length = 29 + ((entry >> n) & 1);
            if (total <= length) {
                const int position = months - n;
                QString monthName;
                if (months == 12) {
                    monthName = lunarMonthNames().value(position);
                } else {
                    // With a leap month after the fourth, positions 1 to 4 keep their own names,
                    // position 5 becomes 闰四, and later positions step back by one, so 6 is 五 and
                    // 13 is 腊.
                    const int leapAfter = entry >> 16;
                    if (position <= leapAfter)
                        monthName = lunarMonthNames().value(position);
                    else if (position == leapAfter + 1)
                        monthName = QStringLiteral("闰%1").arg(lunarMonthNames().value(leapAfter));
                    else
                        monthName = lunarMonthNames().value(position - 1);
                }
                return QStringLiteral("%1-%2").arg(monthName, lunarDayNames().value(int(total)));
            }
            total -= length;
        }
    }
    return QString();
}

void CalendarLogic::LunarForSolarYear(CalendarDay &day)
{
    const QString lunar = LunarForSolarYear(int(day.Year), int(day.Month), int(day.Day));
    if (!lunar.isEmpty()) {
        const qsizetype dash = lunar.indexOf(QLatin1Char('-'));
        const QString monthName = lunar.left(dash);
        const QString dayName = lunar.mid(dash + 1);
        for (const LunarFestivalRow &row : kLunarFestivals) {
            if (monthName == QStringView(row.month) && dayName == QStringView(row.day))
                day.Holidays = QString::fromUtf16(row.label);
        }
        // New Year's Eve is the last day of the twelfth month, 29 or 30 days long: the day
        // before the first day of the first month.
        const QDate next = day.qdate().addDays(1);
        // This also covers a twelfth month of 29 days, where the table row for 三十 cannot match.
        if (LunarForSolarYear(next.year(), next.month(), next.day()) == QStringLiteral("正-初一"))
            day.Holidays = QStringLiteral("除夕");
        // Only the day name is kept for display; the month name was needed just for the festival
        // lookup.
        day.LunarCalendar = dayName;
    }
    // Runs even for a date without lunar text, and replaces a lunar festival on the same day. For
    // 2024 the sum is 4.81 + 5.8128 - 6 = 4.62, cut to 4 April. y2 / 4 is a whole-number division
    // on purpose of counting leap years.
    if (day.Month == 4) {
        const int y2 = int(day.Year % 100);
        const double c = (day.Year >= 2000 && day.Year <= 2099) ? 4.81 : 5.59;
        const int qingming = int(c + 0.2422 * y2 - double(y2 / 4));
        if (int(day.Day) == qingming)
            day.Holidays = QStringLiteral("清明");
    }
}

QString CalendarLogic::relativeOrFestivalLabel(const CalendarDay &day, const QDate &today)
{
    // Checked before the festivals, so a relative label wins: when today is 1 October the day
    // reads 今天, not 国庆节.
    if (int(day.Year) == today.year() && int(day.Month) == today.month()) {
        const qint64 ahead = qint64(day.Day) - today.day();
        if (ahead == 0)
            return QStringLiteral("今天");
        if (ahead == 1)
            return QStringLiteral("明天");
        if (ahead == 2)
            return QStringLiteral("后天");
    }
    for (const SolarFestivalRow &row : kSolarFestivals) {
        if (int(day.Month) == row.month && int(day.Day) == row.day)
            return QString::fromUtf16(row.label);
    }
    return QString();
}

QList<CalendarMonth> CalendarLogic::reloadCalendarView(const QDate &beginDate, const QDate &selectDate, int needDays)
{
    // The clock is read once per reload, so all the grids agree on what today is.
    m_today = RQClock::now().date();
    m_first = beginDate.isValid() ? beginDate : m_today;
    // A window that ends before it begins holds no day; its month count may then be none.
    m_afterWindow = m_first.addDays(needDays);
    m_selected = selectDate.isValid() ? selectDate : m_first;
    // The chosen days point into the previous grids; changStyle finds their replacements while the
    // new ones are built.
    m_beginDay.reset();
    m_endDay.reset();
    return calendarMoths();
}

QList<CalendarMonth> CalendarLogic::reloadCalendarView(const QDate &beginDate, const QDate &rangeBegin, const QDate &endDate,
                                                       int needDays)
{
    // An invalid date leaves the stored end date in force.
    if (endDate.isValid())
        m_endDate = endDate;
    return reloadCalendarView(beginDate, rangeBegin, needDays);
}

QList<CalendarMonth> CalendarLogic::calendarMoths()
{
    QList<CalendarMonth> months;
    const QDate firstMonth(m_first.year(), m_first.month(), 1);
    // Counts calendar months touched, including the one that holds the day after the window. From
    // 2024-11-20 with 60 days the window stops before 2025-01-19, which gives 12 + 1 - 11 + 1 = 3
    // grids.
    const int count = (m_afterWindow.year() - m_first.year()) * 12 + m_afterWindow.month() - m_first.month() + 1;
    for (int i = 0; i < count; ++i) {
        const QDate month = firstMonth.addMonths(i);
        CalendarMonth days;
        calculateDaysInPreviousMonthWithDate(month, days);
        calculateDaysInCurrentMonthWithDate(month, days);
        calculateDaysInFollowingMonthWithDate(month, days);
        months.append(days);
    }
    return months;
}

void CalendarLogic::calculateDaysInPreviousMonthWithDate(const QDate &month, CalendarMonth &days) const
{
    // March 2024 begins on a Friday, position 6, so five days lead it: 25 to 29 February. A month
    // that begins on a Sunday gets none.
    const int leading = int(sundayFirstWeekday(month)) - 1;
    const QDate previous = month.addMonths(-1);
    for (int day = previous.daysInMonth() - leading + 1; day <= previous.daysInMonth(); ++day)
        days.append(CalendarDay::calendarDayWithDateComponents(previous, day));
}

void CalendarLogic::calculateDaysInCurrentMonthWithDate(const QDate &month, CalendarMonth &days)
{
    for (int day = 1; day <= month.daysInMonth(); ++day) {
        CalendarDayRef calendarDay = CalendarDay::calendarDayWithDateComponents(month, day);
        // The order matters. changStyle needs Week to tell a weekend from a weekday, and it must
        // come after the lunar step so that its own label can replace the lunar one.
        calendarDay->Week = sundayFirstWeekday(calendarDay->qdate());
        LunarForSolarYear(*calendarDay);
        changStyle(calendarDay);
        days.append(calendarDay);
    }
}

void CalendarLogic::calculateDaysInFollowingMonthWithDate(const QDate &month, CalendarMonth &days) const
{
    // Fills the last week up to Saturday. March 2024 ends on a Sunday, position 1, so six days of
    // April follow and the grid has 5 + 31 + 6 = 42 days.
    const quint64 lastPosition = sundayFirstWeekday(QDate(month.year(), month.month(), month.daysInMonth()));
    const QDate next = month.addMonths(1);
    for (int day = 1; day <= int(7 - lastPosition); ++day)
        days.append(CalendarDay::calendarDayWithDateComponents(next, day));
}

void CalendarLogic::changStyle(const CalendarDayRef &day)
{
    const QDate date = day->qdate();
    // The chosen dates are tested before the window, so they are drawn as chosen even outside it.
    // If begin and end are the same date, the day takes only the begin role and m_endDay stays
    // empty.
    if (date == m_selected) {
        day->style = CalendarDay::StyleSelected;
        m_beginDay = day;
        day->Annotation = m_beginAnnotation;
    } else if (m_endDate.isValid() && date == m_endDate) {
        day->style = CalendarDay::StyleSelected;
        m_endDay = day;
        day->Annotation = m_endAnnotation;
    } else if (date < m_first || date >= m_afterWindow) {
        day->style = CalendarDay::StyleOutside;
    } else {
        day->style = weekdayStyle(*day);
    }
    // A relative or Gregorian label overrides the lunar one, but an empty result must not erase
    // it.
    const QString label = relativeOrFestivalLabel(*day, m_today);
    if (!label.isEmpty())
        day->Holidays = label;
}

void CalendarLogic::Annotation(const CalendarDayRef &day, const CalendarDayRef &previous, const QString &fallback)
{
    // Copied before the clear, because the label moves from the old day to the new one. The
    // fallback serves only when there was no previous day; when both are the same day, it keeps
    // its label.
    const QString label = previous ? previous->Annotation : fallback;
    if (previous && !previous->isEqualTo(*day))
        previous->Annotation.clear();
    day->Annotation = label;
}

// Leaves m_endDate alone, since selectLogic uses that date to know it is choosing a range. The end
// day's style has already been reset by the caller.
void CalendarLogic::NullAnnotation()
{
    if (m_endDay)
        m_endDay->Annotation.clear();
    m_endDay.reset();
}

// Handles a tap in three stages: answer the cases that change nothing, return the old chosen days
// to their plain style, then give the tapped day its role. Each path calls finish exactly once,
// and an empty completion is allowed.
void CalendarLogic::selectLogic(const CalendarDayRef &day, const std::function<void(bool)> &completion)
{
    const auto finish = [&completion](bool finished) {
        if (completion)
            completion(finished);
    };
    if (!day) {
        finish(false);
        return;
    }
    if (day->style == CalendarDay::StyleSelected) {
        const QDate date = day->qdate();
        // A window of no day confirms none, not even the selected first day past its end.
        if (date < m_first || date > m_afterWindow || m_afterWindow <= m_first) {
            finish(false);
            return;
        }
        // In single-day mode a tap on the day already chosen confirms it with no change.
        if (m_optionDayNumber == 1) {
            finish(true);
            return;
        }
    }
    // Must come before the tapped day is styled, as that day may itself be one of the chosen ones
    // and would lose its mark.
    for (const CalendarDayRef &chosen : {m_beginDay, m_endDay}) {
        if (chosen)
            chosen->style = weekdayStyle(*chosen);
    }
    day->style = CalendarDay::StyleSelected;
    // A valid end date, not the option number, decides whether taps choose a range. Without one,
    // the begin role simply moves to the tapped day.
    if (!m_endDate.isValid()) {
        Annotation(day, m_beginDay, m_beginAnnotation);
        m_beginDay = day;
    } else if (!m_beginDay || m_endDay || day->qdate() <= m_beginDay->qdate()) {
        // A new range starts here. Without a begin day on the grids (the caller's begin lies
        // in a month not shown) the tap begins the range rather than leaving it without one.
        NullAnnotation();
        Annotation(day, m_beginDay, m_beginAnnotation);
        m_beginDay = day;
    } else {
        day->Annotation = m_endAnnotation;
        // The loop above has just made the begin day plain, and it stays part of the range.
        m_beginDay->style = CalendarDay::StyleSelected;
        m_endDay = day;
    }
    // With an option number below 2 one tap is enough; otherwise the selection is finished only
    // when both ends are set.
    finish(m_optionDayNumber < 2 || (m_beginDay && m_endDay));
}
