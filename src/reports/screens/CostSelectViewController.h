#pragma once

#include "BaseViewController.h"
#include "CostInformation.h"

class CostSelectCell;
class RQTableView;
class RQWarningView;

// The report menu "报表汇总": a grid of the reports the signed-in user's rights allow. A tap
// records the visit and opens the report.
class CostSelectViewController : public BaseViewController
{
    Q_OBJECT
public:
    explicit CostSelectViewController(QWidget *parent = nullptr);

    const QList<CostInformation> &dataArray() const { return m_dataArray; }
    QList<CostSelectCell *> cells() const { return m_cells; }
    RQWarningView *warningView() const { return m_warningView; }
    // The grid's scrolling list, or null when no entry is shown.
    RQTableView *collectionView() const { return m_collectionView; }
    // The screen an entry opens (none for an unknown kind); the visit is recorded.
    void openEntry(int index);
    // Item size of the grid for a screen width: (W − 90) / 2 wide, 29 more high.
    static QSizeF itemSize(double screenWidth);

protected:
    void viewDidLoad() override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void layoutGrid();

    QList<CostInformation> m_dataArray;
    QList<CostSelectCell *> m_cells;
    RQTableView *m_collectionView = nullptr;
    QWidget *m_grid = nullptr;
    RQWarningView *m_warningView = nullptr;
};
