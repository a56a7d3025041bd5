/*
 * Tests the shared picture loader against a local server: where a picture comes from, what is
 * cached under which key and for which user, and what failures, cancels and a sign-out leave
 * behind. Most tests go through load(), which starts one request and runs the event loop until its
 * result is in; those on sharing, cancelling and vanished callers call the loader directly, to act
 * while the answer is still held back. The loader is a singleton and the user record is stored, so
 * both are reset before and after each test. The server's request count is the proof of whether a
 * cache answered.
 */
#include "DemoMediaLibrary.h"
#include "FloodServer.h"
#include "MediaTestServer.h"
#include "RQImage.h"
#include "RQImageLoader.h"
#include "RQNotificationCenter.h"
#include "TestSupport.h"

#include <QCoreApplication>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>
#include <QUrlQuery>
#include <gtest/gtest.h>
#include <optional>

namespace {

class ImageLoaderFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A fatal failure here makes the test framework skip the test body, so no test runs
        // against a dead port.
        ASSERT_TRUE(server.isListening());
        resetLoader();
    }
    void TearDown() override { resetLoader(); }

    static void resetLoader()
    {
        // Transfers are cancelled before the caches are cleared; the other way round, one still
        // running could fill them again.
        RQImageLoader::sharedManager()->cancelAllDownloads();
        RQImageLoader::sharedManager()->clearCaches();
        MediaTestServer::signOut();
    }

    // Loads and waits for the one result.
    RQImageResult load(const QUrl &url, int options = 0, QList<std::pair<qint64, qint64>> *progress = nullptr)
    {
        // Stays unset until the callback runs, which tells "no answer yet" from an answer that is
        // a failure.
        std::optional<RQImageResult> outcome;
        // Ties the callbacks to this call. They hold locals by reference, and after a timeout the
        // context is destroyed on return, which ends the wait.
        QObject context;
        RQImageLoader::sharedManager()->loadImageWithURL(
            url, options, &context,
            [progress](qint64 received, qint64 expected) {
                if (progress)
                    progress->append({received, expected});
            },
            [&outcome](const RQImageResult &result) { outcome = result; });
        // A 40 MB flood goes through this thread's event loop: it may take seconds on a loaded machine.
        EXPECT_TRUE(tvx::test::waitUntil([&] { return outcome.has_value(); }, 30000));
        // After a timeout this is an empty result; the expectation above has then already marked
        // the test as failed.
        return outcome.value_or(RQImageResult());
    }

    QString keyOf(const QUrl &url) const { return RQImageLoader::sharedManager()->cacheKeyForURL(url); }

    MediaTestServer server;
};

TEST_F(ImageLoaderFixture, ANetworkPictureIsCachedAndANewTokenFindsIt)
{
    RQImageLoader *loader = RQImageLoader::sharedManager();
    // "token-a" and "token-b" are names of two sessions, so the two addresses differ in their
    // token and agree in the file code.
    const RQImageResult first = load(server.imageUrl(QStringLiteral("photo-1"), QStringLiteral("token-a")));
    ASSERT_FALSE(first.isNull());
    EXPECT_EQ(first.source, RQImageResult::Network);
    EXPECT_EQ(first.image.size(), QSize(800, 600));
    EXPECT_EQ(server.imageRequestCount(), 1);

    // Memory first; with memory emptied, the disk; neither asks the server again, even under
    // the next session's token.
    const RQImageResult again = load(server.imageUrl(QStringLiteral("photo-1"), QStringLiteral("token-a")));
    EXPECT_EQ(again.source, RQImageResult::Memory);
    // Without this the next load would be answered from memory again and the disk would go
    // untested.
    loader->clearMemory();
    const RQImageResult renewed = load(server.imageUrl(QStringLiteral("photo-1"), QStringLiteral("token-b")));
    EXPECT_EQ(renewed.source, RQImageResult::Disk);
    EXPECT_EQ(renewed.image.size(), QSize(800, 600));
    // The disk gives back the very bytes of the file, not the picture encoded anew.
    EXPECT_EQ(renewed.data, MediaTestServer::mediaFile(QStringLiteral("photo-1")));
    EXPECT_EQ(server.imageRequestCount(), 1);
}

TEST_F(ImageLoaderFixture, CacheKeysAreHashedAndTellFilesApart)
{
    struct Row
    {
        const char *name;
        QString first;
        QString second;
        bool same;
    };
    const QString base = QStringLiteral("http://files.example.com/storage/image");
    // With both a file code and a token, the token and the order of the parameters do not count.
    // "xfileCode=F1" contains the text "fileCode=F1", so a plain text search would wrongly take
    // the two for one file. Without one of the two parameters, any difference gives another key.
    const QList<Row> rows = {
        {"another token, same file", base + "?fileCode=F1&token=A", base + "?token=B&fileCode=F1", true},
        {"another file", base + "?fileCode=F1&token=A", base + "?fileCode=F2&token=A", false},
        {"a longer parameter is not the file code", base + "?fileCode=F1&token=A",
         base + "?xfileCode=F1&token=A", false},
        {"another host", base + "?fileCode=F1&token=A",
         "http://other.example.com/storage/image?fileCode=F1&token=A", false},
        {"another path", base + "?fileCode=F1&token=A",
         "http://files.example.com/storage/thumb?fileCode=F1&token=A", false},
        {"another port", base + "?fileCode=F1&token=A",
         "http://files.example.com:8080/storage/image?fileCode=F1&token=A", false},
        {"no token: the whole address counts", base + "?fileCode=F1&v=1", base + "?fileCode=F1&v=2", false},
        {"a token without file code: the whole address counts", base + "?id=7&token=A", base + "?id=7&token=B",
         false},
    };
    RQImageLoader *loader = RQImageLoader::sharedManager();
    for (const Row &row : rows) {
        // Only the text is turned into a key; nothing is requested, so these hosts need not exist.
        const QString first = loader->cacheKeyForAddress(row.first);
        const QString second = loader->cacheKeyForAddress(row.second);
        EXPECT_EQ(first == second, row.same) << row.name;
        // Keys name files: fixed-length hexadecimal, nothing of the address shows through.
        EXPECT_EQ(first.size(), 64) << row.name;
        EXPECT_FALSE(first.contains(QLatin1String("example"))) << row.name;
    }
}

TEST_F(ImageLoaderFixture, OneUsersPicturesAreNotAnothersAndSignOutEmptiesTheCaches)
{
    RQImageLoader *loader = RQImageLoader::sharedManager();
    const QUrl url = server.imageUrl(QStringLiteral("avatar-1"));
    MediaTestServer::signInUser(QStringLiteral("employee-1"));
    ASSERT_FALSE(load(url).isNull());
    EXPECT_FALSE(loader->imageFromDiskCacheForKey(keyOf(url)).isNull());

    // Same address, other user: neither cache may answer, so the load goes to the server and the
    // count rises to 2, one request for each user.
    MediaTestServer::signInUser(QStringLiteral("employee-2"));
    EXPECT_TRUE(loader->imageFromDiskCacheForKey(keyOf(url)).isNull());
    EXPECT_EQ(load(url).source, RQImageResult::Network);
    EXPECT_EQ(server.imageRequestCount(), 2);

    // The checks follow with no event loop run in between, so the caches have to be emptied while
    // the notification is being posted.
    RQNotificationCenter::postNotificationName(QString::fromLatin1(kNotificationKeyLoginOut));
    EXPECT_TRUE(loader->imageFromMemoryCacheForKey(keyOf(url)).isNull());
    EXPECT_FALSE(loader->diskCacheContainsKey(keyOf(url)));
    // A disk lookup sees only the signed-in user's pictures. Going back to the first user shows
    // that the sign-out emptied that store too, not just the current one.
    MediaTestServer::signInUser(QStringLiteral("employee-1"));
    EXPECT_FALSE(loader->diskCacheContainsKey(keyOf(url)));
}

TEST_F(ImageLoaderFixture, FailuresAreNotCachedAndRetriedOnlyWhenAsked)
{
    struct Row
    {
        const char *name;
        QString fileCode;
        QString token;
        int httpStatus;
    };
    // The last row answers 200 and still fails: the status alone does not make a picture good, and
    // it is reported as it came.
    const QList<Row> rows = {
        {"unknown file", QStringLiteral("no-such-file"), QStringLiteral("t1"), 404},
        {"no token", QStringLiteral("photo-1"), QString(), 403},
        {"body cut short", QStringLiteral("truncated-photo-2"), QStringLiteral("t1"), 200},
    };
    RQImageLoader *loader = RQImageLoader::sharedManager();
    for (const Row &row : rows) {
        QUrl url = server.imageUrl(row.fileCode, row.token);
        // imageUrl() puts in a session's token even for an empty name, so the parameter has to be
        // taken out to get a request without one.
        if (row.token.isEmpty()) {
            QUrlQuery query(url);
            query.removeAllQueryItems(QStringLiteral("token"));
            url.setQuery(query);
        }
        // The server counts across all rows, so each row measures from its own start: one request
        // for the first load, none for the second, one more for the retry.
        const int before = server.imageRequestCount();
        const RQImageResult failed = load(url);
        EXPECT_TRUE(failed.isNull()) << row.name;
        EXPECT_FALSE(failed.errorText.isEmpty()) << row.name;
        EXPECT_EQ(failed.httpStatus, row.httpStatus) << row.name;
        EXPECT_TRUE(loader->isFailedURL(url)) << row.name;
        EXPECT_FALSE(loader->diskCacheContainsKey(keyOf(url))) << row.name;

        // Asked again without the retry option: failed at once, the server hears nothing.
        EXPECT_TRUE(load(url).isNull()) << row.name;
        EXPECT_EQ(server.imageRequestCount(), before + 1) << row.name;
        EXPECT_TRUE(load(url, RQImageLoader::RetryFailed).isNull()) << row.name;
        EXPECT_EQ(server.imageRequestCount(), before + 2) << row.name;
    }
}

TEST_F(ImageLoaderFixture, ProgressOnlyWhenTheSizeIsKnown)
{
    // The length of the fixture file is the total that each progress report has to name.
    const qint64 size = MediaTestServer::mediaFile(QStringLiteral("photo-4")).size();
    QList<std::pair<qint64, qint64>> sized;
    ASSERT_FALSE(load(server.imageUrl(QStringLiteral("photo-4")), 0, &sized).isNull());
    ASSERT_FALSE(sized.isEmpty());
    for (const auto &[received, expected] : std::as_const(sized)) {
        EXPECT_EQ(expected, size);
        EXPECT_LE(received, expected);
    }
    // The last report has to reach the full size, so a progress bar fed from these pairs ends
    // full.
    EXPECT_EQ(sized.last().first, size);

    QList<std::pair<qint64, qint64>> unsized;
    // Without a known length the callback is not called at all, rather than called with a made-up
    // total. The picture itself still loads.
    const RQImageResult result = load(server.imageUrl(QStringLiteral("unsized-photo-4")), 0, &unsized);
    EXPECT_FALSE(result.isNull());
    EXPECT_TRUE(unsized.isEmpty());
}

// A picture past the storage download's cap, announced or without end, fails as too large
// and leaves nothing behind.
TEST_F(ImageLoaderFixture, APicturePastTheCapFailsAndNothingOfItIsKept)
{
    // One byte over the cap is the smallest size that must be refused. Both values have to be
    // qint64, or the type of the braced list cannot be deduced.
    for (const qint64 length : {RQImageLoader::kMaxDownloadBytes + 1, qint64(-1)}) {
        SCOPED_TRACE(length);
        tvx::test::FloodServer flood(length, QByteArrayLiteral("image/jpeg"));
        ASSERT_TRUE(flood.isListening());
        const QUrl url(QStringLiteral("http://127.0.0.1:%1/storage/huge.jpg").arg(flood.serverPort()));
        const RQImageResult result = load(url);
        EXPECT_TRUE(result.isNull());
        EXPECT_EQ(result.errorText, QStringLiteral("图片过大"));
        EXPECT_TRUE(result.data.isEmpty());
        // The reader hangs up rather than read on. How much the server handed over before that
        // says nothing: the kernel grows the loopback's socket buffers to tens of megabytes.
        EXPECT_TRUE(tvx::test::waitUntil([&] { return flood.closed(); }, 10000));
        // Taken after the connection closed and compared after a pause: a server still writing
        // would have moved the count on.
        const qint64 sentWhenClosed = flood.sent();
        QTest::qWait(100);
        EXPECT_EQ(flood.sent(), sentWhenClosed);
        EXPECT_TRUE(RQImageLoader::sharedManager()->imageFromDiskCacheForKey(keyOf(url)).isNull());
    }
}

TEST_F(ImageLoaderFixture, MemoryOnlyKeepsNothingOnDisk)
{
    RQImageLoader *loader = RQImageLoader::sharedManager();
    const QUrl url = server.imageUrl(QStringLiteral("avatar-2"));
    // Options are bit flags and may be combined; the low priority changes nothing about where the
    // picture is kept.
    ASSERT_FALSE(load(url, RQImageLoader::CacheMemoryOnly | RQImageLoader::LowPriority).isNull());
    EXPECT_FALSE(loader->imageFromMemoryCacheForKey(keyOf(url)).isNull());
    EXPECT_FALSE(loader->diskCacheContainsKey(keyOf(url)));
}

TEST_F(ImageLoaderFixture, CallersOfOneAddressShareOneRequestAndACancelEndsOnlyItsOwnWait)
{
    // The delay holds the answer back, so both callers are still waiting when the first one
    // cancels.
    server.backend().injectFault(DemoMediaLibrary::ImageAction, DemoFault::delay(300));
    RQImageLoader *loader = RQImageLoader::sharedManager();
    const QUrl url = server.imageUrl(QStringLiteral("photo-2"));
    QObject context;
    QList<RQImageResult> first;
    QList<RQImageResult> second;
    RQImageDownload *cancelled = loader->loadImageWithURL(url, 0, &context, {}, [&](const RQImageResult &r) {
        first.append(r);
    });
    loader->loadImageWithURL(url, 0, &context, {}, [&](const RQImageResult &r) { second.append(r); });
    // The cancel waits until the server has seen the request, so it hits a transfer under way and
    // not one still to be started.
    ASSERT_TRUE(tvx::test::waitUntil([&] { return server.imageRequestCount() == 1; }));
    cancelled->cancel();
    ASSERT_TRUE(tvx::test::waitUntil([&] { return !second.isEmpty(); }));
    // The cancelled caller hears exactly once, with a null picture marked as cancelled. The other
    // gets its picture from the same request, so the count stays at 1.
    ASSERT_EQ(first.size(), 1);
    EXPECT_TRUE(first.first().cancelled);
    EXPECT_TRUE(first.first().isNull());
    EXPECT_FALSE(second.first().isNull());
    EXPECT_EQ(server.imageRequestCount(), 1);
}

TEST_F(ImageLoaderFixture, ACancelledOnlyWaitStopsTheTransferAndStoresNothing)
{
    server.backend().injectFault(DemoMediaLibrary::ImageAction, DemoFault::delay(300));
    RQImageLoader *loader = RQImageLoader::sharedManager();
    const QUrl url = server.imageUrl(QStringLiteral("photo-3"));
    QObject context;
    int calls = 0;
    RQImageResult outcome;
    QPointer<RQImageDownload> download = loader->loadImageWithURL(url, 0, &context, {}, [&](const RQImageResult &r) {
        ++calls;
        outcome = r;
    });
    ASSERT_TRUE(tvx::test::waitUntil([&] { return server.imageRequestCount() == 1; }));
    download->cancel();
    // The transfer is gone as soon as cancel() returns, while the caller's callback may come
    // later, hence the wait that follows.
    EXPECT_EQ(loader->runningDownloadCount(), 0);
    ASSERT_TRUE(tvx::test::waitUntil([&] { return calls == 1; }));
    EXPECT_TRUE(outcome.cancelled);
    // The server answers the dropped connection; nothing more reaches the caller.
    ASSERT_TRUE(tvx::test::waitUntil([&] { return !server.backend().lastRequest(DemoMediaLibrary::ImageAction).rspCode.isEmpty(); }));
    // A few more rounds of the event loop give a second callback the chance to show up before the
    // count is checked.
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(loader->diskCacheContainsKey(keyOf(url)));
    // A cancel is not a failure: the address stays off the failed list, so a later load needs no
    // retry option.
    EXPECT_FALSE(loader->isFailedURL(url));
}

TEST_F(ImageLoaderFixture, AnswersForAGoneCallerOrFromBeforeSignOutTouchNothing)
{
    // Keeps the picture on its way until the first caller is deleted and the sign-out is posted.
    server.backend().injectFault(DemoMediaLibrary::ImageAction, DemoFault::delay(200));
    RQImageLoader *loader = RQImageLoader::sharedManager();
    const QUrl url = server.imageUrl(QStringLiteral("photo-5"));
    bool called = false;
    auto *gone = new QObject;
    loader->loadImageWithURL(url, 0, gone, {}, [&](const RQImageResult &) { called = true; });
    // Deleting the context ends that caller's wait. The second caller asks for the same address,
    // and its answer marks the moment by which the first would have been called.
    delete gone;
    QObject context;
    bool arrived = false;
    loader->loadImageWithURL(url, 0, &context, {}, [&](const RQImageResult &r) { arrived = !r.isNull(); });
    // The user signs out while the picture is on its way: the caller still hears, the cache
    // keeps nothing for the next user.
    RQNotificationCenter::postNotificationName(QString::fromLatin1(kNotificationKeyLoginOut));
    ASSERT_TRUE(tvx::test::waitUntil([&] { return arrived; }));
    EXPECT_FALSE(called);
    EXPECT_FALSE(loader->diskCacheContainsKey(keyOf(url)));
    EXPECT_TRUE(loader->imageFromMemoryCacheForKey(keyOf(url)).isNull());
}

TEST_F(ImageLoaderFixture, ALabelShowsThePlaceholderThenTheLastAddressItAskedFor)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("avatar.png"));
    // The sizes tell the pictures apart: 6 x 4 for this file, 2 x 2 for the placeholder, 800 x 600
    // for "photo-1".
    ASSERT_TRUE(RQImage::imageFromColor(Qt::red, QSizeF(6, 4)).save(path));

    QLabel label;
    const QPixmap placeholder = QPixmap::fromImage(RQImage::imageFromColor(Qt::gray, QSizeF(2, 2)));
    // The placeholder is set before the call returns; the check below runs no event loop first.
    RQImageLoader::setImageURL(&label, server.imageUrl(QStringLiteral("photo-1")), placeholder);
    EXPECT_EQ(label.pixmap().size(), QSize(2, 2));
    // Asked for another picture before the first arrived: the first never replaces it.
    RQImageLoader::setImageURL(&label, QUrl::fromLocalFile(path), placeholder);
    ASSERT_TRUE(tvx::test::waitUntil([&] { return label.pixmap().size() == QSize(6, 4); }));
    // Nothing is running any more, so the picture asked for first cannot still arrive and take the
    // label over.
    EXPECT_EQ(RQImageLoader::sharedManager()->runningDownloadCount(), 0);
    EXPECT_EQ(RQImageLoader::imageURLOfView(&label), QUrl::fromLocalFile(path));

    // An empty address keeps the placeholder and reports the failure.
    QLabel empty;
    bool failed = false;
    // The failure comes through the callback like any other result, so a caller needs no separate
    // check for an empty address.
    RQImageLoader::setImageURL(&empty, QUrl(), placeholder, 0, [&](const RQImageResult &r) { failed = r.isNull(); });
    ASSERT_TRUE(tvx::test::waitUntil([&] { return failed; }));
    EXPECT_EQ(empty.pixmap().size(), QSize(2, 2));
}

TEST_F(ImageLoaderFixture, StoredImagesComeBackFromDiskUnderTheirKey)
{
    RQImageLoader *loader = RQImageLoader::sharedManager();
    const QImage composite = RQImage::imageFromColor(Qt::blue, QSizeF(10, 10));
    // The key is free text with a space and commas, not a hash made from an address; it has to
    // work for storing, finding and removing alike.
    loader->storeImage(composite, QStringLiteral("group 1,2,3"));
    // Emptied so that the picture read next can only come from the disk.
    loader->clearMemory();
    const QImage back = loader->imageFromDiskCacheForKey(QStringLiteral("group 1,2,3"));
    ASSERT_FALSE(back.isNull());
    EXPECT_EQ(back.size(), composite.size());
    EXPECT_EQ(back.pixelColor(5, 5), QColor(Qt::blue));
    loader->removeImageForKey(QStringLiteral("group 1,2,3"));
    EXPECT_TRUE(loader->imageFromDiskCacheForKey(QStringLiteral("group 1,2,3")).isNull());
}

} // namespace
