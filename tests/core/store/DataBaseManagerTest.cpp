#include "CoreDataManager.h"
#include "DataBaseManager.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class DataBaseManagerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        store = std::make_unique<CoreDataManager>(dir.filePath(QStringLiteral("store.sqlite")));
        CoreDataManager::setSharedInstance(store.get());
        for (const auto &[bill, user, image] : {std::tuple{"B1", "alice", "1.jpg"}, {"B1", "alice", "2.jpg"},
                                               {"B1", "bob", "3.jpg"}, {"B2", "alice", "4.jpg"}}) {
            EXPECT_FALSE(DataBaseManager::insertDataBaseUploadInfoWithDictionary(
                {{"billnumber", bill}, {"userAccount", user}, {"imageName", image}, {"pageCount", 1}}));
        }
    }
    void TearDown() override { CoreDataManager::setSharedInstance(nullptr); }

    QTemporaryDir dir;
    std::unique_ptr<CoreDataManager> store;
};

TEST_F(DataBaseManagerTest, RowsBelongToTheirUser)
{
    EXPECT_EQ(DataBaseManager::uploadInfo(QStringLiteral("alice")).size(), 3);
    EXPECT_EQ(DataBaseManager::uploadInfo(QStringLiteral("bob")).size(), 1);
    EXPECT_TRUE(DataBaseManager::uploadInfo(QString()).isEmpty());
    EXPECT_EQ(DataBaseManager::uploadInfoWithBillNumber(QStringLiteral("B1"), QStringLiteral("alice")).size(), 2);
    EXPECT_EQ(DataBaseManager::uploadInfoWithBillNumber(QStringLiteral("B1' OR '1'='1"), QStringLiteral("alice")).size(), 0);

    // Removing a bill's rows removes them for every user, and only that bill's.
    EXPECT_FALSE(DataBaseManager::deleteUploadInfoWithBillNumber(QStringLiteral("B1' OR '1'='1")));
    EXPECT_EQ(store->selectCoreData(DataBaseManager::entityName()).size(), 4);
    EXPECT_FALSE(DataBaseManager::deleteUploadInfoWithBillNumber(QStringLiteral("B1")));
    EXPECT_TRUE(DataBaseManager::uploadInfoWithBillNumber(QStringLiteral("B1"), QStringLiteral("alice")).isEmpty());
    EXPECT_TRUE(DataBaseManager::uploadInfoWithBillNumber(QStringLiteral("B1"), QStringLiteral("bob")).isEmpty());
    EXPECT_EQ(DataBaseManager::uploadInfo(QStringLiteral("alice")).size(), 1);
}

TEST_F(DataBaseManagerTest, MissingArgumentsChangeNothing)
{
    for (const auto &error : {DataBaseManager::insertDataBaseUploadInfoWithDictionary({}),
                              DataBaseManager::deleteUploadInfoWithObjectID(QString()),
                              DataBaseManager::deleteUploadInfoWithBillNumber(QString())}) {
        ASSERT_TRUE(error.has_value());
        EXPECT_EQ(error->code(), -1);
        EXPECT_EQ(error->domain(), "参数不正确");
    }
    EXPECT_EQ(store->selectCoreData(DataBaseManager::entityName()).size(), 4);
}

TEST_F(DataBaseManagerTest, DeleteOneRowByObjectID)
{
    const QVariantList rows = DataBaseManager::uploadInfo(QStringLiteral("bob"));
    ASSERT_EQ(rows.size(), 1);
    const QVariantMap row = rows.first().toMap();
    EXPECT_EQ(row.value("imageName").toString(), "3.jpg");
    EXPECT_EQ(row.value("pageCount").toInt(), 1);

    EXPECT_FALSE(DataBaseManager::deleteUploadInfoWithObjectID(row.value("objectID").toString()));
    EXPECT_TRUE(DataBaseManager::uploadInfo(QStringLiteral("bob")).isEmpty());
    const auto again = DataBaseManager::deleteUploadInfoWithObjectID(row.value("objectID").toString());
    ASSERT_TRUE(again.has_value());
    EXPECT_EQ(again->domain(), "删除失败");
}

} // namespace
