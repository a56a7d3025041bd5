/*
 * Exercises small helpers for maps, lists, patterns, image bytes, folders and waiting, each in a
 * test of its own without a fixture. Many tests run a table of rows through one call and put the
 * row's name or text in the failure message. One distinction runs through the container tests:
 * null or invalid values count as missing, while empty text and zero are values. QString equality
 * treats null and empty as alike, so some checks ask isNull directly.
 */
#include "RQArray.h"
#include "RQData.h"
#include "RQDictionary.h"
#include "RQFileManager.h"
#include "RQPredicate.h"
#include "RQRunLoop.h"

#include <QDir>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonObject>
#include <QTimer>
#include <gtest/gtest.h>

TEST(RQDictionaryTest, GuardedSetterLeavesMissingValuesOut)
{
    struct Row {
        const char *name;
        QVariant value;
        QString key;
        bool stored;
    };
    // The null may arrive as a QString, an invalid QVariant, a null pointer or a JSON null wrapped
    // in a QVariant, and each form has to be recognised. A null key blocks the write even when the
    // value is good.
    const Row rows[] = {
        {"text", QStringLiteral("a"), QStringLiteral("k"), true},
        {"empty text is a value", QStringLiteral(""), QStringLiteral("k"), true},
        {"number", 0, QStringLiteral("k"), true},
        {"null text", QString(), QStringLiteral("k"), false},
        {"invalid", QVariant(), QStringLiteral("k"), false},
        {"null pointer", QVariant::fromValue(nullptr), QStringLiteral("k"), false},
        {"null JSON", QVariant(QJsonValue()), QStringLiteral("k"), false},
        {"null key", QStringLiteral("a"), QString(), false},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        // The old entry makes a skipped write visible: a refused value must leave it in place
        // rather than remove it or store a null. The size check also catches an entry added under
        // the null key.
        QVariantMap map{{QStringLiteral("k"), QStringLiteral("old")}};
        RQDictionary::setObjectOrNilObject(map, row.value, row.key);
        EXPECT_EQ(map.value(QStringLiteral("k")), row.stored ? row.value : QVariant(QStringLiteral("old")));
        EXPECT_EQ(map.size(), 1);

        QJsonObject json;
        RQDictionary::setObjectOrNilObject(json, row.value, row.key);
        EXPECT_EQ(json.contains(QStringLiteral("k")), row.stored);
    }
}

TEST(RQDictionaryTest, UnEmptyDictionary)
{
    const QVariantMap map{{QStringLiteral("a"), 1}};
    EXPECT_EQ(RQDictionary::unEmptyDictionaryWithDictionary(map), map);
    EXPECT_EQ(RQDictionary::unEmptyDictionaryWithDictionary(QJsonObject{{QStringLiteral("a"), 1}}).value(QStringLiteral("a")).toInt(), 1);
    EXPECT_TRUE(RQDictionary::unEmptyDictionaryWithDictionary(QVariant()).isEmpty());
    EXPECT_TRUE(RQDictionary::unEmptyDictionaryWithDictionary(QStringLiteral("text")).isEmpty());
    EXPECT_TRUE(RQDictionary::unEmptyDictionaryWithDictionary(QVariantList{1, 2}).isEmpty());
}

TEST(RQDictionaryTest, ScalarTextOfLooseReplyValues)
{
    // Numbers carry up to 17 significant digits, enough to restore a double exactly, which is why
    // 0.1 shows a trailing 1. The 13-digit number stays in plain digits without an exponent. Null,
    // objects and arrays have no scalar form and give no text.
    const struct {
        QJsonValue value;
        QString text;
    } rows[] = {
        {QJsonValue(QStringLiteral("报销")), QStringLiteral("报销")},
        {QJsonValue(12), QStringLiteral("12")},
        {QJsonValue(0.1), QStringLiteral("0.10000000000000001")},
        {QJsonValue(1234567890123.0), QStringLiteral("1234567890123")},
        {QJsonValue(true), QStringLiteral("1")},
        {QJsonValue(false), QStringLiteral("0")},
        {QJsonValue(QJsonValue::Null), QString()},
        {QJsonValue(QJsonObject{{QStringLiteral("a"), 1}}), QString()},
        {QJsonValue(QJsonArray{1}), QString()},
    };
    for (const auto &row : rows)
        EXPECT_EQ(RQDictionary::scalarText(row.value), row.text) << row.text.toStdString();
}

TEST(RQDictionaryTest, ReadableDescriptions)
{
    EXPECT_EQ(RQDictionary::descriptionWithLocale({{QStringLiteral("名称"), QStringLiteral("北京")}}),
              QStringLiteral("{\n\t名称 = 北京\n}"));
    EXPECT_EQ(RQDictionary::descriptionWithLocale({}), QStringLiteral("{\n}"));
    EXPECT_EQ(RQArray::descriptionWithLocale({1, QStringLiteral("a,b")}), QStringLiteral("[\n1,\na,b\n]"));
    EXPECT_EQ(RQArray::descriptionWithLocale({}), QStringLiteral("[\n]"));

    // QVariantMap sorts by key, so list comes before name and the text is predictable. The nested
    // list keeps its own layout without extra indentation, and commas stand between entries, not
    // after the last.
    const QVariantMap nested{
        {QStringLiteral("list"), QVariantList{1, 2}},
        {QStringLiteral("name"), QStringLiteral("张三")},
    };
    EXPECT_EQ(RQDictionary::descriptionWithLocale(nested), QStringLiteral("{\n\tlist = [\n1,\n2\n],\n\tname = 张三\n}"));

    // identity, bank and password values never reach a log
    const QVariantMap secrets{
        {QStringLiteral("idCard"), QStringLiteral("110101199003070011")},
        {QStringLiteral("bankAccount"), QStringLiteral("6222020200112233445")},
        {QStringLiteral("passengers"), QVariantList{QVariantMap{{QStringLiteral("certNo"), QStringLiteral("G12345678")}}}},
        {QStringLiteral("password"), QStringLiteral("secret")},
        {QStringLiteral("accesstoken"), QStringLiteral("A1B2C3")},
    };
    // certNo sits in a map inside a list inside the outer map, so hiding by key has to carry on
    // through nested containers. Only the absence of the raw values is checked; what replaces them
    // is left open.
    const QString text = RQDictionary::descriptionWithLocale(secrets);
    for (const char *hidden : {"110101199003070011", "6222020200112233445", "G12345678", "secret", "A1B2C3"})
        EXPECT_FALSE(text.contains(QString::fromLatin1(hidden))) << hidden;
}

TEST(RQArrayTest, GuardedAccessAndHistory)
{
    const QList<QString> three{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")};
    EXPECT_EQ(RQArray::objectOrNilAtIndex(three, 2), QStringLiteral("c"));
    // 3 equals the size and is the first index past the end. This typed list answers with an empty
    // optional, the QVariantList below with an invalid QVariant.
    EXPECT_FALSE(RQArray::objectOrNilAtIndex(three, 3).has_value());
    EXPECT_FALSE(RQArray::objectOrNilAtIndex(three, -1).has_value());
    EXPECT_FALSE(RQArray::objectOrNilAtIndex(QVariantList{1, 2, 3}, 3).isValid());

    QVariantList values;
    RQArray::addObjectOrNilObject(values, QVariant());
    RQArray::addObjectOrNilObject(values, QString());
    RQArray::addObjectOrNilObject(values, QStringLiteral(""));
    EXPECT_EQ(values, QVariantList{QStringLiteral("")});

    struct Row {
        const char *name;
        int maximum;
        const char *value;
        QStringList expected;
    };
    // New values go to the end, so the front is the oldest: a, b, c with a limit of 3 and a new d
    // becomes b, c, d. A repeat does not move to the end, and a limit of 0 leaves the list as it
    // was rather than emptying it.
    const Row rows[] = {
        {"full: oldest goes", 3, "d", {QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("d")}},
        {"repeat: unchanged", 3, "b", three},
        {"room left", 4, "d", {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("d")}},
        {"no room at all", 0, "d", three},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        QList<QString> history = three;
        RQArray::stackForFixedNumber(history, row.maximum, QString::fromLatin1(row.value));
        EXPECT_EQ(history, row.expected);
    }

    const QStringList urls{QStringLiteral("a=1"), QStringLiteral("x?fileCode=77&b=2"), QStringLiteral("fileCode=88")};
    // The first entry containing the key wins, so 88 is not reached. The result is the rest of
    // that entry after the key, not cut at the &.
    EXPECT_EQ(RQArray::findOutUrlValueWithKey(urls, QStringLiteral("fileCode=")), QStringLiteral("77&b=2"));
    EXPECT_TRUE(RQArray::findOutUrlValueWithKey(urls, QStringLiteral("token=")).isNull());

    EXPECT_EQ(RQArray::mutableUnEmptyArrayWithArray(QVariantList{1}).size(), 1);
    EXPECT_EQ(RQArray::mutableUnEmptyArrayWithArray(QJsonArray{1, 2}).size(), 2);
    EXPECT_TRUE(RQArray::mutableUnEmptyArrayWithArray(QVariant()).isEmpty());
}

TEST(RQArrayTest, DeduplicationByKeys)
{
    auto row = [](const char *id, const char *name, int n) {
        return QVariantMap{{QStringLiteral("id"), QString::fromLatin1(id)},
                           {QStringLiteral("name"), QString::fromLatin1(name)},
                           {QStringLiteral("n"), n}};
    };
    // Only id and name are compared, and the first of equal rows stays. The last row differs from
    // the first only in n, 4 against 1, so it goes and n = 1 survives; the row with name b stays
    // because the pair differs although the id repeats.
    QList<QVariantMap> list{row("1", "a", 1), row("1", "a", 1), row("1", "b", 2), row("2", "a", 3), row("1", "a", 4)};
    RQArray::deduplication(list, {QStringLiteral("id"), QStringLiteral("name")});
    EXPECT_EQ(list, (QList<QVariantMap>{row("1", "a", 1), row("1", "b", 2), row("2", "a", 3)}));

    QVariantList mixed{row("1", "a", 1), QStringLiteral("x"), QVariantMap{{QStringLiteral("n"), 5}},
                       QVariantMap{{QStringLiteral("n"), 6}}, QStringLiteral("x")};
    RQArray::deduplication(mixed, {QStringLiteral("id")});
    // dictionaries lacking the key agree with each other; other values are kept once each
    EXPECT_EQ(mixed.size(), 3);
}

TEST(RQPredicateTest, LikePatterns)
{
    struct Row {
        const char *text;
        const char *contains;
        const char *include;
    };
    // An asterisk in the text is escaped to stand for itself, while the trailing dot and question
    // mark are dropped. The contains form keeps the characters together; the include form puts an
    // asterisk around each one. Empty text stays empty and gains no wildcard.
    const Row rows[] = {
        {"a*b", "a\\*b", "*a*\\**b*"},
        {"a*b.", "a\\*b", "*a*\\**b*"},
        {"abc", "abc", "*a*b*c*"},
        {"北京?", "北京", "*北*京*"},
        {"", "", ""},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.text);
        const QString text = QString::fromUtf8(row.text);
        EXPECT_EQ(RQPredicate::predicateLikeContainsText(text), QString::fromUtf8(row.contains));
        EXPECT_EQ(RQPredicate::predicateLikeIncludeText(text), QString::fromUtf8(row.include));
    }
    EXPECT_EQ(RQPredicate::predicateKeywordTextWithText(QStringLiteral("上海")), QStringLiteral("*上海*"));

    // The text sh turns into *s*h*, which asks for the letters in that order with anything between
    // them, so hs below fails. Matching ignores case by default.
    EXPECT_TRUE(RQPredicate::evaluateLike(QStringLiteral("shanghai"), RQPredicate::predicateLikeIncludeText(QStringLiteral("sh"))));
    EXPECT_TRUE(RQPredicate::evaluateLike(QStringLiteral("sHangHai"), QStringLiteral("*s*h*")));
    EXPECT_FALSE(RQPredicate::evaluateLike(QStringLiteral("hs"), QStringLiteral("*s*h*")));
    EXPECT_TRUE(RQPredicate::evaluateLike(QStringLiteral("a*b"), QStringLiteral("a\\*b")));
    EXPECT_FALSE(RQPredicate::evaluateLike(QStringLiteral("axb"), QStringLiteral("a\\*b")));
    EXPECT_TRUE(RQPredicate::evaluateLike(QStringLiteral("axb"), QStringLiteral("a?b")));
    EXPECT_FALSE(RQPredicate::evaluateLike(QStringLiteral("a(b"), QStringLiteral("a.b")));
}

TEST(RQPredicateTest, LikeMatchesWholeTextsWithWildcards)
{
    struct Row {
        const char *text;
        const char *pattern;
        bool matches;
    };
    const Row rows[] = {
        {"", "", true},
        {"", "*", true},
        {"", "?", false},
        {"a", "", false},
        {"shanghai", "*an*ai", true},
        {"shanghai", "*an*ia", false},
        {"shanghai", "s?a*", true},
        {"shanghai", "s??a*", false},
        {"Zürich", "zÜ*", true},
        {"北京首都机场", "*京*机?", true},
        {"北京首都机场", "*上*", false},
        {"a\\", "a\\", true}, // a lone backslash at the end is itself
        {"a?c", "a\\?c", true},
        {"abc", "a\\?c", false},
        {"x\U0001F600y", "x?y", true}, // one character outside the basic plane
        {"aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaab", "*a*a*a*a*a*a*a*a*a*a*a*a*a*a*ac", false},
        {"mississippi", "*sip*", true},
        {"mississippi", "m*iss*ppi", true},
        {"mississippi", "m*iss*ppix", false},
    };
    for (const Row &row : rows)
        EXPECT_EQ(RQPredicate::evaluateLike(QString::fromUtf8(row.text), QString::fromUtf8(row.pattern)), row.matches)
            << row.text << " LIKE " << row.pattern;
    EXPECT_FALSE(RQPredicate::evaluateLike(QStringLiteral("Abc"), QStringLiteral("abc"), Qt::CaseSensitive));
}

TEST(RQDataTest, ImageTypes)
{
    struct Row {
        const char *name;
        QByteArray data;
        const char *type; // empty: none
    };
    // Data with zero bytes needs an explicit length, since a QByteArray built from a plain C
    // string ends at the first one. Several formats share RIFF, so the name at offset 8 has to
    // tell WEBP from WAVE, and four bytes are too short for that.
    const Row rows[] = {
        {"jpeg", QByteArray("\xFF\xD8\xFF\xE0", 4), "image/jpeg"},
        {"png", QByteArray("\x89PNG\r\n", 6), "image/png"},
        {"gif", QByteArray("GIF89a"), "image/gif"},
        {"tiff II", QByteArray("II*\0", 4), "image/tiff"},
        {"tiff MM", QByteArray("MM\0*", 4), "image/tiff"},
        {"webp", QByteArray("RIFF\x10\0\0\0WEBPVP8 ", 16), "image/webp"},
        {"riff wave", QByteArray("RIFF\x10\0\0\0WAVEfmt ", 16), ""},
        {"short riff", QByteArray("RIFF"), ""},
        {"empty", QByteArray(), ""},
        {"text", QByteArray("hello"), ""},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        const QString type = RQData::contentTypeForImage(row.data);
        EXPECT_EQ(type, QString::fromLatin1(row.type));
        // The comparison above accepts null and empty text alike, so this asks separately for null
        // when there is no type.
        EXPECT_EQ(type.isNull(), *row.type == 0);
    }
    EXPECT_TRUE(RQData::isJPEGValid(QByteArray("\xFF\xD8\xFF\xD9", 4)));
    EXPECT_TRUE(RQData::isJPEGValid(QByteArray("\xFF\xD8\x00\x01\xFF\xD9", 6)));
    // The start marker FF D8 is present, but the data does not end with FF D9 as the accepted
    // samples do.
    EXPECT_FALSE(RQData::isJPEGValid(QByteArray("\xFF\xD8\xFF", 3)));
    EXPECT_FALSE(RQData::isJPEGValid(QByteArray("\xFF\xD8\x00\x00\x00", 5))); // cut short
}

TEST(RQFileManagerTest, PrivateFolders)
{
    const QString documents = RQFileManager::documentURL().toLocalFile();
    const QString library = RQFileManager::libraryURL().toLocalFile();
    EXPECT_TRUE(QDir(documents).exists());
    EXPECT_TRUE(QDir(library).exists());
    EXPECT_NE(documents, library);
    EXPECT_TRUE(documents.startsWith(QDir::homePath())); // inside the test's private profile
    EXPECT_EQ(RQFileManager::mainResourceURL().scheme(), QStringLiteral("qrc"));
}

TEST(RQRunLoopTest, WaitsForTheFlagOrTheTimeout)
{
    QElapsedTimer clock;
    clock.start();
    // True means the wait gave up, false that the flag was set. Setting it inside the block ends
    // the wait early, and a timeout of 0 gives up at once; the 100 ms limit covers both calls.
    EXPECT_FALSE(RQRunLoop::performBlockAndWait([](const RQRunLoop::FinishedFlag &finished) { *finished = true; }, 5));
    EXPECT_TRUE(RQRunLoop::performBlockAndWait([](const RQRunLoop::FinishedFlag &) {}, 0));
    EXPECT_LT(clock.elapsed(), 100);

    // work finished later by a timer on this thread
    EXPECT_FALSE(RQRunLoop::performBlockAndWait([](const RQRunLoop::FinishedFlag &finished) {
        QTimer::singleShot(150, [finished] { *finished = true; });
    }, 5));

    // a report after the wait gave up is harmless
    RQRunLoop::FinishedFlag late;
    // A copy of the flag leaves the call through late, so the flag's storage must outlive the wait
    // for the write below to be valid.
    EXPECT_TRUE(RQRunLoop::performBlockAndWait([&late](const RQRunLoop::FinishedFlag &finished) { late = finished; }, 0.2));
    *late = true;

    EXPECT_TRUE(RQRunLoop::performBlockAndWait({}, 1));
    // A negative timeout gives true even with a block that would set the flag at once.
    EXPECT_TRUE(RQRunLoop::performBlockAndWait([](const RQRunLoop::FinishedFlag &finished) { *finished = true; }, -1));
}
