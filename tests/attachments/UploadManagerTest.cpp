#include "AttachUploadNotification.h"
#include "DataBaseManager.h"
#include "DemoBackend.h"
#include "DemoSession.h"
#include "RQNotificationCenter.h"
#include "RQUploadManager.h"
#include "TVXSingleEntity.h"
#include "TestReset.h"
#include "TestSupport.h"
#include "UploadManager.h"
#include "UserInfo.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QVariantMap>
#include <gtest/gtest.h>
#include <memory>

using tvx::test::waitUntil;

namespace {

const tvx::test::ResetHookRegistration uploadManagerTestReset([] {
    TVXSingleEntity::share().setStorageUrlString(QString());
});

QImage uploadTestPhoto(int shade)
{
    QImage photo(32, 24, QImage::Format_RGB32);
    photo.fill(QColor(shade, 80, 160));
    return photo;
}

} // namespace

class UploadManagerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_session.isListening());
        m_session.signIn();
        TVXSingleEntity::share().setStorageUrlString(m_session.backend().storageUploadUrl(DemoSession::currentToken()));
        RQNotificationCenter::addObserver(&m_observer, QString::fromLatin1(kAttachUploadComeleteNotification),
                                          [this](const RQNotification &note) { m_completions.append(note.object.toMap()); });
        RQNotificationCenter::addObserver(&m_observer, QString::fromLatin1(kAttachUploadOperationNotification),
                                          [this](const RQNotification &note) {
                                              m_progress.append(note.object.toMap().value(QStringLiteral("key")).toDouble());
                                          });
    }

    DemoSession m_session;
    QObject m_observer;
    QList<QVariantMap> m_completions;
    QList<double> m_progress;
};

TEST_F(UploadManagerTest, FivePhotosUploadAtMostFourAtATimeAndAFailedOneCanBeRetried)
{
    std::unique_ptr<UploadManager> manager(UploadManager::creatUploadManager());
    for (int i = 0; i < 5; ++i)
        ASSERT_TRUE(manager->addAnImage(uploadTestPhoto(40 * i)));
    QList<StoreImage> staged = manager->currentImages();
    ASSERT_EQ(staged.size(), 5);
    EXPECT_EQ(staged.first().imageType, "image/jpg");
    // The third photo's file has gone: its upload ends as a failure instead of waiting.
    const QString missing = QDir(manager->folderPath()).filePath(staged.at(2).imageName);
    ASSERT_TRUE(QFile::remove(missing));

    manager->uploadImagesWithInformation(AttachUploadInformation());
    EXPECT_EQ(manager->inFlightCount(), 4);
    ASSERT_TRUE(waitUntil([this] { return m_completions.size() == 5; }));
    EXPECT_EQ(manager->maximumInFlightSeen(), 4);
    EXPECT_FALSE(manager->isUploading());
    QList<int> positions;
    for (const QVariantMap &completion : std::as_const(m_completions)) {
        EXPECT_EQ(completion.value(QStringLiteral("totalCount")).toInt(), 5);
        positions.append(completion.value(QStringLiteral("index")).toInt());
    }
    std::sort(positions.begin(), positions.end());
    EXPECT_EQ(positions, (QList<int>{0, 1, 2, 3, 4}));
    for (double progress : std::as_const(m_progress))
        EXPECT_TRUE(progress >= 0 && progress <= 1);
    EXPECT_EQ(m_session.backend().requestCount(DemoBackend::StorageUploadAction), 4);
    EXPECT_EQ(manager->maxIndex, 4);

    staged = manager->currentImages();
    EXPECT_TRUE(staged.at(2).isFailImage());
    for (int i : {0, 1, 3, 4}) {
        EXPECT_TRUE(staged.at(i).isUploaded) << i;
        EXPECT_FALSE(staged.at(i).data.fileCode.isEmpty()) << i;
    }

    ASSERT_TRUE(uploadTestPhoto(200).save(missing, "JPEG"));
    m_completions.clear();
    EXPECT_TRUE(manager->retryUploadAtIndex(2, AttachUploadInformation()));
    ASSERT_TRUE(waitUntil([this] { return m_completions.size() == 1; }));
    EXPECT_TRUE(manager->currentImages().at(2).isUploaded);
    EXPECT_EQ(m_completions.first().value(QStringLiteral("index")).toInt(), 2);
    EXPECT_FALSE(manager->retryUploadAtIndex(2, AttachUploadInformation()));

    // The photos belong to their run until the screen ends it; a photo staged later does not.
    ASSERT_TRUE(manager->addAnImage(uploadTestPhoto(240)));
    staged = manager->currentImages();
    for (int i = 0; i < 5; ++i)
        EXPECT_TRUE(manager->isInUploadRun(staged.at(i).imageName)) << i;
    EXPECT_FALSE(manager->isInUploadRun(staged.at(5).imageName));
    manager->deleteUploadFailImage();
    for (const StoreImage &image : manager->currentImages())
        EXPECT_FALSE(manager->isInUploadRun(image.imageName));
}

TEST_F(UploadManagerTest, EachBillKeepsItsOwnFolderAndTheListSurvivesARestart)
{
    std::unique_ptr<UploadManager> first(UploadManager::creatUploadManager());
    ASSERT_TRUE(first->addAnImage(uploadTestPhoto(10)));
    std::unique_ptr<UploadManager> second(UploadManager::creatUploadManager());
    EXPECT_NE(first->folderPath(), second->folderPath());
    EXPECT_EQ(first->currentImages().size(), 1);

    // The application ends with the first bill's photos staged and starts again.
    const QString folder = first->folderName();
    first.reset();
    std::unique_ptr<UploadManager> reopened(UploadManager::managerWithFolderName(folder));
    ASSERT_TRUE(reopened);
    ASSERT_EQ(reopened->currentImages().size(), 1);
    EXPECT_FALSE(reopened->localImageAtIndex(0).isNull());
    EXPECT_FALSE(UploadManager::managerWithFolderName(QStringLiteral("../elsewhere")));

    // A new bill later removes only the folders nobody has open.
    reopened.reset();
    std::unique_ptr<UploadManager> third(UploadManager::creatUploadManager());
    EXPECT_FALSE(QDir(UploadManager::stagingRootPath()).exists(folder));
    EXPECT_TRUE(QDir(second->folderPath()).exists());
}

TEST_F(UploadManagerTest, ServerImagesGoFirstAndRemovedOnesAreDeletedOnce)
{
    std::unique_ptr<UploadManager> manager(UploadManager::creatUploadManager());
    ASSERT_TRUE(manager->addAnImage(uploadTestPhoto(90)));
    const QJsonArray server{
        QJsonObject{{QStringLiteral("fileUrl"), QStringLiteral("http://h/1.jpg")}, {QStringLiteral("fileName"), QStringLiteral("1.jpg")},
                    {QStringLiteral("id"), QStringLiteral("S1")}, {QStringLiteral("fileType"), QStringLiteral("image/jpeg")}},
        QJsonObject{{QStringLiteral("fileUrl"), QStringLiteral("http://h/2.jpg")}, {QStringLiteral("fileName"), QStringLiteral("2.jpg")},
                    {QStringLiteral("id"), QStringLiteral("S2")}, {QStringLiteral("fileType"), QStringLiteral("image/jpeg")}},
    };
    manager->analysisDataFromServe(server);
    manager->analysisDataFromServe(server);
    QList<StoreImage> list = manager->currentImages();
    ASSERT_EQ(list.size(), 3);
    EXPECT_EQ(list.at(0).imageId, "S1");
    EXPECT_EQ(list.at(2).type, StoreImage::TypeLocal);
    EXPECT_EQ(manager->urls(), (QStringList{QStringLiteral("http://h/1.jpg"), QStringLiteral("http://h/2.jpg")}));
    EXPECT_EQ(manager->calculateFirstLocalImage(), 2);
    EXPECT_EQ(manager->uploadMaxIndex(), "3");
    // A server record is never read from the staging folder.
    EXPECT_TRUE(manager->localImageAtIndex(0).isNull());
    StoreImage escaping = list.at(2);
    escaping.imageName = QStringLiteral("../outside.jpg");
    EXPECT_TRUE(manager->localImageForStoreImage(escaping).isNull());

    manager->removeImageAtIndex(2);
    EXPECT_EQ(manager->deleteImageCount(), 0);
    manager->removeImageAtIndex(1);
    manager->removeImageAtIndex(0);
    EXPECT_EQ(manager->deleteImageCount(), 2);
    EXPECT_TRUE(manager->doDeleteWithBillNumber(QStringLiteral("BX202403150001")));
    // Asked again while the deletion is on its way, nothing more is sent.
    EXPECT_FALSE(manager->doDeleteWithBillNumber(QStringLiteral("BX202403150001")));
    ASSERT_TRUE(waitUntil([&] { return manager->deleteImageCount() == 0; }));
    EXPECT_EQ(m_session.backend().requestCount(QStringLiteral("deleteAttachmentInfoApp")), 1);
    const DemoRequestRecord request = m_session.backend().lastRequest(QStringLiteral("deleteAttachmentInfoApp"));
    EXPECT_EQ(request.field(QStringLiteral("fileCode")), "S2,S1");
    EXPECT_EQ(request.field(QStringLiteral("busId")), "BX202403150001");

    StoreImage nameless;
    nameless.type = StoreImage::TypeServer;
    manager->needDeleteImages.append(nameless);
    manager->doDeleteWithBillNumber(QStringLiteral("BX202403150001"));
    // Nothing to send: the id-less record waits and no request goes out.
    EXPECT_EQ(manager->deleteImageCount(), 1);
}

TEST(UploadManagerNames, AStagedNameStaysInsideItsFolder)
{
    struct Case {
        const char *name;
        bool safe;
    };
    const Case cases[] = {
        {"3f2a9c.jpg", true},
        {"photo:1.jpg", true},
        {"", false},
        {".", false},
        {"../outside.jpg", false},
        {"a/b.jpg", false},
        {"a\\b.jpg", false},
        // Qt reads ":" paths from the program's own resources.
        {":/icons/attach_add.svg", false},
        {":photo.jpg", false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(UploadManager::isSafeImageName(QString::fromUtf8(c.name)), c.safe) << c.name;
}

TEST_F(UploadManagerTest, AStagedNameNamingAResourceReadsNothing)
{
    std::unique_ptr<UploadManager> manager(UploadManager::creatUploadManager());
    ASSERT_TRUE(manager->addAnImage(uploadTestPhoto(40)));
    StoreImage resource = manager->currentImages().first();
    resource.imageName = QStringLiteral(":/icons/attach_add.svg");
    EXPECT_TRUE(manager->localImageForStoreImage(resource).isNull());
}

// Signing out empties the photos staged for an open bill; each user's kept failed uploads stay
// for his next sign-in, and no other user is shown them.
TEST_F(UploadManagerTest, SigningOutKeepsEachUsersFailedUploadsForHimAlone)
{
    const auto signOut = [] {
        RQNotificationCenter::postNotificationName(QString::fromLatin1(kNotificationKeyLoginOut));
        DemoSession::signOut();
    };
    const auto keptNames = [] {
        QStringList names;
        for (const AttachUploadInformation &job : RQUploadManager::keptUploads())
            names << job.imageName;
        return names;
    };
    std::unique_ptr<UploadManager> manager(UploadManager::creatUploadManager());
    ASSERT_TRUE(manager->addAnImage(uploadTestPhoto(120)));
    const QString demo = UserInfo::signedInUserID();
    ASSERT_FALSE(demo.isEmpty());
    const QString kept = RQUploadManager::keepFailedUpload(AttachUploadInformation(), uploadTestPhoto(50));
    ASSERT_FALSE(kept.isEmpty());
    const QString keptFile = QDir(RQUploadManager::keptImagesPath()).filePath(kept);
    ASSERT_TRUE(QFile::exists(keptFile));
    signOut();
    EXPECT_TRUE(manager->currentImages().isEmpty());

    // Another user signs in, stages and fails a photo of his own, and signs out.
    m_session.signIn(QStringLiteral("manager"));
    const QString other = UserInfo::signedInUserID();
    ASSERT_FALSE(other.isEmpty());
    ASSERT_NE(other, demo);
    EXPECT_TRUE(keptNames().isEmpty());
    std::unique_ptr<UploadManager> othersManager(UploadManager::creatUploadManager());
    ASSERT_TRUE(othersManager->addAnImage(uploadTestPhoto(60)));
    const QString othersKept = RQUploadManager::keepFailedUpload(AttachUploadInformation(), uploadTestPhoto(70));
    ASSERT_FALSE(othersKept.isEmpty());
    EXPECT_EQ(keptNames(), QStringList({othersKept}));
    signOut();

    // Back as the first user: his failed upload is listed, with its picture, and only his.
    m_session.signIn();
    EXPECT_EQ(keptNames(), QStringList({kept}));
    EXPECT_TRUE(QFile::exists(keptFile));
    EXPECT_FALSE(RQUploadManager::keptImageForName(kept).isNull());
    RQUploadManager::forgetKeptUpload(kept);
    m_session.signIn(QStringLiteral("manager"));
    RQUploadManager::forgetKeptUpload(othersKept);
}

TEST_F(UploadManagerTest, ABillLoadedFromItsImagesRecordNumbersNewPhotosAfterItsMaxIndexAndDropsOnlyTheFailedOnes)
{
    std::unique_ptr<UploadManager> manager(UploadManager::creatUploadManager());
    RQImagesEntity images;
    images.mapJsonDictionary(QJsonObject{
        {QStringLiteral("maxIndex"), QStringLiteral("3")},
        {QStringLiteral("failNum"), QStringLiteral("1")},
        {QStringLiteral("succNum"), QStringLiteral("2")},
        {QStringLiteral("attachmentList"), QJsonArray{QJsonObject{{QStringLiteral("fileCode"), QStringLiteral("F1")},
                                                                  {QStringLiteral("name"), QStringLiteral("1.jpg")},
                                                                  {QStringLiteral("url"), QStringLiteral("http://h/1.jpg")}}}}});
    manager->analysisDataFromImages(images);
    EXPECT_EQ(manager->failNum, "1");
    EXPECT_EQ(manager->succNum, "2");
    EXPECT_EQ(manager->calculateFirstLocalImage(), 0);
    ASSERT_TRUE(manager->addAnImage(uploadTestPhoto(30)));
    ASSERT_TRUE(manager->addAnImage(uploadTestPhoto(60)));
    EXPECT_EQ(manager->uploadMaxIndex(), "5");
    EXPECT_EQ(manager->calculateFirstLocalImage(), 1);

    // The second photo's file has gone: it ends as a failed one.
    QList<StoreImage> staged = manager->currentImages();
    ASSERT_EQ(staged.size(), 3);
    ASSERT_TRUE(QFile::remove(QDir(manager->folderPath()).filePath(staged.at(2).imageName)));
    manager->uploadImagesWithInformation(AttachUploadInformation());
    ASSERT_TRUE(waitUntil([this] { return m_completions.size() == 2; }));
    EXPECT_EQ(manager->maxIndex, 4);
    EXPECT_TRUE(manager->currentImages().at(2).isFailImage());

    manager->successCount = 1;
    manager->failCount = 1;
    manager->deleteUploadFailImage();
    EXPECT_EQ(manager->successCount, 0);
    EXPECT_EQ(manager->failCount, 0);
    staged = manager->currentImages();
    ASSERT_EQ(staged.size(), 2);
    EXPECT_EQ(staged.at(0).type, StoreImage::TypeServer);
    EXPECT_EQ(staged.at(0).imageId, "F1");
    EXPECT_EQ(staged.at(0).imageURL, "http://h/1.jpg");
    EXPECT_TRUE(staged.at(1).isUploaded);
}
