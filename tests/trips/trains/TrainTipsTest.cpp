/*
 * Tests the ticket rules page and the footer with the ticket notes. For the page, a link text is
 * turned into an address or rejected according to the scheme it starts with, and the screen keeps
 * the text it was given. For the footer, the button passes its click on to a handler if one is
 * set.
 */
#include "RQTrainTipsBottomView.h"
#include "RQTrainTipsViewController.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

TEST(TrainRulesPage, AddressIsJudgedByItsOwnScheme)
{
    struct Case {
        const char *link;
        // No value means the link is refused and nothing is loaded.
        std::optional<QString> loads;
    };
    // A link without a scheme gets http in front, and a colon before a port number does not count
    // as a scheme. An upper-case scheme is accepted and comes back in lower case. Other schemes
    // and an empty text are refused.
    const Case cases[] = {
        {"a.b/c", QStringLiteral("http://a.b/c")},
        {"www.12306.cn/mormhweb/", QStringLiteral("http://www.12306.cn/mormhweb/")},
        {"127.0.0.1:8080/rules/G101.html", QStringLiteral("http://127.0.0.1:8080/rules/G101.html")},
        {"http://a.b/c", QStringLiteral("http://a.b/c")},
        {"https://a.b/c?x=1", QStringLiteral("https://a.b/c?x=1")},
        {"HTTPS://a.b/c", QStringLiteral("https://a.b/c")},
        // Text that merely contains an http address is not one.
        {"file:///x?http://", std::nullopt},
        {"javascript:alert('https://')", std::nullopt},
        {"ftp://a.b/c", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case &c : cases) {
        const auto url = RQTrainTipsViewController::ruleUrlWithString(QString::fromUtf8(c.link));
        if (c.loads) {
            ASSERT_TRUE(url) << c.link;
            EXPECT_EQ(url->toString(), *c.loads) << c.link;
        } else {
            EXPECT_FALSE(url) << c.link;
        }
    }
}

TEST(TrainRulesPage, TitleIsTheTicketRules)
{
    RQTrainTipsViewController screen;
    screen.setUrlString(QStringLiteral("a.b/c"));
    EXPECT_EQ(screen.title(), QStringLiteral("取票、退改签说明"));
    EXPECT_EQ(screen.urlString(), QStringLiteral("a.b/c"));
}

TEST(TrainTipsFooter, ShowsBothNotesAndCallsItsHandlerOnlyWhenSet)
{
    RQTrainTipsBottomView footer;
    footer.show();
    EXPECT_EQ(footer.tipsLabel()->text(), QStringLiteral("火车票无法保证100%出票，如出票失败将在通知中心进行通知，请您谅解。\n"
                                                         "卧铺出票随机分配，预先按下铺票价扣除，出票后按实际票价退还差额。"));
    QTest::mouseClick(footer.button(), Qt::LeftButton); // no handler: nothing happens
    int calls = 0;
    // Setting the handler after the first click shows that the earlier click was not kept for
    // later: the count ends at 1, not 2.
    footer.setBlock([&calls](QPushButton *) { ++calls; });
    QTest::mouseClick(footer.button(), Qt::LeftButton);
    EXPECT_EQ(calls, 1);
}

} // namespace
