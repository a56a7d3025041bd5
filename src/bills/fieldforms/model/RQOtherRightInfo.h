#pragma once

#include "BaseEntity.h"

// A right of the form not tied to a field ("viewAttachment", "operateAttachment").
class RQOtherRightInfo : public BaseEntity
{
    Q_GADGET
    Q_PROPERTY(QString ID MEMBER ID)
    Q_PROPERTY(QString accessCode MEMBER accessCode)
    Q_PROPERTY(QString accessName MEMBER accessName)
    Q_PROPERTY(QString enable MEMBER enable)
    TVX_RECORD(RQOtherRightInfo)
public:
    QString ID;
    QString accessCode;
    QString accessName;
    QString enable;

    bool enableIsEqual000() const { return enable == QLatin1String("000"); }
};
