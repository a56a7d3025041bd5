#pragma once

#include "BaseTableViewController.h"
#include "DepartmentInfo.h"

#include <QList>
#include <QVariantMap>
#include <functional>

class ItineraryEntity;

// "申请部门": the departments of the person a booking or bill is for; the chosen record takes the
// signed-in user's company and comes back with it.
class RQDepartmentViewController : public BaseTableViewController
{
    Q_OBJECT
public:
    using SelectedBlock = std::function<void(const DepartmentInfo &department)>;
    // The same with the chosen record's row in the list offered.
    using SelectedRowBlock = std::function<void(const DepartmentInfo &department, qsizetype row)>;
    // The registry's form of the block: the record as its JSON dictionary.
    using RowHandBack = std::function<void(const QVariantMap &dictionary, qsizetype row)>;
    static inline const QString kScreenName = QStringLiteral("RQDepartmentViewController");

    explicit RQDepartmentViewController(QWidget *parent = nullptr);
    // A screen offering the departments (an empty list shows the empty picture); a screen
    // made without a list offers the user's own.
    static RQDepartmentViewController *dataWithDeparmentInfoArray(const QList<DepartmentInfo> &departments,
                                                                  SelectedBlock block);
    // The same screen made for a booking's or a trip plan's department: the record or the plan
    // does not change what is offered.
    static RQDepartmentViewController *dataWithDepartmentEntity(const DepartmentInfo &department,
                                                                const QList<DepartmentInfo> &departments, SelectedBlock block);
    static RQDepartmentViewController *dataWithItineraryEntity(const ItineraryEntity &plan,
                                                               const QList<DepartmentInfo> &departments, SelectedBlock block);
    // What another feature opens the registry's screen with to offer these departments: the
    // chosen one goes to the block with its row.
    static QVariantMap argumentsWithDeparmentInfoArray(const QList<DepartmentInfo> &departments, SelectedRowBlock block);
    // The opener's own record at the chosen row takes the company the choice came back with.
    static void writeChoiceInto(QList<DepartmentInfo> &departments, const DepartmentInfo &chosen, qsizetype row);
    static void registerScreen();

    void setDataSource(const QList<DepartmentInfo> &departments);
    bool isGivenList() const { return m_given; }
    void setSelectedBlock(SelectedBlock block);
    void setSelectedRowBlock(SelectedRowBlock block) { m_selectedBlock = std::move(block); }
    const QList<DepartmentInfo> &dataSource() const { return m_dataSource; }
    // Rows are 50 high, or the wrapped name's height plus 16 where that is more than 25.
    static double rowHeightForName(const QString &name, double width);

    int tableViewNumberOfRowsInSection(RQTableView *tableView, int section) override;
    BaseTableViewCell *tableViewCellForRowAtIndexPath(RQTableView *tableView, const RQIndexPath &indexPath) override;
    double tableViewHeightForRowAtIndexPath(RQTableView *tableView, const RQIndexPath &indexPath) override;
    void tableViewDidSelectRowAtIndexPath(RQTableView *tableView, const RQIndexPath &indexPath) override;
    void viewWillAppear(bool animated) override;

protected:
    void viewDidLoad() override;

private:
    QList<DepartmentInfo> m_dataSource;
    bool m_given = false;
    SelectedRowBlock m_selectedBlock;
};
