#pragma once

#include <QPixmap>
#include <QPointer>
#include <QSizeF>
#include <QVariantAnimation>
#include <QWidget>

class RQScrollViewDelegate;

// A horizontally paging scroll view: its content lies in contentView, which moves with the
// offset. A drag moves the content; on release it settles on the nearest page (a fifth of a
// page turns it) and reports that it has come to rest. No bouncing past either end.
class RQPagingScrollView : public QWidget
{
    Q_OBJECT
public:
    explicit RQPagingScrollView(const QRect &frame, QWidget *parent = nullptr);

    QWidget *contentView() const { return m_contentView; }
    QSizeF contentSize() const { return m_contentSize; }
    void setContentSize(const QSizeF &size);
    bool isPagingEnabled() const { return m_pagingEnabled; }
    void setPagingEnabled(bool enabled) { m_pagingEnabled = enabled; }
    bool showsHorizontalScrollIndicator() const { return m_showsHorizontalScrollIndicator; }
    void setShowsHorizontalScrollIndicator(bool shows) { m_showsHorizontalScrollIndicator = shows; }

    // Held without ownership; a destroyed delegate is not called.
    void setDelegate(QObject *delegateObject, RQScrollViewDelegate *delegate);
    RQScrollViewDelegate *delegate() const;

    double contentOffsetX() const { return m_offset; }
    // Moves the content as a drag does (reports the scroll, does not come to rest).
    void setContentOffset(double x);
    // Scrolls to the page (animated over 0.3 s, scaled as the overlays are) and comes to rest.
    void scrollToPage(int page, bool animated = true);

    // Draws the view scaled about its centre (1 = as laid out).
    double zoom() const { return m_zoom; }
    void setZoom(double zoom);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void didEndDecelerating();
    double maxOffset() const;

    QWidget *m_contentView = nullptr;
    QSizeF m_contentSize;
    bool m_pagingEnabled = false;
    bool m_showsHorizontalScrollIndicator = true;
    QPointer<QObject> m_delegateObject;
    RQScrollViewDelegate *m_delegate = nullptr;
    double m_offset = 0;
    bool m_dragging = false;
    QPoint m_pressPosition;
    double m_pressOffset = 0;
    QPointer<QVariantAnimation> m_settle;
    double m_zoom = 1;
    QPixmap m_snapshot;
};
