#pragma once

#include "BaseTableViewController.h"
#include "RQCarSelectEntityList.h"

#include <QList>
#include <memory>

// "车费预估": every car class of the city with its picture and fees, in rows that open to show
// the per-minute and per-kilometre prices. It only shows; the class is chosen on the form. The
// rows start closed each time the screen opens.
class RQCarChooseViewController : public BaseTableViewController
{
    Q_OBJECT
public:
    explicit RQCarChooseViewController(QWidget *parent = nullptr);

    // The form's own list: the open rows are marked in it, and closed again on leaving.
    void setCarLevelList(std::shared_ptr<RQCarSelectEntityList> list);
    const QList<double> &cellHeightArray() const { return m_cellHeightArray; }
    void carLevelCellHeadBtnClick(int row);

    int tableViewNumberOfRowsInSection(RQTableView *tableView, int section) override;
    BaseTableViewCell *tableViewCellForRowAtIndexPath(RQTableView *tableView, const RQIndexPath &indexPath) override;
    double tableViewHeightForRowAtIndexPath(RQTableView *tableView, const RQIndexPath &indexPath) override;

public slots:
    void pressLeftBarButton(QObject *sender) override;

protected:
    void viewDidLoad() override;

private:
    std::shared_ptr<RQCarSelectEntityList> m_carLevelList;
    QList<double> m_cellHeightArray;
};
