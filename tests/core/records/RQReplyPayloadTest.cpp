/*
 * Checks that a reply payload kept as a span of the reply's raw bytes behaves like the same value
 * parsed by Qt. The tests build a complete reply body around one JSON value, remember where the
 * value starts and ends, and compare a payload made from that span with the parsed value. They go
 * on to copying a span, assigning over it, and carrying it inside ResponseData through equality,
 * JSON, archiving and conversion to a record.
 */
#include "RQReplyPayload.h"
#include "ResponseData.h"
#include "TestRecords.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <gtest/gtest.h>

namespace {

struct PayloadSpanCase
{
    const char *name;
    const char *text; // one JSON value
};

// A reply body holding the value after other keys, so the span starts and ends mid-document.
struct SpanInReply
{
    QByteArray body;
    qsizetype begin = 0;
    // One past the last byte. The text before the value is 25 bytes long, so for {} the span runs
    // from 25 to 27.
    qsizetype end = 0;
    QJsonValue parsed; // Qt's own parse of the same value
};

SpanInReply spanInReply(const char *text)
{
    SpanInReply reply;
    reply.body = QByteArray(R"({"msgType":"N","rspData":)");
    // The sizes are taken just before and just after the value is appended, so the order of these
    // lines fixes the span.
    reply.begin = reply.body.size();
    reply.body += text;
    reply.end = reply.body.size();
    reply.body += R"(,"rspTime":5})";
    reply.parsed = QJsonDocument::fromJson(reply.body).object().value(QLatin1String("rspData"));
    return reply;
}

class PayloadSpan : public ::testing::TestWithParam<PayloadSpanCase> {};

TEST_P(PayloadSpan, AnswersAsTheParsedValueDoes)
{
    const SpanInReply reply = spanInReply(GetParam().text);
    // A case text that breaks the body makes the parse yield an undefined value, and the
    // comparisons after this would mean nothing. The null case passes, as null is not undefined.
    ASSERT_FALSE(reply.parsed.isUndefined());
    const RQReplyPayload held(reply.parsed);
    const RQReplyPayload span = RQReplyPayload::fromText(reply.body, reply.begin, reply.end);

    EXPECT_TRUE(span.hasText());
    EXPECT_EQ(span.text(), QByteArrayView(GetParam().text));
    EXPECT_EQ(span.document().constData(), reply.body.constData()) << "the body is kept, not copied";
    EXPECT_EQ(span.textBegin(), reply.begin);
    EXPECT_EQ(span.textEnd(), reply.end);

    // Asked before anything parses the span.
    EXPECT_EQ(span.type(), held.type());
    EXPECT_EQ(span.isObject(), held.isObject());
    EXPECT_EQ(span.isArray(), held.isArray());
    EXPECT_EQ(span.isString(), held.isString());
    EXPECT_EQ(span.isDouble(), held.isDouble());
    EXPECT_EQ(span.isBool(), held.isBool());
    EXPECT_EQ(span.isNull(), held.isNull());
    EXPECT_FALSE(span.isUndefined());

    // From here the value itself is asked for. type() is checked once more afterwards to show that
    // its answer stays the same.
    EXPECT_EQ(span.value(), reply.parsed);
    EXPECT_EQ(span.type(), reply.parsed.type());
    // The fallback -1 is part of the comparison: 12.5 and 1e30 are no whole qint64 and give -1 on
    // both sides, while 9007199254740993 must come back digit for digit.
    EXPECT_EQ(span.toInteger(-1), reply.parsed.toInteger(-1)) << "whole numbers stay exact";
    EXPECT_EQ(span.toDouble(-1), reply.parsed.toDouble(-1));
    // The "-" fallback keeps an empty string apart from a value that is no string.
    EXPECT_EQ(span.toString(QStringLiteral("-")), reply.parsed.toString(QStringLiteral("-")));
    EXPECT_EQ(span.toVariant(), reply.parsed.toVariant());
    EXPECT_EQ(span, held);
    EXPECT_EQ(reply.parsed, span);
    EXPECT_FALSE(held.hasText());
    EXPECT_TRUE(held.text().isEmpty());
}

// Offsets count bytes, so the rows with Chinese text, three bytes a character in UTF-8, would
// expose a span counted in characters.
INSTANTIATE_TEST_SUITE_P(RQReplyPayload, PayloadSpan, ::testing::Values(
    PayloadSpanCase{"object", R"({"a":[1,2],"b":{"c":null},"名称":"上海"})"},
    PayloadSpanCase{"emptyObject", "{}"},
    PayloadSpanCase{"array", R"([1,"x",{"y":true},[]])"},
    PayloadSpanCase{"emptyArray", "[]"},
    PayloadSpanCase{"stringWithEscapes", R"("tab\t \"q\" \u4e2d\u6587 中文 \\ \/ end")"},
    PayloadSpanCase{"emptyString", R"("")"},
    PayloadSpanCase{"integer", "9007199254740993"},
    PayloadSpanCase{"negative", "-12"},
    PayloadSpanCase{"fraction", "12.5"},
    PayloadSpanCase{"large", "1e30"},
    PayloadSpanCase{"true", "true"},
    PayloadSpanCase{"false", "false"},
    PayloadSpanCase{"null", "null"}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(RQReplyPayload, CopiesShareTheBodyAndCompareEqual)
{
    const SpanInReply reply = spanInReply(R"({"rows":[{"id":"1"},{"id":"2"}]})");
    const RQReplyPayload original = RQReplyPayload::fromText(reply.body, reply.begin, reply.end);
    RQReplyPayload copy = original;
    EXPECT_EQ(copy.document().constData(), original.document().constData());
    EXPECT_EQ(copy, original);
    EXPECT_EQ(copy.value(), reply.parsed);
    EXPECT_EQ(original, copy) << "one side parsed, the other not";

    // The same text in another body is equal by value; a different value is not.
    const SpanInReply again = spanInReply(R"({"rows":[{"id":"1"},{"id":"2"}]})");
    EXPECT_EQ(RQReplyPayload::fromText(again.body, again.begin, again.end), original);
    const SpanInReply other = spanInReply(R"({"rows":[{"id":"1"}]})");
    EXPECT_NE(RQReplyPayload::fromText(other.body, other.begin, other.end), original);
    EXPECT_NE(original, QJsonValue(QStringLiteral("rows")));
}

TEST(RQReplyPayload, AssigningAValueDropsTheText)
{
    const SpanInReply reply = spanInReply(R"({"a":1})");
    const std::pair<const char *, QJsonValue> values[] = {
        {"value", QJsonValue(QStringLiteral("changed"))},
        {"object", QJsonObject{{QStringLiteral("b"), 2}}},
        {"array", QJsonArray{1, 2}},
        {"null", QJsonValue()},
    };
    for (const auto &[name, value] : values) {
        // A fresh span for each value, as the assignment replaces the one held.
        RQReplyPayload payload = RQReplyPayload::fromText(reply.body, reply.begin, reply.end);
        payload = value;
        EXPECT_FALSE(payload.hasText()) << name;
        EXPECT_TRUE(payload.text().isEmpty()) << name;
        EXPECT_EQ(payload.type(), value.type()) << name;
        EXPECT_EQ(payload, value) << name;
    }
    RQReplyPayload fromObject = RQReplyPayload::fromText(reply.body, reply.begin, reply.end);
    fromObject = QStringLiteral("text");
    EXPECT_FALSE(fromObject.hasText());
    EXPECT_EQ(fromObject.toString(), QStringLiteral("text"));
}

TEST(RQReplyPayload, EnvelopeWithATextPayloadIsTheSameRecord)
{
    for (const char *text : {R"({"id":"9","name":"n"})", R"([{"id":"1"}])", R"("https://s/up")", "12.5", "null"}) {
        const SpanInReply reply = spanInReply(text);
        ResponseData parsed = ResponseData::dataWithResponseBody(reply.body);
        // Only rspData is then replaced, so a mismatch below comes from how the payload is held.
        ResponseData spanned = parsed;
        spanned.rspData = RQReplyPayload::fromText(reply.body, reply.begin, reply.end);
        ASSERT_TRUE(spanned.rspData.hasText());

        EXPECT_TRUE(spanned.isEqual(parsed)) << text;
        EXPECT_TRUE(parsed.isEqual(spanned)) << text;
        EXPECT_EQ(spanned.jsonDictionary(), parsed.jsonDictionary()) << text;

        ResponseData restored;
        ASSERT_TRUE(restored.unarchiveData(spanned.archivedData())) << text;
        EXPECT_TRUE(restored.isEqual(parsed)) << text;
        EXPECT_EQ(restored.rspData, reply.parsed) << text;

        // Guards against an equality that ignores rspData, which would let the checks above pass
        // for nothing.
        ResponseData changed = spanned;
        changed.rspData = QJsonValue(QStringLiteral("changed"));
        EXPECT_FALSE(changed.isEqual(spanned)) << text;
    }
    const SpanInReply reply = spanInReply(R"({"id":"9","name":"n"})");
    // The envelope stays at its defaults but for rspData, which is all that parseDataToClass needs
    // here.
    ResponseData spanned;
    spanned.rspData = RQReplyPayload::fromText(reply.body, reply.begin, reply.end);
    const auto leaf = spanned.parseDataToClass<TestLeafEntity>();
    ASSERT_TRUE(leaf);
    EXPECT_EQ(leaf->ID, QStringLiteral("9"));
}

} // namespace
