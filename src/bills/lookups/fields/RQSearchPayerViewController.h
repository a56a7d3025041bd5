#pragma once

#include "BaseTableViewController.h"
#include "RQColumnInfo.h"
#include "RQSearchPaymentList.h"

#include <QJsonObject>
#include <functional>
#include <optional>

class RQSearchHeadView;
class SegmentViewController;

// One tab of the payee lookup of a field-list bill: employees (1) or suppliers (2), searchable
// and paged. The choice hands back the account's values for the payment row.
class RQSearchPayerViewController : public BaseTableViewController
{
    Q_OBJECT
public:
    using Block = std::function<void(const QJsonObject &detailInfo)>;

    explicit RQSearchPayerViewController(const RQColumnInfo &columnInfo, QWidget *parent = nullptr);

    // The container "收款人信息": bit 1 the employee tab "员工", bit 2 the supplier tab "供应商".
    static SegmentViewController *segmentPayerWithType(quint32 types, const RQColumnInfo &columnInfo, Block block);
    // Payee kinds of a form's "paymentShow": "1" both, "2" employees, "3" suppliers, else none.
    static quint32 payerTypesWithPaymentShow(const QString &paymentShow);

    quint32 payerType() const { return m_payerType; }
    void setPayerType(quint32 type) { m_payerType = type; }
    void setBlock(Block block) { m_block = std::move(block); }
    const std::optional<RQSearchPaymentList> &dataSource() const { return m_dataSource; }
    RQSearchHeadView *searchHeadView() const { return m_searchHead; }
    QString searchText() const { return m_searchText; }

    void requestSearchFieldData();
    void searchTextDidChange(const QString &text);

    int tableViewNumberOfRowsInSection(RQTableView *tableView, int section) override;
    BaseTableViewCell *tableViewCellForRowAtIndexPath(RQTableView *tableView, const RQIndexPath &indexPath) override;
    double tableViewHeightForRowAtIndexPath(RQTableView *tableView, const RQIndexPath &indexPath) override;
    void tableViewDidSelectRowAtIndexPath(RQTableView *tableView, const RQIndexPath &indexPath) override;
    void refreshViewBeginRefreshingAction(qint64 action) override;

protected:
    void viewDidLoad() override;

private:
    void loadPage(qint64 page);

    RQColumnInfo m_columnInfo;
    quint32 m_payerType = 1;
    std::optional<RQSearchPaymentList> m_dataSource;
    Block m_block;
    QString m_searchText;
    RQSearchHeadView *m_searchHead = nullptr;
    quint64 m_requestSequence = 0;
};
