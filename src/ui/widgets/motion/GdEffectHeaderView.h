#pragma once

#include <QImage>
#include <QPointF>
#include <QPointer>
#include <QWidget>
#include <functional>

class GdEffectHeaderPullControl;
class QAbstractScrollArea;
class QLabel;
class RQTableView;

// A header over the top of a list that stretches while the list is pulled down at its top: the
// content moves down with the finger, the header's top stays at the top of the visible area and
// its bottom on the content's top, and its picture (aspect fill) grows with it; the owner's panel
// (contentView) rides on the content's top. A pull beyond 75 points, let go, calls the refresh
// block once; the owner ends the refresh with didFinishEffectPullToRefresh. Scrolled down, the
// header goes with the content. The list keeps the header's height free at its top.
class GdEffectHeaderView : public QWidget
{
    Q_OBJECT
public:
    enum State { Idle = 0, Refreshing = 1, Finishing = 2 };
    static constexpr double kRefreshThreshold = 75;

    explicit GdEffectHeaderView(const QRect &frame, QWidget *parent = nullptr);
    ~GdEffectHeaderView() override;

    // The list's header, made once: a second call returns the first one unchanged.
    static GdEffectHeaderView *addEffectHeaderView(QAbstractScrollArea *scrollView, const QImage &image, int height,
                                                   std::function<void()> action);
    static GdEffectHeaderView *effectHeaderView(QAbstractScrollArea *scrollView);
    // Stops following the list; call before the list goes away.
    static void removeEffectKVO(QAbstractScrollArea *scrollView);
    static void didFinishEffectPullToRefresh(QAbstractScrollArea *scrollView);

    QImage headerImage() const { return m_headerImage; }
    void setHeaderImage(const QImage &image);
    QAbstractScrollArea *scrollView() const;
    void setScrollView(QAbstractScrollArea *scrollView);
    double scrollViewInsetTop() const { return m_scrollViewInsetTop; }
    int state() const { return m_state; }
    bool triggered() const { return m_triggered; }
    std::function<void()> pullToRefreshActionBlock() const { return m_action; }
    void setPullToRefreshActionBlock(const std::function<void()> &action) { m_action = action; }
    // Where the owner puts its own panel (the person's head view); it follows the header.
    QWidget *contentView() const { return m_contentView; }

    // The list moved to this offset (y of the content's top edge above the visible top, negative
    // while pulled; the header's own height counts as inset).
    void scrollViewContentOffsetDidChange(double offsetY, bool dragging);
    // The finger lifted (ended) or not.
    void handleScrollViewPanGesture(bool ended);
    // A list of ours moved its content down by the pull (0 at rest) while the finger drags or
    // after it lifted.
    void followListPull(double pull, bool dragging);
    // How far the content is pulled below its resting place.
    double pull() const { return m_pull; }
    void triggerRefresh();
    void endLoading();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void registerForKVO();
    void unregisterFromKVO();
    void placeForScroll(int value);
    // The offset of a list that nobody pulls: its resting place or where it is scrolled to.
    double restingOrScrolledOffset() const;
    RQTableView *table() const;
    // A drag that starts on the header (over its panel) pulls the list as one on the list does.
    bool forwardToList(QObject *watched, QEvent *event);

    QImage m_headerImage;
    QPointer<QAbstractScrollArea> m_scrollView;
    QWidget *m_contentView = nullptr;
    double m_scrollViewInsetTop = 0;
    int m_restingHeight = 0;
    int m_state = Idle;
    bool m_triggered = false;
    bool m_dragging = false;
    QPointF m_pressPosition;
    double m_offsetY = 0;
    double m_pull = 0;
    bool m_listDragging = false;
    QPointer<QWidget> m_listSpacer;
    QPointer<GdEffectHeaderPullControl> m_pullControl;
    std::function<void()> m_action;
};
