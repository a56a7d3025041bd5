#pragma once

#include <QPointF>
#include <QPointer>
#include <QWidget>
#include <optional>

class PjZoomingScrollView;

// The browser's horizontal pager: its pages, captions and buttons sit on a content widget that
// moves with the content offset. It takes the user's hand for the whole page area: a sideways
// drag turns the page (or pans a zoomed photo), a release settles on a page, taps and double
// taps go to the page under the finger, a long press and an up or down swipe are reported.
class PjPagingScrollView : public QWidget
{
    Q_OBJECT
public:
    explicit PjPagingScrollView(QWidget *parent = nullptr);

    // Where pages and their bars go; in content coordinates.
    QWidget *contentView() const { return m_content; }
    double contentOffset() const { return m_contentOffset; }
    // Moves the content (clamped to the content width); scrolled() follows.
    void setContentOffset(double x);
    void setContentOffset(double x, bool animated);
    double contentWidth() const { return m_contentWidth; }
    void setContentWidth(double width);
    bool isDragging() const { return m_mode == Mode::Paging; }

    // The long press must be held this long (seconds, scaled with the overlay delays).
    static constexpr double kLongPressSeconds = 0.5;

signals:
    void scrolled();
    void willBeginDragging();
    void didEndDecelerating();
    void longPressBegan();
    void verticalSwipe();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    bool event(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    enum class Mode { None, Undecided, Paging, Panning, Vertical };

    PjZoomingScrollView *pageAt(const QPointF &point, QPointF *pagePoint = nullptr) const;
    void settle(double dragDistance);
    void cancelLongPress();

    QWidget *m_content = nullptr;
    double m_contentOffset = 0;
    double m_contentWidth = 0;
    Mode m_mode = Mode::None;
    QPointF m_pressPosition;
    QPointF m_lastPosition;
    double m_pressOffset = 0;
    QPointer<PjZoomingScrollView> m_pressPage;
    QPointer<QObject> m_longPress;
    bool m_longPressFired = false;
    bool m_afterDoubleClick = false;
    // When this view's last tap was lifted (event time), while a double tap may still follow it.
    std::optional<quint64> m_lastTapTime;
    quint64 m_animation = 0;
};
