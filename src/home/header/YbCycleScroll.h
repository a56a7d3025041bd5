#pragma once

#include "RQHorizontalScrollViewDelegate.h"

#include <QLabel>
#include <QList>
#include <QPair>
#include <QPixmap>
#include <QPointer>
#include <QStringList>
#include <QWidget>

class QTimer;
class RQHorizontalScrollView;
class RQPageControl;
class YbCycleScrollDelegate;

// An endless banner carousel: a paging strip of pictures as wide as the carousel that moves on
// by itself every 5 seconds and wraps round both ends without a visible jump, with page dots
// near its bottom. For k banners the entries are Bk, B1 … Bk, B1: the copies at both ends exist
// only for the wrap. Entries are picture names of the application, or server addresses loaded
// through the image loader. Touches that start within 30 points of either side edge are left
// alone.
class YbCycleScroll : public QWidget, public RQHorizontalScrollViewDelegate
{
    Q_OBJECT
public:
    explicit YbCycleScroll(QWidget *parent = nullptr);
    YbCycleScroll(const QRect &frame, const QStringList &imageItems, bool isAutoPlay, QWidget *parent = nullptr);

    // Scrolls to a real banner (from 0); an index outside them is the last one.
    void scrollToIndex(int index);
    // Replaces the entries with server addresses (copies at both ends as above).
    void setUrlImages(const QStringList &urls);
    // One auto-play step: on to the next page; the next step follows 5 seconds later.
    void switchFocusImageItems();

    QStringList containerArray() const { return m_containerArray; }
    bool isAutoPlay() const { return m_isAutoPlay; }
    // Decides only whether the next step is scheduled.
    void setIsAutoPlay(bool autoPlay) { m_isAutoPlay = autoPlay; }
    YbCycleScrollDelegate *delegate() const { return m_delegate; }
    void setDelegate(YbCycleScrollDelegate *delegate) { m_delegate = delegate; }
    QPixmap placeholder() const { return m_placeholder; }
    void setPlaceholder(const QPixmap &placeholder) { m_placeholder = placeholder; }

    RQHorizontalScrollView *scrollView() const { return m_scrollView; }
    RQPageControl *pageControl() const { return m_pageControl; }
    // The picture view of an entry (tag 1000 + position).
    QWidget *imageViewAt(int position) const;
    bool isAutoPlayPending() const;
    int autoPlayIntervalMs() const;

    void scrollViewDidScroll(RQHorizontalScrollView *scrollView) override;
    // A release without momentum stays where it is, so that the end of the drag picks the page.
    void scrollViewWillEndDragging(RQHorizontalScrollView *scrollView, double velocity, double *targetOffsetX) override;
    void scrollViewDidEndDragging(RQHorizontalScrollView *scrollView, bool willDecelerate) override;
    void scrollViewDidTap(RQHorizontalScrollView *scrollView, const QPointF &contentPosition) override;

private:
    void setupViews();
    void initData(bool local);
    void drawPicturesInSight();
    void ignoreScrollerSection();
    void moveToTargetPosition(double x);
    void scheduleStep();
    static double screenWidth();

    QStringList m_containerArray;
    bool m_isAutoPlay = false;
    YbCycleScrollDelegate *m_delegate = nullptr;
    QPixmap m_placeholder;
    RQHorizontalScrollView *m_scrollView = nullptr;
    RQPageControl *m_pageControl = nullptr;
    QTimer *m_step = nullptr;
    // The pages showing the application's own pictures, each with its picture's name: drawn
    // while the page is in sight, let go when it is not.
    QList<QPair<QPointer<QLabel>, QString>> m_localPictures;
};
