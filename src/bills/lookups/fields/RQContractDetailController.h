#pragma once

#include "BaseTableViewController.h"
#include "RQContractEntity.h"

#include <optional>

// "合同详情": one contract read-only, in hand or loaded by its id.
class RQContractDetailController : public BaseTableViewController
{
    Q_OBJECT
public:
    static constexpr int kRowCount = 11;

    explicit RQContractDetailController(const RQContractEntity &contract, QWidget *parent = nullptr);
    explicit RQContractDetailController(const QString &contractId, QWidget *parent = nullptr);

    const std::optional<RQContractEntity> &contractEntity() const { return m_contractEntity; }
    // Caption and shown value of a row.
    QString captionAtRow(int row) const;
    QString valueAtRow(int row) const;

    int tableViewNumberOfRowsInSection(RQTableView *tableView, int section) override;
    BaseTableViewCell *tableViewCellForRowAtIndexPath(RQTableView *tableView, const RQIndexPath &indexPath) override;
    double tableViewHeightForRowAtIndexPath(RQTableView *tableView, const RQIndexPath &indexPath) override;

protected:
    void viewDidLoad() override;

private:
    std::optional<RQContractEntity> m_contractEntity;
    QString m_contractId;
};
