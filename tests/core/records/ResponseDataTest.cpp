/*
 * Checks how a reply becomes a ResponseData envelope with one numeric code, a message and an error
 * for the caller. Envelopes are built from parsed JSON, raw bytes, upload replies, a network error
 * or a bare code; further tests filter, parse, describe, archive and copy them. The sink for
 * server times is set through a static call and outlives a single envelope, so the test that
 * installs one also takes it out.
 */
#include "TestSupport.h"
#include "ResponseData.h"
#include "TestRecords.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <gtest/gtest.h>

namespace {

// Texts that do not come from the server: the first stands in when a reply has no known type or no
// readable body, the second replaces whatever message came with JAVACO007.
const QString callFailed = QStringLiteral("接口调用失败，请稍后重试");
const QString serverException = QStringLiteral("服务器处理异常，请联系管理员");

struct ClassifyCase
{
    const char *name;
    const char *reply;
    qint64 code;
    // Null when the reply has no message, except where classification puts in its own text.
    QString rspMsg;    // after classification
    QString errorText; // the error handed to the caller
};

class Classification : public ::testing::TestWithParam<ClassifyCase> {};

TEST_P(Classification, GivesOneCodeAndTheCallersError)
{
    const ClassifyCase &c = GetParam();
    RQError error;
    const ResponseData data = ResponseData::dataWithResponseJson(tvx::test::parseJson(c.reply), &error);
    EXPECT_EQ(data.code, c.code);
    EXPECT_EQ(data.rspMsg, c.rspMsg);
    // The error is filled with -1 for successful replies too, so success shows in the envelope's
    // code and not in the error.
    EXPECT_EQ(error.code(), -1);
    EXPECT_EQ(error.domain(), c.errorText);
    EXPECT_FALSE(error.domain().isNull()) << "a missing rspMsg still gives a text";
    // The static check has to reach the same number from the JSON alone.
    EXPECT_EQ(ResponseData::isValidResponseJson(tvx::test::parseJson(c.reply)), c.code);
}

// The type decides first: N gives 1, E gives 2, and anything else gives 0 without a look at
// rspCode. With a known type, certain rspCodes override it, so N with AK3333 ends as 4, not 1. A
// "code" sent in the reply has no say: E with "code":1 is still 2. For code 0 the envelope keeps
// the reply's own message, "kept", while the error carries the general text.
INSTANTIATE_TEST_SUITE_P(ResponseData, Classification, ::testing::Values(
    ClassifyCase{"normal", R"({"msgType":"N","rspMsg":"ok"})", 1, "ok", "ok"},
    ClassifyCase{"normalWithoutMessage", R"({"msgType":"N"})", 1, QString(), ""},
    ClassifyCase{"error", R"({"msgType":"E","rspMsg":"bad"})", 2, "bad", "bad"},
    ClassifyCase{"invalidAP3001", R"({"msgType":"E","rspCode":"AP3001","rspMsg":"m"})", 3, "m", "m"},
    ClassifyCase{"invalidAK3010", R"({"msgType":"N","rspCode":"AK3010"})", 3, QString(), ""},
    ClassifyCase{"expiredOverridesSuccess", R"({"msgType":"N","rspCode":"AK3333"})", 4, QString(), ""},
    ClassifyCase{"endedLowerCaseOnly", R"({"msgtype":"N","rspcode":"AK3334","rspmsg":"x"})", 5, "x", "x"},
    ClassifyCase{"serverException", R"({"msgType":"E","rspCode":"JAVACO007","rspMsg":"NullPointer"})", 6,
                 serverException, serverException},
    ClassifyCase{"serverExceptionWithoutMessage", R"({"msgType":"N","rspCode":"JAVACO007"})", 6,
                 serverException, serverException},
    ClassifyCase{"noTypeIgnoresRspCode", R"({"rspCode":"AK3333","rspMsg":"kept"})", 0, "kept", callFailed},
    ClassifyCase{"typeIsCaseSensitive", R"({"msgType":"n"})", 0, QString(), callFailed},
    ClassifyCase{"camelCaseWins", R"({"msgType":"E","msgtype":"N"})", 2, QString(), ""},
    ClassifyCase{"replyCodeOverwritten", R"({"msgType":"E","code":1})", 2, QString(), ""},
    ClassifyCase{"notAnObject", R"([{"msgType":"N"}])", 0, QString(), callFailed}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(ResponseData, MapsEveryFieldFromEitherSpelling)
{
    const ResponseData camel = ResponseData::dataWithResponseJson(tvx::test::parseJson(R"({"msgType":"N",
        "rspData":{"k":1},"main_id":12,"recordsTotal":37,"userInfo":{"employeeId":"E1"},
        "rspMsg":"m","rspCode":"000000","head":[{"name":"h"}],"warnList":["w"]})"));
    EXPECT_EQ(camel.rspData.toObject().value("k").toInt(), 1);
    // Numbers in the reply are read into text fields here: 12 becomes "12", and recordsTotal 37
    // becomes "37".
    EXPECT_EQ(camel.main_id, "12");
    EXPECT_EQ(camel.recordsTotal, "37");
    EXPECT_EQ(camel.userInfo.value("employeeId").toString(), "E1");
    EXPECT_EQ(camel.rspCode, "000000");
    EXPECT_EQ(camel.head.size(), 1);
    EXPECT_EQ(camel.warnList.first().toString(), "w");
    EXPECT_TRUE(camel.isSuccess());

    // each lower-case key fills only its own field, and only when the camel-case one is absent
    const ResponseData lower = ResponseData::dataWithResponseJson(tvx::test::parseJson(R"({"msgtype":"N",
        "rspdata":[1,2],"userinfo":{"employeeId":"E2"},"rspMsg":"camel","rspmsg":"lower"})"));
    EXPECT_EQ(lower.msgType, "N");
    EXPECT_EQ(lower.rspData.toArray().size(), 2);
    EXPECT_EQ(lower.userInfo.value("employeeId").toString(), "E2");
    EXPECT_EQ(lower.rspMsg, "camel");
    EXPECT_TRUE(lower.rspCode.isNull());

    // The payload keeps its JSON type; a bare text is not wrapped in an object or array.
    const ResponseData text = ResponseData::dataWithResponseJson(tvx::test::parseJson(R"({"msgType":"N","rspData":"https://s/up"})"));
    EXPECT_EQ(text.rspData.toString(), "https://s/up");
    const ResponseData none = ResponseData::dataWithResponseJson(tvx::test::parseJson(R"({"msgType":"N","rspData":null})"));
    // Undefined and null both pass, so code that reads the payload should not depend on which of
    // the two it gets.
    EXPECT_TRUE(none.rspData.isUndefined() || none.rspData.isNull());
}

TEST(ResponseData, ReplyWithoutBodyIsAFailureTheCallerCanShow)
{
    // Empty, blank, not JSON, and JSON cut off midway: none of them parses. Unlike a parsed reply
    // of unknown type, the envelope's own message is then the general text as well.
    for (const QByteArray &body : {QByteArray(), QByteArray("  \n"), QByteArray("<html>502</html>"), QByteArray("{\"msgType\":")}) {
        RQError error;
        const ResponseData data = ResponseData::dataWithResponseBody(body, &error);
        EXPECT_EQ(data.code, ResponseData::CodeUnknownType) << body.constData();
        EXPECT_FALSE(data.isSuccess());
        EXPECT_EQ(data.rspMsg, callFailed);
        EXPECT_EQ(error.code(), -1);
        EXPECT_EQ(error.domain(), callFailed);
    }
    RQError error;
    const ResponseData data = ResponseData::dataWithResponseBody(R"({"msgType":"N","rspData":{"a":"b"}})", &error);
    EXPECT_EQ(data.code, ResponseData::CodeSuccess);
    EXPECT_EQ(data.rspData.toObject().value("a").toString(), "b");
    // A successful reply without a message gives an empty error text, not the general failure
    // text.
    EXPECT_EQ(error.domain(), "");
}

struct UploadCase
{
    const char *name;
    const char *reply;
    qint64 code;
    QString rspCode;
    QString rspMsg;
    QJsonValue rspData;
};

class UploadReply : public ::testing::TestWithParam<UploadCase> {};

TEST_P(UploadReply, BecomesAnEnvelope)
{
    const UploadCase &c = GetParam();
    RQError error;
    const ResponseData data = ResponseData::dataWithResponseUploadImageJson(tvx::test::parseJson(c.reply), &error);
    EXPECT_EQ(data.code, c.code);
    EXPECT_EQ(data.rspCode, c.rspCode);
    EXPECT_EQ(data.rspMsg, c.rspMsg);
    // QJsonValue's == tells null from undefined, so absent "data" has to come out as JSON null to
    // match the table.
    EXPECT_EQ(data.rspData, c.rspData);
    EXPECT_EQ(error.domain(), c.rspMsg.isNull() ? QString("") : c.rspMsg);
}

// Upload replies use code, msg and data instead of the envelope's keys. Zero, as number or text,
// becomes code 1 with rspCode "000000"; any other value becomes code 2 and is kept as text, so 413
// gives "413". An absent code counts as a failure, not as zero.
INSTANTIATE_TEST_SUITE_P(ResponseData, UploadReply, ::testing::Values(
    UploadCase{"numberZero", R"({"code":0,"msg":"ok","data":"F1"})", 1, "000000", "ok", QJsonValue("F1")},
    UploadCase{"textZero", R"({"code":"0"})", 1, "000000", QString(), QJsonValue()},
    UploadCase{"textFailure", R"({"code":"500","msg":"failed"})", 2, "500", "failed", QJsonValue()},
    UploadCase{"numberFailure", R"({"code":413,"msg":"too large"})", 2, "413", "too large", QJsonValue()},
    UploadCase{"codeAbsent", R"({"msg":"?"})", 2, QString(), "?", QJsonValue()},
    UploadCase{"notAnObject", R"([])", 2, QString(), QString(), QJsonValue()}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(ResponseData, NetworkAndMadeUpEnvelopes)
{
    // There is no reply to classify here, so the type is made up to fit: E for a network error,
    // whose text becomes the message, and below N for code 1 and E for code 0.
    const ResponseData network = ResponseData::dataWithNetworkError(RQError::errorWithNetworkErrorCode(-1001));
    EXPECT_EQ(network.code, ResponseData::CodeNetworkError);
    EXPECT_EQ(network.msgType, "E");
    EXPECT_EQ(network.rspMsg, "请求超时，请检查网络设置");

    const ResponseData success = ResponseData::dataWithJsonError(1);
    EXPECT_EQ(success.msgType, "N");
    EXPECT_EQ(success.code, 1);
    const ResponseData unknown = ResponseData::dataWithJsonError(0);
    EXPECT_EQ(unknown.msgType, "E");
    EXPECT_EQ(unknown.code, 0);
}

TEST(ResponseData, ReplyTimeGoesToTheServerClock)
{
    // Four replies give two entries: a time of 0 and an absent time are not passed on, while a
    // time sent as text is converted first.
    QList<qint64> seen;
    ResponseData::setServerTimeSink([&seen](qint64 msecs) { seen.append(msecs); });
    ResponseData::dataWithResponseJson(tvx::test::parseJson(R"({"msgType":"N","rspTime":1500000000000})"));
    ResponseData::dataWithResponseJson(tvx::test::parseJson(R"({"msgType":"N","rspTime":0})"));
    ResponseData::dataWithResponseJson(tvx::test::parseJson(R"({"msgType":"N"})"));
    const ResponseData text = ResponseData::dataWithResponseJson(tvx::test::parseJson(R"({"msgType":"N","rspTime":"1500000000001"})"));
    // The sink holds a reference to the local list, so it has to go before the test ends; a later
    // reply with a time would otherwise write to a destroyed list.
    ResponseData::setServerTimeSink({});
    EXPECT_EQ(seen, (QList<qint64>{1500000000000, 1500000000001}));
    EXPECT_EQ(text.rspTime, 1500000000001);
}

struct FilterCase
{
    const char *name;
    const char *rspData;
    const char *expected;
};

class FilterLast : public ::testing::TestWithParam<FilterCase> {};

TEST_P(FilterLast, KeepsOnlyLeaves)
{
    const FilterCase &c = GetParam();
    ResponseData data;
    data.rspData = tvx::test::parseJson(c.rspData);
    // Works in place on rspData and needs no other field of the envelope.
    data.filterLast();
    EXPECT_EQ(data.rspData, tvx::test::parseJson(c.expected));
}

// An entry goes when its value is some entry's parentId: in "tree", 1 is the parent of 2 and 3, so
// only those two stay. Ids compare across number and text, and null matches null. One entry
// lacking either key leaves the whole list as it was, and so does a list in which every entry is a
// parent, rather than ending up empty.
INSTANTIATE_TEST_SUITE_P(ResponseData, FilterLast, ::testing::Values(
    FilterCase{"tree",
               R"([{"parentId":"","value":"1","n":"A"},{"parentId":"1","value":"2","n":"B"},{"parentId":"1","value":"3","n":"C"}])",
               R"([{"parentId":"1","value":"2","n":"B"},{"parentId":"1","value":"3","n":"C"}])"},
    FilterCase{"entryWithoutValueChangesNothing",
               R"([{"parentId":"","value":"1"},{"parentId":"1"}])",
               R"([{"parentId":"","value":"1"},{"parentId":"1"}])"},
    FilterCase{"entryWithoutParentChangesNothing",
               R"([{"parentId":"","value":"1"},{"value":"2"}])",
               R"([{"parentId":"","value":"1"},{"value":"2"}])"},
    FilterCase{"nilValueDroppedUnderNilParent",
               R"([{"parentId":null,"value":null},{"parentId":"9","value":"2"}])",
               R"([{"parentId":"9","value":"2"}])"},
    FilterCase{"numericIdsMatchTexts",
               R"([{"parentId":0,"value":1},{"parentId":"1","value":"2"}])",
               R"([{"parentId":"1","value":"2"}])"},
    FilterCase{"noLeafLeavesTheList",
               R"([{"parentId":"2","value":"1"},{"parentId":"1","value":"2"}])",
               R"([{"parentId":"2","value":"1"},{"parentId":"1","value":"2"}])"},
    FilterCase{"notAList", R"({"parentId":"","value":"1"})", R"({"parentId":"","value":"1"})"}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(ResponseData, ParsesPayloadIntoARecord)
{
    const ResponseData data = ResponseData::dataWithResponseJson(tvx::test::parseJson(R"({"msgType":"N","rspData":{"id":"9","name":"n"}})"));
    const auto leaf = data.parseDataToClass<TestLeafEntity>();
    ASSERT_TRUE(leaf);
    EXPECT_EQ(leaf->ID, "9");
    EXPECT_EQ(leaf->name, "n");
    // Without a payload this gives no record, whereas BaseEntity::dataWithResponseData gives an
    // empty one for the same envelope.
    EXPECT_FALSE(ResponseData::dataWithJsonError(1).parseDataToClass<TestLeafEntity>());
}

TEST(ResponseData, DescriptionNeverPrintsSecrets)
{
    // The values to be withheld sit in userInfo, in the payload and in a row of an array inside
    // it, so the description has to look through every level. The employeeId beside them must
    // still appear, so leaving out userInfo as a whole would fail.
    const ResponseData data = ResponseData::dataWithResponseJson(tvx::test::parseJson(R"({"msgType":"N","rspMsg":"visible",
        "userInfo":{"accesstoken":"TOKEN-1","employeeId":"E9","idcard":"110101199001011234"},
        "rspData":{"sign":"SIGN-2","rows":[{"passwordRSA":"PW-3","bankAccount":"6222000011112222"}]}})"));
    const QString text = data.description();
    EXPECT_TRUE(text.contains("visible"));
    EXPECT_TRUE(text.contains("E9"));
    for (const char *secret : {"TOKEN-1", "SIGN-2", "PW-3", "6222000011112222", "110101199001011234"})
        EXPECT_FALSE(text.contains(QLatin1String(secret))) << secret;
}

TEST(ResponseData, CopiesAndArchivesKeepThePayload)
{
    // One payload for each JSON shape: object, array, text, null and number. Each is spliced into
    // the reply as raw JSON, so it arrives with its own type and the archive has to keep that
    // type.
    for (const char *payload : {R"({"a":{"b":[1,"2"]}})", R"([{"id":"1"},{"id":"2"}])", R"("https://s/up")", "null", "12.5"}) {
        ResponseData original = ResponseData::dataWithResponseJson(
            tvx::test::parseJson((QByteArray(R"({"msgType":"E","rspCode":"X1","rspTime":5,"userInfo":{"u":1},"rspData":)") + payload + "}").constData()));
        ResponseData restored;
        ASSERT_TRUE(restored.unarchiveData(original.archivedData()));
        EXPECT_TRUE(restored.isEqual(original)) << payload;
        EXPECT_EQ(restored.rspData, original.rspData);
        // Type E classified the original as 2, and the restored envelope has to carry that code
        // too.
        EXPECT_EQ(restored.code, 2);

        ResponseData copy = original;
        copy.rspData = QJsonValue("changed");
        EXPECT_NE(original.rspData, copy.rspData);
    }
}

} // namespace
