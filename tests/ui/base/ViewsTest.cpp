// The list-state view, the loading indicator, the refresh controls, separators and cells.
#include "BaseImageView.h"
#include "BaseTableViewCell.h"
#include "BottomButtonView.h"
#include "HxLogoCircleFooterView.h"
#include "HxLogoCircleHeaderView.h"
#include "IndicatorView.h"
#include "RQWarningView.h"
#include "SeparatorLineView.h"
#include "RQRenderedIconCache.h"
#include "RQColor.h"
#include "RQScreen.h"
#include "TestSupport.h"

#include <QFile>
#include <QPixmapCache>
#include <QSaveFile>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// An icon view's picture, drawn once for its size and fit, is kept in the cache folder; a later
// view of the same icon, size and fit (a later launch) shows the kept picture without drawing.
// A turned view always draws afresh.
TEST(BaseImageView, APictureDrawnOnceIsKeptAndShownFromTheCacheAfterwards)
{
    const QString name = QStringLiteral("nodata_1");
    QFile resource(BaseImageView::resourcePath(name));
    ASSERT_TRUE(resource.open(QIODevice::ReadOnly));
    const QByteArray svg = resource.readAll();
    const QByteArray drawing("view 41x40 fit");
    const QString entry = RQRenderedIconCache::entryPath(svg, 1, drawing);
    QFile::remove(entry);
    QPixmapCache::clear();

    BaseImageView first;
    first.setContentMode(BaseImageView::AspectFit);
    first.setImageName(name);
    first.resize(41, 40);
    EXPECT_TRUE(first.hasImage());
    first.grab();
    ASSERT_TRUE(QFile::exists(entry));
    const QImage kept = RQRenderedIconCache::find(svg, 1, drawing);
    ASSERT_EQ(kept.size(), QSize(41, 40));
    bool drawsSomething = false;
    for (int y = 0; y < kept.height() && !drawsSomething; ++y)
        for (int x = 0; x < kept.width() && !drawsSomething; ++x)
            drawsSomething = kept.pixelColor(x, y).alpha() > 0;
    EXPECT_TRUE(drawsSomething);

    // The entry replaced by a plain red picture of its size: what the next view shows is the
    // kept picture, not a new drawing.
    QImage red(41, 40, QImage::Format_ARGB32_Premultiplied);
    red.fill(Qt::red);
    ASSERT_TRUE(RQRenderedIconCache::store(svg, 1, red, drawing));
    QPixmapCache::clear();
    BaseImageView later;
    later.setContentMode(BaseImageView::AspectFit);
    later.setImageName(name);
    later.resize(41, 40);
    EXPECT_EQ(later.grab().toImage().pixelColor(20, 20), QColor(Qt::red));

    // Filled rather than fitted is another picture; turned, the icon is drawn from its SVG.
    BaseImageView filled;
    filled.setImageName(name);
    filled.resize(41, 40);
    EXPECT_NE(filled.grab().toImage().pixelColor(20, 20), QColor(Qt::red));
    later.setRotation(90);
    EXPECT_NE(later.grab().toImage().pixelColor(20, 20), QColor(Qt::red));

    // No icon of the name, or one whose SVG does not parse: no image, before and after a paint.
    for (const QString &absent : {QStringLiteral("no_such_icon"), QStringLiteral("test_broken_icon")}) {
        BaseImageView view;
        view.setImageName(absent);
        view.resize(24, 24);
        EXPECT_FALSE(view.hasImage()) << absent.toStdString();
        view.grab();
        EXPECT_FALSE(view.hasImage()) << absent.toStdString();
    }
    QFile::remove(entry);
    QFile::remove(RQRenderedIconCache::entryPath(svg, 1, "view 41x40 fill"));
    QPixmapCache::clear();
}

TEST(RQWarningView, StatesKeepOrReplaceTheirTexts)
{
    QWidget host;
    host.resize(375, 600);
    RQWarningView view(QRect(0, 0, 375, 600), &host);
    host.show();

    view.setWarningViewWithLoadingState(RQWarningView::RequestFailure);
    view.setWarningViewWithLoadingState(RQWarningView::NoData);
    EXPECT_EQ(view.errorImageView()->imageName(), QStringLiteral("nodata_1"));
    EXPECT_EQ(view.errorLabel()->text(), QStringLiteral("我们已经很努力了~~~请求服务器失败"));

    view.setWarningViewWithLoadingState(RQWarningView::NetworkFailure);
    view.setWarningViewWithLoadingState(RQWarningView::Loading);
    EXPECT_FALSE(view.errorView()->isVisible());
    EXPECT_TRUE(view.activityIndicatorView()->isVisible());
    view.setWarningViewWithLoadingState(RQWarningView::UnderConstruction);
    EXPECT_TRUE(view.errorView()->isVisible());
    EXPECT_FALSE(view.activityIndicatorView()->isVisible());
    EXPECT_EQ(view.errorLabel()->text(), QStringLiteral("正在建设中~~~敬请期待~~~"));

    view.setWarningViewWithLoadingState(RQWarningView::Hidden);
    EXPECT_FALSE(view.isVisible());
    EXPECT_TRUE(view.errorLabel()->text().isEmpty());
    view.setWarningViewWithLoadingState(RQWarningView::NoData);
    EXPECT_TRUE(view.isVisible());
    EXPECT_TRUE(view.errorLabel()->text().isEmpty());

    // A state outside 1 to 10 is stored and shows the view as it was.
    view.setWarningViewWithLoadingState(42);
    EXPECT_EQ(view.currentLoadingState(), 42);
    EXPECT_EQ(view.errorImageView()->imageName(), QStringLiteral("nodata_1"));
}

TEST(RQWarningView, LayoutOnAPhoneSizedList)
{
    QWidget host;
    RQWarningView view(QRect(0, 0, 375, 600), &host);
    view.setWarningViewWithLoadingState(RQWarningView::NoData);
    // Without the retry button: a 275-point picture at x 50, y 92.5 and the text at 407.5.
    EXPECT_EQ(view.errorImageView()->geometry(), QRectF(50, 92.5, 275, 275).toRect());
    EXPECT_EQ(view.errorLabel()->y(), QRectF(0, 407.5, 375, 20).toRect().y());
    const QPointF spinner = QRectF(view.activityIndicatorView()->geometry()).center();
    EXPECT_NEAR(spinner.x(), 187.5, 0.5);
    EXPECT_NEAR(spinner.y(), 300, 0.5);
    // With the retry button shown the picture is 30 points smaller.
    view.setWarningViewWithLoadingState(RQWarningView::ServerFailure);
    EXPECT_EQ(view.errorImageView()->width(), 245);
}

struct ArcCase
{
    double percent;
    int start;
    int end;
    int sweep;
};

class IndicatorArc : public ::testing::TestWithParam<ArcCase>
{
};

TEST_P(IndicatorArc, ArcFollowsThePull)
{
    const ArcCase c = GetParam();
    IndicatorView *view = IndicatorView::defaultIndicatorView();
    view->updateWithPercent(c.percent);
    int start = 0, end = 0, sweep = 0;
    ASSERT_TRUE(view->progressArc(&start, &end, &sweep));
    EXPECT_EQ(start, c.start);
    EXPECT_EQ(end, c.end);
    EXPECT_EQ(sweep, c.sweep);
    view->grab();
    EXPECT_DOUBLE_EQ(view->logoImageView()->alpha(), std::min(c.percent + 0.2, 1.0));
    delete view;
}

INSTANTIATE_TEST_SUITE_P(Percents, IndicatorArc,
                         ::testing::Values(ArcCase{0, -90, -90, 0}, ArcCase{0.5, -90, 75, 165}, ArcCase{1, -90, 240, 330},
                                           ArcCase{1.5, 75, 45, 330}));

TEST(IndicatorView, TurningDrawsNoArcAndStopHides)
{
    IndicatorView *view = IndicatorView::defaultIndicatorView();
    EXPECT_EQ(view->size(), QSize(55, 55));
    EXPECT_EQ(view->logoImageView()->geometry(), QRect(13, 13, 29, 29));
    EXPECT_EQ(view->circleImageView()->geometry(), QRect(4, 4, 47, 47));
    EXPECT_FALSE(view->circleImageView()->isVisibleTo(view));
    view->startAnimating();
    EXPECT_TRUE(view->isRotating());
    view->updateWithPercent(0.7);
    EXPECT_TRUE(view->isEnableCirclePercent());
    EXPECT_FALSE(view->progressArc(nullptr, nullptr));
    view->setHidesWhenStop(true);
    view->stopAnimating();
    EXPECT_FALSE(view->isRotating());
    EXPECT_TRUE(view->isHidden());
    delete view;
}

TEST(RefreshControls, TextsByStateAndLayout)
{
    HxLogoCircleHeaderView header({});
    header.resize(375, header.controlHeight());
    header.show();
    EXPECT_EQ(header.controlHeight(), 50);
    EXPECT_EQ(header.logoImageView()->size(), QSize(45, 45));
    const QPointF centre = QRectF(header.logoImageView()->geometry()).center();
    EXPECT_NEAR(centre.x(), 97.5, 0.5);
    EXPECT_NEAR(centre.y(), 25, 0.5);
    EXPECT_EQ(header.label()->font().bold(), true);
    EXPECT_EQ(header.label()->text(), QStringLiteral("下拉可以刷新"));
    header.setState(RQRefreshComponent::Pulling);
    EXPECT_EQ(header.label()->text(), QStringLiteral("松开即可刷新"));
    header.setState(RQRefreshComponent::NoMoreData);
    EXPECT_EQ(header.label()->text(), QStringLiteral("松开即可刷新"));
    header.setPullingPercent(0.5);
    EXPECT_DOUBLE_EQ(header.logoImageView()->percent(), 0.5);

    HxLogoCircleFooterView footer({});
    EXPECT_EQ(footer.label()->text(), QStringLiteral("上拉可以加载更多"));
    EXPECT_TRUE(footer.logoImageView()->logoImageView()->isHidden());
    EXPECT_FALSE(header.logoImageView()->logoImageView()->isHidden());
    footer.setState(RQRefreshComponent::Pulling);
    EXPECT_EQ(footer.label()->text(), QStringLiteral("松开即可加载更多"));
    footer.setState(RQRefreshComponent::Refreshing);
    EXPECT_EQ(footer.label()->text(), QStringLiteral("努力加载中..."));
    EXPECT_TRUE(footer.logoImageView()->isAnimating());
}

TEST(SeparatorLineView, DirectionsInsetsAndDashes)
{
    SeparatorLineView line(QRect(0, 0, 2, 44), nullptr);
    line.setLineDirection(1);
    line.setSeparatorInset(QMarginsF(0, 5, 0, 5));
    QPointF from, to;
    ASSERT_TRUE(line.linePath(&from, &to));
    EXPECT_DOUBLE_EQ(from.y(), 5);
    EXPECT_DOUBLE_EQ(to.y(), 39);
    line.setLineStyle(1);
    const QList<qreal> dashes = line.linePen().dashPattern();
    ASSERT_EQ(dashes.size(), 2);
    EXPECT_DOUBLE_EQ(dashes[0] * line.lineWidth(), 3);
    line.setLineDirection(2);
    EXPECT_FALSE(line.linePath(&from, &to));
}

TEST(SeparatorLineView, ASolidLineCoversItsOwnPixelsOnly)
{
    struct Case {
        qint64 direction;
        QRect frame;
        QMarginsF inset;
        QRect line; // the pixels that take the colour
    };
    const Case cases[] = {
        {0, QRect(0, 0, 100, 3), QMarginsF(15, 0, 10, 0), QRect(15, 0, 75, 1)},
        {1, QRect(0, 0, 3, 44), QMarginsF(0, 5, 0, 5), QRect(0, 5, 1, 34)},
    };
    for (const Case &c : cases) {
        QWidget host;
        host.setStyleSheet(QStringLiteral("background: white;"));
        host.resize(c.frame.size());
        SeparatorLineView line(c.frame, &host);
        line.setLineColor(Qt::red);
        line.setLineDirection(c.direction);
        line.setSeparatorInset(c.inset);
        line.setLineWidth(RQScreen::mainScreenScale());
        const QImage image = host.grab().toImage();
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                const bool red = image.pixelColor(x, y) == QColor(Qt::red);
                EXPECT_EQ(red, c.line.contains(x, y)) << "direction " << c.direction << " at " << x << "," << y;
            }
        }
    }
}

TEST(SeparatorLineView, ADefaultLineIsAFaintHairlineAlsoOnAScreenOfOnePixelAPoint)
{
    // A desktop screen draws pictures at 1 pixel a point; a separator still looks as on a phone:
    // one pixel row, a light grey, not the full dark grey.
    for (const double scale : {1.0, 2.0}) {
        RQScreen::setMainScreenScale(scale);
        QWidget host;
        host.setStyleSheet(QStringLiteral("background: white;"));
        host.resize(100, 3);
        SeparatorLineView line(QRect(0, 1, 100, 2), &host);
        const QImage image = host.grab().toImage();
        const int level = qGray(image.pixel(50, 1));
        EXPECT_GT(level, 160) << scale;
        EXPECT_LT(level, 220) << scale;
        EXPECT_EQ(qGray(image.pixel(50, 0)), 255) << scale;
        EXPECT_EQ(qGray(image.pixel(50, 2)), 255) << scale;
    }
    RQScreen::setMainScreenScale(0);
}

// The one-button bar's background by style, beside its button: 2 the platform's light grey (the
// palette's), 3 the screen behind it, 4 the navigation bar's blue, any other white.
TEST(BottomButtonView, BackgroundByStyle)
{
    const struct
    {
        qint64 style;
        QColor shown;
    } rows[] = {{0, Qt::white}, {1, Qt::white}, {2, RQColor::lightGrayColor()}, {3, Qt::red}, {4, RQColor::navigationBarColor()}};
    for (const auto &row : rows) {
        QWidget host;
        host.setAutoFillBackground(true);
        QPalette red = host.palette();
        red.setColor(QPalette::Window, Qt::red);
        host.setPalette(red);
        host.resize(375, 100);
        auto *bar = new BottomButtonView(&host);
        bar->setStyle(row.style);
        host.show();
        const QImage image = host.grab().toImage();
        EXPECT_EQ(QColor(image.pixel(5, bar->height() / 2)), row.shown) << row.style;
    }
}

TEST(BaseTableViewCell, SelectionClearsItselfFromTheFirstSelection)
{
    BaseTableViewCell::setDelayScale(0.25); // 200 ms
    BaseTableViewCell cell;
    EXPECT_EQ(cell.reuseIdentifier(), QStringLiteral("BaseTableViewCell"));
    EXPECT_EQ(BaseTableViewCell::identifier<HxLogoCircleHeaderView>(), QStringLiteral("HxLogoCircleHeaderView"));
    cell.setSelected(true);
    QTest::qWait(100);
    cell.setSelected(true);
    // Cleared by the first selection's timer (200 ms), before the second one's (300 ms).
    EXPECT_TRUE(tvx::test::waitUntil([&] { return !cell.isSelected(); }, 150));
    BaseTableViewCell::setDelayScale(1);
}

} // namespace
