#include "TripPlanOtherCell.h"

#include <QLabel>

TripPlanOtherCell::TripPlanOtherCell(RQTableView *tableView, const QList<RQBaseButton *> &buttons)
    : TripPlanBaseCell(QStringLiteral("TripPlanOtherCell"), tableView, buttons)
{
    m_delayReasonLabel = makeLabel(QStringLiteral("delayReasonLabel"), 13, QColor(0x99, 0x99, 0x99));
}

void TripPlanOtherCell::setDataSource(const BaseTripEntity &node)
{
    TripPlanBaseCell::setDataSource(node);
    setLogo(QStringLiteral("other"));
    // A row scrolled away and filled again starts as a new one does: without a reason.
    m_delayReasonLabel->setText(node.memo.isEmpty() ? QString() : QStringLiteral("事由: %1").arg(node.memo));
    layoutSubviews();
}

void TripPlanOtherCell::layoutNodeViews(int width, int height)
{
    if (!m_delayReasonLabel)
        return;
    m_delayReasonLabel->setGeometry(75, 12, width - 180, 22);
    m_statusLabel->adjustSize();
    m_statusLabel->move(width - 15 - m_statusLabel->width(), 12);
    Q_UNUSED(height);
}

#include "moc_TripPlanOtherCell.cpp"
