#include "RQTripDetailHeaderView.h"

#include "RQAttributedButton.h"

#include "BaseImageView.h"
#include "DetailPageStatusView.h"
#include "FlightsEntity.h"
#include "HotelsEntity.h"
#include "RQFont.h"
#include "RQScreen.h"
#include "TrainEntity.h"
#include "TripPlanViewController.h"

#include <QLabel>
#include <QPushButton>

RQTripDetailHeaderView::RQTripDetailHeaderView(QWidget *parent) : BaseView(parent)
{
    setObjectName(QStringLiteral("tripDetailHeader"));
    m_budanImageView = new BaseImageView(this);
    m_budanImageView->setImageName(QStringLiteral("budan"));
    m_budanImageView->setGeometry(15, 20, 20, 20);
    m_titleLabel = new QLabel(this);
    m_titleLabel->setObjectName(QStringLiteral("tripDetailTitle"));
    m_titleLabel->setFont(RQFont::systemFontOfSize(18));
    m_titleLabel->setWordWrap(true);
    m_statusLabel = new QLabel(this);
    m_statusLabel->setObjectName(QStringLiteral("tripDetailStatus"));
    // The page's stamp takes this label's width: its text in the stamp's font, with the stamp's
    // room at either side.
    m_statusLabel->setFont(RQFont::systemFontOfSize(14));
    m_statusLabel->setContentsMargins(DetailPageStatusView::kTextInset, 0, DetailPageStatusView::kTextInset, 0);
    m_billnumberCaption = new QLabel(QStringLiteral("行程单号"), this);
    m_billnumberCaption->setFont(RQFont::systemFontOfSize(13));
    m_billnumberButton = new RQAttributedButton(this);
    m_billnumberButton->setObjectName(QStringLiteral("tripDetailBillNumber"));
    m_billnumberButton->setContentHorizontalAlignment(RQBaseButton::HorizontalAlignment::Left);
    m_billnumberButton->setFont(RQFont::systemFontOfSize(13));
    connect(m_billnumberButton, &QAbstractButton::clicked, this, [this] { pressBillnumberButton(); });
}

QString RQTripDetailHeaderView::titleWithDataSource(const BaseTripEntity &node)
{
    switch (node.tripType()) {
    case 1: {
        QStringList lines;
        for (const FlightsEntity &leg : static_cast<const FlightsEntity &>(node).stopOverFlights())
            lines << leg.airlinename + leg.flightnum;
        return lines.join(QLatin1Char('\n'));
    }
    case 4:
        return static_cast<const HotelsEntity &>(node).hotelname;
    case 2: {
        const auto &train = static_cast<const TrainEntity &>(node);
        return QStringLiteral("%1 %2").arg(train.trainCodeDescription(), train.trainCodeFirstLetterDescription());
    }
    case 8:
        return QStringLiteral("租车");
    case 16:
        return QStringLiteral("其他");
    default:
        return QString();
    }
}

void RQTripDetailHeaderView::updateUIWithDataSource(const BaseTripEntity &node)
{
    const int width = int(RQScreen::mainScreenBounds().width()) - 20;
    m_billnumber = node.billnumber.isEmpty() ? m_itineraryEntity.billnumber : node.billnumber;
    m_linkText = node.isLocalData ? QString() : m_billnumber;
    m_billnumberButton->setBlueText(m_linkText);
    m_titleLabel->setText(titleWithDataSource(node));

    const QString status = node.statusNameDescription();
    m_statusLabel->setVisible(!status.isEmpty());
    m_statusHighlighted = false;
    if (status.isEmpty()) {
        m_statusLabel->clear();
    } else {
        m_statusLabel->setText(status + QLatin1Char(' '));
        m_statusLabel->adjustSize();
        m_statusLabel->move(width - m_statusLabel->width(), 18);
        m_statusHighlighted = node.isCancelStatus();
    }

    const bool hasLink = !m_linkText.isEmpty();
    m_billnumberButton->setVisible(hasLink);
    m_billnumberCaption->setVisible(hasLink);
    const bool budan = node.isBudanFlag();
    m_budanImageView->setVisible(budan);
    const int titleX = budan ? 40 : 15;
    const int statusWidth = status.isEmpty() ? 0 : m_statusLabel->width();
    const int titleWidth = width - titleX - statusWidth - 10;
    const int titleHeight = std::max(20, m_titleLabel->heightForWidth(titleWidth) > 0 ? m_titleLabel->heightForWidth(titleWidth)
                                                                                    : m_titleLabel->sizeHint().height());
    m_titleLabel->setGeometry(titleX, 18, titleWidth, titleHeight);
    const int linkY = titleHeight + 5 + 20;
    m_billnumberCaption->setGeometry(15, linkY, 70, 20);
    m_billnumberButton->setGeometry(90, linkY, width - 100, 20);
    int height = linkY;
    if (hasLink)
        height += 20;
    height += 10;
    resize(width, height);
    m_statusLabel->hide();
}

void RQTripDetailHeaderView::pressBillnumberButton()
{
    TripPlanViewController::pushToBillnumber(m_billnumber, m_itineraryEntity.isLocalData, m_navigationController);
}

#include "moc_RQTripDetailHeaderView.cpp"
