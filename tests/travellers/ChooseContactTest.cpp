#include "TravellerTestFixture.h"
#include "RQProgressHUB.h"
#include "RQHUDView.h"

#include "BaseNavigationController.h"
#include "BottomButtonView.h"
#include "RQButton.h"
#include "RQColor.h"
#include "RQAddContactViewController.h"
#include "RQChooseContactViewController.h"
#include "RQContactChoice.h"
#include "RQContactCell.h"
#include "RQContactSearchBar.h"
#include "RQIndexPath.h"
#include "RQScreenRegistry.h"
#include "RQTableView.h"
#include "TestScreenshot.h"
#include "TestSupport.h"
#include "RegistryOpenerScreen.h"
#include "BaseEntity.h"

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
    // The list draws no separators: each row's own divider parts it from the next, a pixel row
    // of the divider's grey from 15 points in, on this screen of one pixel a point.
    EXPECT_EQ(chooser->tableView()->separatorStyle(), RQTableView::SeparatorStyleNone);
    const QImage drawn = row(chooser, 0)->grab().toImage();
    ASSERT_EQ(drawn.height(), 68);
    for (const int x : {20, 200, drawn.width() - 2})
        EXPECT_EQ(drawn.pixelColor(x, drawn.height() - 1), RQColor::ordinaryWeakColor()) << x;
    EXPECT_NE(drawn.pixelColor(5, drawn.height() - 1), RQColor::ordinaryWeakColor());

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

    // Cancelling empties the bar and asks nothing again: the last result stays shown.
    const qsizetype shown = chooser->dataSource().dataList.size();
    const int asked = m_session->backend().requestCount(QStringLiteral("queryFlightPersonsInfoApp"));
    tap(field);
    tap(chooser->searchBar()->cancelButton());
    flush();
    EXPECT_EQ(field->text(), QString());
    EXPECT_EQ(chooser->searchText(), QString());
    EXPECT_FALSE(chooser->searchBar()->cancelButton()->isVisible());
    EXPECT_EQ(chooser->dataSource().pageIndex(), 1u);
    EXPECT_EQ(m_session->backend().requestCount(QStringLiteral("queryFlightPersonsInfoApp")), asked);
    EXPECT_EQ(chooser->dataSource().dataList.size(), shown);
    // Pull-to-refresh then loads the whole company from page 1.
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

TEST_F(ChooseContactTest, CopyToHasNoLimitAndHandsEveryoneBackToItsOpener)
{
    RQChooseContactViewController::registerScreen();
    auto *opener = new RegistryOpenerScreen(RQChooseContactViewController::kScreenName,
                                            {{QStringLiteral("chooseType"), 6},
                                             {QStringLiteral("maxSelectedCount"), QVariant::fromValue(RQContactChoice::kNoLimit)}});
    show(opener);
    tap(opener->openButton());
    ASSERT_TRUE(tvx::test::waitUntil([this] { return qobject_cast<RQChooseContactViewController *>(topScreen()) != nullptr; }));
    auto *chooser = qobject_cast<RQChooseContactViewController *>(topScreen());
    EXPECT_TRUE(RQScreenRegistry::expectsResult(chooser));
    ASSERT_TRUE(tvx::test::waitUntil([chooser] { return !chooser->dataSource().dataList.isEmpty(); }));
    flush();
    EXPECT_EQ(chooser->title(), QStringLiteral("请选择被抄送人"));
    ASSERT_TRUE(chooser->bottomView());
    for (int index : {1, 2, 3, 4, 6})
        tap(row(chooser, index));
    EXPECT_EQ(hudText(), QString());
    tap(qobject_cast<BottomButtonView *>(chooser->bottomView())->button());
    ASSERT_TRUE(tvx::test::waitUntil([this, opener] { return topScreen() == opener; }));
    ASSERT_EQ(opener->results().size(), 1);
    const QVariantList people = opener->results().first().toList();
    ASSERT_EQ(people.size(), 5);
    const std::optional<PassengerEntity> first = BaseEntity::dataWithJsonDictonary<PassengerEntity>(people.first().toMap());
    ASSERT_TRUE(first);
    EXPECT_EQ(first->empid, QStringLiteral("TVX-E0002"));
    EXPECT_FALSE(first->ID.isEmpty());
    RQScreenRegistry::unregisterScreen(RQChooseContactViewController::kScreenName);
}

// The flight passengers as a booking confirmation opens the chooser: three at most, a search,
// a contact added by hand, and the three chosen handed back.
TEST_F(ChooseContactTest, PassengersOpenedByNameAreChosenAndAContactIsAddedByHand)
{
    RQChooseContactViewController::registerScreen();
    auto *opener = new RegistryOpenerScreen(RQChooseContactViewController::kScreenName,
                                            {{QStringLiteral("chooseType"), 1}, {QStringLiteral("maxSelectedCount"), 3}});
    show(opener);
    tap(opener->openButton());
    ASSERT_TRUE(tvx::test::waitUntil([this] { return qobject_cast<RQChooseContactViewController *>(topScreen()) != nullptr; }));
    auto *chooser = qobject_cast<RQChooseContactViewController *>(topScreen());
    ASSERT_TRUE(tvx::test::waitUntil([chooser] { return chooser->dataSource().dataList.size() == 15; }));
    flush();
    for (int index : {1, 2, 3})
        tap(row(chooser, index));
    tap(row(chooser, 4));
    EXPECT_EQ(hudText(), QStringLiteral("一次常用乘机最多添加3人"));

    // A search for a surname narrows the company.
    ASSERT_TRUE(tvx::test::tapAndType(chooser->searchBar()->searchField(), QStringLiteral("王")));
    tvx::test::pressKeyInFocus(Qt::Key_Return);
    ASSERT_TRUE(tvx::test::waitUntil([chooser] {
        return !chooser->dataSource().dataList.isEmpty() && chooser->dataSource().dataList.first().name.startsWith(QStringLiteral("王"));
    }));

    // A contact entered by hand.
    tap(chooser->rightBarButton());
    ASSERT_TRUE(tvx::test::waitUntil([this] { return qobject_cast<RQAddContactViewController *>(topScreen()) != nullptr; }));
    auto *form = qobject_cast<RQAddContactViewController *>(topScreen());
    EXPECT_EQ(form->title(), QStringLiteral("添加乘机人"));
    ASSERT_TRUE(tvx::test::tapAndType(form->fieldOfRow(0), QStringLiteral("欧阳·娜娜")));
    ASSERT_TRUE(tvx::test::tapAndType(form->fieldOfRow(1), QStringLiteral("16612345678")));
    ASSERT_TRUE(tvx::test::tapAndType(form->fieldOfRow(3), QStringLiteral("110101199003071233")));
    tap(qobject_cast<BottomButtonView *>(form->tableView()->tableFooterView())->button());
    ASSERT_TRUE(tvx::test::waitUntil([] { return hudText() == QStringLiteral("添加成功"); }));
    EXPECT_EQ(RQProgressHUB::hudView()->mode(), RQHUDView::Info);
    ASSERT_TRUE(tvx::test::waitUntil([this, chooser] { return topScreen() == chooser; }));

    auto *confirm = qobject_cast<BottomButtonView *>(chooser->bottomView());
    ASSERT_TRUE(confirm);
    tap(confirm->button());
    ASSERT_TRUE(tvx::test::waitUntil([this, opener] { return topScreen() == opener; }));
    ASSERT_EQ(opener->results().size(), 1);
    EXPECT_EQ(opener->results().first().toList().size(), 3);
    RQScreenRegistry::unregisterScreen(RQChooseContactViewController::kScreenName);
}

// Confirming hands back the choice as the user made it, whatever the role: a rider or guest
// without an identity number on file goes back too. Only an empty choice is refused.
TEST(ContactChoiceConfirm, EveryRoleHandsBackItsChoiceAsMade)
{
    PassengerEntity withNumber;
    withNumber.empid = QStringLiteral("TVX-E0002");
    withNumber.name = QStringLiteral("孙思洋");
    withNumber.setPassengerID(QStringLiteral("510107198003228366"));
    PassengerEntity withoutNumber;
    withoutNumber.empid = QStringLiteral("TVX-E0003");
    withoutNumber.name = QStringLiteral("黎明");
    withoutNumber.setPassengerName(QStringLiteral("黎明"));
    for (const qint64 chooseType : {0, 1, 2, 3, 4, 5, 6}) {
        SCOPED_TRACE(chooseType);
        QString message;
        RQContactChoice both({withNumber, withoutNumber}, RQContactChoice::kNoLimit, chooseType);
        ASSERT_TRUE(both.confirm(&message));
        EXPECT_EQ(both.passengerArray().size(), 2);
        EXPECT_TRUE(message.isEmpty());

        RQContactChoice alone({withoutNumber}, 1, chooseType);
        EXPECT_TRUE(alone.confirm(&message));
        EXPECT_EQ(alone.passengerArray().size(), 1);

        RQContactChoice none({}, 1, chooseType);
        EXPECT_FALSE(none.confirm(&message));
        EXPECT_EQ(message, QStringLiteral("请选择至少一个数据完整联系人"));
    }
}

// The clean-up drops a repeated identity number (the first holder stays) and then everyone
// without a number, one message each, in the choice's order.
TEST(ContactChoiceConfirm, CleaningDropsRepeatedNumbersAndPeopleWithoutOne)
{
    const auto person = [](const QString &name, const QString &number) {
        PassengerEntity entity;
        entity.setPassengerName(name);
        if (!number.isEmpty())
            entity.setPassengerID(number);
        return entity;
    };
    RQContactChoice choice({person(QStringLiteral("甲"), QStringLiteral("X1")), person(QStringLiteral("乙"), QString()),
                            person(QStringLiteral("丙"), QStringLiteral("X1")), person(QStringLiteral("丁"), QString()),
                            person(QStringLiteral("戊"), QStringLiteral("Y2"))},
                           RQContactChoice::kNoLimit, 1);
    const QStringList messages = choice.handleSelectedPassengerDatas();
    EXPECT_EQ(messages, (QStringList{QStringLiteral("联系人乙因数据不全,无法选择该联系人"),
                                     QStringLiteral("联系人丁因数据不全,无法选择该联系人")}));
    QStringList kept;
    for (const PassengerEntity &entity : choice.passengerArray())
        kept << entity.passengerName();
    EXPECT_EQ(kept, (QStringList{QStringLiteral("甲"), QStringLiteral("戊")}));
}

} // namespace
