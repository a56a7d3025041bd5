#include "RQTicketQueryResultCell.h"

#include "RQColor.h"
#include "RQFont.h"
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
    const QColor deep = RQColor::ordinaryDeepColor();
    m_takeoffTimeLabel = RQRowLabel::make(this, QStringLiteral("takeoffTimeLabel"), RQFont::UIFontOfSize(20), RQColor::importantBlackColor());
    m_landingTimeLabel = RQRowLabel::make(this, QStringLiteral("landingTimeLabel"), RQFont::UIFontOfSize(20), RQColor::importantBlackColor());
    m_dateAddLabel = RQRowLabel::make(this, QStringLiteral("dateAddLabel"), RQFont::UIFontOfSize(11), QColor(Qt::red));
    m_takeoffPortNameLabel = RQRowLabel::make(this, QStringLiteral("takeoffPortNameLabel"), RQFont::UIFontOfSize(13), deep);
    m_landingPortNameLabel = RQRowLabel::make(this, QStringLiteral("landingPortNameLabel"), RQFont::UIFontOfSize(13), deep);
    m_airLineImageView = RQRowLabel::styled(this, QStringLiteral("airLineImageView"), QString());
    m_airLineImageView->setScaledContents(true);
    m_airLineNameLabel = RQRowLabel::make(this, QStringLiteral("airLineNameLabel"), RQFont::UIFontOfSize(13), deep);
    m_moneyLabel = RQRowLabel::make(this, QStringLiteral("moneyLabel"), RQFont::UIFontOfSize(20), RQColor::importantOrangeColor(),
                                    Qt::AlignRight | Qt::AlignVCenter);
    m_discountLabel = RQRowLabel::make(this, QStringLiteral("discountLabel"), RQFont::UIFontOfSize(13), deep, Qt::AlignRight | Qt::AlignVCenter);
    m_durationLabel = RQRowLabel::make(this, QStringLiteral("durationLabel"), RQFont::UIFontOfSize(12), deep, Qt::AlignCenter);
    m_transfTipsLabel = RQRowLabel::make(this, QStringLiteral("transfTipsLabel"), RQFont::UIFontOfSize(11), RQColor::navigationBarColor());
    m_transfTipsLabel->setText(QStringLiteral("转"));
    m_transfAirportLabel = RQRowLabel::make(this, QStringLiteral("transfAirportLabel"), RQFont::UIFontOfSize(12), deep);
    m_shareLabel = RQRowLabel::make(this, QStringLiteral("shareLabel"), RQFont::UIFontOfSize(11), RQColor::navigationBarColor());
    m_shareLabel->setText(QStringLiteral("共享"));
}

bool RQTicketQueryResultCell::readsAsTrue(const QString &text)
{
    // As a phone reads a text as a truth value: after blanks and a sign, a leading Y, T or a
    // digit 1 to 9.
    const QString trimmed = text.trimmed();
    qsizetype at = 0;
    if (at < trimmed.size() && (trimmed.at(at) == QLatin1Char('+') || trimmed.at(at) == QLatin1Char('-')))
        ++at;
    while (at < trimmed.size() && trimmed.at(at) == QLatin1Char('0'))
        ++at;
    if (at >= trimmed.size())
        return false;
    const QChar first = trimmed.at(at).toUpper();
    return first == QLatin1Char('Y') || first == QLatin1Char('T') || (first >= QLatin1Char('1') && first <= QLatin1Char('9'));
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
    const bool shared = readsAsTrue(flight.codeshare);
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
