#include "BaseNavigationController.h"
#include "BottomButtonView.h"
#include "DemoBackend.h"
#include "E2EApplication.h"
#include "HomeBottomView.h"
#include "HomePageController.h"
#include "RQAddContactViewController.h"
#include "RQAddressBook.h"
#include "RQBaseButton.h"
#include "RQButton.h"
#include "RQChangeDepartCell.h"
#include "RQChangeDepartViewController.h"
#include "RQChooseContactViewController.h"
#include "RQContactCell.h"
#include "RQContactSearchBar.h"
#include "RQIndexPath.h"
#include "RQLoadContactController.h"
#include "RQMyCenterViewController.h"
#include "RQNationalityController.h"
#include "RQPersonHeadView.h"
#include "RQProgressHUB.h"
#include "RQScreenRegistry.h"
#include "RQTableView.h"
#include "TestSupport.h"
#include "TravellerDelay.h"
#include "UserInfo.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>

using tvx::test::waitUntil;

namespace {

class PeopleJourney : public E2EApplication
{
protected:
    void SetUp() override
    {
        E2EApplication::SetUp();
        TravellerDelay::setScale(0);
    }

    void TearDown() override
    {
        TravellerDelay::setScale(1);
        E2EApplication::TearDown();
    }

    // Signs in through "我的" and its header; ends on the signed-in personal centre.
    RQMyCenterViewController *signInFromTheCentre()
    {
        startApplication();
        swipeThroughIntro();
        tap(home()->bottomView()->woDeBtn());
        EXPECT_TRUE(waitUntil([&] { return stack() == QStringList({"homePage", "myCenter"}); }));
        auto *centre = qobject_cast<RQMyCenterViewController *>(topScreen());
        if (!centre)
            return nullptr;
        tap(centre->headView()->actionBtn());
        EXPECT_TRUE(waitUntil([&] { return stack() == QStringList({"homePage", "myCenter", "login"}); }));
        signInOnLoginScreen(QStringLiteral("demo"), QStringLiteral("demo123"));
        EXPECT_TRUE(waitUntil([&] { return stack() == QStringList({"homePage", "myCenter"}); }));
        RQProgressHUB::dismiss();
        return centre;
    }

    BaseTableViewCell *centreRow(BaseTableViewController *screen, const QString &caption)
    {
        RQTableView *table = screen->tableView();
        for (int section = 0; section < table->numberOfSections(); ++section) {
            for (int index = 0; index < table->numberOfRowsInSection(section); ++index) {
                BaseTableViewCell *cell = table->cellForRowAtIndexPath(RQIndexPath::indexPathForRow(index, section));
                auto *label = cell ? cell->findChild<QLabel *>(QStringLiteral("headLabel")) : nullptr;
                if (label && label->text() == caption)
                    return cell;
            }
        }
        ADD_FAILURE() << "no row " << caption.toStdString();
        return nullptr;
    }

    template<class Screen>
    Screen *openByName(const QString &name, const QVariantMap &arguments = {})
    {
        EXPECT_TRUE(RQScreenRegistry::pushScreen(navigation(), name, arguments));
        EXPECT_TRUE(waitUntil([this] { return qobject_cast<Screen *>(topScreen()) != nullptr; }));
        return qobject_cast<Screen *>(topScreen());
    }

    static RQContactCell *contactRow(RQChooseContactViewController *chooser, int row)
    {
        return qobject_cast<RQContactCell *>(chooser->tableView()->cellForRowAtIndexPath(RQIndexPath::indexPathForRow(row, 0)));
    }
};

TEST_F(PeopleJourney, SwitchingDepartmentFromTheCentreCarriesItOnEveryRequest)
{
    RQMyCenterViewController *centre = signInFromTheCentre();
    ASSERT_TRUE(centre);
    tap(centreRow(centre, QStringLiteral("切换部门")));
    ASSERT_TRUE(waitUntil([this] { return qobject_cast<RQChangeDepartViewController *>(topScreen()) != nullptr; }));
    auto *departments = qobject_cast<RQChangeDepartViewController *>(topScreen());
    auto *marketing = qobject_cast<RQChangeDepartCell *>(departments->tableView()->cellForRowAtIndexPath(RQIndexPath::indexPathForRow(1, 0)));
    ASSERT_TRUE(marketing);
    EXPECT_EQ(marketing->headLabel()->text(), QStringLiteral("托维克斯演示集团-市场部"));

    // Setting the default moves its tag.
    departments->swippableTableViewCellDidTriggerRightUtilityButtonWithIndex(marketing, 0);
    ASSERT_TRUE(waitUntil([departments] {
        auto *row = qobject_cast<RQChangeDepartCell *>(departments->tableView()->cellForRowAtIndexPath(RQIndexPath::indexPathForRow(1, 0)));
        return row && row->statusLabel()->isVisible();
    }));

    tap(departments->tableView()->cellForRowAtIndexPath(RQIndexPath::indexPathForRow(1, 0)));
    ASSERT_TRUE(waitUntil([this] { return stack() == QStringList({"homePage", "myCenter"}); }));
    EXPECT_EQ(UserInfo::userInfo()->depatementId, QStringLiteral("TVX-D102"));
    backend().clearRequests();
    // The next request of the application carries the department.
    auto *chooser = openByName<RQChooseContactViewController>(RQChooseContactViewController::kScreenName,
                                                               {{QStringLiteral("chooseType"), 1}, {QStringLiteral("maxSelectedCount"), 3}});
    ASSERT_TRUE(chooser);
    ASSERT_TRUE(waitUntil([this] { return backend().requestCount(QStringLiteral("queryFlightPersonsInfoApp")) > 0; }));
    EXPECT_EQ(backend().lastRequest(QStringLiteral("queryFlightPersonsInfoApp")).field(QStringLiteral("depatementId")),
              QStringLiteral("TVX-D102"));
}

TEST_F(PeopleJourney, PassengersAreChosenAndAContactIsAddedByHand)
{
    ASSERT_TRUE(signInFromTheCentre());
    QVariantList handedBack;
    const std::function<void(const QVariantList &)> block = [&handedBack](const QVariantList &people) { handedBack = people; };
    auto *chooser = openByName<RQChooseContactViewController>(
        RQChooseContactViewController::kScreenName,
        {{QStringLiteral("chooseType"), 1}, {QStringLiteral("maxSelectedCount"), 3}, {QStringLiteral("selectBlock"), QVariant::fromValue(block)}});
    ASSERT_TRUE(chooser);
    ASSERT_TRUE(waitUntil([chooser] { return chooser->dataSource().dataList.size() == 15; }));
    QApplication::processEvents();
    for (int row : {1, 2, 3})
        tap(contactRow(chooser, row));
    tap(contactRow(chooser, 4));
    EXPECT_EQ(hudText(), QStringLiteral("一次常用乘机最多添加3人"));

    // A search for a surname narrows the company.
    tapAndType(chooser->searchBar()->searchField(), QStringLiteral("王"));
    tvx::test::pressKeyInFocus(Qt::Key_Return);
    ASSERT_TRUE(waitUntil([chooser] {
        return !chooser->dataSource().dataList.isEmpty() && chooser->dataSource().dataList.first().name.startsWith(QStringLiteral("王"));
    }));

    // A contact entered by hand.
    tap(chooser->rightBarButton());
    ASSERT_TRUE(waitUntil([this] { return qobject_cast<RQAddContactViewController *>(topScreen()) != nullptr; }));
    auto *form = qobject_cast<RQAddContactViewController *>(topScreen());
    EXPECT_EQ(form->title(), QStringLiteral("添加乘机人"));
    tapAndType(form->fieldOfRow(0), QStringLiteral("欧阳·娜娜"));
    tapAndType(form->fieldOfRow(1), QStringLiteral("16612345678"));
    tapAndType(form->fieldOfRow(3), QStringLiteral("110101199003071233"));
    tap(qobject_cast<BottomButtonView *>(form->tableView()->tableFooterView())->button());
    ASSERT_TRUE(waitUntil([] { return hudText() == QStringLiteral("添加成功"); }));
    ASSERT_TRUE(waitUntil([this, chooser] { return topScreen() == chooser; }));

    auto *confirm = qobject_cast<BottomButtonView *>(chooser->bottomView());
    ASSERT_TRUE(confirm);
    tap(confirm->button());
    ASSERT_EQ(handedBack.size(), 3);
}

TEST_F(PeopleJourney, TheAddressBookAndTheNationalitiesAnswerTheirOpeners)
{
    ASSERT_TRUE(signInFromTheCentre());
    RQAddressBook::setFilePath(QStringLiteral(TVX_SOURCE_DIR "/demo-server/fixtures/people/contacts.vcf"));
    QString name;
    QString number;
    const RQLoadContactController::SelectBlock picked = [&](const QString &n, const QString &t) {
        name = n;
        number = t;
    };
    auto *book = openByName<RQLoadContactController>(RQLoadContactController::kScreenName,
                                                     {{QStringLiteral("selectBlock"), QVariant::fromValue(picked)}});
    ASSERT_TRUE(book);
    ASSERT_TRUE(waitUntil([book] { return book->hasRead(); }));
    QStringList letters;
    for (const auto &section : book->userSource())
        letters << section.letter;
    EXPECT_EQ(letters.first(), QStringLiteral("A"));
    EXPECT_EQ(letters.last(), QStringLiteral("#"));
    const int zhang = int(letters.indexOf(QStringLiteral("Z")));
    ASSERT_GE(zhang, 0);
    QApplication::processEvents();
    BaseTableViewCell *row = book->tableView()->cellForRowAtIndexPath(RQIndexPath::indexPathForRow(0, zhang));
    ASSERT_TRUE(row);
    book->tableView()->ensureWidgetVisible(row);
    QApplication::processEvents();
    tap(row);
    EXPECT_FALSE(name.isEmpty());
    EXPECT_FALSE(number.contains(QLatin1Char('-')));

    QVariantMap chosen;
    const std::function<void(const QVariantMap &)> chosenBlock = [&chosen](const QVariantMap &entry) { chosen = entry; };
    auto *nationalities = openByName<RQNationalityController>(RQNationalityController::kScreenName,
                                                              {{QStringLiteral("selectBlock"), QVariant::fromValue(chosenBlock)}});
    ASSERT_TRUE(nationalities);
    ASSERT_TRUE(waitUntil([nationalities] { return !nationalities->groupList().dataList.isEmpty(); }));
    tapAndType(nationalities->searchBar()->searchField(), QStringLiteral("mg"));
    ASSERT_TRUE(waitUntil([nationalities] { return nationalities->mode() == RQNationalityController::SearchMode; }));
    QApplication::processEvents();
    const RQNationalityGroup found = nationalities->searchGroup();
    int america = -1;
    for (int i = 0; i < found.dataList.size(); ++i) {
        if (found.dataList.at(i).name == QStringLiteral("美国"))
            america = i;
    }
    ASSERT_GE(america, 0);
    tap(nationalities->tableView()->cellForRowAtIndexPath(RQIndexPath::indexPathForRow(america, 0)));
    EXPECT_EQ(chosen.value(QStringLiteral("code")).toString(), QStringLiteral("US"));
}

} // namespace
