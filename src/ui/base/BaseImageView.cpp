#include "BaseImageView.h"

#include "RQRenderedIconCache.h"

#include <QFile>
#include <QHash>
#include <QPainter>
#include <QPixmap>
#include <QPixmapCache>
#include <QSvgRenderer>

// An icon's SVG, read once, and its renderer, made when a picture of it is first drawn: a view
// whose picture is kept (RQRenderedIconCache) never parses the SVG.
struct BaseImageView::Icon
{
    QByteArray svg;
    bool animated = false;
    bool rendererMade = false;
    std::unique_ptr<QSvgRenderer> renderer; // null until made, or when the SVG does not parse

    QSvgRenderer *validRenderer()
    {
        if (!rendererMade) {
            rendererMade = true;
            renderer = std::make_unique<QSvgRenderer>(svg);
            if (!renderer->isValid())
                renderer.reset();
        }
        return renderer.get();
    }
};

namespace {

// The icon of a name read once (null: no such icon). Icons are resources of the application:
// they do not change while it runs. Views live on the GUI thread only.
std::shared_ptr<BaseImageView::Icon> sharedIcon(const QString &name)
{
    static auto *icons = new QHash<QString, std::shared_ptr<BaseImageView::Icon>>();
    if (const auto found = icons->constFind(name); found != icons->constEnd())
        return found.value();
    std::shared_ptr<BaseImageView::Icon> icon;
    QFile file(BaseImageView::resourcePath(name));
    if (!name.isEmpty() && file.open(QIODevice::ReadOnly)) {
        icon = std::make_shared<BaseImageView::Icon>();
        icon->svg = file.readAll();
        // Qt Svg animates these elements; such an icon is drawn afresh each frame.
        icon->animated = icon->svg.contains("<animate");
        if (icon->svg.isEmpty())
            icon.reset();
    }
    icons->insert(name, icon);
    return icon;
}

// Where a picture of the default size goes within the bounds in the mode.
QRectF fitted(const QRectF &bounds, const QSizeF &defaultSize, BaseImageView::ContentMode mode)
{
    if (mode != BaseImageView::AspectFit)
        return bounds;
    QSizeF size = defaultSize;
    size.scale(bounds.size(), Qt::KeepAspectRatio);
    QRectF target(QPointF(0, 0), size);
    target.moveCenter(bounds.center());
    return target;
}

} // namespace

BaseImageView::BaseImageView(QWidget *parent) : QWidget(parent)
{
}

QString BaseImageView::resourcePath(const QString &name)
{
    return QStringLiteral(":/icons/%1.svg").arg(name);
}

bool BaseImageView::imageExists(const QString &name)
{
    return !name.isEmpty() && QFile::exists(resourcePath(name));
}

void BaseImageView::setImageName(const QString &name)
{
    if (name == m_imageName)
        return;
    m_imageName = name;
    m_icon = name.isEmpty() ? nullptr : sharedIcon(name);
    update();
}

bool BaseImageView::hasImage() const
{
    // Parses the SVG when asked (nothing on the way to a frame asks).
    return m_icon && m_icon->validRenderer();
}

void BaseImageView::setContentMode(ContentMode mode)
{
    m_contentMode = mode;
    update();
}

void BaseImageView::setRotation(qreal degrees)
{
    m_rotation = degrees;
    update();
}

void BaseImageView::setAlpha(qreal alpha)
{
    m_alpha = alpha;
    update();
}

void BaseImageView::paintEvent(QPaintEvent *)
{
    if (!m_icon)
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setOpacity(m_alpha);
    if (m_rotation != 0 || m_icon->animated) {
        QSvgRenderer *renderer = m_icon->validRenderer();
        if (!renderer)
            return;
        const QPointF centre = QRectF(rect()).center();
        painter.translate(centre);
        painter.rotate(m_rotation);
        painter.translate(-centre);
        renderer->render(&painter, fitted(rect(), renderer->defaultSize(), m_contentMode));
        return;
    }
    // The view's whole picture, drawn once per name, size and fit at the device's pixel ratio and
    // then copied: the same icons are painted on every row and every frame. It is kept in the
    // cache folder too, so a later launch shows it without drawing.
    const qreal ratio = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
    const QSize pixels = (QSizeF(size()) * ratio).toSize();
    if (pixels.isEmpty())
        return;
    const QString fit = m_contentMode == AspectFit ? QStringLiteral("fit") : QStringLiteral("fill");
    const QString key = QStringLiteral("tvx-icon:%1:%2x%3:%4").arg(m_imageName).arg(pixels.width()).arg(pixels.height()).arg(fit);
    QPixmap picture;
    if (!QPixmapCache::find(key, &picture)) {
        const QByteArray drawing = QStringLiteral("view %1x%2 %3").arg(pixels.width()).arg(pixels.height()).arg(fit).toLatin1();
        Icon *icon = m_icon.get();
        const ContentMode mode = m_contentMode;
        const QImage image = RQRenderedIconCache::keptOrDrawn(icon->svg, ratio, drawing, [icon, mode, pixels, ratio] {
            QSvgRenderer *renderer = icon->validRenderer();
            if (!renderer)
                return QImage();
            QImage drawn(pixels, QImage::Format_ARGB32_Premultiplied);
            drawn.fill(Qt::transparent);
            QPainter drawer(&drawn);
            drawer.setRenderHint(QPainter::Antialiasing);
            renderer->render(&drawer, fitted(QRectF(QPointF(0, 0), QSizeF(pixels)), renderer->defaultSize(), mode));
            drawer.end();
            drawn.setDevicePixelRatio(ratio);
            return drawn;
        });
        if (image.isNull())
            return;
        picture = QPixmap::fromImage(image);
        QPixmapCache::insert(key, picture);
    }
    picture.setDevicePixelRatio(ratio);
    painter.drawPixmap(QRectF(rect()), picture, QRectF(QPointF(0, 0), QSizeF(pixels)));
}

#include "moc_BaseImageView.cpp"
