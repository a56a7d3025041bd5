#include "RQAlertAnimation.h"
#include "RQBaseButton.h"
#include "RQPagingScrollView.h"
#include "RQScreen.h"
#include "RQUserDefaults.h"
#include "YbGuideItemView.h"
#include "YbIntroductView.h"

#include <QMouseEvent>
#include <QTest>
#include <QVariantAnimation>
#include <cmath>
#include <gtest/gtest.h>

namespace {

constexpr double W = 375;

struct GuideTest : ::testing::Test
{
    GuideTest()
    {
        RQScreen::setMainScreenSize(QSizeF(W, 667));
        RQAlertAnimation::setDurationScale(0);
        window.resize(375, 667);
        window.show();
        guide.backgroundView = &window;
        guide.InitControl();
    }
    ~GuideTest() override
    {
        RQAlertAnimation::setDurationScale(0);
        flush();
    }
    static void flush()
    {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
    QList<QPointer<YbGuideItemView>> items(const char *key) const { return guide.guideDic.value(QString::fromLatin1(key)).array; }
    YbGuideItemView *item(const char *key, int i) const { return items(key).value(i); }
    void drag(int fromX, int toX, bool release)
    {
        RQPagingScrollView *view = guide.scrollView;
        QTest::mousePress(view, Qt::LeftButton, {}, QPoint(fromX, 300));
        QMouseEvent move(QEvent::MouseMove, QPointF(toX, 300), view->mapToGlobal(QPointF(toX, 300)), Qt::LeftButton,
                         Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(view, &move);
        if (release)
            QTest::mouseRelease(view, Qt::LeftButton, {}, QPoint(toX, 300));
    }
    QWidget window;
    YbIntroductView guide;
};

TEST_F(GuideTest, BuildsThreePagesTransparentPicturesAndAHiddenStartButtonOnce)
{
    ASSERT_TRUE(guide.scrollView);
    EXPECT_EQ(guide.scrollView->geometry(), window.rect());
    EXPECT_EQ(guide.scrollView->contentSize(), QSizeF(3 * W, 667));
    EXPECT_TRUE(guide.scrollView->isPagingEnabled());
    EXPECT_EQ(guide.scrollView->contentView()->findChildren<QWidget *>().size(), 3);
    ASSERT_EQ(items("0").size(), 5);
    ASSERT_EQ(items("1").size(), 5);
    ASSERT_EQ(items("2").size(), 4);
    for (const char *key : {"0", "1", "2"}) {
        for (YbGuideItemView *view : items(key)) {
            EXPECT_EQ(view->opacity(), 0.0) << key;
            EXPECT_EQ(view->parentWidget(), &window);
        }
    }
    // Start origins, the centred picture of each page included.
    EXPECT_EQ(item("0", 1)->objectName(), QStringLiteral("GuideFlighs"));
    EXPECT_EQ(item("0", 1)->pos(), QPoint(qRound(0.468 * W), qRound(0.234 * W)));
    EXPECT_EQ(item("0", 0)->pos(), QPoint(qRound((W - item("0", 0)->width()) / 2), qRound(0.321 * W)));
    EXPECT_EQ(item("1", 4)->objectName(), QStringLiteral("GuideBg2"));
    EXPECT_EQ(item("1", 4)->x(), qRound((W - item("1", 4)->width()) / 2));
    EXPECT_EQ(item("1", 0)->pos(), QPoint(qRound(0.515 * W), qRound(0.359 * W)));
    EXPECT_GT(item("0", 1)->width(), 0);
    EXPECT_EQ(guide.guideDic.value(QStringLiteral("0")).transForm.at(3), QSizeF(-300, 0));

    ASSERT_TRUE(guide.startUpBtn);
    EXPECT_EQ(guide.startUpBtn->geometry(), QRect(113, 607, 150, 40));
    EXPECT_EQ(guide.startUpBtn->titleForState(RQBaseButton::Normal), QStringLiteral("马上使用"));
    EXPECT_EQ(guide.startUpButtonOpacity(), 0.0);

    const auto before = window.findChildren<YbGuideItemView *>().size();
    guide.InitControl();
    EXPECT_EQ(window.findChildren<YbGuideItemView *>().size(), before);
}

TEST_F(GuideTest, FirstPageFliesInAndFollowsTheDragBothWays)
{
    guide.InitAnimation();
    for (YbGuideItemView *view : items("0")) {
        EXPECT_EQ(view->opacity(), 1.0);
        EXPECT_EQ(view->translation(), QPointF(0, 0));
    }
    drag(300, 240, false);
    EXPECT_NEAR(item("0", 0)->opacity(), 1 - 60 / W, 1e-9);
    EXPECT_EQ(item("0", 0)->translation(), QPointF(0, 0));
    EXPECT_EQ(item("0", 1)->translation(), QPointF(0, -60 * 150 / W));  // leaves upward
    EXPECT_EQ(item("0", 2)->translation(), QPointF(60 * 200 / W, 0));   // to the right
    EXPECT_EQ(item("0", 3)->translation(), QPointF(60 * -300 / W, 0));  // to the left
    EXPECT_EQ(item("0", 4)->translation(), QPointF(0, -60 * -200 / W)); // downward
    EXPECT_EQ(item("0", 1)->pos(), QPoint(qRound(0.468 * W), qRound(0.234 * W) - 24));
    // Released before a fifth of the page: back to the start, fully opaque.
    QTest::mouseRelease(guide.scrollView, Qt::LeftButton, {}, QPoint(240, 300));
    EXPECT_EQ(guide.scrollView->contentOffsetX(), 0.0);
    for (YbGuideItemView *view : items("0")) {
        EXPECT_EQ(view->opacity(), 1.0);
        EXPECT_EQ(view->translation(), QPointF(0, 0));
    }
}

TEST_F(GuideTest, SecondPagePlaysItsCheckMarksEachTimeAndAnyScrollHidesThem)
{
    for (int visit = 0; visit < 2; ++visit) {
        drag(300, 100, true); // a swipe to the second page
        EXPECT_EQ(guide.scrollView->contentOffsetX(), W) << visit;
        for (YbGuideItemView *view : items("1"))
            EXPECT_EQ(view->opacity(), 1.0) << visit;
        guide.scrollView->setContentOffset(W + 10);
        for (YbGuideItemView *view : items("1"))
            EXPECT_EQ(view->opacity(), 0.0) << visit;
        guide.scrollView->scrollToPage(0);
    }

    // At real speed a scroll during the chain stops it: nothing hidden comes back later.
    RQAlertAnimation::setDurationScale(1);
    guide.scrollView->scrollToPage(1, false);
    EXPECT_FALSE(guide.findChildren<QVariantAnimation *>().isEmpty());
    guide.scrollView->setContentOffset(W + 10);
    flush();
    EXPECT_TRUE(guide.findChildren<QVariantAnimation *>().isEmpty());
    for (YbGuideItemView *view : items("1"))
        EXPECT_EQ(view->opacity(), 0.0);
}

TEST_F(GuideTest, ThirdPageFliesInThenTheStartButtonStaysAndEndsTheGuide)
{
    RQUserDefaults::setIsFirstLaunched(true);
    // A fully transparent button takes no touches: a tap where it lies reaches what is below.
    const QPoint onButton = guide.startUpBtn->geometry().center();
    QTest::mouseClick(window.windowHandle(), Qt::LeftButton, {}, onButton);
    EXPECT_TRUE(RQUserDefaults::isFirstLaunched());

    guide.scrollView->scrollToPage(2);
    EXPECT_EQ(item("2", 1)->pos(), QPoint(qRound(0.406 * W), qRound(0.218 * W)));
    EXPECT_EQ(item("2", 2)->pos(), QPoint(qRound(0.218 * W), qRound(0.453 * W)));
    EXPECT_EQ(item("2", 3)->pos(), QPoint(qRound(0.656 * W), qRound(0.487 * W)));
    for (YbGuideItemView *view : items("2"))
        EXPECT_EQ(view->opacity(), 1.0);
    EXPECT_EQ(guide.startUpButtonOpacity(), 1.0);

    // Leaving puts the pictures back for the next fly-in; the button stays.
    guide.scrollView->scrollToPage(0);
    EXPECT_EQ(item("2", 1)->pos(), QPoint(qRound(0.562 * W), qRound(0.375 * W)));
    EXPECT_EQ(item("2", 3)->pos(), QPoint(qRound(0.812 * W), qRound(0.643 * W)));
    for (YbGuideItemView *view : items("2"))
        EXPECT_EQ(view->opacity(), 0.0);
    EXPECT_EQ(guide.startUpButtonOpacity(), 1.0);

    QPointer<RQPagingScrollView> view = guide.scrollView;
    QPointer<YbGuideItemView> flights = item("0", 1);
    QTest::mouseClick(window.windowHandle(), Qt::LeftButton, {}, onButton);
    EXPECT_FALSE(RQUserDefaults::isFirstLaunched());
    flush();
    EXPECT_TRUE(view.isNull());
    EXPECT_TRUE(flights.isNull());
    EXPECT_TRUE(guide.startUpBtn.isNull());
    EXPECT_TRUE(window.findChildren<YbGuideItemView *>().isEmpty());
    EXPECT_TRUE(window.isVisible());
    // A late tap or scroll report after the end does nothing.
    guide.pressStartUpButton(nullptr);
}

// A scroll during the third page's fly-in stops the pictures where the scroll puts them, yet what
// the fly-in does at its end still happens: the start button shows and takes taps.
TEST_F(GuideTest, AScrollDuringTheFlyInStillShowsTheStartButton)
{
    RQAlertAnimation::setDurationScale(1);
    guide.scrollView->scrollToPage(2, false);
    EXPECT_FALSE(guide.findChildren<QVariantAnimation *>().isEmpty());
    EXPECT_EQ(guide.startUpButtonOpacity(), 0.0);
    guide.scrollView->setContentOffset(2 * W - 10);
    flush();
    EXPECT_TRUE(guide.findChildren<QVariantAnimation *>().isEmpty());
    EXPECT_EQ(guide.startUpButtonOpacity(), 1.0);
    for (YbGuideItemView *view : items("2"))
        EXPECT_EQ(view->opacity(), 0.0);
    EXPECT_EQ(item("2", 1)->pos(), QPoint(qRound(0.562 * W), qRound(0.375 * W)));

    RQUserDefaults::setIsFirstLaunched(true);
    QTest::mouseClick(window.windowHandle(), Qt::LeftButton, {}, guide.startUpBtn->geometry().center());
    EXPECT_FALSE(RQUserDefaults::isFirstLaunched());
}

TEST(GuideBuilding, MissingPicturesShortListsAndNoViewAreRefusedCleanly)
{
    RQScreen::setMainScreenSize(QSizeF(W, 667));
    RQAlertAnimation::setDurationScale(0);
    YbIntroductView orphan;
    orphan.InitControl(); // no view to build in
    EXPECT_TRUE(orphan.scrollView.isNull());
    orphan.InitAnimation();
    orphan.pressStartUpButton(nullptr);

    QWidget host;
    host.resize(375, 667);
    YbIntroductView guide;
    guide.backgroundView = &host;
    guide.InitScrollViewChildView({QStringLiteral("NoSuchPicture"), QStringLiteral("GuideCheckmark"),
                                   QStringLiteral("Extra")},
                                  {QRectF(0, 50, 0, 0), QRectF(10, 60, 0, 0)}, QStringLiteral("2"));
    const YbIntroductView::GuidePage page = guide.guideDic.value(QStringLiteral("2"));
    ASSERT_EQ(page.array.size(), 2);
    EXPECT_EQ(page.frameArray.size(), 2);
    EXPECT_EQ(page.array.at(0)->size(), QSize(0, 0));
    EXPECT_EQ(page.array.at(0)->pos(), QPoint(qRound(W / 2), 50));
    guide.InitScrollViewChildView({}, {}, QStringLiteral("1"));
    EXPECT_TRUE(guide.guideDic.value(QStringLiteral("1")).array.isEmpty());

    // Resting on pages whose pictures are missing or short does nothing.
    RQPagingScrollView view(QRect(0, 0, 375, 667));
    view.setContentSize(QSizeF(3 * W, 667));
    view.setDelegate(&guide, &guide);
    view.scrollToPage(1);
    view.scrollToPage(2);
    EXPECT_EQ(page.array.at(1)->opacity(), 0.0);
}

} // namespace
