#include "RQFlightTicketConfirmOtherHeadView.h"

#include "FlightOrderPrompts.h"

namespace {

QString amountText(double amount)
{
    return QStringLiteral(": %1%2").arg(QStringLiteral("¥ "), QString::number(amount, 'f', 2));
}

} // namespace

RQFlightTicketConfirmOtherHeadView::RQFlightTicketConfirmOtherHeadView(QWidget *parent) : BaseView(parent)
{
    setObjectName(QStringLiteral("flightPriceHeadView"));
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("RQFlightTicketConfirmOtherHeadView { background: white; } QLabel { font-size: 13px; color: #666666; }"));
    m_priceLeftLabel = new QLabel(QStringLiteral("票价"), this);
    m_priceLabel = new QLabel(this);
    m_priceLabel->setObjectName(QStringLiteral("ticketPriceLabel"));
    m_priceLabel->setStyleSheet(QStringLiteral("color: #FF8A00;"));
    m_otherPriceLeftLabel = new QLabel(this);
    m_otherPriceLeftLabel->setObjectName(QStringLiteral("otherPriceTitle"));
    m_otherPriceLabel = new QLabel(this);
    m_otherPriceLabel->setObjectName(QStringLiteral("otherPriceLabel"));
    m_otherPriceLabel->setStyleSheet(QStringLiteral("color: #FF8A00;"));
    m_tuigaiqianButton = new QPushButton(this);
    m_tuigaiqianButton->setObjectName(QStringLiteral("tuigaiqianButton"));
    m_tuigaiqianButton->setFlat(true);
    m_tuigaiqianButton->setStyleSheet(QStringLiteral("QPushButton { color: #1E7AFF; border: none; font-size: 13px; }"));
    connect(m_tuigaiqianButton, &QPushButton::clicked, this, &RQFlightTicketConfirmOtherHeadView::tuigaiqianButtonClicked);
}

QList<FlightsEntity> RQFlightTicketConfirmOtherHeadView::chosenFlights() const
{
    QList<FlightsEntity> flights;
    for (const RQFlightData::Leg &leg : m_dataSource.entityList()) {
        if (leg->entity())
            flights.append(*leg->entity());
    }
    return flights;
}

void RQFlightTicketConfirmOtherHeadView::setDataSource(const RQFlightData &data)
{
    m_dataSource = data;
    double tickets = 0;
    double charges = 0;
    for (const FlightsEntity &flight : chosenFlights()) {
        tickets += flight.finallyprice.toDouble();
        charges += flight.otherPirce();
    }
    m_otherPriceLeftLabel->setText(data.isChinaOutFlight() ? QStringLiteral("税费") : QStringLiteral("机建燃油"));
    m_priceLabel->setText(amountText(tickets));
    m_otherPriceLabel->setText(amountText(charges));
    const QList<FlightsEntity> flights = chosenFlights();
    m_tuigaiqianButton->setText(flights.isEmpty() ? QString() : flights.first().tuigaiqianDisplayText());
    layoutLabels();
}

void RQFlightTicketConfirmOtherHeadView::tuigaiqianButtonClicked()
{
    FlightOrderPrompts::showTuigaiqianRolesWindowWithFlightsEntity(chosenFlights(), this);
}

void RQFlightTicketConfirmOtherHeadView::resizeEvent(QResizeEvent *event)
{
    BaseView::resizeEvent(event);
    layoutLabels();
}

void RQFlightTicketConfirmOtherHeadView::layoutLabels()
{
    // Each amount follows its title closely, whatever the title's length ("税费" is half as
    // wide as "机建燃油"); the rules button keeps the right end.
    const int h = height();
    const auto widthOf = [](QLabel *label) {
        label->ensurePolished();  // the style sheet sets the font
        return label->fontMetrics().horizontalAdvance(label->text()) + 2;
    };
    int x = 15;
    for (QLabel *label : {m_priceLeftLabel.data(), m_priceLabel.data(), m_otherPriceLeftLabel.data(), m_otherPriceLabel.data()}) {
        const int w = widthOf(label);
        label->setGeometry(x, 0, w, h);
        x += w + (label == m_priceLabel ? 12 : 0);
    }
    m_tuigaiqianButton->setGeometry(width() - 100, 0, 95, h);
}

#include "moc_RQFlightTicketConfirmOtherHeadView.cpp"
