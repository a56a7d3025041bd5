#pragma once

#include "BaseTableViewController.h"
#include "RQSegmentedControl.h"
#include "SegmentViewControllerDelegate.h"

#include <QPointer>

class QLabel;
class SegmentViewController;

// One month of special invoices' use: the month's expense, invoice count, totals and time. Its
// labels stay empty: no request feeds this screen yet.
class RQInoviceUseStatusCellTableViewCell : public BaseTableViewCell
{
    Q_OBJECT
public:
    explicit RQInoviceUseStatusCellTableViewCell(QWidget *parent = nullptr);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QLabel *m_labels[5] = {};
    QLabel *m_captions[5] = {};
};

// "我的专票" by month, "未完成" and "已完成": the layout of the use status, ten months a page.
class InvoiceUseStatusViewController : public BaseTableViewController, public SegmentViewControllerDelegate
{
    Q_OBJECT
public:
    static constexpr int kRows = 10;

    explicit InvoiceUseStatusViewController(quint64 type, QWidget *parent = nullptr);
    static SegmentViewController *segmentViewControllerExistTabBar(bool existTabBar);

    quint64 type() const { return m_type; }
    // The container's segmented control, kept by both pages.
    RQSegmentedControl *segmentedControl() const { return m_segmentedControl; }

    int numberOfSectionsInTableView(RQTableView *tableView) override;
    int tableViewNumberOfRowsInSection(RQTableView *tableView, int section) override;
    BaseTableViewCell *tableViewCellForRowAtIndexPath(RQTableView *tableView, const RQIndexPath &indexPath) override;
    double tableViewHeightForRowAtIndexPath(RQTableView *tableView, const RQIndexPath &indexPath) override;
    double tableViewHeightForHeaderInSection(RQTableView *tableView, int section) override;
    QWidget *tableViewViewForHeaderInSection(RQTableView *tableView, int section) override;

protected:
    void viewDidLoad() override;

private:
    quint64 m_type = 0;
    QPointer<RQSegmentedControl> m_segmentedControl;
};
