/*
 * Carries one history node as plain texts, each exposed as a property under the member's own name.
 * There are no setters or checks, so states and times stay as they were given and the reader has
 * to interpret them.
 */
#pragma once

#include "BaseEntity.h"

// One node of a bill's approval history: who, what was done, when, and the comment.
class RQApprovalEntity : public BaseEntity
{
    // A new field needs a Q_PROPERTY line as well as its member, or code that goes through the
    // meta-object will not find it.
    Q_GADGET
    Q_PROPERTY(QString ID MEMBER ID)
    Q_PROPERTY(QString nodeId MEMBER nodeId)
    Q_PROPERTY(QString taskid MEMBER taskid)
    Q_PROPERTY(QString name MEMBER name)
    Q_PROPERTY(QString imgUrl MEMBER imgUrl)
    Q_PROPERTY(QString assignee MEMBER assignee)
    Q_PROPERTY(QString status MEMBER status)
    Q_PROPERTY(QString showType MEMBER showType)
    Q_PROPERTY(QString commenta MEMBER commenta)
    Q_PROPERTY(QString createtime MEMBER createtime)
    Q_PROPERTY(QString completetime MEMBER completetime)
    Q_PROPERTY(QString owner MEMBER owner)
    Q_PROPERTY(QString ownername MEMBER ownername)
    Q_PROPERTY(QString ownerImgUrl MEMBER ownerImgUrl)
    TVX_RECORD(RQApprovalEntity)
public:
    QString ID;
    QString nodeId;
    QString taskid;
    QString name;
    QString imgUrl;
    QString assignee;
    QString status;
    QString showType;
    QString commenta;
    QString createtime;
    QString completetime;
    QString owner;
    QString ownername;
    QString ownerImgUrl;
};
