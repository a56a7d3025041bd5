#include "TVXSingleEntity.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

TVXSingleEntity &TVXSingleEntity::share()
{
    static TVXSingleEntity instance;
    return instance;
}

QString TVXSingleEntity::storageUrlString() const
{
    QMutexLocker locker(&m_mutex);
    return m_storageUrlString;
}

void TVXSingleEntity::setStorageUrlString(const QString &url)
{
    QMutexLocker locker(&m_mutex);
    m_storageUrlString = url;
}

QString TVXSingleEntity::startNodeAddition() const
{
    QMutexLocker locker(&m_mutex);
    return m_startNodeAddition;
}

void TVXSingleEntity::setStartNodeAddition(const QString &signers)
{
    QMutexLocker locker(&m_mutex);
    m_startNodeAddition = signers;
}

QJsonValue TVXSingleEntity::testJsonEntity(const QString &resourceName)
{
    QFile file(QStringLiteral(":/") + resourceName + QStringLiteral(".json"));
    if (!file.open(QIODevice::ReadOnly))
        return QJsonValue(QJsonValue::Undefined);
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &error);
    if (error.error != QJsonParseError::NoError)
        return QJsonValue(QJsonValue::Undefined);
    if (document.isArray())
        return document.array();
    if (document.isObject())
        return document.object();
    return QJsonValue(QJsonValue::Undefined);
}
