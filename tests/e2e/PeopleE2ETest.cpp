// People in the running application: the departments of the personal centre, the colleague a
// standing delegation goes to, and the nationality of the personal settings, each reached by
// taps from the home page.
#include "AddDelegationController.h"
#include "BaseNavigationController.h"
#include "BottomButtonView.h"
#include "DemoBackend.h"
#include "E2EApplication.h"
#include "HomePageController.h"
#include "MultipleOptionsView.h"
#include "QrnSelectDatePicker.h"
#include "QrnSelectPickerView.h"
#include "RQBaseButton.h"
#include "RQChangeDepartCell.h"
#include "RQChangeDepartViewController.h"
#include "RQChooseContactViewController.h"
#include "RQContactCell.h"
#include "RQContactSearchBar.h"
#include "RQIndexPath.h"
#include "RQMultipleOptionsController.h"
#include "RQMyCenterViewController.h"
#include "RQNationalityController.h"
#include "RQOptionPanelRows.h"
#include "RQPersonHeadView.h"
#include "RQPersonSettingCell.h"
#include "RQPersonSettingViewController.h"
#include "RQProgressHUB.h"
#include "RQTableView.h"
#include "RQTaskDelegationController.h"
#include "TestScreenshot.h"
#include "TestSupport.h"
#include "TravellerDelay.h"
#include "UserInfo.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using tvx::test::waitUntil;

namespace {

// Runs three user journeys with taps and typing, and compares what the screens show with the
// requests the demo backend recorded. The fixture sets the traveller delay scale to zero, and its
// helpers carry the steps of the delegation form: opening the chooser, reading a row's value and
// confirming a date sheet. Screens and replies arrive some time after the tap that causes them, so
// a journey waits for a screen, a stack or a filled list before it acts on it. Cells are looked up
// again after a change, because a table may replace them when it reloads.
class PeopleJourney : public E2EApplication
{
protected:
    void SetUp() override
    {
        E2EApplication::SetUp();
        // The scale is set through a static call and so outlives this fixture object; TearDown has
        // to put it back.
        TravellerDelay::setScale(0);
    }

    void TearDown() override
    {
        // Returns the scale to 1, not to a remembered earlier value, so that tests run later in
        // the same process do not inherit zero.
        TravellerDelay::setScale(1);
        E2EApplication::TearDown();
    }

    // From the home page: "任务委托" among the managed modules, its add button, and the form's
    // first row, which opens the chooser of all colleagues.
    RQChooseContactViewController *openDelegateChooser()
    {
        tapManagedModule(5);
        RQTaskDelegationController *list = nullptr;
        // The helper returns a pointer, and the ASSERT macros work only in functions returning
        // void. It therefore records the failure with EXPECT and leaves by hand with null, which
        // callers must check.
        EXPECT_TRUE(waitUntil([&] { return (list = qobject_cast<RQTaskDelegationController *>(topScreen())) != nullptr; }));
        if (!list)
            return nullptr;
        // A progress notice still standing over the list could take the tap meant for the add
        // button.
        RQProgressHUB::dismiss();
        tap(list->rightBarButton());
        AddDelegationController *form = nullptr;
        EXPECT_TRUE(waitUntil([&] { return (form = qobject_cast<AddDelegationController *>(topScreen())) != nullptr; }));
        if (!form)
            return nullptr;
        tapRow(form, 0);
        RQChooseContactViewController *chooser = nullptr;
        EXPECT_TRUE(waitUntil([&] { return (chooser = qobject_cast<RQChooseContactViewController *>(topScreen())) != nullptr; }));
        if (chooser) {
            // If no colleagues arrive, the failure is recorded but the chooser is still returned,
            // so a non-null result does not prove that there are rows.
            EXPECT_TRUE(waitUntil([chooser] { return !chooser->dataSource().dataList.isEmpty(); }));
        }
        // Runs the events queued when the colleagues arrived, giving the table a chance to lay out
        // its rows before a caller taps one.
        QApplication::processEvents();
        return chooser;
    }

    // Reads the text a row shows in section 0. A row without a cell, or a cell without the value
    // label, gives an empty string, so a comparison with expected text fails instead of crashing.
    static QString formValue(AddDelegationController *form, int row)
    {
        BaseTableViewCell *cell = form->tableView()->cellForRowAtIndexPath(RQIndexPath::indexPathForRow(row, 0));
        auto *value = cell ? cell->findChild<QLabel *>(QStringLiteral("delegationRowValue")) : nullptr;
        return value ? value->text() : QString();
    }

    // The date sheet the form opened, confirmed as it opens.
    void confirmDateSheet()
    {
        QrnSelectDatePicker *sheet = nullptr;
        ASSERT_TRUE(waitUntil([&] {
            // Looks for a visible sheet rather than the first one found, since the sheet of an
            // earlier row may still exist hidden under the window.
            for (QrnSelectDatePicker *shown : window()->findChildren<QrnSelectDatePicker *>()) {
                if (shown->isVisible())
                    sheet = shown;
            }
            return sheet != nullptr;
        }));
        tap(sheet->pickerView()->confirmBtn());
        // Waits until no date sheet is visible, so that the next row tap cannot land on one that
        // is still closing. A failed ASSERT here leaves only this helper; the caller's wait for
        // the row's content then fails in turn.
        ASSERT_TRUE(waitUntil([&] {
            for (QrnSelectDatePicker *shown : window()->findChildren<QrnSelectDatePicker *>()) {
                if (shown->isVisible())
                    return false;
            }
            return true;
        }));
    }
};

TEST_F(PeopleJourney, SwitchingDepartmentFromTheCentreCarriesItOnEveryRequest)
{
    RQMyCenterViewController *centre = signInThroughTheCentre();
    ASSERT_TRUE(centre);
    tap(rowCaptioned(centre, QStringLiteral("切换部门")));
    ASSERT_TRUE(waitUntil([this] { return qobject_cast<RQChangeDepartViewController *>(topScreen()) != nullptr; }));
    auto *departments = qobject_cast<RQChangeDepartViewController *>(topScreen());
    // Rows count from 0, so this is the second department of the list.
    auto *marketing = qobject_cast<RQChangeDepartCell *>(departments->tableView()->cellForRowAtIndexPath(RQIndexPath::indexPathForRow(1, 0)));
    ASSERT_TRUE(marketing);
    EXPECT_EQ(marketing->headLabel()->text(), QStringLiteral("托维克斯演示集团-市场部"));

    // Setting the default moves its tag.
    departments->swippableTableViewCellDidTriggerRightUtilityButtonWithIndex(marketing, 0);
    // Fetches the cell on each poll, because setting the default may reload the table and leave
    // the earlier pointer out of date.
    ASSERT_TRUE(waitUntil([departments] {
        auto *row = qobject_cast<RQChangeDepartCell *>(departments->tableView()->cellForRowAtIndexPath(RQIndexPath::indexPathForRow(1, 0)));
        return row && row->statusLabel()->isVisible();
    }));

    // A tap on the row itself makes the switch, whereas the swipe button above only set the
    // default.
    tap(departments->tableView()->cellForRowAtIndexPath(RQIndexPath::indexPathForRow(1, 0)));
    ASSERT_TRUE(waitUntil([this] { return stack() == QStringList({"homePage", "myCenter"}); }));
    // The reply's text, over the centre the switch went back to.
    EXPECT_TRUE(waitUntil([] { return hudText() == QStringLiteral("切换成功"); })) << hudText().toStdString();
    EXPECT_EQ(UserInfo::userInfo()->depatementId, QStringLiteral("TVX-D102"));
    // The travel standards go by the new department's rank.
    EXPECT_EQ(UserInfo::userInfo()->rank, QStringLiteral("R04"));
    RQProgressHUB::dismiss();
    // Empties the backend's record, so that the request found below must have been sent after the
    // switch and its department id cannot come from an earlier one.
    backend().clearRequests();
    // The next request of the application carries the department: the colleagues of a new
    // delegation.
    tapBack();
    // openDelegateChooser starts from the home page's modules, so the centre has to be gone first.
    ASSERT_TRUE(waitUntil([this] { return stack() == QStringList({"homePage"}); }));
    ASSERT_TRUE(openDelegateChooser());
    ASSERT_TRUE(waitUntil([this] { return backend().requestCount(QStringLiteral("qryAllEmployees")) > 0; }));
    EXPECT_EQ(backend().lastRequest(QStringLiteral("qryAllEmployees")).field(QStringLiteral("depatementId")),
              QStringLiteral("TVX-D102"));
}

// A standing delegation made by taps: the chooser refuses the user, hands back a colleague, and
// the delegation goes out with the colleague's id.
TEST_F(PeopleJourney, ADelegationGoesToTheColleagueChosenInTheChooser)
{
    signInAndReturnHome();
    RQChooseContactViewController *chooser = openDelegateChooser();
    ASSERT_TRUE(chooser);
    EXPECT_EQ(chooser->title(), QStringLiteral("请选择被委托人"));
    EXPECT_EQ(backend().lastRequest(QStringLiteral("qryAllEmployees")).field(QStringLiteral("pageNum")), "1");
    const QList<PassengerEntity> &rows = chooser->dataSource().dataList;
    int own = -1;
    int colleague = -1;
    // Finds the user's own row and the first row that is someone else's. With the user in row 0
    // this gives own 0 and colleague 1; with the user in row 2 it gives 2 and 0. Both must be
    // found, or one half of the journey could not be tried.
    for (int i = 0; i < rows.size(); ++i) {
        if (rows.at(i).empid == UserInfo::userInfo()->employeeId)
            own = i;
        else if (colleague < 0)
            colleague = i;
    }
    ASSERT_GE(own, 0);
    ASSERT_GE(colleague, 0);
    // Taken as a copy, because its name and ID are still compared after the chooser has closed.
    const PassengerEntity delegate = rows.at(colleague);
    tvx::test::saveScreenshot(window(), QStringLiteral("travellers-delegate-chooser.png"));
    tapRow(chooser, own);
    // Read without waiting: the refusal has to be on screen by the time the tap returns, and the
    // chooser has to stay on top.
    EXPECT_EQ(hudText(), QStringLiteral("不能委托给自己,请重新选择"));
    EXPECT_EQ(topScreen(), chooser);
    RQProgressHUB::dismiss();
    tapRow(chooser, colleague);
    AddDelegationController *form = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (form = qobject_cast<AddDelegationController *>(topScreen())) != nullptr; }));
    QApplication::processEvents();
    EXPECT_EQ(formValue(form, 0), delegate.name);

    // Both kinds, today to today, and one bill type.
    tapRow(form, 1);
    MultipleOptionsView *kinds = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (kinds = newestShown<MultipleOptionsView>(window())) != nullptr; }));
    // Ticks both options before confirming. The row then shows the two captions joined by "、", and
    // the request further down carries them as the codes [001,002].
    tap(kinds->panelRows()->rows().at(0));
    tap(kinds->panelRows()->rows().at(1));
    tap(kinds->panelRows()->confirmButton());
    ASSERT_TRUE(waitUntil([&] { return formValue(form, 1) == QStringLiteral("单据创建、单据审批"); }));
    tapRow(form, 2);
    confirmDateSheet();
    // Checks the form's entity instead of a label; the type numbers 2 and 3 match the rows of the
    // two dates.
    ASSERT_TRUE(waitUntil([&] { return !form->entity().contentWithType(2).isEmpty(); }));
    tapRow(form, 3);
    confirmDateSheet();
    ASSERT_TRUE(waitUntil([&] { return !form->entity().contentWithType(3).isEmpty(); }));
    tapRow(form, 4);
    RQMultipleOptionsController *types = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (types = qobject_cast<RQMultipleOptionsController *>(topScreen())) != nullptr; }));
    // Row 1 is tapped next, so the list needs at least two entries.
    ASSERT_TRUE(waitUntil([&] { return types->dataSource().dataList.size() > 1; }));
    QApplication::processEvents();
    tapRow(types, 1);
    ASSERT_EQ(types->selectedArray().size(), 1);
    // Keeps the chosen name before confirming, since the options screen is left by that tap and
    // the form's row is compared with it afterwards.
    const QString typeName = types->selectedArray().first().name;
    tap(types->confirmButton());
    // Compares with the same form object: a newly created form would not hold the values entered
    // so far.
    ASSERT_TRUE(waitUntil([&] { return topScreen() == form; }));
    QApplication::processEvents();
    EXPECT_EQ(formValue(form, 4), typeName);
    tvx::test::saveScreenshot(window(), QStringLiteral("approvals-delegation-form.png"));

    auto *footer = form->tableView()->tableFooterView();
    ASSERT_TRUE(footer);
    auto *confirm = footer->findChild<QAbstractButton *>();
    ASSERT_TRUE(confirm);
    tap(confirm);
    ASSERT_TRUE(waitUntil([&] { return backend().requestCount(QStringLiteral("setAutoDelegateProcess")) == 1; }));
    const DemoRequestRecord sent = backend().lastRequest(QStringLiteral("setAutoDelegateProcess"));
    // The delegate goes out under ID, which is a different field from the empid used above to
    // recognise the user's own row.
    EXPECT_EQ(sent.field(QStringLiteral("attorney")), delegate.ID);
    EXPECT_EQ(sent.field(QStringLiteral("attorneyLabel")), delegate.name);
    EXPECT_EQ(sent.field(QStringLiteral("entrustType")), "[001,002]");
    // This first cast may give null while the form is still on top; the wait below sets the
    // pointer again.
    auto *list = qobject_cast<RQTaskDelegationController *>(topScreen());
    ASSERT_TRUE(waitUntil([&] { return (list = qobject_cast<RQTaskDelegationController *>(topScreen())) != nullptr; }));
    // In the list, attorney holds the colleague's name, while in the request the field of that
    // name held the ID. Finding it in the first entry shows that the list has taken in the new
    // delegation.
    ASSERT_TRUE(waitUntil([&] { return !list->dataSource().isEmpty() && list->dataSource().first().attorney == delegate.name; }));
}

TEST_F(PeopleJourney, TheNationalityOfThePersonalSettingsIsChosenBySearch)
{
    RQMyCenterViewController *centre = signInThroughTheCentre();
    ASSERT_TRUE(centre);
    tap(centre->headView()->actionBtn());
    ASSERT_TRUE(waitUntil([&] { return stack() == QStringList({"homePage", "myCenter", "personSetting"}); }));
    auto *settings = qobject_cast<RQPersonSettingViewController *>(topScreen());
    ASSERT_TRUE(settings);
    tap(rowCaptioned(settings, QStringLiteral("国籍")));
    RQNationalityController *nationalities = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (nationalities = qobject_cast<RQNationalityController *>(topScreen())) != nullptr; }));
    EXPECT_EQ(nationalities->title(), QStringLiteral("选择国籍"));
    ASSERT_TRUE(waitUntil([nationalities] { return !nationalities->groupList().dataList.isEmpty(); }));
    // The letters are the pinyin initials of 美国 (mei guo), so the search is tried with something
    // other than the name itself.
    tapAndType(nationalities->searchBar()->searchField(), QStringLiteral("mg"));
    ASSERT_TRUE(waitUntil([nationalities] { return nationalities->mode() == RQNationalityController::SearchMode; }));
    QApplication::processEvents();
    const RQNationalityGroup found = nationalities->searchGroup();
    // The letters may match several countries, so the row is found by name. The index within the
    // search group serves as the table row to tap.
    int america = -1;
    for (int i = 0; i < found.dataList.size(); ++i) {
        if (found.dataList.at(i).name == QStringLiteral("美国"))
            america = i;
    }
    ASSERT_GE(america, 0);
    tapRow(nationalities, america);
    ASSERT_TRUE(waitUntil([&] { return topScreen() == settings; }));
    ASSERT_TRUE(waitUntil([&] { return backend().requestCount(QStringLiteral("updateUserInfoApp")) == 1; }));
    const DemoRequestRecord sent = backend().lastRequest(QStringLiteral("updateUserInfoApp"));
    EXPECT_EQ(sent.field(QStringLiteral("nationalityKey")), "US");
    EXPECT_EQ(sent.field(QStringLiteral("nationality")), "美国");
    // The reply may reach the row after the request was recorded, so the cell is looked up and
    // read again until it shows the new value.
    ASSERT_TRUE(waitUntil([&] {
        auto *cell = qobject_cast<RQPersonSettingCell *>(rowCaptioned(settings, QStringLiteral("国籍")));
        return cell && cell->textField()->text() == QStringLiteral("美国");
    }));
}

} // namespace
