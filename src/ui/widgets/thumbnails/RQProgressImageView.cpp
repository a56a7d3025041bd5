#include "RQProgressImageView.h"

#include "AttachUploadNotification.h"
#include "RQData.h"
#include "RQImage.h"
#include "RQImageLoader.h"
#include "RQNotificationCenter.h"
#include "UploadImageResponseData.h"

#include <QBuffer>
#include <QLabel>
#include <QPainter>
#include <QVariantMap>

namespace {

const QColor kThumbnailBarColor(33, 150, 255);

QImage thumbnailPlaceholder()
{
    return RQImage::imageNamed(QStringLiteral("placeholder_Small"));
}

} // namespace

RQProgressImageView::RQProgressImageView(const QRect &frame, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("RQProgressImageView"));
    setGeometry(frame);
    RQNotificationCenter::addObserver(this, QString::fromLatin1(kAttachUploadOperationNotification),
                                      [this](const RQNotification &note) { uploadStarted(note); });
    RQNotificationCenter::addObserver(this, QString::fromLatin1(kAttachUploadBeginNotification),
                                      [this](const RQNotification &note) { uploadBegin(note); });
    RQNotificationCenter::addObserver(this, QString::fromLatin1(kAttachUploadComeleteNotification),
                                      [this](const RQNotification &note) { uploadCompelete(note); });
}

RQProgressImageView::~RQProgressImageView()
{
    RQNotificationCenter::removeObserver(this);
    if (m_download)
        m_download->cancel();
}

QLabel *RQProgressImageView::descriptionLabel()
{
    if (!m_descriptionLabel) {
        m_descriptionLabel = new QLabel(this);
        m_descriptionLabel->setObjectName(QStringLiteral("RQProgressImageDescription"));
        m_descriptionLabel->setGeometry(3, 3, width() - 6, height() - 10);
        QFont font = m_descriptionLabel->font();
        font.setPixelSize(13);
        m_descriptionLabel->setFont(font);
        QPalette palette = m_descriptionLabel->palette();
        palette.setColor(QPalette::WindowText, Qt::white);
        m_descriptionLabel->setPalette(palette);
        m_descriptionLabel->setWordWrap(true);
        m_descriptionLabel->setAlignment(Qt::AlignCenter);
        m_descriptionLabel->show();
    }
    return m_descriptionLabel;
}

QLabel *RQProgressImageView::alertImageView()
{
    if (!m_alertImageView) {
        m_alertImageView = new QLabel(this);
        m_alertImageView->setObjectName(QStringLiteral("RQProgressImageMark"));
        m_alertImageView->setGeometry(width() - 25, height() - 25, 20, 20);
        m_alertImageView->setScaledContents(true);
        m_alertImageView->hide();
    }
    return m_alertImageView;
}

void RQProgressImageView::removeAlertImageView()
{
    if (m_alertImageView)
        m_alertImageView->hide();
    m_markName.clear();
}

void RQProgressImageView::setShowAlertImageView(bool show)
{
    m_showAlertImageView = show;
    // Before any upload has finished there is no mark to show or hide.
    if (m_alertImageView && !m_markName.isEmpty())
        m_alertImageView->setVisible(show);
}

void RQProgressImageView::setShowProgress(bool show)
{
    m_showProgress = show;
    setProgressVisible(show);
}

void RQProgressImageView::setProgressVisible(bool visible)
{
    m_progressVisible = visible;
    update();
}

bool RQProgressImageView::isProgressVisible() const
{
    return m_progressVisible;
}

void RQProgressImageView::setProgressValue(double progress)
{
    m_progress = qBound(0.0, progress, 1.0);
    update();
}

void RQProgressImageView::setImage(const QImage &image)
{
    m_image = image;
    update();
}

void RQProgressImageView::setImageWithUrl(const QString &address)
{
    requestImageWithUrlString(address);
}

void RQProgressImageView::requestImageWithUrlString(const QString &address)
{
    if (m_download)
        m_download->cancel();
    if (address.isEmpty()) {
        setImage(thumbnailPlaceholder());
        setProgressVisible(false);
        return;
    }
    RQImageLoader *loader = RQImageLoader::sharedManager();
    const QImage cached = loader->imageFromDiskCacheForKey(loader->cacheKeyForAddress(address));
    if (!cached.isNull()) {
        setImage(cached);
        setProgressVisible(false);
        return;
    }
    setProgressVisible(true);
    setProgressValue(0);
    if (m_image.isNull())
        setImage(thumbnailPlaceholder());
    m_expectedBytes = 0;
    m_download = loader->downloadImageWithURL(
        QUrl(address), RQImageLoader::RetryFailed, this,
        [this](qint64 received, qint64 expected) {
            // The loader reports only a size the server announced.
            setProgressValue(double(received) / double(expected));
            m_expectedBytes = expected;
        },
        [this, address](const RQImageResult &result) {
            if (result.cancelled)
                return;
            const int loads = m_failImageDict.value(address);
            if (loads >= kMaximumLoads - 1) {
                setProgressVisible(false);
                return;
            }
            m_failImageDict.insert(address, loads + 1);
            if (result.isNull()) {
                // A server that says it has no such picture for this address (or lets nobody
                // see it) says the same a moment later: only a load that broke off or that the
                // server could not serve is worth asking again.
                if (isRefusedByServer(result)) {
                    setProgressVisible(false);
                    return;
                }
                requestImageWithUrlString(address);
                return;
            }
            setProgressVisible(false);
            setImage(result.image);
            saveImage(result.image, address);
            // A picture much smaller than the size announced may have come cut short: it is asked
            // for again, and the repeat shows the copy just kept when there is one. Dropping that
            // copy first would fetch a file that carries more than its pixels (a large comment or
            // camera block) four times and keep nothing. Without an announced size there is
            // nothing to judge it by.
            if (m_expectedBytes > 0) {
                QByteArray jpeg;
                QBuffer buffer(&jpeg);
                buffer.open(QIODevice::WriteOnly);
                result.image.save(&buffer, "JPEG", 100);
                if (double(jpeg.size()) / double(m_expectedBytes) < 0.5)
                    requestImageWithUrlString(address);
            }
        });
}

bool RQProgressImageView::isRefusedByServer(const RQImageResult &result)
{
    return result.httpStatus >= 400 && result.httpStatus < 500;
}

void RQProgressImageView::saveImage(const QImage &image, const QString &address)
{
    RQImageLoader *loader = RQImageLoader::sharedManager();
    loader->storeImage(image, loader->cacheKeyForAddress(address));
}

bool RQProgressImageView::isValidPNGByImageData(const QByteArray &data)
{
    QImage image;
    if (!image.loadFromData(data))
        return false;
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    return image.save(&buffer, "PNG") && !png.isEmpty();
}

bool RQProgressImageView::isValidJPGByImage(const QImage &image)
{
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    return image.save(&buffer, "JPEG", 100) && RQData::isJPEGValid(jpeg);
}

// ---- the upload of the bill's images

void RQProgressImageView::uploadBegin(const RQNotification &)
{
    if (m_storeImage.type == StoreImage::TypeLocal && !m_storeImage.isUploaded) {
        setProgressVisible(true);
        m_dimmed = true;
        update();
    }
}

void RQProgressImageView::uploadStarted(const RQNotification &note)
{
    const QVariantMap info = note.object.toMap();
    if (info.value(QStringLiteral("index")).toInt() != m_tag)
        return;
    setProgressVisible(true);
    setProgressValue(info.value(QStringLiteral("key")).toFloat());
}

void RQProgressImageView::uploadCompelete(const RQNotification &note)
{
    const QVariantMap info = note.object.toMap();
    if (info.value(QStringLiteral("index")).toInt() != m_tag)
        return;
    const UploadImageResponseData reply = info.value(QStringLiteral("key")).value<UploadImageResponseData>();
    setProgressVisible(false);
    showMark(reply.isUploadSuccess() ? QStringLiteral("upload_success") : QStringLiteral("upload_fail"));
}

void RQProgressImageView::showMark(const QString &name)
{
    removeAlertImageView();
    m_markName = name;
    QLabel *mark = alertImageView();
    mark->setPixmap(RQImage::pixmapNamed(m_markName));
    mark->show();
    mark->raise();
}

void RQProgressImageView::showUploadState(bool inRun)
{
    if (m_storeImage.type != StoreImage::TypeLocal)
        return;
    // A tile made again before its run has ended shows what its record says: waiting under the
    // veil with the bar, or done under the veil with its mark.
    if (m_storeImage.isFailImage()) {
        m_dimmed = true;
        setProgressVisible(false);
        showMark(QStringLiteral("upload_fail"));
    } else if (inRun && m_storeImage.isUploaded) {
        m_dimmed = true;
        setProgressVisible(false);
        showMark(QStringLiteral("upload_success"));
    } else if (inRun) {
        m_dimmed = true;
        setProgressVisible(true);
    }
    update();
}

void RQProgressImageView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    if (!m_image.isNull()) {
        // The picture covers the square, its middle shown.
        const QSizeF size = m_image.size();
        const double scale = qMax(width() / size.width(), height() / size.height());
        const QSizeF shown(width() / scale, height() / scale);
        painter.drawImage(QRectF(rect()), m_image,
                          QRectF(QPointF((size.width() - shown.width()) / 2, (size.height() - shown.height()) / 2), shown));
    }
    if (m_dimmed)
        painter.fillRect(rect(), QColor::fromRgbF(0.5, 0.5, 0.5, 0.5));
    if (m_progressVisible) {
        // The bar's frame is (10, h − 15, w − 20, 20); the bar itself is a thin line in it.
        const QRectF bar(10, height() - 15, width() - 20, 2);
        painter.fillRect(bar, Qt::white);
        painter.fillRect(QRectF(bar.topLeft(), QSizeF(bar.width() * m_progress, bar.height())), kThumbnailBarColor);
    }
}

#include "moc_RQProgressImageView.cpp"
