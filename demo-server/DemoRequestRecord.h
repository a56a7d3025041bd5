#pragma once

#include "DemoHttpRequest.h"

#include <QDateTime>
#include <QJsonObject>
#include <QMap>
#include <QString>

// What the demo back end received, as tests read it back from its request log.
class DemoRequestRecord
{
public:
    quint64 sequence = 0;      // counts up from 1 for the life of the server, across resets
    QDateTime receivedAt;      // UTC
    QByteArray method;
    QString path;              // "/APPGateway/unionLoginApp.app"
    QByteArray query;          // what followed "?" in the request line, as sent
    QString service;           // "APPGateway", "dvmobile", "storage" or empty
    QString action;            // "unionLoginApp"; DemoBackend::StorageUploadAction for uploads
    QList<QPair<QString, QString>> fieldList;
    QMap<QString, QString> fields;
    QList<DemoHttpRequest::Part> parts;
    QMap<QByteArray, QByteArray> headers;
    QString rspCode;           // the reply's rspCode (or storage "code"), when one was sent
    QString fault;             // name of the fault that shaped the reply, empty for none

    QString field(const QString &name) const { return fields.value(name); }
    bool hasField(const QString &name) const { return fields.contains(name); }
    const DemoHttpRequest::Part *part(const QString &name) const;
    // The fields with bracketed names ("rows[][id]") gathered into nested objects and arrays.
    QJsonObject structuredFields() const;
    // About what the record holds in memory, its files included.
    qint64 approximateBytes() const;
};
