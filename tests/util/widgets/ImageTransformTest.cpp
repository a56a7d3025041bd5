#include "RQImageTransform.h"

#include <QPainter>
#include <cmath>
#include <numbers>
#include <gtest/gtest.h>

namespace {

QImage filled(int w, int h, const QColor &color)
{
    QImage image(w, h, QImage::Format_ARGB32_Premultiplied);
    image.fill(color);
    return image;
}

TEST(ImageScaling, PhotosThatFitAreKeptAndLargerOnesKeepTheirWholePicture)
{
    const QImage small = filled(800, 600, Qt::red);
    EXPECT_EQ(RQImageTransform::commonScalingAndCropping(small).cacheKey(), small.cacheKey());
    const QImage photo = filled(4032, 3024, Qt::blue);
    const QImage scaled = RQImageTransform::commonScalingAndCropping(photo);
    EXPECT_EQ(scaled.size(), QSize(1136, 852));
    const QImage tall = RQImageTransform::commonScalingAndCropping(filled(1000, 3000, Qt::blue));
    EXPECT_EQ(tall.size(), QSize(379, 1136));
}

TEST(ImageScaling, CroppingBoxAndCentreCrop)
{
    const QImage wide = filled(400, 200, Qt::white);
    EXPECT_EQ(RQImageTransform::calculateNewSizeForCroppingBox(wide, QSizeF(100, 100)), QSizeF(200, 100));
    EXPECT_EQ(RQImageTransform::calculateNewSizeForCroppingBox(filled(200, 400, Qt::white), QSizeF(100, 100)), QSizeF(100, 200));

    // Left half red, right half blue, a green band in the middle quarter.
    QImage picture = filled(400, 200, Qt::red);
    {
        QPainter painter(&picture);
        painter.fillRect(200, 0, 200, 200, Qt::blue);
        painter.fillRect(150, 0, 100, 200, Qt::green);
    }
    const QImage middle = RQImageTransform::cropCenterAndScaleImageToSize(picture, QSizeF(100, 100));
    EXPECT_EQ(middle.size(), QSize(100, 100));
    // Scaled to 200 x 100, the middle 100 spans original x 100..300: red, green, blue.
    EXPECT_EQ(middle.pixelColor(5, 50).rgb(), QColor(Qt::red).rgb());
    EXPECT_EQ(middle.pixelColor(50, 50).rgb(), QColor(Qt::green).rgb());
    EXPECT_EQ(middle.pixelColor(95, 50).rgb(), QColor(Qt::blue).rgb());
    EXPECT_EQ(RQImageTransform::imageFromImage(picture, QRectF(300, 0, 50, 20)).pixelColor(10, 10).rgb(), QColor(Qt::blue).rgb());
}

TEST(ImageShapes, RingAroundARoundPicture)
{
    const QImage ring = RQImageTransform::circleImageWithSmallInsert(filled(100, 100, Qt::blue));
    EXPECT_EQ(ring.size(), QSize(100, 100));
    EXPECT_EQ(qAlpha(ring.pixel(2, 2)), 0);                              // outside the circle
    EXPECT_EQ(ring.pixelColor(50, 4).rgb(), QColor(Qt::white).rgb());    // the ring
    EXPECT_EQ(ring.pixelColor(50, 50).rgb(), QColor(Qt::blue).rgb());    // the picture
    EXPECT_EQ(ring.pixelColor(50, 14).rgb(), QColor(Qt::blue).rgb());
}

TEST(ImageShapes, NotchesCutTheirSide)
{
    const QImage left = RQImageTransform::circleImage(filled(100, 100, Qt::blue));
    EXPECT_EQ(qAlpha(left.pixel(5, 50)), 0);    // inside the left notch
    EXPECT_EQ(qAlpha(left.pixel(95, 50)), 255); // right side kept
    const QImage right = RQImageTransform::cuttingImageRightWithAngle(filled(100, 100, Qt::blue), 30);
    EXPECT_EQ(qAlpha(right.pixel(95, 50)), 0);
    EXPECT_EQ(qAlpha(right.pixel(5, 50)), 255);
}

// The notch is a true arc of radius r tangent to both notch lines: its deepest point on the
// middle row lies r beyond the lines' meeting point P1, along their bisector, less r.
TEST(ImageShapes, TheNotchIsATrueArc)
{
    const double r = 500;
    const double s30 = 0.5, c30 = std::sqrt(3.0) / 2, t30 = 1 / std::sqrt(3.0);
    const double p1x = r - r * c30 + r * s30 * t30;
    // Half the angle between the notch lines at P1 is 60 degrees.
    const double deepest = p1x - r / std::sin(std::numbers::pi / 3) + r;
    const QImage left = RQImageTransform::circleImage(filled(1000, 1000, Qt::blue));
    EXPECT_EQ(qAlpha(left.pixel(int(deepest) - 2, 500)), 0);
    EXPECT_EQ(qAlpha(left.pixel(int(deepest) + 2, 500)), 255);
    // A point of the arc away from the middle row: 20 degrees round from the deepest one.
    const double centreX = p1x - r / std::sin(std::numbers::pi / 3);
    const double angle = 20 * std::numbers::pi / 180;
    const QPointF onArc(centreX + r * std::cos(angle), r - r * std::sin(angle));
    EXPECT_EQ(qAlpha(left.pixel(int(onArc.x()) - 2, int(onArc.y()))), 0);
    EXPECT_EQ(qAlpha(left.pixel(int(onArc.x()) + 3, int(onArc.y()))), 255);

    const QImage right = RQImageTransform::cuttingImageRightWithAngle(filled(1000, 1000, Qt::blue), 30);
    EXPECT_EQ(qAlpha(right.pixel(1000 - int(deepest) + 1, 500)), 0);
    EXPECT_EQ(qAlpha(right.pixel(1000 - int(deepest) - 3, 500)), 255);
}

TEST(ImageColour, ByteFilters)
{
    QImage image = filled(2, 1, Qt::black);
    image.setPixelColor(1, 0, QColor(10, 200, 100));
    const QImage grey = RQImageTransform::grayscaleWithType(image, 4);
    EXPECT_EQ(grey.pixelColor(0, 0), QColor(0, 0, 0));
    EXPECT_EQ(grey.pixelColor(1, 0), QColor(167, 167, 167));
    EXPECT_EQ(grey.pixelColor(1, 0).alpha(), 255);
    EXPECT_EQ(RQImageTransform::grayscaleWithType(image, 3).pixelColor(1, 0), QColor(245, 55, 155));
    EXPECT_EQ(RQImageTransform::grayscaleWithType(image, 2).pixelColor(1, 0), QColor(10, 140, 40));
    const int v = (77 * 10 + 28 * 200 + 151 * 100) >> 8;
    EXPECT_EQ(RQImageTransform::grayscaleWithType(image, 1).pixelColor(1, 0), QColor(v, v, v));
    EXPECT_EQ(RQImageTransform::grayscaleWithType(image, 9).pixelColor(0, 0), QColor(91, 91, 91));
}

TEST(ImageColour, MostColourAndTint)
{
    QImage image = filled(40, 40, Qt::red);
    QPainter(&image).fillRect(0, 0, 20, 20, Qt::blue);
    const auto most = RQImageTransform::mostColor(image);
    ASSERT_TRUE(most.has_value());
    EXPECT_EQ(most->rgba(), QColor(Qt::red).rgba());
    EXPECT_FALSE(RQImageTransform::mostColor(QImage()).has_value());

    QImage shape(10, 10, QImage::Format_ARGB32_Premultiplied);
    shape.fill(Qt::transparent);
    QPainter(&shape).fillRect(0, 0, 5, 10, Qt::white);
    const QImage tinted = RQImageTransform::tintedImageUsingColor(shape, Qt::green);
    EXPECT_EQ(tinted.pixelColor(2, 5).rgb(), QColor(Qt::green).rgb());
    EXPECT_EQ(qAlpha(tinted.pixel(8, 5)), 0);
    EXPECT_EQ(RQImageTransform::grayImage(filled(30, 20, Qt::white)).format(), QImage::Format_Grayscale8);
}

TEST(ImageBlur, BoxSizes)
{
    EXPECT_EQ(RQImageTransform::boxSizeForStrength(2), 21);
    EXPECT_EQ(RQImageTransform::boxSizeForStrength(0.3), 13);
    EXPECT_EQ(RQImageTransform::boxSizeForStrength(0), 1);
    EXPECT_EQ(RQImageTransform::boxSizeForRadius(10, 2), 21);
    EXPECT_EQ(RQImageTransform::boxSizeForRadius(10, 1), 11);
}

TEST(ImageBlur, SpreadsAnEdgeAndKeepsFlatAreas)
{
    QImage image = filled(40, 10, Qt::black);
    QPainter(&image).fillRect(20, 0, 20, 10, Qt::white);
    const QImage blurred = RQImageTransform::blurredImage(image, 0.25); // box 11
    EXPECT_EQ(blurred.pixelColor(0, 5).red(), 0);
    EXPECT_EQ(blurred.pixelColor(39, 5).red(), 255);
    const int edge = blurred.pixelColor(20, 5).red();
    EXPECT_GT(edge, 60);
    EXPECT_LT(edge, 200);
    QImage scaled = image;
    scaled.setDevicePixelRatio(2);
    EXPECT_EQ(RQImageTransform::blurredImageWithRadius(scaled, 2, 0, std::nullopt).pixelColor(19, 5).red(), 0);
    EXPECT_GT(RQImageTransform::blurredImageWithRadius(scaled, 2, 2, std::nullopt).pixelColor(19, 5).red(), 0);
    EXPECT_EQ(RQImageTransform::blurredImageWithRadius(scaled, 2, 1, std::nullopt).devicePixelRatio(), 2);
}

TEST(ImageBorders, TransparentBorderAndRoundedCorners)
{
    const QImage bordered = RQImageTransform::transparentBorderImage(filled(10, 10, Qt::red), 2);
    EXPECT_EQ(bordered.size(), QSize(14, 14));
    EXPECT_EQ(qAlpha(bordered.pixel(0, 0)), 0);
    EXPECT_EQ(bordered.pixelColor(7, 7).rgb(), QColor(Qt::red).rgb());
    const QImage rounded = RQImageTransform::roundedCornerImage(filled(40, 40, Qt::red), 10, 0);
    EXPECT_EQ(qAlpha(rounded.pixel(0, 0)), 0);
    EXPECT_EQ(qAlpha(rounded.pixel(20, 20)), 255);
    QPainterPath plain;
    RQImageTransform::addRoundedRectToPath(plain, QRectF(0, 0, 10, 10), 0, 5);
    EXPECT_TRUE(plain.contains(QPointF(0.2, 0.2)));
    EXPECT_EQ(plain.elementCount(), 5);
}

} // namespace
