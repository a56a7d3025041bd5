#pragma once

#include "BaseEntity.h"

// One column of a related-document list head.
class RQHeadEntity : public BaseEntity
{
    Q_GADGET
    Q_PROPERTY(QString fieldId MEMBER fieldId)
    Q_PROPERTY(QString fieldLength MEMBER fieldLength)
    Q_PROPERTY(QString fieldName MEMBER fieldName)
    TVX_RECORD(RQHeadEntity)
public:
    QString fieldId;
    QString fieldLength;
    QString fieldName;
};
