/*
 * These tests cover the factory for navigation bar buttons and the guard that decides whether a
 * screen may be pushed. The guard asks one hook for the kind of a screen and another whether that
 * kind is permitted, then either shows the refusal text or runs the push callback. Its hooks are
 * static and so outlive a single test, which is why the fixture installs them before each test and
 * clears them afterwards.
 */
#include "RQAttributedString.h"
#include "RQBarButtonFactory.h"
#include "RQBaseButton.h"
#include "RQButton.h"
#include "RQEntranceGuard.h"
#include "RQFont.h"
#include "RQImage.h"

#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>
#include <memory>

namespace {

TEST(BarButtons, ImagePairsAreAsLargeAsTheirImage)
{
    int taps = 0;
    // The counter and the target are declared before the buttons, so they are destroyed after
    // them.
    QObject target;
    std::unique_ptr<RQBaseButton> back(RQBarButtonFactory::backBarButton(&target, [&] { ++taps; }));
    // Sizes are compared in device independent units: a 40 x 40 pixel image with a pixel ratio of
    // 2 gives a 20 x 20 button.
    EXPECT_EQ(QSizeF(back->size()), RQImage::pixmapNamed(QStringLiteral("navBackNormal")).deviceIndependentSize());
    EXPECT_FALSE(back->backgroundImageForState(RQBaseButton::Highlighted).isNull());
    QTest::mouseClick(back.get(), Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(taps, 1);
    // This factory call yields no button, so its callers have to cope with a null pointer.
    EXPECT_EQ(RQBarButtonFactory::loginOutBarButton(&target, [] {}), nullptr);
    std::unique_ptr<RQBaseButton> save(RQBarButtonFactory::barButtonWithTarget(&target, {}, QStringLiteral("save_default"), QString(), QString()));
    // Without a highlighted image, the pressed state shows the normal one.
    EXPECT_EQ(save->backgroundImageForState(RQBaseButton::Highlighted).cacheKey(),
              save->backgroundImageForState(RQBaseButton::Normal).cacheKey());
}

TEST(BarButtons, TextButtonsAreSizedByTheirTitle)
{
    QObject target;
    std::unique_ptr<RQBaseButton> white(RQBarButtonFactory::barButtonWhiteTextWithTarget(&target, {}, QStringLiteral("完成")));
    // The measured text is the title plus two trailing spaces, and the button is scaled from that.
    // A text of 40 x 20 gives a button 48 wide and 30 high.
    const QSizeF text = RQAttributedString(QStringLiteral("完成  "), RQAttributedString::attributes(RQFont::systemFontOfSize(15))).size();
    EXPECT_NEAR(white->height(), 1.5 * text.height(), 1);
    EXPECT_NEAR(white->width(), 1.2 * text.width(), 1);
    EXPECT_EQ(white->titleColorForState(RQBaseButton::Normal), QColor(Qt::white));

    std::unique_ptr<RQBaseButton> styled(RQBarButtonFactory::barButtonTextWithTarget(&target, {}, QStringLiteral("提交")));
    auto *button = qobject_cast<RQButton *>(styled.get());
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->style(), 0u);
    EXPECT_EQ(button->title(), QStringLiteral("提交"));
}

// A screen that the test's classifier calls a flight booking screen.
class TestFlightScreen : public QWidget {};

class EntranceGuard : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // TestFlightScreen has no Q_OBJECT macro, so qobject_cast could not tell it from a plain
        // QWidget; dynamic_cast can.
        RQEntranceGuard::setKindOfScreen([](QObject *screen) { return dynamic_cast<TestFlightScreen *>(screen) ? 1 : -1; });
        // The check reads flightOpened each time it runs, so a test can grant the permission
        // midway without installing the hook again.
        RQEntranceGuard::setPermissionCheck([this](int kind) -> std::optional<RQError> {
            if (kind == 1 && !flightOpened)
                return RQError(2, QStringLiteral("您没有预订机票的权限"));
            return std::nullopt;
        });
        RQEntranceGuard::setShowText([this](const QString &text) { shown << text; });
    }
    void TearDown() override
    {
        // The permission and text hooks hold a pointer to this fixture, which is destroyed after
        // each test, so they must not stay installed.
        RQEntranceGuard::setKindOfScreen(nullptr);
        RQEntranceGuard::setPermissionCheck(nullptr);
        RQEntranceGuard::setShowText(nullptr);
    }

    // Returns the guard's verdict, while the pushed list records whether the callback really ran.
    // Tests check both.
    bool push(QObject *screen)
    {
        return RQEntranceGuard::pushEntrancePermissionVC(screen, true, [this](QObject *s, bool animated) {
            pushed << s;
            EXPECT_TRUE(animated);
        });
    }

    bool flightOpened = false;
    QStringList shown;
    QList<QObject *> pushed;
};

TEST_F(EntranceGuard, RefusedBookingScreenShowsTheMessageAndIsNotPushed)
{
    TestFlightScreen flight;
    EXPECT_FALSE(push(&flight));
    EXPECT_TRUE(pushed.isEmpty());
    EXPECT_EQ(shown, QStringList{QStringLiteral("您没有预订机票的权限")});
    flightOpened = true;
    EXPECT_TRUE(push(&flight));
    // A single entry proves that the first, refused attempt never reached the callback.
    EXPECT_EQ(pushed, QList<QObject *>{&flight});
}

TEST_F(EntranceGuard, ScreensOfNoBookingKindAreAlwaysPushed)
{
    QWidget other;
    EXPECT_EQ(RQEntranceGuard::kindOfScreen(&other), -1);
    EXPECT_TRUE(push(&other));
    EXPECT_TRUE(shown.isEmpty());
    // Other error codes do not stop the push.
    RQEntranceGuard::setPermissionCheck([](int) -> std::optional<RQError> { return RQError(1, QStringLiteral("x")); });
    // This screen does have a kind, and an error with code 2 stops it in the test above. Code 1
    // must let it through.
    TestFlightScreen flight;
    EXPECT_TRUE(push(&flight));
}

} // namespace
