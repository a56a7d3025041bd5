#include "RQImagesLayoutView.h"

#include "BaseImageView.h"
#include "RQImage.h"
#include "RQImageLoader.h"

#include <QLabel>
#include <QUrl>

namespace {

constexpr int kImageGap = 5;

bool isWebAddress(const QUrl &url)
{
    return url.isValid() && (url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https"));
}

} // namespace

RQImagesLayoutView::RQImagesLayoutView(QWidget *parent) : QWidget(parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void RQImagesLayoutView::setLayoutDirection(quint64 direction)
{
    m_layoutDirection = direction == FromRight ? FromRight : FromLeft;
    relayout();
}

void RQImagesLayoutView::setImages(const QList<QPixmap> &images)
{
    QVariantList elements;
    for (const QPixmap &image : images)
        elements.append(QVariant::fromValue(image));
    setImageArray(elements, QPixmap());
}

void RQImagesLayoutView::setImageNames(const QStringList &names)
{
    QVariantList elements;
    for (const QString &name : names)
        elements.append(name);
    setImageArray(elements, QPixmap());
}

void RQImagesLayoutView::setImageURLStringArray(const QStringList &addresses)
{
    setImageURLStringArray(addresses, RQImage::pixmapNamed(QStringLiteral("banner-experience")));
}

void RQImagesLayoutView::setImageURLStringArray(const QStringList &addresses, const QPixmap &placeholder)
{
    QVariantList elements;
    for (const QString &address : addresses)
        elements.append(QUrl(address));
    setImageArray(elements, placeholder);
}

void RQImagesLayoutView::setImageArray(const QVariantList &elements, const QPixmap &placeholder)
{
    for (const QPointer<QWidget> &old : std::as_const(m_imageViewArray)) {
        if (old) {
            old->hide();
            old->deleteLater();
        }
    }
    m_imageViewArray.clear();
    for (const QVariant &element : elements) {
        QWidget *view = nullptr;
        if (element.metaType() == QMetaType::fromType<QPixmap>() || element.metaType() == QMetaType::fromType<QImage>()) {
            auto *label = new QLabel(this);
            label->setScaledContents(true);
            label->setPixmap(element.metaType() == QMetaType::fromType<QImage>() ? QPixmap::fromImage(element.value<QImage>())
                                                                                 : element.value<QPixmap>());
            view = label;
        } else if (element.metaType() == QMetaType::fromType<QUrl>() || element.metaType() == QMetaType::fromType<QString>()) {
            const QString text = element.toString();
            const QUrl url = element.metaType() == QMetaType::fromType<QUrl>() ? element.toUrl() : QUrl(text);
            if (isWebAddress(url)) {
                auto *label = new QLabel(this);
                label->setScaledContents(true);
                RQImageLoader::setImageURL(label, url, placeholder);
                view = label;
            } else if (element.metaType() == QMetaType::fromType<QString>()) {
                // A name the application has no picture of keeps its place, empty.
                auto *image = new BaseImageView(this);
                image->setImageName(text);
                view = image;
            }
        }
        if (!view)
            continue;
        view->setObjectName(QStringLiteral("stripImage%1").arg(m_imageViewArray.size()));
        view->show();
        m_imageViewArray.append(view);
    }
    relayout();
}

QList<QWidget *> RQImagesLayoutView::imageViewArray() const
{
    QList<QWidget *> views;
    for (const QPointer<QWidget> &view : m_imageViewArray) {
        if (view)
            views.append(view);
    }
    return views;
}

void RQImagesLayoutView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    relayout();
}

int RQImagesLayoutView::widthOf(QWidget *view) const
{
    const int side = height();
    if (auto *label = qobject_cast<QLabel *>(view)) {
        const int own = label->pixmap().isNull() ? 0 : int(label->pixmap().deviceIndependentSize().width());
        if (own > 0 && own < side)
            return own;
    }
    return side;
}

void RQImagesLayoutView::relayout()
{
    const int side = height();
    int x = m_layoutDirection == FromRight ? width() : 0;
    for (QWidget *view : imageViewArray()) {
        const int w = widthOf(view);
        if (m_layoutDirection == FromRight) {
            x -= w;
            view->setGeometry(x, 0, w, side);
            x -= kImageGap;
        } else {
            view->setGeometry(x, 0, w, side);
            x += w + kImageGap;
        }
    }
}

#include "moc_RQImagesLayoutView.cpp"
