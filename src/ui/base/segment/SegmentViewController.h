#pragma once

#include "BaseViewController.h"
#include "RQHorizontalScrollView.h"
#include "RQHorizontalScrollViewDelegate.h"
#include "RQSegmentedControl.h"

#include <QList>
#include <QPointer>


// Posted with the container as the object each time the shown page changed.
inline constexpr char kNotificationSegmentDidSelected[] = "kNotificationSegmentDidSelected";

// A screen showing child screens side by side as the pages of a paging scroll view, with a
// segmented control above them (one segment per child, titled with the child's title) and
// optionally a caller's view above the control. A tap on a segment scrolls to its page; a
// swipe that settles on another page selects its segment. Each change of the shown page is told
// to the delegate list and posted as "kNotificationSegmentDidSelected".
//
// Set the children and the settings before the view loads; the pages are built once then.
class SegmentViewController : public BaseViewController, public RQHorizontalScrollViewDelegate
{
    Q_OBJECT
public:
    explicit SegmentViewController(QWidget *parent = nullptr);

    QList<BaseViewController *> viewControllers() const;
    // Stores the children and rebuilds the segment titles; pages already built stay.
    void setViewControllers(const QList<BaseViewController *> &viewControllers);
    // Objects told of page changes when they are SegmentViewControllerDelegates, in order.
    QList<QObject *> delegateArray() const;
    void setDelegateArray(const QList<QObject *> &delegates);
    QWidget *topView() const { return m_topView; }
    void setTopView(QWidget *view) { m_topView = view; }
    double segmentDefaultHeight() const { return m_segmentDefaultHeight; }
    void setSegmentDefaultHeight(double height) { m_segmentDefaultHeight = height; }
    double segmentDefaultGap() const { return m_segmentDefaultGap; }
    void setSegmentDefaultGap(double gap) { m_segmentDefaultGap = gap; }
    // The segment selected when the titles are (re)built.
    quint64 selectedSegmentIndex() const { return m_selectedSegmentIndex; }
    void setSelectedSegmentIndex(quint64 index) { m_selectedSegmentIndex = index; }
    bool isExistNavigationBar() const { return m_isExistNavigationBar; }
    void setIsExistNavigationBar(bool exists) { m_isExistNavigationBar = exists; }
    bool isExistTabBar() const { return m_isExistTabBar; }
    void setIsExistTabBar(bool exists) { m_isExistTabBar = exists; }
    bool shouldNotScroll() const { return m_shouldNotScroll; }
    void setShouldNotScroll(bool notScroll) { m_shouldNotScroll = notScroll; }

    // Made on first use.
    RQSegmentedControl *segmentControl();
    RQHorizontalScrollView *scrollerView() const { return m_scrollerView; }
    // The band holding the control (none with fewer than two children).
    QWidget *segmentBand() const { return m_segmentBand; }

    // Swiping between pages on (true) or off.
    void setScrollEnable(bool enabled);
    // The margin around the control: segmentDefaultGap, or 15 when that is 0 or less.
    double segmentGap() const;
    void updateSegmentTitle();
    quint64 selectedIndex();
    bool isSegmentedEnabled();
    void initScrollerViewWithScrollerViewSize(const QSizeF &size);

    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void pressRightBarButton(QObject *sender) override;
    // A tap on a segment: the page glides into view and the change is told when it arrives.
    void pressSegmentButton(RQSegmentedControl *control);

    void scrollViewDidEndDecelerating(RQHorizontalScrollView *scrollView) override;
    void scrollViewDidEndScrollingAnimation(RQHorizontalScrollView *scrollView) override;

protected:
    void viewDidLoad() override;
    virtual void initializer();
    // A strip along the left edge that keeps edge swipes off the pages.
    void ignoreScrollerSection();

private:
    void tellSelection();

    QList<QPointer<BaseViewController>> m_viewControllers;
    QList<QPointer<QObject>> m_delegateArray;
    QPointer<QWidget> m_topView;
    double m_segmentDefaultHeight = 30;
    double m_segmentDefaultGap = 0;
    quint64 m_selectedSegmentIndex = 0;
    bool m_isExistNavigationBar = true;
    bool m_isExistTabBar = false;
    bool m_shouldNotScroll = false;
    QPointer<RQSegmentedControl> m_segmentControl;
    QPointer<RQHorizontalScrollView> m_scrollerView;
    QPointer<QWidget> m_segmentBand;
};
