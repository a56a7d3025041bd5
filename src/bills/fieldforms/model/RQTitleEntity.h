#pragma once

#include "BaseEntity.h"

// The main values of a field-list bill: what a saved bill holds under "main" and what the save
// body sends as "title[]".
class RQTitleEntity : public BaseEntity
{
    Q_GADGET
    Q_PROPERTY(QString main_requserId MEMBER main_requserId)
    Q_PROPERTY(QString main_requser MEMBER main_requser)
    Q_PROPERTY(QString main_reqDept MEMBER main_reqDept)
    Q_PROPERTY(QString main_reqPost MEMBER main_reqPost)
    Q_PROPERTY(QString main_reqOrg MEMBER main_reqOrg)
    Q_PROPERTY(QString main_requestBillNo MEMBER main_requestBillNo)
    Q_PROPERTY(QString main_billNo MEMBER main_billNo)
    Q_PROPERTY(QString main_typeId MEMBER main_typeId)
    Q_PROPERTY(QString main_billStatus MEMBER main_billStatus)
    Q_PROPERTY(QString main_templetVersion MEMBER main_templetVersion)
    Q_PROPERTY(QString main_remark MEMBER main_remark)
    Q_PROPERTY(QString main_summary MEMBER main_summary)
    Q_PROPERTY(QString main_originalCurrencySum MEMBER main_originalCurrencySum)
    Q_PROPERTY(QString main_attachmentCount MEMBER main_attachmentCount)
    Q_PROPERTY(QString main_abatBudgetTime MEMBER main_abatBudgetTime)
    Q_PROPERTY(QString main_createUserCompany MEMBER main_createUserCompany)
    Q_PROPERTY(QString main_creater MEMBER main_creater)
    TVX_RECORD(RQTitleEntity)
public:
    QString main_requserId;
    QString main_requser;
    QString main_reqDept;
    QString main_reqPost;
    QString main_reqOrg;
    QString main_requestBillNo;
    QString main_billNo;
    QString main_typeId;
    QString main_billStatus;
    QString main_templetVersion;
    QString main_remark;
    QString main_summary;
    QString main_originalCurrencySum;
    QString main_attachmentCount;
    QString main_abatBudgetTime;
    QString main_createUserCompany;
    QString main_creater;

    // "id@name" when both are there, else whichever is, else "".
    static QString stringWithItemId(const QString &itemId, const QString &name);
    // Every "@#" read as "@".
    static QString stringReplacingWithString(const QString &text);
};
