#pragma once

#include "MyInvoiceVerifyDetailViewController.h"

// "发票验真结果": a verified invoice's buyer and seller, laid out as the detail page; it shows
// only the invoice it is given.
class MyInvoiceVerifyResultViewController : public MyInvoiceVerifyDetailViewController
{
    Q_OBJECT
public:
    explicit MyInvoiceVerifyResultViewController(const MyInvoiceEntity &invoice, QWidget *parent = nullptr);

protected:
    void viewDidLoad() override;
    void fillGroups(const MyInvoiceEntity &invoice, bool expanded) override;
};
