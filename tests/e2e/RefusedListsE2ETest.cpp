#include "BaseNavigationController.h"
#include "DemoEnvelope.h"
#include "E2EApplication.h"
#include "MYMessageViewController.h"
#include "MessageCenterViewController.h"
#include "RQBudgetDetailController.h"
#include "RQColumnInfo.h"
#include "RQContractDetailController.h"
#include "RQCopyTaskController.h"
#include "RQOrderListViewController.h"
#include "RQProgressHUB.h"
#include "RQRelationContractController.h"
#include "RQRelationPayPlanController.h"
#include "RQWarningView.h"
#include "TestSupport.h"

#include <functional>

using tvx::test::waitUntil;

namespace {

class RefusedLists : public E2EApplication
{
protected:
    static RQColumnInfo field(const QString &column)
    {
        RQColumnInfo info;
        info.dbColumn = column;
        info.fieldName = QStringLiteral("合同");
        info.billId = QStringLiteral("B-99");
        info.contractId = QStringLiteral("HT00003");
        return info;
    }
};

// A list the server refuses shows its no-data picture, which says nothing of its own: the reason
// is the server's text in the notice. The budget detail alone stays silent: it shows only its
// empty state.
TEST_F(RefusedLists, ARefusedListSaysWhyInTheNotice)
{
    signInAndReturnHome();
    ASSERT_TRUE(waitUntil([&] { return stack() == QStringList({"homePage"}); }));
    const struct {
        const char *name;
        const char *action;
        std::function<BaseTableViewController *()> make;
        bool saysWhy;
    } rows[] = {
        {"unread messages", "queryUserNoticeApp", [] { return new MessageCenterViewController(0); }, true},
        {"my messages", "queryUserNoticeMessage", [] { return new MYMessageViewController(); }, true},
        {"copy-to tasks", "queryCopyOfApprovalListApp", [] { return new RQCopyTaskController(); }, true},
        {"flight orders", "queryOrderListApp", [] { return new RQOrderListViewController(1); }, true},
        {"pay plans", "searchFieldDataApp",
         [] { return new RQRelationPayPlanController(field(QStringLiteral("payment_planecode"))); }, true},
        {"contracts", "searchFieldDataApp",
         [] { return new RQRelationContractController(field(QStringLiteral("detail_contract"))); }, true},
        {"contract detail", "editContractApp", [] { return new RQContractDetailController(QStringLiteral("HT00012")); }, true},
        {"budget detail", "queryBudgetApp",
         [] { return new RQBudgetDetailController(QStringLiteral("A202406000118"), QStringLiteral("2024-06-01")); }, false},
    };
    const QString reason = QStringLiteral("系统繁忙");
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        RQProgressHUB::dismiss();
        backend().clearScriptedReplies();
        backend().scriptReply(QString::fromLatin1(row.action), DemoEnvelope::failure(QStringLiteral("SYS0001"), reason));
        BaseTableViewController *screen = row.make();
        navigation()->pushViewController(screen, false);
        ASSERT_TRUE(waitUntil([&] { return topScreen() == screen; }));
        ASSERT_TRUE(waitUntil([&] {
            return backend().requestCount(QString::fromLatin1(row.action)) > 0 && screen->warningView()
                && screen->warningView()->isVisible()
                && screen->warningView()->currentLoadingState() == RQWarningView::NoData;
        }));
        EXPECT_EQ(screen->warningView()->errorLabel()->text(), QString());
        if (row.saysWhy) {
            EXPECT_TRUE(waitUntil([&] { return hudText() == reason; })) << hudText().toStdString();
        } else {
            ASSERT_TRUE(waitUntil([] { return !RQProgressHUB::isVisible(); }));
            EXPECT_EQ(hudText(), QString());
        }
        navigation()->popViewControllerAnimated(false);
        ASSERT_TRUE(waitUntil([&] { return stack() == QStringList({"homePage"}); }));
        backend().clearRequests();
    }
    backend().clearScriptedReplies();
}

} // namespace
