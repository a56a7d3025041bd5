#include "RQBillScreenRoute.h"
#include "RQScreenRegistry.h"

#include <gtest/gtest.h>

TEST(RQBillScreenRoute, AFieldListBillWithItsNumberOpensOnTheFieldListScreen)
{
    const QVariantMap templateArguments{{QStringLiteral("billId"), QStringLiteral("M0001")},
                                        {QStringLiteral("pageStatus"), QStringLiteral("flowTask")}};
    struct Case
    {
        const char *formKind;
        const char *billNumber;
        bool fieldList;
    };
    const Case cases[] = {
        {"fieldList", "BX001", true},
        {"FIELDLIST", "BX001", true},
        // Without a number the field-list screen could only start a new bill.
        {"fieldList", "", false},
        {"", "BX001", false},
        {"template", "BX001", false},
    };
    for (const Case &item : cases) {
        const RQBillScreenRoute route =
            RQBillScreenRoute::route(QString::fromLatin1(item.formKind), templateArguments, QString::fromLatin1(item.billNumber),
                                     QStringLiteral("BI005"), QStringLiteral("日常报销单"), 3);
        SCOPED_TRACE(std::string(item.formKind) + "/" + item.billNumber);
        if (!item.fieldList) {
            EXPECT_EQ(route.screenName, RQScreenRegistry::kBill);
            EXPECT_EQ(route.arguments, templateArguments);
            continue;
        }
        EXPECT_EQ(route.screenName, RQScreenRegistry::kBillReimbursement);
        EXPECT_EQ(route.arguments.value(QStringLiteral("billNumber")).toString(), QStringLiteral("BX001"));
        // The field-list screen loads the bill's form by its type.
        EXPECT_EQ(route.arguments.value(QStringLiteral("billId")).toString(), QStringLiteral("BI005"));
        EXPECT_EQ(route.arguments.value(QStringLiteral("billName")).toString(), QStringLiteral("日常报销单"));
        EXPECT_EQ(route.arguments.value(QStringLiteral("mode")).toLongLong(), 3);
    }
}

TEST(RQBillScreenRoute, ANewBillOfAFieldListTypeStartsOnTheFieldListScreenOfItsClassification)
{
    const QVariantMap templateArguments{{QStringLiteral("billInfoId"), QStringLiteral("BI002")},
                                        {QStringLiteral("pageStatus"), QStringLiteral("billIn")}};
    struct Case
    {
        const char *formKind;
        const char *classify;
        const char *screen;
        int billType;  // of the field-list screen
    };
    const Case cases[] = {
        {"", "1", "template", 0},
        {"template", "2", "template", 0},
        {"fieldList", "1", "fieldList", 1},
        {"fieldList", "2", "fieldList", 2},
        {"fieldList", "", "fieldList", 2},
    };
    for (const Case &item : cases) {
        SCOPED_TRACE(std::string(item.formKind) + "/" + item.classify);
        const RQBillScreenRoute route = RQBillScreenRoute::newBillRoute(
            QString::fromLatin1(item.formKind), templateArguments, QString::fromLatin1(item.classify), QStringLiteral("会议费报销单"));
        if (QLatin1String(item.screen) == QLatin1String("template")) {
            EXPECT_EQ(route.screenName, RQScreenRegistry::kBill);
            EXPECT_EQ(route.arguments, templateArguments);
            continue;
        }
        EXPECT_EQ(route.screenName, RQScreenRegistry::kBillReimbursement);
        EXPECT_EQ(route.arguments.value(QStringLiteral("billType")).toInt(), item.billType);
        EXPECT_EQ(route.arguments.value(QStringLiteral("billTypeName")).toString(), QStringLiteral("会议费报销单"));
        EXPECT_FALSE(route.arguments.contains(QStringLiteral("billNumber")));
    }
}
