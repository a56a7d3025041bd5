#pragma once

#include "BaseAreaEntity.h"
#include "BaseTableViewController.h"
#include "MyInvoiceEntity.h"
#include "RQInvoiceViewModel.h"
#include "RQReceiptBottomViewDelegate.h"

#include <QJsonObject>
#include <QPointer>
#include <optional>

class RQColumnEntity;
class VATMediaController;

// "发票添加" (viewType 0) or "发票编辑" (1): an invoice of the pool on the server's template for
// its type: the invoice's fields in the first section, one section per detail line. A line's tax
// and total follow its amount and rate (in cents, half away from zero); the invoice's totals are
// the lines' sums. "保存" sends state "0"; "提交" checks the required columns first and sends "1".
// The code's scan button fills the invoice from its QR code; "识别" fills it from a photo.
class RQAddInvoiceViewController : public BaseTableViewController, public RQReceiptBottomViewDelegate
{
    Q_OBJECT
public:
    RQAddInvoiceViewController(qint64 viewType, const QString &invoiceId, const std::optional<QString> &invoiceTypeValue,
                               QWidget *parent = nullptr);

    qint64 viewType() const { return m_viewType; }
    const std::optional<MyInvoiceEntity> &invoiceEntity() const { return m_invoice; }
    const QList<BaseAreaRef> &templateAreas() const { return m_viewModel.TEMPLATE; }
    const RQInvoiceViewModel &viewModel() const { return m_viewModel; }
    // The column a row shows: the main area's in section 0, the detail area's below.
    const RQColumnEntity *columnOfCellForRowAtIndexPath(int section, int row) const;

    void billSave();
    void billSubmit();
    void bottomViewAction(qint64 index, const QString &selName) override;
    void addButton();
    void deleteInvoiceDetailArea(int section);
    // What a row of text typed ends in: stored under the column's key, lines recomputed, and
    // every shown row but the edited one drawn again.
    void setCellContent(int section, const QString &columnCode, const QString &text, BaseTableViewCell *edited = nullptr);
    void scanViewControllerDidScanResult(const QString &text);
    void applyRecognition(const QVariantMap &result);
    void pressRightBarButton(QObject *sender) override;
    void updateInvoiceTaxAmount();

    // round2(amount × rate / 100), half away from zero; "0.00" for what is no amount or no
    // decimal rate; none when the tax lies past the amount cap.
    static std::optional<QString> taxForAmount(const QString &amount, const QString &rate);
    // Shown when the rate list offers a rate that is no decimal number.
    static inline const QString kInvalidTaxRateText = QStringLiteral("税率有误");
    static QString sumOfAmounts(const QString &a, const QString &b);

    int numberOfSectionsInTableView(RQTableView *tableView) override;
    int tableViewNumberOfRowsInSection(RQTableView *tableView, int section) override;
    BaseTableViewCell *tableViewCellForRowAtIndexPath(RQTableView *tableView, const RQIndexPath &indexPath) override;
    double tableViewHeightForRowAtIndexPath(RQTableView *tableView, const RQIndexPath &indexPath) override;
    double tableViewHeightForHeaderInSection(RQTableView *tableView, int section) override;
    void tableViewDidSelectRowAtIndexPath(RQTableView *tableView, const RQIndexPath &indexPath) override;

protected:
    void viewDidLoad() override;

private:
    void requestInvoiceType();
    void requestInvoiceTemplateData();
    void reloadInvoiceData();
    void updateFooterViewAndBottomView();
    void requestModifyInvoiceInfo();
    void openScan();
    QString cellContent(int section, const RQColumnEntity &column) const;
    void showCellContent(BaseTableViewCell *cell, int section, const RQColumnEntity &column) const;
    void redrawShownRows(const BaseTableViewCell *except);
    // False, the line unchanged, when its tax would lie past the amount cap.
    bool recomputeRow(int detailIndex, bool fromTaxFree);

    qint64 m_viewType = 0;
    QString m_invoiceId;
    std::optional<QString> m_invoiceTypeValue;
    RQInvoiceViewModel m_viewModel;
    std::optional<MyInvoiceEntity> m_invoice;
    QJsonObject m_firstType;
    QPointer<VATMediaController> m_vatMediaController;
};
