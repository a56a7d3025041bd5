#pragma once

#include "BaseTableViewController.h"
#include "MyInvoiceEntityList.h"
#include "NqTableViewCellDelegate.h"
#include "RQReceiptBottomViewDelegate.h"
#include "RQScreeningEntity.h"

#include <functional>
#include <memory>

class SegmentViewController;
struct RQNotification;

// One tab of "我的发票": unfinished (type 0, "未完成": saved and submitted invoices, with the
// "验真" and "添加" bar) or finished (type 1, "已完成"). Rows open the detail page; swipe buttons
// edit, authorise colleagues or delete. A successful check ("kNotificationRefresh") and a new
// filter ("kNotificationInvoiceSearch") reload both tabs from the first page.
class MyInvoiceListViewController : public BaseTableViewController,
                                    public NqTableViewCellDelegate,
                                    public RQReceiptBottomViewDelegate
{
    Q_OBJECT
public:
    explicit MyInvoiceListViewController(quint64 type, std::shared_ptr<RQScreeningEntity> filter = {},
                                         QWidget *parent = nullptr);

    // "我的发票" with both tabs ("选择发票" when a choice block is given).
    static SegmentViewController *segmentViewControllerWithSelectedBlock(std::function<void(const MyInvoiceEntity &)> block);

    quint64 type() const { return m_type; }
    QString status() const { return m_status; }
    const MyInvoiceEntityList &dataSource() const { return m_dataSource; }
    bool isSelectMode() const { return bool(m_selectedBlock); }

    void reloadUIDataWithLoadingAnimation(bool loading);
    void reloadCurrentPage();
    void refreshData();
    void refreshViewBeginRefreshingAction(qint64 action) override;
    void pressRightBarButton(QObject *sender) override;
    void bottomViewAction(qint64 index, const QString &selName) override;
    void scanAddAction();
    void pressAddInvoiceButton();
    void deleteInvoiceByIndex(int row, const QString &invoiceId);
    // Drops the invoice and its row, the row fading out over kDeleteFadeMs.
    void deleteRowWithFade(const QString &invoiceId);
    static constexpr int kDeleteFadeMs = 300;
    // The query the next page request sends, from the filter.
    RQQueryParameter queryParameter() const;

    int numberOfSectionsInTableView(RQTableView *tableView) override;
    int tableViewNumberOfRowsInSection(RQTableView *tableView, int section) override;
    BaseTableViewCell *tableViewCellForRowAtIndexPath(RQTableView *tableView, const RQIndexPath &indexPath) override;
    double tableViewHeightForRowAtIndexPath(RQTableView *tableView, const RQIndexPath &indexPath) override;
    void tableViewDidSelectRowAtIndexPath(RQTableView *tableView, const RQIndexPath &indexPath) override;
    void swippableTableViewCellDidTriggerRightUtilityButtonWithIndex(NqTableViewCell *cell, qint64 index) override;

protected:
    void viewDidLoad() override;

private:
    void reloadNotification(const RQNotification &notification);
    void updateFooterViewAndBottomView();
    void openEditor(qint64 viewType, const MyInvoiceEntity *invoice);

    quint64 m_type = 0;
    QString m_status;
    std::shared_ptr<RQScreeningEntity> m_filter;
    MyInvoiceEntityList m_dataSource;
    std::function<void(const MyInvoiceEntity &)> m_selectedBlock;
};
