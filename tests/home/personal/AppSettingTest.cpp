#include "LoginTestFixture.h"

#include "BookingDefaultDisplay.h"
#include "QrnActionSheet.h"
#include "QrnSheetCell.h"
#include "RQAppSettingCell.h"
#include "RQAppSettingViewController.h"
#include "RQClock.h"
#include "RQIndexPath.h"
#include "RQMyCenterViewController.h"
#include "RQProgressHUB.h"
#include "RQScreenRegistry.h"
#include "RQTableView.h"
#include "TestSupport.h"
#include "UserInfo.h"
#include "UserDefaultsFile.h"
#include "UserPermission.h"

#include <QLabel>
#include <QSettings>
#include <QTest>

namespace {

// The settings page over a signed-in user whose booking permissions the test sets.
class AppSettingTest : public LoginTest
{
protected:
    void TearDown() override
    {
        RQScreenRegistry::clear();
        LoginTest::TearDown();
    }

    void signInWithFlags(const QString &flight, const QString &hotel, const QString &car, const QString &train)
    {
        m_session->signIn();
        UserInfo user = *UserInfo::userInfo();
        user.permissiondata.setFlightflag(flight);
        user.permissiondata.setHotelflag(hotel);
        user.permissiondata.setCarflag(car);
        user.permissiondata.setTrainflag(train);
        ASSERT_TRUE(user.save());
    }

    RQAppSettingViewController *openSettings()
    {
        RQMyCenterViewController::registerScreen();
        EXPECT_TRUE(RQScreenRegistry::pushScreen(m_navigation, RQMyCenterViewController::kAppSettingScreen));
        flush();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(m_window.get()));
        return qobject_cast<RQAppSettingViewController *>(m_navigation->topViewController());
    }

    static RQAppSettingCell *settingRow(RQAppSettingViewController *screen)
    {
        return qobject_cast<RQAppSettingCell *>(screen->tableView()->cellForRowAtIndexPath(RQIndexPath::indexPathForRow(0, 0)));
    }

    static void tapSetting(QWidget *widget)
    {
        static int taps = 0;
        RQClock::setFixedNow(QDateTime::currentDateTime().addSecs(5 * ++taps));
        tvx::test::tapOnWindow(widget);
        RQClock::reset();
        flush();
    }

    // Taps the row, then the sheet's item.
    void choose(RQAppSettingViewController *screen, int item)
    {
        tapSetting(settingRow(screen));
        QrnActionSheet *sheet = m_window->findChild<QrnActionSheet *>();
        ASSERT_TRUE(sheet);
        auto *cell = sheet->findChild<QrnSheetCell *>(QStringLiteral("QrnSheetCell_%1").arg(item));
        ASSERT_TRUE(cell);
        // The sheet slides in from below before its items take taps.
        ASSERT_TRUE(tvx::test::waitUntil([this, cell] {
            const QRect area = m_window->rect();
            return area.contains(cell->mapTo(m_window.get(), cell->rect().bottomRight()));
        }));
        tapSetting(cell);
        ASSERT_TRUE(tvx::test::waitUntil([this] { return !m_window->findChild<QrnActionSheet *>(); }));
    }
};

TEST_F(AppSettingTest, ClosedPermissionsAreRefusedAndAChoiceIsKept)
{
    signInWithFlags(QStringLiteral("2"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"));
    RQAppSettingViewController *screen = openSettings();
    ASSERT_TRUE(screen);
    ASSERT_TRUE(settingRow(screen));
    EXPECT_EQ(settingRow(screen)->headLabel()->text(), QStringLiteral("默认预订页面"));
    EXPECT_EQ(settingRow(screen)->selectionStyle(), BaseTableViewCell::SelectionStyleNone);

    struct ChoiceCase
    {
        const char *name;
        int item;
        QString hud;   // empty: accepted
        QString shown; // the row's value afterwards
        int stored;
    };
    const QList<ChoiceCase> cases = {
        {"hotel accepted", 1, QString(), QStringLiteral("酒店"), UserPermission::Hotel},
        {"flight refused", 0, UserPermission::notOpenedMessage(UserPermission::Flight), QStringLiteral("酒店"),
         UserPermission::Hotel},
        {"supplementary accepted", 4, QString(), QStringLiteral("补单"), UserPermission::Supplementary},
        {"train accepted", 3, QString(), QStringLiteral("火车"), UserPermission::Train},
    };
    for (const ChoiceCase &row : cases) {
        SCOPED_TRACE(row.name);
        RQProgressHUB::dismiss();
        flush();
        choose(screen, row.item);
        EXPECT_EQ(hudText(), row.hud);
        EXPECT_EQ(settingRow(screen)->descLabel()->text(), row.shown);
        EXPECT_EQ(BookingDefaultDisplay::travelTripBookingDefaultDisplay(), row.stored);
    }

    // The choice outlives the page.
    m_navigation->popViewControllerAnimated(false);
    flush();
    screen = openSettings();
    ASSERT_TRUE(screen);
    EXPECT_EQ(settingRow(screen)->descLabel()->text(), QStringLiteral("火车"));
}

TEST_F(AppSettingTest, EveryPermissionClosedShowsSupplementary)
{
    signInWithFlags(QStringLiteral("2"), QStringLiteral("2"), QStringLiteral("2"), QStringLiteral("2"));
    RQAppSettingViewController *screen = openSettings();
    ASSERT_TRUE(screen);
    ASSERT_TRUE(settingRow(screen));
    EXPECT_EQ(settingRow(screen)->descLabel()->text(), QStringLiteral("补单"));
}

TEST_F(AppSettingTest, LoginNamesStayInsideTheOneStoredDictionary)
{
    signInWithFlags(QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"));
    // Names that would read as settings groups or escapes if they were keys of their own.
    const QList<QPair<QString, int>> names = {{QStringLiteral("li/na"), UserPermission::Hotel},
                                              {QStringLiteral("li\\na"), UserPermission::Car},
                                              {QStringLiteral("li=na;%2F"), UserPermission::Train}};
    for (const auto &[name, page] : names) {
        UserInfo user = *UserInfo::userInfo();
        user.username = name;
        ASSERT_TRUE(user.save());
        BookingDefaultDisplay::setTravelTripBookingDefaultDisplay(page);
    }
    for (const auto &[name, page] : names) {
        UserInfo user = *UserInfo::userInfo();
        user.username = name;
        ASSERT_TRUE(user.save());
        EXPECT_EQ(BookingDefaultDisplay::travelTripBookingDefaultDisplay(), page) << name.toStdString();
    }
    const QVariantMap stored = UserDefaultsFile::open()->value(BookingDefaultDisplay::kSettingsKey).toMap();
    EXPECT_EQ(stored.size(), names.size());
    EXPECT_FALSE(UserDefaultsFile::open()->childGroups().contains(QStringLiteral("li")));
}

} // namespace
