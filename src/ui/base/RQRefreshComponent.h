#pragma once

#include <QPointer>
#include <QWidget>
#include <functional>

class RQTableView;

// A pull-to-refresh control of a list: the list moves it through its states as the user drags
// and lets go; subclasses fill the hooks (preparation, layout, state change, pull fraction).
class RQRefreshComponent : public QWidget
{
    Q_OBJECT
public:
    enum State { Idle = 1, Pulling = 2, Refreshing = 3, WillRefresh = 4, NoMoreData = 5 };
    enum Kind { HeaderKind, FooterKind };

    RQRefreshComponent(Kind kind, std::function<void()> refreshingBlock, QWidget *parent = nullptr);

    Kind kind() const { return m_kind; }
    // 0 until the control is first given a state (then Idle).
    int state() const { return m_state; }
    // The state hook; the base stores the state and, for Refreshing, runs the refreshing block
    // once the event loop turns.
    virtual void setState(int state);
    double pullingPercent() const { return m_pullingPercent; }
    virtual void setPullingPercent(double percent);

    void beginRefreshing();
    void endRefreshing();
    bool isRefreshing() const { return m_state == Refreshing || m_state == WillRefresh; }

    void setRefreshingBlock(std::function<void()> block) { m_refreshingBlock = std::move(block); }
    // The control's transparency follows the pull distance.
    bool automaticallyChangeAlpha() const { return m_automaticallyChangeAlpha; }
    void setAutomaticallyChangeAlpha(bool change);

    // A hidden control neither shows nor reacts to pulls.
    bool isControlHidden() const { return m_controlHidden; }
    void setControlHidden(bool hidden);

    // The height the control takes while it refreshes.
    int controlHeight() const { return m_controlHeight; }
    void setControlHeight(int height);
    RQTableView *scrollView() const;
    void setScrollView(RQTableView *view);

protected:
    // Run once by the subclass's constructor.
    virtual void prepare() {}
    virtual void placeSubviews() {}
    void resizeEvent(QResizeEvent *event) override;

private:
    Kind m_kind;
    int m_state = 0; // no state until the control's first setState
    double m_pullingPercent = 0;
    bool m_automaticallyChangeAlpha = false;
    bool m_controlHidden = false;
    int m_controlHeight;
    std::function<void()> m_refreshingBlock;
    QPointer<QWidget> m_scrollView; // the RQTableView holding the control
};
