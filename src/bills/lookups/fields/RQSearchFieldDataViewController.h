#pragma once

#include "BaseTableViewController.h"
#include "RQAssociateReceiptList.h"
#include "RQColumnInfo.h"

#include <QJsonObject>
#include <functional>
#include <optional>

class RQRelatedHeaderView;

// The related-bill lookup: bills as sections. In detail mode a bill's header opens its detail
// lines (fetched once) and a tapped line hands its reference values back; in bill mode a tapped
// header hands the bill itself back. A tap on a bill number opens that bill.
class RQSearchFieldDataViewController : public BaseTableViewController
{
    Q_OBJECT
public:
    using DetailBlock = std::function<void(const QJsonObject &refDetailInfo)>;
    using BillBlock = std::function<void(const RQAssociateReceipt &bill)>;

    explicit RQSearchFieldDataViewController(const RQColumnInfo &columnInfo, QWidget *parent = nullptr);

    const RQColumnInfo &columnInfo() const { return m_columnInfo; }
    const std::optional<RQAssociateReceiptList> &dataSource() const { return m_dataSource; }
    bool isShowCell() const { return m_isShowCell; }
    void setIsShowCell(bool show) { m_isShowCell = show; }
    void setDetailBlock(DetailBlock block) { m_detailBlock = std::move(block); }
    void setBillBlock(BillBlock block) { m_billBlock = std::move(block); }

    void requestData();
    // The header's open/close button of a section.
    void didClickOpenButton(int section);
    // The header's bill number: opens the bill in its own screen.
    void didSelectedRelatedHeaderView(int section);

    int numberOfSectionsInTableView(RQTableView *tableView) override;
    int tableViewNumberOfRowsInSection(RQTableView *tableView, int section) override;
    BaseTableViewCell *tableViewCellForRowAtIndexPath(RQTableView *tableView, const RQIndexPath &indexPath) override;
    double tableViewHeightForRowAtIndexPath(RQTableView *tableView, const RQIndexPath &indexPath) override;
    double tableViewHeightForHeaderInSection(RQTableView *tableView, int section) override;
    QWidget *tableViewViewForHeaderInSection(RQTableView *tableView, int section) override;
    void tableViewDidSelectRowAtIndexPath(RQTableView *tableView, const RQIndexPath &indexPath) override;

protected:
    void viewDidLoad() override;

private:
    void close();

    RQColumnInfo m_columnInfo;
    std::optional<RQAssociateReceiptList> m_dataSource;
    bool m_isShowCell = true;
    DetailBlock m_detailBlock;
    BillBlock m_billBlock;
};
