#include "AttachController.h"

#include "AlertViewController.h"
#include "AttachCollectionCell.h"
#include "AttachControllerDelegate.h"
#include "AttachUploadNotification.h"
#include "AttachmentCell.h"
#include "BaseNavigationController.h"
#include "PjPhoto.h"
#include "PhotoSourcePicker.h"
#include "PjPhotoBrowser.h"
#include "RQAttachmentRequest.h"
#include "UploadImagesPhotoSource.h"
#include "QrnActionSheet.h"
#include "RQAlertView.h"
#include "RQHTTPManager.h"
#include "RQImage.h"
#include "RQImageTransform.h"
#include "RQNotificationCenter.h"
#include "RQProgressHUB.h"
#include "RQScreen.h"
#include "TVXSingleEntity.h"
#include "UploadImageResponseData.h"

#include <QMouseEvent>
#include <QScrollArea>
#include <QTimer>
#include <QUrl>

namespace {

double &attachControllerDelayScale()
{
    static double scale = 1.0;
    return scale;
}

constexpr int kAttachGridInset = 15;

} // namespace

AttachController::AttachController(QWidget *parent)
    : BaseViewController(parent)
{
    setObjectName(QStringLiteral("attachImages"));
}

AttachController::~AttachController()
{
    RQNotificationCenter::removeObserver(this);
}

void AttachController::setDelayScale(double scale)
{
    attachControllerDelayScale() = scale;
}

void AttachController::viewDidLoad()
{
    BaseViewController::viewDidLoad();
    setTitle(QStringLiteral("附件"));
    m_collectionView = new QScrollArea(this);
    m_collectionView->setObjectName(QStringLiteral("attachCollection"));
    m_collectionView->setFrameShape(QFrame::NoFrame);
    m_collectionView->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_collectionContent = new QWidget();
    m_collectionView->setWidget(m_collectionContent);
    QPointer<AttachController> self(this);
    RQNotificationCenter::addObserver(this, QString::fromLatin1(kAttachUploadComeleteNotification),
                                      [self](const RQNotification &note) {
                                          if (self)
                                              self->uploadCompelete(note.object.toMap());
                                      });
    updateSubviews();
    reloadGrid();
}

void AttachController::updateSubviews()
{
    BaseViewController::updateSubviews();
    if (m_collectionView)
        m_collectionView->setGeometry(calculteFrame().translated(-calculteFrame().topLeft()));
}

void AttachController::reloadGrid()
{
    if (!m_collectionContent)
        return;
    qDeleteAll(m_tiles);
    m_tiles.clear();
    const QList<StoreImage> records = m_uploadManager ? m_uploadManager->currentImages() : QList<StoreImage>();
    const int items = int(records.size()) + (m_canAddImage ? 1 : 0);
    const int side = int((RQScreen::mainScreenBounds().width() - 75) / 4);
    for (int i = 0; i < items; ++i) {
        const QRect frame(kAttachGridInset + (i % 4) * (side + kAttachGridInset),
                          kAttachGridInset + (i / 4) * (side + kAttachGridInset), side, side);
        auto *tile = new AttachCollectionCell(frame, m_collectionContent);
        RQProgressImageView *image = tile->contentImageView();
        image->setShowProgress(false);
        image->setShowAlertImageView(false);
        image->installEventFilter(this);
        if (i < records.size()) {
            const StoreImage &record = records.at(i);
            tile->setObjectName(QStringLiteral("attachTile_%1").arg(i));
            image->setTag(i);
            image->setStoreImage(record);
            if (record.type == StoreImage::TypeServer)
                image->setImageWithUrl(record.url.isEmpty() ? record.imageURL : record.url);
            else
                image->setImage(m_uploadManager->localImageForStoreImage(record));
        } else {
            tile->setObjectName(QStringLiteral("attachAddTile"));
            image->setTag(-1);
            image->setImage(RQImage::pixmapNamed(QStringLiteral("attach_add")).toImage());
        }
        tile->show();
        m_tiles.append(tile);
    }
    const int rows = (items + 3) / 4;
    m_collectionContent->resize(int(RQScreen::mainScreenBounds().width()), kAttachGridInset + rows * (side + kAttachGridInset));
}

bool AttachController::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonRelease) {
        auto *image = qobject_cast<RQProgressImageView *>(watched);
        auto *mouse = static_cast<QMouseEvent *>(event);
        if (image && mouse->button() == Qt::LeftButton && image->rect().contains(mouse->position().toPoint())) {
            selectTileAtIndex(image->tag() < 0 ? int(m_tiles.size()) - 1 : image->tag());
            return true;
        }
    }
    return BaseViewController::eventFilter(watched, event);
}

void AttachController::selectTileAtIndex(int index)
{
    const int records = m_uploadManager ? int(m_uploadManager->currentImages().size()) : 0;
    const bool addTile = index >= 0 && index < m_tiles.size() && m_tiles.at(index)->objectName() == QLatin1String("attachAddTile");
    if (index >= records && !addTile) {
        // A photo that left the list meanwhile (a failed upload): the grid is shown again.
        reloadGrid();
        return;
    }
    if (index >= 0 && index < records && !addTile) {
        if (PjPhotoBrowser *browser = UploadImagesPhotoSource::pushBrowser(this, this, m_uploadManager, QStringLiteral("attachPhotoBrowser"),
                                                                           index, m_canDeleteImage))
            m_photoBrowser = browser;
        return;
    }
    if (addTile && m_canAddImage)
        offerPhotoSources();
}

void AttachController::offerPhotoSources()
{
    QPointer<AttachController> self(this);
    auto showSheet = [self] {
        if (!self)
            return;
        PhotoSourcePicker::offer(QStringLiteral("attachPhotoSourceSheet"), [self](qint64 index) {
            if (self)
                self->photoSourceChosen(index);
        });
    };
    // The photos go to the storage service the gateway names, asked anew at every tap; without
    // its address no sheet.
    RQProgressHUB::showNoInteractionsLoadingWithText(QString());
    RQAttachmentRequest::requestStorageAddress(this, [showSheet](bool known) {
        RQProgressHUB::dismiss();
        if (!known) {
            RQProgressHUB::showWithText(QStringLiteral("影像系统异常"));
            return;
        }
        showSheet();
    });
}

void AttachController::photoSourceChosen(qint64 index)
{
    // A camera photo is staged at the upload size, album pictures as they are.
    if (PhotoSourcePicker::stageChoice(this, index, m_uploadManager, QStringLiteral("attachNoCameraAlert"), [this] { reloadGrid(); },
                                       [](const QImage &photo) { return RQImageTransform::commonScalingAndCropping(photo); },
                                       [this] { submitImages(); }))
        submitImages();
}

void AttachController::submitImages()
{
    if (!m_uploadManager)
        return;
    const qint64 pending = m_uploadManager->images().size();
    if (pending == 0)
        return;
    AttachUploadInformation job = m_informationBuilder
        ? m_informationBuilder()
        : AttachUploadInformation::attachInfoWithBillNumber(QString(), -1, QStringLiteral("0.00"), QString(), pending);
    job.pageCount = pending;
    RQProgressHUB::showNoInteractionsLoadingWithText(QStringLiteral("正在上传%1张图片 \n 成功:%2张,失败:%3张")
                                                         .arg(pending)
                                                         .arg(m_uploadManager->successCount)
                                                         .arg(m_uploadManager->failCount));
    m_uploadManager->uploadImagesWithInformation(job);
}

void AttachController::uploadCompelete(const QVariantMap &info)
{
    if (!m_uploadManager)
        return;
    const qint64 total = info.value(QStringLiteral("totalCount")).toLongLong();
    if (m_uploadManager->successCount + m_uploadManager->failCount != total)
        return;
    QPointer<AttachController> self(this);
    QTimer::singleShot(int(600 * attachControllerDelayScale()), this, [self] {
        if (self)
            self->reloadGrid();
    });
}

void AttachController::pressLeftBarButton(QObject *sender)
{
    if (m_delegate)
        m_delegate->attachHadBeenEdit();
    BaseViewController::pressLeftBarButton(sender);
}

quint64 AttachController::numberOfPhotosInPhotoBrowser(PjPhotoBrowser *)
{
    return UploadImagesPhotoSource::count(m_uploadManager);
}

PjPhotoPtr AttachController::photoBrowserPhotoAtIndex(PjPhotoBrowser *, quint64 index)
{
    return UploadImagesPhotoSource::photoAt(m_uploadManager, index);
}

void AttachController::photoBrowserDeleteButtonPressedForPhotoAtIndex(PjPhotoBrowser *browser, quint64 index)
{
    UploadImagesPhotoSource::deleteAt(this, m_uploadManager, browser, index, [this] { reloadGrid(); });
}

#include "moc_AttachController.cpp"
