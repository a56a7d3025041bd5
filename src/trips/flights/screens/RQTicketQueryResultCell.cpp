#include "RQTicketQueryResultCell.h"

#include "RQImageLoader.h"
#include "RQNumber.h"
#include "RQRowLabel.h"
#include <algorithm>

#include <QLocale>

namespace {

QString hourMinute(const QString &text)
{
    return RQDate::dateWithDoBestRecognizedDateString(text).timeString();
}

} // namespace

RQTicketQueryResultCell::RQTicketQueryResultCell(QWidget *parent) : BaseTableViewCell(parent)
{
    const QString big = QStringLiteral("color: #333333; font-size: 20px;");
    const QString small = QStringLiteral("color: #666666; font-size: 13px;");
    const QString tiny = QStringLiteral("color: #666666; font-size: 12px;");
    m_takeoffTimeLabel = RQRowLabel::styled(this, QStringLiteral("takeoffTimeLabel"), big);
    m_landingTimeLabel = RQRowLabel::styled(this, QStringLiteral("landingTimeLabel"), big);
    m_dateAddLabel = RQRowLabel::styled(this, QStringLiteral("dateAddLabel"), QStringLiteral("color: red; font-size: 11px;"));
    m_takeoffPortNameLabel = RQRowLabel::styled(this, QStringLiteral("takeoffPortNameLabel"), small);
    m_landingPortNameLabel = RQRowLabel::styled(this, QStringLiteral("landingPortNameLabel"), small);
    m_airLineImageView = RQRowLabel::styled(this, QStringLiteral("airLineImageView"), QString());
    m_airLineImageView->setScaledContents(true);
    m_airLineNameLabel = RQRowLabel::styled(this, QStringLiteral("airLineNameLabel"), small);
    m_moneyLabel = RQRowLabel::styled(this, QStringLiteral("moneyLabel"), QStringLiteral("color: #FF8A00; font-size: 20px;"));
    m_moneyLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_discountLabel = RQRowLabel::styled(this, QStringLiteral("discountLabel"), small);
    m_discountLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_durationLabel = RQRowLabel::styled(this, QStringLiteral("durationLabel"), tiny);
    m_durationLabel->setAlignment(Qt::AlignCenter);
    m_transfTipsLabel = RQRowLabel::styled(this, QStringLiteral("transfTipsLabel"), QStringLiteral("color: #1E7AFF; font-size: 11px;"));
    m_transfTipsLabel->setText(QStringLiteral("转"));
    m_transfAirportLabel = RQRowLabel::styled(this, QStringLiteral("transfAirportLabel"), tiny);
    m_shareLabel = RQRowLabel::styled(this, QStringLiteral("shareLabel"), QStringLiteral("color: #1E7AFF; font-size: 11px;"));
    m_shareLabel->setText(QStringLiteral("共享"));
}

QString RQTicketQueryResultCell::moneyText(const FlightsEntity &flight, bool isChinaOutFlight)
{
    if (!isChinaOutFlight)
        return QStringLiteral("￥%1").arg(flight.pricenum);
    return QStringLiteral("￥%1").arg(QString::number(std::round(flight.pricenum.toDouble() + flight.otherPirce()), 'f', 0));
}

QString RQTicketQueryResultCell::discountText(const FlightsEntity &flight, bool isChinaOutFlight)
{
    if (isChinaOutFlight)
        return QStringLiteral("含税总价");
    // The whole percent at the start of the text, as the server's "85" or "85.0" both mean 85.
    const int discount = int(RQNumber::doubleValue(flight.discount));
    if (discount >= 100 || discount <= 0)
        return QStringLiteral("无折扣");
    return QString::number(discount / 10.0, 'g', QLocale::FloatingPointShortest) + QStringLiteral("折");
}

void RQTicketQueryResultCell::setEntity(const FlightsEntity &flight, bool isChinaOutFlight)
{
    m_takeoffTimeLabel->setText(hourMinute(flight.takeofftime));
    m_landingTimeLabel->setText(hourMinute(flight.landingtime));
    m_takeoffPortNameLabel->setText(flight.takeoffportname + flight.fromterminal);
    m_landingPortNameLabel->setText(flight.landingportname + flight.toterminal);
    RQImageLoader::setImageURLStr(m_airLineImageView, flight.plainCompanyLogoURL(), QPixmap());
    m_airLineNameLabel->setText(QStringLiteral("%1%2 %3").arg(flight.airlinename, flight.flightnum, flight.planetype));
    m_moneyLabel->setText(moneyText(flight, isChinaOutFlight));
    m_discountLabel->setText(discountText(flight, isChinaOutFlight));
    const bool transfer = flight.stopOverFlights().size() >= 2;
    m_transfAirportLabel->setText(flight.transferCityName().value_or(QString()));
    m_dateAddLabel->setText(flight.daysStringBetweenTakeoffTimeAndLandingTime());
    m_durationLabel->setText(flight.timeIntervalDescriptionWithBeginDateAndEndDate());
    const bool shared = flight.codeshare.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
    // Duration, transfers and code sharing are shown for international bookings only.
    m_durationLabel->setVisible(isChinaOutFlight);
    m_transfAirportLabel->setVisible(isChinaOutFlight && transfer);
    m_transfTipsLabel->setVisible(isChinaOutFlight && transfer);
    m_shareLabel->setVisible(isChinaOutFlight && shared);
    layoutSubviews();
}

void RQTicketQueryResultCell::layoutSubviews()
{
    const int w = width();
    m_takeoffTimeLabel->setGeometry(15, 10, 70, 26);
    // Between the two times, the duration over the transfer, both above the airports' line.
    constexpr int kPortTop = 38;
    for (QLabel *label : {m_durationLabel.data(), m_transfTipsLabel.data(), m_transfAirportLabel.data()})
        label->ensurePolished();
    const int transferHeight = std::max(m_transfTipsLabel->fontMetrics().height(), m_transfAirportLabel->fontMetrics().height());
    const int transferTop = kPortTop - transferHeight;
    const int durationHeight = m_durationLabel->fontMetrics().height();
    m_durationLabel->setGeometry(85, std::max(2, transferTop - durationHeight), 90, durationHeight);
    m_transfTipsLabel->setGeometry(100, transferTop, 16, transferHeight);
    m_transfAirportLabel->setGeometry(118, transferTop, 60, transferHeight);
    // The day mark follows the landing time's text, the price keeps its whole amount.
    for (QLabel *label : {m_landingTimeLabel.data(), m_moneyLabel.data(), m_dateAddLabel.data()})
        label->ensurePolished();
    const int landingWidth = std::max(70, m_landingTimeLabel->fontMetrics().horizontalAdvance(m_landingTimeLabel->text()) + 2);
    m_landingTimeLabel->setGeometry(180, 10, landingWidth, 26);
    const int landingRight = 180 + m_landingTimeLabel->fontMetrics().horizontalAdvance(m_landingTimeLabel->text());
    const int markWidth = std::max(24, m_dateAddLabel->fontMetrics().horizontalAdvance(m_dateAddLabel->text()) + 2);
    m_dateAddLabel->setGeometry(landingRight + 2, 8, markWidth, 14);
    const int moneyWidth = std::max(100, m_moneyLabel->fontMetrics().horizontalAdvance(m_moneyLabel->text()) + 4);
    m_takeoffPortNameLabel->setGeometry(15, kPortTop, 120, 18);
    m_landingPortNameLabel->setGeometry(180, kPortTop, 120, 18);
    m_airLineImageView->setGeometry(15, 63, 16, 16);
    m_airLineNameLabel->setGeometry(35, 62, 210, 18);
    m_shareLabel->setGeometry(250, 62, 30, 18);
    m_moneyLabel->setGeometry(w - 15 - moneyWidth, 10, moneyWidth, 28);
    m_discountLabel->setGeometry(w - 115, 40, 100, 18);
}

#include "moc_RQTicketQueryResultCell.cpp"
