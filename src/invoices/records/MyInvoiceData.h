#pragma once

#include "BaseEntity.h"

#include <QString>

// An invoice of a choice list and whether the user has it chosen. Entries are told apart by the
// server's invoice id: records are copied by value, so two entries are the same invoice only when
// their ids are. The chosen flag never travels in JSON.
class MyInvoiceData : public BaseEntity
{
    Q_GADGET
    Q_CLASSINFO("tvx.ignore", "isSelectedUI")
    Q_PROPERTY(QString invoice_id MEMBER invoice_id)
    Q_PROPERTY(bool isSelectedUI MEMBER isSelectedUI)
    TVX_RECORD(MyInvoiceData)
public:
    QString invoice_id;
    bool isSelectedUI = false;
};
