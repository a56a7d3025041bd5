/*
 * Lays the child screens side by side in a horizontal paging view and keeps that view and the
 * segment header in step. A tap comes in through viewDidSelectedAtIndex and scrolls the band; a
 * swipe comes in through scrollViewDidEndDecelerating and moves the selection. Both then tell the
 * delegate. The header's selected index is the one record of the current page, and the scroll
 * offset is worked out from it.
 */
#include "MyOrderSegmentViewController.h"

#include "MyOrderSegmentViewControllerDelegate.h"
#include "OrderSegmentHeaderView.h"
#include "RQColor.h"
#include "RQScreen.h"
#include "RQStatusBar.h"

#include <cmath>

MyOrderSegmentViewController::MyOrderSegmentViewController(QWidget *parent) : BaseViewController(parent)
{
}

QList<BaseViewController *> MyOrderSegmentViewController::viewControllers() const
{
    QList<BaseViewController *> screens;
    // A screen destroyed since it was set comes back as null in its old place, so positions still
    // match the segments and callers must test each entry.
    for (const QPointer<BaseViewController> &screen : m_viewControllers)
        screens.append(screen.data());
    return screens;
}

void MyOrderSegmentViewController::setViewControllers(const QList<BaseViewController *> &viewControllers)
{
    m_viewControllers.clear();
    for (BaseViewController *screen : viewControllers)
        m_viewControllers.append(screen);
}

OrderSegmentHeaderView *MyOrderSegmentViewController::headerView()
{
    if (!m_headerView) {
        auto *header = new OrderSegmentHeaderView(this);
        header->setAutoFillBackground(true);
        QPalette p = header->palette();
        p.setColor(QPalette::Window, RQColor::whiteColor());
        header->setPalette(p);
        header->setDelegate(this);
        // Stored before the view is loaded, because loading runs initializer, which asks for the
        // header again and would otherwise build a second one.
        m_headerView = header;
        header->show();
        loadViewIfNeeded();
    }
    return m_headerView;
}

void MyOrderSegmentViewController::viewDidLoad()
{
    BaseViewController::viewDidLoad();
    initializer();
}

void MyOrderSegmentViewController::initializer()
{
    const QSizeF screen = RQScreen::mainScreenBounds().size();
    const double w = screen.width();
    const double h = screen.height() - RQStatusBar::height() - RQStatusBar::kNavigationBarHeight;
    auto *scrollView = new RQHorizontalScrollView(this);
    scrollView->setObjectName(QStringLiteral("scrollerView"));
    m_scrollerView = scrollView;
    const double pageHeight = h - headerView()->height();
    for (qsizetype i = 0; i < m_viewControllers.size(); ++i) {
        BaseViewController *page = m_viewControllers.at(i);
        // A destroyed page leaves its slot empty, so the pages after it keep the offset that
        // belongs to their index.
        if (!page)
            continue;
        const QRect frame(int(std::lround(double(i) * w)), 0, int(std::lround(w)), int(std::lround(pageHeight)));
        page->setFixedFrame(frame);
        // The geometry is relative to the parent, so the page moves into the content view first.
        // Changing the parent also hides a widget, hence the show() below.
        page->setParent(scrollView->contentView());
        page->setGeometry(frame);
        page->loadViewIfNeeded();
        page->show();
    }
    initScrollerViewWithScrollerViewSize(QSizeF(w, h));
    QPalette p = palette();
    p.setColor(QPalette::Window, RQColor::whiteColor());
    setPalette(p);
}

void MyOrderSegmentViewController::initScrollerViewWithScrollerViewSize(const QSizeF &size)
{
    RQHorizontalScrollView *scrollView = m_scrollerView;
    scrollView->setDelegate(this);
    scrollView->setPagingEnabled(true);
    // QRect::bottom() is the last row inside the rectangle: a header 100 high at 0 gives 99, so
    // the band starts at 100.
    const int y = headerView()->geometry().bottom() + 1;
    scrollView->setGeometry(0, y, int(std::lround(size.width())), int(std::lround(size.height())));
    scrollView->setContentSize(QSizeF(size.width() * double(m_viewControllers.size()), size.height()));
    scrollView->setContentOffset(scrollView->contentOffsetX(), false);
    scrollView->show();
}

qint64 MyOrderSegmentViewController::selectedIndex()
{
    return headerView()->selectedIndex();
}

void MyOrderSegmentViewController::viewWillAppear(bool animated)
{
    BaseViewController::viewWillAppear(animated);
    // Before the view has loaded there is no band to place. Afterwards it jumps to the selected
    // page without a glide.
    if (m_scrollerView)
        m_scrollerView->setContentOffset(double(m_scrollerView->width()) * double(selectedIndex()), false);
    for (BaseViewController *page : viewControllers()) {
        if (page)
            page->viewWillAppear(animated);
    }
}

void MyOrderSegmentViewController::viewWillDisappear(bool animated)
{
    BaseViewController::viewWillDisappear(animated);
    for (BaseViewController *page : viewControllers()) {
        if (page)
            page->viewWillDisappear(animated);
    }
}

void MyOrderSegmentViewController::viewDidSelectedAtIndex(OrderSegmentHeaderView *, qint64)
{
    // The index argument is not needed, as the header has stored the new selection before it calls
    // here.
    if (m_scrollerView)
        m_scrollerView->setContentOffset(double(m_scrollerView->width()) * double(selectedIndex()), true);
    if (m_delegate)
        m_delegate->segmentViewControllerDidSelectedIndex(this, selectedIndex());
}

void MyOrderSegmentViewController::scrollViewDidEndDecelerating(RQHorizontalScrollView *scrollView)
{
    const double pageWidth = scrollView->width();
    if (pageWidth <= 0)
        return;
    // Picks the page nearest to the offset. With a width of 375, an offset of 100 gives
    // floor(-0.23) + 1 = 0 and an offset of 400 gives floor(0.57) + 1 = 1.
    const qint64 page = qint64(std::floor((scrollView->contentOffsetX() - pageWidth / 2) / pageWidth)) + 1;
    // Setting the index only repaints the segments and does not call back, so a swipe starts no
    // second scroll.
    headerView()->setSelectedIndex(page);
    if (m_delegate)
        m_delegate->segmentViewControllerDidSelectedIndex(this, selectedIndex());
}

#include "moc_MyOrderSegmentViewController.cpp"
