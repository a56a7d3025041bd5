#pragma once

#include "BaseEntity.h"

#include <QString>

// One column of an invoice type's form as the server sends it: which field it edits, in which
// area ("main": the invoice, "detail": each line), with which label, input type, length and flags.
class RQInvoiceTemplateEntity : public BaseEntity
{
    Q_GADGET
    Q_PROPERTY(QString area MEMBER area)
    Q_PROPERTY(QString col_code MEMBER col_code)
    Q_PROPERTY(QString col_id MEMBER col_id)
    Q_PROPERTY(QString col_name MEMBER col_name)
    Q_PROPERTY(QString ID MEMBER ID)
    Q_PROPERTY(QString isEdit MEMBER isEdit)
    Q_PROPERTY(QString isRequer MEMBER isRequer)
    Q_PROPERTY(QString isShow MEMBER isShow)
    Q_PROPERTY(QString name MEMBER name)
    Q_PROPERTY(QString col_type MEMBER col_type)
    Q_PROPERTY(QString maxlength MEMBER maxlength)
    TVX_RECORD(RQInvoiceTemplateEntity)
public:
    QString area;
    QString col_code;
    QString col_id;
    QString col_name;
    QString ID;
    QString isEdit;
    QString isRequer;
    QString isShow;
    QString name;
    QString col_type;
    QString maxlength;
};
