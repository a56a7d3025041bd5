#pragma once

#include "RQColumnEntity.h"
#include "RQError.h"

#include <QJsonObject>
#include <QVariantMap>
#include <optional>

// The reply of a column's template entry form: its columns, current values and the action
// that saves it.
class RQTemplateEntity : public BaseCopyCodingEntity
{
    Q_GADGET
    Q_PROPERTY(QString SAVEURL MEMBER SAVEURL)
    Q_PROPERTY(QJsonObject DATA MEMBER DATA)
    Q_PROPERTY(QList<RQColumnEntity> TEMPLATE MEMBER TEMPLATE)
    TVX_RECORD(RQTemplateEntity)
public:
    QString SAVEURL;
    QJsonObject DATA;
    QList<RQColumnEntity> TEMPLATE;

    static RQTemplateEntity fromJson(const QJsonObject &object);

    // SAVEURL split at its one ".ajax?": the action accepted for the request road and the
    // parameters written after it. An error for anything else (no or several ".ajax?", a host,
    // a path, a scheme).
    struct SaveAction
    {
        QString action;
        QVariantMap parameters;
    };
    std::optional<SaveAction> saveAction(RQError *error = nullptr) const;
};
