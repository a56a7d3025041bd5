/*
 * Feeds property list texts to the reader and checks the JSON objects that come out. The first
 * test walks a table of texts, each with the compact JSON it must give or nullptr where the reader
 * must return no value. The second holds the limit on nesting for both reading paths, and the
 * third sends a dictionary through the writer and back. No state is shared between the tests, and
 * each builds its own bytes.
 */
#include "RQPropertyList.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>

namespace {

// One text and its expected reading. The json pointer doubles as the flag for refusal, so a row
// that expects an empty dictionary needs "{}" there, never nullptr.
struct PlistReadCase
{
    const char *label;
    const char *plist;
    const char *json; // the dictionary read, compact; nullptr when nothing may be read
};

const char kPlistHead[] = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                          "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
                          "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n";

// QJsonObject keeps its keys sorted and compact output adds no spaces, so equal dictionaries give
// the same bytes and can be compared as text. A real with a whole value prints without a fraction,
// which is why <real>2</real> is expected as 2.
QByteArray plistReadText(const QJsonObject &dictionary)
{
    return QJsonDocument(dictionary).toJson(QJsonDocument::Compact);
}

} // namespace

// Every form a property list may take reads to the same values, whether the file is one this
// application wrote or one written by hand; a damaged file reads to nothing.
TEST(PropertyListTest, ReadsEachFormAndRefusesDamagedFiles)
{
    // 9007199254740993 is 2^53 + 1, which a double cannot hold; read through one it would print as
    // 9007199254740992, so the first row also proves that integers stay 64-bit. Dates and data are
    // expected as their plain text. In the second row &#20013; and &#x4e2d; are the same
    // character, in decimal and in hexadecimal, and &#x1F600; needs a surrogate pair in a QString.
    const PlistReadCase cases[] = {
        {"values", "<plist version=\"1.0\"><dict><key>a</key><array><string>x</string><integer> 42 </integer>"
                   "<integer>+7</integer><integer>9007199254740993</integer><real>2</real><real>0.1</real><true/>"
                   "<false></false><string/><date>2026-01-01T00:00:00Z</date><data>AAEC</data><dict/><array/>"
                   "</array></dict></plist>",
         R"({"a":["x",42,7,9007199254740993,2,0.1,true,false,"","2026-01-01T00:00:00Z","AAEC",{},[]]})"},
        {"references and escapes", "<plist><dict><key>q\"k\\</key><string>x&amp;y&lt;&gt;&quot;&apos;&#20013;&#x4e2d;"
                                   "&#x1F600; tab\there\nZürich 北京</string></dict></plist>",
         "{\"q\\\"k\\\\\":\"x&y<>\\\"'中中😀 tab\\there\\nZürich 北京\"}"},
        {"byte order mark and spaced tags", "\xEF\xBB\xBF<plist version='1.0' ><dict ><key >a</key ><true /></dict></plist>",
         R"({"a":true})"},
        {"a key without a value is dropped", "<plist><dict><key>k</key><key>l</key><string>v</string><key>end</key></dict></plist>",
         R"({"l":"v"})"},
        {"the last of equal keys wins", "<plist><dict><key>a</key><string>x</string><key>a</key><string>y</string></dict></plist>",
         R"({"a":"y"})"},
        {"nested", "<plist><dict><key>a</key><dict><key>b</key><array><dict><key>c</key><integer>1</integer></dict>"
                   "</array></dict></dict></plist>",
         R"({"a":{"b":[{"c":1}]}})"},
        {"line ends", "<plist><dict><key>a</key><string>a\r\nb</string></dict></plist>", R"({"a":"a\nb"})"},
        {"CDATA", "<plist><dict><key>a</key><string><![CDATA[<x>]]></string></dict></plist>", R"({"a":"<x>"})"},
        {"comments", "<!-- c --><plist><dict><!-- c --><key>a</key><string>a<!-- c -->b</string></dict></plist>",
         R"({"a":"ab"})"},
        {"another encoding", "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><plist><dict><key>a</key><string>\xE9</string>"
                             "</dict></plist>",
         R"({"a":"é"})"},
        {"text between elements", "<plist><dict>text<key>a</key><string>x</string></dict></plist>", R"({"a":"x"})"},
        {"empty", "", nullptr},
        {"no plist", "<dict><key>a</key><string>x</string></dict>", nullptr},
        {"top array", "<plist><array/></plist>", nullptr},
        {"truncated", "<plist><dict><key>flightInCityList</key><array><dict>", nullptr},
        {"value without key", "<plist><dict><string>x</string></dict></plist>", nullptr},
        {"unclosed text", "<plist><dict><key>a</key><string>x</dict></plist>", nullptr},
        {"wrong end tag", "<plist><dict><key>a</key><string>x</strin></dict></plist>", nullptr},
        {"unknown element", "<plist><dict><key>a</key><foo>1</foo></dict></plist>", nullptr},
        {"element inside a text", "<plist><dict><key>a</key><string>x<b/></string></dict></plist>", nullptr},
        {"not a number", "<plist><dict><key>a</key><integer>1.5</integer></dict></plist>", nullptr},
        {"empty number", "<plist><dict><key>a</key><integer/></dict></plist>", nullptr},
        {"broken UTF-8", "<plist><dict><key>a</key><string>\xFF\xFE</string></dict></plist>", nullptr},
        // Without a document type (which might declare it) an unknown name is a mistake.
        {"unknown reference", "<?xml version=\"1.0\"?><plist><dict><key>a</key><string>&bogus;</string></dict></plist>", nullptr},
        {"no character", "<plist><dict><key>a</key><string>&#0;</string></dict></plist>", nullptr},
        {"CDATA end in text", "<plist><dict><key>a</key><string>a]]>b</string></dict></plist>", nullptr},
        {"doubled attribute", "<plist a=\"1\" a=\"2\"><dict/></plist>", nullptr},
        {"bare document type", "<!DOCTYPE plist><plist><dict><key>a</key><true/></dict></plist>", R"({"a":true})"},
        {"system document type", "<!DOCTYPE plist SYSTEM 'p.dtd'><plist><dict><key>a</key><true/></dict></plist>",
         R"({"a":true})"},
        // Document types that XML itself refuses.
        {"document type without a name", "<!DOCTYPE ><plist><dict/></plist>", nullptr},
        {"document type with a stray word", "<!DOCTYPE plist junk><plist><dict/></plist>", nullptr},
        {"public id without a system id", "<!DOCTYPE plist PUBLIC \"-//Apple//EN\"><plist><dict/></plist>", nullptr},
        {"unquoted system id", "<!DOCTYPE plist SYSTEM p.dtd><plist><dict/></plist>", nullptr},
        {"system id glued to its keyword", "<!DOCTYPE plist SYSTEM\"p.dtd\"><plist><dict/></plist>", nullptr},
    };
    for (const PlistReadCase &row : cases) {
        SCOPED_TRACE(row.label);
        QByteArray plist(row.plist);
        // The head goes only before texts that begin with the plist element. Rows that bring their
        // own declaration, document type, comment or byte order mark stay as written, because XML
        // allows a declaration only at the very start and a single document type. The unknown
        // reference row depends on this: it must be read with no document type before it.
        if (plist.startsWith("<plist"))
            plist.prepend(kPlistHead);
        const std::optional<QJsonObject> read = RQPropertyList::dictionaryWithData(plist);
        // The message after EXPECT_FALSE is built only when the expectation fails, that is when
        // read holds a value, so an empty optional is not dereferenced here.
        if (!row.json) {
            EXPECT_FALSE(read) << plistReadText(*read).constData();
            continue;
        }
        // An assertion rather than an expectation, because the next two lines dereference the
        // optional; the first row wrongly refused therefore ends the whole test.
        ASSERT_TRUE(read);
        // The text comparison shows a readable difference on failure; the one after it compares
        // the values themselves, with the expected text parsed.
        EXPECT_EQ(plistReadText(*read), QByteArray(row.json));
        EXPECT_EQ(*read, QJsonDocument::fromJson(row.json).object());
    }
}

// Nesting is bounded: a deep file is refused whole, by the quick reader and by the stream
// reader alike (a comment sends a file to the stream reader), and never exhausts the stack.
TEST(PropertyListTest, DeeplyNestedFilesAreRefusedWithoutExhaustingTheStack)
{
    // Builds depth arrays inside one another under a single key: depth 2 gives
    // <array><array></array></array>. Each tag is closed, so a refusal can only come from the
    // depth and not from damaged markup.
    const auto nested = [](int depth, bool withComment) {
        QByteArray plist = withComment ? "<!-- c --><plist><dict><key>a</key>" : "<plist><dict><key>a</key>";
        plist += QByteArray("<array>").repeated(depth) + QByteArray("</array>").repeated(depth);
        return plist + "</dict></plist>";
    };
    for (const bool withComment : {false, true}) {
        SCOPED_TRACE(withComment ? "stream reader" : "quick reader");
        // 200 and 300 enclose the limit without fixing its exact value, so it may move between
        // them. The 50000 case is about 750 kB of tags, deep enough to show a reader that recurses
        // without a bound.
        EXPECT_TRUE(RQPropertyList::dictionaryWithData(nested(200, withComment)));
        EXPECT_FALSE(RQPropertyList::dictionaryWithData(nested(300, withComment)));
        EXPECT_FALSE(RQPropertyList::dictionaryWithData(nested(50000, withComment)));
    }
}

// Covers writer and reader together, so it proves that they agree with each other; the accepted
// spelling of the format itself is held by the table in the first test.
TEST(PropertyListTest, WhatIsWrittenReadsBackTheSame)
{
    QJsonArray rows;
    // The values are ones that are easily lost on the way. The name mixes markup characters,
    // quotes, control characters and a surrogate pair; 2^60 lies beyond what a double counts
    // exactly; 0.30000000000000004 needs all 17 digits to stay apart from 0.3; 1e300 is whole but
    // far too large for a 64-bit integer.
    rows.append(QJsonObject{{QStringLiteral("name"), QStringLiteral("<&> \"引号\" 'x'\t\n\\ Zürich 😀")},
                            {QStringLiteral("level"), 2},
                            {QStringLiteral("big"), qint64(1) << 60},
                            {QStringLiteral("negative"), -3},
                            {QStringLiteral("real"), 0.30000000000000004},
                            {QStringLiteral("whole real"), 1e300},
                            {QStringLiteral("isHot"), true},
                            {QStringLiteral("empty"), QString()}});
    // Empty containers must come back as empty containers in their own place, since a dropped
    // element would shift the rows after it.
    rows.append(QJsonObject{});
    rows.append(QJsonArray{QStringLiteral("a"), QJsonArray{}, false});
    // The key outside ASCII checks that keys are encoded and decoded with the same care as values.
    const QJsonObject dictionary{{QStringLiteral("rows"), rows},
                                 {QStringLiteral("键"), QJsonObject{{QStringLiteral("inner"), QStringLiteral("v")}}}};
    const std::optional<QJsonObject> read = RQPropertyList::dictionaryWithData(RQPropertyList::dataWithDictionary(dictionary));
    ASSERT_TRUE(read);
    EXPECT_EQ(*read, dictionary) << plistReadText(*read).constData();
}
