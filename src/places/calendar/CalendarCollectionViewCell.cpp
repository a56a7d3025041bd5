#include "CalendarCollectionViewCell.h"

#include "RQColor.h"
#include "RQFont.h"
#include "RQLabelExtension.h"

#include <QFontMetrics>
#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>
#include <QResizeEvent>
#include <algorithm>
#include <cmath>

namespace {

// The blue circle behind a chosen day.
class CalendarSelectionCircle : public QWidget
{
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(RQColor::navigationBarColor());
        painter.drawEllipse(QRectF(rect()));
    }
};

} // namespace

CalendarCollectionViewCell::CalendarCollectionViewCell(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("CalendarCell"));
    m_selectedImageView = new CalendarSelectionCircle(this);
    m_selectedImageView->setObjectName(QStringLiteral("SelectedImageView"));
    m_selectedImageView->hide();
    m_dateLabel = new QLabel(this);
    m_dateLabel->setObjectName(QStringLiteral("DateLabel"));
    m_dateLabel->setAlignment(Qt::AlignCenter);
    m_dateLabel->setFont(RQFont::systemFontOfSize(14));
    m_lunarCalendar = new QLabel(this);
    m_lunarCalendar->setObjectName(QStringLiteral("LunarCalendar"));
    m_lunarCalendar->setAlignment(Qt::AlignCenter);
    for (QWidget *child : {static_cast<QWidget *>(m_selectedImageView), static_cast<QWidget *>(m_dateLabel),
                           static_cast<QWidget *>(m_lunarCalendar)})
        child->setAttribute(Qt::WA_TransparentForMouseEvents);
    resize(375 / 7, 85);
}

void CalendarCollectionViewCell::setIndex(int section, int item)
{
    m_section = section;
    m_item = item;
}

void CalendarCollectionViewCell::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    const int w = event->size().width();
    const int h = event->size().height();
    m_selectedImageView->setGeometry(5, kContentTop, w - 10, w - 10);
    m_dateLabel->setGeometry(dateLabelFrame(event->size()));
    m_lunarCalendar->setGeometry(0, h - 15, w, 13);
}

QRect CalendarCollectionViewCell::dateLabelFrame(const QSize &size)
{
    return QRect(0, kContentTop, size.width(), size.width() - 10);
}

int CalendarCollectionViewCell::numberBottom() const
{
    if (m_dateLabel->isHidden() || m_dateLabel->text().isEmpty())
        return 0;
    // Measured from the cell's size, not the label's geometry: a hidden cell lays out its labels
    // only when shown.
    const QRect frame = dateLabelFrame(size());
    const QFontMetrics metrics(m_dateLabel->font());
    const int baseline = frame.top() + (frame.height() - metrics.height()) / 2 + metrics.ascent();
    return baseline + std::max(0, int(std::ceil(QFontMetricsF(m_dateLabel->font()).tightBoundingRect(m_dateLabel->text()).bottom())));
}

void CalendarCollectionViewCell::hidden_YES()
{
    m_dateLabel->hide();
    m_lunarCalendar->hide();
    m_selectedImageView->hide();
}

void CalendarCollectionViewCell::hidden_NO()
{
    m_dateLabel->show();
    m_lunarCalendar->show();
}

void CalendarCollectionViewCell::setData(const CalendarDay &day)
{
    m_lunarCalendar->setFont(RQFont::boldSystemFontOfSize(10));
    RQLabelExtension::setTextColor(m_lunarCalendar, RQColor::lightGrayColor());
    const QString number = QString::number(day.Day);
    const bool hasHoliday = !day.Holidays.isEmpty();
    switch (day.style) {
    case CalendarDay::StyleFiller:
        hidden_YES();
        return;
    case CalendarDay::StyleOutside:
        hidden_NO();
        m_selectedImageView->hide();
        m_dateLabel->setText(hasHoliday ? day.Holidays : number);
        RQLabelExtension::setTextColor(m_dateLabel, RQColor::lightGrayColor());
        break;
    case CalendarDay::StyleWeekday:
    case CalendarDay::StyleWeekend:
        hidden_NO();
        m_selectedImageView->hide();
        m_dateLabel->setText(hasHoliday ? day.Holidays : number);
        if (hasHoliday)
            RQLabelExtension::setTextColor(m_dateLabel, orangeColor());
        else
            RQLabelExtension::setTextColor(m_dateLabel, day.style == CalendarDay::StyleWeekend ? redColor() : RQColor::navigationBarColor());
        break;
    default:
        hidden_NO();
        m_selectedImageView->show();
        m_dateLabel->setText(number);
        RQLabelExtension::setTextColor(m_dateLabel, RQColor::whiteColor());
        m_lunarCalendar->setFont(RQFont::boldSystemFontOfSize(15));
        RQLabelExtension::setTextColor(m_lunarCalendar, RQColor::navigationBarColor());
        break;
    }
    m_lunarCalendar->setText(day.Annotation.isEmpty() ? day.LunarCalendar : day.Annotation);
}

void CalendarCollectionViewCell::mousePressEvent(QMouseEvent *event)
{
    m_pressed = event->button() == Qt::LeftButton;
    event->accept();
}

void CalendarCollectionViewCell::mouseReleaseEvent(QMouseEvent *event)
{
    const bool wasPressed = m_pressed;
    m_pressed = false;
    if (wasPressed && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit tapped(m_section, m_item);
    event->accept();
}

#include "moc_CalendarCollectionViewCell.cpp"
