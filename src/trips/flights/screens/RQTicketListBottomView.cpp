#include "RQTicketListBottomView.h"

#include "RQResultSortBar.h"

#include <QPushButton>
#include <QVBoxLayout>

RQTicketListBottomView::RQTicketListBottomView(QWidget *parent) : BaseView(parent)
{
    setObjectName(QStringLiteral("flightResultBottomView"));
    setFixedHeight(49);
    // The look is the one of every result list's sort bar.
    auto *bar = new RQResultSortBar(QStringLiteral("flightResultSortBar"), this);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(bar);
    m_priceBtn = bar->addButton(QStringLiteral("priceBtn"), QStringLiteral("价格"));
    m_timeBtn = bar->addButton(QStringLiteral("timeBtn"), QStringLiteral("起飞时间"));
    m_costTimeBtn = bar->addButton(QStringLiteral("costTimeBtn"), QStringLiteral("耗时"));
    m_filterBtn = bar->addButton(QStringLiteral("filterBtn"), QStringLiteral("筛选"));
}

#include "moc_RQTicketListBottomView.cpp"
