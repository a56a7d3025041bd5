#include "RQTicketHeadCell.h"

#include "RQDate.h"
#include "RQRowLabel.h"

namespace {

QString orEmpty(const QString &text)
{
    return text.isNull() ? QStringLiteral("") : text;
}

} // namespace

RQTicketHeadCell::RQTicketHeadCell(QWidget *parent) : BaseTableViewCell(parent)
{
    setSelectionStyle(SelectionStyleNone);
    const QString small = QStringLiteral("color: #666666; font-size: 12px;");
    const QString big = QStringLiteral("color: #333333; font-size: 22px;");
    m_topLine = new QWidget(this);
    m_topLine->setStyleSheet(QStringLiteral("background: #E5E5E5;"));
    m_dateLabel = RQRowLabel::styled(this, QStringLiteral("dateLabel"), QStringLiteral("color: #333333; font-size: 13px;"));
    m_takeoffTimeLabel = RQRowLabel::styled(this, QStringLiteral("takeoffTimeLabel"), big);
    m_landingTimeLabel = RQRowLabel::styled(this, QStringLiteral("landingTimeLabel"), big, Qt::AlignRight | Qt::AlignVCenter);
    m_landingTimeDifferentLabel = RQRowLabel::styled(this, QStringLiteral("landingTimeDifferentLabel"), QStringLiteral("color: red; font-size: 11px;"));
    m_takeoffportLabel = RQRowLabel::styled(this, QStringLiteral("takeoffportLabel"), small);
    m_landingportLabel = RQRowLabel::styled(this, QStringLiteral("landingportLabel"), small, Qt::AlignRight | Qt::AlignVCenter);
    m_timeCostLabel = RQRowLabel::styled(this, QStringLiteral("timeCostLabel"), small, Qt::AlignCenter);
    m_airlineLabel = RQRowLabel::styled(this, QStringLiteral("airlineLabel"), small);
    m_fightNumberLabel1 = RQRowLabel::styled(this, QStringLiteral("fightNumberLabel1"), small);
    m_actualRideLabel = RQRowLabel::styled(this, QStringLiteral("actualRideLabel"), small);
    m_fightNumberLabel2 = RQRowLabel::styled(this, QStringLiteral("fightNumberLabel2"), small);
    m_flightTypeLabel = RQRowLabel::styled(this, QStringLiteral("flightTypeLabel"), small, Qt::AlignRight | Qt::AlignVCenter);
}

void RQTicketHeadCell::setEntity(const FlightsEntity &segment)
{
    m_entity = segment;
    m_takeoffTimeLabel->setText(RQDate::dateWithDoBestRecognizedDateString(segment.takeofftime).timeString());
    m_landingTimeLabel->setText(RQDate::dateWithDoBestRecognizedDateString(segment.landingtime).timeString());
    m_landingTimeDifferentLabel->setText(segment.daysStringBetweenTakeoffTimeAndLandingTime());
    m_takeoffportLabel->setText(orEmpty(segment.takeoffportname) + orEmpty(segment.fromterminal));
    m_landingportLabel->setText(orEmpty(segment.landingportname) + orEmpty(segment.toterminal));
    m_airlineLabel->setText(QString(orEmpty(segment.airlinename)).remove(QStringLiteral("公司")));
    m_flightTypeLabel->setText(orEmpty(segment.planetype));
    m_timeCostLabel->setText(QStringLiteral("%1 %2").arg(segment.timeIntervalDescriptionWithBeginDateAndEndDate(), segment.jingtingCityString()).trimmed());
    layoutSubviews();
}

void RQTicketHeadCell::layoutSubviews()
{
    const int w = width();
    m_topLine->setGeometry(15, 0, w - 30, 1);
    m_dateLabel->setGeometry(15, 8, w - 30, 20);
    m_takeoffTimeLabel->setGeometry(15, 34, 90, 30);
    m_timeCostLabel->setGeometry(105, 38, w - 210, 20);
    // A later landing day ("+1") stands above the end of the landing time, not over its digits.
    m_landingTimeDifferentLabel->ensurePolished();
    const QString days = m_landingTimeDifferentLabel->text();
    const int daysWidth = days.isEmpty() ? 0 : m_landingTimeDifferentLabel->fontMetrics().horizontalAdvance(days) + 2;
    m_landingTimeLabel->setGeometry(w - 105 - daysWidth, 34, 90, 30);
    m_landingTimeDifferentLabel->setGeometry(w - 15 - daysWidth, 30, daysWidth, 14);
    m_takeoffportLabel->setGeometry(15, 68, (w - 30) / 2, 18);
    m_landingportLabel->setGeometry(w / 2, 68, w / 2 - 15, 18);
    m_airlineLabel->setGeometry(15, 98, 90, 18);
    m_fightNumberLabel1->setGeometry(105, 98, 60, 18);
    m_actualRideLabel->setGeometry(165, 98, 60, 18);
    m_fightNumberLabel2->setGeometry(225, 98, 60, 18);
    m_flightTypeLabel->setGeometry(w - 95, 98, 80, 18);
}

#include "moc_RQTicketHeadCell.cpp"
