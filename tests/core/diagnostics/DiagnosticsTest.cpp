#include "BaseNavigationController.h"
#include "RQBaseButton.h"
#include "RQHUDView.h"
#include "RQNetworkFlowStatistics.h"
#include "RQNetworkIPInfo.h"
#include "RQPrecompiledClass.h"
#include "RQProgressHUB.h"
#include "RQRequestTestVC.h"
#include "RQScreenRegistry.h"
#include "TestCellTableViewCell.h"
#include "TestController.h"

#include <QJsonObject>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {
using Entry = RQNetworkFlowStatistics::InterfaceEntry;

Entry link(const char *name, quint32 received, quint32 sent, unsigned int flags = 0x1 | 0x40)
{
    Entry entry;
    entry.name = QString::fromLatin1(name);
    entry.family = RQNetworkFlowStatistics::linkFamily();
    entry.flags = flags;
    entry.hasStatistics = true;
    entry.receivedBytes = received;
    entry.sentBytes = sent;
    return entry;
}

class SubClass : public RQPrecompiledClass
{
};
// Each push a second after the one before, so the navigation's double-push guard lets it through.
void advanceNavigationClock()
{
    static double now = 1000;
    BaseNavigationController::setClock([] { return now += 1; });
}
} // namespace

TEST(NetworkFlowStatistics, DisplayTextByUnit)
{
    const std::pair<qint64, const char *> cases[] = {
        {0, "0B"},           {1023, "1023B"},         {1024, "1.0KB"},         {1048575, "1024.0KB"},
        {1572864, "1.50MB"}, {1073741823, "1024.00MB"}, {1073741824, "1.000GB"}, {4294967295, "4.000GB"},
    };
    for (const auto &[bytes, text] : cases)
        EXPECT_EQ(RQNetworkFlowStatistics::networkFlowStatistics(bytes), QString::fromLatin1(text)) << bytes;
}

TEST(NetworkFlowStatistics, CountsActiveLinkInterfacesButNeverLoopbackAndWrapsAt4GiB)
{
    Entry inet = link("eth1", 500, 500);
    inet.family = RQNetworkFlowStatistics::linkFamily() + 1; // an address entry, not link level
    Entry noStats = link("eth2", 0, 0);
    noStats.hasStatistics = false;
    const QList<Entry> entries = {
        link("eth0", 1000, 24),
        link("lo", 100000, 100000),
        link("lo0", 7, 7),
        link("wlan0", 3, 0, 0x40),       // running only
        link("eth3", 9999, 9999, 0x2),   // neither started nor running
        inet,
        noStats,
    };
    EXPECT_EQ(RQNetworkFlowStatistics::getInterfaceBytes(entries), 1027u);
    EXPECT_EQ(RQNetworkFlowStatistics::getInterfaceBytes({link("eth0", 0xFFFFFFF0u, 0x20), link("eth1", 0x10, 0)}),
              0x20u);

    // The machine's own list reads, whatever it holds.
    QList<Entry> system;
    EXPECT_TRUE(RQNetworkFlowStatistics::interfaceEntries(&system));
    for (const Entry &entry : system) {
        if (entry.name.startsWith(QLatin1String("lo"))) {
            EXPECT_EQ(RQNetworkFlowStatistics::getInterfaceBytes({entry}), 0u);
        }
    }
}

TEST(NetworkIPInfo, MapsCopiesAndArchivesEveryField)
{
    RQNetworkIPInfo info;
    info.mapJsonDictionary(QJsonObject{{QStringLiteral("ip"), QStringLiteral("1.2.3.4")},
                                       {QStringLiteral("city"), QStringLiteral("上海")},
                                       {QStringLiteral("city_id"), 310100},
                                       {QStringLiteral("isp_id"), QStringLiteral("100017")}});
    EXPECT_EQ(info.ip, QStringLiteral("1.2.3.4"));
    EXPECT_EQ(info.city, QStringLiteral("上海"));
    EXPECT_EQ(info.city_id, QStringLiteral("310100"));
    RQNetworkIPInfo copy = info;
    copy.city = QStringLiteral("北京");
    EXPECT_EQ(info.city, QStringLiteral("上海"));
    RQNetworkIPInfo restored;
    ASSERT_TRUE(restored.unarchiveData(info.archivedData()));
    EXPECT_EQ(restored.jsonDictionary(), info.jsonDictionary());
}

TEST(PrecompiledClass, FirstShareOnASubclassIsEveryonesInstance)
{
    RQPrecompiledClass *first = RQPrecompiledClass::share<SubClass>();
    ASSERT_TRUE(first);
    EXPECT_TRUE(dynamic_cast<SubClass *>(first));
    EXPECT_EQ(RQPrecompiledClass::share(), first);
    EXPECT_EQ(RQPrecompiledClass::share<SubClass>(), first);
}

class RequestTestScreen : public ::testing::Test
{
protected:
    void SetUp() override
    {
        window.resize(375, 667);
        window.show();
        RQProgressHUB::setMainWindow(&window);
        RQScreenRegistry::clear();
        advanceNavigationClock();
        navigation = new BaseNavigationController(&window);
        navigation->setGeometry(window.rect());
        screen = new RQRequestTestVC();
        navigation->pushViewController(screen, false);
        navigation->show();
        QCoreApplication::processEvents();
    }
    void TearDown() override
    {
        RQProgressHUB::dismiss();
        RQScreenRegistry::clear();
        RQProgressHUB::setMainWindow(nullptr);
    }
    QString hudText() const
    {
        RQHUDView *hud = RQProgressHUB::hudView();
        return hud && hud->isShowing() ? hud->text() : QString();
    }
    QWidget window;
    BaseNavigationController *navigation = nullptr;
    RQRequestTestVC *screen = nullptr;
};

TEST_F(RequestTestScreen, UnregisteredScreensSayTheyAreUnavailableAndOpenNothing)
{
    for (const char *button : {"changyongButton", "mohuchaxunButton"}) {
        ASSERT_TRUE(screen->buttonWithName(QString::fromLatin1(button))) << button;
        QTest::mouseClick(screen->buttonWithName(QString::fromLatin1(button)), Qt::LeftButton);
        EXPECT_EQ(hudText(), RQScreenRegistry::kUnavailableText) << button;
        EXPECT_EQ(navigation->viewControllers().size(), 1) << button;
        RQProgressHUB::dismiss();
    }
    for (const char *button : {"zuchechexingchaxunButton", "addchangyongrenButton"}) {
        QTest::mouseClick(screen->buttonWithName(QString::fromLatin1(button)), Qt::LeftButton);
        EXPECT_TRUE(hudText().isEmpty()) << button;
        EXPECT_EQ(navigation->viewControllers().size(), 1) << button;
    }
}

TEST_F(RequestTestScreen, RegisteredScreensArePushedWithTheirArguments)
{
    QVariantMap given;
    RQScreenRegistry::registerScreen(RQRequestTestVC::kChooseContact, [&given](const QVariantMap &arguments) {
        given = arguments;
        return new TestController();
    });
    RQScreenRegistry::registerScreen(RQRequestTestVC::kDimDepartment, [](const QVariantMap &) {
        return new TestController();
    });
    QTest::mouseClick(screen->buttonWithName(QStringLiteral("changyongButton")), Qt::LeftButton);
    ASSERT_EQ(navigation->viewControllers().size(), 2);
    EXPECT_EQ(given.value(QStringLiteral("maxSelectedCount")).toInt(), 5);
    EXPECT_EQ(given.value(QStringLiteral("chooseContactType")).toInt(), 0);
    EXPECT_FALSE(given.contains(QStringLiteral("passengerArray")));
    screen->mohuchaxun(nullptr);
    EXPECT_EQ(navigation->viewControllers().size(), 3);
    EXPECT_TRUE(hudText().isEmpty());
}

TEST(TestScreens, TestControllerIsWhiteWithATestButtonThatDoesNothing)
{
    advanceNavigationClock();
    QWidget window;
    window.resize(375, 667);
    auto *navigation = new BaseNavigationController(&window);
    navigation->setGeometry(window.rect());
    auto *root = new TestController();
    auto *test = new TestController();
    navigation->pushViewController(root, false);
    navigation->pushViewController(test, false);
    window.show();
    ASSERT_TRUE(test->rightBarButton());
    EXPECT_EQ(test->rightBarButton()->titleForState(RQBaseButton::Normal), QStringLiteral("test"));
    EXPECT_EQ(test->palette().color(QPalette::Window), QColor(Qt::white));
    QTest::mouseClick(test->rightBarButton(), Qt::LeftButton);
    test->pressLeftBarButton(nullptr);
    test->change();
    EXPECT_EQ(navigation->viewControllers().size(), 2);

    TestCellTableViewCell cell;
    cell.updateDataEntity(QVariant(QStringLiteral("x")));
    cell.setSelected(true, false);
    EXPECT_TRUE(cell.isSelected());
}
