#pragma once

#include "BaseTableViewController.h"
#include "RQNationalityGroupList.h"

#include <functional>
#include <optional>

class RQCityIndexBar;
class RQContactSearchBar;

// The nationality and issuing-place chooser ("选择国籍", "选择签发地"): the server's list, loaded
// at every opening, by letter with the recent choices first, searchable by name, pinyin,
// initials or code. The chosen entry goes to the select block unless it is the one the opener
// already had.
class RQNationalityController : public BaseTableViewController
{
    Q_OBJECT
public:
    using SelectBlock = std::function<void(const RQNationalityEntity &entry)>;
    enum Mode { GroupedMode = 0, SearchMode = 1 };
    static inline const QString kScreenName = QStringLiteral("RQNationalityController");

    explicit RQNationalityController(QWidget *parent = nullptr);
    static void registerScreen();

    void setSelectBlock(SelectBlock block) { m_selectBlock = std::move(block); }
    void setOriginalEntity(const RQNationalityEntity &entry) { m_originalEntity = entry; }

    int mode() const { return m_mode; }
    const RQNationalityGroupList &groupList() const { return m_groupList; }
    const RQNationalityGroup &searchGroup() const { return m_searchGroup; }
    RQContactSearchBar *searchBar() const { return m_searchBar; }

    // The entry a row shows in the current mode, if any.
    std::optional<RQNationalityEntity> entryAt(const RQIndexPath &indexPath) const;
    // The history header's button: asks, then clears.
    void clearHistory();

    int numberOfSectionsInTableView(RQTableView *tableView) override;
    int tableViewNumberOfRowsInSection(RQTableView *tableView, int section) override;
    BaseTableViewCell *tableViewCellForRowAtIndexPath(RQTableView *tableView, const RQIndexPath &indexPath) override;
    double tableViewHeightForRowAtIndexPath(RQTableView *tableView, const RQIndexPath &indexPath) override;
    double tableViewHeightForHeaderInSection(RQTableView *tableView, int section) override;
    QWidget *tableViewViewForHeaderInSection(RQTableView *tableView, int section) override;
    void tableViewDidSelectRowAtIndexPath(RQTableView *tableView, const RQIndexPath &indexPath) override;

protected:
    void viewDidLoad() override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void requestNationalities();
    void searchTextChanged(const QString &text);
    void leaveSearchMode();
    void reloadAll();

    int m_mode = GroupedMode;
    RQNationalityGroupList m_groupList;
    RQNationalityGroup m_searchGroup;
    std::optional<RQNationalityEntity> m_originalEntity;
    SelectBlock m_selectBlock;
    RQContactSearchBar *m_searchBar = nullptr;
    RQCityIndexBar *m_indexBar = nullptr;
};
