#pragma once

#include "OrderSegmentViewData.h"

#include <QList>
#include <QWidget>

class OrderSegmentHeaderViewDelegate;
class OrderSegmentView;
class RQBaseButton;

// The header of the my-orders screen: picture segments side by side, one selected.
class OrderSegmentHeaderView : public QWidget
{
    Q_OBJECT
public:
    // 15 points in from the screen's sides, 100 high.
    explicit OrderSegmentHeaderView(QWidget *parent = nullptr);

    QList<OrderSegmentView *> viewList() const { return m_viewList; }
    qint64 selectedIndex() const { return m_selectedIndex; }
    void setSelectedIndex(qint64 index);
    OrderSegmentHeaderViewDelegate *delegate() const { return m_delegate; }
    void setDelegate(OrderSegmentHeaderViewDelegate *delegate) { m_delegate = delegate; }

    // One segment per description, the first selected.
    void setOrderSegmetnViewDataList(const QList<OrderSegmentViewData> &dataList);
    // Appends one segment; every segment shows unselected until the next selection.
    void addOrderSegmetnViewData(const OrderSegmentViewData &data);
    void redrawUI();
    void pressOrderSegmentView(RQBaseButton *button);

private:
    QList<OrderSegmentView *> m_viewList;
    qint64 m_selectedIndex = 0;
    OrderSegmentHeaderViewDelegate *m_delegate = nullptr;
};
