#include "YbGuideItemView.h"

#include "RQImage.h"

YbGuideItemView::YbGuideItemView(const QString &imageName, QWidget *parent) : BaseImageView(parent)
{
    setObjectName(imageName);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setImageName(imageName);
    resize(imageSize(imageName));
}

QSize YbGuideItemView::imageSize(const QString &imageName)
{
    const QImage image = RQImage::imageNamed(imageName);
    if (image.isNull())
        return QSize(0, 0);
    return image.deviceIndependentSize().toSize();
}

void YbGuideItemView::setFrameOrigin(const QPoint &origin)
{
    m_frameOrigin = origin;
    place();
}

void YbGuideItemView::setTranslation(const QPointF &translation)
{
    m_translation = translation;
    place();
}

void YbGuideItemView::place()
{
    move(m_frameOrigin + m_translation.toPoint());
}

#include "moc_YbGuideItemView.cpp"
