#include "RQTicketChooseHeadView.h"

#include "RQColor.h"
#include "RQDate.h"
#include "RQFont.h"
#include "RQRowLabel.h"

RQTicketChooseHeadView::RQTicketChooseHeadView(QWidget *parent) : BaseView(parent)
{
    setObjectName(QStringLiteral("ticketChooseHeadView"));
    const QColor black = RQColor::importantBlackColor();
    const QColor deep = RQColor::ordinaryDeepColor();
    const QFont often = RQFont::UIFontSizeOften2();
    const QFont time = RQFont::UIFontOfSize(22);
    m_dateLabel = RQRowLabel::make(this, QStringLiteral("dateLabel"), RQFont::UIFontOfSize(15), black);
    m_fromTimeLabel = RQRowLabel::make(this, QStringLiteral("fromTimeLabel"), time, black);
    m_toTimeLabel = RQRowLabel::make(this, QStringLiteral("toTimeLabel"), time, black, Qt::AlignRight | Qt::AlignVCenter);
    m_fromDateLabel = RQRowLabel::make(this, QStringLiteral("fromDateLabel"), often, deep);
    m_toDateLabel = RQRowLabel::make(this, QStringLiteral("toDateLabel"), often, deep, Qt::AlignRight | Qt::AlignVCenter);
    m_takeoffportLabel = RQRowLabel::make(this, QStringLiteral("takeoffportLabel"), often, deep);
    m_landingportLabel = RQRowLabel::make(this, QStringLiteral("landingportLabel"), often, deep, Qt::AlignRight | Qt::AlignVCenter);
    m_airlineDescLabel = RQRowLabel::make(this, QStringLiteral("airlineDescLabel"), often, black);
    resize(375, kHeight);
}

void RQTicketChooseHeadView::setDataSource(const CabinInfoEntity &flight)
{
    m_dataSource = flight;
    const RQDate begin = flight.beginDate();
    const RQDate end = flight.endDate();
    m_dateLabel->setText(flight.flightDate().dateAndWeekday());
    m_fromDateLabel->setText(begin.dateStringWithFormatMMdd());
    m_toDateLabel->setText(end.dateStringWithFormatMMdd());
    m_fromTimeLabel->setText(begin.timeString());
    m_toTimeLabel->setText(end.timeString());
    m_takeoffportLabel->setText(flight.fromPortName());
    m_landingportLabel->setText(flight.toPortName());
    m_airlineDescLabel->setText(flight.detailFlightInfo());
    layoutSubviews();
}

void RQTicketChooseHeadView::resizeEvent(QResizeEvent *event)
{
    BaseView::resizeEvent(event);
    layoutSubviews();
}

void RQTicketChooseHeadView::layoutSubviews()
{
    const int w = width();
    const int half = (w - 30) / 2;
    m_dateLabel->setGeometry(15, 10, w - 30, 20);
    m_fromTimeLabel->setGeometry(15, 36, half, 30);
    m_toTimeLabel->setGeometry(w - 15 - half, 36, half, 30);
    m_fromDateLabel->setGeometry(15, 68, 50, 18);
    m_takeoffportLabel->setGeometry(65, 68, half - 50, 18);
    m_toDateLabel->setGeometry(w - 65, 68, 50, 18);
    m_landingportLabel->setGeometry(w - 15 - half, 68, half - 50, 18);
    m_airlineDescLabel->setGeometry(15, 98, w - 30, 20);
}

#include "moc_RQTicketChooseHeadView.cpp"
