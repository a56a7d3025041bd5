/*
 * Runs a table of action names through RQServerAction::accepted and compares what comes back with
 * the bare action each row expects. A null expectation stands for an empty optional, so one loop
 * covers both accepted and refused names.
 */
#include "RQServerAction.h"

#include <gtest/gtest.h>

namespace {

struct ServerActionCase {
    const char *named;
    // The form decides whether a slash may appear: the path bill/queryPayee passes as PathName and
    // is refused as PlainName.
    RQServerAction::Form form;
    const char *expected; // nullptr: refused
};

} // namespace

TEST(RQServerActionTest, AcceptsOnlyBareActionsOnTheGateway)
{
    using F = RQServerAction;
    // Only one suffix comes off: queryBill.app gives queryBill, while queryBill.app.app is refused
    // instead of being cut twice.
    const ServerActionCase cases[] = {
        {"searchFieldDataApp", F::PathName, "searchFieldDataApp"},
        {"queryBill.ajax", F::PathName, "queryBill"},
        {"queryBill.app", F::PlainName, "queryBill"},
        {"bill/queryPayee.ajax", F::PathName, "bill/queryPayee"},
        {"bill/queryPayee", F::PlainName, nullptr},
        {"queryBill.app.app", F::PathName, nullptr},
        {"http://evil.example/steal", F::PathName, nullptr},
        {"//evil.example/x", F::PathName, nullptr},
        {"../admin/drop", F::PathName, nullptr},
        {"a/../b", F::PathName, nullptr},
        {"query?x=1", F::PathName, nullptr},
        {"/rooted", F::PathName, nullptr},
        {"", F::PathName, nullptr},
        {".app", F::PathName, nullptr},
    };
    for (const ServerActionCase &item : cases) {
        const std::optional<QString> accepted = RQServerAction::accepted(QString::fromUtf8(item.named), item.form);
        if (!item.expected) {
            EXPECT_FALSE(accepted.has_value()) << item.named;
        } else {
            // ASSERT leaves the test here, because the next line dereferences the optional.
            ASSERT_TRUE(accepted.has_value()) << item.named;
            EXPECT_EQ(*accepted, QString::fromUtf8(item.expected)) << item.named;
        }
    }
}
