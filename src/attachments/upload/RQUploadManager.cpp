#include "RQUploadManager.h"

#include "RQHTTPManager.h"

RQUploadManager::RQUploadManager(QObject *parent)
    : QObject(parent)
{
}

RQUploadManager *RQUploadManager::shareManager()
{
    static QPointer<RQUploadManager> manager;
    if (!manager)
        manager = new RQUploadManager(RQHTTPManager::shareManager());
    return manager;
}

RQHTTPTask *RQUploadManager::uploadAttachmentWithParameters(const QVariantMap &parameters, const QImage &image,
                                                            bool isReUpload, const QString &imageName,
                                                            const QObject *context,
                                                            RQAttachmentRequest::UploadBlock block,
                                                            RQAttachmentRequest::ProgressBlock progress)
{
    Q_UNUSED(parameters)
    Q_UNUSED(isReUpload)
    QPointer<RQUploadManager> self(this);
    RQHTTPTask *task = RQAttachmentRequest::requestUpLoadImage(
        image, context,
        [self, imageName, block](bool success, const UploadImageResponseData &reply, const RQError &error) {
            if (self && !imageName.isEmpty())
                self->m_tasks.remove(imageName);
            if (block)
                block(success, reply, error);
        },
        std::move(progress));
    if (task && !imageName.isEmpty())
        m_tasks.insert(imageName, task);
    return task;
}

bool RQUploadManager::hasUploadTaskForName(const QString &imageName) const
{
    return uploadTaskForName(imageName) != nullptr;
}

RQHTTPTask *RQUploadManager::uploadTaskForName(const QString &imageName) const
{
    const QPointer<RQHTTPTask> task = m_tasks.value(imageName);
    return task && !task->isFinished() ? task.data() : nullptr;
}

#include "moc_RQUploadManager.cpp"
