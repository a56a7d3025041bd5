#include "FwCodeScannerCoverView.h"
#include "FwCodeScannerMatchView.h"
#include "FwCodeScannerView.h"
#include "FwSoundHelper.h"
#include "BaseNavigationController.h"
#include "FwScanViewController.h"
#include "BaseImageView.h"
#include "RQBaseButton.h"
#include "RQImage.h"
#include "IndicatorView.h"
#include "RQActivityIndicatorView.h"
#include "QRCode.h"
#include "RQClock.h"
#include "RQCodeSource.h"
#include "RQPictureCodeSource.h"
#include "RQProgressHUB.h"
#include "RQHUDView.h"
#include "RQNotificationCenter.h"
#include "RQScanView.h"
#include "RQScreen.h"
#include "TestScreenshot.h"
#include "TestSupport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QUrl>
#include <QLabel>
#include <QPainter>
#include <QTest>
#include <QPointer>
#include <QPushButton>
#include <ZXing/BitMatrix.h>
#include <ZXing/MultiFormatWriter.h>
#include <gtest/gtest.h>

namespace {

// A camera that reads whatever the test shows it.
class ScriptedSource : public RQCodeSource
{
public:
    using RQCodeSource::RQCodeSource;
    void start() override { running = true; }
    void stop() override { running = false; }
    void show(const QString &text)
    {
        if (running)
            emit codeRead(text, {QPointF(0, 0), QPointF(0, 10), QPointF(10, 10), QPointF(10, 0)});
    }
    bool hasTorchAndFlash() const override { return lightFitted; }
    void setTorchAndFlash(bool on) override { lit = on; }
    bool running = false;
    bool lightFitted = false;
    bool lit = false;
};

class InvoiceScannerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        RQScreen::setMainScreenSize(QSizeF(375, 667));
        RQClock::setSource([this] { return QDateTime::fromMSecsSinceEpoch(qint64(m_now * 1000)); });
        RQCodeSource::setFactory([this](QObject *owner) {
            m_source = new ScriptedSource(owner);
            return m_source.data();
        });
        FwCodeScannerView::setScheduler([this](double seconds, QObject *, std::function<void()> call) {
            m_pending.append({m_now + seconds, std::move(call)});
        });
        FwSoundHelper::setPlayer([this](const QString &) { ++m_beeps; });
    }
    void TearDown() override
    {
        RQClock::reset();
        RQCodeSource::setFactory({});
        FwCodeScannerView::setScheduler({});
        FwSoundHelper::setPlayer({});
    }
    // Moves the fake clock on, running the deliveries that fall due.
    void advance(double seconds)
    {
        m_now += seconds;
        for (qsizetype i = 0; i < m_pending.size();) {
            if (m_pending.at(i).first <= m_now + 1e-9) {
                auto call = m_pending.takeAt(i).second;
                call();
            } else {
                ++i;
            }
        }
    }

    double m_now = 1000;
    QList<QPair<double, std::function<void()>>> m_pending;
    QPointer<ScriptedSource> m_source;
    int m_beeps = 0;
};

TEST_F(InvoiceScannerTest, ACodeReachesItsOwnerOneSecondLaterAndQuietPeriodHolds)
{
    FwCodeScannerView scanner(false, QRect(0, 0, 375, 603));
    QStringList delivered;
    QObject::connect(&scanner, &FwCodeScannerView::didReadCode, [&](const QString &text, int points) {
        EXPECT_EQ(points, 4);
        delivered << text;
    });
    scanner.start();
    ASSERT_TRUE(m_source);
    EXPECT_EQ(scanner.coverView()->scannerState(), FwCodeScannerCoverView::Scanning);

    m_source->show(QStringLiteral("first"));
    // Stopped at once with a beep; the text waits a second.
    EXPECT_FALSE(scanner.isScanning());
    EXPECT_EQ(scanner.coverView()->scannerState(), FwCodeScannerCoverView::Stopped);
    EXPECT_EQ(m_beeps, 1);
    advance(0.99);
    EXPECT_TRUE(delivered.isEmpty());
    advance(0.01);
    EXPECT_EQ(delivered, QStringList{"first"});

    // Started again within 2.0 s of the read: codes are ignored until the quiet period ends.
    scanner.start();
    advance(0.5);   // 1.5 s after the read
    m_source->show(QStringLiteral("too soon"));
    advance(0.5);   // exactly 2.0 s: still quiet
    m_source->show(QStringLiteral("still too soon"));
    EXPECT_TRUE(scanner.isScanning());
    advance(0.01);
    m_source->show(QStringLiteral("second"));
    advance(1.0);
    EXPECT_EQ(delivered, QStringList({"first", "second"}));
    EXPECT_EQ(m_beeps, 2);

    // Leaving the foreground while scanning stops; coming back resumes. Stopped, it stays so.
    scanner.start();
    RQNotificationCenter::postNotificationName(QString::fromLatin1(kApplicationDidEnterBackgroundNotification));
    EXPECT_FALSE(scanner.isScanning());
    RQNotificationCenter::postNotificationName(QString::fromLatin1(kApplicationWillEnterForegroundNotification));
    EXPECT_TRUE(scanner.isScanning());
    scanner.stop();
    RQNotificationCenter::postNotificationName(QString::fromLatin1(kApplicationDidEnterBackgroundNotification));
    RQNotificationCenter::postNotificationName(QString::fromLatin1(kApplicationWillEnterForegroundNotification));
    EXPECT_FALSE(scanner.isScanning());
}

TEST_F(InvoiceScannerTest, WithoutASourceEachStartAsksForTheCameraAlertOnce)
{
    RQCodeSource::setAvailable(false);
    FwCodeScannerView scanner(true, QRect(0, 0, 375, 603));
    int alerts = 0, started = 0;
    QObject::connect(&scanner, &FwCodeScannerView::alertUserToSettingCamera, [&] { ++alerts; });
    QObject::connect(&scanner, &FwCodeScannerView::didStartScanning, [&] { ++started; });
    scanner.start();
    scanner.start();   // already started: nothing
    EXPECT_EQ(alerts, 1);
    scanner.stop();
    scanner.start();
    EXPECT_EQ(alerts, 2);
    EXPECT_EQ(started, 0);
    EXPECT_EQ(scanner.coverView()->scannerState(), FwCodeScannerCoverView::Loading);
}

// The overlay's "手动添加" reaches the scanner's owner on a tap; a scanner made without it has none.
TEST_F(InvoiceScannerTest, AManualEntryTapReachesTheOwner)
{
    FwCodeScannerView scanner(true, QRect(0, 0, 375, 603));
    int asked = 0;
    QObject::connect(&scanner, &FwCodeScannerView::handMovement, [&] { ++asked; });
    scanner.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&scanner));
    scanner.start();
    RQBaseButton *manual = scanner.coverView()->handMovementBtn();
    ASSERT_TRUE(manual && manual->isVisible());
    EXPECT_EQ(manual->titleForState(RQBaseButton::Normal), "手动添加");
    ASSERT_TRUE(tvx::test::tapOnWindow(manual));
    EXPECT_EQ(asked, 1);
    FwCodeScannerView plain(false, QRect(0, 0, 375, 603));
    EXPECT_FALSE(plain.coverView()->handMovementBtn());
}

// Corners as the outline keeps them: top left, top right, bottom left, bottom right.
using Corners = FwCodeScannerMatchView::Corners;

void expectCorners(const Corners &actual, const Corners &expected)
{
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_NEAR(actual[i].x(), expected[i].x(), 1e-9) << "corner " << i;
        EXPECT_NEAR(actual[i].y(), expected[i].y(), 1e-9) << "corner " << i;
    }
}

TEST(CodeMatchOutline, EdgesShorterThanTheMinimumAreStretchedAboutTheirMiddle)
{
    struct Case
    {
        QPointF p, q, stretchedP, stretchedQ;
    };
    const Case cases[] = {
        {{0, 0}, {0, 4}, {0, -3}, {0, 7}},          // 4 long: 3 more at each end
        {{0, 0}, {6, 8}, {0, 0}, {6, 8}},           // exactly 10: unchanged
        {{5, 5}, {5, 20}, {5, 5}, {5, 20}},         // longer: unchanged
        {{2, 2}, {2, 2}, {2, 2}, {2, 2}},           // no length: no direction to stretch in
        {{0, 0}, {3, 4}, {-1.5, -2}, {4.5, 6}},     // slanted 5: along its own line
    };
    for (const Case &c : cases) {
        QPointF p = c.p, q = c.q;
        FwCodeScannerMatchView::extraPolatePoint(p, q, 10);
        EXPECT_NEAR(p.x(), c.stretchedP.x(), 1e-9);
        EXPECT_NEAR(p.y(), c.stretchedP.y(), 1e-9);
        EXPECT_NEAR(q.x(), c.stretchedQ.x(), 1e-9);
        EXPECT_NEAR(q.y(), c.stretchedQ.y(), 1e-9);
    }
    // The left edge TL–BL and the right edge TR–BR are the ones stretched.
    const Corners small{QPointF(0, 0), QPointF(20, 0), QPointF(0, 4), QPointF(20, 4)};
    expectCorners(FwCodeScannerMatchView::stretched(small, 10), {QPointF(0, -3), QPointF(20, -3), QPointF(0, 7), QPointF(20, 7)});
}

TEST(CodeMatchOutline, ThePulseRunsBetweenASquareAndAFlatBoxAt375By667)
{
    RQScreen::setMainScreenSize(QSizeF(375, 667));
    FwCodeScannerMatchView outline(QRect(0, 0, 375, 667));
    expectCorners(outline.scanningFromCorners(),
                  {QPointF(107.5, 253.5), QPointF(267.5, 253.5), QPointF(107.5, 413.5), QPointF(267.5, 413.5)});
    expectCorners(outline.scanningToCorners(), {QPointF(40, 293.5), QPointF(335, 293.5), QPointF(40, 373.5), QPointF(335, 373.5)});
    // Hidden, it waits; shown, it pulses, and a second start does not restart it.
    EXPECT_TRUE(outline.runningAnimation().isEmpty());
    outline.show();
    EXPECT_EQ(outline.runningAnimation(), FwCodeScannerMatchView::kAnimateScanning);
    QTest::qWait(300);
    const Corners midway = outline.shownCorners();
    EXPECT_GT(midway[0].x(), 40);
    EXPECT_LT(midway[0].x(), 107.5);   // on its way out towards 40
    outline.resize(375, 667);
    outline.reset();
    EXPECT_EQ(outline.runningAnimation(), FwCodeScannerMatchView::kAnimateScanning);
    EXPECT_EQ(outline.strokeColor(), outline.scanningColor());
}

TEST(CodeMatchOutline, AMatchMovesOnceTurnsGreenAndFlashesUnlessResetFirst)
{
    RQScreen::setMainScreenSize(QSizeF(375, 667));
    FwCodeScannerMatchView outline(QRect(0, 0, 375, 667));
    outline.show();
    outline.setFoundMatchWithTopLeftPoint(QPointF(100, 200), QPointF(200, 200), QPointF(100, 300), QPointF(200, 300));
    EXPECT_TRUE(outline.isSet());
    EXPECT_EQ(outline.runningAnimation(), FwCodeScannerMatchView::kAnimateMatch);
    // A second match during the move is ignored: the outline settles on the first.
    outline.setFoundMatchWithTopLeftPoint(QPointF(0, 0), QPointF(10, 0), QPointF(0, 10), QPointF(10, 10));
    ASSERT_TRUE(tvx::test::waitUntil([&] { return outline.runningAnimation() != FwCodeScannerMatchView::kAnimateMatch; }));
    expectCorners(outline.shownCorners(), {QPointF(100, 200), QPointF(200, 200), QPointF(100, 300), QPointF(200, 300)});
    EXPECT_EQ(outline.runningAnimation(), FwCodeScannerMatchView::kAnimateFlash);
    // After three flashes it stays in the match colour; a layout pass keeps the match.
    ASSERT_TRUE(tvx::test::waitUntil([&] { return outline.runningAnimation().isEmpty(); }));
    EXPECT_EQ(outline.strokeColor(), QColor(Qt::green));
    outline.resize(375, 660);
    EXPECT_TRUE(outline.runningAnimation().isEmpty());
    QImage shot(375, 667, QImage::Format_ARGB32);
    shot.fill(QColor(40, 40, 40));
    {
        // The code the outline found, as the camera showed it.
        QPainter painter(&shot);
        painter.drawImage(QRect(100, 200, 100, 100), QRCode::encode(QStringLiteral("match"), 100, 0, Qt::black, Qt::white));
    }
    outline.render(&shot, QPoint(), QRegion(), QWidget::DrawChildren);
    tvx::test::saveScreenshot(&outline, shot, QStringLiteral("invoice-scan-match-outline.png"));

    // Reset during a move: no colour change, no flash, the pulse again.
    outline.setFoundMatchWithTopLeftPoint(QPointF(50, 50), QPointF(90, 50), QPointF(50, 90), QPointF(90, 90));
    outline.reset();
    QTest::qWait(500);
    EXPECT_EQ(outline.runningAnimation(), FwCodeScannerMatchView::kAnimateScanning);
    EXPECT_EQ(outline.strokeColor(), QColor(Qt::white));
    EXPECT_FALSE(outline.isSet());
}

TEST_F(InvoiceScannerTest, TheScannerSwapsItsOverlayForTheOutlineAndTellsItEveryMatch)
{
    FwCodeScannerView scanner(false, QRect(0, 0, 375, 603));
    scanner.show();
    EXPECT_TRUE(scanner.isShowingOverlay());
    EXPECT_TRUE(scanner.matchView()->isHidden());
    scanner.start();
    // The outline hears of the match while hidden too: corners 0, 3, 1, 2 are its TL, TR, BL, BR.
    m_source->show(QStringLiteral("hidden"));
    EXPECT_TRUE(scanner.matchView()->isSet());
    advance(3);
    scanner.changeScanMode();
    EXPECT_FALSE(scanner.isShowingOverlay());
    EXPECT_TRUE(scanner.matchView()->isVisible());
    EXPECT_FALSE(scanner.matchView()->isSet());   // reset when shown
    scanner.start();
    m_source->show(QStringLiteral("shown"));
    ASSERT_TRUE(tvx::test::waitUntil([&] { return scanner.matchView()->runningAnimation() != FwCodeScannerMatchView::kAnimateMatch; }));
    const FwCodeScannerMatchView::Corners corners = scanner.matchView()->shownCorners();
    EXPECT_EQ(corners[0], QPointF(0, 0));
    EXPECT_EQ(corners[1], QPointF(10, 0));
    EXPECT_EQ(corners[2], QPointF(0, 10));
    EXPECT_EQ(corners[3], QPointF(10, 10));
    // And back: the overlay scans again.
    scanner.changeScanMode();
    EXPECT_TRUE(scanner.isShowingOverlay());
    EXPECT_TRUE(scanner.matchView()->isHidden());
    EXPECT_EQ(scanner.coverView()->scannerState(), FwCodeScannerCoverView::Scanning);
}

TEST_F(InvoiceScannerTest, OverlayAndFrameGeometryAt375By667)
{
    FwCodeScannerCoverView cover(true, QRect(0, 0, 375, 603));
    EXPECT_EQ(FwCodeScannerCoverView::scanWindow(), QRectF(50, 132, 275, 275));
    cover.setScannerState(FwCodeScannerCoverView::Loading);
    EXPECT_EQ(cover.loadingLabel()->geometry().center().y(), 329);
    cover.setScannerState(FwCodeScannerCoverView::Scanning);
    EXPECT_EQ(cover.animationImageView()->geometry().top(), 137);
    EXPECT_FALSE(cover.contentLabel()->isHidden());
    ASSERT_TRUE(cover.handMovementBtn());
    EXPECT_FALSE(cover.handMovementBtn()->isHidden());
    // Stopping keeps the hint and button; the scan line goes.
    cover.setScannerState(FwCodeScannerCoverView::Stopped);
    EXPECT_FALSE(cover.contentLabel()->isHidden());
    EXPECT_TRUE(cover.animationImageView()->isHidden());
    FwCodeScannerCoverView plain(false, QRect(0, 0, 375, 603));
    EXPECT_FALSE(plain.handMovementBtn());

    RQScanView frame(QRect(0, 0, 375, 667));
    EXPECT_EQ(frame.scanRetangleRect(), QRectF(60, 162, 255, 255));
    frame.startDeviceReadyingWithText(QStringLiteral("相机启动中"));
    frame.startDeviceReadyingWithText(QStringLiteral("另一段"));
    EXPECT_EQ(frame.labelReadying()->text(), "相机启动中");
    // A 30-point spinner centred 46 left of the window's middle, the text 10 to its right at its top.
    ASSERT_TRUE(frame.activityView());
    EXPECT_EQ(frame.activityView()->size(), QSize(30, 30));
    EXPECT_NEAR(QRectF(frame.activityView()->geometry()).center().x(), 141.5, 1);
    EXPECT_NEAR(QRectF(frame.activityView()->geometry()).center().y(), 289.5, 1);
    EXPECT_TRUE(frame.activityView()->isAnimating());
    EXPECT_EQ(frame.labelReadying()->geometry().left(), frame.activityView()->geometry().right() + 1 + 10);
    EXPECT_EQ(frame.labelReadying()->geometry().top(), frame.activityView()->geometry().top());
    // The platform's white spinner, once.
    EXPECT_TRUE(frame.findChildren<IndicatorView *>().isEmpty());
    ASSERT_EQ(frame.findChildren<RQActivityIndicatorView *>().size(), 1);
    EXPECT_EQ(frame.findChild<RQActivityIndicatorView *>()->color(), QColor(Qt::white));
    frame.stopDeviceReadying();
    EXPECT_FALSE(frame.labelReadying());
    EXPECT_FALSE(frame.activityView());
    // The net covers the window at step 128 (2 × 128 ≥ 255), shows it whole once more, then
    // starts again.
    frame.startScanAnimation();
    for (int step = 0; step < 127; ++step)
        frame.animation1();
    EXPECT_DOUBLE_EQ(frame.netHeight(), 254);
    frame.animation1();
    EXPECT_DOUBLE_EQ(frame.netHeight(), 256);
    frame.animation1();
    EXPECT_DOUBLE_EQ(frame.netHeight(), 255);
    frame.animation1();
    EXPECT_DOUBLE_EQ(frame.netHeight(), 2);
    frame.stopScanAnimation();
}

// The window shows what lies beneath it as it is, the rest dimmed by half; the sweeping scan line
// lets a tap through to the picture button it crosses.
TEST_F(InvoiceScannerTest, TheWindowShowsThePictureAndTheScanLineLetsTapsThrough)
{
    FwCodeScannerCoverView cover(false, QRect(0, 0, 375, 603));
    cover.setScannerState(FwCodeScannerCoverView::Scanning);
    QImage shot(375, 603, QImage::Format_ARGB32);
    shot.fill(QColor(200, 40, 40));
    cover.render(&shot, QPoint(), QRegion(), QWidget::DrawChildren);
    // Inside the window (50, 132, 275, 275), away from the line and the corner marks.
    EXPECT_EQ(QColor(shot.pixel(150, 350)), QColor(200, 40, 40));
    EXPECT_EQ(QColor(shot.pixel(300, 390)), QColor(200, 40, 40));
    // Outside it, half black over the picture.
    for (const QPoint &outside : {QPoint(20, 20), QPoint(25, 300), QPoint(350, 300), QPoint(187, 500)}) {
        const QColor dimmed(shot.pixel(outside));
        EXPECT_NEAR(dimmed.red(), 100, 2) << outside.x() << "," << outside.y();
        EXPECT_NEAR(dimmed.green(), 20, 2);
    }
    // The line is the stretched picture, not a plain bar: its ends fade out.
    QWidget *line = cover.animationImageView();
    QImage drawn(line->size(), QImage::Format_ARGB32);
    drawn.fill(Qt::transparent);
    line->render(&drawn, QPoint(), QRegion(), QWidget::DrawChildren);
    EXPECT_GT(qAlpha(drawn.pixel(line->width() / 2, 6)), 200);
    EXPECT_LT(qAlpha(drawn.pixel(1, 6)), 40);

    // A picture source offers its button in the window; the line passing over it takes no tap.
    class ChoosingSource : public ScriptedSource
    {
    public:
        using ScriptedSource::ScriptedSource;
        bool needsUserToChoose() const override { return true; }
        void chooseFrom(QWidget *) override { ++chosen; }
        int chosen = 0;
    };
    QPointer<ChoosingSource> choosing;
    RQCodeSource::setFactory([&choosing](QObject *owner) {
        choosing = new ChoosingSource(owner);
        return choosing.data();
    });
    FwCodeScannerView scanner(false, QRect(0, 0, 375, 603));
    scanner.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&scanner));
    scanner.start();
    QPushButton *choose = scanner.choosePictureButton();
    ASSERT_TRUE(choose && choose->isVisible() && choosing);
    QWidget *scanLine = scanner.coverView()->animationImageView();
    const QPoint middle = choose->geometry().center();
    scanLine->move(scanLine->x(), middle.y() - scanLine->height() / 2);
    ASSERT_TRUE(scanLine->geometry().contains(middle));
    ASSERT_TRUE(tvx::test::tapOnWindow(choose));
    EXPECT_EQ(choosing->chosen, 1);
}

// The invoice scan screen's scanner reads QR codes and EAN-13, EAN-8 and Code 128 bar codes, and
// no other kind; told the kinds, it reads only those.
TEST_F(InvoiceScannerTest, TheScannerReadsTheQRCodeAndThreeBarCodeKinds)
{
    RQCodeSource::setFactory([](QObject *owner) { return new RQPictureCodeSource(owner); });
    const auto picture = [](ZXing::BarcodeFormat format, const QString &text, int width, int height) {
        ZXing::MultiFormatWriter writer(format);
        writer.setMargin(20);
        const ZXing::BitMatrix matrix = writer.encode(text.toStdString(), width, height);
        QImage image(matrix.width(), matrix.height(), QImage::Format_RGB32);
        for (int y = 0; y < matrix.height(); ++y)
            for (int x = 0; x < matrix.width(); ++x)
                image.setPixel(x, y, matrix.get(x, y) ? qRgb(0, 0, 0) : qRgb(255, 255, 255));
        const QString file = QDir(tvx::test::profileDir()).filePath(QString::fromLatin1(ZXing::ToString(format)) + QStringLiteral(".png"));
        EXPECT_TRUE(image.save(file));
        return file;
    };
    const QString invoice = QStringLiteral("01,04,044031900111,12345678,88.50,20240315,12345678901234567890,ABCD");
    const struct Case {
        const char *name;
        ZXing::BarcodeFormat format;
        QString text;
        QList<int> kinds;   // empty: the scanner's own
        bool read;
    } cases[] = {
        {"QR code", ZXing::BarcodeFormat::QRCode, invoice, {}, true},
        {"EAN-13", ZXing::BarcodeFormat::EAN13, QStringLiteral("6901234567892"), {}, true},
        {"EAN-8", ZXing::BarcodeFormat::EAN8, QStringLiteral("96385074"), {}, true},
        {"Code 128", ZXing::BarcodeFormat::Code128, QStringLiteral("INV-2024-0315"), {}, true},
        {"Code 39, not a kind read", ZXing::BarcodeFormat::Code39, QStringLiteral("INV2024"), {}, false},
        {"EAN-13 after QR codes only", ZXing::BarcodeFormat::EAN13, QStringLiteral("6901234567892"), {RQQRCodeDecoder::QRCode}, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const bool square = c.format == ZXing::BarcodeFormat::QRCode;
        const QString file = picture(c.format, c.text, square ? 300 : 480, square ? 300 : 160);
        FwCodeScannerView scanner(false, QRect(0, 0, 375, 603));
        if (!c.kinds.isEmpty())
            scanner.setMetadataObjectTypes(c.kinds);
        QStringList delivered;
        QObject::connect(&scanner, &FwCodeScannerView::didReadCode, [&](const QString &text, int) { delivered << text; });
        scanner.start();
        auto *source = qobject_cast<RQPictureCodeSource *>(scanner.source());
        ASSERT_TRUE(source);
        RQProgressHUB::dismiss();
        const int beeps = m_beeps;
        source->readPictureFile(file);
        ASSERT_TRUE(tvx::test::waitUntil([&] {
            RQHUDView *hud = RQProgressHUB::hudView();
            return m_beeps > beeps || (hud && hud->isShowing() && hud->text() == RQPictureCodeSource::kNoCodeText);
        }, 10000));
        advance(1.0);
        EXPECT_EQ(delivered, c.read ? QStringList{c.text} : QStringList());
        advance(3.0);
    }
    RQProgressHUB::dismiss();
}

// The frame view's net is its picture, grown down the window; its torch button lights the
// camera's torch and flash where it has both, and only changes its own state elsewhere.
TEST_F(InvoiceScannerTest, TheFrameViewsNetAndTorchButton)
{
    RQScanView frame(QRect(0, 0, 375, 667));
    EXPECT_FALSE(frame.line());
    frame.startScanAnimation();
    ASSERT_TRUE(frame.line());
    EXPECT_EQ(frame.line()->imageName(), "qrcode_scan_full_net");
    EXPECT_TRUE(frame.line()->hasImage());
    for (int step = 0; step < 10; ++step)
        frame.animation1();
    EXPECT_EQ(frame.line()->geometry(), QRect(60, 162, 255, 20));
    BaseImageView *first = frame.line();
    frame.stopScanAnimation();
    EXPECT_EQ(first->height(), 0);
    frame.startScanAnimation();
    EXPECT_NE(frame.line(), first);
    EXPECT_EQ(frame.findChildren<BaseImageView *>().size(), 2);
    frame.stopScanAnimation();

    const auto imageOf = [](RQBaseButton *button, const char *name) {
        return button->imageForState(RQBaseButton::Normal).toImage() == RQImage::pixmapNamed(QString::fromLatin1(name)).toImage();
    };
    for (bool fitted : {true, false}) {
        SCOPED_TRACE(fitted ? "torch and flash" : "no light");
        RQScanView view(QRect(0, 0, 375, 667));
        ScriptedSource camera;
        camera.lightFitted = fitted;
        view.setTorchSource(&camera);
        RQBaseButton *torch = view.btnFlash();
        ASSERT_TRUE(torch);
        EXPECT_TRUE(imageOf(torch, "qrcode_scan_btn_flash_nor"));
        EXPECT_EQ(torch->size(), QSize(65, 87));
        view.openOrCloseFlash();
        EXPECT_TRUE(torch->isSelected());
        EXPECT_EQ(camera.lit, fitted);
        EXPECT_TRUE(imageOf(torch, fitted ? "qrcode_scan_btn_scan_off" : "qrcode_scan_btn_flash_nor"));
        view.openOrCloseFlash();
        EXPECT_FALSE(torch->isSelected());
        EXPECT_FALSE(camera.lit);
        EXPECT_TRUE(imageOf(torch, "qrcode_scan_btn_flash_nor"));
    }
}

// Only a sound file becomes a kept player: a missing file or one that is no sound is tried again
// at the next call.
TEST(ScanSound, OnlyASoundFileIsKept)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QFile text(dir.filePath(QStringLiteral("notes.wav")));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("not a sound at all");
    text.close();
    const struct {
        QString url;
        bool sound;
    } files[] = {
        {FwSoundHelper::kBeep, true},
        {QUrl::fromLocalFile(dir.filePath(QStringLiteral("missing.wav"))).toString(), false},
        {QUrl::fromLocalFile(text.fileName()).toString(), false},
        {QStringLiteral("qrc:/sounds/none.wav"), false},
        {QString(), false},
    };
    FwSoundHelper::setPlayer({});
    for (const auto &file : files) {
        SCOPED_TRACE(file.url.toStdString());
        EXPECT_EQ(FwSoundHelper::isSoundFile(file.url), file.sound);
        if (file.sound)
            continue;
        const int kept = FwSoundHelper::cachedSoundCount();
        FwSoundHelper::playSoundFromURL(file.url, true);
        EXPECT_EQ(FwSoundHelper::cachedSoundCount(), kept);
    }
}

// The scan screen's own controls: the display switch, the beep and closing; the beep is the
// application's own sound file.
TEST_F(InvoiceScannerTest, TheScanScreenSwitchesItsDisplayBeepsAndCloses)
{
    const struct {
        const char *file;
        const char *bundle;
        const char *url;
    } sounds[] = {{"BEEP.wav", "", "qrc:/sounds/BEEP.wav"}, {"BEEP.wav", "/opt/sounds", "file:///opt/sounds/BEEP.wav"}, {"", "", ""}};
    for (const auto &sound : sounds)
        EXPECT_EQ(FwSoundHelper::urlOfSoundFile(QString::fromLatin1(sound.file), QString::fromLatin1(sound.bundle)), QString::fromLatin1(sound.url));
    QStringList played;
    FwSoundHelper::setPlayer([&](const QString &url) { played << url; });

    QWidget window;
    window.resize(375, 667);
    auto *navigation = new BaseNavigationController(new BaseViewController(), &window);
    navigation->resize(375, 667);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    // The scanner starts once the screen has arrived, not while it slides in.
    const int transition = BaseNavigationController::transitionDuration();
    BaseNavigationController::setTransitionDuration(150);
    auto *scan = new FwScanViewController();
    navigation->pushViewController(scan, true);
    ASSERT_TRUE(scan->codeScannerView());
    EXPECT_FALSE(scan->codeScannerView()->isScanning());
    ASSERT_TRUE(tvx::test::waitUntil([&] { return scan->codeScannerView()->isScanning(); }));
    EXPECT_EQ(navigation->topViewController(), scan);
    BaseNavigationController::setTransitionDuration(transition);
    scan->change();
    EXPECT_FALSE(scan->codeScannerView()->isShowingOverlay());
    scan->change();
    EXPECT_TRUE(scan->codeScannerView()->isShowingOverlay());
    scan->beep();
    EXPECT_EQ(played, QStringList{FwSoundHelper::kBeep});
    scan->cancel();
    ASSERT_TRUE(tvx::test::waitUntil([&] { return navigation->topViewController() != scan; }));
}

// What each state shows, by the states set in turn; a value outside the three leaves things as they were.
TEST_F(InvoiceScannerTest, OverlayStatesShowTheirSpinnerAndTexts)
{
    struct Case {
        const char *name;
        QList<int> states;
        bool spinner, loading, hint;
    } cases[] = {
        {"loading", {0}, true, true, false},
        {"scanning", {0, 1}, false, false, true},
        {"stopped after scanning", {0, 1, 2}, true, false, true},
        {"stopped while loading", {0, 2}, true, true, false},
        {"unknown after loading", {0, 7}, true, true, false},
        {"unknown after scanning", {0, 1, 7}, false, false, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        FwCodeScannerCoverView cover(true, QRect(0, 0, 375, 603));
        for (int state : c.states)
            cover.setScannerState(state);
        // The platform's large white spinner, not the application's logo indicator.
        auto *spinner = qobject_cast<RQActivityIndicatorView *>(cover.activityIndeicatorView());
        ASSERT_TRUE(spinner);
        EXPECT_EQ(spinner->color(), QColor(Qt::white));
        EXPECT_TRUE(cover.findChildren<IndicatorView *>().isEmpty());
        EXPECT_EQ(!cover.activityIndeicatorView()->isHidden(), c.spinner);
        EXPECT_EQ(cover.activityIndeicatorView()->isAnimating(), c.spinner);
        EXPECT_EQ(!cover.loadingLabel()->isHidden(), c.loading);
        EXPECT_EQ(!cover.contentLabel()->isHidden(), c.hint);
        EXPECT_EQ(!cover.handMovementBtn()->isHidden(), c.hint);
        // Centred on the scan window, (187.5, 269.5) on this screen.
        const QPointF centre = QRectF(cover.activityIndeicatorView()->geometry()).center();
        EXPECT_NEAR(centre.x(), 187.5, 1);
        EXPECT_NEAR(centre.y(), 269.5, 1);
        QImage shot(375, 603, QImage::Format_ARGB32);
        shot.fill(QColor(90, 110, 90));
        cover.render(&shot, QPoint(), QRegion(), QWidget::DrawChildren);
        if (c.states == QList<int>{0, 1, 2})
            tvx::test::saveScreenshot(&cover, shot, QStringLiteral("invoice-scan-overlay-stopped.png"));
        if (c.hint) {
            // "手动添加" in a plain button's own title colour, white, over the dimmed picture.
            const QRect button = cover.handMovementBtn()->geometry();
            int white = 0, coloured = 0;
            for (int y = button.top(); y <= button.bottom(); ++y)
                for (int x = button.left(); x <= button.right(); ++x) {
                    const QColor pixel = shot.pixelColor(x, y);
                    white += pixel.red() > 200 && pixel.green() > 200 && pixel.blue() > 200;
                    coloured += pixel.saturation() > 100 && pixel.value() > 100;
                }
            EXPECT_GT(white, 20);
            EXPECT_EQ(coloured, 0);
        }
    }
}

} // namespace

#include "QRCode.h"
#include "RQQRCodeDecoder.h"
#include "RQVATInvoiceQRCode.h"
#include "VATManager.h"
#include "VATRecognitionRecorder.h"

namespace {

TEST(QRCodeImage, SizesModulesAndRoundTrips)
{
    // "abc": a 21-module symbol and a one-module margin, 13 pixels a module.
    const QImage abc = QRCode::encode(QStringLiteral("abc"));
    ASSERT_FALSE(abc.isNull());
    EXPECT_EQ(abc.size(), QSize(299, 299));
    // The first finder pattern's corner: 13 light pixels of margin, then dark.
    EXPECT_EQ(QColor(abc.pixel(12, 12)), QColor(Qt::white));
    EXPECT_EQ(QColor(abc.pixel(13, 13)), QColor(Qt::black));
    EXPECT_EQ(QColor(abc.pixel(13 + 7 * 13, 13)), QColor(Qt::white));
    EXPECT_EQ(RQQRCodeDecoder::stringFromCiImage(abc), "abc");

    EXPECT_TRUE(QRCode::encode(QString()).isNull());
    EXPECT_TRUE(QRCode::encode(QString(7090, QLatin1Char('1'))).isNull());
    EXPECT_TRUE(QRCode::encodeData(QByteArray()).isNull());
    EXPECT_TRUE(QRCode::encodeData(QByteArray(7000, 'x')).isNull());
    // More than the largest symbol holds at level L in 8-bit mode.
    EXPECT_TRUE(QRCode::encode(QString(2954, QLatin1Char('x'))).isNull());

    QRCode code(QByteArrayLiteral("发票"));
    EXPECT_EQ(code.text(), "发票");
    code.setSize(100);
    EXPECT_LE(code.image().width(), 100);
    code.setText(QStringLiteral("abc"));
    EXPECT_EQ(code.data(), "abc");

    // Bytes go through the data encoder as one 8-bit segment, whatever they hold; a later setting
    // draws the text again through the text encoder, which picks its own segments.
    const struct
    {
        const char *name;
        QByteArray bytes;
        bool drawn;
        bool textLooksTheSame;
    } bytes[] = {
        {"digits", QByteArrayLiteral("12345"), true, false},
        {"capitals", QByteArrayLiteral("HELLO WORLD"), true, false},
        {"lower case", QByteArrayLiteral("abc"), true, true},
        // 3000 digits fit as digits, but not as 3000 bytes (2953 at level L).
        {"past the 8-bit capacity", QByteArray(3000, '7'), false, false},
        {"with a NUL", QByteArray("ab\0cd", 5), true, false},
    };
    for (const auto &c : bytes) {
        SCOPED_TRACE(c.name);
        QRCode fromBytes(c.bytes);
        EXPECT_TRUE(fromBytes.image() == QRCode::encodeData(c.bytes));
        EXPECT_EQ(!fromBytes.image().isNull(), c.drawn);
        EXPECT_EQ(fromBytes.text().toUtf8(), c.bytes);
        fromBytes.setSize(300);
        EXPECT_TRUE(fromBytes.image() == QRCode::encode(fromBytes.text()));
        EXPECT_EQ(fromBytes.image() == QRCode::encodeData(c.bytes), c.textLooksTheSame);
    }
    // Bytes that are no UTF-8 have no text: they keep being drawn from the bytes.
    const QByteArray latin1 = QByteArrayLiteral("caf\xe9");
    QRCode notText(latin1, 200);
    EXPECT_TRUE(notText.text().isNull());
    EXPECT_FALSE(notText.image().isNull());
    EXPECT_TRUE(notText.image() == QRCode::encodeData(latin1, 200, 1, Qt::black, Qt::white));

    // The verification text, drawn and read back as a photo, gives the same check values.
    const QString text = QStringLiteral("01,04,044031900111,12345678,88.50,20240315,12345678901234567890,ABCD");
    const auto recognised = VATRecognitionRecorder::recognise(QRCode::encode(text, 600, 4, Qt::black, Qt::white));
    ASSERT_TRUE(recognised.has_value());
    const RQScanResultModel fields = RQVATInvoiceQRCode::verificationFields(text);
    EXPECT_EQ(recognised->value("发票代码").toString(), fields.code);
    EXPECT_EQ(recognised->value("打印发票号码").toString(), fields.number);
    EXPECT_EQ(recognised->value("开票日期").toString(), fields.date);
    EXPECT_EQ(recognised->value("校验码(后6位)").toString(), fields.checkCode);
    EXPECT_EQ(recognised->value("金额合计").toString(), fields.amount);

    // A picture over the centre, at the highest correction, still reads.
    QImage logo(40, 40, QImage::Format_RGB32);
    logo.fill(Qt::red);
    const QImage withLogo = QRCode::encode(text, 300, logo);
    ASSERT_FALSE(withLogo.isNull());
    EXPECT_EQ(QColor(withLogo.pixel(withLogo.width() / 2, withLogo.height() / 2)), QColor(Qt::red));
    EXPECT_EQ(RQQRCodeDecoder::stringFromCiImage(withLogo), text);
}

} // namespace

#include "DemoBackend.h"

#include <QDir>

namespace {

// The demo run's album pictures of invoices are read as the invoices they name.
TEST(DemoInvoicePictures, EachIsRecognisedAsTheInvoiceItNames)
{
    const QDir folder(DemoBackend::fixturePath(QStringLiteral("media/invoices")));
    const QStringList pictures = folder.entryList({QStringLiteral("invoice-*.png")});
    ASSERT_GE(pictures.size(), 3);
    for (const QString &name : pictures) {
        const QStringList parts = name.chopped(4).split(QLatin1Char('-'));
        const auto result = VATRecognitionRecorder::recognise(QImage(folder.filePath(name)));
        ASSERT_TRUE(result.has_value()) << name.toStdString();
        EXPECT_EQ(result->value("发票代码").toString(), parts.at(1)) << name.toStdString();
        EXPECT_EQ(result->value("打印发票号码").toString(), parts.at(2)) << name.toStdString();
    }
}

} // namespace
