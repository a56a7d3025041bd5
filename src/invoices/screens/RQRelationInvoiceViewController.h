#pragma once

#include "BaseTableViewController.h"
#include "MyInvoiceEntityList.h"

#include <QHash>
#include <QStringList>
#include <functional>

class SegmentViewController;

// "我的专票": the pool's invoices not used yet (type 0) or used (1), each a section headed by its
// name that opens to show its lines. Pages load as the list is pulled; a changed trip plan
// reloads from the first page. Sections keep their open state by position across reloads.
class RQRelationInvoiceViewController : public BaseTableViewController
{
    Q_OBJECT
public:
    // A section's lines appear and go with the list's own row animation.
    static constexpr int kSectionAnimationMs = 300;

    explicit RQRelationInvoiceViewController(quint64 type, QWidget *parent = nullptr);

    static SegmentViewController *segmentViewControllerWithSelectedBlock(std::function<void(const MyInvoiceEntity &)> block);

    quint64 type() const { return m_type; }
    QString status() const { return m_status; }
    bool isSelectMode() const { return bool(m_selectedBlock); }
    const MyInvoiceEntityList &dataSource() const { return m_dataSource; }
    const QStringList &cellStateArray() const { return m_cellStateArray; }

    void reloadUIDataWithLoadingAnimation(bool loading);
    void reloadNotification();
    void refreshState();
    void sectionClickAction(int section);
    void sectionRightClickAction(int section);
    void refreshViewBeginRefreshingAction(qint64 action) override;

    int numberOfSectionsInTableView(RQTableView *tableView) override;
    int tableViewNumberOfRowsInSection(RQTableView *tableView, int section) override;
    BaseTableViewCell *tableViewCellForRowAtIndexPath(RQTableView *tableView, const RQIndexPath &indexPath) override;
    double tableViewHeightForRowAtIndexPath(RQTableView *tableView, const RQIndexPath &indexPath) override;
    double tableViewHeightForHeaderInSection(RQTableView *tableView, int section) override;
    double tableViewHeightForFooterInSection(RQTableView *tableView, int section) override;
    QWidget *tableViewViewForHeaderInSection(RQTableView *tableView, int section) override;

protected:
    void viewDidLoad() override;

private:
    // The heads and lines of the sections after this one, each by a key of its place.
    QHash<QString, QWidget *> viewsBelow(int section);

    quint64 m_type = 0;
    QString m_status;
    MyInvoiceEntityList m_dataSource;
    QStringList m_cellStateArray;
    std::function<void(const MyInvoiceEntity &)> m_selectedBlock;
};
