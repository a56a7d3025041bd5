#pragma once

#include "RQAttachmentRequest.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QVariantMap>

// The process-wide uploader that the staged upload queue and the re-upload screens hand each
// picture to; it relays the reply and the progress and knows the uploads running by image name.
class RQUploadManager : public QObject
{
    Q_OBJECT
public:
    static RQUploadManager *shareManager();

    // Uploads the picture (the bill's upload record, the re-upload flag and the name stay on
    // the device: the storage service takes the picture alone). An upload with a name is known
    // by that name until it ends.
    RQHTTPTask *uploadAttachmentWithParameters(const QVariantMap &parameters, const QImage &image, bool isReUpload,
                                               const QString &imageName, const QObject *context,
                                               RQAttachmentRequest::UploadBlock block,
                                               RQAttachmentRequest::ProgressBlock progress = {});

    bool hasUploadTaskForName(const QString &imageName) const;
    RQHTTPTask *uploadTaskForName(const QString &imageName) const;

private:
    explicit RQUploadManager(QObject *parent = nullptr);
    QHash<QString, QPointer<RQHTTPTask>> m_tasks;
};
