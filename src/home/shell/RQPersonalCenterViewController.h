#pragma once

#include "BaseTableViewController.h"

#include <QList>

class RQSideMenuViewController;

// The personal-centre menu on the right of the side-menu shell: personal settings, app
// settings, password management, switching department (only for a user of several
// departments) and the enterprise business card, with "退出账号" below. A chosen row's screen
// goes onto the shell's content stack, unanimated, and the menu hides. The shell shows this
// menu only to a signed-in user.
class RQPersonalCenterViewController : public BaseTableViewController
{
    Q_OBJECT
public:
    enum RowType : qint64 {
        PersonSetting = 0,
        AppSetting = 1,
        PasswordManager = 2,
        ChangeDepartment = 3,
        BusinessCard = 4,
    };

    explicit RQPersonalCenterViewController(QWidget *parent = nullptr);

    const QList<qint64> &dataArray() const { return m_dataArray; }
    void updateCellTypes();
    void exitBtnClick();
    void selectRowType(qint64 type);

    static QString titleOfRowType(qint64 type);
    static QString iconOfRowType(qint64 type);
    // The pane's frame on a screen of that size.
    static QRect paneFrameForScreen(const QSizeF &screen);

    int numberOfSectionsInTableView(RQTableView *tableView) override;
    int tableViewNumberOfRowsInSection(RQTableView *tableView, int section) override;
    BaseTableViewCell *tableViewCellForRowAtIndexPath(RQTableView *tableView, const RQIndexPath &indexPath) override;
    double tableViewHeightForRowAtIndexPath(RQTableView *tableView, const RQIndexPath &indexPath) override;
    double tableViewHeightForHeaderInSection(RQTableView *tableView, int section) override;
    void tableViewDidSelectRowAtIndexPath(RQTableView *tableView, const RQIndexPath &indexPath) override;

protected:
    void viewDidLoad() override;

private:
    void initViews();
    RQSideMenuViewController *container() const;

    QList<qint64> m_dataArray;
};
