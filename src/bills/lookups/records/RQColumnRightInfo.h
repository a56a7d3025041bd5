#pragma once

#include "RQAreaRightInfo.h"

// One entry of a form's field-rights list, and the rights half of every field. A bill sent
// straight back to its applicant is edited by its back-edit rights alone.
class RQColumnRightInfo : public RQAreaRightInfo
{
    Q_GADGET
    Q_CLASSINFO("tvx.ignore", "isBack")
    Q_PROPERTY(QString itemId MEMBER itemId)
    Q_PROPERTY(QString isNotNull MEMBER isNotNull)
    Q_PROPERTY(QString isBackEdit MEMBER isBackEdit)
    Q_PROPERTY(bool isBack MEMBER isBack)
    TVX_RECORD(RQColumnRightInfo)
public:
    QString itemId;
    QString isNotNull;
    QString isBackEdit;
    bool isBack = false;

    bool isEditEqual000() const override;
    bool isNotNullEqual000() const { return boolWithString(isNotNull); }
    bool isBackEditEqual000() const { return boolWithString(isBackEdit); }
    void changeIsNotNullWithIsNeedFill(bool needFill);
};
