#include "ImageGirdView.h"

#include "ImageGirdViewDelegate.h"
#include "RQImage.h"
#include "RQProgressImageView.h"
#include "RQScreen.h"
#include "UploadManager.h"

#include <QMouseEvent>

ImageGirdView::ImageGirdView(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("imageGirdView"));
    setAttribute(Qt::WA_TranslucentBackground);
}

int ImageGirdView::numberPerRow() const
{
    const int perRow = m_delegate ? m_delegate->numberOfItemsPerRowInImageGirdView(const_cast<ImageGirdView *>(this)) : 4;
    return perRow > 0 ? perRow : 4;
}

double ImageGirdView::itemWidthForNumberPerRow(int perRow)
{
    const double screen = RQScreen::mainScreenBounds().width();
    return (screen - (20.0 * perRow + 20) - 10) / perRow;
}

double ImageGirdView::itemWidth() const
{
    return itemWidthForNumberPerRow(numberPerRow());
}

double ImageGirdView::heightForImageGirdViewWithTotalImages(int total, int perRow)
{
    if (perRow <= 0)
        return 0;
    const int rows = total / perRow + (total % perRow ? 1 : 0);
    return (itemWidthForNumberPerRow(perRow) + 10) * rows;
}

int ImageGirdView::totalImageCount() const
{
    const int records = m_uploadManager ? int(m_uploadManager->currentImages().size()) : 0;
    return std::min(kMaximumTiles, records + (m_isShowPlus ? 1 : 0));
}

void ImageGirdView::reloadDataWithUploadManager(UploadManager *manager)
{
    m_uploadManager = manager;
    layoutImageViews();
}

RQProgressImageView *ImageGirdView::addTile() const
{
    for (RQProgressImageView *tile : m_tiles) {
        if (tile->tag() == kAddTileTag)
            return tile;
    }
    return nullptr;
}

void ImageGirdView::layoutImageViews()
{
    qDeleteAll(m_tiles);
    m_tiles.clear();
    const int total = totalImageCount();
    if (total == 0)
        return;
    const int perRow = numberPerRow();
    const double side = itemWidth();
    const QList<StoreImage> records = m_uploadManager ? m_uploadManager->currentImages() : QList<StoreImage>();
    for (int i = 0; i < total; ++i) {
        const int column = i % 4;
        const int row = i / perRow;
        const double spacing = column == 0 ? 25 : 20;
        const QRect frame(int((column + 1) * spacing + side * column), int(row * (side + 10)), int(side), int(side));
        auto *tile = new RQProgressImageView(frame, this);
        tile->setTag(i);
        tile->installEventFilter(this);
        if (m_isShowPlus && i == total - 1) {
            tile->setObjectName(QStringLiteral("attachmentAddTile"));
            tile->setImage(RQImage::pixmapNamed(QStringLiteral("attach_add")).toImage());
            tile->setTag(kAddTileTag);
            tile->setShowProgress(false);
        } else if (i < records.size()) {
            const StoreImage &record = records.at(i);
            tile->setObjectName(QStringLiteral("attachmentTile_%1").arg(i));
            tile->setStoreImage(record);
            if (record.type == StoreImage::TypeServer) {
                tile->setImageWithUrl(record.url.isEmpty() ? record.imageURL : record.url);
            } else {
                tile->setImage(m_uploadManager->localImageForStoreImage(record));
                tile->setShowProgress(false);
                tile->showUploadState(m_uploadManager->isInUploadRun(record.imageName));
            }
        }
        tile->show();
        m_tiles.append(tile);
    }
}

bool ImageGirdView::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonRelease) {
        auto *tile = qobject_cast<RQProgressImageView *>(watched);
        auto *mouse = static_cast<QMouseEvent *>(event);
        if (tile && mouse->button() == Qt::LeftButton && tile->rect().contains(mouse->position().toPoint()) && m_delegate) {
            m_delegate->imageGirdViewDidSelectImageView(this, tile);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

#include "moc_ImageGirdView.cpp"
