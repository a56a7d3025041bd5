#pragma once

#include "MyInvoiceEntity.h"
#include "NqTableViewCell.h"

#include <QList>
#include <QPair>

class QLabel;

// One invoice of the pool: seller, total and tax in gold, number, date, state and a mark when
// colleagues may use it; its swipe buttons follow its own state.
class RQMyInvoiceListCell : public NqTableViewCell
{
    Q_OBJECT
public:
    enum Action { Edit = 0, Delete = 1, Authorise = 2 };

    RQMyInvoiceListCell(RQTableView *tableView, QWidget *parent = nullptr);

    // The actions of an invoice, left to right: "0" 删除, with 编辑 before it while editable
    // ("is_edit" "true"); "1" 授权, and 删除 as well while editable; anything else none.
    static QList<Action> actionsForInvoice(const MyInvoiceEntity &invoice);
    static QList<RQBaseButton *> rightUtilityButtonsForInvoice(const MyInvoiceEntity &invoice);
    // The colleagues already allowed, "@(id)" with name, paired item by item; empty when either
    // text is missing, is "null", or their counts differ.
    static QList<QPair<QString, QString>> authorizedPersonList(const MyInvoiceEntity &invoice);

    void setDataSources(const MyInvoiceEntity &invoice);
    const MyInvoiceEntity &invoice() const { return m_invoice; }
    QLabel *invoiceNameLabel() const { return m_invoiceNameLabel; }
    QLabel *taxTotalAmountLabel() const { return m_taxTotalAmountLabel; }
    QLabel *invoiceShareState() const { return m_invoiceShareState; }

protected:
    void layoutSubviews() override;

private:
    MyInvoiceEntity m_invoice;
    QLabel *m_typeLabel = nullptr;
    QLabel *m_invoiceNameLabel = nullptr;
    QLabel *m_taxTotalAmountLabel = nullptr;
    QLabel *m_invoiceCodeLabel = nullptr;
    QLabel *m_taxSumLabel = nullptr;
    QLabel *m_modifyTimeLabel = nullptr;
    QLabel *m_invoiceStatus = nullptr;
    QLabel *m_invoiceShareState = nullptr;
};
