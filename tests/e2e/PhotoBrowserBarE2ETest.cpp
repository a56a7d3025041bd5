#include "AttachUploadNotification.h"
#include "AttachmentCell.h"
#include "BaseNavigationController.h"
#include "BillJourney.h"
#include "DemoBackend.h"
#include "RQImageLoader.h"
#include "PjPhotoBrowser.h"
#include "PjZoomingScrollView.h"
#include "QrnOverlay.h"
#include "RQButton.h"
#include "RQHUDView.h"
#include "RQNavigationBar.h"
#include "RQNotificationCenter.h"
#include "RQProgressHUB.h"
#include "RQReceiptManager.h"
#include "TestSupport.h"
#include "UploadManager.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QGraphicsOpacityEffect>
#include <QImage>
#include <QPointer>
#include <QTest>
#include <cctype>

using tvx::test::waitUntil;

namespace {

// The photo browser's bar buttons tapped where they are drawn, through the window as the window
// system delivers a click, on the roads where users met dead taps: the first opening after the
// first start, right after a delete, on a page whose picture failed, and a thumbnail tapped
// while the upload count stands. Each tap first asks what lies at its point.
enum class Road { FreshProfile, AfterADelete, DownToTheLast, FailedPicture, DuringTheUploadNotice };

enum class Target { Delete, Back };

struct Tap
{
    double after;  // seconds after the previous step (the opening for the first)
    Target target;
    // What it does: the photos left in the bill and the browser's title, or (-1) the bill shown.
    int photosLeft;
    const char *title;
};

struct Row
{
    const char *name;
    Road road;
    int photos;
    int opened;
    QList<Tap> taps;
};

void PrintTo(const Row &row, std::ostream *os)
{
    *os << row.name;
}

class PhotoBarJourney : public BillJourney, public ::testing::WithParamInterface<Row>
{
protected:
    // The storage keeps only the newest picture on the failed-picture road: the others answer 404.
    DemoBackendConfig backendConfig() const override
    {
        DemoBackendConfig config;
        if (GetParam().road == Road::FailedPicture)
            config.storageLimitBytes = 1;
        return config;
    }

    void TearDown() override
    {
        BaseNavigationController::setTransitionDuration(0);
        QrnOverlay::setDurationScale(0);
        BillJourney::TearDown();
    }

    UploadManager *uploads() const { return billScreen()->receiptManager()->uploadManager(); }

    void stageAlbumPhotos(int count)
    {
        QStringList files;
        for (int i = 0; i < count; ++i) {
            QImage picture(160, 120, QImage::Format_RGB32);
            picture.fill(QColor::fromHsv(i * 70 % 360, 200, 170));
            files << tvx::test::profileDir() + QStringLiteral("/bar-%1.png").arg(i);
            ASSERT_TRUE(picture.save(files.last(), "PNG"));
        }
        AttachmentCell::setAlbumPicker([files](QWidget *, int) { return files; });
        ASSERT_NO_FATAL_FAILURE(openAlbumFromPhotoSheet());
    }

    void addAlbumPhotos(int count)
    {
        ASSERT_NO_FATAL_FAILURE(stageAlbumPhotos(count));
        ASSERT_TRUE(waitUntil([&] { return uploads()->currentImages().size() == count && !uploads()->isUploading(); }, 15000));
        ASSERT_TRUE(waitUntil([] { return !RQProgressHUB::isVisible(); }));
    }

    // A saved bill with its photos, opened again from 我的单据; the storage has dropped the
    // older pictures, whose pages show the failure picture.
    void openSavedBillWhosePicturesFail(int count)
    {
        ASSERT_NO_FATAL_FAILURE(addAlbumPhotos(count));
        typeIntoBillField(QStringLiteral("detail_notaxmoney"), QStringLiteral("80"));
        RQProgressHUB::dismiss();
        RQButton *save = barButton(QStringLiteral("保存"));
        ASSERT_TRUE(save);
        tap(save);
        ASSERT_TRUE(waitUntil([&] { return billScreen() && billScreen()->pageStatus() == QLatin1String("billView"); }));
        const QString mainId = billScreen()->billId();
        RQProgressHUB::dismiss();
        tapBackToHome();
        // Nothing of this showing is kept: the pictures are asked of the storage again.
        RQImageLoader::sharedManager()->clearCaches();
        ASSERT_NO_FATAL_FAILURE(openFromMyBills(mainId));
        ASSERT_TRUE(waitUntil([&] { return uploads()->currentImages().size() == count; }));
        RQProgressHUB::dismiss();
    }

    QWidget *tile(int index) { return shownInBill<QWidget>(QStringLiteral("attachmentTile_%1").arg(index)); }

    QWidget *deleteButton() const
    {
        for (QWidget *button : navigation()->navigationBar()->findChildren<QWidget *>(QStringLiteral("PjPhotoBrowserDeleteButton"))) {
            if (button->isVisible())
                return button;
        }
        return nullptr;
    }

    // A click through the window at the middle of the widget, its own tap (no double click with
    // the one before). Asserts first that the widget lies at that point, and that the bar, while
    // it is drawn, takes taps.
    void clickThroughWindow(QWidget *aimed, const std::string &where)
    {
        ASSERT_TRUE(aimed && aimed->isVisible()) << where;
        QWidget *top = window();
        const QPoint at = aimed->mapTo(top, aimed->rect().center());
        RQNavigationBar *bar = navigation()->navigationBar();
        if (bar->isAncestorOf(aimed)) {
            auto *effect = qobject_cast<QGraphicsOpacityEffect *>(bar->graphicsEffect());
            const double drawn = effect && effect->isEnabled() ? effect->opacity() : 1.0;
            ASSERT_GT(drawn, 0.01) << where << ": the bar is not drawn";
            EXPECT_FALSE(bar->testAttribute(Qt::WA_TransparentForMouseEvents)) << where << ": a drawn bar lets taps through";
        }
        QWidget *hit = QApplication::widgetAt(top->mapToGlobal(at));
        ASSERT_EQ(hit, aimed) << where << ": at the point lies " << (hit ? hit->metaObject()->className() : "nothing") << " "
                              << (hit ? hit->objectName().toStdString() : std::string());
        QTest::lastMouseTimestamp += QTest::mouseDoubleClickInterval;
        QTest::mousePress(top->windowHandle(), Qt::LeftButton, Qt::NoModifier, at);
        QTest::mouseRelease(top->windowHandle(), Qt::LeftButton, Qt::NoModifier, at);
    }

    PjPhotoBrowser *shownBrowser()
    {
        PjPhotoBrowser *browser = nullptr;
        if (!waitUntil([&] { return (browser = qobject_cast<PjPhotoBrowser *>(topScreen())) != nullptr; }))
            return nullptr;
        if (!waitUntil([&] { return browser->pos() == QPoint(0, 0) && browser->pageDisplayedAtIndex(browser->currentIndex()); }))
            return nullptr;
        return browser;
    }
};

TEST_P(PhotoBarJourney, TheDrawnBarButtonsTakeTheirFirstClick)
{
    const Row &row = GetParam();
    signInAndOpenNewTravelBill();
    if (QWidget *focused = QApplication::focusWidget())
        focused->clearFocus();

    switch (row.road) {
    case Road::FreshProfile:
    case Road::AfterADelete:
    case Road::DownToTheLast:
        ASSERT_NO_FATAL_FAILURE(addAlbumPhotos(row.photos));
        break;
    case Road::FailedPicture:
        ASSERT_NO_FATAL_FAILURE(openSavedBillWhosePicturesFail(row.photos));
        break;
    case Road::DuringTheUploadNotice: {
        // The upload's count stands 0.6 s after the last reply, and blocks the screen until then:
        // a thumbnail tapped meanwhile opens nothing.
        QObject listener;
        int replies = 0;
        RQNotificationCenter::addObserver(&listener, QString::fromLatin1(kAttachUploadComeleteNotification),
                                          [&](const RQNotification &) { ++replies; });
        ASSERT_NO_FATAL_FAILURE(stageAlbumPhotos(row.photos));
        ASSERT_TRUE(waitUntil([&] { return replies == row.photos; }, 15000));
        ASSERT_TRUE(RQProgressHUB::isVisible());
        QWidget *thumbnail = tile(row.opened);
        ASSERT_TRUE(thumbnail);
        const QPoint at = thumbnail->mapTo(window(), thumbnail->rect().center());
        QWidget *hit = QApplication::widgetAt(window()->mapToGlobal(at));
        ASSERT_TRUE(qobject_cast<RQHUDView *>(hit)) << "at the thumbnail lies " << (hit ? hit->metaObject()->className() : "nothing");
        QTest::lastMouseTimestamp += QTest::mouseDoubleClickInterval;
        QTest::mouseClick(window()->windowHandle(), Qt::LeftButton, Qt::NoModifier, at);
        ASSERT_TRUE(waitUntil([] { return !RQProgressHUB::isVisible(); }));
        QTest::qWait(300);
        EXPECT_EQ(qobject_cast<PjPhotoBrowser *>(topScreen()), nullptr) << "a tap under the blocking count opened the browser";
        RQNotificationCenter::removeObserver(&listener);
        break;
    }
    }

    // The browser slides in and its bars fade as a user sees them.
    QrnOverlay::setDurationScale(1);
    BaseNavigationController::setTransitionDuration(300);
    UploadManager *photos = uploads();
    QWidget *thumbnail = tile(row.opened);
    ASSERT_TRUE(thumbnail);
    ASSERT_NO_FATAL_FAILURE(clickThroughWindow(thumbnail, "the thumbnail"));
    PjPhotoBrowser *browser = shownBrowser();
    ASSERT_TRUE(browser) << "the thumbnail opened no browser";
    EXPECT_EQ(browser->currentIndex(), quint64(row.opened));
    if (row.road == Road::FailedPicture) {
        ASSERT_TRUE(waitUntil([&] {
            PjZoomingScrollView *page = browser->pageDisplayedAtIndex(browser->currentIndex());
            return page && page->failureImageView() && page->failureImageView()->isVisible();
        }));
    }
    QPointer<PjPhotoBrowser> guard(browser);
    QElapsedTimer sinceShown;
    sinceShown.start();
    int step = 0;
    for (const Tap &tap : row.taps) {
        ++step;
        const std::string where = std::string(tap.target == Target::Delete ? "🗑" : "<") + " (step " + std::to_string(step) + ")";
        QTest::qWait(int(tap.after * 1000));
        ASSERT_TRUE(guard) << where;
        // A busy machine may let the bars fade first; that is not what this journey looks at.
        ASSERT_FALSE(guard->areControlsHidden()) << where << " came " << sinceShown.elapsed() << " ms after the bars were shown";
        QWidget *aimed = tap.target == Target::Delete ? deleteButton() : static_cast<QWidget *>(guard->leftBarButton());
        ASSERT_NO_FATAL_FAILURE(clickThroughWindow(aimed, where));
        if (tap.photosLeft < 0) {
            ASSERT_TRUE(waitUntil([&] { return billScreen() != nullptr; }, 3000)) << where << " did nothing";
            ASSERT_TRUE(waitUntil([&] { return guard.isNull(); }));
            if (tap.target == Target::Delete) {
                EXPECT_TRUE(photos->currentImages().isEmpty()) << where;
            }
        } else {
            ASSERT_TRUE(waitUntil([&] { return photos->currentImages().size() == tap.photosLeft; }, 3000)) << where << " did nothing";
            ASSERT_TRUE(waitUntil([&] { return guard && guard->title() == QString::fromUtf8(tap.title); }, 3000))
                << where << " title " << (guard ? guard->title().toStdString() : std::string("(closed)"));
        }
        sinceShown.restart();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Roads, PhotoBarJourney,
    ::testing::Values(
        Row{"fresh profile", Road::FreshProfile, 3, 0,
            {{1.0, Target::Delete, 2, "1 / 2"}, {1.0, Target::Back, -1, ""}}},
        Row{"after a delete", Road::AfterADelete, 4, 1,
            {{1.0, Target::Delete, 3, "2 / 3"}, {1.0, Target::Delete, 2, "2 / 2"}, {1.0, Target::Back, -1, ""}}},
        Row{"after a delete, down to the last", Road::DownToTheLast, 2, 0,
            {{1.0, Target::Delete, 1, ""}, {1.0, Target::Delete, -1, ""}}},
        Row{"a failed picture", Road::FailedPicture, 3, 1,
            {{1.0, Target::Delete, 2, "2 / 2"}, {1.0, Target::Back, -1, ""}}},
        Row{"a tap during the upload notice", Road::DuringTheUploadNotice, 2, 0,
            {{1.0, Target::Back, -1, ""}}}),
    [](const ::testing::TestParamInfo<Row> &info) {
        std::string name;
        for (const char *c = info.param.name; *c; ++c)
            name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
        return name;
    });

} // namespace
