/*
 * Opens RQAlertSetIPView as a user would, works its fields, buttons and action sheets, and checks
 * three places its results reach: the stored defaults, the shared request data and the notice on
 * screen. The fixture first stores known addresses, ports and a platform, which the tests take as
 * their starting values. A test typically shows the dialog, clicks, flushes the event queue and
 * then reads that state. Because the state is process-wide, a test that installs a sign-out
 * handler or sets a login flag puts it back at its end.
 */
#include "AppTestUser.h"
#include "AlertViewController.h"
#include "LoginVIPInf.h"
#include "QrnActionSheet.h"
#include "QrnDimButton.h"
#include "QrnOverlay.h"
#include "QrnSheetCell.h"
#include "QrnSheetHead.h"
#include "RQAlertAnimation.h"
#include "RQAlertSetIPView.h"
#include "RQAlertView.h"
#include "RQColor.h"
#include "RQHUDView.h"
#include "RQLoginGate.h"
#include "RQNotificationCenter.h"
#include "RQProgressHUB.h"
#include "RQScreen.h"
#include "RQTextField.h"
#include "RQUserDefaults.h"
#include "RequestCommomData.h"
#include "RequestIPPortData.h"
#include "SeparatorLineView.h"
#include "TestSupport.h"
#include "UserInfo.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Gives an empty string both when there is no notice and when one exists but is hidden, so a
// missing notice shows up as a text mismatch and not as a null dereference.
QString hudText()
{
    RQHUDView *hud = RQProgressHUB::hudView();
    return hud && hud->isShowing() ? hud->text() : QString();
}

// Outside a running event loop, processEvents() leaves objects handed to deleteLater() alive, so
// their deletion events are sent explicitly first. After a dialog or sheet has closed, treat
// pointers to it as dangling once this has run.
void flush()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

// The action sheet on screen now.
QrnActionSheet *shownSheet()
{
    // Searching the whole application finds the sheet whatever its parent is. The visibility test
    // passes over a sheet that is closed but not yet deleted.
    for (QWidget *widget : QApplication::allWidgets()) {
        if (auto *sheet = qobject_cast<QrnActionSheet *>(widget); sheet && sheet->isVisible())
            return sheet;
    }
    return nullptr;
}

// Finds a row by object name, counted from zero: row 1 is "QrnSheetCell_1". The result is null
// when the sheet has no such row, so callers ask for rows they know are there.
QrnSheetCell *sheetRow(QrnActionSheet *sheet, int row)
{
    return sheet->findChild<QrnSheetCell *>(QStringLiteral("QrnSheetCell_%1").arg(row));
}

// Gives each test its own main window and the same stored environment, whatever the test before it
// left behind.
struct SetIPViewTest : ::testing::Test
{
    SetIPViewTest()
    {
        RQScreen::setMainScreenSize(QSizeF(375, 667));
        // With both scales at zero there is no animation time to wait out, so one flush() after a
        // click is enough before checking. The overlay has a scale of its own and needs setting
        // separately.
        RQAlertAnimation::setDurationScale(0);
        QrnOverlay::setDurationScale(0);
        window.resize(375, 667);
        window.show();
        RQProgressHUB::setMainWindow(&window);
        // Notices stay up in real time, so a loaded machine cannot hide one before it is read.
        RQProgressHUB::setDelayScale(1);
        // The arguments run gateway address, gateway port, Dvmobile address, Dvmobile port. The
        // two hosts and the two ports differ, so a mix-up between the pairs shows in the first
        // test.
        RequestCommomData::saveAndUpdateGatewayIP(QStringLiteral("http://10.0.0.1"), QStringLiteral("8080"),
                                                  QStringLiteral("http://10.0.0.2"), QStringLiteral("8081"));
        RequestCommomData::saveInUsePlatform(QStringLiteral("QDRAPPHV"));
    }
    ~SetIPViewTest() override
    {
        // This body runs before the window member is destroyed. The notice goes first, pending
        // deletions run while the window still exists, and then the pointer to it is dropped so
        // that nothing static keeps a dead window.
        RQProgressHUB::dismiss();
        flush();
        RQProgressHUB::setMainWindow(nullptr);
    }
    // An empty block makes the dialog show its own notice on success; a block that is set receives
    // the five values instead. The flush lets the dialog settle before a test clicks on it.
    RQAlertSetIPView *show(RQAlertSetIPView::Block block = {})
    {
        RQAlertSetIPView *view = RQAlertSetIPView::showWithBlock(std::move(block));
        flush();
        return view;
    }
    QWidget window;
};

// Checks the path that changes nothing: the fields show what the fixture stored, a second request
// returns the dialog already open, and cancelling leaves the stored address as it was.
TEST_F(SetIPViewTest, ShowsStoredAddressesOnceInAnAlertContainer)
{
    RQAlertSetIPView *view = show();
    ASSERT_TRUE(view);
    EXPECT_EQ(view->ipGatewayTextField()->text(), QStringLiteral("http://10.0.0.1"));
    EXPECT_EQ(view->portGatewayTextField()->text(), QStringLiteral("8080"));
    EXPECT_EQ(view->ipDvmobileTextField()->text(), QStringLiteral("http://10.0.0.2"));
    EXPECT_EQ(view->portDvmobileTextField()->text(), QStringLiteral("8081"));
    EXPECT_EQ(view->platformTextField()->text(), QStringLiteral("QDRAPPHV"));
    EXPECT_EQ(view->portGatewayTextField()->keyboardType(), RQTextField::KeyboardTypeNumberPad);
    EXPECT_EQ(view->ipGatewayTextField()->keyboardType(), 2);
    EXPECT_EQ(view->width(), 337);
    // Drawn as the application's other fields: no box, a hairline under each row.
    for (RQTextField *field : {view->ipGatewayTextField(), view->portGatewayTextField(), view->ipDvmobileTextField(),
                               view->portDvmobileTextField(), view->platformTextField()}) {
        EXPECT_FALSE(field->hasFrame()) << field->objectName().toStdString();
        EXPECT_EQ(field->palette().color(QPalette::Text), RQColor::importantBlackColor());
    }
    EXPECT_EQ(view->findChildren<SeparatorLineView *>().size(), 5);
    ASSERT_TRUE(view->alertView());
    EXPECT_TRUE(view->isVisible());

    // The ninth quick tap again while the dialog is open shows no second one.
    EXPECT_EQ(RQAlertSetIPView::showWithBlock({}), view);
    // The dialog is looked up among the main window's children, so a second copy would be counted
    // here even if the call above had returned the first one.
    EXPECT_EQ(window.findChildren<RQAlertSetIPView *>().size(), 1);

    QTest::mouseClick(view->cancelButton(), Qt::LeftButton);
    flush();
    EXPECT_EQ(RQAlertSetIPView::shownView(), nullptr);
    EXPECT_EQ(RQUserDefaults::gatewayIPAddress(), QStringLiteral("http://10.0.0.1"));
}

// Follows one choice through three stages: the sheet fills the fields, OK puts them in force and
// reports them, and a new dialog names the environment stored by then.
TEST_F(SetIPViewTest, TestEntryFromTheSheetGivesBothAddressesPort9001)
{
    // The block writes to this list by reference, so the list has to outlive the dialog, which
    // closes on OK below.
    QStringList reported;
    RQAlertSetIPView *view = show([&reported](const QString &a, const QString &b, const QString &c, const QString &d,
                                              const QString &e) { reported = {a, b, c, d, e}; });
    QTest::mouseClick(view->fastSelectedIPButton(), Qt::LeftButton);
    QrnActionSheet *sheet = shownSheet();
    ASSERT_TRUE(sheet);
    EXPECT_EQ(sheet->tag(), RQAlertSetIPView::kEnvironmentSheetTag);
    // An address no entry knows is named as it is.
    EXPECT_EQ(sheet->titleView()->headLabel()->text(), QStringLiteral("正使用 http://10.0.0.1:8080"));
    EXPECT_EQ(sheetRow(sheet, 0)->myLabel()->text(), QStringLiteral("Halvoreng-测试"));
    EXPECT_EQ(sheetRow(sheet, 1)->myLabel()->text(), QStringLiteral("外网生产环境(小心使用)"));
    // A value the chosen row does not use is stored first. The later check for 0 then proves that
    // the click wrote the number, as 7 would remain otherwise.
    RQUserDefaults::setInImageURL(7);
    QTest::mouseClick(sheetRow(sheet, 0), Qt::LeftButton);
    flush();
    // The expected hosts come from the same data source as the application's, so the test does not
    // repeat them. The port is spelled out because it is the point of the test.
    const RequestIPPortData test = RequestIPPortData::dataWithType(10);
    EXPECT_EQ(view->ipGatewayTextField()->text(), test.ipGateway);
    EXPECT_EQ(view->portGatewayTextField()->text(), QStringLiteral("9001"));
    EXPECT_EQ(view->portDvmobileTextField()->text(), QStringLiteral("9001"));
    // The image-address number is stored at once, the addresses only on confirmation.
    EXPECT_EQ(RQUserDefaults::kimageURLType().toLongLong(), 0);
    EXPECT_EQ(RQUserDefaults::gatewayIPAddress(), QStringLiteral("http://10.0.0.1"));

    QTest::mouseClick(view->okButton(), Qt::LeftButton);
    flush();
    // One string is expected of both services, so this holds only while the entry has the same
    // host for the gateway and for Dvmobile.
    const QString expected = test.ipGateway + QStringLiteral(":9001");
    EXPECT_EQ(RequestCommomData::share()->serviceGatewayURL, expected);
    EXPECT_EQ(RequestCommomData::share()->serviceDvmobileURL, expected);
    // The order is that of the fields: gateway address and port, Dvmobile address and port, then
    // platform. The platform was not touched and is still the fixture's.
    EXPECT_EQ(reported, QStringList({test.ipGateway, QStringLiteral("9001"), test.ipDvmobile, QStringLiteral("9001"),
                                     QStringLiteral("QDRAPPHV")}));
    EXPECT_EQ(RQAlertSetIPView::shownView(), nullptr);
    // With a block the caller reports; no notice of its own.
    EXPECT_NE(hudText(), QStringLiteral("修改成功"));

    // The production host without a port is found again by the next dialog.
    RequestCommomData::updateIPAndPortInProductEnvironment();
    // The first dialog is closed by now, so this call builds a new one that reads the production
    // address just stored. The heading therefore changes from a bare address to the entry's name.
    view = show();
    QTest::mouseClick(view->fastSelectedIPButton(), Qt::LeftButton);
    sheet = shownSheet();
    ASSERT_TRUE(sheet);
    EXPECT_EQ(sheet->titleView()->headLabel()->text(), QStringLiteral("正使用 外网生产环境(小心使用)"));
    QTest::mouseClick(sheet->bgButton(), Qt::LeftButton, {}, QPoint(5, 5));
    flush();
}

// Runs each refused input through a dialog of its own, then shows that clearing the gateway port
// is not an error.
TEST_F(SetIPViewTest, BadInputShowsItsNoticeAndStoresNothing)
{
    struct Case
    {
        const char *gatewayIP;
        const char *gatewayPort;
        const char *platform;
        const char *notice;
    };
    // The port 70000 is above 65535, the highest a port can be, and "90a" is not a number. The
    // third row has a valid port, so its refusal can only come from the empty platform.
    const Case cases[] = {
        {"http://10.9.9.9", "70000", "QDRAPPHV", "请填写正确的QDR 端口"},
        {"http://10.9.9.9", "90a", "QDRAPPHV", "请填写正确的QDR 端口"},
        {"http://10.9.9.9", "9001", "", "请填写platform"},
        // A host that names its port beside a port entry would make an address of two ports.
        {"http://10.9.9.9:8686", "9001", "QDRAPPHV", "QDR 地址已带端口，请去掉地址中的端口或清空QDR 端口"},
    };
    for (const Case &c : cases) {
        RQAlertSetIPView *view = show();
        tvx::test::replaceText(view->ipGatewayTextField(), QString::fromLatin1(c.gatewayIP));
        tvx::test::replaceText(view->portGatewayTextField(), QString::fromLatin1(c.gatewayPort));
        tvx::test::replaceText(view->platformTextField(), QString::fromLatin1(c.platform));
        QTest::mouseClick(view->okButton(), Qt::LeftButton);
        flush();
        EXPECT_EQ(hudText(), QString::fromUtf8(c.notice)) << c.gatewayPort;
        // A refusal keeps the same dialog open for correction. That is why the loop cancels it at
        // the end: the next show() would otherwise return this one with its old text.
        EXPECT_EQ(RQAlertSetIPView::shownView(), view) << c.gatewayPort;
        EXPECT_EQ(RQUserDefaults::gatewayIPAddress(), QStringLiteral("http://10.0.0.1")) << c.gatewayPort;
        EXPECT_EQ(RQUserDefaults::inUsePlatform(), QStringLiteral("QDRAPPHV")) << c.gatewayPort;
        QTest::mouseClick(view->cancelButton(), Qt::LeftButton);
        flush();
    }

    // An empty gateway port is accepted and gives an address without a port.
    RQAlertSetIPView *view = show();
    view->portGatewayTextField()->clear();
    QTest::mouseClick(view->okButton(), Qt::LeftButton);
    flush();
    // The same notice as the refusals: the dialog's own words, not a server's confirmation.
    EXPECT_EQ(hudText(), QStringLiteral("修改成功"));
    EXPECT_EQ(RQProgressHUB::hudView()->mode(), RQHUDView::Info);
    EXPECT_EQ(RequestCommomData::share()->serviceGatewayURL, QStringLiteral("http://10.0.0.1"));
    EXPECT_EQ(RQAlertSetIPView::shownView(), nullptr);
}

// Unlike the addresses, which wait for OK, a platform picked from the sheet is written to the
// shared data and the stored defaults on the click, and Cancel does not undo it.
TEST_F(SetIPViewTest, PlatformFromTheSheetIsInForceAtOnceEvenWhenCancelled)
{
    RQAlertSetIPView *view = show();
    QTest::mouseClick(view->modifyPlatformButton(), Qt::LeftButton);
    QrnActionSheet *sheet = shownSheet();
    ASSERT_TRUE(sheet);
    EXPECT_EQ(sheet->tag(), RQAlertSetIPView::kPlatformSheetTag);
    EXPECT_EQ(sheet->titleView()->headLabel()->text(), QStringLiteral("正使用 QDRAPPHV"));
    EXPECT_EQ(sheetRow(sheet, 0)->myLabel()->text(), QStringLiteral("QDRAPPHV -> Halvoreng"));
    EXPECT_EQ(sheetRow(sheet, 1)->myLabel()->text(), QStringLiteral("QDRAPPMLW -> "));
    QTest::mouseClick(sheetRow(sheet, 1), Qt::LeftButton);
    flush();
    EXPECT_EQ(view->platformTextField()->text(), QStringLiteral("QDRAPPMLW"));
    EXPECT_EQ(RequestCommomData::share()->platform, QStringLiteral("QDRAPPMLW"));
    QTest::mouseClick(view->cancelButton(), Qt::LeftButton);
    flush();
    EXPECT_EQ(RQUserDefaults::inUsePlatform(), QStringLiteral("QDRAPPMLW"));

    // A row the sheets do not have is ignored.
    RQAlertSetIPView *again = show();
    // Clicking cannot produce a row outside the sheet, so the handler is called directly with a
    // sheet that was never shown. The tag tells it which list the index belongs to; one sheet is
    // retagged to try 5, past the end, on environments and -1 on platforms.
    auto *stray = QrnActionSheet::initSheetWithTitle(QString(), 0, {});
    stray->setTag(RQAlertSetIPView::kEnvironmentSheetTag);
    again->sheetViewDidSelectIndex(5, QString(), stray);
    stray->setTag(RQAlertSetIPView::kPlatformSheetTag);
    again->sheetViewDidSelectIndex(-1, QString(), stray);
    EXPECT_EQ(again->ipGatewayTextField()->text(), QStringLiteral("http://10.0.0.1"));
    // The expected platform is the one picked earlier in this test, not the fixture's, because
    // that choice stayed in force.
    EXPECT_EQ(RequestCommomData::share()->platform, QStringLiteral("QDRAPPMLW"));
    stray->dismiss();
    QTest::mouseClick(again->cancelButton(), Qt::LeftButton);
    flush();
}

// Confirms twice while signed in: first with unchanged fields, which must not sign out, then with
// a new gateway host, which must sign out exactly once and before the host is stored.
TEST_F(SetIPViewTest, SwitchingTheEnvironmentSignsTheUserOutFirst)
{
    // The login subsystem routes the gate's sign-out to its own; this stands in for it.
    RQLoginGate::setLoginOutHandler([] {
        // The user is deleted before the notification goes out, so an observer already finds
        // nobody signed in.
        UserInfo::deleteUserInfo();
        RQNotificationCenter::postNotificationName(QString::fromLatin1(kNotificationKeyLoginOut));
    });
    apptest::signIn();
    ASSERT_TRUE(UserInfo::isLogin());
    QObject observer;
    int loginOuts = 0;
    // Starts as true so that the final check also fails if the observer is never called.
    bool hostStoredBeforeSignOut = true;
    RQNotificationCenter::addObserver(&observer, QString::fromLatin1(kNotificationKeyLoginOut),
                                      [&](const RQNotification &) {
                                          ++loginOuts;
                                          // The sign-out comes before the new host is stored.
                                          hostStoredBeforeSignOut = RQUserDefaults::gatewayIPAddress()
                                                              != QStringLiteral("http://10.0.0.1");
                                      });

    // Confirming the environment in use keeps the session.
    RQAlertSetIPView *view = show();
    QTest::mouseClick(view->okButton(), Qt::LeftButton);
    flush();
    EXPECT_TRUE(UserInfo::isLogin());
    EXPECT_EQ(loginOuts, 0);

    view = show();
    tvx::test::replaceText(view->ipGatewayTextField(), QStringLiteral("http://10.7.7.7"));
    ASSERT_EQ(view->ipGatewayTextField()->text(), QStringLiteral("http://10.7.7.7"));
    QTest::mouseClick(view->okButton(), Qt::LeftButton);
    flush();
    EXPECT_FALSE(UserInfo::isLogin());
    EXPECT_FALSE(UserInfo::userInfo().has_value());
    EXPECT_EQ(loginOuts, 1);
    EXPECT_FALSE(hostStoredBeforeSignOut);
    EXPECT_EQ(RQUserDefaults::gatewayIPAddress(), QStringLiteral("http://10.7.7.7"));
    EXPECT_EQ(RequestCommomData::share()->serviceGatewayURL, QStringLiteral("http://10.7.7.7:8080"));
    // The fields common to requests are built from the current session, so this shows that nothing
    // of the old one would travel to the new host.
    const QVariantMap form = RequestCommomData::addCommomPostDictionary({});
    EXPECT_FALSE(form.contains(QStringLiteral("accesstoken")));
    EXPECT_FALSE(form.contains(QStringLiteral("sign")));
    // The observer and the counters it writes to are locals of this test, so it is removed before
    // they go out of scope. The handler is process-wide and is cleared for the tests that follow.
    RQNotificationCenter::removeObserver(&observer);
    RQLoginGate::setLoginOutHandler({});
}

TEST_F(SetIPViewTest, SwitchingTheEnvironmentForgetsARememberedSign)
{
    RQLoginGate::setLoginOutHandler([] { UserInfo::deleteUserInfo(); });
    // Set before signing in, so that the sign-in happens with the password remembered.
    RQUserDefaults::setRememberPwdBtnSelected(true);
    apptest::signIn();
    // Proves that "sign" is really sent before the switch; without this, its absence afterwards
    // would mean nothing.
    ASSERT_TRUE(RequestCommomData::addCommomPostDictionary({}).contains(QStringLiteral("sign")));

    RQAlertSetIPView *view = show();
    tvx::test::replaceText(view->ipGatewayTextField(), QStringLiteral("http://10.8.8.8"));
    QTest::mouseClick(view->okButton(), Qt::LeftButton);
    flush();
    // Sign-out alone keeps a remembered password; the new host must still not get its "sign".
    EXPECT_FALSE(UserInfo::isLogin());
    EXPECT_FALSE(LoginVIPInf::readLoginVIPInfo().has_value());
    const QVariantMap form = RequestCommomData::addCommomPostDictionary({});
    EXPECT_FALSE(form.contains(QStringLiteral("sign")));
    EXPECT_FALSE(form.contains(QStringLiteral("account")));
    // This flag is kept in the defaults and the fixture does not reset it, so it is switched off
    // here for later tests.
    RQUserDefaults::setRememberPwdBtnSelected(false);
    RQLoginGate::setLoginOutHandler({});
}

TEST_F(SetIPViewTest, HttpsButtonTogglesAndPlatformAlertAppliesOnlyText)
{
    RQAlertSetIPView *view = show();
    QTest::mouseClick(view->switchHttpsButton(), Qt::LeftButton);
    EXPECT_TRUE(view->switchHttpsButton()->isChecked());
    QTest::mouseClick(view->switchHttpsButton(), Qt::LeftButton);
    EXPECT_FALSE(view->switchHttpsButton()->isChecked());

    // The empty round comes first, while the fixture's platform is still in force, so the refusal
    // can be checked against QDRAPPHV. The second round then replaces it with QDRAPPXYZ.
    for (const QString &typed : {QString(), QStringLiteral("QDRAPPXYZ")}) {
        AlertViewController *alert = view->alertPlatformView();
        flush();
        auto *field = alert->findChild<QLineEdit *>(QStringLiteral("platformAlertTextField"));
        ASSERT_TRUE(field);
        EXPECT_EQ(field->placeholderText(), QStringLiteral("请输入platform"));
        EXPECT_EQ(alert->titleLabel()->text(), QStringLiteral("修改platform"));
        field->clear();
        tvx::test::typeText(field, typed);
        // The button at index 1 is the one that applies the text.
        QTest::mouseClick(alert->buttons().at(1), Qt::LeftButton);
        flush();
        if (typed.isEmpty()) {
            EXPECT_EQ(hudText(), QStringLiteral("设置无效"));
            EXPECT_EQ(RequestCommomData::share()->platform, QStringLiteral("QDRAPPHV"));
        } else {
            EXPECT_EQ(RequestCommomData::share()->platform, typed);
        }
    }
    QTest::mouseClick(view->cancelButton(), Qt::LeftButton);
    flush();
}

} // namespace
