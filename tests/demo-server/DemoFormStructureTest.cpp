// Nested request values rebuilt from the bracketed names the application's form encoder writes.
#include "DemoFormStructure.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <gtest/gtest.h>

namespace {

struct StructureRow {
    const char *name;
    QList<QPair<QString, QString>> fields;
    QByteArray json;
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
        StructureRow{"not brackets", {{"a[b", "1"}, {"[x]", "2"}, {"a]b[", "3"}}, R"({"a[b":"1","[x]":"2","a]b[":"3"})"},
        StructureRow{"text then object", {{"a", "1"}, {"a[b]", "2"}}, R"({"a":{"b":"2"}})"},
        StructureRow{"text then array", {{"a", "1"}, {"a[]", "2"}}, R"({"a":["2"]})"},
        StructureRow{"array element becomes a row", {{"rows[]", "1"}, {"rows[][id]", "2"}}, R"({"rows":[{"id":"2"}]})"},
        StructureRow{"nested arrays", {{"m[][]", "1"}, {"m[][]", "2"}}, R"({"m":[["1","2"]]})"},
        StructureRow{"deepest nesting kept",
                     {{"d" + QString("[]").repeated(DemoFormStructure::MaxDepth), "x"}},
                     (QByteArray(R"({"d":)") + QByteArray(DemoFormStructure::MaxDepth, '[') + R"("x")"
                      + QByteArray(DemoFormStructure::MaxDepth, ']') + "}")},
        StructureRow{"deeper nesting is a plain name",
                     {{"d" + QString("[]").repeated(20000), "x"}},
                     R"({"d)" + QByteArray("[]").repeated(20000) + R"(":"x"})"}),
    [](const ::testing::TestParamInfo<StructureRow> &info) {
        std::string name = info.param.name;
        for (char &c : name)
            if (!isalnum(static_cast<unsigned char>(c)))
                c = '_';
        return name;
    });

} // namespace
