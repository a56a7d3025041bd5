#pragma once

#include "BaseEntityList.h"
#include "RQInvoiceTemplateEntity.h"

// The columns of one "qryInvoiceRefRuleByType" answer, in the server's order.
class RQInvoiceTemplateEntityList : public EntityList<RQInvoiceTemplateEntity>
{
    Q_GADGET
    TVX_RECORD(RQInvoiceTemplateEntityList)
};
