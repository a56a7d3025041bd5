#include "AttachmentCell.h"

#include "RQColor.h"
#include "RQFont.h"
#include "UploadManager.h"

#include <QFileDialog>
#include <QStandardPaths>

namespace {

AttachmentCell::AlbumPicker &attachmentAlbumPicker()
{
    static AttachmentCell::AlbumPicker picker;
    return picker;
}

constexpr int kAttachmentTileSize = 72;
constexpr int kAttachmentTileGap = 10;

} // namespace

AttachmentCell::AttachmentCell(QWidget *parent) : BaseTableViewCell(QStringLiteral("AttachmentCell"), parent)
{
    setObjectName(QStringLiteral("attachmentCell"));
    setSelectionStyle(SelectionStyleNone);
    m_titleLabel = new QLabel(QStringLiteral("附件"), this);
    m_titleLabel->setFont(RQFont::UIFontOfSize(15));
    m_countLabel = new QLabel(this);
    m_countLabel->setObjectName(QStringLiteral("attachmentCount"));
    m_countLabel->setFont(RQFont::UIFontOfSize(13));
    m_addButton = new QPushButton(QStringLiteral("＋"), this);
    m_addButton->setObjectName(QStringLiteral("attachmentAddButton"));
    m_addButton->setFont(RQFont::UIFontOfSize(28));
    connect(m_addButton, &QPushButton::clicked, this, [this] {
        if (m_addHandler)
            m_addHandler();
    });
}

void AttachmentCell::setAlbumPicker(AlbumPicker picker)
{
    attachmentAlbumPicker() = std::move(picker);
}

QStringList AttachmentCell::pickAlbumFiles(QWidget *parent, int maximum)
{
    if (attachmentAlbumPicker())
        return attachmentAlbumPicker()(parent, maximum);
    const QString pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    QStringList files = QFileDialog::getOpenFileNames(parent, QStringLiteral("从相册选择"), pictures,
                                                      QStringLiteral("图片 (*.jpg *.jpeg *.png *.bmp)"));
    if (files.size() > maximum)
        files = files.mid(0, maximum);
    return files;
}

double AttachmentCell::heightForAttachmentCellWithTotalImages(int total, int perRow, bool canAdd, bool hasFailImage)
{
    const int tiles = std::min(total, kTilesShown) + (canAdd && total < kTilesShown ? 1 : 0);
    const int rows = std::max(1, (tiles + perRow - 1) / perRow);
    return 44 + rows * (kAttachmentTileSize + 20 + kAttachmentTileGap) + (hasFailImage ? 20 : 0);
}

void AttachmentCell::reloadDataWithUploadManager(UploadManager *manager, bool canAdd)
{
    for (const QPointer<QLabel> &tile : std::as_const(m_tiles))
        delete tile.data();
    for (const QPointer<QLabel> &state : std::as_const(m_states))
        delete state.data();
    m_tiles.clear();
    m_states.clear();
    const QList<StoreImage> images = manager ? manager->currentImages() : QList<StoreImage>();
    int failed = 0;
    for (int i = 0; i < images.size(); ++i) {
        const StoreImage &image = images.at(i);
        if (image.isFailImage())
            ++failed;
        if (i >= kTilesShown)
            continue;
        auto *tile = new QLabel(this);
        tile->setObjectName(QStringLiteral("attachmentTile_%1").arg(i));
        tile->setAlignment(Qt::AlignCenter);
        tile->setAutoFillBackground(true);
        QPalette p = tile->palette();
        p.setColor(QPalette::Window, RQColor::grayCellBgColor());
        tile->setPalette(p);
        const QImage picture = manager->localImageForStoreImage(image);
        if (!picture.isNull())
            tile->setPixmap(QPixmap::fromImage(picture.scaled(kAttachmentTileSize, kAttachmentTileSize, Qt::KeepAspectRatio,
                                                              Qt::SmoothTransformation)));
        else
            tile->setText(QStringLiteral("图片"));
        tile->show();
        m_tiles.append(tile);
        auto *state = new QLabel(this);
        state->setObjectName(QStringLiteral("attachmentState_%1").arg(i));
        state->setAlignment(Qt::AlignCenter);
        state->setFont(RQFont::UIFontOfSize(11));
        if (image.isFailImage())
            state->setText(QStringLiteral("上传失败"));
        else if (image.type == StoreImage::TypeLocal && !image.isUploaded)
            state->setText(manager->isUploading() ? QStringLiteral("上传中") : QStringLiteral("待上传"));
        state->show();
        m_states.append(state);
    }
    m_countLabel->setText(failed > 0 ? QStringLiteral("共%1张，%2张上传失败").arg(images.size()).arg(failed)
                                     : QStringLiteral("共%1张").arg(images.size()));
    m_addButton->setVisible(canAdd && images.size() < kTilesShown);
    layoutTiles();
}

QStringList AttachmentCell::tileStates() const
{
    QStringList states;
    for (const QPointer<QLabel> &state : m_states)
        states << (state ? state->text() : QString());
    return states;
}

void AttachmentCell::layoutTiles()
{
    m_titleLabel->setGeometry(15, 0, 80, 44);
    m_countLabel->setGeometry(width() - 215, 0, 200, 44);
    m_countLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    int index = 0;
    auto place = [&](QWidget *tile, QWidget *state) {
        const int x = 15 + (index % kPerRow) * (kAttachmentTileSize + kAttachmentTileGap);
        const int y = 44 + (index / kPerRow) * (kAttachmentTileSize + 20 + kAttachmentTileGap);
        tile->setGeometry(x, y, kAttachmentTileSize, kAttachmentTileSize);
        if (state)
            state->setGeometry(x, y + kAttachmentTileSize, kAttachmentTileSize, 20);
        ++index;
    };
    for (int i = 0; i < m_tiles.size(); ++i)
        place(m_tiles.at(i), m_states.value(i));
    if (!m_addButton->isHidden())
        place(m_addButton, nullptr);
}

void AttachmentCell::resizeEvent(QResizeEvent *event)
{
    BaseTableViewCell::resizeEvent(event);
    layoutTiles();
}

#include "moc_AttachmentCell.cpp"
