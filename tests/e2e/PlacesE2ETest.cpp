// The city picker in the running application: signed in, opened by its name as a booking screen
// opens it, searched by typing on the window and chosen with a tap.
#include "BaiduMapManager.h"
#include "DemoBackend.h"
#include "E2EApplication.h"
#include "HomeBottomView.h"
#include "HomePageController.h"
#include "RQCityCell.h"
#include "RQCityListManager.h"
#include "RQCitySearchBar.h"
#include "RQCityViewController.h"
#include "RQLocationSetting.h"
#include "RQScreenRegistry.h"
#include "RQTableView.h"
#include "TestSupport.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>

using tvx::test::typeIntoFocus;
using tvx::test::waitUntil;

namespace {

class PlacesE2E : public E2EApplication
{
protected:
    void TearDown() override
    {
        RQCityListManager::resetShare();
        BaiduMapManager::resetShare();
        E2EApplication::TearDown();
    }
    void signIn()
    {
        startApplication();
        swipeThroughIntro();
        tap(home()->bottomView()->shenPiBtn());
        ASSERT_TRUE(waitUntil([&] { return stack() == QStringList({"homePage", "login"}); }));
        signInOnLoginScreen(QStringLiteral("demo"), QStringLiteral("demo123"));
        ASSERT_TRUE(waitUntil([&] { return !stack().contains(QStringLiteral("login")); }));
    }
    RQCityViewController *openPicker(const QVariantMap &arguments)
    {
        EXPECT_TRUE(RQScreenRegistry::pushScreen(navigation(), RQCityViewController::kScreenName, arguments));
        EXPECT_TRUE(waitUntil([&] { return qobject_cast<RQCityViewController *>(topScreen()) != nullptr; }));
        auto *picker = qobject_cast<RQCityViewController *>(topScreen());
        if (picker) {
            EXPECT_TRUE(waitUntil([&] { return picker->model()->hasLetterGroups(); }));
            QCoreApplication::processEvents();
        }
        return picker;
    }
    static RQCityCell *rowShowing(RQCityViewController *picker, const QString &text)
    {
        for (BaseTableViewCell *cell : picker->tableView()->visibleCells()) {
            auto *row = qobject_cast<RQCityCell *>(cell);
            if (row && row->isVisible() && row->leftLabel()->text() == text)
                return row;
        }
        return nullptr;
    }
};

} // namespace

TEST_F(PlacesE2E, SearchedCityIsHandedBackAndLeadsTheHistory)
{
    RQLocationSetting::setPermission(RQLocationSetting::Off);
    signIn();
    const QStringList before = stack();
    RQCityViewController *picker =
        openPicker({{QStringLiteral("cityType"), 1}, {QStringLiteral("cityStyle"), 4}});
    ASSERT_TRUE(picker);
    EXPECT_EQ(stack().last(), QStringLiteral("cityPicker"));
    EXPECT_EQ(backend().lastRequest(QStringLiteral("queryCityListByUserDemand")).field(QStringLiteral("querytype")),
              QStringLiteral("1"));
    ASSERT_TRUE(waitUntil([&] { return rowShowing(picker, QStringLiteral("定位失败(定位服务未打开)")) != nullptr; }));
    EXPECT_TRUE(rowShowing(picker, QStringLiteral("北京"))) << "the hot cities show";

    QString chosen;
    picker->setCitySelectedBlock([&chosen](const RQCityEntity &city) { chosen = city.name + QLatin1Char('/') + city.key; });
    tapToFocus(picker->searchBar()->searchField());
    ASSERT_TRUE(typeIntoFocus(QStringLiteral("sh")));
    ASSERT_TRUE(waitUntil([&] { return rowShowing(picker, QStringLiteral("上海(shanghai)")) != nullptr; }));
    tap(rowShowing(picker, QStringLiteral("上海(shanghai)")));
    EXPECT_EQ(chosen, QStringLiteral("上海/SHA"));
    ASSERT_TRUE(waitUntil([&] { return stack() == before; }));

    // Opened again, the history leads with the city just chosen.
    RQCityViewController *again = openPicker({{QStringLiteral("cityType"), 1}, {QStringLiteral("cityStyle"), 4}});
    ASSERT_TRUE(again);
    EXPECT_EQ(again->model()->headerTitleInSection(1), QStringLiteral("历史"));
    EXPECT_EQ(again->model()->leftTextAt(1, 0), QStringLiteral("上海"));
}
