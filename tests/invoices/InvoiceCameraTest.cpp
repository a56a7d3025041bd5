/*
 * Drives the invoice photo screen, the code scanners and their camera source with scripted frames
 * in place of a real camera, and checks what they show, read and hand on. Fixture tests build a
 * window with a navigation controller, push a screen and feed it drawn pictures through the most
 * recently made ScriptedCamera. Searches finish asynchronously, so results are awaited by polling
 * while events run, and the absence of a result is checked after a fixed wait. The factories,
 * clock, sound player and screen size are process-wide settings: they must be in place before a
 * screen is made and put back afterwards.
 */
#include "AlertViewController.h"
#include "AttachmentCell.h"
#include "VATMediaController.h"
#include "BaseNavigationController.h"
#include "FwCodeScannerMatchView.h"
#include "FwCodeScannerView.h"
#include "FwSoundHelper.h"
#include "RQCameraCodeSource.h"
#include "RQCodePreview.h"
#include "MyInvoiceImageUploadView.h"
#include "MyInvoiceVerifiyViewController.h"
#include "QRCode.h"
#include "RQAlertAnimation.h"
#include "RQCameraDevice.h"
#include "RQCameraFeed.h"
#include "RQCodeSource.h"
#include "RQProgressHUB.h"
#include "RQHUDView.h"
#include "RQScanView.h"
#include "RQScanViewController.h"
#include "RQScreen.h"
#include "RQTrueTestScanViewController.h"
#include "InvoiceCheckViewController.h"
#include "RQWebView.h"
#include "TestScreenshot.h"
#include "TestSupport.h"
#include "UserDefaultsFile.h"
#include "VATCameraController.h"
#include "VATCornerEditViewController.h"
#include "VATSquareView.h"
#include "VATTipLabel.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QSettings>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

using tvx::test::tapOnWindow;
using tvx::test::waitUntil;

namespace {

// Fields are separated by commas. The tests expect the third as the invoice code, the fourth as
// its number and the last six digits of the seventh, 567890, as the short check code.
const QString kInvoiceText = QStringLiteral("01,04,044031900111,12345678,88.50,20240315,12345678901234567890,ABCD");

// A camera that shows whatever frame the test holds up; its still is the last frame shown.
class ScriptedCamera : public RQCameraDevice
{
public:
    // The camera made last. Tests reach it here because the screens create their cameras
    // themselves, through the feed's factory.
    static inline ScriptedCamera *current = nullptr;
    // Read once, when a camera is constructed, so it must be set before the screen opens. It stays
    // in force for later cameras until it is set back to false.
    static inline bool denyNext = false;

    ScriptedCamera() : denied(denyNext) { current = this; }
    ~ScriptedCamera() override
    {
        // A newer camera may already have taken the place, in which case the older one's end must
        // not clear it.
        if (current == this)
            current = nullptr;
    }
    // Replaces the whole set of callbacks at once; tests also call single ones directly to play
    // focus and lens events.
    void setHandlers(Handlers given) override { handlers = std::move(given); }
    void start() override
    {
        active = true;
        ++starts;
    }
    void stop() override { active = false; }
    bool isActive() const override { return active; }
    void captureStill() override
    {
        // Counts requests, not deliveries, so a test can tell that exactly one photo was asked
        // for.
        ++stills;
        const QImage still = last;
        // Delivers from the event loop, after this call has returned, as a device answering later
        // would. The callback and the picture are copied into the lambda, so neither a later frame
        // nor the end of this camera changes what arrives.
        QTimer::singleShot(0, [deliver = handlers.still, still] { deliver(still); });
    }
    bool isAccessDenied() const override { return denied; }
    bool followsLensPosition() const override { return followsLens; }
    bool hasTorch() const override { return torchFitted; }
    void setTorch(bool on) override { torch = on; }
    void show(const QImage &frame)
    {
        // Remembered even while stopped, so a still can follow, but handed on only while the
        // camera runs and a frame handler is set.
        last = frame;
        if (active && handlers.frame)
            handlers.frame(frame);
    }

    Handlers handlers;
    QImage last;
    bool denied = false;
    bool active = false;
    bool followsLens = false;
    bool torchFitted = false;
    bool torch = false;
    int starts = 0;
    int stills = 0;
};

// A landscape frame as the sensor gives it, with the code at (x, y), 200 pixels square.
QImage sensorFrame(const QString &text, int x = 220, int y = 80)
{
    QImage frame(640, 360, QImage::Format_RGB32);
    frame.fill(QColor(235, 235, 228));
    // An empty text leaves the plain background: this is how tests show a frame without any code.
    if (!text.isEmpty()) {
        // The painter lives only in this block, so it has finished with the image before the frame
        // is returned.
        QPainter painter(&frame);
        painter.drawImage(QRect(x, y, 200, 200), QRCode::encode(text, 200, 2, Qt::black, Qt::white));
    }
    return frame;
}

// Collects the titles and messages of visible alerts wherever they hang in the widget tree. Hidden
// alerts are skipped, since closeAlerts() hides them without deleting them.
QStringList shownAlertTexts()
{
    QStringList texts;
    for (QWidget *widget : QApplication::allWidgets()) {
        auto *alert = qobject_cast<AlertViewController *>(widget);
        if (!alert || !alert->isVisible())
            continue;
        if (alert->titleLabel())
            texts << alert->titleLabel()->text();
        if (alert->messageLabel())
            texts << alert->messageLabel()->text();
    }
    return texts;
}

// Hiding is enough for shownAlertTexts() to forget an alert. Tests that wait for the same text
// twice must call this in between, or the old alert would satisfy the second wait.
void closeAlerts()
{
    for (QWidget *widget : QApplication::allWidgets()) {
        if (auto *alert = qobject_cast<AlertViewController *>(widget))
            alert->hide();
    }
}

class CameraScreensTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The layouts under test are worked out for this size; a test that needs another sets it
        // before it builds its window.
        RQScreen::setMainScreenSize(QSizeF(375, 667));
        RQAlertAnimation::setDurationScale(0);
        BaseNavigationController::setTransitionDuration(0);
        // Time moves on by 1 at each reading, so no two readings are equal however fast the test
        // pushes and pops. The lambda uses this fixture, which is why TearDown has to remove it.
        BaseNavigationController::setClock([this] { return m_now += 1; });
        FwSoundHelper::setPlayer([](const QString &) {});
        ScriptedCamera::denyNext = false;
        // Each call makes a new camera, which also becomes ScriptedCamera::current.
        RQCameraFeed::setFactory([] { return new ScriptedCamera(); });
    }
    void TearDown() override
    {
        // The window goes first, while the clock, factories and sound player that its screens may
        // use are still the test's own.
        m_window.reset();
        closeAlerts();
        RQProgressHUB::dismiss();
        // The empty functions drop lambdas that may refer to a finished test's local variables.
        RQCameraFeed::setFactory({});
        RQCodeSource::setFactory({});
        FwSoundHelper::setPlayer({});
        BaseNavigationController::setClock({});
        RQAlertAnimation::setDurationScale(1);
        RQScreen::setMainScreenSize(QSizeF(375, 667));
    }
    // Replaces any earlier window and its navigation controller, so pointers taken from the old
    // ones are stale afterwards.
    void showWindow(const QSize &size = QSize(375, 667))
    {
        m_window = std::make_unique<QWidget>();
        m_window->resize(size);
        m_navigation = new BaseNavigationController(new BaseViewController(), m_window.get());
        m_navigation->resize(size);
        m_window->show();
        // Taps and screenshots need a window that is really on the screen. A failed assertion
        // leaves only this helper; the calling test goes on.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_window.get()));
    }
    VATCameraController *openCamera()
    {
        auto *camera = new VATCameraController();
        m_navigation->pushViewController(camera, false);
        // An EXPECT, because the ASSERT macros return without a value and so cannot be used in a
        // function that returns one.
        EXPECT_TRUE(waitUntil([&] { return m_navigation->topViewController() == camera; }));
        // Lets the events queued by the push run before the test looks at the screen.
        QCoreApplication::processEvents();
        return camera;
    }
    // Shows the frame and waits until the camera has looked at it.
    void showAndWait(VATCameraController *camera, const QImage &frame, const std::function<bool()> &seen)
    {
        // Without a camera the loop below would go through a null pointer.
        ASSERT_TRUE(ScriptedCamera::current);
        // The frame is shown again at every poll, since a camera busy with an earlier one may pass
        // a single frame over. The 20 ms wait runs the event loop so that the search's result can
        // arrive. After 30 seconds it fails and prints the tip then shown.
        ASSERT_TRUE(waitUntil([&] {
            ScriptedCamera::current->show(frame);
            QTest::qWait(20);
            return seen();
        }, 30000)) << camera->centerLabel()->text().toStdString();
    }
    void screenshot(const QString &name)
    {
        tvx::test::saveScreenshot(m_window, name);
    }

    double m_now = 0;
    std::unique_ptr<QWidget> m_window;
    // Not owned by the fixture: it is made inside m_window, so it is stale from the moment
    // m_window is reset until showWindow() runs again.
    BaseNavigationController *m_navigation = nullptr;
};

// Manual mode is the one the screen opens in. It goes through three frames: an invoice, none, and
// a code of another kind, and the tip must stay the same throughout.
TEST_F(CameraScreensTest, InManualModeTheInvoiceIsOutlinedAndTheTipOnlyAsksForThePhoto)
{
    showWindow();
    VATCameraController *camera = openCamera();
    ASSERT_TRUE(ScriptedCamera::current);
    EXPECT_TRUE(ScriptedCamera::current->active);
    EXPECT_TRUE(m_navigation->isNavigationBarHidden());
    EXPECT_EQ(camera->centerLabel()->text(), VATCameraController::kTipTakePhoto);

    // The square is not hidden before the first frame is searched: wait for the search's corners.
    showAndWait(camera, sensorFrame(kInvoiceText), [&] { return camera->pointCorner().size() == 4; });
    EXPECT_FALSE(camera->squareView()->squareHidden());
    // The code at x 220–420, y 80–280 of the frame shows, turned clockwise, at about x 83–292,
    // y 229–438 of the screen.
    ASSERT_EQ(camera->pointCorner().size(), 4);
    // The turned frame is 360 × 640 and fills the screen at about 1.042. A frame point (x, y)
    // shows at ((360 − y) × 1.042, x × 1.042): y 280 gives 83 across and x 220 gives 229 down. The
    // rectangle leaves about 5 points around that on each side.
    const QRectF expected(78, 224, 219, 219);
    for (const QPointF &corner : {camera->squareView()->cornerLeftUp(), camera->squareView()->cornerRightUp(),
                                  camera->squareView()->cornerRightDown(), camera->squareView()->cornerLeftDown()})
        EXPECT_TRUE(expected.contains(corner)) << corner.x() << "," << corner.y();
    // Turned clockwise: the frame's top left shows at the screen's top right.
    const QPointF topLeft = camera->translatePoint(QPointF(0, 0));
    // The frame's bottom right ends up at the screen's bottom left: (360 − 360, 640) scaled by
    // 1.042 is (0, 667).
    const QPointF bottomRight = camera->translatePoint(QPointF(640, 360));
    EXPECT_NEAR(topLeft.x(), 375, 0.5);
    EXPECT_NEAR(topLeft.y(), 0, 0.5);
    EXPECT_NEAR(bottomRight.x(), 0, 0.5);
    EXPECT_NEAR(bottomRight.y(), 667, 0.5);
    // Dimmed around the invoice, clear inside it.
    EXPECT_TRUE(camera->dimmingPath().contains(QPointF(10, 600)));
    // (187, 333) lies inside the outline of about 83–292 by 229–438, while (10, 600) above lies
    // outside it.
    EXPECT_FALSE(camera->dimmingPath().contains(QPointF(187, 333)));
    EXPECT_EQ(camera->centerLabel()->text(), VATCameraController::kTipTakePhoto);
    screenshot(QStringLiteral("invoice-camera-guide.png"));

    // No code: the outline goes and so does the dimming.
    showAndWait(camera, sensorFrame(QString()), [&] { return camera->squareView()->squareHidden(); });
    EXPECT_TRUE(camera->pointCorner().isEmpty());
    EXPECT_TRUE(camera->dimmingPath().isEmpty());
    // Another kind of code still moves the outline; the tip stays.
    showAndWait(camera, sensorFrame(QStringLiteral("https://www.example.com/"), 40, 100),
                [&] { return camera->pointCorner().size() == 4; });
    EXPECT_FALSE(camera->squareView()->squareHidden());
    EXPECT_EQ(camera->centerLabel()->text(), VATCameraController::kTipTakePhoto);
    // Three recognised or empty frames later, no photo has been taken: in this mode only the
    // button takes one.
    EXPECT_EQ(ScriptedCamera::current->stills, 0);
}

// After the switch to automatic mode a readable invoice leads by itself from frame to still to
// result, and the camera then stops.
TEST_F(CameraScreensTest, AutomaticCaptureTakesOneStillAndRecognisesIt)
{
    showWindow();
    VATCameraController *camera = openCamera();
    QList<QVariantMap> results;
    QList<int> codes;
    QObject::connect(camera, &VATCameraController::recognizeVATWithResult,
                     [&](const QVariantMap &result, const QImage &, const QImage &vatImage, const QVariantList &,
                         VATCornerEditViewController *editor, int code) {
                         results << result;
                         codes << code;
                         // Automatic capture skips the corner editor, so the host gets none, but
                         // it does get the cut-out picture of the invoice.
                         EXPECT_FALSE(editor);
                         EXPECT_FALSE(vatImage.isNull());
                     });
    // Must come before any invoice is shown: the tips checked below belong to automatic mode.
    ASSERT_TRUE(tapOnWindow(camera->changeBtn()));
    EXPECT_TRUE(camera->isAutoPhoto());
    EXPECT_TRUE(camera->cameraBtn()->isHidden());

    // The tip follows what the frames show.
    showAndWait(camera, sensorFrame(QString()), [&] { return camera->centerLabel()->text() == VATCameraController::kTipNoInvoice; });
    // A code that is not an invoice gives a different tip from no code at all, and still takes no
    // photo.
    showAndWait(camera, sensorFrame(QStringLiteral("https://www.example.com/")),
                [&] { return camera->centerLabel()->text() == VATCameraController::kTipUnclear; });
    showAndWait(camera, sensorFrame(kInvoiceText), [&] { return !results.isEmpty(); });
    EXPECT_EQ(camera->centerLabel()->text(), VATCameraController::kTipRecognising);
    // A list with a single entry, so this also checks that the signal came only once.
    EXPECT_EQ(codes, QList<int>{0});
    EXPECT_EQ(results.first().value(QStringLiteral("发票代码")).toString(), "044031900111");
    EXPECT_EQ(results.first().value(QStringLiteral("打印发票号码")).toString(), "12345678");
    // The invoice frame was shown repeatedly while waiting, yet only one photo was asked for.
    EXPECT_EQ(ScriptedCamera::current->stills, 1);
    EXPECT_FALSE(ScriptedCamera::current->active);
    EXPECT_FALSE(camera->isRecognize());
    // Later frames are not looked at until the screen shows again.
    ScriptedCamera::current->show(sensorFrame(kInvoiceText));
    // Gives an unwanted second capture time to turn up before the counts are checked again.
    QTest::qWait(300);
    EXPECT_EQ(ScriptedCamera::current->stills, 1);
    EXPECT_EQ(results.size(), 1);

    // Back from the camera: the screen below has its bar again.
    ASSERT_TRUE(tapOnWindow(camera->backBtn()));
    ASSERT_TRUE(waitUntil([&] { return m_navigation->viewControllers().size() == 1; }));
    EXPECT_FALSE(m_navigation->isNavigationBarHidden());
}

// Follows the manual path twice: a photo that is cancelled in the editor, then one that is
// confirmed, first with the corners found and then with corners that miss the code.
TEST_F(CameraScreensTest, APhotoOpensTheCornerEditorWhoseCornersAreRecognised)
{
    showWindow();
    VATCameraController *camera = openCamera();
    QList<QVariantMap> results;
    QList<VATCornerEditViewController *> editors;
    QObject::connect(camera, &VATCameraController::recognizeVATWithResult,
                     [&](const QVariantMap &result, const QImage &source, const QImage &, const QVariantList &,
                         VATCornerEditViewController *editor, int) {
                         results << result;
                         editors << editor;
                         // The 640 × 360 still arrives turned upright, with its sides exchanged.
                         EXPECT_EQ(source.size(), QSize(360, 640));
                     });
    showAndWait(camera, sensorFrame(kInvoiceText), [&] { return camera->pointCorner().size() == 4; });
    ASSERT_TRUE(tapOnWindow(camera->cameraBtn()));
    VATCornerEditViewController *editor = nullptr;
    // The assignment inside the condition is intended: each poll stores the top screen if it is a
    // corner editor and null otherwise, so editor is valid once the wait succeeds.
    ASSERT_TRUE(waitUntil([&] { return (editor = qobject_cast<VATCornerEditViewController *>(m_navigation->topViewController())); }));
    EXPECT_EQ(camera->editVC(), editor);
    EXPECT_FALSE(ScriptedCamera::current->active);
    EXPECT_FALSE(m_navigation->isNavigationBarHidden());
    // The still turned upright; the corners found on it surround the code, now at x 80–280, y 220–420.
    EXPECT_EQ(editor->image().size(), QSize(360, 640));
    ASSERT_EQ(editor->corners().size(), 4);
    // These are pixels of the upright still, not screen points. A frame point (x, y) moves to (360
    // − y, x), so x 220–420, y 80–280 becomes x 80–280, y 220–420; the rectangle allows 5 pixels
    // more on each side.
    for (const QPointF &corner : editor->corners())
        EXPECT_TRUE(QRectF(75, 215, 210, 210).contains(corner)) << corner.x() << "," << corner.y();

    // Cancelling returns to a camera that looks at frames again.
    m_navigation->popViewControllerAnimated(false);
    ASSERT_TRUE(waitUntil([&] { return m_navigation->topViewController() == camera; }));
    EXPECT_TRUE(ScriptedCamera::current->active);
    EXPECT_TRUE(camera->isRecognize());
    EXPECT_FALSE(camera->editVC());
    EXPECT_TRUE(m_navigation->isNavigationBarHidden());
    // An empty frame clears the corners of the first photo. Otherwise the next wait for four
    // corners could be met by the old ones.
    showAndWait(camera, sensorFrame(QString()), [&] { return camera->pointCorner().isEmpty(); });

    // A photo whose corners the user confirms is recognised; the editor stays for its host to close.
    showAndWait(camera, sensorFrame(kInvoiceText), [&] { return camera->pointCorner().size() == 4; });
    ASSERT_TRUE(tapOnWindow(camera->cameraBtn()));
    ASSERT_TRUE(waitUntil([&] { return (editor = qobject_cast<VATCornerEditViewController *>(m_navigation->topViewController())); }));
    // Confirms the corners; the editor calls for no sender here.
    editor->pressRightBarButton(nullptr);
    ASSERT_TRUE(waitUntil([&] { return !results.isEmpty(); }));
    // The last six digits of the seventh field, 12345678901234567890.
    EXPECT_EQ(results.first().value(QStringLiteral("校验码(后6位)")).toString(), "567890");
    EXPECT_EQ(editors.first(), editor);
    EXPECT_EQ(m_navigation->topViewController(), editor);

    // Corners that miss the code recognise nothing: an empty result still reaches the host.
    editor->setCorners({QPointF(0, 0), QPointF(40, 0), QPointF(40, 40), QPointF(0, 40)});
    editor->pressRightBarButton(nullptr);
    ASSERT_TRUE(waitUntil([&] { return results.size() == 2; }));
    EXPECT_TRUE(results.last().isEmpty());
}

TEST_F(CameraScreensTest, ARefusedCameraIsExplainedInTheUsersLanguage)
{
    struct Case
    {
        QStringList languages;
        QString title;
    };
    // Only a language list that begins with exactly "zh-Hans" gets the Chinese text. "zh-Hans-CN"
    // in first place gets the English one even with "zh-Hans" behind it, and so does "zh-Hant".
    const Case cases[] = {
        {{QStringLiteral("zh-Hans")}, QStringLiteral("未获得授权使用摄像头")},
        {{QStringLiteral("zh-Hans-CN"), QStringLiteral("zh-Hans")}, QStringLiteral("Please allow to access your device’s camera in “Settings”-“Privacy”-“Camera”")},
        {{QStringLiteral("zh-Hant")}, QStringLiteral("Please allow to access your device’s camera in “Settings”-“Privacy”-“Camera”")},
    };
    showWindow();
    for (const Case &c : cases) {
        // Language and refusal are both set before the screen opens, because the alert comes up as
        // part of opening it.
        UserDefaultsFile::open()->setValue(QStringLiteral("AppleLanguages"), c.languages);
        ScriptedCamera::denyNext = true;
        VATCameraController *camera = openCamera();
        ASSERT_TRUE(waitUntil([&] { return shownAlertTexts().contains(c.title); })) << c.languages.join(',').toStdString();
        // Only the Chinese title begins with this character; its instructions are a separate text,
        // while the English title contains them.
        if (c.title.startsWith(QStringLiteral("未"))) {
            EXPECT_TRUE(shownAlertTexts().contains(QStringLiteral("请在 '设置-隐私-相机' 中打开")));
        }
        // The controls stay, over no picture.
        EXPECT_FALSE(camera->feed());
        EXPECT_TRUE(camera->cameraBtn()->isVisible());
        // The second and third cases expect the same title, so an alert left open would let the
        // third pass without one of its own.
        closeAlerts();
        m_navigation->popViewControllerAnimated(false);
        ASSERT_TRUE(waitUntil([&] { return m_navigation->viewControllers().size() == 1; }));
    }
    // The setting is stored outside the fixture, so TearDown would not undo it for later tests.
    UserDefaultsFile::open()->remove(QStringLiteral("AppleLanguages"));
}

TEST_F(CameraScreensTest, TheTallScreenMovesTheControlsAndBracketsInwards)
{
    struct Case
    {
        QSize screen;
        // Measured in points from the top of the screen. The capture button is checked by its
        // centre, the upper buttons by their top edge.
        int captureCentreY, topButtonsY;
        QPointF leftBottom, rightTop;
    };
    // The centre is half a button, 27, plus a margin of 20 above the bottom: 667 − 47 = 620. The
    // tall screen adds 34 more: 812 − 81 = 731. Its brackets move in by 15 at the sides and 20 at
    // top and bottom, giving (15, 20) and (360, 792).
    const Case cases[] = {
        // 60 × 375 / 414 = 54.3 points a button.
        {QSize(375, 667), 667 - 27 - 20, 10, QPointF(0, 0), QPointF(375, 667)},
        {QSize(375, 812), 812 - 27 - 20 - 34, 44, QPointF(15, 20), QPointF(360, 792)},
    };
    for (const Case &c : cases) {
        RQScreen::setMainScreenSize(c.screen);
        showWindow(c.screen);
        VATCameraController *camera = openCamera();
        // The tolerance takes up the rounding of a button 54.3 points high to whole pixels.
        EXPECT_NEAR(camera->cameraBtn()->geometry().center().y(), c.captureCentreY, 1.5) << c.screen.height();
        EXPECT_EQ(camera->flashBtn()->geometry().top(), c.topButtonsY);
        EXPECT_EQ(camera->backBtn()->geometry().top(), c.topButtonsY);
        EXPECT_EQ(camera->backBtn()->geometry().left(), 10);
        // Despite the names, leftBottom holds the smaller coordinates and rightTop the larger
        // ones.
        EXPECT_EQ(camera->squareView()->leftBottom(), c.leftBottom);
        EXPECT_EQ(camera->squareView()->rightTop(), c.rightTop);
        // The tip reads along the screen's long side, in its middle.
        EXPECT_EQ(camera->centerLabel()->size(), QSize(25, 230));
        // Taken from a QRect so that both sides round alike: 375 × 667 gives (187, 333).
        EXPECT_EQ(camera->centerLabel()->geometry().center(), QRect(0, 0, c.screen.width(), c.screen.height()).center());
        m_window.reset();
    }
}

TEST(LiveCameraPictures, TurningAPictureMovesItsCornersTheWayOfTheTurn)
{
    // Unequal sides and one red pixel make each turn recognisable: exchanged sides tell a quarter
    // turn from a half turn, and the pixel's place tells its direction.
    QImage picture(4, 2, QImage::Format_RGB32);
    picture.fill(Qt::white);
    picture.setPixelColor(0, 0, Qt::red);
    struct Case
    {
        int rotation;
        QSize size;
        QPoint red;
    };
    // The rotation numbers do not follow the angle. For red at (0, 0) of the 4 × 2 picture, half a
    // turn gives (3, 1), counter-clockwise gives (0, 4 − 1) and clockwise gives (2 − 1, 0).
    const Case cases[] = {
        {0, QSize(4, 2), QPoint(0, 0)},
        {1, QSize(4, 2), QPoint(3, 1)},   // half a turn
        {2, QSize(2, 4), QPoint(0, 3)},   // a quarter turn counter-clockwise
        {3, QSize(2, 4), QPoint(1, 0)},   // a quarter turn clockwise: the still made upright
    };
    for (const Case &c : cases) {
        const QImage turned = VATCameraController::rotateImage(picture, c.rotation);
        EXPECT_EQ(turned.size(), c.size) << c.rotation;
        EXPECT_EQ(turned.pixelColor(c.red), QColor(Qt::red)) << c.rotation;
    }
}

TEST(GuideFrame, TheOutlineIsDrawnOnlyWhenShownAndAfterItsCorners)
{
    // This test does not use the fixture, so it sets the screen size itself.
    RQScreen::setMainScreenSize(QSizeF(375, 667));
    VATSquareView guide(QRect(0, 0, 375, 667));
    // Paints the view onto a black picture, so a pixel that is still black shows no bracket or
    // outline there.
    const auto drawn = [&guide] {
        QImage image(375, 667, QImage::Format_ARGB32);
        image.fill(Qt::black);
        guide.render(&image);
        return image;
    };
    // Brackets in green at the corners; a new view's outline is a point at the origin.
    QImage image = drawn();
    EXPECT_EQ(QColor(image.pixel(3, 15)), QColor(Qt::green));
    EXPECT_EQ(QColor(image.pixel(370, 650)), QColor(Qt::green));
    EXPECT_EQ(QColor(image.pixel(187, 333)), QColor(Qt::black));
    // All four corners are set before the outline is shown, in the order left up, right up, right
    // down, left down, which runs once around the square.
    guide.setCornerLeftUp(QPointF(100, 200));
    guide.setCornerRightUp(QPointF(300, 200));
    guide.setCornerRightDown(QPointF(300, 400));
    guide.setCornerLeftDown(QPointF(100, 400));
    guide.setSquareHidden(false);
    image = drawn();
    EXPECT_EQ(QColor(image.pixel(200, 200)), QColor(Qt::white));   // side 0–1
    EXPECT_EQ(QColor(image.pixel(300, 300)), QColor(Qt::white));   // side 1–2
    // A point inside the square: the outline is a line, not a filled shape.
    EXPECT_EQ(QColor(image.pixel(200, 250)), QColor(Qt::black));
    guide.setSquareHidden(true);
    image = drawn();
    EXPECT_EQ(QColor(image.pixel(200, 200)), QColor(Qt::black));
    // Hiding the square takes away only the outline; the brackets remain.
    EXPECT_EQ(QColor(image.pixel(3, 15)), QColor(Qt::green));
}

// The older scan screen: a source of its own.
class PictureStandIn : public RQCodeSource
{
public:
    using RQCodeSource::RQCodeSource;
    void start() override { running = true; }
    void stop() override { running = false; }
    // Emits directly, without the event loop, so the effect of a read can be checked on the next
    // line. Once stopped it stays silent, and it never reports corners.
    void show(const QString &text)
    {
        if (running)
            emit codeRead(text, {});
    }
    bool running = false;
};

TEST_F(CameraScreensTest, TheOlderScanScreenPreparesASourceEachTimeAndHandsOnTheRawText)
{
    // Each QPointer turns null when its source is deleted, which is how the test later sees that
    // the first one is gone.
    QList<QPointer<PictureStandIn>> sources;
    RQCodeSource::setFactory([&](QObject *owner) {
        auto *source = new PictureStandIn(owner);
        sources << source;
        return source;
    });
    showWindow();
    auto *scan = new RQScanViewController();
    QStringList read;
    QObject::connect(scan, &RQScanViewController::rQScanViewControllerdidScanResult, [&](const QString &text) { read << text; });
    m_navigation->pushViewController(scan, false);
    ASSERT_TRUE(waitUntil([&] { return m_navigation->topViewController() == scan; }));
    EXPECT_EQ(scan->title(), "发票二维码扫描");
    // The waiting text is checked straight after the push, before the source has started; once the
    // source runs, the label must be gone.
    ASSERT_TRUE(scan->qRScanView()->labelReadying());
    EXPECT_EQ(scan->qRScanView()->labelReadying()->text(), RQScanViewController::kWaitingText);
    ASSERT_TRUE(waitUntil([&] { return sources.size() == 1 && sources.first()->running; }));
    EXPECT_FALSE(scan->qRScanView()->labelReadying());

    // A read without text says so and goes on; a read hands the text on unchanged and stops.
    sources.first()->show(QString());
    EXPECT_EQ(RQProgressHUB::hudView()->text(), RQScanViewController::kNoScanText);
    EXPECT_TRUE(sources.first()->running);
    sources.first()->show(kInvoiceText);
    EXPECT_EQ(read, QStringList{kInvoiceText});
    // The screen stops its source after a read with text, whereas an empty read leaves it running.
    EXPECT_FALSE(sources.first()->running);

    // Shown again: a new source, the waiting text asked for again.
    m_navigation->pushViewController(new BaseViewController(), false);
    ASSERT_TRUE(waitUntil([&] { return m_navigation->topViewController() != scan; }));
    m_navigation->popViewControllerAnimated(false);
    ASSERT_TRUE(waitUntil([&] { return m_navigation->topViewController() == scan; }));
    ASSERT_TRUE(waitUntil([&] { return sources.size() == 2 && sources.last()->running; }));
    EXPECT_FALSE(sources.first());
    sources.last()->show(QStringLiteral("second"));
    EXPECT_EQ(read.last(), "second");
}

TEST_F(CameraScreensTest, TheOlderScanScreenWithoutACameraSaysSoEachTimeItShows)
{
    // A factory that returns null, together with the flag below, plays a device without a camera.
    RQCodeSource::setFactory([](QObject *) -> RQCodeSource * { return nullptr; });
    RQCodeSource::setAvailable(false);
    showWindow();
    auto *scan = new RQScanViewController();
    m_navigation->pushViewController(scan, false);
    ASSERT_TRUE(waitUntil([] { return shownAlertTexts().contains(RQScanViewController::kNoCameraMessage); }));
    EXPECT_TRUE(shownAlertTexts().contains(QStringLiteral("提示")));
    // The first alert must be gone, or the wait after the return would find it instead of a new
    // one.
    closeAlerts();
    m_navigation->pushViewController(new BaseViewController(), false);
    ASSERT_TRUE(waitUntil([&] { return m_navigation->topViewController() != scan; }));
    m_navigation->popViewControllerAnimated(false);
    ASSERT_TRUE(waitUntil([] { return shownAlertTexts().contains(RQScanViewController::kNoCameraMessage); }));
}

TEST_F(CameraScreensTest, ThePlaceholderCheckPageOpensAPublicSite)
{
    showWindow();
    auto *page = new MyInvoiceVerifiyViewController();
    m_navigation->pushViewController(page, false);
    ASSERT_TRUE(waitUntil([&] { return m_navigation->topViewController() == page; }));
    EXPECT_EQ(page->title(), "发票验真");
    ASSERT_TRUE(page->webview());
    EXPECT_TRUE(RQWebView::isWebScheme(QUrl(MyInvoiceVerifiyViewController::kPageAddress)));

    // The image list is handed out by reference: adding to it changes the view's own list, as the
    // size afterwards shows.
    MyInvoiceImageUploadView strip;
    strip.imageArray() << QImage(10, 10, QImage::Format_RGB32);
    EXPECT_EQ(strip.imageArray().size(), 1);
}

// With a camera, the scanners read codes from its frames: the whole of each frame is searched
// on a worker, and frames that come meanwhile are only shown.
TEST_F(CameraScreensTest, TheCameraSourceSearchesTheWholeOfFramesItHasTimeFor)
{
    RQCameraFeed *feed = RQCameraFeed::create(nullptr);
    ASSERT_TRUE(feed);
    RQCameraCodeSource source(feed, nullptr);
    // Corners are reported in points of a view of this size, so it is set before any frame is
    // shown.
    source.setViewSize(QSizeF(375, 603));
    QStringList read;
    QList<QPointF> corners;
    QObject::connect(&source, &RQCodeSource::codeRead, [&](const QString &text, const QList<QPointF> &at) {
        read << text;
        corners = at;
    });
    int shown = 0;
    QObject::connect(&source, &RQCodeSource::frameShown, [&] { ++shown; });
    source.start();
    ASSERT_TRUE(ScriptedCamera::current && ScriptedCamera::current->active);
    // Both frames come without the event loop running in between, so the second arrives while the
    // first is still in hand: it counts as shown but is not searched.
    ScriptedCamera::current->show(sensorFrame(QStringLiteral("first")));
    ScriptedCamera::current->show(sensorFrame(QStringLiteral("second")));
    ASSERT_TRUE(waitUntil([&] { return !read.isEmpty(); }));
    // Leaves time for an unwanted read of the second frame to arrive.
    QTest::qWait(200);
    EXPECT_EQ(read, QStringList{"first"});
    EXPECT_EQ(shown, 2);
    // The code at x 220–420, y 80–280 of the 640 × 360 frame, filling 375 × 603 at 1.675: x 20–355,
    // y 134–469.
    ASSERT_EQ(corners.size(), 4);
    // Across, x 220 gives 220 × 1.675 − 348.5 = 20, where 348.5 is half of the excess width, 1072
    // − 375. Down, y 80 gives 80 × 1.675 = 134. The rectangle adds 5 points on each side.
    for (const QPointF &corner : corners)
        EXPECT_TRUE(QRectF(15, 129, 345, 345).contains(corner)) << corner.x() << "," << corner.y();
    // The same text is read now, because the earlier search has finished.
    ScriptedCamera::current->show(sensorFrame(QStringLiteral("second")));
    ASSERT_TRUE(waitUntil([&] { return read.size() == 2; }));
    // A code in a corner of the frame is read as well.
    ScriptedCamera::current->show(sensorFrame(QStringLiteral("corner"), 0, 0));
    ASSERT_TRUE(waitUntil([&] { return read.size() == 3; }));
    EXPECT_EQ(read.last(), "corner");
    // Stopped, it reads nothing.
    source.stop();
    EXPECT_FALSE(ScriptedCamera::current->active);
    ScriptedCamera::current->show(sensorFrame(QStringLiteral("third")));
    QTest::qWait(200);
    EXPECT_EQ(read.size(), 3);
}

// "验真" and the older scan screen read only codes within the 220-point square, centred across the
// screen 32 points above the middle: a code elsewhere in the picture is passed over.
TEST_F(CameraScreensTest, TheScanScreensReadOnlyWithinTheirSquare)
{
    // The 640 × 360 frame fills the 375 × 603 view below the bar at 1.675 (348.5 cut on the left):
    // the square (77.5, 191.5) of the screen is x 254–385, y 76–207 of the frame.
    const auto frameWith = [](const QString &text, int x, int y) {
        QImage frame(640, 360, QImage::Format_RGB32);
        frame.fill(QColor(235, 235, 228));
        QPainter painter(&frame);
        // With a side of 120, a code at (260, 82) covers x 260–380, y 82–202 and fits the square;
        // one at (420, 200) begins to the right of its edge at 385.
        painter.drawImage(QRect(x, y, 120, 120), QRCode::encode(text, 120, 1, Qt::black, Qt::white));
        return frame;
    };
    // Another invoice code than kInvoiceText has, so the result tells which of the two was read.
    const QString outside = QStringLiteral("01,04,044031900222,22222222,10.00,20240301,11112222333344445555");
    for (const bool older : {false, true}) {
        SCOPED_TRACE(older ? "older scan screen" : "verification scan");
        showWindow();
        QStringList handed;
        BaseViewController *scan = nullptr;
        if (older) {
            auto *screen = new RQScanViewController();
            QObject::connect(screen, &RQScanViewController::rQScanViewControllerdidScanResult,
                             [&handed](const QString &text) { handed << text; });
            scan = screen;
        } else {
            scan = new RQTrueTestScanViewController();
        }
        m_navigation->pushViewController(scan, false);
        ASSERT_TRUE(waitUntil([&] { return ScriptedCamera::current && ScriptedCamera::current->active; }));
        // Gives the first text read by either screen, or an empty one until then. The older screen
        // signals the raw text; the other opens a check page on top, whose model holds the invoice
        // code.
        const auto read = [&]() -> QString {
            if (older)
                return handed.isEmpty() ? QString() : handed.first();
            auto *page = qobject_cast<InvoiceCheckViewController *>(m_navigation->topViewController());
            return page ? page->tempModel().code : QString();
        };
        // First, with the camera idle: this frame is surely searched, and its code lies outside.
        ScriptedCamera::current->show(frameWith(outside, 420, 200));
        // The inside code is repeated, since frames that come during the first search are not
        // looked at. Showing stops once the text was handed on or another screen is on top.
        ASSERT_TRUE(waitUntil([&] {
            if (m_navigation->topViewController() == scan && handed.isEmpty())
                ScriptedCamera::current->show(frameWith(kInvoiceText, 260, 82));
            return !read().isEmpty();
        }, 10000));
        // The older screen hands on the whole line, the verification scan only its third field.
        EXPECT_EQ(read().toStdString(), (older ? kInvoiceText : QStringLiteral("044031900111")).toStdString());
        EXPECT_EQ(handed.size(), older ? 1 : 0);
        m_window.reset();
    }
}

TEST_F(CameraScreensTest, TheScannerShowsTheCameraAndOutlinesTheCodeItReads)
{
    showWindow();
    auto *scanner = new FwCodeScannerView(false, QRect(0, 0, 375, 603), m_window.get());
    // A child added to a window that is already visible stays hidden until it is shown.
    scanner->show();
    ASSERT_TRUE(scanner->source() && scanner->source()->showsPicture());
    // The button for choosing a picture is missing when the source shows a live picture.
    EXPECT_FALSE(scanner->choosePictureButton());
    QStringList delivered;
    QObject::connect(scanner, &FwCodeScannerView::didReadCode, [&](const QString &text, int) { delivered << text; });
    scanner->changeScanMode();
    scanner->start();
    ASSERT_TRUE(ScriptedCamera::current && ScriptedCamera::current->active);
    ScriptedCamera::current->show(sensorFrame(kInvoiceText));
    ASSERT_TRUE(waitUntil([&] { return scanner->matchView()->isSet(); }));
    EXPECT_FALSE(scanner->isScanning());
    // The outline settles on the code's own corners, each where it shows: the code fills about
    // x 20–355, y 134–469 of the view.
    ASSERT_TRUE(waitUntil([&] { return scanner->matchView()->runningAnimation() != FwCodeScannerMatchView::kAnimateMatch; }));
    const FwCodeScannerMatchView::Corners corners = scanner->matchView()->shownCorners();
    const QRectF code(20, 134, 335, 335);
    // The order is row by row, not around the square: top left, top right, bottom left, bottom
    // right.
    const QPointF expected[] = {code.topLeft(), code.topRight(), code.bottomLeft(), code.bottomRight()};
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(corners[i].x(), expected[i].x(), 25) << i;
        EXPECT_NEAR(corners[i].y(), expected[i].y(), 25) << i;
    }
    auto *preview = scanner->findChild<RQCodePreview *>();
    ASSERT_TRUE(preview);
    EXPECT_FALSE(preview->frame().isNull());
    ASSERT_TRUE(waitUntil([&] { return !delivered.isEmpty(); }, 3000));
    EXPECT_EQ(delivered, QStringList{kInvoiceText});
    QTest::qWait(1000);
    screenshot(QStringLiteral("invoice-scan-camera-outline.png"));
}

// Without a camera both the photo entry and the live camera say that the device takes no
// photos; the album still reads a chosen picture.
TEST_F(CameraScreensTest, WithoutACameraThePhotoEntriesSaySoAndTheAlbumStillReads)
{
    RQCameraFeed::setFactory([]() -> RQCameraDevice * { return nullptr; });
    RQCameraFeed::setAvailable(false);
    const QString picture = tvx::test::profileDir() + QStringLiteral("/photo.png");
    ASSERT_TRUE(QRCode::encode(kInvoiceText, 400, 4, Qt::black, Qt::white).save(picture));
    int albumOpened = 0;
    // Counts its calls, to show that neither photo entry falls back to the album, and answers with
    // the picture saved above.
    AttachmentCell::setAlbumPicker([picture, &albumOpened](QWidget *, int) {
        ++albumOpened;
        return QStringList{picture};
    });
    showWindow();
    auto *host = new BaseViewController();
    m_navigation->pushViewController(host, false);
    ASSERT_TRUE(waitUntil([&] { return m_navigation->topViewController() == host; }));
    auto *media = new VATMediaController(host);
    QList<QVariantMap> results;
    media->startRecognizeWithCallBack([&](const QVariantMap &result) { results << result; });
    // Clears whatever alert the start may have raised, so that the loop sees only those of the two
    // entries.
    closeAlerts();
    for (const auto &entry : {std::function<void()>([media] { media->takePicture(); }), std::function<void()>([media] { media->startVideo(); })}) {
        entry();
        ASSERT_TRUE(waitUntil([] { return shownAlertTexts().contains(VATMediaController::kNoCameraText); }));
        EXPECT_TRUE(shownAlertTexts().contains(QStringLiteral("温馨提示")));
        EXPECT_EQ(m_navigation->topViewController(), host);
        closeAlerts();
    }
    // Time for an album that opens late to be noticed before the count is checked.
    QTest::qWait(100);
    EXPECT_EQ(albumOpened, 0);
    EXPECT_TRUE(results.isEmpty());
    media->openAlbum();
    ASSERT_TRUE(waitUntil([&] { return !results.isEmpty(); }));
    EXPECT_EQ(results.first().value(QStringLiteral("发票代码")).toString(), "044031900111");
    // The picker refers to the local counter and TearDown does not reset it, so it has to go
    // before the test ends.
    AttachmentCell::setAlbumPicker({});
}

// The live camera looks at frames only while its focus rests: none while the camera adjusts it,
// and with phase-detection focus none whose lens moved since the last frame looked at. Its torch
// button lights the camera's torch where it has one.
TEST_F(CameraScreensTest, TheLiveCameraWaitsForItsFocusAndLightsItsTorch)
{
    showWindow();
    auto *camera = openCamera();
    ASSERT_TRUE(ScriptedCamera::current);
    ScriptedCamera *device = ScriptedCamera::current;
    const QImage invoice = sensorFrame(kInvoiceText);
    // Plays the start of a focus adjustment. The five frames that follow, over about 300 ms, must
    // all be passed over.
    device->handlers.focusing(true);
    for (int i = 0; i < 5; ++i) {
        device->show(invoice);
        QTest::qWait(60);
    }
    EXPECT_TRUE(camera->pointCorner().isEmpty());
    device->handlers.focusing(false);
    // The same frame is found once the focus rests, so it was the adjustment that held it back.
    showAndWait(camera, invoice, [&] { return camera->pointCorner().size() == 4; });

    // The torch: nothing without one, else on and off again.
    camera->flashBtnClick();
    EXPECT_FALSE(device->torch);
    EXPECT_FALSE(camera->isFlash());
    // Fitted only now, so that the press before it met a camera without a torch.
    device->torchFitted = true;
    camera->flashBtnClick();
    EXPECT_TRUE(device->torch);
    EXPECT_TRUE(camera->isFlash());
    camera->flashBtnClick();
    EXPECT_FALSE(device->torch);

    // A camera that follows its lens: a frame after the lens moved is passed over.
    m_navigation->popViewControllerAnimated(false);
    ASSERT_TRUE(waitUntil([&] { return m_navigation->topViewController() != camera; }));
    // Makes sure that the check after the next opening can only be met by the new camera.
    ScriptedCamera::current = nullptr;
    RQCameraFeed::setFactory([] {
        auto *lens = new ScriptedCamera();
        // Set before the factory returns, so the screen already finds it when it asks the camera.
        lens->followsLens = true;
        return lens;
    });
    auto *following = openCamera();
    ASSERT_TRUE(ScriptedCamera::current && ScriptedCamera::current->followsLens);
    EXPECT_TRUE(following->isFocusPixels());
    ScriptedCamera::current->handlers.lensMoved(0.5f);
    // A single frame right after the lens moved is used up by the movement. The frames shown
    // further down come with the lens at rest and are searched.
    ScriptedCamera::current->show(invoice);
    QTest::qWait(300);
    EXPECT_TRUE(following->pointCorner().isEmpty());
    showAndWait(following, invoice, [&] { return following->pointCorner().size() == 4; });
}

} // namespace
