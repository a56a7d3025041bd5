/*
 * Fills the groups of a verified invoice's page on top of the detail screen it derives from, which
 * supplies the group views, the dashed lines and the money rows. Group 1 holds the invoice's
 * identifying fields in both layouts. The collapsed layout then needs only group 2, while the
 * expanded one gives each party a group of six rows.
 */
#include "MyInvoiceVerifyResultViewController.h"

#include "LayoutLeftRightLabelView.h"

MyInvoiceVerifyResultViewController::MyInvoiceVerifyResultViewController(const MyInvoiceEntity &invoice, QWidget *parent)
    : MyInvoiceVerifyDetailViewController(invoice, parent)
{
    setObjectName(QStringLiteral("MyInvoiceVerifyResultViewController"));
}

void MyInvoiceVerifyResultViewController::viewDidLoad()
{
    // The base runs first, so the title set here replaces one the base may have set.
    MyInvoiceVerifyDetailViewController::viewDidLoad();
    setTitle(QStringLiteral("发票验真结果"));
}

void MyInvoiceVerifyResultViewController::fillGroups(const MyInvoiceEntity &invoice, bool expanded)
{
    LayoutLeftRightLabelView *first = detailView(1);
    first->addLeftLabelText(QStringLiteral("发票代码"), invoice.invoice_code);
    first->addLeftLabelText(QStringLiteral("发票号码"), invoice.invoice_num);
    first->addLeftLabelText(QStringLiteral("开票日期"), invoice.invoice_date);
    first->addLeftLabelText(QStringLiteral("检验码"), invoice.check_code);
    first->addLeftLabelText(QStringLiteral(" "), QStringLiteral(" "));
    addDashLine(first);
    // Collapsed, both names and the money rows share group 2, so groups 3 and 4 are hidden and the
    // early return keeps the party rows below from being added.
    if (!expanded) {
        detailView(2)->addLeftLabelText(QStringLiteral("购买方"), invoice.buyer_name);
        detailView(2)->addLeftLabelText(QStringLiteral("销售方"), invoice.seller_name);
        addMoneyRows(detailView(2), invoice);
        detailView(3)->hide();
        detailView(4)->hide();
        return;
    }
    const auto party = [](LayoutLeftRightLabelView *view, const QString &caption, const QStringList &values) {
        const QStringList captions{caption, QStringLiteral("纳税人识别号"), QStringLiteral("地址"), QStringLiteral("电话"),
                                   QStringLiteral("开户行"), QStringLiteral("账号")};
        // Captions and values are paired by position, so both lists must keep the same order:
        // index 1 is the taxpayer number, index 5 the account. QStringList::value gives an empty
        // string past the end, so a shorter list would leave blank values and not fail.
        for (int i = 0; i < captions.size(); ++i)
            view->addLeftLabelText(captions.at(i), values.value(i));
    };
    party(detailView(2), QStringLiteral("购买方"),
          {invoice.buyer_name, invoice.buyer_payer_num, invoice.buyer_addr, invoice.buyer_tel, invoice.buyer_bank, invoice.buyer_account_num});
    detailView(2)->addLeftLabelText(QStringLiteral(" "), QStringLiteral(" "));
    addDashLine(detailView(2));
    party(detailView(3), QStringLiteral("销售方"),
          {invoice.seller_name, invoice.seller_payer_num, invoice.seller_addr, invoice.seller_tel, invoice.seller_bank,
           invoice.seller_account_num});
    detailView(3)->addLeftLabelText(QStringLiteral(" "), QStringLiteral(" "));
    addDashLine(detailView(3));
    // The last group repeats the seller's rows, without a spacer.
    party(detailView(4), QStringLiteral("销售方"),
          {invoice.seller_name, invoice.seller_payer_num, invoice.seller_addr, invoice.seller_tel, invoice.seller_bank,
           invoice.seller_account_num});
}

#include "moc_MyInvoiceVerifyResultViewController.cpp"
