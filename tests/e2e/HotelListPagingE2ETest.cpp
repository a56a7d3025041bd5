// The hotel list as the demo employee pages it, by taps from the home page: 酒店 → 查询 → the
// title's city picker → 上海 → 星级价格 "五星级": several pages of 15 hotels. The finger pulls at
// the list's end again and again: the pages up to the last bring the rest, and every pull after
// them still asks for the next page number while the list stays as it is. With location off the sort sheet offers
// "距离优先" too, and choosing it asks for the location settings instead of reloading.

#include "E2EApplication.h"

#include "BusinessTravelBookingBaseViewController.h"
#include "DemoBackend.h"
#include "HotelBookViewController.h"
#include "HotelListViewController.h"
#include "HotelStarPriceFilterView.h"
#include "AlertViewController.h"
#include "QrnActionSheet.h"
#include "QrnSheetCell.h"
#include "RQCityCell.h"
#include "RQCityPickerModel.h"
#include "RQCitySearchBar.h"
#include "RQCityViewController.h"
#include "RQLayoutButton.h"
#include "RQLocationSetting.h"
#include "RQProgressHUB.h"
#include "RQTableView.h"
#include "TestSupport.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QVariantAnimation>

#include <algorithm>

using tvx::test::waitUntil;

namespace {

class HotelListPagingE2E : public E2EApplication
{
protected:
    void TearDown() override
    {
        RQLocationSetting::setPermission(RQLocationSetting::Undecided);
        RQLocationSetting::apply();
        E2EApplication::TearDown();
    }

    int listRequests() { return backend().requestCount(QStringLiteral("queryHotelList")); }


    // Pulls at the end until the list asks for one more page, and waits for its answer.
    bool pullForNextPage(HotelListViewController *list)
    {
        const int before = listRequests();
        for (int tries = 0; tries < 20 && listRequests() == before; ++tries) {
            dragListUp(list->tableView());
            waitUntil([&] { return listRequests() > before; }, 300);
        }
        return listRequests() == before + 1
               && waitUntil([&] { return list->dataSource().pageIndex() > backend().lastRequest(QStringLiteral("queryHotelList")).field(QStringLiteral("pageNo")).toULongLong()
                                         && !list->isRefreshing(BaseTableViewController::RefreshFooter); });
    }
};

TEST_F(HotelListPagingE2E, PullsPastTheLastPageAskForTheNextAndNearestFirstWithLocationOffAsksForTheSettings)
{
    RQLocationSetting::setPermission(RQLocationSetting::Off);
    RQLocationSetting::apply();
    signInAndReturnHome();
    BusinessTravelBookingBaseViewController *container = openBookingMenuItem(QStringLiteral("酒店"));
    ASSERT_TRUE(container);
    HotelBookViewController *form = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (form = qobject_cast<HotelBookViewController *>(container->currentViewController())) != nullptr; }));
    QApplication::processEvents();
    tap(form->tableView()->tableFooterView()->findChild<QAbstractButton *>());
    HotelListViewController *list = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (list = qobject_cast<HotelListViewController *>(topScreen())) && !list->dataSource().dataList.isEmpty(); }, 10000));
    ASSERT_TRUE(waitUntil([&] { return !RQProgressHUB::isVisible(); }));

    // 上海 on the title.
    tap(list->cityButton());
    RQCityViewController *picker = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (picker = qobject_cast<RQCityViewController *>(topScreen())) != nullptr; }));
    ASSERT_TRUE(waitUntil([&] { return picker->model()->hasLetterGroups(); }, 30000));
    tapToFocus(picker->searchBar()->searchField());
    ASSERT_TRUE(tvx::test::typeIntoFocus(QStringLiteral("上海")));
    RQCityCell *shanghai = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        for (BaseTableViewCell *candidate : picker->tableView()->visibleCells()) {
            auto *city = qobject_cast<RQCityCell *>(candidate);
            if (city && city->isVisible() && city->leftLabel()->text() == QStringLiteral("上海"))
                shanghai = city;
        }
        return shanghai != nullptr;
    }));
    tap(shanghai);
    ASSERT_TRUE(waitUntil([&] { return topScreen() == list && list->hotelPushInformation().cityInformation.name == QStringLiteral("上海"); }));
    ASSERT_TRUE(waitUntil([&] { return !RQProgressHUB::isVisible() && !list->dataSource().dataList.isEmpty(); }, 10000));

    // 星级价格 → 五星级 → 确定.
    tap(list->starPriceButton());
    HotelStarPriceFilterView *stars = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        for (QWidget *widget : QApplication::allWidgets())
            if (auto *panel = qobject_cast<HotelStarPriceFilterView *>(widget); panel && panel->isShown() && panel->isVisible())
                stars = panel;
        return stars != nullptr;
    }));
    QPushButton *fiveStars = stars->buttonWithTag(207);
    auto *confirm = stars->findChild<QPushButton *>(QStringLiteral("starPriceConfirmButton"));
    ASSERT_TRUE(fiveStars && confirm);
    // The panel has slid in: no slide left running, its confirm button inside the window.
    ASSERT_TRUE(waitUntil([&] {
        return stars->findChildren<QVariantAnimation *>().isEmpty()
               && confirm->window()->rect().contains(confirm->mapTo(confirm->window(), confirm->rect().bottomRight()));
    }));
    const int beforeStars = listRequests();
    tap(fiveStars);
    EXPECT_TRUE(fiveStars->isChecked());
    tap(confirm);
    ASSERT_TRUE(waitUntil([&] { return listRequests() > beforeStars && !RQProgressHUB::isVisible() && !list->isRefreshing(BaseTableViewController::RefreshHeader); }, 10000));
    ASSERT_TRUE(waitUntil([&] { return list->dataSource().pageIndex() == 2; }));
    EXPECT_EQ(backend().lastRequest(QStringLiteral("queryHotelList")).field(QStringLiteral("rankCode")), QStringLiteral("RANK_5"));
    EXPECT_EQ(backend().lastRequest(QStringLiteral("queryHotelList")).field(QStringLiteral("cityCode")), list->hotelPushInformation().cityInformation.keys);
    const qsizetype total = qsizetype(list->dataSource().hoteltotal);
    ASSERT_GT(total, 30) << "the demo's five-star hotels of 上海 fill more than two pages";
    ASSERT_EQ(list->dataSource().dataList.size(), 15);

    // Every page up to the last brings its hotels; the two pulls after it still ask for the next
    // page numbers and change nothing.
    const int lastPage = int((total + 14) / 15);
    for (int page = 2; page <= lastPage + 2; ++page) {
        SCOPED_TRACE(page);
        ASSERT_TRUE(pullForNextPage(list));
        EXPECT_EQ(backend().lastRequest(QStringLiteral("queryHotelList")).field(QStringLiteral("pageNo")), QString::number(page));
        EXPECT_EQ(list->dataSource().dataList.size(), std::min<qsizetype>(total, qsizetype(page) * 15));
    }

    // Location is off: the sheet offers three orders, and "距离优先" asks for the settings.
    ASSERT_TRUE(waitUntil([&] { return !RQProgressHUB::isVisible(); }));
    const int beforeSort = listRequests();
    tap(list->sortButton());
    QrnActionSheet *sheet = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (sheet = list->window()->findChild<QrnActionSheet *>()) != nullptr; }));
    EXPECT_EQ(sheet->dataSource(), (QStringList{QStringLiteral("低价优先"), QStringLiteral("高价优先"), QStringLiteral("距离优先")}));
    auto *nearest = sheet->findChild<QrnSheetCell *>(QStringLiteral("QrnSheetCell_2"));
    ASSERT_TRUE(nearest);
    ASSERT_TRUE(waitUntil([&] { return nearest->window()->rect().contains(nearest->mapTo(nearest->window(), nearest->rect().bottomRight())); }));
    tap(nearest);
    AlertViewController *alert = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (alert = list->window()->findChild<AlertViewController *>(QStringLiteral("locationOffAlert"))) != nullptr && alert->isVisible(); }));
    EXPECT_EQ(alert->titleLabel()->text(), QStringLiteral("定位服务已关闭"));
    tapAlertButton(QStringLiteral("定位服务已关闭"), QStringLiteral("暂不"));
    EXPECT_EQ(list->sortIndex(), 0);
    EXPECT_EQ(list->sortButton()->text(), QStringLiteral("低价优先"));
    QTest::qWait(100);
    EXPECT_EQ(listRequests(), beforeSort);
    EXPECT_EQ(list->dataSource().dataList.size(), total);
}

} // namespace
