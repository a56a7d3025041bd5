/*
 * Checks how a text becomes a number that can be dialled, and how a tap on the call button leads
 * to a question first and to dialling or copying only on its answer. The fixture puts one button
 * into a shown window and names that window to the notice display; the tests put lambdas in place
 * of the dialler and of the handler check. Both are set through static functions, so teardown
 * hands them empty functions again. The question is found through a static lookup too, and is read
 * while it is still open.
 */
#include "AlertViewController.h"
#include "RQAlertView.h"
#include "RQAlertAnimation.h"
#include "RQCallButton.h"
#include "RQHUDView.h"
#include "RQProgressHUB.h"
#include "RQTelephone.h"
#include "TestSupport.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QPointer>
#include <gtest/gtest.h>
#include <memory>

namespace {

TEST(RQTelephoneTest, KeepsDigitsAndOnlyALeadingPlus)
{
    // A plus counts only ahead of the digits: " +86 10 1234-5678" keeps it despite the space
    // before, while "400-123+4567" loses it and gives "4001234567". Letters and punctuation drop
    // out wherever they stand, so "tel:110;rm -rf /" leaves just "110".
    const struct {
        const char *text;
        const char *dialable;
    } cases[] = {
        {"010-12345678", "01012345678"},
        {"(010)1234 5678", "01012345678"},
        {" +86 10 1234-5678", "+861012345678"},
        {"400-123+4567", "4001234567"},
        {"tel:110;rm -rf /", "110"},
        {"telprompt://999", "999"},
        {"+", ""},
        {"无", ""},
        {"", ""},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(RQTelephone::dialableNumber(QString::fromUtf8(c.text)), QString::fromUtf8(c.dialable)) << c.text;
        const QUrl url = RQTelephone::telURL(QString::fromUtf8(c.text));
        // An empty expectation means no digit was found: for "+" the number is "" and the URL has
        // to be invalid, not a bare "tel:".
        if (*c.dialable)
            EXPECT_EQ(url, QUrl(QStringLiteral("tel:") + QString::fromUtf8(c.dialable))) << c.text;
        else
            EXPECT_FALSE(url.isValid()) << c.text;
    }
}

class CallButtonTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        RQAlertAnimation::setDurationScale(0);
        window = std::make_unique<QWidget>();
        window->resize(375, 667);
        button = new RQCallButton(window.get());
        button->setGeometry(20, 100, 200, 30);
        window->show();
        RQProgressHUB::setMainWindow(window.get());
    }
    void TearDown() override
    {
        // The dialler set by a test holds that test's local list by reference, so it must not
        // outlive the test.
        RQTelephone::setDialler({});
        RQTelephone::setHandlerCheck({});
        window.reset();
        QApplication::processEvents();
    }

    // Empty when no question is open, so a missing question fails as a differing list. The order
    // is part of what the tests compare.
    QStringList questionButtons() const
    {
        QStringList titles;
        if (AlertViewController *alert = RQCallButton::openQuestion()) {
            for (QAbstractButton *b : alert->buttons())
                titles << b->text();
        }
        return titles;
    }
    // Null both when no question is open and when no button bears exactly this title.
    QAbstractButton *questionButton(const QString &title) const
    {
        if (AlertViewController *alert = RQCallButton::openQuestion()) {
            for (QAbstractButton *b : alert->buttons()) {
                if (b->text() == title)
                    return b;
            }
        }
        return nullptr;
    }

    // Owns the button as well, through Qt's parent link: once the window is reset, the raw pointer
    // below dangles.
    std::unique_ptr<QWidget> window;
    RQCallButton *button = nullptr;
};

TEST_F(CallButtonTest, TapAsksFirstAndDialsOnlyTheDigits)
{
    QStringList dialled;
    RQTelephone::setDialler([&dialled](const QString &number) {
        dialled << number;
        return true;
    });
    // The label keeps the text as given, hyphen included; only the dialler gets the reduced
    // number.
    button->setNumber(QStringLiteral("010-12345678"));
    EXPECT_EQ(button->text(), QStringLiteral("010-12345678"));
    ASSERT_TRUE(tvx::test::tapOnWindow(button));
    EXPECT_TRUE(dialled.isEmpty());
    EXPECT_EQ(questionButtons(), (QStringList{QStringLiteral("取消"), QStringLiteral("复制"), QStringLiteral("呼叫")}));
    EXPECT_TRUE(RQCallButton::openQuestion()->messageLabel()->text().contains(QStringLiteral("010-12345678")));
    ASSERT_TRUE(tvx::test::tapOnWindow(questionButton(QStringLiteral("呼叫"))));
    EXPECT_EQ(dialled, QStringList{QStringLiteral("01012345678")});
}

TEST_F(CallButtonTest, WithoutAHandlerOnlyCopyIsOffered)
{
    // With the check answering false the call button is left out and the message says why, but the
    // number can still be copied.
    RQTelephone::setHandlerCheck([] { return false; });
    button->setNumber(QStringLiteral("(010)12345678"));
    ASSERT_TRUE(tvx::test::tapOnWindow(button));
    EXPECT_EQ(questionButtons(), (QStringList{QStringLiteral("取消"), QStringLiteral("复制")}));
    EXPECT_TRUE(RQCallButton::openQuestion()->messageLabel()->text().contains(QStringLiteral("本机无法拨打电话")));
    ASSERT_TRUE(tvx::test::tapOnWindow(questionButton(QStringLiteral("复制"))));
    // The clipboard gets the text as shown, brackets included, and not the digits a dialler would
    // receive.
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("(010)12345678"));
    // Said in the general notice, as every other message.
    ASSERT_TRUE(RQProgressHUB::hudView());
    EXPECT_EQ(RQProgressHUB::hudView()->text(), QStringLiteral("号码已复制"));
    EXPECT_EQ(RQProgressHUB::hudView()->mode(), RQHUDView::Info);
    // The notice belongs to static state and not to the fixture, so it is taken down before the
    // next test.
    RQProgressHUB::dismiss();
}

TEST_F(CallButtonTest, NothingToDialIsNotTappable)
{
    // A text without digits disables the button, and the static entry opens no question for it
    // either.
    button->setNumber(QStringLiteral("暂无"));
    EXPECT_FALSE(button->isEnabled());
    EXPECT_EQ(RQCallButton::showCallNumber(QStringLiteral("暂无")), nullptr);
}

} // namespace
