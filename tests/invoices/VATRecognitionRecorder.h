#pragma once

#include "VATManager.h"

#include <QImage>
#include <QList>
#include <QObject>
#include <QVariantMap>
#include <optional>

// Stands as the recognition's delegate and keeps what it is told.
class VATRecognitionRecorder : public QObject, public VATManagerDelegate
{
public:
    struct Photo
    {
        QImage srcImage;
        QImage cutImage;
        QVariantMap result;
        int code = -1;
    };
    QList<Photo> photos;
    QList<QVariantMap> videos;

    void recognizeVATPhotoFinishWithSrcImage(const QImage &srcImage, const QImage &cutImage, const QVariantMap &result,
                                             int errorCode) override
    {
        photos.append({srcImage, cutImage, result, errorCode});
    }
    void cameraControllerRecognizeVATByVideoFinishWithResult(VATCameraController *, const QVariantMap &result, const QImage &,
                                                             const QImage &, VATCornerEditViewController *, int) override
    {
        videos.append(result);
    }

    // The shared manager's result for a photo, none when it found no invoice.
    static std::optional<QVariantMap> recognise(const QImage &photo)
    {
        VATRecognitionRecorder recorder;
        VATManager::sharedVATManager()->setDelegate(&recorder);
        VATManager::sharedVATManager()->recognizeVATWithPhoto(photo);
        VATManager::sharedVATManager()->setDelegate(nullptr);
        if (recorder.photos.size() != 1 || recorder.photos.first().code != 0)
            return std::nullopt;
        return recorder.photos.first().result;
    }
};
