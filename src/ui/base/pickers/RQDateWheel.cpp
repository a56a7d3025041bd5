/*
 * Keeps one date-time, m_value, and shows it on five wheels. The value leads: fillWheels writes
 * rows, positions and enabled ranges from it, and wheelTurned reads the positions back when a user
 * turns a wheel, passing the result through setDateTime, which applies the limits, refills and
 * signals a change. Filling causes no loop, because RQPickerWheel signals only moves made by the
 * user. Hidden wheels are filled and read too, so a format without a date keeps the date part.
 */
#include "RQDateWheel.h"

#include "RQPickerWheel.h"

#include <QResizeEvent>

namespace {
// Without limits the years run from here to there (or to the shown year, if later).
constexpr int kFirstYear = 1900;
constexpr int kLastYear = 2100;

// Numbers are padded with zeros to the width: 5 becomes "05" with width 2 and stays "5" with width
// 0. Both ends are included.
QStringList numbered(int from, int to, const QString &unit, int width = 0)
{
    QStringList items;
    for (int n = from; n <= to; ++n)
        items << QStringLiteral("%1%2").arg(n, width, 10, QLatin1Char('0')).arg(unit);
    return items;
}
} // namespace

RQDateWheel::RQDateWheel(QWidget *parent) : QWidget(parent)
{
    static const char *const names[] = {"yearWheel", "monthWheel", "dayWheel", "hourWheel", "minuteWheel"};
    for (int i = 0; i < 5; ++i) {
        m_wheels[i] = new RQPickerWheel(this);
        m_wheels[i]->setObjectName(QString::fromLatin1(names[i]));
        connect(m_wheels[i], &RQPickerWheel::currentIndexChanged, this, &RQDateWheel::wheelTurned);
    }
    m_value = QDateTime::currentDateTime();
    // Seconds and milliseconds are dropped, as no wheel shows them.
    m_value.setTime(QTime(m_value.time().hour(), m_value.time().minute()));
    // Comes last because it lays out and fills the wheels, which needs all five of them and a
    // valid m_value.
    setDisplayFormat(QStringLiteral("yyyy-MM-dd HH:mm"));
}

RQPickerWheel *RQDateWheel::wheel(Section section) const
{
    return m_wheels[section];
}

bool RQDateWheel::showsSection(Section section) const
{
    // The search is case-sensitive, which is what tells months (MM) from minutes (mm).
    switch (section) {
    case Year: return m_format.contains(QLatin1String("yyyy"));
    case Month: return m_format.contains(QLatin1String("MM"));
    case Day: return m_format.contains(QLatin1String("dd"));
    case Hour: return m_format.contains(QLatin1String("HH"));
    case Minute: return m_format.contains(QLatin1String("mm"));
    }
    return false;
}

void RQDateWheel::setDisplayFormat(const QString &format)
{
    m_format = format;
    for (int i = 0; i < 5; ++i)
        m_wheels[i]->setVisible(showsSection(Section(i)));
    layoutWheels();
    fillWheels();
}

void RQDateWheel::setDateTime(const QDateTime &value)
{
    if (!value.isValid())
        return;
    const QDateTime next = clamped(value);
    const bool changed = next != m_value;
    m_value = next;
    // Refills even when the value stays the same, since a changed limit also changes which rows
    // are enabled. The signal follows, so a listener finds the wheels up to date.
    fillWheels();
    if (changed)
        emit dateTimeChanged(m_value);
}

void RQDateWheel::setMinimumDateTime(const QDateTime &minimum)
{
    m_minimum = minimum;
    if (m_maximum.isValid() && m_maximum < m_minimum)
        m_maximum = m_minimum;
    // Setting the present value again brings it within the new limit and refreshes the rows; a
    // signal goes out only if the value had to move.
    setDateTime(m_value);
}

void RQDateWheel::clearMinimumDateTime()
{
    m_minimum = QDateTime();
    // Lifting a limit cannot put the value out of range, so only the rows need refreshing.
    fillWheels();
}

void RQDateWheel::setMaximumDateTime(const QDateTime &maximum)
{
    m_maximum = maximum;
    if (m_minimum.isValid() && m_minimum > m_maximum)
        m_minimum = m_maximum;
    setDateTime(m_value);
}

void RQDateWheel::clearMaximumDateTime()
{
    m_maximum = QDateTime();
    fillWheels();
}

QDateTime RQDateWheel::clamped(const QDateTime &value) const
{
    QDateTime result = value;
    if (m_minimum.isValid() && result < m_minimum)
        result = m_minimum;
    if (m_maximum.isValid() && result > m_maximum)
        result = m_maximum;
    return result;
}

int RQDateWheel::firstYear() const
{
    const int shown = m_value.date().year();
    // Including the shown year keeps its row index from going negative: without a minimum, a value
    // in 1850 starts the list at 1850 instead of 1900.
    return qMin(shown, m_minimum.isValid() ? m_minimum.date().year() : kFirstYear);
}

int RQDateWheel::lastYear() const
{
    const int shown = m_value.date().year();
    return qMax(shown, m_maximum.isValid() ? m_maximum.date().year() : kLastYear);
}

void RQDateWheel::fillWheels()
{
    const QDate date = m_value.date();
    const QTime time = m_value.time();
    const QDate minDate = m_minimum.isValid() ? m_minimum.date() : QDate();
    const QDate maxDate = m_maximum.isValid() ? m_maximum.date() : QDate();

    RQPickerWheel *year = m_wheels[Year];
    // The order matters for each wheel: setItems clears the enabled range, and setCurrentIndex is
    // bounded by the rows present. Without limits, 2024 sits at index 2024 - 1900 = 124.
    year->setItems(numbered(firstYear(), lastYear(), QStringLiteral("年")));
    year->setCurrentIndex(date.year() - firstYear());
    // -1 leaves that side without a limit.
    year->setEnabledRange(minDate.isValid() ? minDate.year() - firstYear() : -1,
                          maxDate.isValid() ? maxDate.year() - firstYear() : -1);

    // Each smaller section is limited only while the larger ones sit on a limit.
    const bool atMinYear = minDate.isValid() && date.year() == minDate.year();
    const bool atMaxYear = maxDate.isValid() && date.year() == maxDate.year();
    RQPickerWheel *month = m_wheels[Month];
    month->setItems(numbered(1, 12, QStringLiteral("月")));
    month->setCurrentIndex(date.month() - 1);
    // With a minimum of 10 May 2024, the year 2024 enables months from index 4 (May), while in
    // 2025 all twelve are free on that side.
    month->setEnabledRange(atMinYear ? minDate.month() - 1 : -1, atMaxYear ? maxDate.month() - 1 : -1);

    const bool atMinMonth = atMinYear && date.month() == minDate.month();
    const bool atMaxMonth = atMaxYear && date.month() == maxDate.month();
    RQPickerWheel *day = m_wheels[Day];
    // The list is as long as the shown month, so February 2023 has 28 rows.
    day->setItems(numbered(1, date.daysInMonth(), QStringLiteral("日")));
    day->setCurrentIndex(date.day() - 1);
    day->setEnabledRange(atMinMonth ? minDate.day() - 1 : -1, atMaxMonth ? maxDate.day() - 1 : -1);

    const bool atMinDay = minDate.isValid() && date == minDate;
    const bool atMaxDay = maxDate.isValid() && date == maxDate;
    RQPickerWheel *hour = m_wheels[Hour];
    hour->setItems(numbered(0, 23, QString(), 2));
    hour->setCurrentIndex(time.hour());
    hour->setEnabledRange(atMinDay ? m_minimum.time().hour() : -1, atMaxDay ? m_maximum.time().hour() : -1);

    // With a minimum of 10:30 on the shown day, hour 10 enables minutes from 30 and hour 11
    // enables them from 0.
    const bool atMinHour = atMinDay && time.hour() == m_minimum.time().hour();
    const bool atMaxHour = atMaxDay && time.hour() == m_maximum.time().hour();
    RQPickerWheel *minute = m_wheels[Minute];
    minute->setItems(numbered(0, 59, QString(), 2));
    minute->setCurrentIndex(time.minute());
    minute->setEnabledRange(atMinHour ? m_minimum.time().minute() : -1, atMaxHour ? m_maximum.time().minute() : -1);
}

void RQDateWheel::wheelTurned()
{
    // firstYear() depends on m_value, so it must be read before the value changes; the year rows
    // were numbered from it.
    const int y = firstYear() + m_wheels[Year]->currentIndex();
    const int mo = m_wheels[Month]->currentIndex() + 1;
    // Turning from 31 January to February 2023 gives min(31, 28) = 28. Without this the date would
    // be invalid and setDateTime would ignore it.
    const int d = qMin(m_wheels[Day]->currentIndex() + 1, QDate(y, mo, 1).daysInMonth());
    const QTime old = m_value.time();
    // Seconds and milliseconds have no wheel and are carried over from the old value.
    const QTime time(m_wheels[Hour]->currentIndex(), m_wheels[Minute]->currentIndex(), old.second(), old.msec());
    setDateTime(QDateTime(QDate(y, mo, d), time, m_value.timeSpec()));
    // A wheel that was turned onto a faint row springs back.
    fillWheels();
}

void RQDateWheel::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    layoutWheels();
}

void RQDateWheel::layoutWheels()
{
    // The year takes a little more room than the other sections.
    static const double weights[] = {1.4, 1, 1, 1, 1};
    double total = 0;
    for (int i = 0; i < 5; ++i) {
        if (showsSection(Section(i)))
            total += weights[i];
    }
    // A format that names no section leaves nothing to place, and the division below would be by
    // zero.
    if (total <= 0)
        return;
    double x = 0;
    for (int i = 0; i < 5; ++i) {
        if (!showsSection(Section(i)))
            continue;
        const double w = width() * weights[i] / total;
        // Both edges are rounded, rather than the width, so neighbours meet without a gap or
        // overlap. At a width of 340, year, month and day have a total weight of 3.4 and get 140,
        // 100 and 100.
        m_wheels[i]->setGeometry(qRound(x), 0, qRound(x + w) - qRound(x), height());
        x += w;
    }
}

#include "moc_RQDateWheel.cpp"
