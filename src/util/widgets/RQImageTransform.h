#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPainterPath>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <optional>

// New images derived from an image (its device pixel ratio is its scale): scaling and cropping
// (also the standard scaling of photos before upload), circles with a notch or a white ring,
// borders and rounded corners, tints, grey and byte filters, box blurs and the most frequent
// colour. The source image is never changed.
class RQImageTransform
{
public:
    // The image drawn into the whole size (scale 1).
    static QImage rescaleImageToSize(const QImage &image, const QSizeF &size);
    // The image itself when it fits the target; otherwise scaled down to fit it, proportions kept.
    static QImage imageByScalingAndCroppingForSize(const QImage &image, const QSizeF &target);
    // The scaling of photos before upload: 1136 by 1136.
    static QImage commonScalingAndCropping(const QImage &image);
    // The size that covers the box with the image's proportions.
    static QSizeF calculateNewSizeForCroppingBox(const QImage &image, const QSizeF &box);
    // The part of the image inside the rectangle (points).
    static QImage cropImageToRect(const QImage &image, const QRectF &rect);
    // Rescaled to cover the size, then the middle cut out.
    static QImage cropCenterAndScaleImageToSize(const QImage &image, const QSizeF &size);
    // The part of the image's pixels inside the rectangle (pixels), scale 1.
    static QImage imageFromImage(const QImage &image, const QRectF &pixelRect);
    // The image with another image drawn into the rectangle.
    static QImage splitImageWithImage(const QImage &image, const QImage &other, const QRectF &rect);
    // The image with the text drawn over it into the rectangle.
    static QImage drawTextToImage(const QImage &image, const QString &text, const QRectF &rect, const QFont &font);

    // Round with a rounded notch on the left side.
    static QImage circleImage(const QImage &image);
    // Round with a rounded notch of half-angle a (degrees) on the right side.
    static QImage cuttingImageRightWithAngle(const QImage &image, double angle);
    // Round, the picture inset by the margin on a white disc.
    static QImage circleImageWithInsert(const QImage &image, double margin);
    static QImage circleImageWithSmallInsert(const QImage &image);
    static QPainterPath leftNotchPath(double r);
    static QPainterPath rightNotchPath(double r, double angle);

    static bool hasAlpha(const QImage &image);
    // The image itself when it has alpha, else a copy with alpha of the same pixel size.
    static QImage imageWithAlpha(const QImage &image);
    // Grey mask: black with a white rectangle inset by the border.
    static QImage newBorderMask(double border, const QSize &size);
    // A transparent border of b points around the image.
    static QImage transparentBorderImage(const QImage &image, double border);
    static QImage roundedCornerImage(const QImage &image, double cornerSize, double borderSize);
    // A plain rectangle for a zero oval; otherwise the rectangle with elliptic corners.
    static void addRoundedRectToPath(QPainterPath &path, const QRectF &rect, double ovalWidth, double ovalHeight);

    // The colour laid only over the image's opaque parts.
    static QImage tintedImageUsingColor(const QImage &image, const QColor &color);
    static QImage highlightedImage(const QImage &image);
    // 8-bit grey without alpha at the image's point size (scale 1); null when it cannot be made.
    static QImage grayImage(const QImage &image);
    // Byte filter over (b0, b1, b2) = (red, green, blue); the fourth byte is kept.
    static QImage grayscaleWithType(const QImage &image, int type);
    // The most frequent colour of the image drawn at 50 by 50; none for an empty image.
    static std::optional<QColor> mostColor(const QImage &image);
    // Two box passes of size (strength x 40, odd); strength outside 0..1 counts as 0.5.
    static QImage blurredImage(const QImage &image, double strength);
    // `iterations` box passes of size radius x scale (odd), optionally tinted.
    static QImage blurredImageWithRadius(const QImage &image, double radius, int iterations,
                                         const std::optional<QColor> &tintColor);
    static int boxSizeForStrength(double strength);
    static int boxSizeForRadius(double radius, double scale);
    // One box-convolution pass with edge extension over 4-byte pixels.
    static QImage boxBlur(const QImage &image, int boxSize);
};
