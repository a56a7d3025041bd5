#include "CircleView.h"
#include "QrnOverlay.h"
#include "RQColor.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

namespace {

QImage circleViewPicture(CircleView &view)
{
    QImage picture(view.size(), QImage::Format_ARGB32);
    picture.fill(Qt::white);
    view.render(&picture);
    return picture;
}

TEST(CircleViewTest, TheRingLeavesItsGapAtTheBottom)
{
    QrnOverlay::setDurationScale(0);
    CircleView view(QRect(0, 0, 100, 100));
    EXPECT_EQ(view.layerCount(), 0);
    view.beginAnimation();
    EXPECT_EQ(view.layerCount(), 2);
    EXPECT_DOUBLE_EQ(view.strokeEnd(), 1.0);
    const QImage picture = circleViewPicture(view);
    const QColor blue = RQColor::navigationBarColor();
    const QColor grey = RQColor::colorFromHexCode(QStringLiteral("#eeeeee"));
    // Radius 100 / 2 − 11 = 39: the ring runs through these points.
    struct Row
    {
        const char *name;
        QPoint point;
        QColor colour;
    };
    const QList<Row> rows = {
        {"top", {50, 11}, blue},
        {"left", {11, 50}, blue},
        {"right", {89, 50}, blue},
        {"bottom, in the gap", {50, 89}, grey},
        {"middle", {50, 50}, Qt::white},
    };
    for (const Row &row : rows) {
        const QColor found = picture.pixelColor(row.point);
        EXPECT_LE(std::abs(found.red() - row.colour.red()) + std::abs(found.green() - row.colour.green())
                      + std::abs(found.blue() - row.colour.blue()),
                  12)
            << row.name << " " << found.name().toStdString();
    }
    // Again: still two, drawn afresh.
    view.beginAnimation();
    EXPECT_EQ(view.layerCount(), 2);
    QrnOverlay::setDurationScale(1);
}

TEST(CircleViewTest, TheBackgroundFollowsTheArcWhenItHasNoAnglesOfItsOwn)
{
    QrnOverlay::setDurationScale(0);
    CircleView view(QRect(0, 0, 100, 100));
    view.needWholeBackgroundCircle = false;
    view.beginAnimation();
    EXPECT_EQ(view.backgroundPath(), view.foregroundPath());
    EXPECT_FALSE(view.backgroundIsWholeCircle());
    // Equal angles: no cap correction, an empty arc.
    view.startRadian = 1;
    view.endRadian = 1;
    view.beginAnimation();
    EXPECT_NEAR(view.foregroundPath().length(), 0, 1e-6);
    QrnOverlay::setDurationScale(1);
}

} // namespace
