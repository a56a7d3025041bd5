/*
 * Checks the identifiers and labels BaseEntity makes for bills: bill numbers, record ids, flag
 * types, and status names with their icons. Numbers and ids depend on the current moment and on
 * two replaceable providers, for the employee id and the machine code, so the fixture freezes the
 * clock and the tests set the providers themselves. The flag and status tests need none of that
 * and run without the fixture.
 */
#include "BaseEntity.h"
#include "RQClock.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QRegularExpression>
#include <QSet>
#include <gtest/gtest.h>

namespace {

class BillNumbers : public ::testing::Test
{
protected:
    // The frozen moment, 8:09:10 and 45 milliseconds on 5 March 2026, appears in the numbers as
    // 20260305080910045, with the milliseconds padded to three digits.
    void SetUp() override { RQClock::setFixedNow(QDateTime(QDate(2026, 3, 5), QTime(8, 9, 10, 45))); }
    void TearDown() override
    {
        // Clock and providers are static and outlast the test, so they are reset here even when an
        // ASSERT left the test early.
        RQClock::reset();
        BaseEntity::setEmployeeIdProvider({});
        BaseEntity::setMachineCodeProvider({});
    }
};

TEST_F(BillNumbers, BillNumberJoinsEmployeeAndMoment)
{
    EXPECT_EQ(BaseEntity::createBillNumber(QStringLiteral("E123")), "DEZ_IOS_E123_20260305080910045");

    // With no argument the employee id comes from the provider; with none set, that part stays
    // empty and two underscores meet.
    BaseEntity::setEmployeeIdProvider([] { return QStringLiteral("E777"); });
    EXPECT_EQ(BaseEntity::createBillNumber(), "DEZ_IOS_E777_20260305080910045");
    BaseEntity::setEmployeeIdProvider({});
    EXPECT_EQ(BaseEntity::createBillNumber(), "DEZ_IOS__20260305080910045") << "nobody signed in";
}

TEST_F(BillNumbers, RecordIdsOfOneMillisecondDifferOnlyByTheRandomNumber)
{
    BaseEntity::setMachineCodeProvider([] { return QStringLiteral("0123456789ABCDEF"); });
    // The random number cannot be read back from an id, so the digest of every possible seed is
    // computed beforehand and each id is looked up among them.
    QHash<QByteArray, int> digestOfRandom;
    for (int random = 0; random < 10000; ++random) {
        // The number is appended without padding: for 7 the seed ends in 0457, the last
        // milliseconds digits followed by the 7.
        const QByteArray seed = "0123456789ABCDEF20260305080910045" + QByteArray::number(random);
        digestOfRandom.insert(QCryptographicHash::hash(seed, QCryptographicHash::Md5).toHex(), random);
    }
    QSet<QString> ids;
    for (int i = 0; i < 20; ++i) {
        const QString id = BaseEntity::createBillRecordId();
        ASSERT_TRUE(QRegularExpression(QStringLiteral("^[0-9a-f]{32}$")).match(id).hasMatch()) << id.toStdString();
        EXPECT_TRUE(digestOfRandom.contains(id.toLatin1())) << "machine code, moment and a random 0..9999";
        ids.insert(id);
    }
    // Twenty draws may contain repeats, so the check asks only for more than one distinct id,
    // which a constant number could not give.
    EXPECT_GT(ids.size(), 1);
}

TEST(BillFlags, FlagTypes)
{
    // Null and empty text count as the same flag. Matching is exact and case-sensitive, so y and
    // Yes fall to 0 although Y gives 2.
    const QList<QPair<QString, quint32>> rows = {
        {QString(), 1}, {QStringLiteral(""), 1}, {QStringLiteral("Y"), 2}, {QStringLiteral("N"), 3},
        {QStringLiteral("1"), 4}, {QStringLiteral("0"), 5}, {QStringLiteral("y"), 0}, {QStringLiteral("Yes"), 0},
    };
    for (const auto &row : rows)
        EXPECT_EQ(BaseEntity::flagTypeWithFlag(row.first), row.second) << row.first.toStdString();
}

TEST(BillFlags, StatusNamesAndIcons)
{
    struct Row { qint64 flag; const char *name; const char *icon; };
    // The flags 9 and -999 have no status; they must give two empty strings, not a shorter list.
    const Row rows[] = {
        {0, "未提交", "invoice_other_icon"},   {1, "审批中", "invoice_wait_icon"},
        {2, "行程执行中", "invoice_other_icon"}, {5, "已报销", "invoice_pass_icon"},
        {8, "已结束", "invoice_refusal_icon"},  {-1000, "付款中", "invoice_wait_icon"},
        {-1004, "逻辑删除", "invoice_refusal_icon"}, {9, "", ""}, {-999, "", ""},
    };
    for (const Row &row : rows) {
        const QStringList expected{QString::fromUtf8(row.name), QString::fromLatin1(row.icon)};
        EXPECT_EQ(BaseEntity::billStatusNameAndImageNameWithFinishFlag(row.flag), expected) << row.flag;
        // The second argument, whether a bool or a quint64, must not change the answer for these
        // flags, and the name-only call must agree with the first element of the pair.
        EXPECT_EQ(BaseEntity::billStatusNameAndImageNameWithFinishFlag(row.flag, true), expected);
        EXPECT_EQ(BaseEntity::billStatusNameAndImageNameWithFinishFlag(row.flag, quint64(7)), expected);
        EXPECT_EQ(BaseEntity::billStatusNameWithFinishFlag(row.flag, true), expected.first());
    }
}

} // namespace
