#include "AttachUploadNotification.h"
#include "DemoMediaLibrary.h"
#include "MediaTestServer.h"
#include "QrnOverlay.h"
#include "RQImage.h"
#include "RQImageLoader.h"
#include "RQNotificationCenter.h"
#include "RQProgressImageView.h"
#include "TestSupport.h"
#include "UploadImageResponseData.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QLabel>
#include <QTest>
#include <QThread>
#include <QUrlQuery>
#include <QVariantMap>
#include <cmath>
#include <gtest/gtest.h>

namespace {

class ProgressImageFixture : public ::testing::Test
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
    }
    static void post(const char *name, const QVariantMap &info = {})
    {
        RQNotificationCenter::postNotificationName(QString::fromLatin1(name), info);
    }
    MediaTestServer server;
};

TEST_F(ProgressImageFixture, AServerPictureShowsWithItsProgressAndIsKeptForNextTime)
{
    RQProgressImageView view(QRect(0, 0, 80, 80));
    const QString address = server.imageUrl(QStringLiteral("photo-4")).toString();
    view.setImageWithUrl(address);
    EXPECT_TRUE(view.isProgressVisible());
    EXPECT_FALSE(view.image().isNull()); // the placeholder, meanwhile
    ASSERT_TRUE(tvx::test::waitUntil([&] { return view.image().size() == QSize(1024, 768); }));
    EXPECT_FALSE(view.isProgressVisible());
    EXPECT_DOUBLE_EQ(view.progress(), 1.0);
    EXPECT_EQ(view.loadCount(address), 1);

    // Another thumbnail of the same file under the next session's token needs no request.
    RQProgressImageView again(QRect(0, 0, 80, 80));
    again.setImageWithUrl(server.imageUrl(QStringLiteral("photo-4"), QStringLiteral("other-token")).toString());
    EXPECT_EQ(again.image().size(), QSize(1024, 768));
    EXPECT_FALSE(again.isProgressVisible());
    EXPECT_EQ(server.imageRequestCount(), 1);
}

// A load that broke off or that the server could not serve is tried four times in all; a
// picture the server says is not there, or not to be shown, is asked for once.
TEST_F(ProgressImageFixture, AFailedPictureIsTriedAgainOnlyWhenAnotherTryMayBringIt)
{
    struct Row
    {
        const char *name;
        QString fileCode;
        QString token;
        bool serverError;
        int loads;
    };
    const QList<Row> rows = {
        {"unknown file", QStringLiteral("photo-404"), QStringLiteral("t1"), false, 1},
        {"not this session's", QStringLiteral("photo-3"), QString(), false, 1},
        {"server error", QStringLiteral("photo-3"), QStringLiteral("t1"), true, RQProgressImageView::kMaximumLoads},
        {"body cut short", QStringLiteral("truncated-photo-3"), QStringLiteral("t1"), false,
         RQProgressImageView::kMaximumLoads},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        if (row.serverError)
            server.backend().injectFault(DemoMediaLibrary::ImageAction, DemoFault::httpError());
        RQProgressImageView view(QRect(0, 0, 80, 80));
        QUrl url = server.imageUrl(row.fileCode, row.token.isEmpty() ? QStringLiteral("t1") : row.token);
        if (row.token.isEmpty()) {
            QUrlQuery query(url);
            query.removeAllQueryItems(QStringLiteral("token"));
            url.setQuery(query);
        }
        const QString address = url.toString();
        const int before = server.imageRequestCount();
        const quint64 loadsBefore = RQImageLoader::sharedManager()->startedTransferCount();
        view.setImageWithUrl(address);
        ASSERT_TRUE(tvx::test::waitUntil([&] { return !view.isProgressVisible(); }));
        // Nothing more goes out once the bar is gone.
        QTest::qWait(200);
        // Loads as the view counts them. The server may see one more request: the network layer
        // asks again by itself for a GET whose connection was cut before the reply reached it.
        EXPECT_EQ(RQImageLoader::sharedManager()->startedTransferCount() - loadsBefore, quint64(row.loads));
        EXPECT_GE(server.imageRequestCount() - before, row.loads);
        EXPECT_LE(server.imageRequestCount() - before, row.loads + 1);
        EXPECT_EQ(view.loadCount(address), qMin(row.loads, RQProgressImageView::kMaximumLoads - 1));
        EXPECT_EQ(view.image().size(), RQImage::imageNamed(QStringLiteral("placeholder_Small")).size());
        server.backend().clearFaults();
    }
}

TEST_F(ProgressImageFixture, APictureSmallerThanItsFileIsLoadedOnceAndKept)
{
    // photo-6 carries a large comment block: its pixels encode to well under half its size, so
    // it passes for a picture cut short.
    const QByteArray file = MediaTestServer::mediaFile(QStringLiteral("photo-6"));
    QImage decoded;
    ASSERT_TRUE(decoded.loadFromData(file));
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    decoded.save(&buffer, "JPEG", 100);
    ASSERT_LT(double(jpeg.size()) / double(file.size()), 0.5);

    const QString address = server.imageUrl(QStringLiteral("photo-6")).toString();
    RQProgressImageView view(QRect(0, 0, 80, 80));
    view.setImageWithUrl(address);
    ASSERT_TRUE(tvx::test::waitUntil([&] { return !view.isProgressVisible(); }));
    QCoreApplication::processEvents();
    EXPECT_EQ(view.image().size(), decoded.size());
    EXPECT_EQ(server.imageRequestCount(QStringLiteral("photo-6")), 1) << "the repeat shows the kept copy";

    RQProgressImageView again(QRect(0, 0, 80, 80));
    again.setImageWithUrl(address);
    EXPECT_EQ(again.image().size(), decoded.size());
    EXPECT_EQ(server.imageRequestCount(QStringLiteral("photo-6")), 1);
}

TEST_F(ProgressImageFixture, NoAddressShowsThePlaceholder)
{
    RQProgressImageView view(QRect(0, 0, 80, 80));
    view.setImageWithUrl(QString());
    EXPECT_FALSE(view.image().isNull());
    EXPECT_FALSE(view.isProgressVisible());
    EXPECT_EQ(server.imageRequestCount(), 0);
}

TEST_F(ProgressImageFixture, ThumbnailsFollowOnlyTheirOwnUploads)
{
    struct Row
    {
        const char *name;
        qint64 type;
        bool uploaded;
        bool dimmedAtBegin;
    };
    const QList<Row> rows = {
        {"local photo waiting", StoreImage::TypeLocal, false, true},
        {"local photo uploaded", StoreImage::TypeLocal, true, false},
        {"server image", StoreImage::TypeServer, false, false},
    };
    QList<RQProgressImageView *> views;
    for (int tag = 0; tag < rows.size(); ++tag) {
        auto *view = new RQProgressImageView(QRect(0, 0, 80, 80));
        view->setTag(tag);
        StoreImage image;
        image.type = rows.at(tag).type;
        image.isUploaded = rows.at(tag).uploaded;
        view->setStoreImage(image);
        view->setShowProgress(false);
        // Before any upload ended there is no mark to show.
        view->setShowAlertImageView(true);
        EXPECT_TRUE(view->markName().isEmpty());
        views.append(view);
    }
    post(kAttachUploadBeginNotification);
    for (int tag = 0; tag < rows.size(); ++tag) {
        EXPECT_EQ(views.at(tag)->isDimmed(), rows.at(tag).dimmedAtBegin) << rows.at(tag).name;
        EXPECT_EQ(views.at(tag)->isProgressVisible(), rows.at(tag).dimmedAtBegin) << rows.at(tag).name;
    }

    // Progress arrives from the upload's own thread; only the thumbnail of that index moves.
    QThread *uploader = QThread::create([] {
        post(kAttachUploadOperationNotification, {{QStringLiteral("key"), 0.4f}, {QStringLiteral("index"), 1}});
    });
    uploader->start();
    uploader->wait();
    delete uploader;
    ASSERT_TRUE(tvx::test::waitUntil([&] { return std::abs(views.at(1)->progress() - 0.4) < 1e-6; }));
    EXPECT_TRUE(views.at(1)->isProgressVisible());
    EXPECT_EQ(views.at(0)->progress(), 0.0);

    UploadImageResponseData accepted;
    accepted.fileCode = QStringLiteral("F100");
    post(kAttachUploadComeleteNotification, {{QStringLiteral("key"), QVariant::fromValue(accepted)},
                                             {QStringLiteral("index"), 0},
                                             {QStringLiteral("totalCount"), 2}});
    post(kAttachUploadComeleteNotification, {{QStringLiteral("key"), QVariant::fromValue(UploadImageResponseData())},
                                             {QStringLiteral("index"), 1},
                                             {QStringLiteral("totalCount"), 2}});
    EXPECT_EQ(views.at(0)->markName(), QStringLiteral("upload_success"));
    EXPECT_EQ(views.at(1)->markName(), QStringLiteral("upload_fail"));
    EXPECT_TRUE(views.at(2)->markName().isEmpty());
    EXPECT_FALSE(views.at(1)->isProgressVisible());
    EXPECT_TRUE(views.at(0)->isDimmed()); // the dim stays with the mark
    EXPECT_TRUE(views.at(0)->alertImageView()->isVisibleTo(views.at(0)));
    EXPECT_EQ(views.at(0)->alertImageView()->geometry(), QRect(55, 55, 20, 20));
    qDeleteAll(views);
}

// A tile made again for a record (the list was laid out anew) shows what the record says: a
// refused photo its fail mark; while its run has not ended, a waiting photo its veil and bar and
// an accepted one its veil and success mark; outside a run, or for a server image, nothing.
TEST_F(ProgressImageFixture, ATileMadeAgainShowsTheUploadStateOfItsRecord)
{
    enum State { Waiting, Accepted, Refused, Server };
    struct Row
    {
        const char *name;
        State state;
        bool inRun;
        bool dimmed;
        bool bar;
        const char *mark;
    };
    const QList<Row> rows = {
        {"waiting, in its run", Waiting, true, true, true, ""},
        {"accepted, in its run", Accepted, true, true, false, "upload_success"},
        {"refused, in its run", Refused, true, true, false, "upload_fail"},
        {"accepted earlier", Accepted, false, false, false, ""},
        {"waiting, no run", Waiting, false, false, false, ""},
        {"refused, run over", Refused, false, true, false, "upload_fail"},
        {"server image", Server, true, false, false, ""},
    };
    for (const Row &row : rows) {
        StoreImage record;
        record.type = row.state == Server ? StoreImage::TypeServer : StoreImage::TypeLocal;
        if (row.state == Accepted || row.state == Refused) {
            record.hasData = true;
            if (row.state == Accepted)
                record.data.fileCode = QStringLiteral("F7");
            record.isUploaded = record.data.isUploadSuccess();
        }
        RQProgressImageView view(QRect(0, 0, 80, 80));
        view.setStoreImage(record);
        view.setShowProgress(false);
        view.showUploadState(row.inRun);
        EXPECT_EQ(view.isDimmed(), row.dimmed) << row.name;
        EXPECT_EQ(view.isProgressVisible(), row.bar) << row.name;
        EXPECT_EQ(view.markName(), QString::fromLatin1(row.mark)) << row.name;
    }
}

} // namespace
