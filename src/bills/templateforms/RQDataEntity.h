#pragma once

#include "BaseEntity.h"

#include <QJsonArray>

// One row of a related-document list.
class RQDataEntity : public BaseEntity
{
    Q_GADGET
    Q_PROPERTY(QString main_reqDept MEMBER main_reqDept)
    Q_PROPERTY(QString main_reqDept_label MEMBER main_reqDept_label)
    Q_PROPERTY(QString main_reqUser MEMBER main_reqUser)
    Q_PROPERTY(QString main_reqUser_label MEMBER main_reqUser_label)
    Q_PROPERTY(QString main_reqOrg MEMBER main_reqOrg)
    Q_PROPERTY(QString main_reqOrg_label MEMBER main_reqOrg_label)
    Q_PROPERTY(QString ajaxUrl MEMBER ajaxUrl)
    Q_PROPERTY(QString main_billNo MEMBER main_billNo)
    Q_PROPERTY(QString main_originalCurrencySum MEMBER main_originalCurrencySum)
    Q_PROPERTY(bool open MEMBER open)
    Q_PROPERTY(QJsonArray list MEMBER list)
    TVX_RECORD(RQDataEntity)
public:
    QString main_reqDept;
    QString main_reqDept_label;
    QString main_reqUser;
    QString main_reqUser_label;
    QString main_reqOrg;
    QString main_reqOrg_label;
    QString ajaxUrl;
    QString main_billNo;
    QString main_originalCurrencySum;
    bool open = false;
    QJsonArray list;
};
