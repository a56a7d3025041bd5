#include "VATMediaController.h"

#include "AlertViewController.h"
#include "RQAlertView.h"
#include "QrnActionSheet.h"
#include "AttachmentCell.h"
#include "BaseNavigationController.h"
#include "RQCameraFeed.h"
#include "RQCameraPickerController.h"
#include "VATCameraController.h"
#include "RQProgressHUB.h"
#include "VATManager.h"

#include <QFutureWatcher>
#include <QImage>
#include <QWidget>
#include <QtConcurrent/QtConcurrentRun>

VATMediaController::VATMediaController(QWidget *host) : QObject(host), m_host(host) {}

void VATMediaController::startRecognizeWithCallBack(std::function<void(const QVariantMap &)> callBack)
{
    m_callBack = std::move(callBack);
    QrnActionSheet *sheet = QrnActionSheet::initSheetWithTitle(QString(), 0, {QStringLiteral("相册导入识别"), QStringLiteral("拍照识别")});
    sheet->setObjectName(QStringLiteral("recognitionSourceSheet"));
    sheet->setCancleTitle(QStringLiteral("取消"));
    sheet->setAnswersAfterClosing(true);
    QPointer<VATMediaController> self(this);
    sheet->didFinishSelectIndex([self](qint64 index, const QString &) {
        if (!self)
            return;
        if (index == 0)
            self->openAlbum();
        else if (index == 1)
            self->takePicture();
    });
    sheet->show();
}

void VATMediaController::openAlbum()
{
    const QStringList files = AttachmentCell::pickAlbumFiles(m_host ? m_host->window() : nullptr, 1);
    if (!files.isEmpty())
        recognizePictureFile(files.first());
}

void VATMediaController::showNoCameraAlert()
{
    AlertViewController *alert = AlertViewController::alertWithTitle(QStringLiteral("温馨提示"), kNoCameraText, QStringLiteral("确定"), nullptr);
    alert->setObjectName(QStringLiteral("noCameraAlert"));
    alert->show();
}

void VATMediaController::takePicture()
{
    auto *host = qobject_cast<BaseViewController *>(m_host.data());
    BaseNavigationController *navigation = host ? host->navigationController() : nullptr;
    if (!navigation || !RQCameraFeed::isAvailable()) {
        showNoCameraAlert();
        return;
    }
    auto *picker = new RQCameraPickerController();
    picker->setShowsCancelButton(true);
    QPointer<VATMediaController> self(this);
    picker->setPickedBlock([self](const QImage &photo) {
        if (self)
            self->recognizePicture(photo);
    });
    navigation->pushViewController(picker, true);
}

void VATMediaController::startVideo()
{
    auto *host = qobject_cast<BaseViewController *>(m_host.data());
    if (!host || !RQCameraFeed::isAvailable()) {
        showNoCameraAlert();
        return;
    }
    VATManager::sharedVATManager()->setDelegate(this);
    VATManager::sharedVATManager()->recognizeVATByVideoWithController(host, false);
}

void VATMediaController::recognizeVATPhotoFinishWithSrcImage(const QImage &, const QImage &, const QVariantMap &result, int)
{
    // Called on the recognition's worker: the hand-back runs on the GUI thread.
    QMetaObject::invokeMethod(
        this,
        [this, result] {
            RQProgressHUB::dismiss();
            if (m_callBack)
                m_callBack(result);
        },
        Qt::QueuedConnection);
}

void VATMediaController::cameraControllerRecognizeVATByVideoFinishWithResult(VATCameraController *, const QVariantMap &result,
                                                                             const QImage &, const QImage &,
                                                                             VATCornerEditViewController *, int)
{
    // Back to the host past the camera and its corner editor.
    auto *host = qobject_cast<BaseViewController *>(m_host.data());
    if (BaseNavigationController *navigation = host ? host->navigationController() : nullptr)
        navigation->popToViewController(host, true);
    RQProgressHUB::dismiss();
    if (m_callBack)
        m_callBack(result);
}

void VATMediaController::recognizePictureFile(const QString &file)
{
    recognize(file, QImage());
}

void VATMediaController::recognizePicture(const QImage &photo)
{
    recognize(QString(), photo);
}

void VATMediaController::recognize(const QString &file, const QImage &photo)
{
    RQProgressHUB::showLoadingWithText(QString());
    VATManager *manager = VATManager::sharedVATManager();
    manager->setDelegate(this);
    auto *watcher = new QFutureWatcher<bool>(this);
    connect(watcher, &QFutureWatcher<bool>::finished, this, [watcher] {
        const bool started = watcher->result();
        watcher->deleteLater();
        // An engine that did not start hands nothing back: the spinner goes with a word.
        if (!started)
            RQProgressHUB::showWithText(kEngineNotStartedText);
    });
    watcher->setFuture(QtConcurrent::run([manager, file, photo] {
        return manager->recognizeVATWithPhoto(file.isEmpty() ? photo : VATManager::uprightPicture(file));
    }));
}

#include "moc_VATMediaController.cpp"
