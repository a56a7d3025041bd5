#pragma once

#include "BaseTableViewController.h"
#include "RQCommonCellDelegate.h"
#include "RQIVFilterEntity.h"

#include <functional>

// "筛选" of the approval lists: a copy of their filter with the date range, organisations, the
// applicant and the bill number. "确 定" hands the copy back; "清空  " empties the copy only.
class InvoiceVettingFilterViewController : public BaseTableViewController, public RQCommonCellDelegate
{
    Q_OBJECT
public:
    static inline const QString kScreenName = QStringLiteral("InvoiceVettingFilterViewController");
    static constexpr int kMaxTextLength = 100;
    // The form row presets of the five rows: 49 + row.
    static constexpr qint64 kFirstRowPreset = 49;

    explicit InvoiceVettingFilterViewController(const RQIVFilterEntity &filterEntity, QWidget *parent = nullptr);

    RQIVFilterEntity &dataSource() { return m_dataSource; }
    void setBlock(std::function<void(const RQIVFilterEntity &filter)> block) { m_block = std::move(block); }
    void pressConfirmButton();
    void pressRightBarButton(QObject *sender) override;
    // Typing into the applicant (3) or bill number (4) row.
    void textChangedInRow(int row, const QString &text);
    // RQCommonCellDelegate: a row's typed text.
    void tableViewCellTextChanged(RQCommonCell *cell, const QString &text) override;
    // A picked start date moves a set end date that lies before it; an end date is taken as picked.
    void setPickedDate(bool start, const QDateTime &date);

    int tableViewNumberOfRowsInSection(RQTableView *tableView, int section) override;
    BaseTableViewCell *tableViewCellForRowAtIndexPath(RQTableView *tableView, const RQIndexPath &indexPath) override;
    double tableViewHeightForRowAtIndexPath(RQTableView *tableView, const RQIndexPath &indexPath) override;
    void tableViewDidSelectRowAtIndexPath(RQTableView *tableView, const RQIndexPath &indexPath) override;

protected:
    void viewDidLoad() override;

private:
    RQIVFilterEntity m_dataSource;
    std::function<void(const RQIVFilterEntity &filter)> m_block;
};
