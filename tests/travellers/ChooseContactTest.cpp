#include "TravellerTestFixture.h"

#include "BaseNavigationController.h"
#include "BottomButtonView.h"
#include "RQButton.h"
#include "RQChooseContactViewController.h"
#include "RQContactCell.h"
#include "RQContactSearchBar.h"
#include "RQIndexPath.h"
#include "RQScreenRegistry.h"
#include "RQTableView.h"
#include "TestScreenshot.h"
#include "TestSupport.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

class ChooseContactTest : public TravellerTest
{
protected:
    RQChooseContactViewController *openChooser(const QList<PassengerEntity> &chosen, quint64 max, qint64 type,
                                               bool paging = false)
    {
        auto *chooser = new RQChooseContactViewController(chosen, max, type);
        if (paging)
            chooser->setHasMorePages(true);
        chooser->didFinishSelectBlock([this](const QList<PassengerEntity> &people) {
            m_handedBack = people;
            ++m_handBacks;
        });
        show(chooser);
        EXPECT_TRUE(tvx::test::waitUntil([chooser] { return !chooser->dataSource().dataList.isEmpty(); }));
        flush();
        return chooser;
    }

    static RQContactCell *row(RQChooseContactViewController *chooser, int index)
    {
        return qobject_cast<RQContactCell *>(chooser->tableView()->cellForRowAtIndexPath(RQIndexPath::indexPathForRow(index, 0)));
    }

    // A colleague as an opener holds one: employee id and identity number.
    static PassengerEntity colleague(const QString &empid)
    {
        PassengerEntity person;
        person.empid = empid;
        person.setPassengerID(QStringLiteral("ID-") + empid);
        return person;
    }

    QList<PassengerEntity> m_handedBack;
    int m_handBacks = 0;
};

TEST_F(ChooseContactTest, PassengersShowThoseChosenAndStopAtTheLimit)
{
    RQChooseContactViewController *chooser =
        openChooser({colleague(QStringLiteral("TVX-E0002")), colleague(QStringLiteral("TVX-E0003")),
                     colleague(QStringLiteral("TVX-E0004"))},
                    3, 1);
    EXPECT_EQ(chooser->title(), QStringLiteral("常用乘机人"));
    EXPECT_EQ(chooser->dataSource().dataList.size(), 15);
    ASSERT_TRUE(row(chooser, 1));
    EXPECT_TRUE(row(chooser, 1)->isChosen()) << "people passed in are matched by employee";
    EXPECT_FALSE(row(chooser, 0)->isChosen());
    EXPECT_EQ(row(chooser, 0)->nameLabel()->text(), QStringLiteral("张伟"));
    EXPECT_EQ(row(chooser, 0)->departLabel()->text(), QStringLiteral("托维克斯演示集团-财务部"));
    EXPECT_EQ(row(chooser, 0)->userLabel()->text(), QStringLiteral("TVX-E0001 - 财务经理"));

    saveWindow(QStringLiteral("people-chooser.png"));

    tap(row(chooser, 5));
    EXPECT_EQ(hudText(), QStringLiteral("一次常用乘机最多添加3人"));
    EXPECT_EQ(chooser->choice().passengerArray().size(), 3);

    // Unticking one makes room for another; confirming hands both back and saves the new one.
    tap(row(chooser, 1));
    tap(row(chooser, 5));
    EXPECT_TRUE(row(chooser, 5)->isChosen());
    auto *confirm = qobject_cast<BottomButtonView *>(chooser->bottomView());
    ASSERT_TRUE(confirm);
    const int saves = m_session->backend().requestCount(QStringLiteral("saveCommentFlightPersonsInfoApp"));
    // Confirming closes the chooser, so what it listed is read before.
    const QString sixth = chooser->dataSource().dataList.at(5).empid;
    tap(confirm->button());
    ASSERT_EQ(m_handBacks, 1);
    ASSERT_EQ(m_handedBack.size(), 3);
    EXPECT_EQ(m_handedBack.last().empid, sixth);
    EXPECT_TRUE(tvx::test::waitUntil([this, saves] {
        return m_session->backend().requestCount(QStringLiteral("saveCommentFlightPersonsInfoApp")) == saves + 1;
    }));
}

TEST_F(ChooseContactTest, SearchQueriesWhenTheEditEndsAndPagingLoadsMore)
{
    RQChooseContactViewController *chooser = openChooser({}, 3, 1, true);
    QLineEdit *field = chooser->searchBar()->searchField();
    EXPECT_EQ(field->placeholderText(), QStringLiteral("搜索乘机人"));
    const int queries = m_session->backend().requestCount(QStringLiteral("queryFlightPersonsInfoApp"));

    // Ending an edit with an empty bar asks nothing.
    tap(field);
    EXPECT_TRUE(chooser->searchBar()->cancelButton()->isVisible());
    tvx::test::pressKeyInFocus(Qt::Key_Return);
    flush();
    EXPECT_EQ(m_session->backend().requestCount(QStringLiteral("queryFlightPersonsInfoApp")), queries);

    tap(field);
    tvx::test::typeIntoFocus(QStringLiteral("张"));
    tvx::test::pressKeyInFocus(Qt::Key_Return);
    ASSERT_TRUE(tvx::test::waitUntil([chooser] {
        return !chooser->dataSource().dataList.isEmpty()
            && chooser->dataSource().dataList.first().name.contains(QStringLiteral("张"))
            && !chooser->searchBar()->isSpinning();
    }));
    for (const PassengerEntity &person : chooser->dataSource().dataList)
        EXPECT_TRUE(person.name.contains(QStringLiteral("张")));
    EXPECT_EQ(m_session->backend().lastRequest(QStringLiteral("queryFlightPersonsInfoApp")).field(QStringLiteral("name")),
              QStringLiteral("张"));

    // Load-more appends the next page of the same search; a page that brings nobody leaves the
    // page number where it was.
    chooser->refreshViewBeginRefreshingAction(BaseTableViewController::RefreshFooter);
    ASSERT_TRUE(tvx::test::waitUntil([this] { return m_session->backend().lastRequest(QStringLiteral("queryFlightPersonsInfoApp")).field(QStringLiteral("pageNum")) == QStringLiteral("2"); }));
    flush();
    EXPECT_EQ(m_session->backend().lastRequest(QStringLiteral("queryFlightPersonsInfoApp")).field(QStringLiteral("name")),
              QStringLiteral("张"));

    // Cancelling empties the bar; pull-to-refresh then loads the whole company from page 1.
    tap(field);
    tap(chooser->searchBar()->cancelButton());
    EXPECT_EQ(field->text(), QString());
    chooser->refreshViewBeginRefreshingAction(BaseTableViewController::RefreshHeader);
    ASSERT_TRUE(tvx::test::waitUntil([chooser] { return chooser->dataSource().dataList.size() == 15; }));
    chooser->refreshViewBeginRefreshingAction(BaseTableViewController::RefreshFooter);
    ASSERT_TRUE(tvx::test::waitUntil([chooser] { return chooser->dataSource().dataList.size() == 30; }));
}

TEST_F(ChooseContactTest, DelegationRefusesOneselfAndHandsBackAColleague)
{
    RQChooseContactViewController *chooser = openChooser({}, 1, 5, true);
    EXPECT_EQ(chooser->title(), QStringLiteral("请选择被委托人"));
    EXPECT_FALSE(chooser->choice().showsAddButton());
    ASSERT_TRUE(row(chooser, 0));
    EXPECT_TRUE(row(chooser, 0)->selectBtn()->isHidden());

    tap(row(chooser, 0));
    EXPECT_EQ(hudText(), QStringLiteral("不能委托给自己,请重新选择"));
    EXPECT_EQ(m_handBacks, 0);

    tap(row(chooser, 2));
    ASSERT_TRUE(tvx::test::waitUntil([this] { return m_handBacks == 1; }));
    ASSERT_EQ(m_handedBack.size(), 1);
    EXPECT_EQ(m_handedBack.first().empid, QStringLiteral("TVX-E0003"));
    EXPECT_TRUE(tvx::test::waitUntil([this] { return topScreen() == m_root; }));
}

TEST_F(ChooseContactTest, CopyToHasNoLimitAndOpensByName)
{
    RQChooseContactViewController::registerScreen();
    QVariantList handedBack;
    const std::function<void(const QVariantList &)> block = [&handedBack](const QVariantList &people) { handedBack = people; };
    ASSERT_TRUE(RQScreenRegistry::pushScreen(m_navigation, RQChooseContactViewController::kScreenName,
                                             {{QStringLiteral("chooseType"), 6},
                                              {QStringLiteral("maxSelectedCount"), QVariant::fromValue(RQContactChoice::kNoLimit)},
                                              {QStringLiteral("selectBlock"), QVariant::fromValue(block)}}));
    flush();
    auto *chooser = qobject_cast<RQChooseContactViewController *>(topScreen());
    ASSERT_TRUE(chooser);
    ASSERT_TRUE(tvx::test::waitUntil([chooser] { return !chooser->dataSource().dataList.isEmpty(); }));
    flush();
    EXPECT_EQ(chooser->title(), QStringLiteral("请选择被抄送人"));
    ASSERT_TRUE(chooser->bottomView());
    for (int index : {1, 2, 3, 4, 6})
        tap(row(chooser, index));
    EXPECT_EQ(hudText(), QString());
    tap(qobject_cast<BottomButtonView *>(chooser->bottomView())->button());
    ASSERT_EQ(handedBack.size(), 5);
    EXPECT_EQ(handedBack.first().toMap().value(QStringLiteral("empid")).toString(), QStringLiteral("TVX-E0002"));
}

} // namespace
