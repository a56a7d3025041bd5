#pragma once

#include "BaseEntity.h"

// A copy-to task: a notice that points to a bill or trip plan someone copied to the user.
// `billId` is the id of the bill's form definition, not the bill's main id; the bill document
// opens the bill by that id together with `billNumber`.
class RQCopyTaskEntity : public BaseEntity
{
    Q_GADGET
    Q_PROPERTY(QString ID MEMBER ID)
    Q_PROPERTY(QString billNumber MEMBER billNumber)
    Q_PROPERTY(QString billStatus MEMBER billStatus)
    Q_PROPERTY(QString billName MEMBER billName)
    Q_PROPERTY(QString status MEMBER status)
    Q_PROPERTY(QString currentApproval MEMBER currentApproval)
    Q_PROPERTY(QString currentNode MEMBER currentNode)
    Q_PROPERTY(QString totalAmount MEMBER totalAmount)
    Q_PROPERTY(QString nodeId MEMBER nodeId)
    Q_PROPERTY(QString billId MEMBER billId)
    Q_PROPERTY(QString createUser MEMBER createUser)
    Q_PROPERTY(QString sendUser MEMBER sendUser)
    Q_PROPERTY(QString sendDate MEMBER sendDate)
    Q_PROPERTY(QString creater MEMBER creater)
    Q_PROPERTY(QString remark MEMBER remark)
    Q_PROPERTY(QString memo MEMBER memo)
    Q_PROPERTY(QString tmId MEMBER tmId)
    TVX_RECORD(RQCopyTaskEntity)
public:
    QString ID;
    QString billNumber;
    QString billStatus;
    QString billName;
    QString status;
    QString currentApproval;
    QString currentNode;
    QString totalAmount;
    QString nodeId;
    QString billId;
    QString createUser;
    QString sendUser;
    QString sendDate;
    QString creater;
    QString remark;
    QString memo;
    QString tmId;
};
