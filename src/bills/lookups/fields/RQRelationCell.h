#pragma once

#include "BaseTableViewCell.h"
#include "InvoiceInfoPageApp.h"

class QLabel;

// One detail line of an invoice: its goods or service name and its tax rate, as sent.
class RQRelationCell : public BaseTableViewCell
{
    Q_OBJECT
public:
    explicit RQRelationCell(QWidget *parent = nullptr);

    QLabel *leftLabel() const { return m_leftLabel; }
    QLabel *rightLabel() const { return m_rightLabel; }
    const InvoiceInfoPageApp &invoiceEntity() const { return m_invoiceEntity; }
    void setInvoiceEntity(const InvoiceInfoPageApp &entity);

protected:
    void layoutSubviews() override;

private:
    QLabel *m_leftLabel = nullptr;
    QLabel *m_rightLabel = nullptr;
    InvoiceInfoPageApp m_invoiceEntity;
};
