#include "TravellerTestFixture.h"

#include "DemoEnvelope.h"
#include "PassengerEntityListRequest.h"
#include "RQChangeDepartCell.h"
#include "RQChangeDepartViewController.h"
#include "NqTableViewCell.h"
#include "RQColor.h"
#include "RQDepartmentViewController.h"
#include "RQIndexPath.h"
#include "RQTableView.h"
#include "RQWarningView.h"
#include "SeparatorLineView.h"
#include "RegistryOpenerScreen.h"
#include "RQProgressHUB.h"
#include "RQScreenRegistry.h"
#include "TestSupport.h"
#include "UserInfo.h"

#include <QJsonValue>
#include <QCoreApplication>
#include <QLabel>
#include <QTest>

namespace {

class DepartmentsTest : public TravellerTest
{
protected:
    void SetUp() override
    {
        TravellerTest::SetUp();
        // As a login leaves it: the department in use at sign-in is the default one.
        std::optional<UserInfo> user = UserInfo::userInfo();
        ASSERT_TRUE(user);
        user->defaultDepartmentInfo = user->inUseDepartmentInfo();
        ASSERT_TRUE(user->save());
    }

    RQChangeDepartViewController *openSwitch()
    {
        auto *screen = new RQChangeDepartViewController();
        show(screen);
        return screen;
    }

    static RQChangeDepartCell *departRow(RQChangeDepartViewController *screen, int row)
    {
        return qobject_cast<RQChangeDepartCell *>(screen->tableView()->cellForRowAtIndexPath(RQIndexPath::indexPathForRow(row, 0)));
    }

    // Any request after the switch, to read what it carries.
    void sendAnyRequest()
    {
        bool done = false;
        PassengerEntityListRequest::queryUserOftenPersonsCommentInfo(m_window.get(),
                                                                     [&done](bool, const PassengerEntityList &, const RQError &) { done = true; });
        ASSERT_TRUE(tvx::test::waitUntil([&done] { return done; }));
    }
};

TEST_F(DepartmentsTest, SwitchingCarriesTheNewDepartmentOnEveryRequestAfterARestart)
{
    RQChangeDepartViewController *screen = openSwitch();
    EXPECT_EQ(screen->title(), QStringLiteral("切换部门"));
    ASSERT_EQ(screen->dataArray().size(), 2);
    ASSERT_TRUE(departRow(screen, 0));
    EXPECT_EQ(departRow(screen, 0)->headLabel()->text(), QStringLiteral("托维克斯演示集团-财务部"));
    EXPECT_EQ(departRow(screen, 0)->centerLabel()->text(), QStringLiteral("经理"));
    EXPECT_TRUE(departRow(screen, 0)->rightView()->isVisible());
    EXPECT_TRUE(departRow(screen, 0)->statusLabel()->isVisible());
    EXPECT_FALSE(departRow(screen, 1)->rightView()->isVisible());
    // Under the last row a half-point line of the weak colour.
    auto *footer = qobject_cast<SeparatorLineView *>(screen->tableView()->tableFooterView());
    ASSERT_TRUE(footer);
    EXPECT_EQ(footer->lineWidth(), 0.5);
    EXPECT_EQ(footer->lineColor(), RQColor::ordinaryWeakColor());
    saveWindow(QStringLiteral("people-department-switch.png"));

    // A failed switch keeps the screen and the user record.
    m_session->backend().scriptReply(QStringLiteral("switchDepatementApp"),
                                     DemoEnvelope::failure(QStringLiteral("E001"), QStringLiteral("切换失败")), 1);
    tap(departRow(screen, 1));
    ASSERT_TRUE(tvx::test::waitUntil([] { return hudText() == QStringLiteral("切换失败"); }));
    EXPECT_EQ(topScreen(), screen);
    EXPECT_EQ(UserInfo::userInfo()->depatementId, QStringLiteral("TVX-D101"));

    // The server answers the switch with a bare success: the chosen record names the post and
    // the rank that the travel standards go by.
    m_session->backend().scriptReply(QStringLiteral("switchDepatementApp"),
                                     DemoEnvelope::success(QJsonValue(), QStringLiteral("切换成功")), 1);
    // Notices that last, so a shown one cannot time out before it is looked for.
    RQProgressHUB::setDelayScale(20);
    tap(departRow(screen, 1));
    ASSERT_TRUE(tvx::test::waitUntil([this] { return topScreen() == m_root; }));
    // A success shows the reply's text too, over the screen it went back to.
    EXPECT_TRUE(tvx::test::waitUntil([] { return RQProgressHUB::isVisible() && hudText() == QStringLiteral("切换成功"); }))
        << hudText().toStdString();
    RQProgressHUB::dismiss();
    RQProgressHUB::setDelayScale(1);
    std::optional<UserInfo> user = UserInfo::userInfo();
    EXPECT_EQ(user->depatementId, QStringLiteral("TVX-D102"));
    EXPECT_EQ(user->depatementName, QStringLiteral("市场部"));
    EXPECT_EQ(user->corpid, QStringLiteral("TVX-C001"));
    EXPECT_EQ(user->postid, QStringLiteral("P02")) << "the chosen department's post";
    EXPECT_EQ(user->rank, QStringLiteral("R04")) << "the chosen department's rank";

    // A restart reads the stored record.
    UserInfo::_updateUserInfo(std::nullopt);
    sendAnyRequest();
    EXPECT_EQ(m_session->backend().lastRequest(QStringLiteral("selectEndorseContactApp")).field(QStringLiteral("depatementId")),
              QStringLiteral("TVX-D102"));

    // The department in use again: the screen leaves without asking.
    const int switches = m_session->backend().requestCount(QStringLiteral("switchDepatementApp"));
    screen = openSwitch();
    EXPECT_TRUE(departRow(screen, 1)->rightView()->isVisible());
    tap(departRow(screen, 1));
    EXPECT_TRUE(tvx::test::waitUntil([this] { return topScreen() == m_root; }));
    EXPECT_EQ(m_session->backend().requestCount(QStringLiteral("switchDepatementApp")), switches);
}

TEST_F(DepartmentsTest, SettingADefaultMovesItsTag)
{
    RQChangeDepartViewController *screen = openSwitch();
    ASSERT_TRUE(departRow(screen, 1));
    EXPECT_FALSE(departRow(screen, 1)->statusLabel()->isVisible());
    ASSERT_FALSE(departRow(screen, 1)->rightUtilityButtons().isEmpty());
    RQProgressHUB::dismiss();
    screen->swippableTableViewCellDidTriggerRightUtilityButtonWithIndex(departRow(screen, 1), 0);
    // No progress is shown while the default is set.
    EXPECT_FALSE(RQProgressHUB::isVisible());
    ASSERT_TRUE(tvx::test::waitUntil([screen] {
        return departRow(screen, 1) && departRow(screen, 1)->statusLabel()->isVisible();
    }));
    EXPECT_FALSE(departRow(screen, 0)->statusLabel()->isVisible());
    EXPECT_EQ(m_session->backend().lastRequest(QStringLiteral("setDefaultDepatementApp")).field(QStringLiteral("id")),
              QStringLiteral("TVX-D102"));

    // The tag goes by the user's default department alone, not by a row's own default flag.
    std::optional<UserInfo> user = UserInfo::userInfo();
    ASSERT_TRUE(user);
    user->defaultDepartmentInfo = DepartmentInfo();
    user->userDepatement[0].isDefault = QStringLiteral("Y");
    UserInfo::_updateUserInfo(user);
    screen->viewWillAppear(false);
    ASSERT_TRUE(departRow(screen, 0));
    EXPECT_FALSE(departRow(screen, 0)->statusLabel()->isVisible());
    EXPECT_FALSE(departRow(screen, 1)->statusLabel()->isVisible());
}

// A finger across a row from x by dx points, resting before it lifts when asked (a slow drag
// settles where it stops; a quick one flicks).
void dragRow(QWidget *row, int x, int dx, bool rest)
{
    QWidget *window = row->window();
    const QPoint start = row->mapTo(window, QPoint(x, row->height() / 2));
    tvx::test::fingerOnWindow(window, QEvent::MouseButtonPress, start);
    for (int step = 1; step <= 10; ++step) {
        tvx::test::fingerOnWindow(window, QEvent::MouseMove, start + QPoint(dx * step / 10, 0));
        QCoreApplication::processEvents();
    }
    if (rest)
        QTest::lastMouseTimestamp += 200;
    tvx::test::fingerOnWindow(window, QEvent::MouseButtonRelease, start + QPoint(dx, 0));
    QTest::qWait(450);
}

// The default set on one row after another row was swiped open and dragged shut, slowly or
// quickly: the tag stands on the new default alone, each time.
TEST_F(DepartmentsTest, ADefaultSetAfterAnotherRowWasSwipedShutTagsOneRow)
{
    RQChangeDepartViewController *screen = openSwitch();
    RQProgressHUB::dismiss();
    for (const bool rest : {true, false, true}) {
        const int tagged = departRow(screen, 0)->statusLabel()->isVisible() ? 0 : 1;
        const int other = 1 - tagged;
        dragRow(departRow(screen, tagged), 330, -150, rest);
        ASSERT_EQ(departRow(screen, tagged)->cellState(), NqTableViewCell::kCellStateRight);
        dragRow(departRow(screen, tagged), 150, 200, rest);
        dragRow(departRow(screen, other), 330, -150, rest);
        ASSERT_EQ(departRow(screen, other)->cellState(), NqTableViewCell::kCellStateRight);
        tap(departRow(screen, other)->rightUtilityButtons().value(0));
        ASSERT_TRUE(tvx::test::waitUntil([&] { return hudText() == QStringLiteral("设置成功"); }));
        RQProgressHUB::dismiss();
        int tags = 0;
        for (QLabel *tag : screen->findChildren<QLabel *>(QStringLiteral("departDefaultTag")))
            tags += tag->isVisible() ? 1 : 0;
        EXPECT_EQ(tags, 1) << rest;
        EXPECT_TRUE(departRow(screen, other)->statusLabel()->isVisible()) << rest;
    }
}

TEST_F(DepartmentsTest, TheChosenRecordTakesTheUsersCompanyInTheOpenersList)
{
    DepartmentInfo shortName;
    shortName.ID = QStringLiteral("D1");
    shortName.deptName = QStringLiteral("法务部");
    DepartmentInfo longName;
    longName.ID = QStringLiteral("D2");
    longName.name = QStringLiteral("华南大区运营管理中心客户服务与质量保障部华南大区运营管理中心客户服务与质量保障部华南大区");
    const QList<DepartmentInfo> offered{shortName, longName};
    std::optional<DepartmentInfo> chosen;
    // The screen's own list as it hands the row back: it leaves right after.
    QList<DepartmentInfo> listAtHandBack;
    RQDepartmentViewController *screen = nullptr;
    screen = RQDepartmentViewController::dataWithDeparmentInfoArray(offered, [&](const DepartmentInfo &department) {
        chosen = department;
        listAtHandBack = screen->dataSource();
    });
    show(screen);
    EXPECT_EQ(screen->title(), QStringLiteral("申请部门"));
    EXPECT_EQ(screen->tableView()->numberOfRowsInSection(0), 2);
    EXPECT_EQ(screen->tableView()->rectForRowAtIndexPath(RQIndexPath::indexPathForRow(0, 0)).height(), 50);
    EXPECT_GT(screen->tableView()->rectForRowAtIndexPath(RQIndexPath::indexPathForRow(1, 0)).height(), 50)
        << "a long name wraps and its row grows";
    saveWindow(QStringLiteral("people-department-chooser.png"));
    tap(screen->tableView()->cellForRowAtIndexPath(RQIndexPath::indexPathForRow(1, 0)));
    ASSERT_TRUE(chosen.has_value());
    EXPECT_EQ(chosen->deptnameValue(), longName.name);
    EXPECT_EQ(chosen->companyid, QStringLiteral("TVX-C001"));
    EXPECT_EQ(chosen->companyname, QStringLiteral("托维克斯演示集团"));
    // The offered record itself took the company.
    ASSERT_EQ(listAtHandBack.size(), 2);
    EXPECT_EQ(listAtHandBack.at(1).companyid, QStringLiteral("TVX-C001"));
    EXPECT_TRUE(listAtHandBack.at(0).companyid.isNull());
    EXPECT_TRUE(tvx::test::waitUntil([this] { return topScreen() == m_root; }));

    // Opened through the registry, as the bookings and the bill open it: the opener learns the
    // row and writes the company into its own record there, and nowhere else.
    DepartmentInfo elsewhere = shortName;
    elsewhere.companyid = QStringLiteral("C9");
    elsewhere.companyname = QStringLiteral("其他公司");
    RQDepartmentViewController::registerScreen();
    QList<DepartmentInfo> openersList{elsewhere, longName, elsewhere};
    std::optional<qsizetype> chosenRow;
    auto *opener = new RegistryOpenerScreen(
        RQDepartmentViewController::kScreenName,
        RQDepartmentViewController::argumentsWithDeparmentInfoArray(openersList, [&](const DepartmentInfo &department, qsizetype row) {
            chosenRow = row;
            RQDepartmentViewController::writeChoiceInto(openersList, department, row);
        }));
    show(opener);
    tap(opener->openButton());
    auto *offeredScreen = qobject_cast<RQDepartmentViewController *>(topScreen());
    ASSERT_TRUE(offeredScreen);
    ASSERT_EQ(offeredScreen->tableView()->numberOfRowsInSection(0), 3);
    tap(offeredScreen->tableView()->cellForRowAtIndexPath(RQIndexPath::indexPathForRow(2, 0)));
    ASSERT_EQ(chosenRow, qsizetype(2));
    EXPECT_EQ(openersList.at(2).companyid, QStringLiteral("TVX-C001"));
    EXPECT_EQ(openersList.at(2).companyname, QStringLiteral("托维克斯演示集团"));
    EXPECT_EQ(openersList.at(0).companyid, QStringLiteral("C9")) << "the same department in another row is left alone";
    EXPECT_EQ(openersList.at(2).deptnameValue(), shortName.deptnameValue());
    EXPECT_TRUE(tvx::test::waitUntil([this, opener] { return topScreen() == opener; }));
    RQScreenRegistry::unregisterScreen(RQDepartmentViewController::kScreenName);

    // An acting-for person without departments: the empty picture.
    auto *empty = RQDepartmentViewController::dataWithDeparmentInfoArray({}, {});
    show(empty);
    EXPECT_EQ(empty->tableView()->numberOfRowsInSection(0), 0);
    ASSERT_TRUE(empty->warningView());
    EXPECT_EQ(empty->warningView()->currentLoadingState(), RQWarningView::NoData);

    // Made without a list: the user's own departments.
    auto *own = new RQDepartmentViewController();
    show(own);
    EXPECT_EQ(own->tableView()->numberOfRowsInSection(0), 2);
}

} // namespace
