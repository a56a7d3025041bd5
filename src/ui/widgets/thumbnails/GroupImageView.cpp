#include "GroupImageView.h"

#include "RQImage.h"
#include "RQImageLoader.h"
#include "RQImageTransform.h"
#include "RQString.h"

#include <QCryptographicHash>
#include <QPainter>
#include <QPainterPath>

namespace {

// Three circles of diameter W/2 as a triangle, its apex at the top: 2/√3.
constexpr double kGroupTriangleFactor = 1.1547005383792515;

// One member picture: drawn as a circle, hidden while the group has no member there.
class GroupMemberView : public QWidget
{
public:
    using QWidget::QWidget;
    QImage image;

protected:
    void paintEvent(QPaintEvent *) override
    {
        if (image.isNull())
            return;
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        QPainterPath circle;
        circle.addEllipse(QRectF(rect()));
        painter.setClipPath(circle);
        painter.drawImage(QRectF(rect()), image);
    }
};

} // namespace

GroupImageView::GroupImageView(QWidget *parent)
    : QWidget(parent)
{
    commonInit();
}

GroupImageView::GroupImageView(const QRect &frame, QWidget *parent)
    : QWidget(parent)
{
    setGeometry(frame);
    commonInit();
}

void GroupImageView::commonInit()
{
    setObjectName(QStringLiteral("GroupImageView"));
    for (int tag = 1; tag <= 4; ++tag) {
        auto *member = new GroupMemberView(this);
        member->setObjectName(QStringLiteral("GroupImageMember%1").arg(tag));
        member->setGeometry(0, 0, 0, 0);
        m_members.append(member);
        m_memberImages.append(QImage());
        m_downloads.append(nullptr);
    }
    m_cacheRect = rect();
}

QWidget *GroupImageView::memberView(int tag) const
{
    return m_members.value(tag - 1);
}

QImage GroupImageView::memberImage(int tag) const
{
    return m_memberImages.value(tag - 1);
}

void GroupImageView::setMemberImage(int index, const QImage &image)
{
    m_memberImages[index] = image;
    static_cast<GroupMemberView *>(m_members.at(index))->image = image;
    m_members.at(index)->update();
}

void GroupImageView::setImage(const QImage &image)
{
    m_image = image;
    update();
}

QImage GroupImageView::textAvatar(const QString &name, double width) const
{
    return m_needGrayImage ? RQImage::grayImageWithString(name, width) : RQImage::imageWithString(name, width);
}

void GroupImageView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    updateViews();
}

void GroupImageView::updateViews()
{
    for (int index = 0; index < 4; ++index)
        updateImageViewsWithIndex(index);
}

void GroupImageView::updateImageViewsWithIndex(int index)
{
    QWidget *member = m_members.at(index);
    if (!member->isHidden())
        member->setGeometry(frameOfImageViewWithIndex(index, m_imageCount));
}

QRect GroupImageView::frameOfImageViewWithIndex(int index, int count) const
{
    const double w = width();
    const double side = w / 2;
    QRectF frame;
    if (count == 1) {
        frame = QRectF(0, 0, w, w);
    } else if (count == 2) {
        frame = QRectF(index == 0 ? 0 : w / 2, w / 4, side, side);
    } else if (count == 3) {
        const double k = kGroupTriangleFactor;
        if (index == 0)
            frame = QRectF(w / 4, (k - 1) * w / 4, side, side);
        else
            frame = QRectF(index == 1 ? 0 : w / 2, w - (k + 1) * w / 4, side, side);
    } else {
        frame = QRectF(index % 2 == 0 ? 0 : w / 2, index < 2 ? 0 : w / 2, side, side);
    }
    return frame.toRect();
}

QString GroupImageView::calculateCacheKeyWithImageEntities(const QList<ImageEntity> &entities) const
{
    QString text;
    for (const ImageEntity &entity : entities.mid(0, 4)) {
        if (!entity.imageUrl.isEmpty())
            text += RQString::deleteTokenWithString(entity.imageUrl);
        text += entity.name;
    }
    if (m_needGrayImage)
        text += QStringLiteral("needGrayImage");
    if (text.isEmpty())
        text = QStringLiteral("sb");
    text += QString::asprintf("%.2f", double(width()));
    // The same members at the same width give the same key in every run.
    return QString::fromLatin1(QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Sha256).toHex());
}

void GroupImageView::loadImageWithImageEntities(const QList<ImageEntity> &entities)
{
    ++m_generation;
    for (int index = 0; index < 4; ++index) {
        if (m_downloads.at(index))
            m_downloads.at(index)->cancel();
        setMemberImage(index, QImage());
    }
    if (entities.size() == 1) {
        loadImgeWithEntity(entities.first());
        return;
    }
    m_loadedCount = 0;
    m_cacheKey = calculateCacheKeyWithImageEntities(entities);
    const QImage cached = RQImageLoader::sharedManager()->imageFromDiskCacheForKey(m_cacheKey);
    if (!cached.isNull()) {
        setImage(cached);
        return;
    }
    setImage(QImage());
    m_imageCount = int(qMin<qsizetype>(entities.size(), 4));
    for (int index = 0; index < 4; ++index)
        addImageViewWithEntities(entities, index);
}

void GroupImageView::loadImgeWithEntity(const ImageEntity &entity)
{
    // The single picture is always in colour; the grey flag only changes its key.
    const QImage placeholder = RQImage::imageWithString(entity.name, 120);
    for (QWidget *member : std::as_const(m_members))
        member->hide();
    if (entity.imageUrl.isEmpty()) {
        setImage(placeholder);
        return;
    }
    m_cacheKey = calculateCacheKeyWithImageEntities({entity});
    RQImageLoader *loader = RQImageLoader::sharedManager();
    const QImage cached = loader->imageFromDiskCacheForKey(m_cacheKey);
    if (!cached.isNull()) {
        setImage(cached);
        return;
    }
    setImage(placeholder);
    const quint64 generation = m_generation;
    m_downloads[0] = loader->loadImageWithURL(QUrl(entity.imageUrl), 0, this, {}, [this, generation](const RQImageResult &result) {
        if (result.isNull() || generation != m_generation)
            return; // the placeholder stays
        setImage(result.image);
        RQImageLoader::sharedManager()->storeImage(result.image, m_cacheKey);
    });
}

void GroupImageView::addImageViewWithEntities(const QList<ImageEntity> &entities, int index)
{
    QWidget *member = m_members.at(index);
    if (index < entities.size() && index < 4) {
        const QRect frame = frameOfImageViewWithIndex(index, int(entities.size()));
        // In place before its picture: a picture at hand at once (text avatar, default head,
        // cached) may complete the group inside this call, and the rendering draws it here.
        member->setGeometry(frame);
        member->show();
        imageViewWithEntity(entities.at(index), frame.width(), index);
    } else {
        member->hide();
        member->setGeometry(0, 0, 0, 0);
    }
}

void GroupImageView::imageViewWithEntity(const ImageEntity &entity, double width, int index)
{
    const auto shown = [this](const QImage &image) {
        return m_needGrayImage ? RQImageTransform::grayImage(image) : image;
    };
    if (!entity.imageUrl.isEmpty()) {
        RQImageLoader *loader = RQImageLoader::sharedManager();
        const QString memberKey = loader->cacheKeyForAddress(entity.imageUrl);
        const QImage cached = loader->imageFromDiskCacheForKey(memberKey);
        if (!cached.isNull()) {
            setMemberImage(index, shown(cached));
            loadAnImage();
            return;
        }
        setMemberImage(index, textAvatar(entity.name, width));
        const quint64 generation = m_generation;
        const QString name = entity.name;
        m_downloads[index] = loader->loadImageWithURL(
            QUrl(entity.imageUrl), RQImageLoader::RetryFailed | RQImageLoader::CacheMemoryOnly, this, {},
            [this, generation, index, memberKey, name, width, shown](const RQImageResult &result) {
                if (generation != m_generation || result.cancelled)
                    return;
                if (!result.isNull()) {
                    // Kept in colour under the member's own key, so other groups find it too.
                    RQImageLoader::sharedManager()->storeImage(result.image, memberKey);
                    setMemberImage(index, shown(result.image));
                } else {
                    // A member whose picture fails counts with its text avatar.
                    setMemberImage(index, textAvatar(name, width));
                }
                loadAnImage();
            });
    } else if (!entity.name.isEmpty()) {
        setMemberImage(index, textAvatar(entity.name, width));
        loadAnImage();
    } else {
        setMemberImage(index, shown(RQImage::imageNamed(QStringLiteral("requisition_default_head_image"))));
        loadAnImage();
    }
}

void GroupImageView::loadAnImage()
{
    ++m_loadedCount;
    if (m_loadedCount == m_imageCount)
        cacheImage();
}

void GroupImageView::cacheImage()
{
    QImage rendered(size(), QImage::Format_ARGB32_Premultiplied);
    rendered.fill(Qt::transparent);
    {
        QPainter painter(&rendered);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        for (int index = 0; index < 4; ++index) {
            QWidget *member = m_members.at(index);
            if (member->isHidden() || m_memberImages.at(index).isNull())
                continue;
            QPainterPath circle;
            circle.addEllipse(QRectF(member->geometry()));
            painter.setClipPath(circle);
            painter.drawImage(QRectF(member->geometry()), m_memberImages.at(index));
        }
    }
    RQImageLoader::sharedManager()->storeImage(rendered, m_cacheKey);
    for (int index = 0; index < 4; ++index)
        setMemberImage(index, QImage());
    setImage(rendered);
}

void GroupImageView::paintEvent(QPaintEvent *)
{
    if (m_image.isNull())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(QRectF(rect()), m_image);
}

#include "moc_GroupImageView.cpp"
