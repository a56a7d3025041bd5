#include "AlertViewController.h"
#include "BaiduMapManager.h"
#include "BaseNavigationController.h"
#include "DemoEnvelope.h"
#include "DemoSession.h"
#include "RQAlertAnimation.h"
#include "RQAlertView.h"
#include "RQCityCell.h"
#include "RQCityIndexBar.h"
#include "RQCityListManager.h"
#include "RQCitySearchBar.h"
#include "RQCitySegmentViewController.h"
#include "RQCityViewController.h"
#include "RQHUDView.h"
#include "RQLocationSetting.h"
#include "RQProgressHUB.h"
#include "RQScreenRegistry.h"
#include "RegistryOpenerScreen.h"
#include "RQSegmentedControl.h"
#include "RQTableView.h"
#include "BaseEntity.h"
#include "TestReset.h"
#include "TestScreenshot.h"
#include "TestSupport.h"

#include <QAbstractButton>
#include <QPushButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

using tvx::test::tapOnWindow;
using tvx::test::waitUntil;

namespace {

const tvx::test::ResetHookRegistration cityPickerReset([] {
    RQCityListManager::resetShare();
    BaiduMapManager::resetShare();
});

} // namespace

class CityPickerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_session.isListening());
        RQAlertAnimation::setDurationScale(0);
        BaseNavigationController::setTransitionDuration(0);
        BaseNavigationController::setClock([this] { return m_now += 1; });
        RQLocationSetting::setPermission(RQLocationSetting::Off);
        RQLocationSetting::apply();
        m_session.signIn();
        m_window = std::make_unique<QWidget>();
        m_window->resize(375, 667);
        m_root = new BaseViewController();
        m_navigation = new BaseNavigationController(m_root, m_window.get());
        m_navigation->resize(375, 667);
        m_window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_window.get()));
    }
    void TearDown() override
    {
        m_window.reset();
        BaseNavigationController::setClock({});
        DemoSession::signOut();
        RQAlertAnimation::setDurationScale(1);
    }

    template<class Screen>
    Screen *push(Screen *screen)
    {
        m_navigation->pushViewController(screen, false);
        QCoreApplication::processEvents();
        return screen;
    }
    // Opens a picker and waits for its list (the first opening always asks the server).
    RQCityViewController *openPicker(RQCityViewController *picker)
    {
        push(picker);
        // As long as a sanitizer build on a loaded machine takes; it ends when the list is there.
        EXPECT_TRUE(waitUntil([&] { return picker->model()->hasLetterGroups(); }, 30000));
        QCoreApplication::processEvents();
        return picker;
    }
    static QStringList sectionTitles(RQCityPickerModel *model)
    {
        QStringList titles;
        for (int section = 0; section < model->numberOfSections(); ++section)
            titles.append(model->headerTitleInSection(section));
        return titles;
    }
    static RQCityCell *shownCell(RQCityViewController *picker, const QString &text)
    {
        for (BaseTableViewCell *cell : picker->tableView()->visibleCells()) {
            auto *row = qobject_cast<RQCityCell *>(cell);
            if (row && row->isVisible() && row->leftLabel()->text() == text)
                return row;
        }
        return nullptr;
    }
    static AlertViewController *shownPickerAlert(const QString &title)
    {
        for (QWidget *widget : QApplication::allWidgets()) {
            auto *alert = qobject_cast<AlertViewController *>(widget);
            if (alert && alert->isVisible() && alert->titleLabel() && alert->titleLabel()->text() == title)
                return alert;
        }
        return nullptr;
    }
    static QString pickerHudText()
    {
        RQHUDView *hud = RQProgressHUB::hudView();
        return hud && hud->isShowing() ? hud->text() : QString();
    }

    DemoSession m_session;
    std::unique_ptr<QWidget> m_window;
    BaseViewController *m_root = nullptr;
    BaseNavigationController *m_navigation = nullptr;
    double m_now = 1000;
};

TEST_F(CityPickerTest, DomesticPickerShowsLocationHistoryHotAndLetters)
{
    for (const char *name : {"杭州", "成都", "西安", "厦门", "深圳", "广州", "北京"})
        RQCityListManager::addSearchCityWithCityName(QString::fromUtf8(name), RQCityTypeFlight, RQCityStyleChinaIn);
    QList<RQCityEntity> chosen;
    RQCityViewController *picker = openPicker(RQCityViewController::flightChinaInCityViewControllerWithCitySelectedBlock(
        [&chosen](const RQCityEntity &city) { chosen.append(city); }));
    EXPECT_EQ(picker->title(), QStringLiteral("城市选择"));
    EXPECT_EQ(m_session.backend().lastRequest(QStringLiteral("queryCityListByUserDemand")).field(QStringLiteral("querytype")),
              QStringLiteral("1"));
    RQCityPickerModel *model = picker->model();
    const QStringList titles = sectionTitles(model);
    ASSERT_GE(titles.size(), 5);
    EXPECT_EQ(titles.mid(0, 4), (QStringList{QStringLiteral("定位"), QStringLiteral("历史"), QStringLiteral("热门"), QStringLiteral("A")}));
    EXPECT_EQ(picker->indexBar()->titles().mid(0, 4),
              (QStringList{QStringLiteral("#"), QStringLiteral("历"), QStringLiteral("热"), QStringLiteral("A")}));

    // The five newest of seven names.
    QStringList history;
    for (const RQCityEntity &city : model->cityHistoryGroup().dataList)
        history.append(city.name);
    EXPECT_EQ(history, (QStringList{QStringLiteral("北京"), QStringLiteral("广州"), QStringLiteral("深圳"), QStringLiteral("厦门"),
                                    QStringLiteral("西安")}));

    // Location switched off: the location row says so and a tap on it does nothing.
    ASSERT_TRUE(waitUntil([&] { return model->leftTextAt(0, 0) == QStringLiteral("定位失败(定位服务未打开)"); }));
    QCoreApplication::processEvents();
    RQCityCell *locationRow = shownCell(picker, QStringLiteral("定位失败(定位服务未打开)"));
    ASSERT_TRUE(locationRow);
    ASSERT_TRUE(tapOnWindow(locationRow));
    EXPECT_TRUE(chosen.isEmpty());
    EXPECT_EQ(m_navigation->topViewController(), picker);

    // A tap on a hot city hands it back, puts it first in the history and closes the picker.
    const int hot = 2;
    ASSERT_EQ(model->sectionTypeWithSection(hot), RQCityPickerModel::SectionHot);
    int shanghaiRow = -1;
    for (int row = 0; row < model->numberOfRowsInSection(hot); ++row)
        if (model->leftTextAt(hot, row) == QStringLiteral("上海"))
            shanghaiRow = row;
    ASSERT_GE(shanghaiRow, 0);
    picker->tableView()->scrollRectToVisible(picker->tableView()->rectForRowAtIndexPath({hot, shanghaiRow}));
    QCoreApplication::processEvents();
    RQCityCell *shanghai = nullptr;
    for (BaseTableViewCell *cell : picker->tableView()->visibleCells())
        if (picker->tableView()->indexPathForCell(cell) == RQIndexPath{hot, shanghaiRow})
            shanghai = qobject_cast<RQCityCell *>(cell);
    ASSERT_TRUE(shanghai);
    ASSERT_TRUE(tapOnWindow(shanghai));
    ASSERT_EQ(chosen.size(), 1);
    EXPECT_EQ(chosen.first().name, QStringLiteral("上海"));
    EXPECT_EQ(chosen.first().key, QStringLiteral("SHA"));
    EXPECT_EQ(RQCityListManager::searchCityHistoryWithCityType(RQCityTypeFlight, RQCityStyleChinaIn)->first(), QStringLiteral("上海"));
    EXPECT_TRUE(waitUntil([&] { return m_navigation->topViewController() == m_root; }));
}

TEST_F(CityPickerTest, SearchShowsPinyinForLettersAndNamesForCharacters)
{
    RQCityViewController *picker = openPicker(RQCityViewController::cityViewControllerWithCityType(RQCityTypeFlight, RQCityStyleChinaIn));
    QLineEdit *field = picker->searchBar()->searchField();
    EXPECT_EQ(field->placeholderText(), QStringLiteral("搜索城市首字母"));
    ASSERT_TRUE(tapOnWindow(field));
    EXPECT_TRUE(picker->searchBar()->cancelButton()->isVisible());
    ASSERT_TRUE(tvx::test::typeIntoFocus(QStringLiteral("sh")));
    QCoreApplication::processEvents();
    RQCityPickerModel *model = picker->model();
    EXPECT_EQ(model->mode(), RQCityPickerModel::ModeSearching);
    EXPECT_EQ(model->numberOfSections(), 1);
    EXPECT_TRUE(picker->indexBar()->isHidden());
    RQCityCell *shanghai = shownCell(picker, QStringLiteral("上海(shanghai)"));
    ASSERT_TRUE(shanghai);
    EXPECT_EQ(shanghai->rightLabel()->text(), QStringLiteral("SHA"));

    tvx::test::replaceText(field, QStringLiteral("上"));
    QCoreApplication::processEvents();
    EXPECT_TRUE(shownCell(picker, QStringLiteral("上海")));

    // Choosing a result works while the keyboard is up.
    RQCityEntity chosen;
    picker->setCitySelectedBlock([&chosen](const RQCityEntity &city) { chosen = city; });
    ASSERT_TRUE(tapOnWindow(shownCell(picker, QStringLiteral("上海"))));
    EXPECT_EQ(chosen.name, QStringLiteral("上海"));
}

TEST_F(CityPickerTest, CancelLeavesSearchModeAndHistoryCanBeCleared)
{
    RQCityListManager::addSearchCityWithCityName(QStringLiteral("北京"), RQCityTypeHotel, RQCityStyleChinaIn);
    RQCityViewController *picker = openPicker(RQCityViewController::hotelChinaInCityViewControllerWithCitySelectedBlock({}));
    ASSERT_TRUE(tapOnWindow(picker->searchBar()->searchField()));
    ASSERT_TRUE(tvx::test::typeIntoFocus(QStringLiteral("bj")));
    EXPECT_EQ(picker->model()->mode(), RQCityPickerModel::ModeSearching);
    ASSERT_TRUE(tapOnWindow(picker->searchBar()->cancelButton()));
    EXPECT_EQ(picker->model()->mode(), RQCityPickerModel::ModeBrowsing);
    EXPECT_TRUE(picker->searchBar()->searchField()->text().isEmpty());
    EXPECT_FALSE(picker->searchBar()->cancelButton()->isVisible());

    ASSERT_EQ(picker->model()->sectionTypeWithSection(1), RQCityPickerModel::SectionHistory);
    QAbstractButton *clear = nullptr;
    for (QAbstractButton *button : picker->tableView()->findChildren<QAbstractButton *>(QStringLiteral("rightButton")))
        if (button->isVisible())
            clear = button;
    ASSERT_TRUE(clear);
    ASSERT_TRUE(tapOnWindow(clear));
    AlertViewController *alert = shownPickerAlert(QStringLiteral("提示"));
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->messageLabel()->text(), QStringLiteral("您是否要清除当前历史记录"));
    QAbstractButton *ok = nullptr;
    for (QAbstractButton *button : alert->buttons())
        if (button->text() == QStringLiteral("确定"))
            ok = button;
    ASSERT_TRUE(ok);
    ASSERT_TRUE(tapOnWindow(ok));
    EXPECT_FALSE(RQCityListManager::searchCityHistoryWithCityType(RQCityTypeHotel, RQCityStyleChinaIn));
    EXPECT_NE(sectionTitles(picker->model()).at(1), QStringLiteral("历史"));
}

TEST_F(CityPickerTest, InternationalPickerHasNoLocationNorHotButItsHistory)
{
    RQCityListManager::addSearchCityWithCityName(QStringLiteral("东京"), RQCityTypeFlight, RQCityStyleChinaOut);
    RQCityViewController *picker = openPicker(RQCityViewController::cityViewControllerWithCityType(RQCityTypeFlight, RQCityStyleChinaOut));
    EXPECT_EQ(m_session.backend().lastRequest(QStringLiteral("queryCityListByUserDemand")).field(QStringLiteral("querytype")),
              QStringLiteral("6"));
    const QStringList titles = sectionTitles(picker->model());
    ASSERT_FALSE(titles.isEmpty());
    EXPECT_EQ(titles.first(), QStringLiteral("历史"));
    EXPECT_FALSE(titles.contains(QStringLiteral("定位")));
    EXPECT_FALSE(titles.contains(QStringLiteral("热门")));
    EXPECT_FALSE(picker->baiduMapManager());
    // English names in brackets for the international region.
    picker->model()->setSearchText(QStringLiteral("tokyo"));
    EXPECT_EQ(picker->model()->leftTextAt(0, 0), QStringLiteral("东京(Tokyo)"));
}

TEST_F(CityPickerTest, LocatedCitiesAndFailures)
{
    RQCityPickerModel model(RQCityTypeTrain, RQCityStyleChinaIn);
    RQCityGroupList list = RQCityListManager::cityGroupListWithCityEntityList([] {
        RQCityEntity changsha;
        changsha.name = QStringLiteral("长沙");
        changsha.key = QStringLiteral("430100");
        QList<RQCityEntity> cities{changsha};
        RQCityEntityList::updateCityListCityEntityArray(cities);
        return cities;
    }());
    model.setCityAllGroupList(list);
    EXPECT_EQ(model.leftTextAt(0, 0), QStringLiteral("正在定位中..."));
    EXPECT_FALSE(model.chooseCityAt(0, 0)) << "the placeholder cannot be chosen";
    model.locatedCityName(QStringLiteral("拉萨"));
    EXPECT_EQ(model.leftTextAt(0, 0), QStringLiteral("拉萨(不支持当前城市)"));
    EXPECT_FALSE(model.chooseCityAt(0, 0));
    model.locatedCityName(QString());
    EXPECT_EQ(model.leftTextAt(0, 0), QStringLiteral("定位失败"));
    model.locationFailed(QString());
    EXPECT_EQ(model.leftTextAt(0, 0), QStringLiteral("定位失败"));
    model.locatedCityName(QStringLiteral("长沙市"));
    const std::optional<RQCityEntity> located = model.chooseCityAt(0, 0);
    ASSERT_TRUE(located);
    EXPECT_EQ(located->key, QStringLiteral("430100"));
    // The caller gets a copy: changing it leaves the shown list alone.
    std::optional<RQCityEntity> handedBack = located;
    handedBack->name = QStringLiteral("改过的名字");
    EXPECT_EQ(model.cityLocationGroup().dataList.first().name, QStringLiteral("长沙"));
    EXPECT_EQ(model.cityAllGroupList().dataList.first().dataList.first().name, QStringLiteral("长沙"));
}

TEST_F(CityPickerTest, ALocatedCityFillsTheLocationRowAndCanBeChosen)
{
    // The demo run's replayed position lies in Shanghai.
    RQLocationSetting::setPermission(RQLocationSetting::Undecided);
    RQLocationSetting::setNmeaFile(QStringLiteral(":/places/demo-position.nmea"));
    RQLocationSetting::apply();
    QString chosen;
    RQCityViewController *picker = openPicker(RQCityViewController::trainChinaInCityViewControllerWithCitySelectedBlock(
        [&chosen](const RQCityEntity &city) { chosen = city.name; }));
    ASSERT_TRUE(waitUntil([&] { return picker->model()->leftTextAt(0, 0) == QStringLiteral("上海"); }));
    QCoreApplication::processEvents();
    RQCityCell *located = nullptr;
    for (BaseTableViewCell *cell : picker->tableView()->visibleCells())
        if (picker->tableView()->indexPathForCell(cell) == RQIndexPath{0, 0})
            located = qobject_cast<RQCityCell *>(cell);
    ASSERT_TRUE(located);
    ASSERT_TRUE(tapOnWindow(located));
    EXPECT_EQ(chosen, QStringLiteral("上海"));
}

TEST_F(CityPickerTest, AFailedFetchSaysSoAndKeepsTheStoredList)
{
    m_session.backend().scriptReply(QStringLiteral("queryCityListByUserDemand"),
                                    DemoEnvelope::failure(DemoEnvelope::BadParameter, QStringLiteral("城市列表暂不可用")));
    RQCityViewController *picker = openPicker(RQCityViewController::cityViewControllerWithCityType(RQCityTypeCar, RQCityStyleChinaIn));
    EXPECT_TRUE(waitUntil([] { return pickerHudText() == QStringLiteral("城市列表暂不可用"); }));
    EXPECT_GT(picker->model()->cityAllGroupList().countOfCitys(), 300);
}

TEST_F(CityPickerTest, TwoTabsShareOneSearchBarAndEachSearchesItsRegion)
{
    RQCitySegmentViewController *tabs = RQCityViewController::flightCityViewControllerWithCitySelectedBlock({});
    push(tabs);
    EXPECT_EQ(tabs->title(), QStringLiteral("城市选择"));
    auto *domestic = qobject_cast<RQCityViewController *>(tabs->viewControllers().at(0));
    auto *international = qobject_cast<RQCityViewController *>(tabs->viewControllers().at(1));
    ASSERT_TRUE(domestic && international);
    EXPECT_EQ(domestic->title(), QStringLiteral("国内"));
    EXPECT_EQ(international->title(), QStringLiteral("国际/港澳台"));
    // Both tabs group their whole lists: a few seconds under the sanitizers on a busy machine.
    ASSERT_TRUE(waitUntil([&] { return domestic->model()->hasLetterGroups() && international->model()->hasLetterGroups(); },
                          30000));

    ASSERT_TRUE(tapOnWindow(tabs->searchBar()->searchField()));
    ASSERT_TRUE(tvx::test::typeIntoFocus(QStringLiteral("xiang")));
    EXPECT_EQ(domestic->model()->mode(), RQCityPickerModel::ModeSearching);
    EXPECT_EQ(international->model()->mode(), RQCityPickerModel::ModeBrowsing);

    // A tap on the second segment: the page glides over and the tab change is told.
    RQSegmentedControl *segments = tabs->segmentControl();
    ASSERT_TRUE(tapOnWindow(segments, segments->rectForSegmentAtIndex(1).center()));
    ASSERT_TRUE(waitUntil([&] { return tabs->selectedPicker() == international; }));
    QCoreApplication::processEvents();
    EXPECT_TRUE(tabs->searchBar()->searchField()->text().isEmpty());
    EXPECT_EQ(domestic->model()->mode(), RQCityPickerModel::ModeBrowsing);
    tvx::test::replaceText(tabs->searchBar()->searchField(), QStringLiteral("hong"));
    EXPECT_EQ(international->model()->mode(), RQCityPickerModel::ModeSearching);
    QStringList rows;
    for (int row = 0; row < international->model()->numberOfRowsInSection(0); ++row)
        rows.append(international->model()->leftTextAt(0, row));
    EXPECT_TRUE(rows.contains(QStringLiteral("香港(Hong Kong)")));
}

// A booking screen opens the picker by its registry name and gets the city back through its
// result handler, from a single region and from the two tabs alike.
struct CityHandBackCase
{
    const char *label;
    QVariantMap arguments;
    int tab; // the tab tapped before searching; -1 without tabs
    const char *typed;
    const char *row;
    const char *name;
    const char *key;
    bool isChinaOut;
};

TEST_F(CityPickerTest, OpenedByNameTheTappedCityGoesBackToTheOpener)
{
    RQCityViewController::registerScreen();
    const CityHandBackCase cases[] = {
        {"domestic", {{"cityType", 1}, {"cityStyle", 4}}, -1, "sh", "上海(shanghai)", "上海", "SHA", false},
        {"tabs, domestic", {{"cityType", 1}}, 0, "sh", "上海(shanghai)", "上海", "SHA", false},
        {"tabs, international", {{"cityType", 1}}, 1, "hong", "香港(Hong Kong)", "香港", "HKG", true},
    };
    for (const CityHandBackCase &c : cases) {
        SCOPED_TRACE(c.label);
        auto *opener = push(new RegistryOpenerScreen(RQCityViewController::kScreenName, c.arguments));
        ASSERT_TRUE(tapOnWindow(opener->openButton()));
        ASSERT_TRUE(waitUntil([&] { return m_navigation->topViewController() != opener; }));
        BaseViewController *opened = m_navigation->topViewController();
        EXPECT_TRUE(RQScreenRegistry::expectsResult(opened));
        RQCityViewController *picker = qobject_cast<RQCityViewController *>(opened);
        RQCitySearchBar *bar = picker ? picker->searchBar() : nullptr;
        if (auto *tabs = qobject_cast<RQCitySegmentViewController *>(opened)) {
            RQSegmentedControl *segments = tabs->segmentControl();
            ASSERT_TRUE(tapOnWindow(segments, segments->rectForSegmentAtIndex(c.tab).center()));
            ASSERT_TRUE(waitUntil([&] { return tabs->selectedPicker() == tabs->viewControllers().at(c.tab); }));
            picker = tabs->selectedPicker();
            bar = tabs->searchBar();
        }
        ASSERT_TRUE(picker && bar);
        ASSERT_TRUE(waitUntil([&] { return picker->model()->hasLetterGroups(); }));
        ASSERT_TRUE(tapOnWindow(bar->searchField()));
        ASSERT_TRUE(tvx::test::typeIntoFocus(QString::fromUtf8(c.typed)));
        ASSERT_TRUE(waitUntil([&] { return shownCell(picker, QString::fromUtf8(c.row)) != nullptr; }));
        ASSERT_TRUE(tapOnWindow(shownCell(picker, QString::fromUtf8(c.row))));
        ASSERT_TRUE(waitUntil([&] { return m_navigation->topViewController() == opener; }));
        ASSERT_EQ(opener->results().size(), 1);
        const std::optional<RQCityEntity> city =
            BaseEntity::dataWithJsonDictonary<RQCityEntity>(opener->results().first().toMap());
        ASSERT_TRUE(city);
        EXPECT_EQ(city->name, QString::fromUtf8(c.name));
        EXPECT_EQ(city->key, QString::fromUtf8(c.key));
        EXPECT_EQ(city->isChinaOut, c.isChinaOut);
        m_navigation->popViewControllerAnimated(false);
    }

    // Opened again, the domestic history leads with the city chosen there.
    auto *opener = push(new RegistryOpenerScreen(RQCityViewController::kScreenName, {{"cityType", 1}, {"cityStyle", 4}}));
    ASSERT_TRUE(tapOnWindow(opener->openButton()));
    auto *again = qobject_cast<RQCityViewController *>(m_navigation->topViewController());
    ASSERT_TRUE(again);
    ASSERT_TRUE(waitUntil([&] { return again->model()->hasLetterGroups(); }));
    EXPECT_EQ(again->model()->headerTitleInSection(1), QStringLiteral("历史"));
    EXPECT_EQ(again->model()->leftTextAt(1, 0), QStringLiteral("上海"));
    // Back without a choice hands nothing.
    ASSERT_TRUE(tapOnWindow(again->leftBarButton()));
    ASSERT_TRUE(waitUntil([&] { return m_navigation->topViewController() == opener; }));
    EXPECT_TRUE(opener->results().isEmpty());
    RQScreenRegistry::unregisterScreen(RQCityViewController::kScreenName);
}

TEST_F(CityPickerTest, Screenshot)
{
    RQCityListManager::addSearchCityWithCityName(QStringLiteral("长沙"), RQCityTypeFlight, RQCityStyleChinaIn);
    RQCityListManager::addSearchCityWithCityName(QStringLiteral("北京"), RQCityTypeFlight, RQCityStyleChinaIn);
    RQCityViewController *picker = openPicker(RQCityViewController::flightChinaInCityViewControllerWithCitySelectedBlock({}));
    ASSERT_TRUE(waitUntil([&] { return picker->model()->leftTextAt(0, 0) != RQCityPickerModel::kLocatingText; }));
    QCoreApplication::processEvents();
    tvx::test::saveScreenshot(m_window, QStringLiteral("places-city-picker.png"));
}
