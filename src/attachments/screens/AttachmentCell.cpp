#include "AttachmentCell.h"

#include "ImageGirdView.h"
#include "RQAlbumFileChooser.h"
#include "RQFont.h"
#include "RQProgressImageView.h"
#include "RQScreen.h"
#include "UploadManager.h"

#include <QMouseEvent>
#include <QStandardPaths>

namespace {

AttachmentCell::AlbumPicker &attachmentAlbumPicker()
{
    static AttachmentCell::AlbumPicker picker;
    return picker;
}

double attachmentScreenWidth()
{
    return RQScreen::mainScreenBounds().width();
}

} // namespace

AttachmentCell::AttachmentCell(QWidget *parent)
    : BaseTableViewCell(QStringLiteral("AttachmentCell"), parent)
{
    setObjectName(QStringLiteral("attachmentCell"));
    setSelectionStyle(SelectionStyleNone);
    m_uploadLabel = new QLabel(QStringLiteral("附件"), this);
    m_uploadLabel->setObjectName(QStringLiteral("attachmentUploadLabel"));
    m_uploadLabel->setFont(RQFont::UIFontOfSize(14));
    m_attachPlaceholderLabel = new QLabel(QStringLiteral("附件"), this);
    m_attachPlaceholderLabel->setObjectName(QStringLiteral("attachmentPlaceholder"));
    m_attachPlaceholderLabel->setFont(RQFont::UIFontOfSize(14));
    m_hasNoAttachLabel = new QLabel(this);
    m_hasNoAttachLabel->setObjectName(QStringLiteral("attachmentNone"));
    m_hasNoAttachLabel->setFont(RQFont::UIFontOfSize(14));
    m_promptLabel = new QLabel(this);
    m_promptLabel->setObjectName(QStringLiteral("attachmentCount"));
    m_promptLabel->setFont(RQFont::UIFontOfSize(13));
    m_promptLabel->hide();
    m_imageGirdView = new ImageGirdView(this);
    m_imageGirdView->setDelegate(this);
    updateSubviewsWithImageCount(0);
}

void AttachmentCell::setAlbumPicker(AlbumPicker picker)
{
    attachmentAlbumPicker() = std::move(picker);
}

QStringList AttachmentCell::pickAlbumFiles(QWidget *parent, int maximum)
{
    if (attachmentAlbumPicker())
        return attachmentAlbumPicker()(parent, maximum);
    return RQAlbumFileChooser::chooseImages(parent, maximum).mid(0, maximum);
}

double AttachmentCell::heightForImageGirdViewWithTotalImages(int total, int perRow)
{
    if (perRow <= 0)
        return 0;
    const int rows = total / perRow + (total % perRow ? 1 : 0);
    return ((attachmentScreenWidth() - (20.0 * perRow + 20)) / perRow + 10) * rows;
}

double AttachmentCell::heightForAttachmentCellWithTotalImages(int total, int perRow, bool canAdd, bool hasFailImage)
{
    const int tiles = canAdd ? std::min(total, kTilesShown - 1) + 1 : std::min(total, kTilesShown);
    double head = total > 0 ? (canAdd ? 35 : 55) : (canAdd ? 44 : 50);
    if (total > kTilesShown - 1 || hasFailImage)
        head += 40;
    return head + heightForImageGirdViewWithTotalImages(tiles, perRow);
}

void AttachmentCell::reloadDataWithUploadManager(UploadManager *manager, bool canAdd)
{
    m_uploadManager = manager;
    m_canAdd = canAdd;
    m_imageGirdView->setIsShowPlus(canAdd);
    const int count = manager ? int(manager->currentImages().size()) : 0;
    updateSubviewsWithImageCount(count);
    m_imageGirdView->reloadDataWithUploadManager(manager);
}

void AttachmentCell::updateSubviewsWithImageCount(int count)
{
    m_imageCount = count;
    // Failures the server counted are not in the list: they join the total. A photo of this run
    // that failed shows its own mark on its tile.
    const int failed = m_uploadManager ? std::max(0, m_uploadManager->failNum.toInt()) : 0;
    const int total = count + failed;
    if (count >= kTilesShown) {
        m_promptLabel->show();
        m_tapEnabled = true;
        m_promptLabel->setText(failed > 0 ? QStringLiteral("一共%1张图片,失败%2张,点击查看更多...").arg(total).arg(failed)
                                          : QStringLiteral("一共%1张图片,点击查看更多...").arg(count));
    } else {
        m_promptLabel->hide();
        m_tapEnabled = false;
        if (failed >= 1) {
            m_promptLabel->show();
            m_promptLabel->setText(QStringLiteral("一共%1张图片,失败%2张").arg(total).arg(failed));
        }
    }
    double gridHeight = 0;
    if (!m_canAdd) {
        m_uploadLabel->hide();
        m_attachPlaceholderLabel->show();
        m_hasNoAttachLabel->show();
        if (count == 0) {
            m_imageGirdView->hide();
            m_hasNoAttachLabel->setText(QStringLiteral("暂无图片附件"));
        } else {
            m_imageGirdView->show();
            m_hasNoAttachLabel->setText(QStringLiteral("图片"));
            gridHeight = heightForImageGirdViewWithTotalImages(std::min(count, kTilesShown), kPerRow);
        }
    } else {
        m_uploadLabel->show();
        m_attachPlaceholderLabel->hide();
        m_hasNoAttachLabel->hide();
        m_imageGirdView->show();
        gridHeight = heightForImageGirdViewWithTotalImages(std::min(count + 1, kTilesShown), kPerRow);
    }
    m_imageGirdView->setGeometry(0, m_canAdd ? 35 : 55, int(attachmentScreenWidth()), int(gridHeight));
    layoutSubviews();
}

QWidget *AttachmentCell::addButton() const
{
    return m_imageGirdView ? m_imageGirdView->addTile() : nullptr;
}

QStringList AttachmentCell::tileStates() const
{
    QStringList states;
    if (!m_uploadManager)
        return states;
    const QList<StoreImage> images = m_uploadManager->currentImages();
    for (int i = 0; i < images.size() && i < kTilesShown; ++i) {
        if (m_canAdd && i == kTilesShown - 1)
            break;
        const StoreImage &image = images.at(i);
        if (image.isFailImage())
            states << QStringLiteral("上传失败");
        else if (image.type == StoreImage::TypeLocal && !image.isUploaded)
            states << (m_uploadManager->isUploading() ? QStringLiteral("上传中") : QStringLiteral("待上传"));
        else
            states << QString();
    }
    return states;
}

int AttachmentCell::numberOfItemsPerRowInImageGirdView(ImageGirdView *)
{
    return kPerRow;
}

void AttachmentCell::imageGirdViewDidSelectImageView(ImageGirdView *, RQProgressImageView *imageView)
{
    if (imageView->tag() == ImageGirdView::kAddTileTag) {
        if (m_addHandler)
            m_addHandler();
        return;
    }
    if (m_imageSelectedHandler)
        m_imageSelectedHandler(imageView->tag());
}

void AttachmentCell::mouseReleaseEvent(QMouseEvent *event)
{
    BaseTableViewCell::mouseReleaseEvent(event);
    if (m_tapEnabled && event->button() == Qt::LeftButton && m_showMoreHandler)
        m_showMoreHandler();
}

void AttachmentCell::layoutSubviews()
{
    BaseTableViewCell::layoutSubviews();
    if (!m_promptLabel)
        return;
    const int w = int(attachmentScreenWidth());
    m_uploadLabel->setGeometry(15, 0, w - 30, 35);
    m_attachPlaceholderLabel->setGeometry(15, 0, w - 30, 30);
    m_hasNoAttachLabel->setGeometry(15, 25, w - 30, 30);
    m_promptLabel->setGeometry(25, height() - 40, w - 30, 30);
}

#include "moc_AttachmentCell.cpp"
