#pragma once

#include "BaseViewController.h"
#include "OrderSegmentHeaderViewDelegate.h"
#include "RQHorizontalScrollView.h"
#include "RQHorizontalScrollViewDelegate.h"

#include <QList>
#include <QPointer>

class MyOrderSegmentViewControllerDelegate;
class OrderSegmentHeaderView;

// Child screens as the pages of a paging band under a header of picture segments. A tap on a
// segment glides to its page; a swipe that settles on another page selects its segment. Set
// the pages before the view loads; they are laid out once.
class MyOrderSegmentViewController : public BaseViewController,
                                     public RQHorizontalScrollViewDelegate,
                                     public OrderSegmentHeaderViewDelegate
{
    Q_OBJECT
public:
    explicit MyOrderSegmentViewController(QWidget *parent = nullptr);

    QList<BaseViewController *> viewControllers() const;
    void setViewControllers(const QList<BaseViewController *> &viewControllers);
    // Made on first use, which loads the screen's view.
    OrderSegmentHeaderView *headerView();
    RQHorizontalScrollView *scrollerView() const { return m_scrollerView; }
    MyOrderSegmentViewControllerDelegate *delegate() const { return m_delegate; }
    void setDelegate(MyOrderSegmentViewControllerDelegate *delegate) { m_delegate = delegate; }

    qint64 selectedIndex();
    void initScrollerViewWithScrollerViewSize(const QSizeF &size);

    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void viewDidSelectedAtIndex(OrderSegmentHeaderView *view, qint64 index) override;
    void scrollViewDidEndDecelerating(RQHorizontalScrollView *scrollView) override;

protected:
    void viewDidLoad() override;
    virtual void initializer();

private:
    QList<QPointer<BaseViewController>> m_viewControllers;
    QPointer<OrderSegmentHeaderView> m_headerView;
    QPointer<RQHorizontalScrollView> m_scrollerView;
    MyOrderSegmentViewControllerDelegate *m_delegate = nullptr;
};
