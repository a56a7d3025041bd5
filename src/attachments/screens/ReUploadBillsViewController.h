#pragma once

#include "AttachUploadInformation.h"
#include "BaseTableViewController.h"

#include <QList>

// "附件管理": one entry per bill that has kept uploads of the signed-in user, with how many are
// waiting; an entry opens that bill's re-upload screen.
class ReUploadBillsViewController : public BaseTableViewController
{
    Q_OBJECT
public:
    explicit ReUploadBillsViewController(QWidget *parent = nullptr);
    ~ReUploadBillsViewController() override;

    const QList<AttachUploadInformation> &dataSource() const { return m_dataSource; }
    // Groups the kept rows by the key ("billnumber"), in store order, and shows them.
    void initDataSourceWithKey(const QString &key);

    void viewWillAppear(bool animated) override;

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
    void reloadList();

    QList<AttachUploadInformation> m_dataSource;
};
