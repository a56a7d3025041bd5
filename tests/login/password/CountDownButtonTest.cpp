#include "RQCountDownButton.h"
#include "RQImageCodeCell.h"
#include "RQPhoneCodeCell.h"
#include "RQSecurityClock.h"
#include "RQTextField.h"
#include "TestSupport.h"

#include <QLabel>
#include <QTest>
#include <QStringList>
#include <gtest/gtest.h>
#include <memory>

namespace {

class CountDownButtonTest : public ::testing::Test
{
protected:
    void SetUp() override { RQSecurityClock::setManual(true); }
    void TearDown() override { RQSecurityClock::reset(); }

    // The button's title after each of `ticks` one-second steps.
    static QStringList titlesOver(RQCountDownButton &button, int ticks)
    {
        QStringList titles;
        for (int i = 0; i < ticks; ++i) {
            RQSecurityClock::advance(1.0);
            titles << button.currentTitle();
        }
        return titles;
    }
};

TEST_F(CountDownButtonTest, TitlesWithoutBlocks)
{
    struct Case {
        int seconds;
        QStringList titles;
    };
    const Case cases[] = {
        {3, {"2秒", "1秒", "重新获取"}},
        {1, {"重新获取"}},
    };
    for (const Case &c : cases) {
        RQCountDownButton button;
        button.setTitle("获取");
        button.startWithSecond(c.seconds);
        EXPECT_EQ(button.currentTitle(), "获取") << "starting leaves the title to the caller";
        EXPECT_EQ(titlesOver(button, c.seconds), c.titles) << c.seconds;
        EXPECT_FALSE(button.isCounting());
        EXPECT_EQ(button.second(), c.seconds) << "the count goes back to its length";
    }
}

TEST_F(CountDownButtonTest, StopAfterTheEndChangesNothing)
{
    RQCountDownButton button;
    int finished = 0;
    button.didFinished([&finished](RQCountDownButton *, int total) {
        ++finished;
        return QStringLiteral("done %1").arg(total);
    });
    button.startWithSecond(2);
    RQSecurityClock::advance(2.0);
    EXPECT_EQ(finished, 1);
    button.setTitle("later");
    button.stop();
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(button.currentTitle(), "later");
}

TEST_F(CountDownButtonTest, CodeCountDownLooksAndEnables)
{
    RQCountDownButton button;
    button.startCodeCountDown(3);
    EXPECT_EQ(button.currentTitle(), "3s后重新获取");
    EXPECT_FALSE(button.isEnabled());
    EXPECT_EQ(titlesOver(button, 2), (QStringList{"2s后重新获取", "1s后重新获取"}));
    EXPECT_FALSE(button.isEnabled());
    RQSecurityClock::advance(1.0);
    EXPECT_EQ(button.currentTitle(), "获取验证码");
    EXPECT_TRUE(button.isEnabled());
}

TEST_F(CountDownButtonTest, PhoneCodeCellButtonCountsWithoutSending)
{
    auto window = std::make_unique<QWidget>();
    window->resize(375, 100);
    auto *cell = new RQPhoneCodeCell(window.get());
    cell->setGeometry(0, 0, 375, 44);
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    ASSERT_TRUE(cell->codeBtn());
    EXPECT_EQ(cell->codeBtn()->currentTitle(), "获取验证码");
    EXPECT_EQ(cell->codeBtn()->size(), QSize(90, 30));
    ASSERT_TRUE(tvx::test::tapOnWindow(cell->codeBtn()));
    // The tap only disables it; the count shows from the first tick on.
    EXPECT_EQ(cell->codeBtn()->currentTitle(), "获取验证码");
    EXPECT_FALSE(cell->codeBtn()->isEnabled());
    RQSecurityClock::advance(1.0);
    EXPECT_EQ(cell->codeBtn()->currentTitle(), "59s后重新获取");
    EXPECT_FALSE(cell->codeBtn()->isEnabled());
    RQSecurityClock::advance(59.0);
    EXPECT_EQ(cell->codeBtn()->currentTitle(), "获取验证码");
    EXPECT_TRUE(cell->codeBtn()->isEnabled());
}

} // namespace
