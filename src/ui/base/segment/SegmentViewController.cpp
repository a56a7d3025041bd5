#include "SegmentViewController.h"

#include "RQColor.h"
#include "RQHorizontalScrollView.h"
#include "RQNotificationCenter.h"
#include "RQScreen.h"
#include "RQSegmentedControl.h"
#include "RQStatusBar.h"
#include "SegmentViewControllerDelegate.h"

#include <cfloat>
#include <cmath>

SegmentViewController::SegmentViewController(QWidget *parent) : BaseViewController(parent)
{
    setObjectName(QStringLiteral("segmentViewController"));
}

QList<BaseViewController *> SegmentViewController::viewControllers() const
{
    QList<BaseViewController *> screens;
    for (const QPointer<BaseViewController> &screen : m_viewControllers)
        screens.append(screen.data());
    return screens;
}

void SegmentViewController::setViewControllers(const QList<BaseViewController *> &viewControllers)
{
    m_viewControllers.clear();
    for (BaseViewController *screen : viewControllers)
        m_viewControllers.append(screen);
    updateSegmentTitle();
}

QList<QObject *> SegmentViewController::delegateArray() const
{
    QList<QObject *> delegates;
    for (const QPointer<QObject> &object : m_delegateArray)
        delegates.append(object.data());
    return delegates;
}

void SegmentViewController::setDelegateArray(const QList<QObject *> &delegates)
{
    m_delegateArray.clear();
    for (QObject *object : delegates)
        m_delegateArray.append(object);
}

RQSegmentedControl *SegmentViewController::segmentControl()
{
    if (!m_segmentControl) {
        auto *control = new RQSegmentedControl(this);
        control->setGeometry(QRect());
        control->setTintColor(RQColor::navigationBarColor());
        control->setBackgroundColor(RQColor::whiteColor());
        control->setCornerRadius(3);
        connect(control, &RQSegmentedControl::valueChanged, this, [this, control] { pressSegmentButton(control); });
        m_segmentControl = control;
    }
    return m_segmentControl;
}

void SegmentViewController::viewDidLoad()
{
    BaseViewController::viewDidLoad();
    if (m_isExistTabBar)
        setHidesBottomBarWhenPushed(false);
    initializer();
}

void SegmentViewController::setScrollEnable(bool enabled)
{
    m_shouldNotScroll = !enabled;
    if (m_scrollerView)
        m_scrollerView->setScrollEnabled(enabled);
}

double SegmentViewController::segmentGap() const
{
    // Anything below the smallest positive double (0 or negative) means the default margin.
    return m_segmentDefaultGap < DBL_MIN ? 15.0 : m_segmentDefaultGap;
}

void SegmentViewController::initializer()
{
    const QSizeF screen = RQScreen::mainScreenBounds().size();
    const double w = screen.width();
    double top = 0;
    if (m_topView) {
        m_topView->setParent(this);
        m_topView->show();
        top = m_topView->height();
    }
    double band = 0;
    if (m_viewControllers.size() >= 2) {
        const double gap = segmentGap();
        auto *bandView = new QWidget(this);
        bandView->setObjectName(QStringLiteral("segmentBand"));
        bandView->setGeometry(0, int(std::lround(top)), int(std::lround(w)),
                              int(std::lround(2 * gap + m_segmentDefaultHeight)));
        RQSegmentedControl *control = segmentControl();
        control->setParent(bandView);
        control->setGeometry(int(std::lround(gap)), int(std::lround(gap)), int(std::lround(w - 2 * gap)),
                             int(std::lround(m_segmentDefaultHeight)));
        control->show();
        bandView->show();
        m_segmentBand = bandView;
        band = bandView->height();
    }
    double pageArea = screen.height() - RQStatusBar::height();
    if (m_isExistNavigationBar)
        pageArea -= RQStatusBar::kNavigationBarHeight;
    if (m_isExistTabBar)
        pageArea -= 49;

    auto *scrollView = new RQHorizontalScrollView(this);
    scrollView->setObjectName(QStringLiteral("scrollerView"));
    m_scrollerView = scrollView;

    RQSegmentedControl *control = segmentControl();
    for (qsizetype i = 0; i < m_viewControllers.size(); ++i) {
        BaseViewController *page = m_viewControllers.at(i);
        if (!page)
            continue;
        const QRect frame(int(std::lround(double(i) * w)), 0, int(std::lround(w)),
                          int(std::lround(pageArea - band - top)));
        page->setFixedFrame(frame);
        page->setParent(scrollView->contentView());
        page->setGeometry(frame);
        page->loadViewIfNeeded();
        page->show();
        control->insertSegmentWithTitle(page->title(), int(i));
    }
    updateSegmentTitle();
    initScrollerViewWithScrollerViewSize(QSizeF(w, pageArea));
    QPalette p = palette();
    p.setColor(QPalette::Window, RQColor::whiteColor());
    setPalette(p);
    ignoreScrollerSection();
}

void SegmentViewController::initScrollerViewWithScrollerViewSize(const QSizeF &size)
{
    RQHorizontalScrollView *scrollView = m_scrollerView;
    if (!scrollView)
        return;
    scrollView->setDelegate(this);
    scrollView->setPagingEnabled(true);
    const int y = m_segmentBand ? m_segmentBand->geometry().bottom() + 1 : 0;
    scrollView->setGeometry(0, y, int(std::lround(size.width())), int(std::lround(size.height())));
    scrollView->setContentSize(QSizeF(size.width() * double(m_viewControllers.size()), size.height()));
    scrollView->setContentOffset(scrollView->contentOffsetX(), false);
    scrollView->show();
    scrollView->raise();
}

void SegmentViewController::ignoreScrollerSection()
{
    auto *strip = new QWidget(this);
    strip->setObjectName(QStringLiteral("ignoreScrollerSection"));
    // Touches there stop here: they never reach the pages below.
    strip->setAttribute(Qt::WA_NoMousePropagation);
    strip->setGeometry(0, 0, 20, height() > 0 ? height() : int(RQScreen::mainScreenBounds().height()));
    strip->show();
    strip->raise();
}

void SegmentViewController::updateSegmentTitle()
{
    RQSegmentedControl *control = segmentControl();
    control->removeAllSegments();
    for (qsizetype i = 0; i < m_viewControllers.size(); ++i) {
        BaseViewController *page = m_viewControllers.at(i);
        control->insertSegmentWithTitle(page ? page->title() : QString(), int(i));
    }
    control->setSelectedSegmentIndex(int(m_selectedSegmentIndex));
}

quint64 SegmentViewController::selectedIndex()
{
    return quint64(std::max(0, segmentControl()->selectedSegmentIndex()));
}

bool SegmentViewController::isSegmentedEnabled()
{
    return segmentControl()->isEnabled();
}

void SegmentViewController::viewWillAppear(bool animated)
{
    BaseViewController::viewWillAppear(animated);
    if (RQHorizontalScrollView *scrollView = m_scrollerView) {
        const int index = std::max(0, segmentControl()->selectedSegmentIndex());
        scrollView->setContentOffset(double(scrollView->width()) * index, false);
    }
    setScrollEnable(isSegmentedEnabled() && !m_shouldNotScroll);
    for (BaseViewController *page : viewControllers()) {
        if (page)
            page->viewWillAppear(animated);
    }
}

void SegmentViewController::viewWillDisappear(bool animated)
{
    BaseViewController::viewWillDisappear(animated);
    for (BaseViewController *page : viewControllers()) {
        if (page)
            page->viewWillDisappear(animated);
    }
}

void SegmentViewController::pressRightBarButton(QObject *)
{
}

void SegmentViewController::pressSegmentButton(RQSegmentedControl *control)
{
    resignViewFirstResponder();
    if (!m_scrollerView || !control)
        return;
    const int index = std::max(0, control->selectedSegmentIndex());
    const double target = double(m_scrollerView->width()) * index;
    // Already there: nothing glides, so no glide ends to tell of the change.
    if (target == m_scrollerView->contentOffsetX())
        return;
    m_scrollerView->setContentOffset(target, true);
}

void SegmentViewController::scrollViewDidEndDecelerating(RQHorizontalScrollView *scrollView)
{
    const double pageWidth = scrollView->width();
    if (pageWidth <= 0)
        return;
    const int page = int(std::floor((scrollView->contentOffsetX() - pageWidth / 2) / pageWidth)) + 1;
    RQSegmentedControl *control = segmentControl();
    if (page == control->selectedSegmentIndex())
        return;
    control->setSelectedSegmentIndex(page);
    tellSelection();
}

void SegmentViewController::scrollViewDidEndScrollingAnimation(RQHorizontalScrollView *)
{
    tellSelection();
}

void SegmentViewController::tellSelection()
{
    const quint64 index = selectedIndex();
    for (const QPointer<QObject> &object : std::as_const(m_delegateArray)) {
        if (auto *delegate = dynamic_cast<SegmentViewControllerDelegate *>(object.data()))
            delegate->segmentViewControllerDidSelectedIndex(this, index);
    }
    const QVariant container = QVariant::fromValue<QObject *>(this);
    RQNotificationCenter::postNotificationName(QString::fromLatin1(kNotificationSegmentDidSelected), container,
                                               {{QString::fromLatin1(kNotificationSegmentDidSelected), container}});
}

#include "moc_SegmentViewController.cpp"
