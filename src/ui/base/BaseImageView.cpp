#include "BaseImageView.h"

#include <QFile>
#include <QPainter>
#include <QSvgRenderer>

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
    delete m_renderer;
    m_renderer = nullptr;
    if (imageExists(name)) {
        m_renderer = new QSvgRenderer(resourcePath(name), this);
        if (!m_renderer->isValid()) {
            delete m_renderer;
            m_renderer = nullptr;
        }
    }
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
    m_renderer->render(&painter, target);
}

#include "moc_BaseImageView.cpp"
