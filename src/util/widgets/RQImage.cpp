#include "RQImage.h"

#include "RQDateFormatter.h"
#include "RQFileManager.h"

#include "RQColor.h"
#include "RQFont.h"
#include "RQQRCodeEngine.h"
#include "RQQRCodeModule.h"
#include "RQRenderedIconCache.h"
#include "RQScreen.h"
#include "RQStringSize.h"

#include <QApplication>
#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QPainter>
#include <QPixmapCache>
#include <QStandardPaths>
#include <QSvgRenderer>
#include <QWidget>
#include <algorithm>
#include <cmath>

namespace {

QImage newImage(const QSizeF &points, double scale, QImage::Format format = QImage::Format_ARGB32_Premultiplied)
{
    const QSize pixels(qMax(1, int(std::ceil(points.width() * scale - 1e-9))), qMax(1, int(std::ceil(points.height() * scale - 1e-9))));
    QImage image(pixels, format);
    image.setDevicePixelRatio(scale);
    image.fill(Qt::transparent);
    return image;
}

QWidget *applicationWindow()
{
    if (QWidget *active = QApplication::activeWindow())
        return active;
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (widget->isVisible() && widget->isWindow())
            return widget;
    }
    return nullptr;
}

} // namespace

QImage RQImage::imageNamed(const QString &name)
{
    if (name.isEmpty())
        return QImage();
    QFile file(QStringLiteral(":/icons/%1.svg").arg(name));
    if (!file.open(QIODevice::ReadOnly)) {
        // A picture rather than a drawing; the reader takes "@2x" as its pixel ratio.
        for (const QString &picture : {QStringLiteral(":/icons/%1@2x.png"), QStringLiteral(":/icons/%1.png")}) {
            const QString path = picture.arg(name);
            if (QFile::exists(path))
                return QImage(path);
        }
        return QImage();
    }
    const QByteArray svg = file.readAll();
    const double scale = RQScreen::mainScreenScale();
    return RQRenderedIconCache::keptOrDrawn(svg, scale, QByteArray(), [&svg, scale] {
        QSvgRenderer renderer(svg);
        if (!renderer.isValid())
            return QImage();
        const QSizeF size = renderer.viewBoxF().size().isEmpty() ? QSizeF(renderer.defaultSize()) : renderer.viewBoxF().size();
        QImage image = newImage(size, scale);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        renderer.render(&painter, QRectF(QPointF(0, 0), size));
        painter.end();
        return image;
    });
}

QPixmap RQImage::pixmapNamed(const QString &name)
{
    if (name.isEmpty())
        return QPixmap();
    const QString key = QStringLiteral("tvx-icon:%1@%2").arg(name).arg(RQScreen::mainScreenScale());
    QPixmap pixmap;
    if (QPixmapCache::find(key, &pixmap))
        return pixmap;
    pixmap = QPixmap::fromImage(imageNamed(name));
    if (!pixmap.isNull())
        QPixmapCache::insert(key, pixmap);
    return pixmap;
}

QImage RQImage::imageWithColor(const QColor &color)
{
    return imageFromColor(color, QSizeF(1, 1));
}

QImage RQImage::imageFromColor(const QColor &color, const QSizeF &size)
{
    QImage image = newImage(size, 1.0);
    image.fill(color);
    return image;
}

QImage RQImage::clearImageWithSize(const QSizeF &size)
{
    return newImage(size, RQScreen::mainScreenScale());
}

QImage RQImage::imageForResourcePath(const QString &name, const QString &type, const QString &bundle)
{
    const QString file = QDir(bundle).filePath(type.isEmpty() ? name : name + QLatin1Char('.') + type);
    if (!QFile::exists(file))
        return QImage();
    return QImage(file);
}

RQStretchableImage RQImage::resizableImage(const QString &name)
{
    const QImage image = imageNamed(name);
    const QSizeF size = image.deviceIndependentSize();
    return RQStretchableImage(image, RQEdgeInsets{size.height() / 2, size.width() / 2, size.height() / 2, size.width() / 2});
}

const QStringList &RQImage::avatarPalette()
{
    static const QStringList palette = QStringLiteral("9dce5e,fa8d66,f6a853,f7c04c,6c9cda,f59066,ec7426,6b9cdf,9bcd5e,fbbd4e").split(QLatin1Char(','));
    return palette;
}

QColor RQImage::avatarColorForText(const QString &text)
{
    const QByteArray md5 = QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Md5).toHex();
    const int code = md5.isEmpty() ? 0 : int(uchar(md5.back()));
    return RQColor::colorFromHexCode(avatarPalette().at(code % 10));
}

QImage RQImage::imageWithString(const QString &text, double width, const std::optional<QColor> &color)
{
    const double side = color ? width : 3 * width;
    const QColor fill = color ? *color : avatarColorForText(text);
    const QString shown = text.size() <= 2 ? text : text.right(2);

    QImage image = newImage(QSizeF(side, side), 1.0);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.fillRect(QRectF(0, 0, side, side), fill);
    const QFont font = RQFont::boldSystemFontOfSize(side / 3);
    const QSizeF textSize = RQStringSize::sizeWithFont(shown, font, RQLineBreakMode::WordWrapping);
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(QRectF((side - textSize.width()) / 2, (side - textSize.height()) / 2, textSize.width(), textSize.height()),
                     Qt::AlignCenter | Qt::TextDontClip, shown);
    return image;
}

QImage RQImage::imageWithString(const QString &text, double width)
{
    return imageWithString(text, width, std::nullopt);
}

QImage RQImage::imageWithString(const QString &text)
{
    return imageWithString(text, 180);
}

QImage RQImage::grayImageWithString(const QString &text, double width)
{
    return imageWithString(text, 3 * width, RQColor::grayColor());
}

QImage RQImage::drawLineImage(const QSizeF &size, const QColor &color, int lineWidth, bool horizontal)
{
    QImage image = newImage(size, 1.0);
    QPainter painter(&image);
    QPen pen(color, lineWidth, Qt::CustomDashLine, Qt::FlatCap);
    // Qt's dash pattern counts in line widths; the line draws 5 points, then leaves 5 blank.
    const double unit = qMax(1, lineWidth);
    pen.setDashPattern({5.0 / unit, 5.0 / unit});
    pen.setDashOffset(0);
    painter.setPen(pen);
    painter.drawLine(QPointF(0, 0), horizontal ? QPointF(size.width(), 0) : QPointF(0, size.height()));
    return image;
}

QImage RQImage::qrcodeModules(const QString &text)
{
    // A missing module draws no code, as text that cannot be encoded; the loader has said why.
    RQQRCodeEngine *engine = RQQRCodeModule::engine();
    const QImage symbol = engine ? engine->encodeSymbol(text.toUtf8(), 1, RQQRCodeEngine::Input::Data) : QImage();
    if (symbol.isNull())
        return QImage();
    // Two modules of quiet zone around the symbol, as the generator filter leaves it.
    constexpr int kQuiet = 2;
    const int extent = symbol.width() + 2 * kQuiet;
    QImage modules(extent, extent, QImage::Format_Grayscale8);
    modules.fill(255);
    const QImage grey = symbol.convertToFormat(QImage::Format_Grayscale8);
    for (int y = 0; y < grey.height(); ++y)
        std::copy_n(grey.constScanLine(y), grey.width(), modules.scanLine(y + kQuiet) + kQuiet);
    return modules;
}

QImage RQImage::qrcodeSymbolOfString(const QString &text, int errorCorrection)
{
    RQQRCodeEngine *engine = RQQRCodeModule::engine();
    return engine ? engine->encodeSymbol(text.toUtf8(), errorCorrection, RQQRCodeEngine::Input::Text) : QImage();
}

QImage RQImage::qrcodeSymbolOfData(const QByteArray &bytes, int errorCorrection)
{
    RQQRCodeEngine *engine = RQQRCodeModule::engine();
    return engine ? engine->encodeSymbol(bytes, errorCorrection, RQQRCodeEngine::Input::Data) : QImage();
}

QImage RQImage::imageNonInterpolated(const QImage &modules, const QSizeF &size)
{
    if (modules.isNull() || modules.width() == 0 || modules.height() == 0)
        return QImage();
    const double f = qMin(size.width() / modules.width(), size.height() / modules.height());
    const int w = int(modules.width() * f);
    const int h = int(modules.height() * f);
    if (w <= 0 || h <= 0)
        return QImage();
    QImage result(w, h, QImage::Format_Grayscale8);
    result.fill(255);
    QPainter painter(&result);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.scale(f, f);
    painter.drawImage(QPointF(0, 0), modules);
    painter.end();
    return result;
}

QImage RQImage::qrcodeWithString(const QString &text, const QSizeF &size)
{
    return imageNonInterpolated(qrcodeModules(text), size);
}

QImage RQImage::convertViewToImage()
{
    QWidget *window = applicationWindow();
    return window ? convertViewToImage(window) : QImage();
}

QImage RQImage::convertViewToImage(QWidget *view)
{
    if (!view)
        return QImage();
    const double scale = RQScreen::mainScreenScale();
    QImage image = newImage(QSizeF(view->size()), scale, QImage::Format_RGB32);
    image.fill(view->palette().color(view->backgroundRole()));
    view->render(&image, QPoint(), QRegion(), QWidget::DrawWindowBackground | QWidget::DrawChildren);
    return image;
}

QImage RQImage::screenshot()
{
    const QRectF screen = RQScreen::mainScreenBounds();
    QImage image = newImage(screen.size(), RQScreen::mainScreenScale());
    QPainter painter(&image);
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (!window->isVisible())
            continue;
        painter.save();
        painter.translate(window->pos());
        window->render(&painter, QPoint(), QRegion(), QWidget::DrawWindowBackground | QWidget::DrawChildren);
        painter.restore();
    }
    return image;
}

QImage RQImage::imageFromView(QWidget *view)
{
    if (!view)
        return QImage();
    QImage image = newImage(QSizeF(view->size()), 1.0);
    view->render(&image, QPoint(), QRegion(), QWidget::DrawWindowBackground | QWidget::DrawChildren);
    return image;
}

QImage RQImage::imageFromView(QWidget *view, const QRectF &rect)
{
    if (!view)
        return QImage();
    QImage image = newImage(QSizeF(view->size()), 1.0);
    view->render(&image, QPoint(), QRegion(rect.toAlignedRect()), QWidget::DrawWindowBackground | QWidget::DrawChildren);
    return image;
}

void RQImage::fullScreenshots()
{
    QWidget *window = applicationWindow();
    if (!window)
        return;
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    QDir().mkpath(folder);
    const QString name = RQDateFormatter::format(QDateTime::currentDateTime(), QStringLiteral("yyyyMMddHHmmssSSS")) + QStringLiteral(".png");
    imageFromView(window).save(QDir(folder).filePath(name));
}

QString RQImage::writeToDocumentDir(const QImage &image)
{
    // The application's own documents folder, never the user's shared one.
    const QString folder = RQFileManager::documentURL().toLocalFile();
    const QString path = QDir(folder).filePath(RQDateFormatter::format(QDateTime::currentDateTime(), QStringLiteral("yyyyMMddHHmmssSSS")) + QStringLiteral(".jpg"));
    // Whole or not at all: a write cut short leaves no half picture under the name.
    QSaveFile file(path);
    if (file.open(QIODevice::WriteOnly) && image.save(&file, "JPEG", 30))
        file.commit();
    return path;
}
