#pragma once

#include "BaseTableViewController.h"
#include "RQBudgetChildEntity.h"
#include "RQBudgetEntity.h"
#include "RQBudgetShowEntity.h"

#include <QList>
#include <optional>

class RQSegmentedControl;

// "预算详情": the budget lines a bill touches by month, quarter or year, with the figures the
// server allows.
class RQBudgetDetailController : public BaseTableViewController
{
    Q_OBJECT
public:
    explicit RQBudgetDetailController(const QString &billNumber, const QString &dateString, QWidget *parent = nullptr);

    const std::optional<RQBudgetEntity> &budgetEntity() const { return m_budgetEntity; }
    const RQBudgetShowEntity &budgetShowEntity() const { return m_budgetShowEntity; }
    const QList<RQBudgetDetailEntity> &dataSource() const { return m_dataSource; }
    double cellHeight() const { return m_cellHeight; }
    int selectIndex() const { return m_selectIndex; }
    RQSegmentedControl *segmentControl() const { return m_segment; }

    void selectSegment(int index);
    // The figure rows a card of that line shows, by the flags of the last reply.
    QList<RQBudgetChildEntity> figuresOf(const RQBudgetDetailEntity &line) const;
    // 29 plus 44 per figure shown; 0 when the budget is not shown.
    static double cardHeight(const RQBudgetEntity &budget);

    int tableViewNumberOfRowsInSection(RQTableView *tableView, int section) override;
    BaseTableViewCell *tableViewCellForRowAtIndexPath(RQTableView *tableView, const RQIndexPath &indexPath) override;
    double tableViewHeightForRowAtIndexPath(RQTableView *tableView, const RQIndexPath &indexPath) override;

protected:
    void viewDidLoad() override;

private:
    void showState();

    QString m_billNumber;
    QString m_dateString;
    std::optional<RQBudgetEntity> m_budgetEntity;
    RQBudgetShowEntity m_budgetShowEntity;
    QList<RQBudgetDetailEntity> m_dataSource;
    int m_selectIndex = 0;
    double m_cellHeight = 0;
    RQSegmentedControl *m_segment = nullptr;
    bool m_loadFailed = false;
};
