#pragma once

#include "BaseEntity.h"

// One invoice of a loaded bill with its certification state, tied to a detail row by the row's
// "detail_expenseshareId".
class RQInvoiceInfo : public BaseEntity
{
    Q_GADGET
    Q_PROPERTY(QString cardStatus MEMBER cardStatus)
    Q_PROPERTY(QString expenseshareId MEMBER expenseshareId)
    Q_PROPERTY(QString invoiceCode MEMBER invoiceCode)
    Q_PROPERTY(QString invoiceNum MEMBER invoiceNum)
    TVX_RECORD(RQInvoiceInfo)
public:
    QString cardStatus;  // "1" certified, "0" not
    QString expenseshareId;
    QString invoiceCode;
    QString invoiceNum;

    // "认证通过", "认证不通过", or empty for any other state.
    QString cardResult() const;
};
