#include "RQOrderListCell.h"

#include "BaseEntity.h"
#include "RQColor.h"
#include "RQColorLabel.h"
#include "RQFont.h"
#include "RQRowLabel.h"

#include <QLabel>

RQOrderListCell::RQOrderListCell(QWidget *parent) : BaseTableViewCell(parent)
{
    m_titleLabel = RQRowLabel::make(this, QStringLiteral("orderTitleLabel"), RQFont::UIBoldFontOfSize(15),
                                    RQColor::importantBlackColor());
    m_dateLabel = RQRowLabel::make(this, QStringLiteral("orderDateLabel"), RQFont::UIFontOfSize(13),
                                   RQColor::ordinaryMiddlingColor());
    m_numberLabel = RQRowLabel::make(this, QStringLiteral("orderNumberLabel"), RQFont::UIFontOfSize(12),
                                     RQColor::ordinaryMiddlingColor());
    m_statusLabel = new RQColorLabel(this);
    m_statusLabel->setObjectName(QStringLiteral("orderStatusLabel"));
    m_statusLabel->setFont(RQFont::UIFontOfSize(12));
    m_statusLabel->setAttribute(Qt::WA_TransparentForMouseEvents);
}

void RQOrderListCell::setOrder(const RQOrderBaseEntity &order)
{
    const ItineraryEntity &trip = order.itineraryEntity;
    m_titleLabel->setText(trip.memo.isEmpty() ? trip.uname : trip.memo);
    m_dateLabel->setText(trip.tbegindateValue().isEmpty() ? QString()
                                                   : QStringLiteral("%1 至 %2").arg(trip.tbegindateValue(), trip.tenddateValue()));
    m_numberLabel->setText(trip.billnumber);
    const QString status = BaseEntity::billStatusNameWithFinishFlag(trip.finishflag);
    // Cancelled and ended plans show grey, the others orange; one space pads each side.
    m_statusLabel->setStyle(trip.finishflag == 7 || trip.finishflag == 8 ? 1 : 0);
    m_statusLabel->setText(status.isEmpty() ? QString() : QStringLiteral(" %1 ").arg(status));
    layoutSubviews();
}

void RQOrderListCell::layoutSubviews()
{
    BaseTableViewCell::layoutSubviews();
    if (!m_titleLabel)
        return;
    const int w = width();
    m_titleLabel->setGeometry(15, 10, w - 120, 22);
    m_dateLabel->setGeometry(15, 34, w - 30, 18);
    m_numberLabel->setGeometry(15, 52, w - 30, 16);
    m_statusLabel->setGeometry(w - 100, 10, 85, 22);
    m_statusLabel->sizeToFitLayoutRight();
}

#include "moc_RQOrderListCell.cpp"
