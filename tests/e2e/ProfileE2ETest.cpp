#include "AlertViewController.h"
#include "BaseNavigationController.h"
#include "BottomButtonView.h"
#include "DemoBackend.h"
#include "DeviceManager.h"
#include "E2EApplication.h"
#include "HomeBottomView.h"
#include "HomePageController.h"
#include "LoginManager.h"
#include "RQAboutViewController.h"
#include "RQAlertView.h"
#include "RQClock.h"
#include "RQCountDownButton.h"
#include "RQEditPersonDataController.h"
#include "RQIndexPath.h"
#include "RQLinkOpener.h"
#include "RQMyCenterCell.h"
#include "RQMyCenterViewController.h"
#include "RQMyMoreController.h"
#include "RQPersonHeadView.h"
#include "RQPersonSettingCell.h"
#include "RQPersonSettingViewController.h"
#include "RQProgressHUB.h"
#include "RQQRCodeDecoder.h"
#include "RQTableView.h"
#include "RQTextField.h"
#include "TestSupport.h"
#include "UserInfo.h"

#include <QPushButton>
#include <QAbstractButton>
#include <QApplication>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

using tvx::test::waitUntil;

namespace {

class ProfileJourney : public E2EApplication
{
protected:
    void TearDown() override
    {
        RQLinkOpener::setHandler({});
        E2EApplication::TearDown();
    }

    QWidget *footerButton(BaseTableViewController *screen)
    {
        auto *footer = qobject_cast<BottomButtonView *>(screen->tableView()->tableFooterView());
        return footer ? footer->button() : nullptr;
    }

    RQEditPersonDataController *editPage() const
    {
        return qobject_cast<RQEditPersonDataController *>(topScreen());
    }

    void typeAndConfirm(RQEditPersonDataController *page, const QString &text)
    {
        RQProgressHUB::dismiss();
        tapToFocus(page->inputField());
        ASSERT_EQ(QApplication::focusWidget(), page->inputField());
        tvx::test::replaceText(QApplication::focusWidget(), text);
        ASSERT_EQ(page->inputField()->text(), text);
        tapAgain(footerButton(page));
    }

    // A tap on a button tapped a moment ago, as a person does it: after the repeated-tap window.
    void tapAgain(QWidget *button)
    {
        static int taps = 0;
        RQClock::setFixedNow(QDateTime::currentDateTime().addSecs(5 * ++taps));
        tap(button);
        RQClock::reset();
    }
};

TEST_F(ProfileJourney, EnglishNameAndMobileNumberFromThePersonalSettings)
{
    RQMyCenterViewController *centre = signInThroughTheCentre();
    ASSERT_TRUE(centre);
    tap(centre->headView()->actionBtn());
    ASSERT_TRUE(waitUntil([&] { return stack() == QStringList({"homePage", "myCenter", "personSetting"}); }));
    auto *settings = qobject_cast<RQPersonSettingViewController *>(topScreen());
    ASSERT_TRUE(settings);

    tap(rowCaptioned(settings, QStringLiteral("英文姓")));
    ASSERT_TRUE(waitUntil([&] { return editPage() != nullptr; }));
    RQEditPersonDataController *page = editPage();
    typeAndConfirm(page, QString(21, QLatin1Char('z')));
    EXPECT_EQ(hudText(), QStringLiteral("英文姓不能超过20位"));
    typeAndConfirm(page, QStringLiteral("Li-Na"));
    EXPECT_EQ(hudText(), QStringLiteral("请填写正确的英文姓"));
    typeAndConfirm(page, QStringLiteral("Zhang"));
    ASSERT_TRUE(waitUntil([&] { return topScreen() == settings; }));
    EXPECT_EQ(backend().lastRequest(QStringLiteral("updateUserInfoApp")).field(QStringLiteral("firstName")), "Zhang");
    ASSERT_TRUE(waitUntil([&] {
        auto *cell = qobject_cast<RQPersonSettingCell *>(rowCaptioned(settings, QStringLiteral("英文姓")));
        return cell && cell->textField()->text() == QStringLiteral("Zhang");
    }));

    tap(rowCaptioned(settings, QStringLiteral("手机号码")));
    ASSERT_TRUE(waitUntil([&] { return editPage() != nullptr; }));
    page = editPage();
    tapAndType(page->inputField(), QStringLiteral("16612345678"));
    tap(page->codeBtn());
    ASSERT_TRUE(waitUntil([&] { return page->codeBtn()->currentTitle() == QStringLiteral("60s后重新获取"); }));
    EXPECT_EQ(backend().lastRequest(QStringLiteral("sendPhoneCodeApp")).field(QStringLiteral("phone")), "16612345678");
    tapAndType(page->codeField(), QStringLiteral("246810"));
    tapAgain(footerButton(page));
    ASSERT_TRUE(waitUntil([&] { return topScreen() == settings; }));
    EXPECT_EQ(UserInfo::userInfo()->empMobileNo, QStringLiteral("16612345678"));

    // The next login of this employee brings the changes back.
    const QJsonObject next = backend().signIn(QStringLiteral("demo"));
    EXPECT_EQ(next.value(QStringLiteral("firstName")).toString(), QStringLiteral("Zhang"));
    EXPECT_EQ(next.value(QStringLiteral("empMobileNo")).toString(), QStringLiteral("16612345678"));
}

TEST_F(ProfileJourney, AboutPageShowsTheVersionAndItsCodeLeadsToTheDownloadPage)
{
    QList<QUrl> opened;
    RQLinkOpener::setHandler([&opened](const QUrl &url) {
        opened << url;
        return true;
    });
    RQMyCenterViewController *centre = signInThroughTheCentre();
    ASSERT_TRUE(centre);
    tap(rowCaptioned(centre, QStringLiteral("更多")));
    ASSERT_TRUE(waitUntil([&] { return topScreen()->objectName() == QStringLiteral("myMore"); }));
    auto *more = qobject_cast<RQMyMoreController *>(topScreen());
    tap(rowCaptioned(more, QStringLiteral("关于我们")));
    ASSERT_TRUE(waitUntil([&] { return topScreen()->objectName() == QStringLiteral("about"); }));
    auto *about = qobject_cast<RQAboutViewController *>(topScreen());
    ASSERT_TRUE(about);
    EXPECT_EQ(about->versionNoLabel()->text(), QStringLiteral("版本号:V%1").arg(DeviceManager::share()->appVersion()));

    const QPoint qrCentre = about->qrCodeImageView()->mapTo(window(), about->qrCodeImageView()->rect().center());
    QTest::mousePress(window()->windowHandle(), Qt::LeftButton, Qt::NoModifier, qrCentre);
    AlertViewController *alert = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        for (QWidget *widget : QApplication::allWidgets()) {
            auto *candidate = qobject_cast<AlertViewController *>(widget);
            if (candidate && candidate->isVisible() && candidate->titleLabel()->text() == QStringLiteral("喜闻乐见"))
                alert = candidate;
        }
        return alert != nullptr;
    }));
    QTest::mouseRelease(window()->windowHandle(), Qt::LeftButton, Qt::NoModifier, qrCentre);
    EXPECT_TRUE(alert->messageLabel()->text().contains(QStringLiteral("https://www.torvex.example/app/download")));
    for (QAbstractButton *button : alert->buttons()) {
        if (button->text() == QStringLiteral("打开"))
            tap(button);
    }
    EXPECT_EQ(opened, QList<QUrl>{QUrl(QStringLiteral("https://www.torvex.example/app/download"))});
}

} // namespace
