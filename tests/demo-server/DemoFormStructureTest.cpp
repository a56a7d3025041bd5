// Nested request values rebuilt from the bracketed names the application's form encoder writes.
#include "DemoFormStructure.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <gtest/gtest.h>

namespace {

struct StructureRow {
    const char *name;
    QList<QPair<QString, QString>> fields;
    const char *json;
};

class DemoFormStructureTest : public ::testing::TestWithParam<StructureRow>
{
};

TEST_P(DemoFormStructureTest, BuildsTheNestedValue)
{
    const StructureRow &row = GetParam();
    const QJsonObject expected = QJsonDocument::fromJson(row.json).object();
    EXPECT_EQ(DemoFormStructure::build(row.fields), expected)
        << QJsonDocument(DemoFormStructure::build(row.fields)).toJson(QJsonDocument::Compact).constData();
}

INSTANTIATE_TEST_SUITE_P(
    Names, DemoFormStructureTest,
    ::testing::Values(
        StructureRow{"plain", {{"a", "1"}, {"b", ""}}, R"({"a":"1","b":""})"},
        StructureRow{"object", {{"head[billno]", "B1"}, {"head[amount]", "2.00"}}, R"({"head":{"billno":"B1","amount":"2.00"}})"},
        StructureRow{"array", {{"ids[]", "1"}, {"ids[]", "2"}}, R"({"ids":["1","2"]})"},
        StructureRow{"array of objects",
                     {{"rows[][id]", "1"}, {"rows[][name]", "甲"}, {"rows[][id]", "2"}, {"rows[][name]", "乙"}},
                     R"({"rows":[{"id":"1","name":"甲"},{"id":"2","name":"乙"}]})"},
        StructureRow{"deep", {{"a[b][c]", "x"}, {"a[b][d][]", "y"}, {"a[b][d][]", "z"}}, R"({"a":{"b":{"c":"x","d":["y","z"]}}})"},
        StructureRow{"not brackets", {{"a[b", "1"}, {"[x]", "2"}, {"a]b[", "3"}}, R"({"a[b":"1","[x]":"2","a]b[":"3"})"}),
    [](const ::testing::TestParamInfo<StructureRow> &info) {
        std::string name = info.param.name;
        for (char &c : name)
            if (!isalnum(static_cast<unsigned char>(c)))
                c = '_';
        return name;
    });

} // namespace
