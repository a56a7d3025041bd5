#include "BaseEntity.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

QString moment(const QDateTime &at)
{
    return at.toString(QStringLiteral("yyyyMMddHHmmsszzz"));
}

TEST(BillNumbers, BillNumberJoinsEmployeeAndMoment)
{
    const QString before = moment(QDateTime::currentDateTime());
    const QString number = BaseEntity::createBillNumber(QStringLiteral("E123"));
    const QString after = moment(QDateTime::currentDateTime());

    const QRegularExpressionMatch match = QRegularExpression(QStringLiteral("^DEZ_IOS_E123_(\\d{17})$")).match(number);
    ASSERT_TRUE(match.hasMatch()) << number.toStdString();
    EXPECT_GE(match.captured(1), before);
    EXPECT_LE(match.captured(1), after);

    BaseEntity::setEmployeeIdProvider([] { return QStringLiteral("E777"); });
    EXPECT_TRUE(BaseEntity::createBillNumber().startsWith(QStringLiteral("DEZ_IOS_E777_")));
    BaseEntity::setEmployeeIdProvider({});
    EXPECT_TRUE(BaseEntity::createBillNumber().startsWith(QStringLiteral("DEZ_IOS__")));
}

TEST(BillNumbers, RecordIdIsMd5OfMachineMomentAndRandom)
{
    const QDateTime before = QDateTime::currentDateTime();
    BaseEntity::setMachineCodeProvider([] { return QStringLiteral("0123456789ABCDEF"); });
    const QString id = BaseEntity::createBillRecordId();
    BaseEntity::setMachineCodeProvider({});
    const QDateTime after = QDateTime::currentDateTime();

    ASSERT_TRUE(QRegularExpression(QStringLiteral("^[0-9a-f]{32}$")).match(id).hasMatch()) << id.toStdString();
    bool found = false;
    for (QDateTime at = before; at <= after && !found; at = at.addMSecs(1)) {
        for (int random = 0; random < 10000 && !found; ++random) {
            const QString seed = QStringLiteral("0123456789ABCDEF") + moment(at) + QString::number(random);
            found = QCryptographicHash::hash(seed.toUtf8(), QCryptographicHash::Md5).toHex() == id.toLatin1();
        }
    }
    EXPECT_TRUE(found);
}

TEST(BillNumbers, FlagTypes)
{
    const QList<QPair<QString, quint32>> rows = {
        {QString(), 1}, {QStringLiteral(""), 1}, {QStringLiteral("Y"), 2}, {QStringLiteral("N"), 3},
        {QStringLiteral("1"), 4}, {QStringLiteral("0"), 5}, {QStringLiteral("y"), 0}, {QStringLiteral("Yes"), 0},
    };
    for (const auto &row : rows)
        EXPECT_EQ(BaseEntity::flagTypeWithFlag(row.first), row.second) << row.first.toStdString();
}

TEST(BillNumbers, StatusNamesAndIcons)
{
    struct Row { qint64 flag; const char *name; const char *icon; };
    const Row rows[] = {
        {0, "未提交", "invoice_other_icon"},   {1, "审批中", "invoice_wait_icon"},
        {2, "行程执行中", "invoice_other_icon"}, {5, "已报销", "invoice_pass_icon"},
        {8, "已结束", "invoice_refusal_icon"},  {-1000, "付款中", "invoice_wait_icon"},
        {-1004, "逻辑删除", "invoice_refusal_icon"}, {9, "", ""}, {-999, "", ""},
    };
    for (const Row &row : rows) {
        const QStringList expected{QString::fromUtf8(row.name), QString::fromLatin1(row.icon)};
        EXPECT_EQ(BaseEntity::billStatusNameAndImageNameWithFinishFlag(row.flag), expected) << row.flag;
        EXPECT_EQ(BaseEntity::billStatusNameAndImageNameWithFinishFlag(row.flag, true), expected);
        EXPECT_EQ(BaseEntity::billStatusNameAndImageNameWithFinishFlag(row.flag, quint64(7)), expected);
        EXPECT_EQ(BaseEntity::billStatusNameWithFinishFlag(row.flag, true), expected.first());
    }
}

} // namespace
