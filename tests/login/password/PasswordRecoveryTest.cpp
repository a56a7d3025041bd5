#include "PasswordTestFixture.h"
#include "RQProgressHUB.h"
#include "RQHUDView.h"

#include "DemoPasswordDesk.h"
#include "LoginManager.h"
#include "RQButton.h"
#include "RQCountDownButton.h"
#include "RQGetBackPwdController.h"
#include "RQGetBackPwdViewController.h"
#include "RQLoginFootView.h"
#include "RQLoginViewController.h"
#include "RQSecurityClock.h"
#include "RQSegmentedControl.h"
#include "RQSetNewPwdController.h"
#include "RQTextField.h"
#include "TestScreenshot.h"
#include "TestSupport.h"

#include <QApplication>
#include <QLabel>
#include <gtest/gtest.h>

using tvx::test::waitUntil;

namespace {

using Page = RQGetBackPwdViewController;

class PasswordRecoveryTest : public PasswordTest
{
protected:
    // The login screen over the root, then "忘记密码?".
    RQGetBackPwdController *openRecovery()
    {
        LoginManager::openLoginViewControllerAtViewController(m_root);
        RQLoginViewController *login = loginScreen();
        EXPECT_TRUE(login);
        if (!login)
            return nullptr;
        tap(login->footView()->getBackPwd());
        auto *container = qobject_cast<RQGetBackPwdController *>(topScreen());
        EXPECT_TRUE(container);
        if (container) {
            EXPECT_EQ(container->title(), "找回密码");
        }
        return container;
    }

    Page *openPhonePage(RQGetBackPwdController *container)
    {
        RQSegmentedControl *segments = container->segmentControl();
        EXPECT_EQ(segments->titleForSegmentAtIndex(0), "邮箱找回");
        EXPECT_EQ(segments->titleForSegmentAtIndex(1), "手机找回");
        tvx::test::tapOnWindow(segments, segments->rectForSegmentAtIndex(1).center());
        Page *page = container->phonePage();
        EXPECT_TRUE(waitUntil([page] { return page->isVisible() && page->textFieldOfKind(Page::KindSmsCode); }));
        return page;
    }

    void fillPage(Page *page, const QList<QPair<int, QString>> &values)
    {
        for (const auto &[kind, text] : values) {
            ASSERT_TRUE(page->textFieldOfKind(kind)) << kind;
            fill(page->textFieldOfKind(kind), text);
        }
    }
};

TEST_F(PasswordRecoveryTest, EmailInputIsCheckedInOrder)
{
    RQGetBackPwdController *container = openRecovery();
    ASSERT_TRUE(container);
    Page *page = container->emailPage();
    ASSERT_TRUE(waitUntil([page] { return page->validateImageView() && page->validateImageView()->pixmap().size() == QSize(90, 30); }))
        << "the picture code arrives when its row is shown";
    EXPECT_EQ(m_session->backend().lastRequest(DemoPasswordDesk::PictureCodeAction).field("username"), "");
    EXPECT_EQ(page->footerButton()->currentTitle(), "提交");

    struct Case {
        const char *account, *email, *code, *message;
    };
    const Case cases[] = {
        {"", "demo@torvex.example", "8625", "请填写用户账号"},
        {"demo", "", "8625", "请填写邮箱地址"},
        {"demo", "demo@torvex.example", "", "请填写验证码"},
        // The short code is reported before the ill-formed address.
        {"demo", "not-an-address", "862", "请填写正确的验证码"},
        {"demo", "not-an-address", "8625", "请填写正确的邮箱地址"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.message);
        fillPage(page, {{Page::KindAccount, c.account}, {Page::KindEmail, c.email}, {Page::KindImageCode, c.code}});
        tap(page->footerButton());
        EXPECT_TRUE(waitUntil([&] { return hudText() == QString::fromUtf8(c.message); }));
    }
    EXPECT_TRUE(m_session->backend().requests(DemoPasswordDesk::MailResetAction).isEmpty());
}

TEST_F(PasswordRecoveryTest, EmailRecoveryShowsTheServerTextAndReturnsToLogin)
{
    RQGetBackPwdController *container = openRecovery();
    ASSERT_TRUE(container);
    Page *page = container->emailPage();
    fillPage(page, {{Page::KindAccount, "demo"}, {Page::KindEmail, "demo@torvex.example"}, {Page::KindImageCode, "1111"}});
    tap(page->footerButton());
    EXPECT_TRUE(waitUntil([] { return hudText() == "验证码错误"; }));
    EXPECT_EQ(RQProgressHUB::hudView()->mode(), RQHUDView::Info);
    EXPECT_EQ(topScreen(), container);

    fill(page->textFieldOfKind(Page::KindImageCode), DemoPasswordDesk::PictureCode);
    tap(page->footerButton());
    EXPECT_TRUE(waitUntil([] { return hudText() == "重置密码邮件已发送，请登录邮箱查看"; }));
    EXPECT_EQ(RQProgressHUB::hudView()->mode(), RQHUDView::Info);
    EXPECT_TRUE(waitUntil([this] { return loginScreen() != nullptr; }));
    const DemoRequestRecord request = m_session->backend().lastRequest(DemoPasswordDesk::MailResetAction);
    EXPECT_EQ(request.field("email_code"), DemoPasswordDesk::PictureCode);
    EXPECT_EQ(request.field("username"), "demo");
}

// A new picture empties the code field; the code typed before stays stored and is what goes out.
TEST_F(PasswordRecoveryTest, ANewPictureEmptiesTheCodeFieldAndKeepsTheTypedCode)
{
    RQGetBackPwdController *container = openRecovery();
    ASSERT_TRUE(container);
    Page *page = container->emailPage();
    ASSERT_TRUE(waitUntil([page] { return page->validateImageView() && !page->validateImageView()->pixmap().isNull(); }));
    fillPage(page, {{Page::KindAccount, "demo"},
                    {Page::KindImageCode, DemoPasswordDesk::PictureCode},
                    {Page::KindEmail, "demo@torvex.example"}});
    const qsizetype pictures = m_session->backend().requests(DemoPasswordDesk::PictureCodeAction).size();
    tap(page->validateImageView());
    EXPECT_TRUE(waitUntil([&] {
        return m_session->backend().requests(DemoPasswordDesk::PictureCodeAction).size() == pictures + 1;
    })) << "a tap on the picture asks for a new one";
    EXPECT_EQ(page->textFieldOfKind(Page::KindImageCode)->text(), "");
    EXPECT_EQ(page->validateCode(), DemoPasswordDesk::PictureCode);

    tap(page->footerButton());
    EXPECT_TRUE(waitUntil([] { return hudText() == "重置密码邮件已发送，请登录邮箱查看"; })) << hudText().toStdString();
    const QList<DemoRequestRecord> sent = m_session->backend().requests(DemoPasswordDesk::MailResetAction);
    ASSERT_EQ(sent.size(), 1);
    EXPECT_EQ(sent.first().field("email_code"), DemoPasswordDesk::PictureCode);
}

TEST_F(PasswordRecoveryTest, SmsCodeCountsDownOnTheClock)
{
    RQGetBackPwdController *container = openRecovery();
    ASSERT_TRUE(container);
    Page *page = openPhonePage(container);
    ASSERT_TRUE(page);
    ASSERT_TRUE(page->codeBtn());

    // Refused before sending: the button is usable again at once.
    fillPage(page, {{Page::KindAccount, "demo"}, {Page::KindPhone, "12345"}});
    tap(page->codeBtn());
    EXPECT_TRUE(waitUntil([] { return hudText() == "请填写正确的手机号码"; }));
    EXPECT_TRUE(page->codeBtn()->isEnabled());
    EXPECT_TRUE(m_session->backend().requests(DemoPasswordDesk::PhoneCodeAction).isEmpty());

    // A number that is not the account's: the server's text, the button usable again.
    fill(page->textFieldOfKind(Page::KindPhone), "13900139000");
    tap(page->codeBtn());
    EXPECT_TRUE(waitUntil([] { return hudText() == "手机号码与用户账号不匹配"; }));
    EXPECT_TRUE(page->codeBtn()->isEnabled());

    fill(page->textFieldOfKind(Page::KindPhone), "13800138000");
    tap(page->codeBtn());
    ASSERT_TRUE(waitUntil([page] { return page->codeBtn()->currentTitle() == "60s后重新获取"; }));
    EXPECT_EQ(hudText(), "验证码已发送");
    EXPECT_EQ(RQProgressHUB::hudView()->mode(), RQHUDView::Info);
    EXPECT_FALSE(page->codeBtn()->isEnabled());
    RQSecurityClock::advance(1.0);
    EXPECT_EQ(page->codeBtn()->currentTitle(), "59s后重新获取");
    RQSecurityClock::advance(58.0);
    EXPECT_EQ(page->codeBtn()->currentTitle(), "1s后重新获取");
    EXPECT_FALSE(page->codeBtn()->isEnabled());
    RQSecurityClock::advance(1.0);
    EXPECT_EQ(page->codeBtn()->currentTitle(), "获取验证码");
    EXPECT_TRUE(page->codeBtn()->isEnabled());
}

TEST_F(PasswordRecoveryTest, PhoneRecoverySetsTheNewPassword)
{
    RQGetBackPwdController *container = openRecovery();
    ASSERT_TRUE(container);
    Page *page = openPhonePage(container);
    ASSERT_TRUE(page);
    EXPECT_EQ(page->footerButton()->currentTitle(), "下一步");

    // An empty code is reported before an ill-formed number.
    fillPage(page, {{Page::KindAccount, "demo"}, {Page::KindPhone, "12345"}});
    flush();
    tvx::test::saveScreenshot(m_window, QStringLiteral("password-recovery.png"));
    tap(page->footerButton());
    EXPECT_TRUE(waitUntil([] { return hudText() == "请填写验证码"; }));

    fillPage(page, {{Page::KindPhone, "13800138000"}, {Page::KindSmsCode, "000000"}});
    tap(page->footerButton());
    EXPECT_TRUE(waitUntil([] { return hudText() == "短信验证码错误"; }));
    EXPECT_EQ(topScreen(), container);

    fill(page->textFieldOfKind(Page::KindSmsCode), DemoPasswordDesk::PhoneCode);
    tap(page->footerButton());
    ASSERT_TRUE(waitUntil([this] { return qobject_cast<RQSetNewPwdController *>(topScreen()) != nullptr; }));
    auto *next = qobject_cast<RQSetNewPwdController *>(topScreen());
    EXPECT_EQ(next->title(), "设置新密码");

    // After a moment the new password's own field takes the keyboard.
    RQSecurityClock::advance(0.6);
    QCoreApplication::processEvents();
    ASSERT_EQ(QApplication::focusWidget(), next->textFieldAtRow(0));
    EXPECT_EQ(next->textFieldAtRow(0)->placeholderText(), "请填写新密码");
    tvx::test::typeIntoFocus(QStringLiteral("fresh789"));
    EXPECT_EQ(next->textFieldAtRow(0)->text(), "fresh789");
    EXPECT_TRUE(next->textFieldAtRow(1)->text().isEmpty());
    fill(next->textFieldAtRow(1), "fresh780");
    tap(next->confirmButton());
    EXPECT_TRUE(waitUntil([] { return hudText() == "两次填写新设密码不一致"; }));
    EXPECT_EQ(next->textFieldAtRow(0)->text(), "");
    EXPECT_EQ(next->textFieldAtRow(1)->text(), "");
    EXPECT_TRUE(next->passWord1().isEmpty());

    fill(next->textFieldAtRow(0), "fresh789");
    fill(next->textFieldAtRow(1), "fresh789");
    tap(next->confirmButton());
    EXPECT_TRUE(waitUntil([] { return hudText() == "密码重置成功，请使用新密码登录"; }));
    EXPECT_EQ(RQProgressHUB::hudView()->mode(), RQHUDView::Info);
    EXPECT_EQ(topScreen(), next) << "back to the login screen only after 0.35 s";
    RQSecurityClock::advance(0.35);
    EXPECT_TRUE(waitUntil([this] { return loginScreen() != nullptr; }));
    EXPECT_EQ(m_session->backend().lastRequest(DemoPasswordDesk::PhoneResetAction).field("password"), "fresh789");

    login(loginScreen(), "demo", "fresh789");
    EXPECT_TRUE(waitUntil([] { return LoginManager::isLogin(); }));
}

TEST_F(PasswordRecoveryTest, TypingGoesToTheShownTabOnly)
{
    RQGetBackPwdController *container = openRecovery();
    ASSERT_TRUE(container);
    Page *email = container->emailPage();
    Page *phone = container->phonePage();
    const auto fieldsOf = [](Page *page) {
        QStringList texts;
        for (int kind = 0; kind < 6; ++kind)
            texts << (page->textFieldOfKind(kind) ? page->textFieldOfKind(kind)->text() : QString());
        return texts;
    };
    // The account field of the shown tab takes the keyboard after a moment; the hidden tab's
    // fields take nothing.
    RQSecurityClock::advance(1.0);
    QCoreApplication::processEvents();
    ASSERT_EQ(QApplication::focusWidget(), email->textFieldOfKind(Page::KindAccount));
    tvx::test::typeIntoFocus(QStringLiteral("demo"));
    EXPECT_EQ(email->textFieldOfKind(Page::KindAccount)->text(), QStringLiteral("demo"));
    fill(email->textFieldOfKind(Page::KindEmail), QStringLiteral("demo@torvex.example"));
    EXPECT_EQ(fieldsOf(phone), QStringList(6, QString()));

    // The phone tab's own fields take what is typed there.
    openPhonePage(container);
    const QStringList emailBefore = fieldsOf(email);
    fill(phone->textFieldOfKind(Page::KindPhone), QStringLiteral("13800000000"));
    EXPECT_EQ(phone->textFieldOfKind(Page::KindPhone)->text(), QStringLiteral("13800000000"));
    EXPECT_EQ(fieldsOf(email), emailBefore);
}

} // namespace
