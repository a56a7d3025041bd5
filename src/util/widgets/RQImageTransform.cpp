#include "RQImageTransform.h"

#include <QHash>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

double scaleOf(const QImage &image)
{
    return qMax(1.0, image.devicePixelRatio());
}

QSizeF pointsOf(const QImage &image)
{
    return image.deviceIndependentSize();
}

QImage canvas(const QSizeF &points, double scale = 1.0)
{
    QImage result(qMax(1, int(std::lround(points.width() * scale))), qMax(1, int(std::lround(points.height() * scale))),
                  QImage::Format_ARGB32_Premultiplied);
    result.setDevicePixelRatio(scale);
    result.fill(Qt::transparent);
    return result;
}

// The arc of the radius tangent to the line from the path's current point to p1 and to the line
// from p1 to p2, joined to the current point by a straight line (as a drawing context's
// "add arc to point" makes it); a straight line to p1 when the two lines are one.
void addArcToPoint(QPainterPath &path, const QPointF &p1, const QPointF &p2, double radius)
{
    const QPointF towardsStart = path.currentPosition() - p1;
    const QPointF towardsEnd = p2 - p1;
    const double startLength = std::hypot(towardsStart.x(), towardsStart.y());
    const double endLength = std::hypot(towardsEnd.x(), towardsEnd.y());
    if (radius <= 0 || startLength <= 0 || endLength <= 0) {
        path.lineTo(p1);
        return;
    }
    const QPointF u = towardsStart / startLength;
    const QPointF v = towardsEnd / endLength;
    const double angle = std::acos(std::clamp(u.x() * v.x() + u.y() * v.y(), -1.0, 1.0));
    if (angle < 1e-9 || std::numbers::pi - angle < 1e-9) {
        path.lineTo(p1);
        return;
    }
    const double half = angle / 2;
    const QPointF first = p1 + u * (radius / std::tan(half));
    const QPointF last = p1 + v * (radius / std::tan(half));
    QPointF bisector = u + v;
    bisector /= std::hypot(bisector.x(), bisector.y());
    const QPointF centre = p1 + bisector * (radius / std::sin(half));
    // Qt counts angles anticlockwise on the screen, whose y grows downwards.
    const auto angleOf = [&centre](const QPointF &point) {
        return std::atan2(centre.y() - point.y(), point.x() - centre.x()) * 180 / std::numbers::pi;
    };
    const double start = angleOf(first);
    double sweep = angleOf(last) - start;
    if (sweep > 180)
        sweep -= 360;
    else if (sweep < -180)
        sweep += 360;
    path.lineTo(first);
    path.arcTo(QRectF(centre.x() - radius, centre.y() - radius, 2 * radius, 2 * radius), start, sweep);
}

QImage clipped(const QImage &image, const QPainterPath &clip)
{
    QImage result = canvas(pointsOf(image));
    QPainter painter(&result);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.setClipPath(clip);
    painter.drawImage(QRectF(QPointF(0, 0), pointsOf(image)), image);
    return result;
}

QPainterPath circle(double r)
{
    QPainterPath path;
    path.addEllipse(QRectF(0, 0, 2 * r, 2 * r));
    return path;
}

double radians(double degrees)
{
    return degrees * std::numbers::pi / 180.0;
}

} // namespace

QImage RQImageTransform::rescaleImageToSize(const QImage &image, const QSizeF &size)
{
    QImage result = canvas(size);
    QPainter painter(&result);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(QRectF(QPointF(0, 0), size), image);
    return result;
}

QImage RQImageTransform::imageByScalingAndCroppingForSize(const QImage &image, const QSizeF &target)
{
    const QSizeF size = pointsOf(image);
    if (size.width() <= target.width() && size.height() <= target.height())
        return image;
    // Photos keep their whole picture: scaled down until both sides fit the target.
    const double f = qMin(target.width() / size.width(), target.height() / size.height());
    return rescaleImageToSize(image, QSizeF(size.width() * f, size.height() * f));
}

QImage RQImageTransform::commonScalingAndCropping(const QImage &image)
{
    return imageByScalingAndCroppingForSize(image, QSizeF(1136, 1136));
}

QSizeF RQImageTransform::calculateNewSizeForCroppingBox(const QImage &image, const QSizeF &box)
{
    const QSizeF size = pointsOf(image);
    if (size.width() < size.height())
        return QSizeF(box.width(), box.width() * size.height() / size.width());
    return QSizeF(box.height() * size.width() / size.height(), box.height());
}

QImage RQImageTransform::cropImageToRect(const QImage &image, const QRectF &rect)
{
    QImage result = canvas(rect.size());
    QPainter painter(&result);
    painter.drawImage(QRectF(QPointF(-rect.x(), -rect.y()), pointsOf(image)), image);
    return result;
}

QImage RQImageTransform::cropCenterAndScaleImageToSize(const QImage &image, const QSizeF &size)
{
    const QSizeF cover = calculateNewSizeForCroppingBox(image, size);
    const QImage scaled = rescaleImageToSize(image, cover);
    return cropImageToRect(scaled, QRectF((cover.width() - size.width()) / 2, (cover.height() - size.height()) / 2,
                                          size.width(), size.height()));
}

QImage RQImageTransform::imageFromImage(const QImage &image, const QRectF &pixelRect)
{
    QImage part = image.copy(pixelRect.toRect());
    part.setDevicePixelRatio(1.0);
    return part;
}

QImage RQImageTransform::splitImageWithImage(const QImage &image, const QImage &other, const QRectF &rect)
{
    QImage result = canvas(pointsOf(image));
    QPainter painter(&result);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(QRectF(QPointF(0, 0), pointsOf(image)), image);
    painter.drawImage(rect, other);
    return result;
}

QImage RQImageTransform::drawTextToImage(const QImage &image, const QString &text, const QRectF &rect, const QFont &font)
{
    QImage result = canvas(pointsOf(image));
    QPainter painter(&result);
    painter.drawImage(QRectF(QPointF(0, 0), pointsOf(image)), image);
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(rect, Qt::TextWordWrap, text);
    return result;
}

QPainterPath RQImageTransform::leftNotchPath(double r)
{
    const double c30 = std::cos(radians(30)), s30 = std::sin(radians(30)), t30 = std::tan(radians(30));
    const QPointF p1(r - r * c30 + r * s30 * t30, r);
    const QPointF p2(r - r * c30, r + r * s30);
    QPainterPath path;
    path.moveTo(p2);
    // Around the right side from the lower left to the upper left: the circle without its left 60°.
    path.arcTo(QRectF(0, 0, 2 * r, 2 * r), 210, 300);
    addArcToPoint(path, p1, p2, r);
    path.closeSubpath();
    return path;
}

QPainterPath RQImageTransform::rightNotchPath(double r, double angle)
{
    const double ca = std::cos(radians(angle)), sa = std::sin(radians(angle)), ta = std::tan(radians(angle));
    const QPointF p1(r + r * ca - r * sa * ta, r);
    const QPointF p2(r + r * ca, r - r * sa);
    QPainterPath path;
    path.moveTo(p2);
    path.arcTo(QRectF(0, 0, 2 * r, 2 * r), angle, 360 - 2 * angle);
    addArcToPoint(path, p1, p2, r);
    path.closeSubpath();
    return path;
}

QImage RQImageTransform::circleImage(const QImage &image)
{
    return clipped(image, leftNotchPath(pointsOf(image).width() / 2));
}

QImage RQImageTransform::cuttingImageRightWithAngle(const QImage &image, double angle)
{
    return clipped(image, rightNotchPath(pointsOf(image).width() / 2, angle));
}

QImage RQImageTransform::circleImageWithInsert(const QImage &image, double margin)
{
    const double r = pointsOf(image).width() / 2;
    const QImage a = clipped(image, circle(r));
    QImage b = canvas(pointsOf(image));
    {
        QPainter painter(&b);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.fillRect(QRectF(0, 0, 2 * r, 2 * r), Qt::white);
        painter.drawImage(QRectF(margin, margin, 2 * r - 2 * margin, 2 * r - 2 * margin), a);
    }
    return clipped(b, circle(r));
}

QImage RQImageTransform::circleImageWithSmallInsert(const QImage &image)
{
    return circleImageWithInsert(image, 10);
}

bool RQImageTransform::hasAlpha(const QImage &image)
{
    return image.hasAlphaChannel();
}

QImage RQImageTransform::imageWithAlpha(const QImage &image)
{
    if (hasAlpha(image))
        return image;
    QImage copy = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    copy.setDevicePixelRatio(image.devicePixelRatio());
    return copy;
}

QImage RQImageTransform::newBorderMask(double border, const QSize &size)
{
    QImage mask(size, QImage::Format_Grayscale8);
    mask.fill(0);
    QPainter painter(&mask);
    painter.fillRect(QRectF(border, border, size.width() - 2 * border, size.height() - 2 * border), Qt::white);
    return mask;
}

QImage RQImageTransform::transparentBorderImage(const QImage &image, double border)
{
    const double s = scaleOf(image);
    const QImage source = imageWithAlpha(image);
    const int B = int(border * s);
    QImage result(source.width() + 2 * B, source.height() + 2 * B, QImage::Format_ARGB32_Premultiplied);
    result.fill(Qt::transparent);
    QPainter painter(&result);
    painter.drawImage(QPoint(B, B), source);
    painter.end();
    result.setDevicePixelRatio(image.devicePixelRatio());
    return result;
}

QImage RQImageTransform::roundedCornerImage(const QImage &image, double cornerSize, double borderSize)
{
    const double s = scaleOf(image);
    const QImage source = imageWithAlpha(image);
    const double B = borderSize * s;
    QImage result(source.size(), QImage::Format_ARGB32_Premultiplied);
    result.fill(Qt::transparent);
    QPainterPath path;
    addRoundedRectToPath(path, QRectF(B, B, source.width() - 2 * B, source.height() - 2 * B), cornerSize * s, cornerSize * s);
    QPainter painter(&result);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setClipPath(path);
    painter.drawImage(QPoint(0, 0), source);
    painter.end();
    result.setDevicePixelRatio(image.devicePixelRatio());
    return result;
}

void RQImageTransform::addRoundedRectToPath(QPainterPath &path, const QRectF &rect, double ovalWidth, double ovalHeight)
{
    if (ovalWidth == 0 || ovalHeight == 0) {
        path.addRect(rect);
        return;
    }
    path.addRoundedRect(rect, ovalWidth, ovalHeight);
}

QImage RQImageTransform::tintedImageUsingColor(const QImage &image, const QColor &color)
{
    QImage result = canvas(pointsOf(image), image.devicePixelRatio());
    QPainter painter(&result);
    painter.drawImage(QRectF(QPointF(0, 0), pointsOf(image)), image);
    painter.setCompositionMode(QPainter::CompositionMode_SourceAtop);
    painter.fillRect(QRectF(QPointF(0, 0), pointsOf(image)), color);
    return result;
}

QImage RQImageTransform::highlightedImage(const QImage &image)
{
    QColor shade(0, 0, 0);
    shade.setAlphaF(0.3f);
    return tintedImageUsingColor(image, shade);
}

QImage RQImageTransform::grayImage(const QImage &image)
{
    const QSizeF points = pointsOf(image);
    const int w = int(points.width()), h = int(points.height());
    if (w <= 0 || h <= 0)
        return QImage();
    QImage gray(w, h, QImage::Format_Grayscale8);
    gray.fill(0);
    QPainter painter(&gray);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(QRectF(0, 0, w, h), image);
    return gray;
}

QImage RQImageTransform::grayscaleWithType(const QImage &image, int type)
{
    QImage bytes = image.convertToFormat(QImage::Format_RGBA8888);
    for (int y = 0; y < bytes.height(); ++y) {
        uchar *row = bytes.scanLine(y);
        for (int x = 0; x < bytes.width(); ++x) {
            uchar *p = row + 4 * x;
            switch (type) {
            case 1: {
                const uchar v = uchar((77 * p[0] + 28 * p[1] + 151 * p[2]) >> 8);
                p[0] = p[1] = p[2] = v;
                break;
            }
            case 2:
                p[1] = uchar(p[1] * 0.7);
                p[2] = uchar(p[2] * 0.4);
                break;
            case 3:
                p[0] = 255 - p[0];
                p[1] = 255 - p[1];
                p[2] = 255 - p[2];
                break;
            case 4:
                if (p[0] + p[1] + p[2] != 0)
                    p[0] = p[1] = p[2] = 167;
                break;
            default:
                p[0] = p[1] = p[2] = 91;
                break;
            }
        }
    }
    bytes.setDevicePixelRatio(image.devicePixelRatio());
    return bytes;
}

std::optional<QColor> RQImageTransform::mostColor(const QImage &image)
{
    if (image.isNull())
        return std::nullopt;
    QImage small(50, 50, QImage::Format_RGBA8888_Premultiplied);
    small.fill(Qt::transparent);
    {
        QPainter painter(&small);
        painter.drawImage(QRectF(0, 0, 50, 50), image);
    }
    QHash<quint32, int> counts;
    QList<quint32> order;
    for (int y = 0; y < 50; ++y) {
        const uchar *row = small.constScanLine(y);
        for (int x = 0; x < 50; ++x) {
            const uchar *p = row + 4 * x;
            const quint32 key = quint32(p[0]) << 24 | quint32(p[1]) << 16 | quint32(p[2]) << 8 | p[3];
            if (counts[key]++ == 0)
                order.append(key);
        }
    }
    quint32 best = order.first();
    for (quint32 key : order) {
        if (counts.value(key) >= counts.value(best))
            best = key;
    }
    return QColor(int(best >> 24), int((best >> 16) & 0xFF), int((best >> 8) & 0xFF), int(best & 0xFF));
}

int RQImageTransform::boxSizeForStrength(double strength)
{
    if (strength < 0 || strength > 1)
        strength = 0.5;
    const int n = int(strength * 40);
    return n - (n % 2) + 1;
}

int RQImageTransform::boxSizeForRadius(double radius, double scale)
{
    int n = int(radius * scale);
    if (n % 2 == 0)
        ++n;
    return n;
}

QImage RQImageTransform::boxBlur(const QImage &image, int boxSize)
{
    QImage src = image.convertToFormat(QImage::Format_RGBA8888_Premultiplied);
    if (boxSize <= 1 || src.isNull())
        return src;
    const int w = src.width(), h = src.height(), half = boxSize / 2;
    QImage tmp(src.size(), src.format());
    QImage dst(src.size(), src.format());
    // Horizontal then vertical running sums; pixels beyond the edge repeat the edge pixel.
    for (int y = 0; y < h; ++y) {
        const uchar *in = src.constScanLine(y);
        uchar *out = tmp.scanLine(y);
        for (int c = 0; c < 4; ++c) {
            int sum = 0;
            for (int k = -half; k <= half; ++k)
                sum += in[4 * qBound(0, k, w - 1) + c];
            for (int x = 0; x < w; ++x) {
                out[4 * x + c] = uchar(sum / boxSize);
                sum += in[4 * qBound(0, x + half + 1, w - 1) + c] - in[4 * qBound(0, x - half, w - 1) + c];
            }
        }
    }
    for (int x = 0; x < w; ++x) {
        for (int c = 0; c < 4; ++c) {
            int sum = 0;
            for (int k = -half; k <= half; ++k)
                sum += tmp.constScanLine(qBound(0, k, h - 1))[4 * x + c];
            for (int y = 0; y < h; ++y) {
                dst.scanLine(y)[4 * x + c] = uchar(sum / boxSize);
                sum += tmp.constScanLine(qBound(0, y + half + 1, h - 1))[4 * x + c]
                     - tmp.constScanLine(qBound(0, y - half, h - 1))[4 * x + c];
            }
        }
    }
    return dst;
}

QImage RQImageTransform::blurredImage(const QImage &image, double strength)
{
    if (image.isNull())
        return image;
    const int n = boxSizeForStrength(strength);
    QImage result = boxBlur(boxBlur(image, n), n).convertToFormat(QImage::Format_RGBX8888);
    result.setDevicePixelRatio(1.0);
    return result;
}

QImage RQImageTransform::blurredImageWithRadius(const QImage &image, double radius, int iterations,
                                                const std::optional<QColor> &tintColor)
{
    const QSizeF points = pointsOf(image);
    if (std::floor(points.width()) * std::floor(points.height()) <= 0)
        return image;
    const int n = boxSizeForRadius(radius, image.devicePixelRatio());
    QImage result = image.convertToFormat(QImage::Format_RGBA8888_Premultiplied);
    for (int i = 0; i < iterations; ++i)
        result = boxBlur(result, n);
    if (tintColor && tintColor->alpha() > 0) {
        QColor tint = *tintColor;
        tint.setAlphaF(0.25f);
        QPainter painter(&result);
        painter.setCompositionMode(QPainter::CompositionMode_Plus);
        painter.fillRect(result.rect(), tint);
    }
    result.setDevicePixelRatio(image.devicePixelRatio());
    return result;
}
