#pragma once

#include "BaseEntity.h"

#include <QMap>

// A value that choosing a lookup value implies for another field of the row.
class RQDefaultInfo : public BaseEntity
{
    Q_GADGET
    Q_PROPERTY(QString dataType MEMBER dataType)
    Q_PROPERTY(QString defaultDbColumn MEMBER defaultDbColumn)
    Q_PROPERTY(QString defaultValue MEMBER defaultValue)
    Q_PROPERTY(QString defaultValueName MEMBER defaultValueName)
    Q_PROPERTY(QString targetDataType MEMBER targetDataType)
    Q_PROPERTY(QString targetId MEMBER targetId)
    TVX_RECORD(RQDefaultInfo)
public:
    QString dataType;
    QString defaultDbColumn;   // the column key of the field it goes to
    QString defaultValue;      // value id
    QString defaultValueName;  // value name
    QString targetDataType;
    QString targetId;

    // {defaultDbColumn: this}; empty when the record names no column.
    QMap<QString, RQDefaultInfo> defaultInfo() const;
};
