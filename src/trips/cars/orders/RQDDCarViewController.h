#pragma once

#include "BaseTableViewController.h"
#include "RQDDEntity.h"

#include <QPointer>

class PlaceholderTextView;

// "快车叫车": a form for calling a fast car at once, filled with the signed-in user as applicant
// and passenger and "即刻出发" as the time. Its "确定" sends nothing.
class RQDDCarViewController : public BaseTableViewController
{
    Q_OBJECT
public:
    static constexpr int kRowCount = 7;
    static constexpr int kRemarkRow = 6;

    explicit RQDDCarViewController(QWidget *parent = nullptr);

    const RQDDEntity &entity() const { return m_entity; }
    void setEntity(const RQDDEntity &entity);
    // The row's title and content as the form shows them.
    static QString rowTitle(int row);
    QString rowContent(int row) const;
    void confirmClick() {}
    PlaceholderTextView *remarkView() const { return m_remarkView; }

    int tableViewNumberOfRowsInSection(RQTableView *tableView, int section) override;
    BaseTableViewCell *tableViewCellForRowAtIndexPath(RQTableView *tableView, const RQIndexPath &indexPath) override;
    double tableViewHeightForRowAtIndexPath(RQTableView *tableView, const RQIndexPath &indexPath) override;

protected:
    void viewDidLoad() override;

private:
    RQDDEntity m_entity;
    bool m_hasEntity = false;
    QPointer<PlaceholderTextView> m_remarkView;
};
