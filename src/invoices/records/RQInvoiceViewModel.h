#pragma once

#include "BaseAreaEntity.h"
#include "RQInvoiceTemplateEntity.h"

#include <QList>

class RQColumnEntity;

// The form of one invoice editor: the invoice's main area and its detail area built from the
// template of the invoice's type, and which column a row of the form shows.
class RQInvoiceViewModel
{
public:
    // A new template replaces the old one.
    void commonInitWithTemplateColumns(const QList<RQInvoiceTemplateEntity> &columns);
    // Section 0 shows the main area's columns; every other section (one per detail line) the
    // detail area's. None past the end, or before a template is loaded.
    const RQColumnEntity *columnOfCellForRowAtIndexPath(int section, int row) const;

    // Main area first, detail area last; empty until a template is loaded.
    QList<BaseAreaRef> TEMPLATE;
    // The two areas as plain values, for the check before submitting.
    QList<BaseAreaEntity> templateAreas() const;
};
