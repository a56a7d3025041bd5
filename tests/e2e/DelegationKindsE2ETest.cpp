#include "AddDelegationController.h"
#include "BaseTableViewCell.h"
#include "DemoBackend.h"
#include "E2EApplication.h"
#include "MultipleOptionsView.h"
#include "QrnSelectDatePicker.h"
#include "QrnSelectPickerView.h"
#include "RQBaseButton.h"
#include "RQChooseContactViewController.h"
#include "RQIndexPath.h"
#include "RQMultipleOptionsController.h"
#include "RQOptionPanelRows.h"
#include "RQProgressHUB.h"
#include "RQTableView.h"
#include "RQTaskDelegationCell.h"
#include "RQTaskDelegationController.h"
#include "TestScreenshot.h"
#include "TestSupport.h"
#include "UserInfo.h"

#include <QApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>

using tvx::test::waitUntil;

namespace {

class DelegationKindsJourney : public E2EApplication
{
protected:
    // The row of the new delegation form: its shown value.
    static QString formValue(AddDelegationController *form, int row)
    {
        BaseTableViewCell *cell = form->tableView()->cellForRowAtIndexPath(RQIndexPath::indexPathForRow(row, 0));
        auto *value = cell ? cell->findChild<QLabel *>(QStringLiteral("delegationRowValue")) : nullptr;
        return value ? value->text() : QString();
    }

    // The date sheet a day row opened, confirmed on the day it shows.
    void confirmDay(AddDelegationController *form, int row)
    {
        tapRow(form, row);
        QrnSelectDatePicker *sheet = nullptr;
        ASSERT_TRUE(waitUntil([&] { return (sheet = newestShown<QrnSelectDatePicker>(window())) != nullptr; }));
        tap(sheet->pickerView()->confirmBtn());
        ASSERT_TRUE(waitUntil([&] { return !form->entity().contentWithType(row).isEmpty(); }));
    }
};

// 任务委托 → 新增 → 委托类型: the kinds each on a readable row of their own, chosen approving
// first; the delegation goes out with the kinds in that order and the list names its kinds and
// bill types.
TEST_F(DelegationKindsJourney, KindsAreChosenOnTheirPopoverInTheOrderTapped)
{
    signInAndReturnHome();
    tapManagedModule(5);
    RQTaskDelegationController *list = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (list = qobject_cast<RQTaskDelegationController *>(topScreen())) != nullptr; }));
    RQProgressHUB::dismiss();
    tap(list->rightBarButton());
    AddDelegationController *form = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (form = qobject_cast<AddDelegationController *>(topScreen())) != nullptr; }));
    QApplication::processEvents();

    tapRow(form, 1);
    MultipleOptionsView *kinds = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (kinds = newestShown<MultipleOptionsView>(window())) != nullptr; }));
    RQOptionPanelRows *panel = kinds->panelRows();
    EXPECT_EQ(panel->titleLabel()->text(), QStringLiteral("委托类型"));
    ASSERT_EQ(panel->rows().size(), 2);
    const QStringList names{QStringLiteral("单据创建"), QStringLiteral("单据审批")};
    for (int i = 0; i < 2; ++i) {
        BaseTableViewCell *row = panel->rows().at(i);
        EXPECT_EQ(row->textLabel()->text(), names.at(i));
        // The whole name fits its row.
        EXPECT_LT(QFontMetrics(row->textLabel()->font()).horizontalAdvance(names.at(i)), row->width() / 2) << i;
        EXPECT_GE(row->height(), 40) << i;
    }
    tap(panel->rows().at(1));
    tap(panel->rows().at(0));
    tvx::test::saveScreenshot(window(), QStringLiteral("approvals-delegation-kinds.png"));
    tap(panel->confirmButton());
    ASSERT_TRUE(waitUntil([&] { return formValue(form, 1) == QStringLiteral("单据审批、单据创建"); })) << formValue(form, 1).toStdString();

    // The delegate: the first colleague the chooser lists.
    tapRow(form, 0);
    RQChooseContactViewController *chooser = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (chooser = qobject_cast<RQChooseContactViewController *>(topScreen())) != nullptr; }));
    ASSERT_TRUE(waitUntil([chooser] { return !chooser->dataSource().dataList.isEmpty(); }));
    QApplication::processEvents();
    int colleague = 0;
    while (colleague < chooser->dataSource().dataList.size()
           && chooser->dataSource().dataList.at(colleague).empid == UserInfo::userInfo()->employeeId)
        ++colleague;
    const QString delegate = chooser->dataSource().dataList.at(colleague).name;
    tapRow(chooser, colleague);
    ASSERT_TRUE(waitUntil([&] { return topScreen() == form; }));
    QApplication::processEvents();
    EXPECT_EQ(formValue(form, 0), delegate);

    ASSERT_NO_FATAL_FAILURE(confirmDay(form, 2));
    ASSERT_NO_FATAL_FAILURE(confirmDay(form, 3));

    // Two bill types from the chooser, by the names it shows.
    tapRow(form, 4);
    RQMultipleOptionsController *types = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (types = qobject_cast<RQMultipleOptionsController *>(topScreen())) != nullptr; }));
    ASSERT_TRUE(waitUntil([&] { return types->dataSource().dataList.size() > 2; }));
    QApplication::processEvents();
    QStringList chosenIds;
    for (const QString &name : {QStringLiteral("会议费报销单"), QStringLiteral("借款单")}) {
        int row = -1;
        const auto &options = types->dataSource().dataList;
        for (int i = 0; i < options.size(); ++i) {
            if (options.at(i).name == name && !options.at(i).isAll)
                row = i;
        }
        ASSERT_GE(row, 0) << name.toStdString();
        tapRow(types, row);
        chosenIds << options.at(row).ID;
    }
    tap(types->confirmButton());
    ASSERT_TRUE(waitUntil([&] { return topScreen() == form; }));
    QApplication::processEvents();
    EXPECT_EQ(formValue(form, 4), QStringLiteral("会议费报销单、借款单"));

    auto *confirm = form->tableView()->tableFooterView()->findChild<QAbstractButton *>();
    ASSERT_TRUE(confirm);
    tap(confirm);
    ASSERT_TRUE(waitUntil([&] { return backend().requestCount(QStringLiteral("setAutoDelegateProcess")) == 1; }));
    const DemoRequestRecord sent = backend().lastRequest(QStringLiteral("setAutoDelegateProcess"));
    EXPECT_EQ(sent.field(QStringLiteral("entrustType")), QStringLiteral("[002,001]"));
    EXPECT_EQ(sent.field(QStringLiteral("billType")), QStringLiteral("[%1]").arg(chosenIds.join(QLatin1Char(','))));

    // Back on the list, the new delegation names its kinds and its bill types.
    ASSERT_TRUE(waitUntil([&] { return (list = qobject_cast<RQTaskDelegationController *>(topScreen())) != nullptr; }));
    ASSERT_TRUE(waitUntil([&] { return !list->dataSource().isEmpty() && list->dataSource().first().attorney == delegate; }));
    QApplication::processEvents();
    auto *row = qobject_cast<RQTaskDelegationCell *>(list->tableView()->cellForRowAtIndexPath(RQIndexPath::indexPathForRow(0, 0)));
    ASSERT_TRUE(row);
    EXPECT_EQ(row->nameLabel()->text(), delegate);
    EXPECT_EQ(row->delegateTypeLabel()->text(), QStringLiteral("单据创建、单据审批"));
    EXPECT_EQ(row->billTypeLabel()->text(), QStringLiteral("会议费报销单、借款单"));
}

} // namespace
