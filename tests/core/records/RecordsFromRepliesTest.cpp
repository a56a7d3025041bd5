/*
 * Checks how reply payloads turn into records and lists. Most tests put a JSON literal into the
 * payload of a made-up successful response, map it through the templates of BaseEntity or
 * BaseEntityList and compare the resulting fields; the older-format tests hand over the whole
 * reply object instead. Each table row's name becomes the suffix of its test, so names must be
 * alphanumeric and unique within a table.
 */
#include "TestSupport.h"
#include "TestRecords.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <gtest/gtest.h>

namespace {

ResponseData replyWithData(const char *rspData)
{
    ResponseData response = ResponseData::dataWithJsonError(1);
    // fromJson takes only an object or array at the top level, so the literal is wrapped in
    // brackets and its first element taken out again: "plain" is parsed as ["plain"] and comes
    // back as a text. A null pointer leaves the payload unset, which differs from the literal
    // null.
    if (rspData)
        response.rspData = QJsonDocument::fromJson(QByteArray("[") + rspData + "]").array().first();
    return response;
}

struct SingleCase
{
    const char *name;
    const char *rspData; // nullptr: the reply has none
    // False stands for an empty optional, not for a record with empty fields.
    bool givesRecord;
    const char *expectedId;
};

class SingleRecord : public ::testing::TestWithParam<SingleCase> {};

TEST_P(SingleRecord, FromRspData)
{
    const SingleCase &c = GetParam();
    const auto record = BaseEntity::dataWithResponseData<TestLeafEntity>(replyWithData(c.rspData));
    ASSERT_EQ(record.has_value(), c.givesRecord);
    // Rows that expect no record also pass the assertion above, so the optional is tested before
    // it is read.
    if (record) {
        EXPECT_EQ(record->ID, c.expectedId ? QString(c.expectedId) : QString());
    }
}

// A missing or null payload still gives a record, with an empty ID, while a text, an empty array
// or an array whose first entry is no object gives none.
INSTANTIATE_TEST_SUITE_P(RecordsFromReplies, SingleRecord, ::testing::Values(
    SingleCase{"object", R"({"id":"a","name":"n"})", true, "a"},
    SingleCase{"arrayGivesFirst", R"([{"id":"a"},{"id":"b"}])", true, "a"},
    SingleCase{"emptyArray", R"([])", false, nullptr},
    SingleCase{"arrayOfTexts", R"(["a"])", false, nullptr},
    SingleCase{"text", R"("plain")", false, nullptr},
    SingleCase{"noRspData", nullptr, true, nullptr},
    SingleCase{"nullRspData", "null", true, nullptr}),
    [](const auto &info) { return std::string(info.param.name); });

// An array is mapped as if it stood under "data", so two entries give two rows. An object is
// mapped as it is, and a missing payload gives a record without rows.
TEST(RecordsFromReplies, SecondFormWrapsArraysUnderData)
{
    const auto rows = BaseEntity::dataWithResponseData_II<TestRowsEntity>(replyWithData(R"([{"id":"1"},{"id":"2"}])"));
    ASSERT_TRUE(rows);
    ASSERT_EQ(rows->data.size(), 2);
    EXPECT_EQ(rows->data[1].ID, "2");

    const auto object = BaseEntity::dataWithResponseData_II<TestRowsEntity>(replyWithData(R"({"title":"t","data":[{"id":"3"}]})"));
    ASSERT_TRUE(object);
    EXPECT_EQ(object->title, "t");
    EXPECT_EQ(object->data.size(), 1);

    const auto none = BaseEntity::dataWithResponseData_II<TestRowsEntity>(replyWithData(nullptr));
    ASSERT_TRUE(none);
    EXPECT_TRUE(none->data.isEmpty());
}

struct ListCase
{
    const char *name;
    const char *rspData;
    QStringList ids;
    quint64 totalCount;
};

class PagedList : public ::testing::TestWithParam<ListCase> {};

TEST_P(PagedList, FromRspData)
{
    const ListCase &c = GetParam();
    // The list comes back as a plain value, not an optional, so an unusable payload shows up as an
    // empty list.
    const auto list = BaseEntityList::dataWithResponseData<TestLeafEntityList>(replyWithData(c.rspData));
    QStringList ids;
    for (const TestLeafEntity &entry : list.dataList)
        ids.append(entry.ID);
    EXPECT_EQ(ids, c.ids);
    EXPECT_EQ(list.totalCount(), c.totalCount);
    // No payload in the table names a page, so index 1 and size 15 are what a list holds without
    // one.
    EXPECT_EQ(list.pageIndex(), 1u);
    EXPECT_EQ(list.pageSize(), 15u);
}

// The total comes from the reply, not from the rows: a bare array with two usable entries still
// counts 0. The text "12" is read as 12, and -3 becomes 0 because the count is unsigned.
INSTANTIATE_TEST_SUITE_P(RecordsFromReplies, PagedList, ::testing::Values(
    ListCase{"page", R"({"total":37,"data":[{"id":"a"},{"id":"b"}]})", {"a", "b"}, 37},
    ListCase{"textUnderData", R"({"total":5,"data":"x"})", {}, 5},
    ListCase{"totalAsText", R"({"total":"12","data":[]})", {}, 12},
    ListCase{"negativeTotal", R"({"total":-3})", {}, 0},
    ListCase{"bareArraySkipsNonObjects", R"([{"id":"a"},"x",7,{"id":"b"}])", {"a", "b"}, 0},
    ListCase{"emptyArray", R"([])", {}, 0},
    ListCase{"text", R"("x")", {}, 0},
    ListCase{"noRspData", nullptr, {}, 0}),
    [](const auto &info) { return std::string(info.param.name); });

// Rows repeat texts down a reply; each row still reads exactly its own, whatever came before it.
TEST(RecordsFromReplies, RepeatedTextsReadAsEachRowHasThem)
{
    const auto list = BaseEntityList::dataWithResponseData<TestLeafEntityList>(replyWithData(R"([
        {"id":"1","name":"张三"}, {"id":"2","name":"张三"}, {"id":"3","name":"李四"}, {"id":"4","name":"张三"},
        {"id":"5","name":""}, {"id":"6"}, {"id":"7","name":null}, {"id":"8","name":"张三"},
        {"id":"9","name":12}, {"id":"10","name":"12"}, {"id":"11","name":"12 "}, {"id":"12","name":"张三"}])"));
    // Id 5 expects an empty text, but ids 6 and 7, with the name absent or null, expect a null
    // one. The number 12 of id 9 reads like the text of id 10, and id 11 keeps its trailing space.
    const QStringList names{"张三", "张三", "李四", "张三", "", QString(), QString(), "张三", "12", "12", "12 ", "张三"};
    ASSERT_EQ(list.dataList.size(), names.size());
    for (qsizetype i = 0; i < names.size(); ++i) {
        const QString &name = list.dataList[i].name;
        EXPECT_EQ(name, names[i]) << "row " << i;
        // QString's == holds between null and empty, so nullness needs a check of its own.
        EXPECT_EQ(name.isNull(), names[i].isNull()) << "row " << i << ": absent and empty stay apart";
    }

    // Another class's field in between does not hand its text to this one.
    const auto parent = BaseEntity::dataWithJsonDictonary<TestParentEntity>(
        QJsonValue(tvx::test::parseJson(R"({"id":"p","name":"王五","display_name":"张三","child":{"name":"赵六"}})").toObject()));
    ASSERT_TRUE(parent);
    EXPECT_EQ(parent->name, "王五");
    EXPECT_EQ(parent->displayName, "张三");
    EXPECT_EQ(parent->child.name, "赵六");
    const auto again = BaseEntity::dataWithJsonDictonary<TestLeafEntity>(QJsonValue(tvx::test::parseJson(R"({"name":"张三"})").toObject()));
    ASSERT_TRUE(again);
    EXPECT_EQ(again->name, "张三");
}

TEST(RecordsFromReplies, ChangingOneRowsTextLeavesTheOthers)
{
    auto list = BaseEntityList::dataWithResponseData<TestLeafEntityList>(
        replyWithData(R"([{"name":"财务部"},{"name":"财务部"},{"name":"财务部"}])"));
    ASSERT_EQ(list.dataList.size(), 3);
    // Rows with equal texts may share one buffer; append and the non-const index have to detach it
    // before writing, or row 0 would change as well.
    list.dataList[1].name.append(QStringLiteral("二组"));
    list.dataList[2].name[0] = QLatin1Char('X');
    EXPECT_EQ(list.dataList[0].name, "财务部");
    EXPECT_EQ(list.dataList[1].name, "财务部二组");
    EXPECT_EQ(list.dataList[2].name, "X务部");

    const auto next = BaseEntityList::dataWithResponseData<TestLeafEntityList>(replyWithData(R"([{"name":"财务部"}])"));
    ASSERT_EQ(next.dataList.size(), 1);
    EXPECT_EQ(next.dataList[0].name, "财务部") << "a later reply reads the text, not a changed row's";
}

// A setter may map JSON itself while it is handed a text; the text it was handed stays its own.
TEST(RecordsFromReplies, SetterThatMapsKeepsTheTextItWasHanded)
{
    // The same text comes twice, so the second round runs with whatever the first one left behind.
    for (const char *label : {"outer", "outer"}) {
        const auto record = BaseEntity::dataWithJsonDictonary<TestEchoEntity>(
            QJsonValue(QJsonObject{{QStringLiteral("label"), QString::fromLatin1(label)}}));
        ASSERT_TRUE(record);
        EXPECT_EQ(record->label(), "outer");
        EXPECT_EQ(record->innerLabel, "inner");
    }
}

struct OlderFormatCase
{
    const char *name;
    const char *reply;
    bool valid;
    // Expected from "msg" whether or not the reply is valid; empty when the reply has none.
    QString errorText;
};

class OlderFormat : public ::testing::TestWithParam<OlderFormatCase> {};

TEST_P(OlderFormat, ValidityAndErrorText)
{
    const OlderFormatCase &c = GetParam();
    const QJsonObject reply = tvx::test::parseJson(c.reply).toObject();
    RQError error;
    EXPECT_EQ(BaseEntity::isValidJson(reply, &error), c.valid);
    EXPECT_EQ(error.code(), -1) << "the error slot is filled for valid replies too";
    EXPECT_EQ(error.domain(), c.errorText);
    EXPECT_FALSE(error.domain().isNull());

    RQError listError;
    // The list mapping has to agree with isValidJson: no list for an invalid reply, and the same
    // text in the error.
    const auto list = BaseEntityList::dataWithJavaJsonDictonary<TestLeafEntityList>(reply, &listError);
    EXPECT_EQ(list.has_value(), c.valid);
    EXPECT_EQ(listError.domain(), c.errorText);
}

// Only a "result" that really reads as 0 is valid, as number or as text. Absent, null and "abc"
// fail, although a plain conversion to a number would turn them into 0 as well.
INSTANTIATE_TEST_SUITE_P(RecordsFromReplies, OlderFormat, ::testing::Values(
    OlderFormatCase{"success", R"({"result":0})", true, ""},
    OlderFormatCase{"successWithMessage", R"({"result":0,"msg":"ok"})", true, "ok"},
    OlderFormatCase{"failure", R"({"result":1,"msg":"无权限"})", false, "无权限"},
    OlderFormatCase{"resultAbsent", R"({"msg":"m"})", false, "m"},
    OlderFormatCase{"resultNull", R"({"result":null})", false, ""},
    OlderFormatCase{"resultAsText", R"({"result":"0"})", true, ""},
    OlderFormatCase{"resultNotANumber", R"({"result":"abc"})", false, ""}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(RecordsFromReplies, OlderFormatListTakesRowsInOrder)
{
    const auto list = BaseEntityList::dataWithJavaJsonDictonary<TestLeafEntityList>(
        tvx::test::parseJson(R"({"result":0,"data":[{"id":"1"},{"id":"2"}],"total":9})").toObject());
    ASSERT_TRUE(list);
    ASSERT_EQ(list->dataList.size(), 2);
    EXPECT_EQ(list->dataList[0].ID, "1");
    EXPECT_EQ(list->dataList[1].ID, "2");
    // This mapping takes the rows but not the total: the reply says 9 and the count stays 0.
    EXPECT_EQ(list->totalCount(), 0u);

    const TestLeafEntity hook = BaseEntity::dataWithJavaJsonDictonary<TestLeafEntity>(tvx::test::parseJson(R"({"result":0,"data":{"id":"1"}})").toObject());
    EXPECT_TRUE(hook.ID.isNull()) << "the base hook reads nothing";
}

} // namespace
