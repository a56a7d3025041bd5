/*
 * Builds an opaque month header from a title label and seven weekday labels. InitControl creates
 * the labels once with their fonts and colours, and resizeEvent alone places them, so their
 * geometry follows each width the view is given. The title text arrives separately through
 * setCurrentDate, usually in the form titleForMonth produces from a grid.
 */
#include "CalendarHeaderView.h"

#include "RQColor.h"
#include "RQFont.h"

#include <QFont>
#include <QPalette>
#include <QResizeEvent>

namespace {

void paintCalendarHeaderLabel(QLabel *label, const QColor &text)
{
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, text);
    palette.setColor(QPalette::Window, Qt::white);
    label->setPalette(palette);
    // Without this a label would not paint the Window colour set above.
    label->setAutoFillBackground(true);
    label->setAlignment(Qt::AlignCenter);
}

} // namespace

CalendarHeaderView::CalendarHeaderView(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("CalendarHeader"));
    InitControl();
}

void CalendarHeaderView::InitControl()
{
    // Opaque white over its whole height: the days scrolling under the pinned header must not
    // show through the title, the weekday names or the band below them.
    QPalette background = palette();
    background.setColor(QPalette::Window, Qt::white);
    setPalette(background);
    setAutoFillBackground(true);
    m_masterLabel = new QLabel(this);
    m_masterLabel->setObjectName(QStringLiteral("masterLabel"));
    QFont titleFont(QStringLiteral("HelveticaNeue"));
    RQFont::setPoints(titleFont, 17);
    m_masterLabel->setFont(titleFont);
    paintCalendarHeaderLabel(m_masterLabel, RQColor::navigationBarColor());
    const QStringList names = {QStringLiteral("日"), QStringLiteral("一"), QStringLiteral("二"), QStringLiteral("三"),
                               QStringLiteral("四"), QStringLiteral("五"), QStringLiteral("六")};
    for (int i = 0; i < names.size(); ++i) {
        auto *label = new QLabel(names[i], this);
        // Sized here, not by the desktop's default font.
        label->setFont(RQFont::systemFontOfSize(12));
        // The names start on Sunday, so the first and last columns are the weekend.
        const bool weekend = i == 0 || i == 6;
        paintCalendarHeaderLabel(label, weekend ? QColor(255, 0, 0) : RQColor::navigationBarColor());
        m_weekdayLabels.append(label);
    }
    resize(375, 80);
}

void CalendarHeaderView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    const int width = event->size().width();
    m_masterLabel->setGeometry(0, 0, width, 40);
    for (int i = 0; i < m_weekdayLabels.size(); ++i) {
        // Each width is the difference of two rounded edges, so the columns leave no gap and end
        // exactly at the right side. A width of 375 gives lefts 0, 53, 107, 160, 214, 267 and 321,
        // with columns 53 or 54 wide.
        const int left = width * i / 7;
        m_weekdayLabels[i]->setGeometry(left, 40, width * (i + 1) / 7 - left, 25);
    }
}

void CalendarHeaderView::setCurrentDate(const QString &text)
{
    m_masterLabel->setText(text);
}

QString CalendarHeaderView::titleForMonth(const CalendarMonth &month)
{
    // At most six days of the previous month lead a grid, so index 15 falls on the 10th to the
    // 16th of its own month. A shorter grid or an empty entry gives an empty title.
    if (month.size() <= 15 || !month[15])
        return QString();
    return QString::asprintf("%d年 %d月", int(month[15]->Year), int(month[15]->Month));
}

#include "moc_CalendarHeaderView.cpp"
