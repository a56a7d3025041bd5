/*
 * Shows one view per segment description across the full width and keeps a single selected index.
 * Each change of the list goes through redrawUI, which numbers the buttons, connects them and
 * spreads the views. A tap reads that number back, selects the segment and only then informs the
 * delegate, so the delegate can already read the new index.
 */
#include "OrderSegmentHeaderView.h"

#include "OrderSegmentHeaderViewDelegate.h"
#include "OrderSegmentView.h"
#include "RQBaseButton.h"
#include "RQScreen.h"

#include <cmath>

OrderSegmentHeaderView::OrderSegmentHeaderView(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("orderSegmentHeaderView"));
    setGeometry(15, 0, int(RQScreen::mainScreenBounds().width()) - 30, 100);
}

void OrderSegmentHeaderView::setOrderSegmetnViewDataList(const QList<OrderSegmentViewData> &dataList)
{
    qDeleteAll(m_viewList);
    m_viewList.clear();
    for (const OrderSegmentViewData &data : dataList) {
        auto *view = BaseView::xibView<OrderSegmentView>(this);
        view->setDataSource(data);
        m_viewList.append(view);
    }
    // The selection has to come after the redraw, which shows each segment as unselected.
    redrawUI();
    setSelectedIndex(0);
}

void OrderSegmentHeaderView::addOrderSegmetnViewData(const OrderSegmentViewData &data)
{
    auto *view = BaseView::xibView<OrderSegmentView>(this);
    view->setDataSource(data);
    m_viewList.append(view);
    redrawUI();
}

void OrderSegmentHeaderView::redrawUI()
{
    if (m_viewList.isEmpty())
        return;
    const double segment = double(width()) / double(m_viewList.size());
    for (qsizetype i = 0; i < m_viewList.size(); ++i) {
        OrderSegmentView *view = m_viewList.at(i);
        view->setSelected(false);
        RQBaseButton *button = view->bgButton();
        button->setProperty("tag", qint64(i));
        // The redraw runs over the same buttons again after a segment is added. Without dropping
        // the old connection, one tap would be reported several times.
        disconnect(button, &RQBaseButton::clicked, this, nullptr);
        connect(button, &RQBaseButton::clicked, this, [this, button] { pressOrderSegmentView(button); });
        // Both edges are rounded from the same formula, so neighbours meet without a gap. A width
        // of 345 with 4 segments gives the edges 0, 86, 173, 259 and 345.
        const int left = int(std::lround(double(i) * segment));
        const int right = int(std::lround(double(i + 1) * segment));
        view->setGeometry(left, 0, right - left, height());
        view->show();
    }
}

void OrderSegmentHeaderView::setSelectedIndex(qint64 index)
{
    m_selectedIndex = index;
    // An index outside the list is still stored, but then no segment shows as selected.
    for (qsizetype i = 0; i < m_viewList.size(); ++i)
        m_viewList.at(i)->setSelected(i == index);
}

void OrderSegmentHeaderView::pressOrderSegmentView(RQBaseButton *button)
{
    const qint64 tag = button->property("tag").toLongLong();
    setSelectedIndex(tag);
    if (m_delegate)
        m_delegate->viewDidSelectedAtIndex(this, tag);
}

#include "moc_OrderSegmentHeaderView.cpp"
