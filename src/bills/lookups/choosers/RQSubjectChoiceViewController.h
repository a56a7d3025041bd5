/*
 * Declares the subject picker, which takes its starting list in the constructor and returns the
 * edited list through a block.
 */
#pragma once

#include "BaseTableViewController.h"
#include "RQBaseButton.h"
#include "RQSubjectChoiceEntityList.h"

#include <functional>
#include <optional>


// "科目选择": all subjects or any set of them. Works on a copy of the caller's list; only a
// confirmed copy goes back. "清空  " unchooses everything.
class RQSubjectChoiceViewController : public BaseTableViewController
{
    Q_OBJECT
public:
    using Block = std::function<void(const RQSubjectChoiceEntityList &list)>;

    // Pass nullopt to have the list fetched; a non-empty list is shown without any request.
    explicit RQSubjectChoiceViewController(const std::optional<RQSubjectChoiceEntityList> &dataSource, QWidget *parent = nullptr);

    const RQSubjectChoiceEntityList &dataSource() const { return m_dataSource; }
    // Called once per successful confirm, just before the screen is popped; going back without
    // confirming does not call it.
    void setBlock(Block block) { m_block = std::move(block); }
    RQBaseButton *confirmButton() const { return m_confirmButton; }
    void confirm();
    void pressRightBarButton(QObject *sender) override;

    int tableViewNumberOfRowsInSection(RQTableView *tableView, int section) override;
    BaseTableViewCell *tableViewCellForRowAtIndexPath(RQTableView *tableView, const RQIndexPath &indexPath) override;
    double tableViewHeightForRowAtIndexPath(RQTableView *tableView, const RQIndexPath &indexPath) override;
    void tableViewDidSelectRowAtIndexPath(RQTableView *tableView, const RQIndexPath &indexPath) override;

protected:
    void viewDidLoad() override;

private:
    void addBottomBar();
    void renewButtonTitle();

    // Both the rows and their ticks; the button's count is computed from it.
    RQSubjectChoiceEntityList m_dataSource;
    Block m_block;
    // Null until there are subjects to show, so callers must check it.
    QPointer<RQBaseButton> m_confirmButton;
};
