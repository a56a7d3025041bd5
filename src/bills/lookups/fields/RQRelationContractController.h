#pragma once

#include "BaseTableViewController.h"
#include "RQColumnInfo.h"
#include "RQContractEntityList.h"

#include <functional>
#include <optional>

class RQSearchHeadView;

// Told of the contract confirmed with "关联"; the picker then closes itself.
class RQRelationContractControllerDelegate
{
public:
    virtual ~RQRelationContractControllerDelegate() = default;
    virtual void relationContractVCSelectContractEntity(const RQContractEntity &contract) = 0;
};

// "关联合同": the contracts offered for a field, searchable by name; the first is marked, a row's
// mark button moves the mark, a tap on a row shows its details and "关联" hands the marked one to
// the block (whose owner closes the picker) and to the delegate (after which the picker closes).
class RQRelationContractController : public BaseTableViewController
{
    Q_OBJECT
public:
    using Block = std::function<void(const RQContractEntity &contract)>;

    explicit RQRelationContractController(const RQColumnInfo &columnInfo, QWidget *parent = nullptr);

    const std::optional<RQContractEntityList> &dataEntityList() const { return m_dataEntityList; }
    qint64 selectIndex() const { return m_selectIndex; }
    void setBlock(Block block) { m_block = std::move(block); }
    // Not owned; the delegate outlives the picker or is cleared first.
    void setDelegate(RQRelationContractControllerDelegate *delegate) { m_delegate = delegate; }
    RQSearchHeadView *searchBar() const { return m_searchBar; }
    QWidget *relateButton() const;

    void loadDatasWithKeyWord(const QString &keyWord);
    void selectBtnClick(int row);
    void bottomBtnClick();

    int tableViewNumberOfRowsInSection(RQTableView *tableView, int section) override;
    BaseTableViewCell *tableViewCellForRowAtIndexPath(RQTableView *tableView, const RQIndexPath &indexPath) override;
    double tableViewHeightForRowAtIndexPath(RQTableView *tableView, const RQIndexPath &indexPath) override;
    void tableViewDidSelectRowAtIndexPath(RQTableView *tableView, const RQIndexPath &indexPath) override;

protected:
    void viewDidLoad() override;

private:
    RQColumnInfo m_columnInfo;
    std::optional<RQContractEntityList> m_dataEntityList;
    qint64 m_selectIndex = 0;
    Block m_block;
    RQRelationContractControllerDelegate *m_delegate = nullptr;
    RQSearchHeadView *m_searchBar = nullptr;
    quint64 m_requestSequence = 0;
};
