#pragma once

#include "RQHorizontalScrollViewDelegate.h"

#include <QList>
#include <QWidget>

class BadgeImageView;
class RQHorizontalScrollView;
class TripRemindViewDataSource;

// The strip of coming trips: one square picture item per trip plan, showing one picture per
// type of the trip (cycling through them when there are several) and an optional badge. The
// first item stands at the right end and later ones extend to the left; a tap is handed to the
// host. The strip asks its data source for everything and keeps nothing between updates.
class TripRemindView : public QWidget, public RQHorizontalScrollViewDelegate
{
    Q_OBJECT
public:
    // The strip with the frame; items are as high as the frame less 14 points.
    explicit TripRemindView(const QRect &frame, QWidget *parent = nullptr);

    void setDataSource(TripRemindViewDataSource *dataSource) { m_dataSource = dataSource; }
    TripRemindViewDataSource *dataSource() const { return m_dataSource; }
    // Rebuilds every item from the data source.
    void updateViews();
    // Narrows the strip to its items at the right edge of the screen while they fit, else keeps
    // it as wide as the screen.
    void updateFrame();

    double itemHeightOrWidth() const { return m_itemSide; }
    qint64 numberOfItems() const;
    double contentWidth() const;
    RQHorizontalScrollView *scrollView() const { return m_scrollView; }
    QList<BadgeImageView *> items() const { return m_items; }

    // The pictures of a trip's type bits, in the order they are collected.
    static QStringList pictureNamesOfType(qint64 type);

    void scrollViewDidTap(RQHorizontalScrollView *scrollView, const QPointF &contentPosition) override;

private:
    TripRemindViewDataSource *m_dataSource = nullptr;
    RQHorizontalScrollView *m_scrollView = nullptr;
    QList<BadgeImageView *> m_items;
    double m_itemSide = 0;
};
