#include "AttachCollectionCell.h"
#include "AttachController.h"
#include "AttachControllerDelegate.h"
#include "AttachmentCell.h"
#include "BaseNavigationController.h"
#include "DemoBackend.h"
#include "DemoSession.h"
#include "RQCameraPickerController.h"
#include "PhotoSourcePicker.h"
#include "PjPhotoBrowser.h"
#include "RQCameraDevice.h"
#include "RQCameraFeed.h"
#include "RQAlertAnimation.h"
#include "RQPhotoAlbum.h"
#include "RQProgressHUB.h"
#include "TVXSingleEntity.h"
#include "TestReset.h"
#include "TestSupport.h"
#include "UploadManager.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>
#include <QThreadPool>
#include <QTimer>
#include <gtest/gtest.h>
#include <memory>

using tvx::test::waitUntil;

namespace {

const tvx::test::ResetHookRegistration attachControllerTestReset([] {
    TVXSingleEntity::share().setStorageUrlString(QString());
    AttachmentCell::setAlbumPicker({});
    RQCameraFeed::setFactory({});
});

// A camera showing the frame the test holds up; its still is that frame.
class HeldUpCamera : public RQCameraDevice
{
public:
    static inline HeldUpCamera *current = nullptr;
    HeldUpCamera() { current = this; }
    ~HeldUpCamera() override
    {
        if (current == this)
            current = nullptr;
    }
    void setHandlers(Handlers given) override { handlers = std::move(given); }
    void start() override { active = true; }
    void stop() override { active = false; }
    bool isActive() const override { return active; }
    void captureStill() override
    {
        QTimer::singleShot(0, [deliver = handlers.still, still = frame] { deliver(still); });
    }
    void hold(const QImage &shown)
    {
        frame = shown;
        if (active && handlers.frame)
            handlers.frame(shown);
    }

    Handlers handlers;
    QImage frame;
    bool active = false;
};

struct AttachControllerOpener : AttachControllerDelegate {
    void attachHadBeenEdit() override { ++edits; }
    int edits = 0;
};

class AttachControllerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_session.isListening());
        m_session.signIn();
        TVXSingleEntity::share().setStorageUrlString(m_session.backend().storageUploadUrl(DemoSession::currentToken()));
        RQAlertAnimation::setDurationScale(0);
        BaseNavigationController::setTransitionDuration(0);
        BaseNavigationController::setClock([this] { return m_now += 1000; });
        AttachController::setDelayScale(0);
        m_manager.reset(UploadManager::creatUploadManager());
    }
    void TearDown() override
    {
        m_window.reset();
        RQProgressHUB::dismiss();
        if (m_manager)
            m_manager->removeAllImages();
        m_manager.reset();
        UploadManager::clearManager();
        AttachController::setDelayScale(1);
        BaseNavigationController::setClock({});
        RQAlertAnimation::setDurationScale(1);
        DemoSession::signOut();
    }

    AttachController *show(int images, bool canAdd, bool canDelete)
    {
        QImage picture(40, 30, QImage::Format_RGB32);
        picture.fill(Qt::darkCyan);
        for (int i = 0; i < images; ++i)
            EXPECT_TRUE(m_manager->addAnImage(picture));
        auto *screen = new AttachController();
        screen->setUploadManager(m_manager.get());
        screen->setCanAddImage(canAdd);
        screen->setCanDeleteImage(canDelete);
        screen->setDelegate(&m_opener);
        m_window = std::make_unique<QWidget>();
        m_window->resize(375, 667);
        m_navigation = new BaseNavigationController(new BaseViewController(), m_window.get());
        m_navigation->resize(375, 667);
        m_window->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(m_window.get()));
        m_navigation->pushViewController(screen, false);
        QCoreApplication::processEvents();
        return screen;
    }

    static QWidget *shownWidgetNamed(const QString &name)
    {
        for (QWidget *widget : QApplication::allWidgets()) {
            if (widget->objectName() == name && widget->isVisible())
                return widget;
        }
        return nullptr;
    }

    double m_now = 0;
    DemoSession m_session;
    std::unique_ptr<UploadManager> m_manager;
    AttachControllerOpener m_opener;
    std::unique_ptr<QWidget> m_window;
    BaseNavigationController *m_navigation = nullptr;
};

TEST_F(AttachControllerTest, TheGridHasATileForEachImageAndTheAddTileOnlyWhenAllowed)
{
    struct Case {
        int images;
        bool canAdd;
        int tiles;
    };
    const Case cases[] = {{3, false, 3}, {3, true, 4}, {0, true, 1}, {9, false, 9}};
    for (const Case &c : cases) {
        AttachController *screen = show(c.images, c.canAdd, false);
        EXPECT_EQ(screen->title(), "附件");
        ASSERT_EQ(screen->tiles().size(), c.tiles) << c.images << " " << c.canAdd;
        EXPECT_EQ(screen->tiles().last()->objectName() == QLatin1String("attachAddTile"), c.canAdd);
        // Four a row, 15 apart.
        if (c.tiles > 4) {
            EXPECT_EQ(screen->tiles().at(4)->geometry().top(), screen->tiles().at(0)->geometry().bottom() + 1 + 15);
        }
        m_manager->removeAllImages();
    }
}

TEST_F(AttachControllerTest, CloseOnTheSourceSheetPicksNothingAndTheAlbumStagesAndUploads)
{
    int picks = 0;
    QStringList files;
    for (int i = 0; i < 2; ++i) {
        // Album pictures are staged as they are, however large.
        QImage picture(i ? 1200 : 60, i ? 800 : 40, QImage::Format_RGB32);
        picture.fill(i ? Qt::darkRed : Qt::darkBlue);
        files << tvx::test::profileDir() + QStringLiteral("/attach-%1.png").arg(i);
        ASSERT_TRUE(picture.save(files.last(), "PNG"));
    }
    AttachmentCell::setAlbumPicker([&](QWidget *, int maximum) {
        ++picks;
        EXPECT_EQ(maximum, 90);
        return files;
    });
    AttachController *screen = show(1, true, false);
    ASSERT_TRUE(tvx::test::tapOnWindow(screen->tiles().last()));
    QWidget *close = nullptr;
    // The sheet slides up from the bottom first.
    ASSERT_TRUE(waitUntil([&] {
        close = shownWidgetNamed(QStringLiteral("footButton"));
        return close && close->window()->rect().contains(QRect(close->mapTo(close->window(), QPoint(0, 0)), close->size()));
    }));
    ASSERT_TRUE(tvx::test::tapOnWindow(close));
    QCoreApplication::processEvents();
    EXPECT_EQ(picks, 0);
    EXPECT_EQ(m_manager->currentImages().size(), 1);

    ASSERT_TRUE(waitUntil([&] { return shownWidgetNamed(QStringLiteral("footButton")) == nullptr; }));
    ASSERT_TRUE(tvx::test::tapOnWindow(screen->tiles().last()));
    QWidget *album = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        for (QWidget *widget : QApplication::allWidgets()) {
            auto *label = widget->objectName() == QLatin1String("QrnSheetCell_1") && widget->isVisible() ? widget->findChild<QLabel *>(QStringLiteral("myLabel")) : nullptr;
            if (label && label->text() == QStringLiteral("从相册选择"))
                album = widget;
        }
        return album && album->window()->rect().contains(QRect(album->mapTo(album->window(), QPoint(0, 0)), album->size()));
    }));
    ASSERT_TRUE(tvx::test::tapOnWindow(album));
    ASSERT_TRUE(waitUntil([&] { return m_manager->currentImages().size() == 3 && !m_manager->isUploading(); }));
    EXPECT_EQ(picks, 1);
    EXPECT_EQ(m_session.backend().requestCount(DemoBackend::StorageUploadAction), 3);
    ASSERT_TRUE(waitUntil([&] { return screen->tiles().size() == 4; }));
    EXPECT_EQ(m_manager->localImageAtIndex(1).size(), QSize(60, 40));
    EXPECT_EQ(m_manager->localImageAtIndex(2).size(), QSize(1200, 800));
}

// Where the machine has a camera, "拍照获取" opens it; the photo taken is staged at the upload
// size (1136 at most on its longer side) and goes up at once.
TEST_F(AttachControllerTest, ACameraPhotoIsStagedAndUploaded)
{
    QTemporaryDir album;
    ASSERT_TRUE(album.isValid());
    RQPhotoAlbum::setAlbumFolder(album.path());
    RQCameraFeed::setFactory([] { return new HeldUpCamera(); });
    AttachController *screen = show(1, true, false);
    ASSERT_TRUE(tvx::test::tapOnWindow(screen->tiles().last()));
    QWidget *camera = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        for (QWidget *widget : QApplication::allWidgets()) {
            auto *label = widget->objectName() == QLatin1String("QrnSheetCell_0") && widget->isVisible() ? widget->findChild<QLabel *>(QStringLiteral("myLabel")) : nullptr;
            if (label && label->text() == QStringLiteral("拍照获取"))
                camera = widget;
        }
        return camera && camera->window()->rect().contains(QRect(camera->mapTo(camera->window(), QPoint(0, 0)), camera->size()));
    }));
    ASSERT_TRUE(tvx::test::tapOnWindow(camera));
    RQCameraPickerController *shooting = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (shooting = qobject_cast<RQCameraPickerController *>(m_navigation->topViewController())) != nullptr; }));
    ASSERT_TRUE(waitUntil([&] { return HeldUpCamera::current && HeldUpCamera::current->active; }));
    QImage receipt(3000, 2000, QImage::Format_RGB32);
    receipt.fill(Qt::darkCyan);
    HeldUpCamera::current->hold(receipt);
    ASSERT_TRUE(waitUntil([&] { return !shooting->previewLabel()->pixmap().isNull(); }));
    ASSERT_TRUE(tvx::test::tapOnWindow(shooting->takeButton()));
    // The camera closes; the photo is the grid's second and goes up with the one still waiting.
    ASSERT_TRUE(waitUntil([&] { return m_navigation->topViewController() == screen; }));
    ASSERT_TRUE(waitUntil([&] { return m_manager->currentImages().size() == 2 && !m_manager->isUploading(); }));
    EXPECT_EQ(m_session.backend().requestCount(DemoBackend::StorageUploadAction), 2);
    ASSERT_TRUE(waitUntil([&] { return screen->tiles().size() == 3; }));
    EXPECT_EQ(m_manager->localImageAtIndex(1).size(), QSize(1136, 757));
    // This screen keeps the photo with the bill only: nothing is written into the album.
    QThreadPool::globalInstance()->waitForDone();
    QCoreApplication::processEvents();
    EXPECT_TRUE(QDir(album.filePath(RQPhotoAlbum::SavedFolderName)).entryList({QStringLiteral("*.jpg")}).isEmpty());
    RQPhotoAlbum::setAlbumFolder(QString());
}

// The bill screens keep a camera photo in the album too; whoever does not ask for it gets none.
TEST_F(AttachControllerTest, ACameraPhotoGoesIntoTheAlbumOnlyWhenItsOpenerKeepsIt)
{
    QTemporaryDir album;
    ASSERT_TRUE(album.isValid());
    RQPhotoAlbum::setAlbumFolder(album.path());
    RQCameraFeed::setFactory([] { return new HeldUpCamera(); });
    const struct
    {
        PhotoSourcePicker::CameraAlbum keep;
        int saved;
    } cases[] = {{PhotoSourcePicker::CameraAlbum::Skip, 0}, {PhotoSourcePicker::CameraAlbum::Keep, 1}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.saved);
        AttachController *screen = show(0, true, false);
        int staged = 0;
        EXPECT_FALSE(PhotoSourcePicker::stageChoice(screen, 0, m_manager.get(), QStringLiteral("testNoCameraAlert"), [&] { ++staged; }, {},
                                                    {}, c.keep));
        RQCameraPickerController *shooting = nullptr;
        ASSERT_TRUE(waitUntil([&] { return (shooting = qobject_cast<RQCameraPickerController *>(m_navigation->topViewController())) != nullptr; }));
        ASSERT_TRUE(waitUntil([&] { return HeldUpCamera::current && HeldUpCamera::current->active; }));
        QImage receipt(300, 200, QImage::Format_RGB32);
        receipt.fill(Qt::darkCyan);
        HeldUpCamera::current->hold(receipt);
        ASSERT_TRUE(waitUntil([&] { return !shooting->previewLabel()->pixmap().isNull(); }));
        ASSERT_TRUE(tvx::test::tapOnWindow(shooting->takeButton()));
        ASSERT_TRUE(waitUntil([&] { return staged == 1; }));
        QThreadPool::globalInstance()->waitForDone();
        ASSERT_TRUE(waitUntil([&] { return m_navigation->topViewController() == screen; }));
        EXPECT_EQ(QDir(album.filePath(RQPhotoAlbum::SavedFolderName)).entryList({QStringLiteral("*.jpg")}).size(), c.saved);
        m_manager->removeAllImages();
        QDir(album.filePath(RQPhotoAlbum::SavedFolderName)).removeRecursively();
    }
    RQPhotoAlbum::setAlbumFolder(QString());
}

TEST_F(AttachControllerTest, DeletingTheLastImageInTheBrowserClosesItAndLeavingTellsTheOpener)
{
    AttachController *screen = show(1, true, true);
    ASSERT_TRUE(tvx::test::tapOnWindow(screen->tiles().first()));
    ASSERT_TRUE(waitUntil([&] { return m_navigation->topViewController() == screen->photoBrowser() && screen->photoBrowser(); }));
    EXPECT_TRUE(screen->photoBrowser()->displayDeleteButton());
    screen->photoBrowserDeleteButtonPressedForPhotoAtIndex(screen->photoBrowser(), 0);
    ASSERT_TRUE(waitUntil([&] { return m_navigation->topViewController() == screen; }));
    EXPECT_TRUE(m_manager->currentImages().isEmpty());
    ASSERT_EQ(screen->tiles().size(), 1);
    EXPECT_EQ(screen->tiles().first()->objectName(), "attachAddTile");

    ASSERT_TRUE(tvx::test::tapOnWindow(screen->leftBarButton()));
    ASSERT_TRUE(waitUntil([&] { return m_navigation->topViewController() != screen; }));
    EXPECT_EQ(m_opener.edits, 1);
}

} // namespace
