/*
 * Holds RQJsonScanner, and the records and replies read through it, against Qt's own JSON parser.
 * A check first decides whether a text is strict and where its object lies; later calls take the
 * same text together with that position and read members without building a document. The tests
 * follow this upwards: scanner alone, then single numbers and texts, then whole records through
 * mapJsonText, then complete replies through ResponseData. Most expectations are therefore not
 * written out but come from running the same bytes through Qt, so a difference between the two
 * readings is what fails.
 */
#include "TestRecords.h"
#include "TestSupport.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <gtest/gtest.h>
#include <functional>

// Reading a reply's text where it lies must give exactly what Qt's parser gives, and whatever it
// does not read strictly it must refuse, so the caller can hand it to Qt.
namespace {

// Undefined marks a text Qt refuses, which keeps it apart from a parsed null or an empty object.
QJsonValue qtValue(const QByteArray &document)
{
    QJsonParseError error;
    const QJsonDocument parsed = QJsonDocument::fromJson(document, &error);
    if (error.error != QJsonParseError::NoError)
        return QJsonValue(QJsonValue::Undefined);
    return parsed.isObject() ? QJsonValue(parsed.object()) : QJsonValue(parsed.array());
}

struct StrictCase
{
    const char *name;
    QByteArray text;
    bool strict; // read here; otherwise refused (and left to Qt)
};

class StrictText : public ::testing::TestWithParam<StrictCase> {};

TEST_P(StrictText, ReadsWhatItAcceptsAsQtDoes)
{
    const StrictCase &c = GetParam();
    // An invalid value means refused. A valid one marks where the object begins and ends in the
    // text, which is why the calls below need both and why the text has to stay alive and
    // unchanged.
    const RQJsonScanner::Value object = RQJsonScanner::checkDocumentObject(c.text);
    ASSERT_EQ(object.isValid(), c.strict);
    // Checking while walking the members decides the same.
    QJsonObject walked;
    const bool strict = RQJsonScanner::forEachDocumentMember(c.text, [&](const RQJsonScanner::Member &member) {
        // Inserting overwrites, so for a repeated key the last one wins as it does in Qt:
        // {"a":1,"b":2,"a":"three"} leaves a as "three". The key is decoded first, so an escaped
        // key and its plain spelling meet in one entry.
        walked.insert(RQJsonScanner::keyText(member), RQJsonScanner::parsed(c.text, member.value));
    });
    ASSERT_EQ(strict, c.strict);
    // Nothing was read from a refused text, and what Qt makes of it is not this test's concern.
    if (!c.strict)
        return;
    const QJsonValue expected = qtValue(c.text);
    ASSERT_TRUE(expected.isObject()) << "Qt refuses a text read here";
    EXPECT_EQ(RQJsonScanner::parsed(c.text, object), expected);
    // Member by member too, each value read here (texts, numbers) and not by Qt's parser.
    EXPECT_EQ(QJsonValue(walked), expected);
    QJsonObject members;
    const qsizetype end = RQJsonScanner::forEachMember(c.text, object, [&](const RQJsonScanner::Member &member) {
        members.insert(RQJsonScanner::keyText(member), RQJsonScanner::parsed(c.text, member.value));
    });
    // The walk must stop exactly behind the closing brace, where the first check said the object
    // ends; a caller continuing from there would otherwise read from the wrong place.
    EXPECT_EQ(end, object.end);
    EXPECT_EQ(QJsonValue(members), expected);
    // And in one pass by whoever reads the values, as a list's rows are read.
    QJsonObject read;
    // Here the callback does the checking: it is told where a value begins, checks it with
    // checkedAt and returns its end, and the walk goes on from that point. Returning any other
    // position would make the scanner look for the next comma or brace in the wrong place.
    const qsizetype readEnd = RQJsonScanner::readMembers(c.text, object.begin, [&](const RQJsonScanner::Member &member) -> qsizetype {
        const RQJsonScanner::Value value = RQJsonScanner::checkedAt(c.text, member.value.begin);
        read.insert(RQJsonScanner::keyText(member), RQJsonScanner::parsed(c.text, value));
        return value.end;
    });
    EXPECT_EQ(readEnd, object.end);
    EXPECT_EQ(QJsonValue(read), expected);
}

// Puts the given number of arrays inside one another under a single key: nested(2) gives
// {"a":[[]]}, three levels counting the object.
QByteArray nested(int depth)
{
    return "{\"a\":" + QByteArray(depth, '[') + QByteArray(depth, ']') + "}";
}

INSTANTIATE_TEST_SUITE_P(JsonText, StrictText, ::testing::Values(
    StrictCase{"everyKind", R"({"s":"a","n":1,"d":-1.5e3,"t":true,"f":false,"z":null,"o":{"x":[1,"2",{}]},"a":[]})", true},
    StrictCase{"spaceAround", " \r\n\t{ \"a\" : [ 1 , 2 ] }\n ", true},
    StrictCase{"emptyObject", "{}", true},
    StrictCase{"duplicateKeysLastWins", R"({"a":1,"b":2,"a":"three"})", true},
    StrictCase{"escapes", R"({"e":"q\" b\\ s\/ \b\f\n\r\t \u0041\u00e9\u4e2d \ud83d\ude00 \u0000"})", true},
    StrictCase{"escapedKeys", R"({"\u0061":1,"a":2,"k\"ey":3})", true},
    StrictCase{"chineseAndEmoji", "{\"城市\":\"上海 \xF0\x9F\x98\x80\",\"v\":\"\xC3\xA9\"}", true},
    StrictCase{"numberForms", R"({"a":0,"b":-0,"c":12.0,"d":12.5,"e":1E2,"f":1e-2,"g":9223372036854775807,"h":9223372036854775808,"i":-9223372036854775808,"j":123456789012345678901234567890,"k":0.000000000000000000001})", true},
    StrictCase{"depthWellBelowTheLimit", nested(100), true},
    StrictCase{"topLevelArray", "[1]", false},
    StrictCase{"loneHighSurrogate", R"({"a":"\ud800"})", false},
    StrictCase{"loneLowSurrogate", R"({"a":"\udc00x"})", false},
    StrictCase{"unknownEscape", R"({"a":"\x41"})", false},
    StrictCase{"controlCharacter", "{\"a\":\"tab\there\"}", false},
    StrictCase{"brokenUtf8", "{\"a\":\"\xCE\xBA\xE1\"}", false},
    StrictCase{"overlongUtf8", "{\"a\":\"\xC0\xAF\"}", false},
    StrictCase{"surrogateInUtf8", "{\"a\":\"\xED\xA0\x80\"}", false},
    StrictCase{"nonCharacter", "{\"a\":\"\xEF\xBF\xBF\"}", false},
    StrictCase{"leadingZero", R"({"a":01})", false},
    StrictCase{"bareFraction", R"({"a":1.})", false},
    StrictCase{"loneMinus", R"({"a":-})", false},
    StrictCase{"hugeExponent", R"({"a":1e400})", false},
    StrictCase{"trailingComma", R"({"a":1,})", false},
    StrictCase{"missingColon", R"({"a" 1})", false},
    StrictCase{"garbageAfter", R"({"a":1} x)", false},
    StrictCase{"unterminated", R"({"a":"b)", false},
    StrictCase{"misspeltLiteral", R"({"a":nul})", false},
    StrictCase{"tooDeep", nested(600), false},
    StrictCase{"empty", "", false}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(JsonText, NumbersTakeQtsTypes)
{
    // Chosen around the edges of number types: 9007199254740993 is the first whole number above
    // 2^53 that a double cannot hold, 9223372036854775807 is the largest signed 64-bit value and
    // the next row is one past it. Forms such as 12.0 and 1e2 are whole in value but not in
    // spelling.
    for (const char *number : {"0", "-0", "7", "12.0", "12.00", "12.5", "1e2", "-1.25E-3", "9007199254740993",
                               "9223372036854775807", "9223372036854775808", "-9223372036854775809",
                               "18446744073709551616", "1.7976931348623157e308", "4.9e-324"}) {
        const QByteArray text = QByteArray("{\"n\":") + number + "}";
        const RQJsonScanner::Value object = RQJsonScanner::checkDocumentObject(text);
        const QJsonValue expected = qtValue(text);
        if (!object.isValid())
            continue; // refused: Qt decides
        ASSERT_TRUE(expected.isObject()) << number;
        QJsonValue read;
        RQJsonScanner::forEachMember(text, object, [&](const RQJsonScanner::Member &member) {
            read = RQJsonScanner::parsed(text, member.value);
        });
        const QJsonValue qt = expected.toObject().value(QLatin1String("n"));
        EXPECT_EQ(read, qt) << number;
        // Two numbers can compare equal while one is held as an integer and the other as a double;
        // the variant's type brings that out.
        EXPECT_EQ(read.toVariant().metaType(), qt.toVariant().metaType()) << number;
        // The fallback of -1 shows where a value has no whole-number form: 12.5 must give -1 on
        // both sides.
        EXPECT_EQ(read.toInteger(-1), qt.toInteger(-1)) << number;
    }
}

TEST(JsonText, EmptyTextIsNotTheNullText)
{
    // An empty text still has to differ from null after decoding, because QString tells the two
    // apart and isEmpty() alone is true for both.
    const QString empty = RQJsonScanner::decodeText({}, false);
    EXPECT_TRUE(empty.isEmpty());
    EXPECT_FALSE(empty.isNull());
}

// The same object read parsed and read from its text leaves equal records, for every kind of field
// and every shape of value the lenient mapper meets.
struct MappingCase
{
    const char *name;
    const char *json;
};

class TextMapping : public ::testing::TestWithParam<MappingCase> {};

// Fills two fresh records from the same bytes, one from Qt's parsed object and one straight from
// the text, and compares them with isEqual. Both start from the defaults, so a field that one road
// skips and the other sets shows up as a difference. The text must be strict, as the second road
// needs a valid object position.
template<class T>
void expectSameRecord(const QByteArray &text)
{
    const RQJsonScanner::Value object = RQJsonScanner::checkDocumentObject(text);
    ASSERT_TRUE(object.isValid()) << text.constData();
    T parsed;
    parsed.mapJsonDictionary(QJsonDocument::fromJson(text).object());
    T read;
    read.mapJsonText(text, object);
    EXPECT_TRUE(read.isEqual(parsed)) << typeid(T).name() << "\n read:   " << qPrintable(read.jsonString())
                                      << "\n parsed: " << qPrintable(parsed.jsonString());
}

TEST_P(TextMapping, LeavesTheRecordParsingLeaves)
{
    // Each text goes into every class listed here, including those whose fields fit it badly. An
    // ASSERT inside the helper ends only that one call, so the remaining classes are still
    // compared.
    const QByteArray text = GetParam().json;
    expectSameRecord<TestLeafEntity>(text);
    expectSameRecord<TestParentEntity>(text);
    expectSameRecord<TestNumbersEntity>(text);
    expectSameRecord<TestRowsEntity>(text);
    expectSameRecord<TestLeafEntityList>(text);
    expectSameRecord<TestEchoEntity>(text);
}

// No expected values are given: the two roads only have to agree, also where a value does not fit
// its field. In outOfRange, 4294967296 is one more than an unsigned 32-bit integer holds, 70000 is
// above the 16-bit limit of 65535, and 1e300 is beyond a float. In duplicateKeys a null follows a
// number under the same key, so the roads must also agree on what the later null does to the
// earlier 1. The detail rows give one field a text, an object, an array, a number and a null in
// turn.
INSTANTIATE_TEST_SUITE_P(JsonText, TextMapping, ::testing::Values(
    MappingCase{"plain", R"({"id":"7","name":"a","count":3,"amount":1.5,"flag":true,"label":"l"})"},
    MappingCase{"numbersAsTextsAndBack", R"({"id":12,"name":1.25,"count":"7","amount":"2.5","flag":"yes","text":99,"wide":"12.0"})"},
    MappingCase{"emptyAndNullTexts", R"({"id":"","name":null,"displayName":"","title":"","label":""})"},
    MappingCase{"wrongShapes", R"({"name":{"a":1},"count":[1],"flag":{},"child":"x","children":{"a":1},"tags":{"t":1},"data":"no"})"},
    MappingCase{"nested", R"({"displayName":"p","child":{"id":"c","count":2,"child":{"id":"deeper"}},"children":[{"id":"1"},2,{"id":"3","name":"三"}],"tags":["a",2,true,null]})"},
    MappingCase{"tagAsText", R"({"tags":"one"})"},
    MappingCase{"rowsUnderDataList", R"({"pageIndex":2,"totalCount":"9","dataList":[{"id":"r1"},{"id":"r2","amount":3}],"data":[{"id":"d"}]})"},
    MappingCase{"duplicateKeys", R"({"name":"first","name":"second","count":1,"count":null})"},
    MappingCase{"escapedKeysAndTexts", R"({"n\u0061me":"\u4e0a\u6d77","id":"a\"b","label":"\ud83d\ude00"})"},
    MappingCase{"outOfRange", R"({"wide":1e30,"unsignedWide":-1,"count":4294967296,"little":70000,"ratio":1e300,"amount":"inf"})"},
    MappingCase{"bigWholeNumbers", R"({"wide":9223372036854775807,"unsignedWide":18446744073709551615,"text":9007199254740993})"},
    MappingCase{"jsonTextAsText", R"({"detail":"{\"fid\":\"1\"}","name":"n"})"},
    MappingCase{"jsonTextAsObject", R"({"detail": { "tid" : "1", "fid":true, "n":[1, 2.5, "\u4e0a\"", {"z":null}] }, "name":{"fid":true}})"},
    MappingCase{"jsonTextAsArray", R"({"detail":[ {"a":1}, [], "x" ],"child":{"detail":{"a":1}}})"},
    MappingCase{"jsonTextEmptyShapes", R"({"detail":{},"children":[{"id":"1"}],"tags":[]})"},
    MappingCase{"jsonTextAsNumberOrNull", R"({"detail":12.50,"detail":null})"}),
    [](const auto &info) { return std::string(info.param.name); });

// Rows that repeat a text share it, and what one row's text becomes leaves the others.
TEST(JsonText, RepeatedTextsReadAsEachRowHasThem)
{
    // The name repeats in rows 0, 1 and 3, with a different one between, so a reader that reuses
    // texts must still give row 2 its own.
    const QByteArray text = R"({"dataList":[{"name":"张三","id":"1"},{"name":"张三","id":"2"},{"name":"李四","id":"3"},{"name":"张三","id":"4"},{"name":"","id":"5"}]})";
    TestLeafEntityList list;
    list.mapJsonText(text, RQJsonScanner::checkDocumentObject(text));
    ASSERT_EQ(list.dataList.size(), 5);
    const QStringList names{list.dataList[0].name, list.dataList[1].name, list.dataList[2].name, list.dataList[3].name,
                            list.dataList[4].name};
    EXPECT_EQ(names, (QStringList{"张三", "张三", "李四", "张三", ""}));
    // The last row's name is present but empty, and must not turn into a null string on the way.
    EXPECT_FALSE(list.dataList[4].name.isNull());
    // Changing one row's string has to detach it from the shared data; rows 0 and 3 hold the same
    // text and must keep it.
    list.dataList[1].name.append(QStringLiteral("丰"));
    EXPECT_EQ(list.dataList[0].name, "张三");
    EXPECT_EQ(list.dataList[3].name, "张三");
}



// A reply read where it lies (its payload kept as text) against the same reply parsed by Qt: the
// same envelope, error, list, single record and payload record.
struct ReplyCase
{
    const char *name;
    QByteArray body;
    bool keepsText; // the payload stays text; otherwise the reply went to Qt's parser or has none
};

class ReplyText : public ::testing::TestWithParam<ReplyCase> {};

TEST_P(ReplyText, ReadsAsTheParsedReply)
{
    const ReplyCase &c = GetParam();
    RQError readError;
    const ResponseData read = ResponseData::dataWithResponseBody(c.body, &readError);
    // Tells which road the reply took, since the comparisons below would also succeed if every
    // reply went through Qt's parser.
    EXPECT_EQ(read.rspData.hasText(), c.keepsText);
    RQError parsedError;
    // The reference reply: Qt parses the whole body first, so its payload is an ordinary JSON
    // value and not a piece of text.
    const ResponseData parsed =
        ResponseData::dataWithResponseJson(QJsonValue(QJsonDocument::fromJson(c.body).object()), &parsedError);
    EXPECT_TRUE(read.isEqual(parsed)) << qPrintable(read.jsonString()) << "\n" << qPrintable(parsed.jsonString());
    EXPECT_EQ(read.code, parsed.code);
    // The two calls fill separate error objects, so a reply that carries an error must describe it
    // alike on both roads.
    EXPECT_EQ(readError.localizedDescription(), parsedError.localizedDescription());

    // From here on the payload itself is read, three ways: as a list, as a single row and as a
    // record. For the kept text this is where its contents are mapped, so differences that the
    // envelope comparison cannot show come out here.
    const auto readList = BaseEntityList::dataWithResponseData<TestLeafEntityList>(read);
    const auto parsedList = BaseEntityList::dataWithResponseData<TestLeafEntityList>(parsed);
    EXPECT_TRUE(readList.isEqual(parsedList)) << qPrintable(readList.jsonString());
    EXPECT_EQ(readList.totalCount(), parsedList.totalCount());
    const auto readRow = BaseEntity::dataWithResponseData<TestParentEntity>(read);
    const auto parsedRow = BaseEntity::dataWithResponseData<TestParentEntity>(parsed);
    // Both roads must agree on whether there is a record at all; ASSERT stops a mismatch before
    // the comparison dereferences an empty optional. Two empty results count as agreement.
    ASSERT_EQ(readRow.has_value(), parsedRow.has_value());
    if (readRow) {
        EXPECT_TRUE(readRow->isEqual(*parsedRow)) << qPrintable(readRow->jsonString());
    }
    const auto readRecord = read.parseDataToClass<TestParentEntity>();
    const auto parsedRecord = parsed.parseDataToClass<TestParentEntity>();
    ASSERT_EQ(readRecord.has_value(), parsedRecord.has_value());
    if (readRecord) {
        EXPECT_TRUE(readRecord->isEqual(*parsedRecord));
    }
}

INSTANTIATE_TEST_SUITE_P(JsonText, ReplyText, ::testing::Values(
    ReplyCase{"pagedList", R"({"msgType":"N","rspCode":"0000","rspData":{"total":"12","data":[{"id":"1","name":"张三"},{"id":"2","name":"张三"},"skip",{"id":"3"}]}})", true},
    ReplyCase{"rowsAsArray", R"({"msgType":"N","rspData":[{"id":"1","child":{"id":"c"}},{"id":"2"}]})", true},
    ReplyCase{"emptyArray", R"({"msgType":"N","rspData":[]})", true},
    ReplyCase{"singleRecord", R"({"msgType":"N","rspTime":1765500000000,"rspData":{"id":"7","displayName":"p","children":[{"id":"a"}],"tags":["x"]}})", true},
    ReplyCase{"decodedJsonText", R"({"msgType":"N","rspData":{"id":"7","detail":{"fid":true,"hid":"0","n":[1,{"a":"上海"}]}}})", true},
    ReplyCase{"textPayload", R"({"msgType":"N","rspData":"done"})", true},
    ReplyCase{"numberPayload", R"({"msgType":"N","rspData":3})", true},
    ReplyCase{"nullPayloadTakesTheLowerCaseOne", R"({"msgType":"N","rspData":null,"rspdata":{"total":1,"data":[{"id":"l"}]}})", true},
    ReplyCase{"lowerCaseEnvelope", R"({"msgtype":"N","rspcode":"0000","rspmsg":"好","rspdata":[{"id":"1"}]})", true},
    ReplyCase{"repeatedPayloadLastWins", R"({"rspData":{"data":[{"id":"first"}]},"msgType":"N","rspData":{"data":[{"id":"last"}]}})", true},
    ReplyCase{"totalRepeatedAndOddShapes", R"({"msgType":"N","rspData":{"total":{"a":1},"total":-5,"data":{"id":"notRows"}}})", true},
    ReplyCase{"errorReply", R"({"msgType":"E","rspCode":"AK3010","rspMsg":"请重新登录","userInfo":{"a":1},"head":[1],"warnList":["w"]})", false},
    ReplyCase{"expiredTokenWithUser", R"({"msgType":"E","rspCode":"AK3333","userInfo":{"userId":"u1"},"rspData":{"id":"x"}})", true},
    ReplyCase{"escapedKeys", R"({"msg\u0054ype":"N","rsp\u0044ata":{"data":[{"i\u0064":"e"}]}})", true},
    ReplyCase{"notStrictGoesToQt", "{\"msgType\":\"N\",\"rspData\":{\"data\":[{\"id\":\"tab\there\"}]}}", false},
    ReplyCase{"noPayload", R"({"msgType":"N"})", false}),
    [](const auto &info) { return std::string(info.param.name); });
} // namespace
