#include "DemoMediaLibrary.h"
#include "MediaTestServer.h"
#include "PjPhoto.h"
#include "RQImageLoader.h"
#include "RQNotificationCenter.h"
#include "RQPhotoAlbum.h"
#include "TestSupport.h"

#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Counts the end notifications of one item and the progress posted for it.
class PhotoItemWatcher : public QObject
{
public:
    explicit PhotoItemWatcher(const PjPhotoPtr &photo)
        : m_photo(photo)
    {
        RQNotificationCenter::addObserver(this, QString::fromLatin1(kPjPhotoLoadingDidEndNotification),
                                          [this](const RQNotification &note) {
                                              if (PjPhoto::photoOfNotification(note) == m_photo.data())
                                                  ++ends;
                                          });
        RQNotificationCenter::addObserver(this, QString::fromLatin1(kPjPhotoProgressNotification),
                                          [this](const RQNotification &note) {
                                              float value = 0;
                                              if (PjPhoto::photoOfProgress(note, &value) == m_photo.data())
                                                  progress.append(value);
                                          });
    }
    int ends = 0;
    QList<float> progress;

private:
    PjPhotoPtr m_photo;
};

class PhotoItemFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(server.isListening());
        RQImageLoader::sharedManager()->cancelAllDownloads();
        RQImageLoader::sharedManager()->clearCaches();
    }
    void TearDown() override
    {
        RQImageLoader::sharedManager()->cancelAllDownloads();
        RQImageLoader::sharedManager()->clearCaches();
        RQPhotoAlbum::setAlbumFolder(QString());
    }
    MediaTestServer server;
};

TEST_F(PhotoItemFixture, AnImageInMemoryEndsOnALaterTurn)
{
    const QImage image(4, 3, QImage::Format_RGB32);
    PjPhotoPtr photo = PjPhoto::photoWithImage(image);
    PhotoItemWatcher watcher(photo);
    EXPECT_FALSE(photo->emptyImage());
    photo->loadUnderlyingImageAndNotify();
    EXPECT_EQ(photo->underlyingImage().size(), QSize(4, 3));
    EXPECT_EQ(watcher.ends, 0);
    ASSERT_TRUE(tvx::test::waitUntil([&] { return watcher.ends == 1; }));
    // Asked again once it has its image: only the end is announced again.
    photo->loadUnderlyingImageAndNotify();
    ASSERT_TRUE(tvx::test::waitUntil([&] { return watcher.ends == 2; }));
    EXPECT_EQ(server.imageRequestCount(), 0);
}

TEST_F(PhotoItemFixture, AskingAgainWhileLoadingChangesNothing)
{
    PjPhotoPtr photo = PjPhoto::photoWithURL(server.imageUrl(QStringLiteral("photo-5")));
    PhotoItemWatcher watcher(photo);
    photo->loadUnderlyingImageAndNotify();
    photo->loadUnderlyingImageAndNotify();
    EXPECT_TRUE(photo->isLoading());
    ASSERT_TRUE(tvx::test::waitUntil([&] { return watcher.ends == 1; }));
    ASSERT_TRUE(tvx::test::waitUntil(
        [&] { return !server.backend().lastRequest(DemoMediaLibrary::ImageAction).rspCode.isEmpty(); }));
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
    EXPECT_EQ(watcher.ends, 1);
    EXPECT_EQ(server.imageRequestCount(), 1);
}

TEST_F(PhotoItemFixture, ItemsWithoutAPictureEndWithoutOne)
{
    struct Row
    {
        const char *name;
        PjPhotoPtr photo;
        bool emptyImage;
    };
    const QList<Row> rows = {
        {"no source", PjPhoto::photo(), true},
        {"unknown file", PjPhoto::photoWithURL(server.imageUrl(QStringLiteral("photo-9"))), false},
        {"video", PjPhoto::videoWithURL(QUrl(QStringLiteral("file:///tmp/clip.mp4"))), true},
    };
    for (const Row &row : rows) {
        PhotoItemWatcher watcher(row.photo);
        row.photo->loadUnderlyingImageAndNotify();
        ASSERT_TRUE(tvx::test::waitUntil([&] { return watcher.ends == 1; })) << row.name;
        EXPECT_TRUE(row.photo->underlyingImage().isNull()) << row.name;
        EXPECT_FALSE(row.photo->isLoading()) << row.name;
        EXPECT_EQ(row.photo->emptyImage(), row.emptyImage) << row.name;
    }
    // A new item for an address that failed asks the server again, and fails again.
    PjPhotoPtr again = PjPhoto::photoWithURL(server.imageUrl(QStringLiteral("photo-9")));
    PhotoItemWatcher watcher(again);
    again->loadUnderlyingImageAndNotify();
    ASSERT_TRUE(tvx::test::waitUntil([&] { return watcher.ends == 1; }));
    EXPECT_TRUE(again->underlyingImage().isNull());
    EXPECT_EQ(server.imageRequestCount(QStringLiteral("photo-9")), 2);
}

TEST_F(PhotoItemFixture, AServerPictureDownloadsOnceAndANewTokenComesFromTheDisk)
{
    PjPhotoPtr first = PjPhoto::photoWithURL(server.imageUrl(QStringLiteral("photo-1"), QStringLiteral("session-1")));
    PhotoItemWatcher watcher(first);
    first->loadUnderlyingImageAndNotify();
    ASSERT_TRUE(tvx::test::waitUntil([&] { return watcher.ends == 1; }));
    EXPECT_EQ(first->underlyingImage().size(), QSize(800, 600));
    ASSERT_FALSE(watcher.progress.isEmpty());
    EXPECT_FLOAT_EQ(watcher.progress.last(), 1.0f);

    RQImageLoader::sharedManager()->clearMemory();
    PjPhotoPtr again = PjPhoto::photoWithURL(server.imageUrl(QStringLiteral("photo-1"), QStringLiteral("session-2")));
    PhotoItemWatcher cached(again);
    again->loadUnderlyingImageAndNotify();
    EXPECT_EQ(cached.ends, 0); // even a cache hit ends on a later turn
    ASSERT_TRUE(tvx::test::waitUntil([&] { return cached.ends == 1; }));
    EXPECT_EQ(again->underlyingImage().size(), QSize(800, 600));
    EXPECT_TRUE(cached.progress.isEmpty());
    EXPECT_EQ(server.imageRequestCount(), 1);
}

// A picture whose download failed is fetched again when its item is asked again, and by the
// item of a browser opened afresh on it: a server that failed once may answer the next time.
TEST_F(PhotoItemFixture, AFailedPictureIsFetchedAgainWhenAskedAgain)
{
    const QUrl url = server.imageUrl(QStringLiteral("photo-2"));
    server.backend().injectFault(DemoMediaLibrary::ImageAction, DemoFault::httpError(), 1);
    PjPhotoPtr photo = PjPhoto::photoWithURL(url);
    PhotoItemWatcher watcher(photo);
    photo->loadUnderlyingImageAndNotify();
    ASSERT_TRUE(tvx::test::waitUntil([&] { return watcher.ends == 1; }));
    EXPECT_TRUE(photo->underlyingImage().isNull());
    EXPECT_FALSE(photo->isLoading());
    EXPECT_EQ(server.imageRequestCount(QStringLiteral("photo-2")), 1);

    photo->loadUnderlyingImageAndNotify();
    ASSERT_TRUE(tvx::test::waitUntil([&] { return watcher.ends == 2; }));
    EXPECT_EQ(server.imageRequestCount(QStringLiteral("photo-2")), 2);
    EXPECT_EQ(photo->underlyingImage().size(), QSize(600, 800));

    // A failure again, then a new item for the same address (the browser opened once more).
    RQImageLoader::sharedManager()->clearCaches();
    server.backend().injectFault(DemoMediaLibrary::ImageAction, DemoFault::httpError(), 1);
    PjPhotoPtr failing = PjPhoto::photoWithURL(url);
    PhotoItemWatcher failed(failing);
    failing->loadUnderlyingImageAndNotify();
    ASSERT_TRUE(tvx::test::waitUntil([&] { return failed.ends == 1; }));
    EXPECT_TRUE(failing->underlyingImage().isNull());
    PjPhotoPtr reopened = PjPhoto::photoWithURL(url);
    PhotoItemWatcher shown(reopened);
    reopened->loadUnderlyingImageAndNotify();
    ASSERT_TRUE(tvx::test::waitUntil([&] { return shown.ends == 1; }));
    EXPECT_EQ(server.imageRequestCount(QStringLiteral("photo-2")), 4);
    EXPECT_EQ(reopened->underlyingImage().size(), QSize(600, 800));
}

TEST_F(PhotoItemFixture, ADownloadWithoutAKnownSizePostsNoProgress)
{
    PjPhotoPtr photo = PjPhoto::photoWithURL(server.imageUrl(QStringLiteral("unsized-photo-2")));
    PhotoItemWatcher watcher(photo);
    photo->loadUnderlyingImageAndNotify();
    ASSERT_TRUE(tvx::test::waitUntil([&] { return watcher.ends == 1; }));
    EXPECT_FALSE(photo->underlyingImage().isNull());
    EXPECT_TRUE(watcher.progress.isEmpty());
}

TEST_F(PhotoItemFixture, UnloadingDuringADownloadGetsTheImageBackAndCancellingAnnouncesNothing)
{
    server.backend().injectFault(DemoMediaLibrary::ImageAction, DemoFault::delay(150));
    PjPhotoPtr unloaded = PjPhoto::photoWithURL(server.imageUrl(QStringLiteral("photo-5")));
    PhotoItemWatcher watcher(unloaded);
    unloaded->loadUnderlyingImageAndNotify();
    unloaded->unloadUnderlyingImage();
    EXPECT_FALSE(unloaded->isLoading());
    ASSERT_TRUE(tvx::test::waitUntil([&] { return watcher.ends == 1; }));
    EXPECT_FALSE(unloaded->underlyingImage().isNull());

    PjPhotoPtr cancelled = PjPhoto::photoWithURL(server.imageUrl(QStringLiteral("photo-4")));
    PhotoItemWatcher silent(cancelled);
    cancelled->loadUnderlyingImageAndNotify();
    ASSERT_TRUE(tvx::test::waitUntil([&] { return server.imageRequestCount(QStringLiteral("photo-4")) == 1; }));
    cancelled->cancelAnyLoading();
    EXPECT_FALSE(cancelled->isLoading());
    ASSERT_TRUE(tvx::test::waitUntil(
        [&] { return !server.backend().lastRequest(DemoMediaLibrary::ImageAction).rspCode.isEmpty(); }));
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
    EXPECT_EQ(silent.ends, 0);
    EXPECT_TRUE(cancelled->underlyingImage().isNull());
}

TEST_F(PhotoItemFixture, AlbumAddressesAndAssetsReadTheAlbumFolder)
{
    QTemporaryDir album;
    RQPhotoAlbum::setAlbumFolder(album.path());
    QDir(album.path()).mkpath(QStringLiteral("Trips"));
    const QString file = album.filePath(QStringLiteral("Trips/ticket.jpg"));
    ASSERT_TRUE(QImage::fromData(MediaTestServer::mediaFile(QStringLiteral("photo-2"))).save(file));
    const RQPhotoAsset asset(file, RQPhotoAsset::Image);

    struct Row
    {
        const char *name;
        PjPhotoPtr photo;
        QSize size;
    };
    QUrl capitals = RQPhotoAlbum::assetURL(asset);
    capitals.setScheme(QStringLiteral("ASSETS-LIBRARY"));
    QUrl outside = RQPhotoAlbum::assetURL(asset);
    outside.setPath(QStringLiteral("/../../etc/passwd"));
    const QList<Row> rows = {
        {"album address in capitals", PjPhoto::photoWithURL(capitals), QSize(600, 800)},
        {"asset at a target size", PjPhoto::photoWithAsset(asset, QSize(300, 300)), QSize(225, 300)},
        {"an address outside the album", PjPhoto::photoWithURL(outside), QSize(0, 0)},
    };
    for (const Row &row : rows) {
        PhotoItemWatcher watcher(row.photo);
        row.photo->loadUnderlyingImageAndNotify();
        ASSERT_TRUE(tvx::test::waitUntil([&] { return watcher.ends == 1; })) << row.name;
        EXPECT_EQ(row.photo->underlyingImage().size(), row.size) << row.name;
    }
    EXPECT_EQ(server.imageRequestCount(), 0);

    // A cancelled album read can be asked again.
    PjPhotoPtr again = PjPhoto::photoWithAsset(asset, QSize());
    PhotoItemWatcher watcher(again);
    again->loadUnderlyingImageAndNotify();
    again->cancelAnyLoading();
    EXPECT_FALSE(again->isLoading());
    again->loadUnderlyingImageAndNotify();
    ASSERT_TRUE(tvx::test::waitUntil([&] { return watcher.ends >= 1; }));
    EXPECT_EQ(again->underlyingImage().size(), QSize(600, 800));
}

TEST_F(PhotoItemFixture, VideoAddressesAreHandedOverOnce)
{
    const QUrl clip(QStringLiteral("file:///tmp/clip.mp4"));
    struct Row
    {
        const char *name;
        PjPhotoPtr photo;
        QUrl url;
    };
    const QList<Row> rows = {
        {"video item", PjPhoto::videoWithURL(clip), clip},
        {"album video", PjPhoto::photoWithAsset(RQPhotoAsset(QStringLiteral("/tmp/a.mov"), RQPhotoAsset::Video), QSize()),
         QUrl::fromLocalFile(QStringLiteral("/tmp/a.mov"))},
        {"photo", PjPhoto::photoWithImage(QImage(1, 1, QImage::Format_RGB32)), QUrl()},
    };
    for (const Row &row : rows) {
        int calls = 0;
        QUrl received;
        row.photo->getVideoURL(nullptr, [&](const QUrl &url) {
            ++calls;
            received = url;
        });
        EXPECT_EQ(calls, 1) << row.name;
        EXPECT_EQ(received, row.url) << row.name;
        EXPECT_EQ(row.photo->isVideo(), !row.url.isEmpty()) << row.name;
    }
}

} // namespace
