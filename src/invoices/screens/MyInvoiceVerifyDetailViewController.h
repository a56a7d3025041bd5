#pragma once

#include "BaseViewController.h"
#include "MyInvoiceEntity.h"

#include <optional>

class LayoutLeftRightLabelView;
class QLabel;
class QPushButton;
class QScrollArea;

// "发票详情": one invoice of the pool, read-only: its type as heading, its identifying fields,
// then either the amounts in short or every detail line with the totals.
class MyInvoiceVerifyDetailViewController : public BaseViewController
{
    Q_OBJECT
public:
    explicit MyInvoiceVerifyDetailViewController(const QString &invoiceId, QWidget *parent = nullptr);

    QString invoice_id() const { return m_invoiceId; }
    const std::optional<MyInvoiceEntity> &invoiceDetailEntity() const { return m_invoice; }
    QPushButton *showAllButton() const { return m_showAllButton; }
    QLabel *invoiceTitleLabel() const { return m_invoiceTitleLabel; }
    // The white card holding the heading, the groups and the button.
    QWidget *layoutView() const { return m_layoutView; }
    LayoutLeftRightLabelView *detailView(int index) const { return m_groups[index - 1]; }
    void pressShowDetailButton();
    void reloadDetailView();

protected:
    // A page over an invoice already held (no request).
    MyInvoiceVerifyDetailViewController(const MyInvoiceEntity &invoice, QWidget *parent);
    void viewDidLoad() override;
    void resizeEvent(QResizeEvent *event) override;
    // The rows of the groups, in short or in full.
    virtual void fillGroups(const MyInvoiceEntity &invoice, bool expanded);
    void addMoneyRows(LayoutLeftRightLabelView *view, const MyInvoiceEntity &invoice);
    static void addDashLine(LayoutLeftRightLabelView *view);

private:
    void resetDetailView(LayoutLeftRightLabelView *view);
    void layoutContent();
    // The white card's width: the page's less its grey margins.
    int cardWidth() const;

    QString m_invoiceId;
    std::optional<MyInvoiceEntity> m_invoice;
    bool m_requests = true;
    QScrollArea *m_scrollerView = nullptr;
    // What scrolls: the card with the page's grey margins around it.
    QWidget *m_scrolledView = nullptr;
    QWidget *m_layoutView = nullptr;
    QLabel *m_invoiceTitleLabel = nullptr;
    QPushButton *m_showAllButton = nullptr;
    LayoutLeftRightLabelView *m_groups[4] = {};
};
