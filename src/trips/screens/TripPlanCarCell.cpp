#include "TripPlanCarCell.h"

#include "CarEntity.h"

#include <QLabel>

TripPlanCarCell::TripPlanCarCell(RQTableView *tableView, const QList<RQBaseButton *> &buttons)
    : TripPlanBaseCell(QStringLiteral("TripPlanCarCell"), tableView, buttons)
{
    m_dateLabel = makeLabel(QStringLiteral("dateLabel"), 13, QColor(0x99, 0x99, 0x99));
    m_fromAddressLabel = makeLabel(QStringLiteral("fromAddressLabel"), 16, QColor(0x20, 0x20, 0x20));
    m_tryAgainLabel = makeLabel(QStringLiteral("tryAgainLabel"), 13, QColor(0x99, 0x99, 0x99));
}

void TripPlanCarCell::setDataSource(const BaseTripEntity &node)
{
    TripPlanBaseCell::setDataSource(node);
    setLogo(QStringLiteral("car"));
    const auto &car = static_cast<const CarEntity &>(node);
    m_dateLabel->setText(car.beginDate().dateStringWithDateFormat(QStringLiteral("HH:mm")));
    m_dateLabel->setVisible(!car.isBudanFlag());
    m_fromAddressLabel->setText(car.fromaddr);
    m_tryAgainLabel->setText(QStringLiteral("重新预订"));
    m_tryAgainLabel->setVisible(itineraryEntity().isMyself() && car.canBookTryAgainWithFinishType(itineraryEntity().finishflag));
    layoutSubviews();
}

void TripPlanCarCell::layoutNodeViews(int width, int height)
{
    if (!m_dateLabel)
        return;
    m_fromAddressLabel->setGeometry(75, 12, width - 180, 22);
    m_dateLabel->setGeometry(75, 36, 60, 18);
    m_tryAgainLabel->setGeometry(width - 90, 36, 75, 18);
    m_statusLabel->adjustSize();
    m_statusLabel->move(width - 15 - m_statusLabel->width(), 12);
    Q_UNUSED(height);
}

#include "moc_TripPlanCarCell.cpp"
