#include "DemoSession.h"
#include "RQMessageEntity.h"
#include "RQMessageEntityList.h"
#include "TestSupport.h"
#include "UserMainPageData.h"

#include <QDateTime>
#include <QJsonObject>
#include <gtest/gtest.h>

using tvx::test::waitUntil;

namespace {

RQMessageEntity messageFrom(const char *json)
{
    RQMessageEntity message;
    message.mapJsonDictionary(tvx::test::parseJson(json).toObject());
    return message;
}

TEST(MessageRecord, PageModeFromTheLetterUnlessTheServerSentOne)
{
    const struct
    {
        const char *json;
        const char *pageStatus;
    } rows[] = {
        {R"({"notiType":"A","pageStatus":"billView"})", "billView"},
        {R"({"notiType":"A"})", "flowTask"},
        {R"({"notiType":"B"})", "flowTask"},
        {R"({"notiType":"C"})", "billView"},
        {R"({"notiType":"E"})", "billView"},
        {R"({"notiType":"U"})", "copyTask"},
        {R"({"notiType":"W"})", ""},
        {R"({"notiType":"Q"})", ""},
        {R"({})", ""},
    };
    for (const auto &row : rows)
        EXPECT_EQ(messageFrom(row.json).pageStatus, QString::fromLatin1(row.pageStatus)) << row.json;
}

TEST(MessageRecord, PredicatesAndTexts)
{
    RQMessageEntity check = messageFrom(R"({"notiType":"W","info":"发票查验通过，请查看"})");
    EXPECT_TRUE(check.isInvoiceCertificate());
    check.replaceLastText();
    EXPECT_EQ(check.info, QStringLiteral("发票查验通过"));
    check.replaceLastText();
    EXPECT_EQ(check.info, QStringLiteral("发票查验通过"));
    RQMessageEntity bill = messageFrom(R"({"notiType":"C","info":"单据已审批，请查看"})");
    bill.replaceLastText();
    EXPECT_EQ(bill.info, QStringLiteral("单据已审批，请查看"));

    EXPECT_FALSE(messageFrom(R"({"tmId":"T"})").isTripPlan());
    EXPECT_TRUE(messageFrom(R"({"tmId":"TM"})").isTripPlan());
    EXPECT_FALSE(messageFrom(R"({"notiType":"A"})").isShowDetail());
    EXPECT_TRUE(messageFrom(R"({"notiType":"C"})").isShowDetail());
    EXPECT_EQ(messageFrom(R"({"memo":"同意"})").stringMemo(), QStringLiteral("“同意”"));
    EXPECT_EQ(messageFrom(R"({"memo":""})").stringMemo(), QString());
}

TEST(MessageRecord, CreationTimeIsNormalisedOrLeftEmpty)
{
    const struct
    {
        const char *text;
        const char *stored;
    } rows[] = {
        {"2026-12-01 08:30:05", "2026-12-01 08:30:05"},
        {"20261201083005", "2026-12-01 08:30:05"},
        {"2026.12.01", "2026-12-01 00:00:00"},
        {"昨天下午", ""},
        {"", ""},
    };
    for (const auto &row : rows) {
        RQMessageEntity message;
        message.setCreateTime(QString::fromUtf8(row.text));
        EXPECT_EQ(message.createTime(), QString::fromUtf8(row.stored)) << row.text;
    }
}

TEST(MessageRecord, RemovingByIdTakesTheFirstMatchAndKeepsTheTotal)
{
    RQMessageEntityList list;
    list.setTotalCount(9);
    for (const char *id : {"M1", "M2", "M1"}) {
        RQMessageEntity message;
        message.ID = QString::fromLatin1(id);
        message.title = QString::number(list.dataList.size());
        list.dataList.append(message);
    }
    EXPECT_TRUE(list.removeMyInvoiceEntityById(QStringLiteral("M1")));
    ASSERT_EQ(list.dataList.size(), 2);
    EXPECT_EQ(list.dataList.at(0).ID, QStringLiteral("M2"));
    EXPECT_EQ(list.dataList.at(1).title, QStringLiteral("2"));
    EXPECT_EQ(list.totalCount(), 9u);
    EXPECT_FALSE(list.removeMyInvoiceEntityById(QStringLiteral("M7")));
}

TEST(MessageRecord, TaskOfAMessageDecidesWhetherTheUserMayApprove)
{
    DemoSession session;
    session.signIn();
    const struct
    {
        const char *json;
        bool canShenPi;
        bool boHui;
        bool huiQian;
    } rows[] = {
        {R"({"billTaskInfo":{"assignee":"TVX-E0001","billStatus":1}})", true, false, false},
        {R"({"billTaskInfo":{"assignee":"TVX-E0042,TVX-E0001","billStatus":1,"endorse":true}})", true, true, false},
        {R"({"billTaskInfo":{"assignee":"TVX-E0001","billStatus":1,"pattern":"1"}})", true, false, true},
        {R"({"billTaskInfo":{"assignee":"TVX-E0001","billStatus":1,"flag":"back"}})", false, false, false},
        {R"({"billTaskInfo":{"assignee":"TVX-E0001","billStatus":2}})", false, false, false},
        {R"({"billTaskInfo":{"assignee":"TVX-E0042","billStatus":1}})", false, false, false},
        {R"({})", false, false, false},
    };
    for (const auto &row : rows) {
        const RQMessageEntity message = messageFrom(row.json);
        EXPECT_EQ(message.canShenPi(), row.canShenPi) << row.json;
        EXPECT_EQ(message.isBoHui(), row.boHui) << row.json;
        EXPECT_EQ(message.isHuiQian(), row.huiQian) << row.json;
    }
    DemoSession::signOut();
}

class MessageRequestTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_session.isListening());
        m_session.signIn();
        UserMainPageData::notificationLoginOut();
    }
    void TearDown() override { DemoSession::signOut(); }

    DemoSession m_session;
};

TEST_F(MessageRequestTest, UnreadListSetsTheHomeCountFromTheServerTotal)
{
    std::optional<RQMessageEntityList> unread;
    RQMessageEntityList::requestMessageListWithType(0, 1, 2, nullptr,
                                                    [&](bool, const std::optional<RQMessageEntityList> &list, const RQError &) {
                                                        unread = list;
                                                    });
    ASSERT_TRUE(waitUntil([&] { return unread.has_value(); }));
    EXPECT_EQ(unread->dataList.size(), 2);
    EXPECT_EQ(unread->totalCount(), 5u);
    EXPECT_EQ(unread->pageSize(), 2u);
    EXPECT_EQ(UserMainPageData::share()->noticeCount, 5);
    const DemoRequestRecord request = m_session.backend().lastRequest(QStringLiteral("queryUserNoticeApp"));
    EXPECT_EQ(request.field(QStringLiteral("readFlag")), QStringLiteral("0"));
    EXPECT_EQ(request.field(QStringLiteral("pageNum")), QStringLiteral("1"));
    EXPECT_EQ(request.field(QStringLiteral("pageSize")), QStringLiteral("2"));

    UserMainPageData::share()->noticeCount = 1;
    std::optional<RQMessageEntityList> read;
    RQMessageEntityList::requestMessageListWithType(1, 1, 15, nullptr,
                                                    [&](bool, const std::optional<RQMessageEntityList> &list, const RQError &) {
                                                        read = list;
                                                    });
    ASSERT_TRUE(waitUntil([&] { return read.has_value(); }));
    EXPECT_EQ(read->totalCount(), 25u);
    EXPECT_EQ(UserMainPageData::share()->noticeCount, 1) << "the read list leaves the count alone";
}

TEST_F(MessageRequestTest, MarkAllAndDeleteAllSendNoIdAndAnEmptyRecordSendsAnEmptyOne)
{
    int answered = 0;
    auto count = [&](bool, const QJsonValue &, const RQError &) { ++answered; };
    RQMessageEntity::requestUpdateNoticeStatusWithMsgId(std::nullopt, nullptr, count);
    ASSERT_TRUE(waitUntil([&] { return answered == 1; }));
    EXPECT_FALSE(m_session.backend().lastRequest(QStringLiteral("updateNoticeStatusApp")).hasField(QStringLiteral("msgId")));

    RQMessageEntity::requestDeleteNoticeWithMsgId(std::nullopt, nullptr, count);
    ASSERT_TRUE(waitUntil([&] { return answered == 2; }));
    EXPECT_FALSE(m_session.backend().lastRequest(QStringLiteral("deleteNoticeApp")).hasField(QStringLiteral("msgId")));

    RQMessageEntity nameless;
    nameless.requestMarkNoticeAsReadResponseBlock(nullptr, count);
    ASSERT_TRUE(waitUntil([&] { return answered == 3; }));
    const DemoRequestRecord marked = m_session.backend().lastRequest(QStringLiteral("updateNoticeStatusApp"));
    EXPECT_TRUE(marked.hasField(QStringLiteral("msgId")));
    EXPECT_EQ(marked.field(QStringLiteral("msgId")), QString());
}

TEST_F(MessageRequestTest, ReplyArrivingAfterLogoutBringsNothingBack)
{
    m_session.backend().injectFault(QStringLiteral("queryUserNoticeApp"), DemoFault::delay(300));
    bool answered = false;
    std::optional<RQMessageEntityList> received;
    RQError failure;
    RQMessageEntityList::requestMessageListWithType(0, 1, 15, nullptr,
                                                    [&](bool, const std::optional<RQMessageEntityList> &list, const RQError &error) {
                                                        answered = true;
                                                        received = list;
                                                        failure = error;
                                                    });
    DemoSession::signOut();
    UserMainPageData::notificationLoginOut();
    ASSERT_TRUE(waitUntil([&] { return answered; }));
    EXPECT_FALSE(received.has_value());
    EXPECT_EQ(failure.code(), -999);
    EXPECT_EQ(UserMainPageData::share()->noticeCount, 0);
}

} // namespace
