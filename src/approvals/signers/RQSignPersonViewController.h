#pragma once

#include "BaseTableViewController.h"
#include "PassengerEntityList.h"

#include <functional>
#include <optional>

class RQContactSearchBar;

// "加签人列表" of a trip plan or field-list bill in approval: the approver's frequent signers,
// or colleagues found by name; one is chosen and confirmed. The picker does not close itself.
// userId, when set, is the bill's applicant, who cannot be added.
class RQSignPersonViewController : public BaseTableViewController
{
    Q_OBJECT
public:
    static inline const QString kScreenName = QStringLiteral("RQSignPersonViewController");
    using SelectBlock = std::function<void(const PassengerEntity &person)>;

    RQSignPersonViewController(const QString &taskID, const QString &billNum, QWidget *parent = nullptr);

    QString taskID() const { return m_taskID; }
    QString billNumber() const { return m_billNumber; }
    void setUserId(const QString &userId) { m_userId = userId; }
    QString userId() const { return m_userId; }
    void didFinishSelectBlock(SelectBlock block) { m_selectSignBlock = std::move(block); }

    bool isDefault() const { return m_isDefault; }
    const PassengerEntityList &dataSource() const { return m_dataSource; }
    const std::optional<PassengerEntity> &selectEntity() const { return m_selectEntity; }
    // The grey search bar with its spinner (rightLoadView), turning while a search is under way.
    RQContactSearchBar *searchBar() const { return m_searchBar; }
    bool confirmShown() const;

    void queryDefaultList();
    void searchText(const QString &text);
    void pressConfirm();

    int tableViewNumberOfRowsInSection(RQTableView *tableView, int section) override;
    BaseTableViewCell *tableViewCellForRowAtIndexPath(RQTableView *tableView, const RQIndexPath &indexPath) override;
    double tableViewHeightForRowAtIndexPath(RQTableView *tableView, const RQIndexPath &indexPath) override;
    void tableViewDidSelectRowAtIndexPath(RQTableView *tableView, const RQIndexPath &indexPath) override;
    void refreshViewBeginRefreshingAction(qint64 action) override;

protected:
    void viewDidLoad() override;

private:
    void requestSearch();
    void redraw();
    void setConfirmVisible(bool visible);
    void updateListState();

    QString m_taskID;
    QString m_billNumber;
    QString m_userId;
    PassengerEntityList m_defaultList;
    PassengerEntityList m_searchList;
    PassengerEntityList m_dataSource;
    bool m_isDefault = true;
    std::optional<PassengerEntity> m_selectEntity;
    int m_selectRow = -1;
    SelectBlock m_selectSignBlock;
    RQContactSearchBar *m_searchBar = nullptr;
};
