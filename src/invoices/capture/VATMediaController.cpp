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
    VATCameraController *camera = VATManager::recognizeVATByVideoWithController(host, false);
    if (!camera)
        return;
    QPointer<VATMediaController> self(this);
    connect(camera, &VATCameraController::recognizeVATWithResult, this, [self](const QVariantMap &result) {
        if (!self)
            return;
        // Back to the host past the camera and its corner editor.
        auto *host = qobject_cast<BaseViewController *>(self->m_host.data());
        if (BaseNavigationController *navigation = host ? host->navigationController() : nullptr)
            navigation->popToViewController(host, true);
        RQProgressHUB::dismiss();
        if (self->m_callBack)
            self->m_callBack(result);
    });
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
    auto *watcher = new QFutureWatcher<std::optional<QVariantMap>>(this);
    connect(watcher, &QFutureWatcher<std::optional<QVariantMap>>::finished, this, [this, watcher] {
        const std::optional<QVariantMap> result = watcher->result();
        watcher->deleteLater();
        RQProgressHUB::dismiss();
        if (m_callBack)
            m_callBack(result.value_or(QVariantMap()));
    });
    watcher->setFuture(QtConcurrent::run([file, photo] {
        return VATManager::recognizeVATWithPhoto(file.isEmpty() ? photo : VATManager::uprightPicture(file));
    }));
}

#include "moc_VATMediaController.cpp"
