#include "BaseImageView.h"

#include <QFile>
#include <QHash>
#include <QPainter>
#include <QPixmap>
#include <QPixmapCache>
#include <QSvgRenderer>

namespace {

// The icon of a name read once (null: no such icon, or not a picture). Icons are resources of
// the application: they do not change while it runs. Views live on the GUI thread only.
std::shared_ptr<QSvgRenderer> sharedIconRenderer(const QString &name)
{
    static auto *icons = new QHash<QString, std::shared_ptr<QSvgRenderer>>();
    if (const auto found = icons->constFind(name); found != icons->constEnd())
        return found.value();
    std::shared_ptr<QSvgRenderer> renderer;
    if (BaseImageView::imageExists(name)) {
        renderer = std::make_shared<QSvgRenderer>(BaseImageView::resourcePath(name));
        if (!renderer->isValid())
            renderer.reset();
    }
    icons->insert(name, renderer);
    return renderer;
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
    m_renderer = name.isEmpty() ? nullptr : sharedIconRenderer(name);
    update();
}

bool BaseImageView::hasImage() const
{
    return m_renderer != nullptr;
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
    if (!m_renderer)
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setOpacity(m_alpha);
    QRectF target = rect();
    if (m_contentMode == AspectFit) {
        QSizeF size = m_renderer->defaultSize();
        size.scale(target.size(), Qt::KeepAspectRatio);
        target = QRectF(QPointF(0, 0), size);
        target.moveCenter(QRectF(rect()).center());
    }
    if (m_rotation != 0) {
        const QPointF centre = QRectF(rect()).center();
        painter.translate(centre);
        painter.rotate(m_rotation);
        painter.translate(-centre);
    }
    if (m_rotation != 0 || m_renderer->animated()) {
        m_renderer->render(&painter, target);
        return;
    }
    // Drawn once per name and size into a picture at the device's pixel ratio, then copied: the
    // same icons are painted on every row and every frame.
    const qreal ratio = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
    const QSize pixels = (target.size() * ratio).toSize();
    if (pixels.isEmpty())
        return;
    const QString key = QStringLiteral("tvx-icon:%1:%2x%3").arg(m_imageName).arg(pixels.width()).arg(pixels.height());
    QPixmap picture;
    if (!QPixmapCache::find(key, &picture)) {
        picture = QPixmap(pixels);
        picture.fill(Qt::transparent);
        QPainter drawing(&picture);
        drawing.setRenderHint(QPainter::Antialiasing);
        m_renderer->render(&drawing, QRectF(QPointF(0, 0), QSizeF(pixels)));
        drawing.end();
        QPixmapCache::insert(key, picture);
    }
    picture.setDevicePixelRatio(ratio);
    painter.drawPixmap(target, picture, QRectF(QPointF(0, 0), QSizeF(pixels)));
}

#include "moc_BaseImageView.cpp"
