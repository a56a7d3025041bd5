/*
 * Pins down how records move between JSON, their archived form and each other. One group reads
 * JSON into the test records, with lenient conversion, renamed keys and nested records, and writes
 * it back; another archives records and lists, restores them into fresh ones and compares with
 * isEqual. The rest covers copying, filling null texts, descriptions, list paging and stripping
 * objectID from variant maps. Much of it turns on the difference between a null text, which is
 * left out of the JSON, and an empty one, which is written.
 */
#include "TestRecords.h"
#include "TestSupport.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <gtest/gtest.h>
#include <utility>

namespace {

// Malformed text, or a top-level value that is no object, comes back as an empty object, so a
// typing slip in a case looks like a record with no keys.
QJsonObject parseObject(const char *json)
{
    return QJsonDocument::fromJson(QByteArray(json)).object();
}

// A JSON object and the four fields read from it; fields that the JSON leaves out are expected at
// a null text, 0 or false.
struct LenientCase
{
    const char *name;
    const char *json;
    QString expectedName;
    int expectedCount;
    double expectedAmount;
    bool expectedFlag;
};

class MapperLeniency : public ::testing::TestWithParam<LenientCase> {};

TEST_P(MapperLeniency, ConvertsDeclaredTypes)
{
    const LenientCase &c = GetParam();
    auto record = BaseEntity::dataWithJsonDictonary<TestLeafEntity>(QJsonValue(parseObject(c.json)));
    ASSERT_TRUE(record.has_value());
    EXPECT_EQ(record->name, c.expectedName);
    EXPECT_EQ(record->count, c.expectedCount);
    EXPECT_DOUBLE_EQ(record->amount, c.expectedAmount);
    EXPECT_EQ(record->flag, c.expectedFlag);
}

// Conversion follows the declared type: the number 12 becomes the text "12", "7" becomes 7, "1"
// becomes true and "12.0" a whole 12. A null, an object or an array in place of a plain value
// leaves the default. QString's == treats null and empty as equal, so the QString() expectations
// do not tell them apart.
INSTANTIATE_TEST_SUITE_P(Records, MapperLeniency, ::testing::Values(
    LenientCase{"plain", R"({"name":"a","count":3,"amount":1.5,"flag":true})", "a", 3, 1.5, true},
    LenientCase{"numbersAsText", R"({"name":12,"count":"7","amount":"2.25","flag":"1"})", "12", 7, 2.25, true},
    LenientCase{"absentKeysKeepDefaults", R"({})", QString(), 0, 0, false},
    LenientCase{"nullsKeepDefaults", R"({"name":null,"count":null})", QString(), 0, 0, false},
    LenientCase{"unknownKeysSkipped", R"({"other":1,"name":"x"})", "x", 0, 0, false},
    LenientCase{"wrongShapesIgnored", R"({"name":{"a":1},"count":[1],"flag":"no"})", QString(), 0, 0, false},
    LenientCase{"wholeNumberFromDecimalText", R"({"count":"12.0"})", QString(), 12, 0, false}),
    [](const auto &info) { return std::string(info.param.name); });

// A text field that holds JSON takes the object or array a server may send in its place, as
// that value's compact JSON text, on both reading roads; a plain text beside it still refuses
// them, and the record's own JSON form carries the text.
TEST(RecordBase, JsonTextTakesTheDecodedValueAsItsText)
{
    struct Case
    {
        const char *name;
        const char *json;
        QString detail;
    };
    // QJsonObject keeps its keys sorted, so the row written as b then a is expected as a then b,
    // without blanks, and both reading roads must give that order. A null or missing key leaves a
    // null text, while "" leaves an empty one.
    const Case cases[] = {
        {"text", R"({"detail":"{\"fid\":\"1\"}"})", R"({"fid":"1"})"},
        {"object", R"({"detail":{"fid":true,"hid":"0"}})", R"({"fid":true,"hid":"0"})"},
        {"object with blanks and nesting", R"({"detail": { "b" : [1, {"c":null}] , "a":"上海" }})", R"({"a":"上海","b":[1,{"c":null}]})"},
        {"array", R"({"detail":[1,"x"]})", R"([1,"x"])"},
        {"empty object", R"({"detail":{}})", "{}"},
        {"empty text", R"({"detail":""})", ""},
        {"number", R"({"detail":5})", "5"},
        {"null", R"({"detail":null})", QString()},
        {"absent", R"({})", QString()},
    };
    for (const Case &c : cases) {
        const QByteArray text(c.json);
        const auto parsed = BaseEntity::dataWithJsonDictonary<TestParentEntity>(QJsonValue(parseObject(c.json)));
        ASSERT_TRUE(parsed) << c.name;
        TestParentEntity read;
        // The second road works on the raw bytes: checkDocumentObject goes over the text first,
        // and its result is handed to mapJsonText along with the same bytes.
        read.mapJsonText(text, RQJsonScanner::checkDocumentObject(text));
        // Both results run through the same checks. The static_cast gives the list one element
        // type, as read is not const while parsed is.
        for (const TestParentEntity *record : {&*parsed, static_cast<const TestParentEntity *>(&read)}) {
            EXPECT_EQ(record->detail, c.detail) << c.name;
            // Needed beside the comparison above, since a null QString equals an empty one.
            EXPECT_EQ(record->detail.isNull(), c.detail.isNull()) << c.name;
        }
    }
    const auto record = BaseEntity::dataWithJsonDictonary<TestParentEntity>(
        QJsonValue(parseObject(R"({"detail":{"fid":true},"name":{"fid":true}})")));
    ASSERT_TRUE(record);
    EXPECT_TRUE(record->name.isNull());
    EXPECT_EQ(record->jsonDictionary().value(QStringLiteral("detail")), QJsonValue(QStringLiteral(R"({"fid":true})")));
}

// Short rows and long ones are searched differently; both find every declared key.
TEST(RecordBase, RowsOfAnySizeFindTheirKeys)
{
    // The rows come to 6, 14 and 46 keys. The extra keys sort between count and flag, and zzz
    // sorts last, so declared keys lie on both sides of the fillers.
    for (int fillers : {0, 8, 40}) {
        QJsonObject row{{"id", "7"}, {"name", "n"}, {"count", "3"}, {"amount", 2.5}, {"flag", true}};
        for (int i = 0; i < fillers; ++i)
            row.insert(QStringLiteral("extra%1").arg(i, 2, 10, QLatin1Char('0')), i);
        row.insert("zzz", "last");
        const auto record = BaseEntity::dataWithJsonDictonary<TestLeafEntity>(QJsonValue(row));
        ASSERT_TRUE(record) << fillers;
        EXPECT_EQ(record->ID, "7") << fillers;
        EXPECT_EQ(record->name, "n") << fillers;
        EXPECT_EQ(record->count, 3) << fillers;
        EXPECT_DOUBLE_EQ(record->amount, 2.5) << fillers;
        EXPECT_TRUE(record->flag) << fillers;
    }
}

TEST(RecordBase, IdRenameAndLocalFlagNeverInJson)
{
    // isLocalData is true in the input and must still read false. It is then set by hand, so that
    // its absence from the written JSON means something.
    auto record = BaseEntity::dataWithJsonDictonary<TestLeafEntity>(QJsonValue(parseObject(R"({"id":"42","isLocalData":true})")));
    ASSERT_TRUE(record);
    EXPECT_EQ(record->ID, "42");
    EXPECT_FALSE(record->isLocalData);
    record->isLocalData = true;
    const QJsonObject json = record->jsonDictionary();
    EXPECT_EQ(json.value("id").toString(), "42");
    EXPECT_FALSE(json.contains("ID"));
    EXPECT_FALSE(json.contains("isLocalData"));
}

TEST(RecordBase, SubclassInheritsRenamesAndMapsNestedRecords)
{
    // The middle entry of children is no object and is dropped, so c2 ends up at index 1 and not
    // 2. Its count arrives as the text "2" and a tag as the number 3, each converted to what the
    // field holds.
    const QJsonObject input = parseObject(R"({"id":"p1","display_name":"Parent","child":{"id":"c0","name":"solo"},
        "children":[{"id":"c1","count":1},"not an object",{"id":"c2","count":"2"}],"tags":["a",3]})");
    auto parent = BaseEntity::dataWithJsonDictonary<TestParentEntity>(QJsonValue(input));
    ASSERT_TRUE(parent);
    EXPECT_EQ(parent->ID, "p1");
    EXPECT_EQ(parent->displayName, "Parent");
    EXPECT_EQ(parent->child.ID, "c0");
    ASSERT_EQ(parent->children.size(), 2);
    EXPECT_EQ(parent->children[1].count, 2);
    EXPECT_EQ(parent->tags, (QStringList{"a", "3"}));

    const QJsonObject back = parent->jsonDictionary();
    EXPECT_EQ(back.value("display_name").toString(), "Parent");
    EXPECT_EQ(back.value("children").toArray().at(1).toObject().value("id").toString(), "c2");
    EXPECT_EQ(back.value("child").toObject().value("name").toString(), "solo");
    EXPECT_FALSE(back.contains("name")) << "null texts are left out";
}

TEST(RecordBase, EmptyTextStaysApartFromAbsent)
{
    auto record = BaseEntity::dataWithJsonDictonary<TestLeafEntity>(QJsonValue(parseObject(R"({"name":""})")));
    ASSERT_TRUE(record);
    EXPECT_FALSE(record->name.isNull());
    EXPECT_TRUE(record->jsonDictionary().contains("name"));
    EXPECT_FALSE(record->jsonDictionary().contains("ID"));
}

TEST(RecordBase, NonObjectInputGivesNoRecord)
{
    EXPECT_FALSE(BaseEntity::dataWithJsonDictonary<TestLeafEntity>(QJsonValue(QJsonArray{1})));
    EXPECT_FALSE(BaseEntity::dataWithJsonDictonary<TestLeafEntity>(QJsonValue("text")));
    EXPECT_FALSE(BaseEntity::dataWithJsonDictonary<TestLeafEntity>(QJsonValue()));
}

TEST(RecordBase, CopiesNeverAlias)
{
    TestParentEntity original;
    original.name = "first";
    original.children.append(TestLeafEntity());
    TestParentEntity copy = original;
    copy.name.append("-changed");
    copy.children[0].name = "changed";
    EXPECT_EQ(original.name, "first");
    EXPECT_TRUE(original.children[0].name.isNull());

    // clone is called through the base type and still has to produce the full derived record. The
    // caller owns the raw pointer it returns, hence the unique_ptr.
    std::unique_ptr<BaseCopyCodingEntity> cloned(static_cast<const BaseCopyCodingEntity &>(original).clone());
    // A class has one static meta-object, so equal addresses prove the clone's type.
    EXPECT_EQ(cloned->recordMetaObject(), &TestParentEntity::staticMetaObject);
    EXPECT_TRUE(cloned->isEqual(original));
}

TEST(RecordBase, ArchiveRoundTripKeepsEveryField)
{
    TestParentEntity original;
    original.ID = "7";
    original.isLocalData = true;
    original.amount = 3.75;
    original.child.name = "kid";
    original.children = {TestLeafEntity()};
    original.children[0].count = 9;
    TestParentEntity restored;
    ASSERT_TRUE(restored.unarchiveData(original.archivedData()));
    EXPECT_TRUE(restored.isLocalData) << "archives keep fields that JSON ignores";
    EXPECT_TRUE(restored.isEqual(original));
    // Bytes that are no archive are reported by a false return, so a caller has to check it.
    EXPECT_FALSE(restored.unarchiveData("garbage"));
}

// The stored form reads an empty text back as none; a record keeps its empty texts apart anyway.
TEST(RecordBase, ArchiveRoundTripKeepsEmptyTextsApartFromAbsentOnes)
{
    TestParentEntity original;
    original.name = QStringLiteral("");
    original.child.ID = QStringLiteral("");
    original.children = {TestLeafEntity(), TestLeafEntity()};
    original.children[1].name = QStringLiteral("");
    TestParentEntity restored;
    ASSERT_TRUE(restored.unarchiveData(original.archivedData()));
    // Each text is paired with whether it was set to empty (true) or never set (false). value(i)
    // yields a default record for a missing row instead of failing an index check; the isEqual
    // afterwards catches a lost row.
    for (const auto &[text, wasEmpty] : {std::pair{restored.name, true}, std::pair{restored.displayName, false},
                                         std::pair{restored.child.ID, true}, std::pair{restored.child.name, false},
                                         std::pair{restored.children.value(0).name, false},
                                         std::pair{restored.children.value(1).name, true}}) {
        EXPECT_TRUE(text.isEmpty());
        EXPECT_EQ(text.isNull(), !wasEmpty);
    }
    EXPECT_TRUE(restored.isEqual(original));
    EXPECT_EQ(restored.jsonDictionary(), original.jsonDictionary()) << "an empty text is sent again as \"\"";
}

TEST(RecordBase, NilTextsBecomeEmptyAndConversionKeepsSharedKeys)
{
    TestParentEntity record;
    record.ID = "x";
    // Works on a copy: the record passed in keeps its null name, and the returned one holds an
    // empty text in its place.
    const TestParentEntity filled = BaseCopyCodingEntity::dataCopyWithNilStringToEmptyString(record);
    EXPECT_TRUE(record.name.isNull());
    EXPECT_FALSE(filled.name.isNull());
    EXPECT_TRUE(filled.name.isEmpty());
    EXPECT_EQ(filled.jsonDictionary().value("name").toString(), "");

    const TestLeafEntity leaf = filled.safeConvertToClass<TestLeafEntity>();
    EXPECT_EQ(leaf.ID, "x");
}

TEST(RecordBase, DescriptionMasksSecrets)
{
    TestParentEntity record;
    record.displayName = "visible";
    EXPECT_TRUE(BaseCopyCodingEntity::isSecretKey("accesstoken"));
    EXPECT_TRUE(BaseCopyCodingEntity::isSecretKey("passwordRSA"));
    EXPECT_FALSE(BaseCopyCodingEntity::isSecretKey("name"));
    EXPECT_TRUE(record.description().contains("visible"));
}

TEST(EntityListPaging, PageIndexPageSizeTotals)
{
    TestLeafEntityList list;
    EXPECT_EQ(list.pageIndex(), 1u);
    EXPECT_EQ(list.pageSize(), 15u);
    for (int i = 0; i < 40; ++i) {
        TestLeafEntity entry;
        entry.count = i;
        list.dataList.append(entry);
    }
    // With 40 rows held, page 2 still reports a size of 15 but page 1 reports 40, so the page size
    // depends on both the index and the rows present.
    list.setPageIndex(2);
    EXPECT_EQ(list.pageSize(), 15u);
    list.setPageIndex(1);
    EXPECT_EQ(list.pageSize(), 40u);

    // removing from a list whose total is 0 keeps the total at 0
    list.removeEntity(list.dataList.first());
    EXPECT_EQ(list.dataList.size(), 39);
    EXPECT_EQ(list.totalCount(), 0u);

    // This list has a total of 99 but no rows, so merging it leaves the total at 5. Once it holds
    // one row, merging takes over the 99, and the 39 rows left become 40.
    TestLeafEntityList other;
    other.setTotalCount(99);
    list.setTotalCount(5);
    list.addDataListFromEntityList(other);
    EXPECT_EQ(list.totalCount(), 5u) << "an empty page does not take over its total";
    other.dataList.append(TestLeafEntity());
    list.addDataListFromEntityList(other);
    EXPECT_EQ(list.totalCount(), 99u);
    EXPECT_EQ(list.dataList.size(), 40);
}

TestLeafEntityList leafListWithIds(const QStringList &ids)
{
    TestLeafEntityList list;
    for (const QString &id : ids) {
        TestLeafEntity row;
        row.ID = id;
        // The size before appending is the row's own position, so ids a, b, c get counts 0, 1, 2
        // and the rows differ in more than their id.
        row.count = int(list.dataList.size());
        list.dataList.append(row);
    }
    return list;
}

TEST(EntityListRows, RowsTravelInJsonUnderDataList)
{
    TestLeafEntityList list = leafListWithIds({"a", "b"});
    list.setTotalCount(9);
    const QJsonObject json = list.jsonDictionary();
    EXPECT_EQ(json.value("totalCount").toInteger(), 9);
    const QJsonArray rows = json.value("dataList").toArray();
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows.at(0).toObject().value("id").toString(), "a") << "rows keep their renames";
    EXPECT_EQ(rows.at(1).toObject().value("count").toInt(), 1);
    EXPECT_TRUE(list.description().contains("\"b\""));
    EXPECT_FALSE(TestLeafEntityList().jsonDictionary().contains("dataList")) << "no rows, like a nil array";

    // and back: rows that are no object map to no record; a non-array leaves the rows alone
    const auto mapped = BaseEntity::dataWithJsonDictonary<TestLeafEntityList>(
        tvx::test::parseJson(R"({"totalCount":9,"dataList":[{"id":"a"},"x",{"id":"b","count":"1"}]})"));
    ASSERT_TRUE(mapped);
    EXPECT_EQ(mapped->totalCount(), 9u);
    ASSERT_EQ(mapped->dataList.size(), 2);
    // Equality holds because the first row's missing count reads as 0 and the second's "1" as 1,
    // the very counts leafListWithIds gave them, and the total of 9 matches too.
    EXPECT_TRUE(mapped->isEqual(list));
    TestLeafEntityList kept = list;
    kept.mapJsonDictionary(parseObject(R"({"dataList":"x"})"));
    EXPECT_EQ(kept.dataList.size(), 2);
}

TEST(EntityListRows, RowsCountInArchiveAndEquality)
{
    TestLeafEntityList original = leafListWithIds({"a", "b", "c"});
    original.setPageIndex(3);
    original.dataList[1].isLocalData = true;
    TestLeafEntityList restored;
    ASSERT_TRUE(restored.unarchiveData(original.archivedData()));
    ASSERT_EQ(restored.dataList.size(), 3);
    EXPECT_EQ(restored.dataList[2].ID, "c");
    EXPECT_TRUE(restored.dataList[1].isLocalData) << "rows archive every field";
    EXPECT_EQ(restored.pageIndex(), 3u);
    EXPECT_TRUE(restored.isEqual(original));

    // Lists must differ for a changed field inside a row, for one row fewer and for no rows at
    // all.
    TestLeafEntityList changed = original;
    changed.dataList[2].name = "other";
    EXPECT_FALSE(changed.isEqual(original)) << "a changed row makes the lists differ";
    TestLeafEntityList shorter = original;
    shorter.dataList.removeLast();
    EXPECT_FALSE(shorter == original);
    EXPECT_FALSE(TestLeafEntityList().isEqual(original));
}

TEST(RecordBase, RemoveAllObjectIDCleansRowsInsideArrays)
{
    QVariantMap row{{"objectID", "x"}, {"name", "n"},
                    {"nodes", QVariantList{QVariantMap{{"objectID", "y"}, {"k", 1}}}},
                    {"nested", QVariantMap{{"objectID", "z"}}}};
    // Edits the map in place. The key goes from the top level and from maps inside arrays, as in
    // nodes, but a map held directly as a value, as in nested, is not entered.
    BaseEntity::removeAllObjectID(row);
    EXPECT_FALSE(row.contains("objectID"));
    EXPECT_FALSE(row.value("nodes").toList().first().toMap().contains("objectID"));
    EXPECT_TRUE(row.value("nested").toMap().contains("objectID")) << "directly nested dictionaries stay";
}

TEST(RecordBase, RemoveAllObjectIDKeepsArrayEntriesThatAreNoDictionaries)
{
    // Entries that are no maps must come through with value and order intact; the map in the last
    // case has no objectID, so it stays equal too. The inner list is wrapped in QVariant, since a
    // bare QVariantList in braces could be taken as a copy and lose a level.
    const struct
    {
        const char *name;
        QVariantList entries;
    } cases[] = {
        {"texts", QVariantList{"P1", "P2"}},
        {"numbers", QVariantList{1, 2.5}},
        {"inner list", QVariantList{QVariant(QVariantList{"a", "b"})}},
        {"mixed", QVariantList{"P1", QVariantMap{{"k", 1}}}},
    };
    for (const auto &entry : cases) {
        QVariantMap row{{"objectID", "x"}, {"ids", entry.entries}};
        BaseEntity::removeAllObjectID(row);
        EXPECT_EQ(row.value("ids").toList(), entry.entries) << entry.name;

        // A separate copy, because removeAllObjectIDList changes its argument and entry.entries is
        // what the result is measured against.
        QVariantList rows = entry.entries;
        BaseEntity::removeAllObjectIDList(rows);
        EXPECT_EQ(rows, entry.entries) << entry.name;
    }
    // Where the map does have the key, only the key goes: the map stays with k, and the text after
    // it keeps its place.
    QVariantList rows{QVariantMap{{"objectID", "y"}, {"k", 1}}, "kept"};
    BaseEntity::removeAllObjectIDList(rows);
    EXPECT_EQ(rows, (QVariantList{QVariantMap{{"k", 1}}, "kept"}));
}

} // namespace
