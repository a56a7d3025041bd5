#pragma once

#include <QJsonValue>
#include <QMutex>
#include <QString>

// Two values that travel between bill screens and the attachment upload, held once per
// process.
class TVXSingleEntity
{
public:
    static TVXSingleEntity &share();

    // Address of the attachment storage service (the reply of "getUploadStorageURLApp"); every
    // attachment image is posted there.
    QString storageUrlString() const;
    void setStorageUrlString(const QString &url);

    // Extra signers chosen before a template bill is submitted; the submit sends them as
    // "startNodeAddition" and then clears them.
    QString startNodeAddition() const;
    void setStartNodeAddition(const QString &signers);

    // The JSON (object or array) of the resource ":/<name>.json"; undefined when it is missing
    // or not JSON.
    static QJsonValue testJsonEntity(const QString &resourceName);

private:
    TVXSingleEntity() = default;
    Q_DISABLE_COPY_MOVE(TVXSingleEntity)

    mutable QMutex m_mutex;
    QString m_storageUrlString;
    QString m_startNodeAddition;
};
