#include "FwCodeScannerCoverView.h"
#include "FwCodeScannerMatchView.h"
#include "FwCodeScannerView.h"
#include "FwSoundHelper.h"
#include "IndicatorView.h"
#include "QRCode.h"
#include "RQClock.h"
#include "RQCodeSource.h"
#include "RQScanView.h"
#include "RQScreen.h"
#include "TestScreenshot.h"
#include "TestSupport.h"

#include <QDir>
#include <QLabel>
#include <QPainter>
#include <QTest>
#include <QPointer>
#include <QPushButton>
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
    bool running = false;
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

    // Leaving the foreground while scanning stops; coming back resumes.
    scanner.start();
    scanner.deactivate();
    EXPECT_FALSE(scanner.isScanning());
    scanner.activate();
    EXPECT_TRUE(scanner.isScanning());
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
    EXPECT_EQ(frame.findChildren<IndicatorView *>().size(), 1);
    frame.stopDeviceReadying();
    EXPECT_FALSE(frame.labelReadying());
    EXPECT_FALSE(frame.activityView());
    // The net fills the window at step 128, shows it whole once more, then starts again.
    frame.startScanAnimation();
    for (int step = 0; step < 128; ++step)
        frame.animation1();
    EXPECT_DOUBLE_EQ(frame.netHeight(), 255);
    frame.animation1();
    EXPECT_DOUBLE_EQ(frame.netHeight(), 255);
    frame.animation1();
    EXPECT_DOUBLE_EQ(frame.netHeight(), 2);
    frame.stopScanAnimation();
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
        ASSERT_TRUE(cover.activityIndeicatorView());
        EXPECT_EQ(!cover.activityIndeicatorView()->isHidden(), c.spinner);
        EXPECT_EQ(cover.activityIndeicatorView()->isAnimating(), c.spinner);
        EXPECT_EQ(!cover.loadingLabel()->isHidden(), c.loading);
        EXPECT_EQ(!cover.contentLabel()->isHidden(), c.hint);
        EXPECT_EQ(!cover.handMovementBtn()->isHidden(), c.hint);
        // Centred on the scan window, (187.5, 269.5) on this screen.
        const QPointF centre = QRectF(cover.activityIndeicatorView()->geometry()).center();
        EXPECT_NEAR(centre.x(), 187.5, 1);
        EXPECT_NEAR(centre.y(), 269.5, 1);
        if (c.states == QList<int>{0, 1, 2}) {
            QImage shot(375, 603, QImage::Format_ARGB32);
            shot.fill(QColor(90, 110, 90));
            cover.render(&shot, QPoint(), QRegion(), QWidget::DrawChildren);
            tvx::test::saveScreenshot(&cover, shot, QStringLiteral("invoice-scan-overlay-stopped.png"));
        }
    }
}

} // namespace

#include "QRCode.h"
#include "RQQRCodeDecoder.h"
#include "RQVATInvoiceQRCode.h"
#include "VATManager.h"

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

    // The verification text, drawn and read back as a photo, gives the same check values.
    const QString text = QStringLiteral("01,04,044031900111,12345678,88.50,20240315,12345678901234567890,ABCD");
    const auto recognised = VATManager::recognizeVATWithPhoto(QRCode::encode(text, 600, 4, Qt::black, Qt::white));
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
        const auto result = VATManager::recognizeVATWithPhoto(QImage(folder.filePath(name)));
        ASSERT_TRUE(result.has_value()) << name.toStdString();
        EXPECT_EQ(result->value("发票代码").toString(), parts.at(1)) << name.toStdString();
        EXPECT_EQ(result->value("打印发票号码").toString(), parts.at(2)) << name.toStdString();
    }
}

} // namespace
