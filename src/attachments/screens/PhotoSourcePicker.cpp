#include "PhotoSourcePicker.h"

#include "AlertViewController.h"
#include "AttachmentCell.h"
#include "BaseNavigationController.h"
#include "RQCameraPickerController.h"
#include "QrnActionSheet.h"
#include "RQAlertView.h"
#include "RQCameraFeed.h"
#include "RQPhotoAlbum.h"
#include "RQProgressHUB.h"
#include "UploadManager.h"

#include <QImage>
#include <QPointer>
#include <QStringList>

void PhotoSourcePicker::offer(const QString &sheetName, std::function<void(qint64 index)> chosen)
{
    QrnActionSheet *sheet = QrnActionSheet::initSheetWithTitle(QString(), 0, {QStringLiteral("拍照获取"), QStringLiteral("从相册选择")});
    sheet->setObjectName(sheetName);
    sheet->setCancleTitle(QStringLiteral("关闭"));
    sheet->setAnswersAfterClosing(true);
    sheet->didFinishSelectIndex([chosen = std::move(chosen)](qint64 index, const QString &) {
        if (chosen)
            chosen(index);
    });
    sheet->show();
}

bool PhotoSourcePicker::stageChoice(QWidget *owner, qint64 index, UploadManager *manager, const QString &alertName,
                                    const std::function<void()> &staged, const std::function<QImage(const QImage &)> &prepareCameraPhoto,
                                    const std::function<void()> &takenLater, CameraAlbum keepCameraPhotoInAlbum)
{
    if (index == 0 && RQCameraFeed::isAvailable() && manager) {
        BaseNavigationController *navigation = nullptr;
        for (QWidget *cursor = owner; cursor && !navigation; cursor = cursor->parentWidget())
            navigation = qobject_cast<BaseNavigationController *>(cursor);
        if (navigation) {
            QPointer<UploadManager> uploads(manager);
            QPointer<QWidget> guard(owner);
            auto *camera = new RQCameraPickerController();
            camera->setShutterTitle(QStringLiteral("拍照"));
            camera->setPickedBlock([uploads, guard, staged, prepareCameraPhoto, takenLater, keepCameraPhotoInAlbum](const QImage &photo) {
                if (!uploads || !guard)
                    return;
                RQProgressHUB::showNoInteractionsLoadingWithText(QStringLiteral("处理中..."));
                if (keepCameraPhotoInAlbum == CameraAlbum::Keep)
                    RQPhotoAlbum::saveImage(photo, uploads, [](const QString &, const QString &) {});
                const bool added = uploads->addAnImage(prepareCameraPhoto ? prepareCameraPhoto(photo) : photo);
                if (staged)
                    staged();
                RQProgressHUB::dismiss();
                if (added && takenLater)
                    takenLater();
            });
            navigation->pushViewController(camera, true);
            return false;
        }
    }
    if (index == 0) {
        // No camera on this machine: the album is the way in.
        AlertViewController *alert = AlertViewController::alertWithTitle(QStringLiteral("温馨提示"), QStringLiteral("设备不支持拍照功能"),
                                                                          QStringLiteral("确定"), [](AlertAction *) {});
        alert->setObjectName(alertName);
        alert->show();
        return false;
    }
    if (index != 1 || !manager)
        return false;
    const QStringList files = AttachmentCell::pickAlbumFiles(owner, 90);
    if (files.isEmpty())
        return false;
    RQProgressHUB::showNoInteractionsLoadingWithText(QStringLiteral("处理中..."));
    int unreadable = 0;
    for (const QString &file : files) {
        const QImage image(file);
        if (image.isNull() || !manager->addAnImage(image))
            ++unreadable;
    }
    if (staged)
        staged();
    RQProgressHUB::dismiss();
    if (unreadable == files.size()) {
        RQProgressHUB::showWithText(QStringLiteral("所选文件不是图片"));
        return false;
    }
    return true;
}
