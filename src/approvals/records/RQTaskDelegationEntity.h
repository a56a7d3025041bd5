#pragma once

#include "BaseEntity.h"

// One standing delegation of the user's bill work to a colleague for a period.
class RQTaskDelegationEntity : public BaseEntity
{
    Q_GADGET
    Q_PROPERTY(QString ID MEMBER ID)
    Q_PROPERTY(QString assignee MEMBER assignee)
    Q_PROPERTY(QString attorney MEMBER attorney)
    Q_PROPERTY(QString start_time MEMBER start_time)
    Q_PROPERTY(QString end_time MEMBER end_time)
    Q_PROPERTY(QString billName MEMBER billName)
    Q_PROPERTY(QString entrustType MEMBER entrustType)
    TVX_RECORD(RQTaskDelegationEntity)
public:
    QString ID;
    QString assignee;
    QString attorney;
    QString start_time;
    QString end_time;
    QString billName;
    QString entrustType;
};
