#include "BaseNavigationController.h"
#include "RQAlertAnimation.h"
#include "RQHorizontalScrollView.h"
#include "RQNotificationCenter.h"
#include "RQSegmentedControl.h"
#include "SegmentViewController.h"
#include "SegmentViewControllerDelegate.h"
#include "TestSupport.h"

#include <QPointer>
#include <QTest>
#include <QWindow>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Hears the container's page changes.
class SegmentListener : public QObject, public SegmentViewControllerDelegate
{
public:
    void segmentViewControllerDidSelectedIndex(SegmentViewController *, quint64 index) override { told << index; }
    QList<quint64> told;
};

BaseViewController *titledPage(const QString &title)
{
    auto *page = new BaseViewController();
    page->setTitle(title);
    return page;
}

class SegmentContainerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        RQAlertAnimation::setDurationScale(0);
        BaseNavigationController::setTransitionDuration(0);
        BaseNavigationController::setClock([this] { return m_now += 1; });
        RQNotificationCenter::addObserver(&m_observer, QString::fromLatin1(kNotificationSegmentDidSelected),
                                          [this](const RQNotification &note) {
                                              posted << note.object.value<QObject *>();
                                              postedInfo << note.userInfo.value(QString::fromLatin1(kNotificationSegmentDidSelected)).value<QObject *>();
                                          });
    }
    void TearDown() override
    {
        m_window.reset();
        BaseNavigationController::setClock({});
        RQAlertAnimation::setDurationScale(1);
    }

    SegmentViewController *show(SegmentViewController *container)
    {
        m_window = std::make_unique<QWidget>();
        m_window->resize(375, 667);
        auto *navigation = new BaseNavigationController(titledPage(QStringLiteral("首页")), m_window.get());
        navigation->resize(375, 667);
        m_window->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(m_window.get()));
        navigation->pushViewController(container, false);
        QCoreApplication::processEvents();
        return container;
    }

    SegmentViewController *threePages(SegmentListener *listener = nullptr)
    {
        auto *container = new SegmentViewController();
        container->setTitle(QStringLiteral("通知中心"));
        container->setViewControllers({titledPage(QStringLiteral("未读通知")), titledPage(QStringLiteral("已读通知")),
                                       titledPage(QString())});
        if (listener)
            container->setDelegateArray({listener});
        return show(container);
    }

    // A finger drag across the pages, resting before it lifts.
    void dragPages(SegmentViewController *container, int fromX, int dx)
    {
        QWindow *handle = m_window->windowHandle();
        const QPoint start = container->scrollerView()->mapTo(m_window.get(), QPoint(fromX, 200));
        QTest::mousePress(handle, Qt::LeftButton, Qt::NoModifier, start);
        for (int i = 1; i <= 5; ++i)
            QTest::mouseMove(handle, start + QPoint(dx * i / 5, 0), 150);
        QTest::mouseRelease(handle, Qt::LeftButton, Qt::NoModifier, start + QPoint(dx, 0), 300);
    }

    double m_now = 1000;
    QObject m_observer;
    QList<QObject *> posted;
    // The container as the user info carries it too.
    QList<QObject *> postedInfo;
    std::unique_ptr<QWidget> m_window;
};

TEST_F(SegmentContainerTest, DefaultBandAndPageGeometry)
{
    SegmentViewController *container = threePages();
    ASSERT_NE(container->segmentBand(), nullptr);
    EXPECT_EQ(container->segmentBand()->geometry(), QRect(0, 0, 375, 60));
    EXPECT_EQ(container->segmentControl()->geometry(), QRect(15, 15, 345, 30));
    EXPECT_EQ(container->scrollerView()->geometry(), QRect(0, 60, 375, 603));
    const QList<BaseViewController *> pages = container->viewControllers();
    for (int i = 0; i < pages.size(); ++i)
        EXPECT_EQ(pages.at(i)->fixedFrame(), QRect(i * 375, 0, 375, 543)) << i;
    RQSegmentedControl *control = container->segmentControl();
    ASSERT_EQ(control->numberOfSegments(), 3);
    EXPECT_EQ(control->titleForSegmentAtIndex(0), QStringLiteral("未读通知"));
    EXPECT_EQ(control->titleForSegmentAtIndex(2), QString());
    EXPECT_EQ(control->selectedSegmentIndex(), 0);
}

TEST_F(SegmentContainerTest, MarginsAndSingleChild)
{
    const struct
    {
        double gap;
        QRect control;
        int band;
    } rows[] = {{-5, QRect(15, 15, 345, 30), 60}, {0, QRect(15, 15, 345, 30), 60}, {10, QRect(10, 10, 355, 30), 50}};
    for (const auto &row : rows) {
        auto *container = new SegmentViewController();
        container->setSegmentDefaultGap(row.gap);
        container->setViewControllers({titledPage(QStringLiteral("员工")), titledPage(QStringLiteral("供应商"))});
        show(container);
        EXPECT_EQ(container->segmentControl()->geometry(), row.control) << row.gap;
        EXPECT_EQ(container->segmentBand()->height(), row.band) << row.gap;
    }

    // One child: no band, the pager at the top lying over the caller's view, the page shortened by it.
    auto *single = new SegmentViewController();
    auto *top = new QWidget();
    top->setGeometry(0, 0, 375, 50);
    single->setTopView(top);
    BaseViewController *page = titledPage(QStringLiteral("唯一"));
    single->setViewControllers({page});
    show(single);
    EXPECT_EQ(single->segmentBand(), nullptr);
    EXPECT_EQ(single->scrollerView()->y(), 0);
    EXPECT_EQ(page->fixedFrame().height(), 603 - 50);
    const QList<QObject *> order = single->children();
    EXPECT_GT(order.indexOf(single->scrollerView()), order.indexOf(top));
}

TEST_F(SegmentContainerTest, SwipePastHalfAPageSelectsTheNextSegmentOnce)
{
    SegmentListener listener;
    SegmentViewController *container = threePages(&listener);
    dragPages(container, 300, -120);
    EXPECT_DOUBLE_EQ(container->scrollerView()->contentOffsetX(), 0);
    EXPECT_TRUE(listener.told.isEmpty());
    EXPECT_TRUE(posted.isEmpty());

    dragPages(container, 300, -200);
    EXPECT_DOUBLE_EQ(container->scrollerView()->contentOffsetX(), 375);
    EXPECT_EQ(container->segmentControl()->selectedSegmentIndex(), 1);
    EXPECT_EQ(listener.told, QList<quint64>{1});
    EXPECT_EQ(posted, QList<QObject *>{container});
    EXPECT_EQ(postedInfo, QList<QObject *>{container});
}

TEST_F(SegmentContainerTest, RestingOffsetPicksTheNearestPage)
{
    SegmentListener listener;
    SegmentViewController *container = threePages(&listener);
    const struct
    {
        double offset;
        int page;
    } rows[] = {{1.4 * 375, 1}, {1.5 * 375, 2}, {1.6 * 375, 2}, {0.2 * 375, 0}};
    for (const auto &row : rows) {
        container->scrollerView()->setContentOffset(row.offset);
        container->scrollViewDidEndDecelerating(container->scrollerView());
        EXPECT_EQ(container->segmentControl()->selectedSegmentIndex(), row.page) << row.offset;
    }
    EXPECT_EQ(listener.told, (QList<quint64>{1, 2, 0}));
}

TEST_F(SegmentContainerTest, SegmentTapReportsWhenThePageHasArrived)
{
    RQAlertAnimation::setDurationScale(1);
    SegmentListener listener;
    SegmentViewController *container = threePages(&listener);
    RQSegmentedControl *control = container->segmentControl();
    ASSERT_TRUE(tvx::test::tapOnWindow(control, control->rectForSegmentAtIndex(2).center()));
    EXPECT_EQ(control->selectedSegmentIndex(), 2);
    EXPECT_TRUE(listener.told.isEmpty());
    ASSERT_TRUE(tvx::test::waitUntil([&] { return !listener.told.isEmpty(); }, 3000));
    EXPECT_EQ(listener.told, QList<quint64>{2});
    EXPECT_DOUBLE_EQ(container->scrollerView()->contentOffsetX(), 750);
    EXPECT_EQ(posted.size(), 1);

    // A tap on the segment of the page that already shows glides nowhere, so nothing is told.
    listener.told.clear();
    posted.clear();
    container->scrollerView()->setContentOffset(375);
    ASSERT_TRUE(tvx::test::tapOnWindow(control, control->rectForSegmentAtIndex(1).center()));
    EXPECT_EQ(control->selectedSegmentIndex(), 1);
    QTest::qWait(50);
    EXPECT_DOUBLE_EQ(container->scrollerView()->contentOffsetX(), 375);
    EXPECT_TRUE(listener.told.isEmpty());
    EXPECT_TRUE(posted.isEmpty());
}

TEST_F(SegmentContainerTest, DisabledControlKeepsSwipingOffUntilSwitchedOnAgain)
{
    SegmentViewController *container = threePages();
    container->segmentControl()->setEnabled(false);
    container->viewWillAppear(false);
    EXPECT_TRUE(container->shouldNotScroll());
    dragPages(container, 300, -200);
    EXPECT_DOUBLE_EQ(container->scrollerView()->contentOffsetX(), 0);

    container->segmentControl()->setEnabled(true);
    container->viewWillAppear(false);
    EXPECT_TRUE(container->shouldNotScroll());
    dragPages(container, 300, -200);
    EXPECT_DOUBLE_EQ(container->scrollerView()->contentOffsetX(), 0);

    container->setScrollEnable(true);
    dragPages(container, 300, -200);
    EXPECT_DOUBLE_EQ(container->scrollerView()->contentOffsetX(), 375);
}

// The left edge strip belongs to the back-swipe: a drag that starts there never turns a page; to
// the right over a third of the screen it takes the whole container back.
TEST_F(SegmentContainerTest, DragFromTheLeftEdgeStripMovesNoPage)
{
    SegmentViewController *container = threePages();
    dragPages(container, 10, -5);
    EXPECT_DOUBLE_EQ(container->scrollerView()->contentOffsetX(), 0);
    // The same drag a little further in turns the page.
    dragPages(container, 300, -200);
    EXPECT_DOUBLE_EQ(container->scrollerView()->contentOffsetX(), 375);
    container->scrollerView()->setContentOffset(0);

    BaseNavigationController *navigation = container->navigationController();
    ASSERT_TRUE(navigation);
    QPointer<SegmentViewController> guard(container);
    dragPages(container, 10, 200);
    EXPECT_EQ(navigation->viewControllers().size(), 1);
    if (guard) {
        EXPECT_DOUBLE_EQ(guard->scrollerView()->contentOffsetX(), 0);
    }
}

TEST_F(SegmentContainerTest, AppearingBringsBackTheSelectedPage)
{
    SegmentViewController *container = threePages();
    container->segmentControl()->setSelectedSegmentIndex(2);
    container->scrollerView()->setContentOffset(0);
    container->viewWillAppear(false);
    EXPECT_DOUBLE_EQ(container->scrollerView()->contentOffsetX(), 750);
}

} // namespace
