// Numbers a field cannot hold, as any reply or stored record may carry them: the field keeps its
// default (or, where a text is wanted, the number's text), and nothing casts them unchecked.
#include "BaseEntityList.h"
#include "ResponseData.h"
#include "TestRecords.h"
#include "TestSupport.h"

#include <QJsonArray>
#include <gtest/gtest.h>

#include <limits>

namespace {

struct FieldRangeCase
{
    const char *name;
    const char *json;
    const char *field;
    QVariant expected; // the field's value afterwards; every other field keeps its default
};

// A record at its defaults but for one field.
TestNumbersEntity numbersWith(const char *field, const QVariant &value)
{
    TestNumbersEntity record;
    const QMetaObject &meta = TestNumbersEntity::staticMetaObject;
    // indexOfProperty gives -1 for a name the record does not declare. The check is EXPECT and not
    // ASSERT because gtest's ASSERT macros cannot be used in a function that returns a value, so
    // the if below is what keeps property(-1) from being written.
    const int index = meta.indexOfProperty(field);
    EXPECT_GE(index, 0) << field;
    if (index >= 0) {
        // The write converts the QVariant to the property's type and returns false when it cannot,
        // so a mistyped row fails here and not as a puzzling mismatch later.
        EXPECT_TRUE(meta.property(index).writeOnGadget(&record, value)) << field;
    }
    return record;
}

class NumberFieldRange : public ::testing::TestWithParam<FieldRangeCase> {};

TEST_P(NumberFieldRange, KeepsTheDefaultWhenTheNumberDoesNotFit)
{
    const FieldRangeCase &c = GetParam();
    const auto record = BaseEntity::dataWithJsonDictonary<TestNumbersEntity>(tvx::test::parseJson(c.json));
    ASSERT_TRUE(record);
    const TestNumbersEntity expected = numbersWith(c.field, c.expected);
    // Whole records are compared, so a number that lands in some other field fails the row too.
    EXPECT_TRUE(record->isEqual(expected)) << c.json << " gave " << qPrintable(record->jsonString()) << ", not "
                                           << qPrintable(expected.jsonString());
}

// 2^63 - 1. As a double it rounds up to 2^63, so a reader going through double could not tell it
// from the number just beyond.
const qint64 int64Max = std::numeric_limits<qint64>::max();

// 9223372036854775808 is one past the signed 64-bit range and leaves the default 7; 2147483648 is
// one past int, and 40000 exceeds short's 32767. 1e19 is beyond qint64 but below the unsigned
// limit of about 1.8e19, so unsignedWide takes it. A fraction is cut towards zero, -12.9 giving
// -12. 9007199254740993 is 2^53 + 1, which a double cannot hold, so the text field must get its
// digits from an exact integer.
INSTANTIATE_TEST_SUITE_P(Records, NumberFieldRange, ::testing::Values(
    FieldRangeCase{"wideTooLarge", R"({"wide":1e30})", "wide", qint64(7)},
    FieldRangeCase{"wideTooSmall", R"({"wide":-1e30})", "wide", qint64(7)},
    FieldRangeCase{"wideJustBeyond", R"({"wide":9223372036854775808})", "wide", qint64(7)},
    FieldRangeCase{"wideLargestExactly", R"({"wide":9223372036854775807})", "wide", int64Max},
    FieldRangeCase{"wideLargestAsText", R"({"wide":"9223372036854775807"})", "wide", int64Max},
    FieldRangeCase{"wideTextTooLarge", R"({"wide":"1e300"})", "wide", qint64(7)},
    FieldRangeCase{"wideNanText", R"({"wide":"nan"})", "wide", qint64(7)},
    FieldRangeCase{"wideInfText", R"({"wide":"inf"})", "wide", qint64(7)},
    FieldRangeCase{"wideMinusInfText", R"({"wide":"-inf"})", "wide", qint64(7)},
    FieldRangeCase{"wideDropsTheFraction", R"({"wide":-12.9})", "wide", qint64(-12)},
    FieldRangeCase{"countBeyondInt", R"({"count":3e9})", "count", 7},
    FieldRangeCase{"countTextBeyondInt", R"({"count":"2147483648"})", "count", 7},
    FieldRangeCase{"countSmallestInt", R"({"count":-2147483648})", "count", std::numeric_limits<int>::min()},
    FieldRangeCase{"littleBeyondShort", R"({"little":40000})", "little", QVariant::fromValue<short>(7)},
    FieldRangeCase{"unsignedNegative", R"({"unsignedWide":-1})", "unsignedWide", quint64(7)},
    FieldRangeCase{"unsignedAboveSignedRange", R"({"unsignedWide":1e19})", "unsignedWide", quint64(10000000000000000000ULL)},
    FieldRangeCase{"unsignedLargestAsText", R"({"unsignedWide":"18446744073709551615"})", "unsignedWide",
                   std::numeric_limits<quint64>::max()},
    FieldRangeCase{"amountNanText", R"({"amount":"nan"})", "amount", 7.5},
    FieldRangeCase{"amountMinusInfText", R"({"amount":"-inf"})", "amount", 7.5},
    FieldRangeCase{"amountHugeButFinite", R"({"amount":1e300})", "amount", 1e300},
    FieldRangeCase{"ratioBeyondFloat", R"({"ratio":1e300})", "ratio", 7.5f},
    FieldRangeCase{"flagFromNanText", R"({"flag":"nan"})", "flag", false},
    FieldRangeCase{"textOfNumberBeyondWide", R"({"text":1e19})", "text", QStringLiteral("1e+19")},
    FieldRangeCase{"textOfHugeNumber", R"({"text":1e300})", "text", QStringLiteral("1e+300")},
    FieldRangeCase{"textOfLongIdExactly", R"({"text":9007199254740993})", "text", QStringLiteral("9007199254740993")},
    FieldRangeCase{"textKeepsNanText", R"({"text":"nan"})", "text", QStringLiteral("nan")}),
    [](const auto &info) { return std::string(info.param.name); });

// Stored records come back through the archive: a number beyond the signed 64-bit range
// survives it, and a stored number the field cannot hold leaves the default.
TEST(NumberArchiveRange, UnsignedNumbersAboveTheSignedRangeSurviveTheStoredForm)
{
    TestNumbersEntity record;
    // This value has every bit set; squeezed through qint64 it would read as -1, which the
    // unsigned field refuses.
    record.unsignedWide = std::numeric_limits<quint64>::max();
    TestNumbersEntity restored;
    ASSERT_TRUE(restored.unarchiveData(record.archivedData()));
    EXPECT_EQ(restored.unsignedWide, std::numeric_limits<quint64>::max());
    EXPECT_TRUE(restored.isEqual(record));
}

// Unlike FieldRangeCase, the input is a typed QVariant and not JSON text, so a field can be tried
// from a double, an integer or a string.
struct ArchivedNumberCase
{
    const char *name;
    const char *field;
    QVariant stored;
    QVariant expected;
};

class ArchivedNumberRange : public ::testing::TestWithParam<ArchivedNumberCase> {};

TEST_P(ArchivedNumberRange, KeepsTheDefaultWhenTheStoredNumberDoesNotFit)
{
    const ArchivedNumberCase &c = GetParam();
    TestNumbersEntity record;
    // unarchive takes the map of field names to values directly, without the byte form. Fields
    // missing from the map must keep their defaults, which the full comparison below relies on.
    record.unarchive(QVariantMap{{QLatin1String(c.field), c.stored}});
    const TestNumbersEntity expected = numbersWith(c.field, c.expected);
    EXPECT_TRUE(record.isEqual(expected)) << qPrintable(record.jsonString()) << ", not " << qPrintable(expected.jsonString());
}

// 1 << 40 is 1099511627776, whose low 32 bits are zero, so a plain cut to int would give 0 where
// the row demands 7. In the same way 40000 cut to short would be -25536. 1e20 lies above the
// unsigned limit. The last two rows show that a value that fits is still converted: -12.9 becomes
// -12 and the text 42 the number.
INSTANTIATE_TEST_SUITE_P(Records, ArchivedNumberRange, ::testing::Values(
    ArchivedNumberCase{"countFromHugeDouble", "count", 1e30, 7},
    ArchivedNumberCase{"countFromWideInteger", "count", qint64(1) << 40, 7},
    ArchivedNumberCase{"littleBeyondShort", "little", 40000, QVariant::fromValue<short>(7)},
    ArchivedNumberCase{"wideFromTextBeyondRange", "wide", QStringLiteral("9223372036854775808"), qint64(7)},
    ArchivedNumberCase{"unsignedFromNegative", "unsignedWide", qint64(-1), quint64(7)},
    ArchivedNumberCase{"unsignedFromDoubleBeyondRange", "unsignedWide", 1e20, quint64(7)},
    ArchivedNumberCase{"amountFromNanText", "amount", QStringLiteral("nan"), 7.5},
    ArchivedNumberCase{"ratioFromHugeDouble", "ratio", 1e300, 7.5f},
    ArchivedNumberCase{"wideFromDoubleInRange", "wide", -12.9, qint64(-12)},
    ArchivedNumberCase{"countFromText", "count", QStringLiteral("42"), 42}),
    [](const auto &info) { return std::string(info.param.name); });

// What one reply reader makes of a reply, as a short text.
using ReplyProbe = QString (*)(const QJsonValue &reply);

// Reports both the parsed rspTime and how often the sink was called, since a time that cannot be
// held must be neither stored nor passed on.
QString serverTimeOf(const QJsonValue &reply)
{
    int handedOn = 0;
    ResponseData::setServerTimeSink([&handedOn](qint64) { ++handedOn; });
    const ResponseData data = ResponseData::dataWithResponseJson(reply);
    // The sink is set on the class, not on one reply, and the lambda refers to a local counter. It
    // has to be cleared before returning, or a later reply would call it with a dangling
    // reference.
    ResponseData::setServerTimeSink({});
    return QStringLiteral("%1 handed on %2").arg(data.rspTime).arg(handedOn);
}

QString messageOf(const QJsonValue &reply)
{
    return ResponseData::dataWithResponseJson(reply).rspMsg;
}

QString listTotalOf(const QJsonValue &reply)
{
    const auto list = BaseEntityList::dataWithResponseData<TestLeafEntityList>(ResponseData::dataWithResponseJson(reply));
    return QString::number(list.totalCount());
}

// Joins the numeric code and rspCode, so "2 1e+300" for a code of 1e300 shows that the number is
// refused as a code while its text is kept.
QString uploadOutcomeOf(const QJsonValue &reply)
{
    const ResponseData data = ResponseData::dataWithResponseUploadImageJson(reply);
    return QStringLiteral("%1 %2").arg(data.code).arg(data.rspCode);
}

QString olderFormValidityOf(const QJsonValue &reply)
{
    return BaseEntity::isValidJson(reply.toObject()) ? QStringLiteral("valid") : QStringLiteral("invalid");
}

struct ReplyRangeCase
{
    const char *name;
    // A plain function pointer lets one parameterised test run five different readers and compare
    // them all as text.
    ReplyProbe probe;
    const char *reply;
    QString expected;
};

class ReplyNumberRange : public ::testing::TestWithParam<ReplyRangeCase> {};

TEST_P(ReplyNumberRange, ReadsTheReplyWithoutAnUncheckedCast)
{
    const ReplyRangeCase &c = GetParam();
    EXPECT_EQ(c.probe(tvx::test::parseJson(c.reply)), c.expected) << c.reply;
}

// An unusable server time gives 0 and does not reach the sink, while 1500000000000 is kept and
// handed on once. Unusable list totals fall to 0. In the older form an unusable result means
// invalid, whereas "0.0" counts as zero and is valid.
INSTANTIATE_TEST_SUITE_P(Records, ReplyNumberRange, ::testing::Values(
    ReplyRangeCase{"serverTimeTooLarge", serverTimeOf, R"({"msgType":"N","rspTime":1e30})", "0 handed on 0"},
    ReplyRangeCase{"serverTimeInfText", serverTimeOf, R"({"msgType":"N","rspTime":"inf"})", "0 handed on 0"},
    ReplyRangeCase{"serverTimeInRange", serverTimeOf, R"({"msgType":"N","rspTime":1500000000000})", "1500000000000 handed on 1"},
    ReplyRangeCase{"messageFromNumberBeyondWide", messageOf, R"({"msgType":"E","rspMsg":1e19})", "1e+19"},
    ReplyRangeCase{"messageNanTextKept", messageOf, R"({"msgType":"E","rspMsg":"nan"})", "nan"},
    ReplyRangeCase{"listTotalTooLarge", listTotalOf, R"({"msgType":"N","rspData":{"total":1e300,"data":[]}})", "0"},
    ReplyRangeCase{"listTotalTooSmall", listTotalOf, R"({"msgType":"N","rspData":{"total":-1e300}})", "0"},
    ReplyRangeCase{"listTotalInfText", listTotalOf, R"({"msgType":"N","rspData":{"total":"inf"}})", "0"},
    ReplyRangeCase{"uploadCodeTooLarge", uploadOutcomeOf, R"({"code":1e300})", "2 1e+300"},
    ReplyRangeCase{"uploadCodeNanText", uploadOutcomeOf, R"({"code":"nan"})", "2 nan"},
    ReplyRangeCase{"olderResultTextTooLarge", olderFormValidityOf, R"({"result":"1e300"})", "invalid"},
    ReplyRangeCase{"olderResultTooLarge", olderFormValidityOf, R"({"result":1e300})", "invalid"},
    ReplyRangeCase{"olderResultNanText", olderFormValidityOf, R"({"result":"nan"})", "invalid"},
    ReplyRangeCase{"olderResultMinusInfText", olderFormValidityOf, R"({"result":"-inf"})", "invalid"},
    ReplyRangeCase{"olderResultZeroAsDecimalText", olderFormValidityOf, R"({"result":"0.0"})", "valid"}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
