#include "RQInvoiceViewModel.h"

#include <QJsonArray>

void RQInvoiceViewModel::commonInitWithTemplateColumns(const QList<RQInvoiceTemplateEntity> &columns)
{
    QJsonArray entries;
    for (const RQInvoiceTemplateEntity &column : columns)
        entries.append(column.jsonDictionary());
    TEMPLATE = BaseAreaEntity::invoiceTemplateWith(entries);
}

const RQColumnEntity *RQInvoiceViewModel::columnOfCellForRowAtIndexPath(int section, int row) const
{
    if (TEMPLATE.size() < 2)
        return nullptr;
    const QList<RQColumnEntity> &columns = section == 0 ? TEMPLATE.first()->columns : TEMPLATE.last()->columns;
    return row >= 0 && row < columns.size() ? &columns.at(row) : nullptr;
}

QList<BaseAreaEntity> RQInvoiceViewModel::templateAreas() const
{
    QList<BaseAreaEntity> areas;
    for (const BaseAreaRef &area : TEMPLATE)
        areas.append(*area);
    return areas;
}
