#include "IndicatorView.h"
#include "LoadLogoView.h"
#include "LoadView.h"
#include "RQAlertAnimation.h"
#include "RQLoadView.h"
#include "TestSupport.h"

#include <QImage>
#include <QCoreApplication>
#include <QEvent>
#include <QLabel>
#include <QPainter>
#include <QTimer>
#include <cmath>
#include <gtest/gtest.h>

namespace {

struct LoadViewTest : ::testing::Test
{
    LoadViewTest() { RQAlertAnimation::setDurationScale(0); }
    ~LoadViewTest() override { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }
};

QImage renderOn(LoadView &view, const QColor &background)
{
    QImage image(view.size(), QImage::Format_ARGB32);
    image.fill(background);
    view.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return image;
}

// The pixel on the ring at an angle in degrees, growing clockwise from 3 o'clock.
QColor ringPixel(const QImage &image, double radius, double degrees)
{
    const double a = degrees * M_PI / 180.0;
    const QPointF centre(image.width() / 2.0, image.height() / 2.0);
    return image.pixelColor(int(centre.x() + radius * std::cos(a)), int(centre.y() + radius * std::sin(a)));
}

bool near(const QColor &a, const QColor &b)
{
    return std::abs(a.red() - b.red()) < 60 && std::abs(a.green() - b.green()) < 60 && std::abs(a.blue() - b.blue()) < 60;
}

int runningTimers(const QObject &view)
{
    int count = 0;
    for (QTimer *timer : view.findChildren<QTimer *>())
        count += timer->isActive() ? 1 : 0;
    return count;
}

TEST_F(LoadViewTest, RingTakesItsDefaultsAndLeavesTheGapBelow)
{
    struct Case
    {
        double lineWidth;
        QColor lineColor;
        double radius; // where the middle of the line lies
        QColor expected;
    };
    const Case cases[] = {
        {0, QColor(), 40 / 2.0 - 2 - 0.5, Qt::white},
        {4, QColor(Qt::red), 40 / 2.0 - 4, Qt::red},
    };
    for (const Case &c : cases) {
        LoadView view(QRect(0, 0, 40, 40));
        view.setLineWidth(c.lineWidth);
        view.setLineColor(c.lineColor);
        view.setAnglePer(1);
        const QImage image = renderOn(view, Qt::black);
        for (double degrees : {0.0, 135.0, 200.0, 270.0, 80.0})
            EXPECT_TRUE(near(ringPixel(image, c.radius, degrees), c.expected)) << c.lineWidth << " at " << degrees;
        // The 30 degree gap between straight below and the lower left.
        EXPECT_TRUE(near(ringPixel(image, c.radius, 105), Qt::black)) << c.lineWidth;
    }

    // Half an arc ends at 120 + 165 degrees.
    LoadView half(QRect(0, 0, 40, 40));
    half.setAnglePer(0.5);
    const QImage image = renderOn(half, Qt::black);
    EXPECT_TRUE(near(ringPixel(image, 17.5, 270), Qt::white));
    EXPECT_TRUE(near(ringPixel(image, 17.5, 330), Qt::black));
}

TEST_F(LoadViewTest, FilledModeOtherModesAndNegativeAngle)
{
    LoadView filled(QRect(0, 0, 40, 40));
    filled.setMode(LoadView::ModeFill);
    filled.setLineColor(Qt::red);
    filled.setAnglePer(1);
    const QImage image = renderOn(filled, Qt::white);
    EXPECT_TRUE(near(image.pixelColor(20, 15), Qt::black));

    LoadView other(QRect(0, 0, 40, 40));
    other.setMode(2);
    other.setAnglePer(1);
    EXPECT_EQ(renderOn(other, Qt::black), [] { QImage i(40, 40, QImage::Format_ARGB32); i.fill(Qt::black); return i; }());

    LoadView negative(QRect(0, 0, 40, 40));
    negative.setAnglePer(-0.5);
    QImage blank(40, 40, QImage::Format_ARGB32);
    blank.fill(Qt::black);
    EXPECT_EQ(renderOn(negative, Qt::black), blank);
    EXPECT_EQ(negative.anglePer(), 0.0);
}

TEST_F(LoadViewTest, ArcGrowsInThirtyFourStepsThenSpinsAndRestartsFromNothing)
{
    LoadView view(QRect(0, 0, 40, 40));
    view.startAnimation();
    EXPECT_TRUE(view.isAnimating());
    ASSERT_TRUE(view.timer());
    EXPECT_EQ(view.anglePer(), 0.0);
    view.timer()->stop(); // the test takes the steps itself
    for (int step = 1; step <= 33; ++step)
        view.drawPathAnimation();
    EXPECT_NEAR(view.anglePer(), 0.99, 1e-9);
    EXPECT_TRUE(view.timer());
    EXPECT_FALSE(view.isRotating());
    view.drawPathAnimation();
    EXPECT_EQ(view.anglePer(), 1.0);
    EXPECT_FALSE(view.timer());
    EXPECT_TRUE(view.isRotating());

    // A second start begins a new arc from nothing with one timer.
    view.startAnimation();
    view.startAnimation();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(view.anglePer(), 0.0);
    EXPECT_FALSE(view.isRotating());
    EXPECT_EQ(runningTimers(view), 1);
    // The timer itself drives the arc to its end.
    EXPECT_TRUE(tvx::test::waitUntil([&view] { return view.isRotating(); }));
    EXPECT_EQ(view.anglePer(), 1.0);
    EXPECT_EQ(runningTimers(view), 0);
}

TEST_F(LoadViewTest, StopFadesOutAndLeavesTheRingEmptyAndOpaque)
{
    for (int steps : {0, 10, 34}) {
        LoadView view(QRect(0, 0, 40, 40));
        if (steps > 0) {
            view.startAnimation();
            view.timer()->stop();
            for (int i = 0; i < steps; ++i)
                view.drawPathAnimation();
        }
        view.stopAnimation();
        EXPECT_FALSE(view.isAnimating()) << steps;
        EXPECT_FALSE(view.timer()) << steps;
        EXPECT_FALSE(view.isRotating()) << steps;
        EXPECT_EQ(view.anglePer(), 0.0) << steps;
        EXPECT_EQ(RQAlertAnimation::opacity(&view), 1.0) << steps;
    }

    // At real speed the fade is under way right after the stop.
    RQAlertAnimation::setDurationScale(1);
    LoadView view(QRect(0, 0, 40, 40));
    view.setAnglePer(1);
    view.stopAnimation();
    EXPECT_EQ(view.anglePer(), 1.0);
    EXPECT_TRUE(view.graphicsEffect());
    // A start during the fade drops it and shows an empty ring at once.
    view.startAnimation();
    EXPECT_FALSE(view.graphicsEffect());
    EXPECT_EQ(view.anglePer(), 0.0);
    view.stopAnimation();
    RQAlertAnimation::setDurationScale(0);
}

TEST_F(LoadViewTest, LogoViewsPlaceRingAndLogoAndStartOnlyWithARing)
{
    LoadLogoView plain(QRect(0, 0, 40, 40));
    plain.startAnimating();
    plain.stopAnimating();
    EXPECT_EQ(plain.loadViews(), nullptr);

    std::unique_ptr<LoadLogoView> logo(LoadLogoView::initWithLogo(QStringLiteral("loadingLogo"), QRect(10, 20, 50, 50)));
    EXPECT_EQ(logo->geometry(), QRect(10, 20, 50, 50));
    ASSERT_TRUE(logo->loadViews());
    EXPECT_EQ(logo->loadViews()->geometry(), QRect(10, 20, 50, 50));
    EXPECT_TRUE(logo->loadViews()->isAnimating());
    EXPECT_FALSE(logo->loadViews()->lineColor().isValid());
    EXPECT_EQ(logo->loadViews()->lineWidth(), 0.0);
    ASSERT_TRUE(logo->logoView());
    EXPECT_EQ(logo->logoView()->geometry(), QRect(0, 0, 50, 50));
    EXPECT_GT(logo->children().indexOf(logo->logoView()), logo->children().indexOf(logo->loadViews()));

    std::unique_ptr<LoadLogoView> loading(LoadLogoView::initWithLoading(QRect(0, 0, 30, 30)));
    ASSERT_TRUE(loading->loadViews());
    EXPECT_EQ(loading->loadViews()->lineColor(), QColor(170, 170, 170));
    EXPECT_FALSE(loading->loadViews()->isAnimating());
    EXPECT_EQ(loading->logoView(), nullptr);
    loading->startAnimating();
    EXPECT_TRUE(loading->loadViews()->isAnimating());
    loading->stopAnimating();
    EXPECT_FALSE(loading->loadViews()->isAnimating());

    RQLoadView panel;
    ASSERT_TRUE(panel.label());
    ASSERT_TRUE(panel.activityView());
    EXPECT_FALSE(panel.label()->text().isEmpty());
}

} // namespace
