#pragma once

#include "RQStretchableImage.h"

#include <QColor>
#include <QImage>
#include <QPixmap>
#include <QSizeF>
#include <QString>
#include <optional>

class QWidget;

// Images made without a source image: named icons, plain colours, text avatars, a dashed line,
// QR codes; snapshots of views and windows; saving an image. An image's device pixel ratio is
// its scale (pixels per point).
class RQImage
{
public:
    // The application's icon of that name (":/icons/<name>.svg", drawn at its own size in points)
    // rendered at the main screen's scale, else its picture (":/icons/<name>@2x.png" at two pixels
    // a point, or ":/icons/<name>.png"); a null image when there is neither.
    static QImage imageNamed(const QString &name);
    // The same as a pixmap, cached.
    static QPixmap pixmapNamed(const QString &name);

    // A 1 by 1 point image of the colour.
    static QImage imageWithColor(const QColor &color);
    static QImage imageFromColor(const QColor &color, const QSizeF &size);
    // Fully transparent, at the main screen's scale.
    static QImage clearImageWithSize(const QSizeF &size);
    // The file "<name>.<type>" of a folder (a resource folder ":/..." too), read afresh; null
    // when there is no such file.
    static QImage imageForResourcePath(const QString &name, const QString &type, const QString &bundle);
    // The named icon stretchable from its middle (cap insets half its height and width).
    static RQStretchableImage resizableImage(const QString &name);
    // No image.
    static QImage imageWithText() { return QImage(); }

    // Text avatar: the last two characters of the text, white and bold on a square. Without a
    // colour the square is 3 x width and takes a palette colour chosen by the text's MD5.
    static QImage imageWithString(const QString &text, double width, const std::optional<QColor> &color);
    static QImage imageWithString(const QString &text, double width);
    static QImage imageWithString(const QString &text);
    static QImage grayImageWithString(const QString &text, double width);
    // The palette colour the avatar of a text takes.
    static QColor avatarColorForText(const QString &text);

    // One dashed line (5 on, 5 off, butt caps) along the top edge (horizontal) or the left edge.
    static QImage drawLineImage(const QSizeF &size, const QColor &color, int lineWidth, bool horizontal);
    // A QR code of the UTF-8 text (error correction M), its modules scaled by a whole-pixel
    // free factor to fit the size, kept sharp. Null when the text cannot be encoded.
    static QImage qrcodeWithString(const QString &text, const QSizeF &size);
    // One pixel per module, quiet zone included: the code's extent.
    static QImage qrcodeModules(const QString &text);
    // The bare symbol, one pixel per module and no quiet zone (dark 0, light 255), of the text's
    // UTF-8 in 8-bit mode, case kept, or of the bytes as one 8-bit segment, at the smallest
    // version that holds it. Error correction: 0 L, 1 M, 2 Q, 3 H. Null when it does not fit.
    static QImage qrcodeSymbolOfString(const QString &text, int errorCorrection);
    static QImage qrcodeSymbolOfData(const QByteArray &bytes, int errorCorrection);
    // The module image scaled by min(width / extent width, height / extent height) without
    // interpolation, as an 8-bit grey image of scale 1.
    static QImage imageNonInterpolated(const QImage &modules, const QSizeF &size);

    // The top-level window the application shows (active, else the first visible one), opaque,
    // at the main screen's scale.
    static QImage convertViewToImage();
    // The view's bounds, opaque, at the main screen's scale.
    static QImage convertViewToImage(QWidget *view);
    // Every visible top-level window at its place on the main screen, at the main screen's scale.
    static QImage screenshot();
    // The view at scale 1; with a rectangle, only that part is drawn.
    static QImage imageFromView(QWidget *view);
    static QImage imageFromView(QWidget *view, const QRectF &rect);
    // Saves a snapshot of the application's window into the pictures folder.
    static void fullScreenshots();
    // Writes the image as JPEG (quality 0.3) into the application's documents folder, named by
    // the current time "yyyyMMddHHmmssSSS.jpg"; failures are not reported. Answers the path.
    static QString writeToDocumentDir(const QImage &image);

    // The ten avatar colours, in order.
    static const QStringList &avatarPalette();
};
