#pragma once

#include "BaseTableViewController.h"
#include "QrnActionSheetDelegate.h"

#include <QString>

// "应用设置": the default booking page the home page's booking entry opens, kept per login name.
// A kind whose booking permission is not opened is refused with the permission's text.
class RQAppSettingViewController : public BaseTableViewController, public QrnActionSheetDelegate
{
    Q_OBJECT
public:
    explicit RQAppSettingViewController(QWidget *parent = nullptr);

    QString selectTypeString() const { return m_selectTypeString; }
    // Sheet order: 飞机, 酒店, 汽车, 火车, 补单; their booking kinds.
    static QStringList sheetTitles();
    static int bookingTypeAtIndex(qint64 index);

    void sheetViewDidSelectIndex(qint64 index, const QString &title) override;

    int tableViewNumberOfRowsInSection(RQTableView *tableView, int section) override;
    BaseTableViewCell *tableViewCellForRowAtIndexPath(RQTableView *tableView, const RQIndexPath &indexPath) override;
    double tableViewHeightForRowAtIndexPath(RQTableView *tableView, const RQIndexPath &indexPath) override;
    double tableViewHeightForHeaderInSection(RQTableView *tableView, int section) override;
    QWidget *tableViewViewForHeaderInSection(RQTableView *tableView, int section) override;
    void tableViewDidSelectRowAtIndexPath(RQTableView *tableView, const RQIndexPath &indexPath) override;

protected:
    void viewDidLoad() override;

private:
    QString m_selectTypeString;
};
