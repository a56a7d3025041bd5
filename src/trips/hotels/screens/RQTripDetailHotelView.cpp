#include "RQTripDetailHotelView.h"

#include "HotelsEntity.h"
#include "LayoutLeftRightLabelView.h"
#include "RQCallButton.h"
#include "RQColor.h"
#include "RQFont.h"
#include "RQScreen.h"
#include "RQTripDetailHeaderView.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>

RQTripDetailHotelView::RQTripDetailHotelView(QWidget *parent)
    : RQTripDetailBaseView(parent)
{
    setObjectName(QStringLiteral("tripDetailHotelView"));
    m_stay = new QWidget(this);
    m_stay->setObjectName(QStringLiteral("hotelStayStrip"));
    auto *row = new QHBoxLayout(m_stay);
    row->setContentsMargins(15, 0, 15, 0);
    m_beginDate = new QLabel(m_stay);
    m_beginDate->setObjectName(QStringLiteral("beginDateLabel"));
    m_stayDays = new QLabel(m_stay);
    m_stayDays->setObjectName(QStringLiteral("stayDaysLabel"));
    m_stayDays->setAlignment(Qt::AlignCenter);
    m_stayDays->setStyleSheet(QStringLiteral("color: %1;").arg(RQColor::importantOrangeColor().name()));
    m_endDate = new QLabel(m_stay);
    m_endDate->setObjectName(QStringLiteral("endDateLabel"));
    m_endDate->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    row->addWidget(m_beginDate, 1);
    row->addWidget(m_stayDays, 1);
    row->addWidget(m_endDate, 1);
    m_failReason = new QLabel(this);
    m_failReason->setObjectName(QStringLiteral("failReasonLabel"));
    m_failReason->setWordWrap(true);
    m_failReason->setStyleSheet(QStringLiteral("color: %1;").arg(RQColor::redTextColor().name()));
    m_failReason->hide();
    m_totalPrice = new QLabel(this);
    m_totalPrice->setObjectName(QStringLiteral("totalPriceLabel"));
    m_totalPrice->setFont(RQFont::systemFontOfSize(18));
    m_totalPrice->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_totalPrice->setStyleSheet(QStringLiteral("color: %1;").arg(RQColor::importantOrangeColor().name()));
}

QString RQTripDetailHotelView::guestNames(const QList<PassengerEntity> &guests)
{
    QString names;
    for (qsizetype i = 0; i < guests.size(); ++i) {
        names += guests.at(i).passengerName();
        if (i + 1 < guests.size())
            names += QStringLiteral(", ");
    }
    return names;
}

void RQTripDetailHotelView::addRowsOnLabelView()
{
    // The stay's rows come before the reasons the base adds after them.
    if (!dataSource() || dataSource()->tripType() != 4)
        return;
    const auto &stay = static_cast<const HotelsEntity &>(*dataSource());
    LayoutLeftRightLabelView *rows = labelView();
    rows->addLeftLabelText(QStringLiteral("入住人员"), guestNames(stay.passengerEntityList()));
    rows->addLeftLabelText(QStringLiteral("房型"), stay.roomtypename);
    rows->addLeftLabelText(QStringLiteral("房间数量"), stay.roomnum);
    rows->addLeftLabelText(QStringLiteral("床型"), stay.bedtype);
    rows->addLeftLabelText(QStringLiteral("到店时间"), stay.arriveUITime());
    if (!stay.contacttel.isEmpty()) {
        QPointer<RQTripDetailHotelView> self(this);
        // The number stands out: one point larger than the other values.
        const QFont phoneFont = RQFont::systemFontOfSize(RQFont::pointsOf(rows->rightTextFont) + 1);
        rows->addLeftLabelText(QStringLiteral("酒店电话"), stay.contacttel, phoneFont, QColor(0, 122, 255), this, [self] {
            if (self)
                self->pressCallButton();
        });
    }
    rows->addLeftLabelText(QStringLiteral("入住地址"), stay.hoteladdr);
}

void RQTripDetailHotelView::setDataSource(const BaseTripEntity &node)
{
    RQTripDetailBaseView::setDataSource(node);
    if (node.tripType() != 4)
        return;
    const auto &stay = static_cast<const HotelsEntity &>(node);
    m_telephone = stay.contacttel;
    m_beginDate->setText(stay.beginDate().dateString());
    m_endDate->setText(stay.endDate().dateString());
    m_stayDays->setText(stay.stayDays());

    LayoutLeftRightLabelView *rows = labelView();

    const int width = int(RQScreen::mainScreenBounds().width()) - 20;
    updateAllSubViews();
    // The stay strip sits under the header, the rows under it, then the failure and the amount.
    const int headerBottom = headerView()->y() + headerView()->height();
    m_stay->setGeometry(0, headerBottom, width, 36);
    rows->move(0, headerBottom + 46);
    int y = rows->y() + rows->height() + 10;
    m_failReason->setVisible(!stay.failmemo.isEmpty());
    if (!stay.failmemo.isEmpty()) {
        m_failReason->setText(stay.failmemo);
        // Measured at the width it is drawn in (the page, 20 narrower than the screen, less its
        // margins), so that a long reason is never cut.
        const int textWidth = width - 30;
        const int height = QFontMetrics(m_failReason->font()).boundingRect(QRect(0, 0, textWidth, 10000), Qt::TextWordWrap, stay.failmemo).height() + 10;
        m_failReason->setGeometry(15, y, width - 30, height);
        y += height + 10;
    }
    m_totalPrice->setText(QString::asprintf("%s%.2f", "¥ ", stay.amount.toDouble()));
    m_totalPrice->setGeometry(15, y, width - 30, 30);
    resize(width, y + 50);
}

void RQTripDetailHotelView::pressCallButton()
{
    RQCallButton::showCallNumber(m_telephone, window());
}

#include "moc_RQTripDetailHotelView.cpp"
