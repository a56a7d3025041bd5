#include "RQNationalityController.h"

#include "AlertViewController.h"
#include "RQAlertView.h"
#include "BaseNavigationController.h"
#include "RQCityHeaderView.h"
#include "RQCityIndexBar.h"
#include "RQContactSearchBar.h"
#include "RQNationalityEntityList.h"
#include "RQProgressHUB.h"
#include "RQScreenRegistry.h"
#include "RQTableView.h"
#include "RQWarningView.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>

RQNationalityController::RQNationalityController(QWidget *parent) : BaseTableViewController(parent)
{
    setObjectName(QStringLiteral("nationalityChooser"));
}

void RQNationalityController::registerScreen()
{
    // Other features pass "title" and an "originalEntity" dictionary ({"code", "name"}); the
    // entry chosen is handed back to their result handler as a QVariantMap of its JSON form.
    RQScreenRegistry::registerScreen(kScreenName, {{"title", QMetaType::QString}, {"originalEntity", QMetaType::QVariantMap}}, [](const QVariantMap &arguments) -> BaseViewController * {
        auto *screen = new RQNationalityController();
        screen->setTitle(arguments.value(QStringLiteral("title"), QStringLiteral("选择国籍")).toString());
        if (arguments.contains(QStringLiteral("originalEntity"))) {
            if (auto original = BaseEntity::dataWithJsonDictonary<RQNationalityEntity>(arguments.value(QStringLiteral("originalEntity")).toMap()))
                screen->setOriginalEntity(*original);
        }
        QPointer<RQNationalityController> opened(screen);
        screen->setSelectBlock([opened](const RQNationalityEntity &entry) {
            if (opened)
                RQScreenRegistry::handBack(opened, entry.jsonDictionary().toVariantMap());
        });
        return screen;
    });
}

void RQNationalityController::viewDidLoad()
{
    BaseTableViewController::viewDidLoad();
    requestNationalities();
    m_searchBar = new RQContactSearchBar();
    m_searchBar->setObjectName(QStringLiteral("nationalitySearchBar"));
    m_searchBar->setPlaceholder(QStringLiteral("搜索"));
    m_searchBar->resize(width() > 0 ? width() : 375, 40);
    connect(m_searchBar, &RQContactSearchBar::textChanged, this, &RQNationalityController::searchTextChanged);
    // Ending the edit (Return, or the focus going elsewhere) leaves search mode; a tap on a
    // result row leaves the focus where it is, so the row is still picked.
    connect(m_searchBar, &RQContactSearchBar::endedEditing, this, &RQNationalityController::leaveSearchMode);
    connect(m_searchBar, &RQContactSearchBar::cancelled, this, &RQNationalityController::leaveSearchMode);
    setTopView(m_searchBar);
    m_indexBar = new RQCityIndexBar(this);
    m_indexBar->setObjectName(QStringLiteral("nationalityIndex"));
    connect(m_indexBar, &RQCityIndexBar::indexTapped, this, [this](int index) {
        if (m_mode != GroupedMode || index < 0 || index >= m_groupList.dataList.size())
            return;
        const QRect row = tableView()->rectForRowAtIndexPath(RQIndexPath::indexPathForRow(0, index));
        tableView()->setContentOffsetY(qMax(0, row.top() - RQCityHeaderView::kHeaderHeight));
    });
}

void RQNationalityController::requestNationalities()
{
    setTableViewBackgroundViewWithLoadingState(RQWarningView::Loading);
    QPointer<RQNationalityController> self(this);
    RQNationalityEntityList::queryNationalities(this, [self](bool success, const RQNationalityEntityList &list, const RQError &error) {
        if (!self)
            return;
        if (success) {
            self->m_groupList = RQNationalityGroupList::groupListWithNationalityEntityList(list.integrationNationalityList());
            self->setTableViewBackgroundViewWithLoadingState(self->m_groupList.dataList.isEmpty() ? RQWarningView::NoData
                                                                                                 : RQWarningView::Hidden);
        } else {
            self->setTableViewBackgroundViewWithError(error);
            RQProgressHUB::showWithText(error.domain());
        }
        self->reloadAll();
    });
}

void RQNationalityController::reloadAll()
{
    if (m_indexBar) {
        m_indexBar->setTitles(m_mode == GroupedMode ? m_groupList.firstLetterList() : QStringList());
        m_indexBar->setVisible(m_mode == GroupedMode);
    }
    tableView()->reloadData();
}

void RQNationalityController::resizeEvent(QResizeEvent *event)
{
    BaseTableViewController::resizeEvent(event);
    if (m_indexBar) {
        const QRect table = tableView()->geometry();
        m_indexBar->setGeometry(table.right() - RQCityIndexBar::kBarWidth, table.top(), RQCityIndexBar::kBarWidth, table.height());
        m_indexBar->raise();
    }
}

void RQNationalityController::searchTextChanged(const QString &text)
{
    if (text.isEmpty()) {
        m_mode = GroupedMode;
        reloadAll();
        return;
    }
    m_mode = SearchMode;
    m_searchGroup = m_groupList.searchGroupWithKeywords(text).value_or(RQNationalityGroup());
    reloadAll();
}

void RQNationalityController::leaveSearchMode()
{
    m_searchBar->clearText();
    m_mode = GroupedMode;
    reloadAll();
}

std::optional<RQNationalityEntity> RQNationalityController::entryAt(const RQIndexPath &indexPath) const
{
    const QList<RQNationalityEntity> *entries = nullptr;
    if (m_mode == SearchMode)
        entries = indexPath.section == 0 ? &m_searchGroup.dataList : nullptr;
    else if (indexPath.section >= 0 && indexPath.section < m_groupList.dataList.size())
        entries = &m_groupList.dataList.at(indexPath.section).dataList;
    if (!entries || indexPath.row < 0 || indexPath.row >= entries->size())
        return std::nullopt;
    return entries->at(indexPath.row);
}

int RQNationalityController::numberOfSectionsInTableView(RQTableView *)
{
    return m_mode == SearchMode ? 1 : int(m_groupList.dataList.size());
}

int RQNationalityController::tableViewNumberOfRowsInSection(RQTableView *, int section)
{
    if (m_mode == SearchMode)
        return int(m_searchGroup.dataList.size());
    return section >= 0 && section < m_groupList.dataList.size() ? int(m_groupList.dataList.at(section).dataList.size()) : 0;
}

BaseTableViewCell *RQNationalityController::tableViewCellForRowAtIndexPath(RQTableView *, const RQIndexPath &indexPath)
{
    const std::optional<RQNationalityEntity> entry = entryAt(indexPath);
    if (!entry)
        return nullptr;
    auto *cell = new BaseTableViewCell(QStringLiteral("RQNationalityCell"));
    cell->setObjectName(QStringLiteral("nationalityRow_%1_%2").arg(indexPath.section).arg(indexPath.row));
    cell->textLabel()->setText(entry->name);
    return cell;
}

double RQNationalityController::tableViewHeightForRowAtIndexPath(RQTableView *, const RQIndexPath &)
{
    return 44;
}

double RQNationalityController::tableViewHeightForHeaderInSection(RQTableView *, int)
{
    return m_mode == SearchMode ? 0.01 : RQCityHeaderView::kHeaderHeight;
}

QWidget *RQNationalityController::tableViewViewForHeaderInSection(RQTableView *, int section)
{
    if (m_mode == SearchMode || section < 0 || section >= m_groupList.dataList.size())
        return nullptr;
    const RQNationalityGroup &group = m_groupList.dataList.at(section);
    auto *header = new RQCityHeaderView();
    header->resize(width() > 0 ? width() : 375, RQCityHeaderView::kHeaderHeight);
    header->setObjectName(QStringLiteral("nationalityHeader_%1").arg(section));
    header->leftLabel()->setText(group.isHistory() ? QStringLiteral("历史") : group.firstLetter);
    header->rightButton()->setVisible(group.isHistory());
    if (group.isHistory())
        connect(header->rightButton(), &QPushButton::clicked, this, &RQNationalityController::clearHistory);
    return header;
}

void RQNationalityController::clearHistory()
{
    QPointer<RQNationalityController> self(this);
    AlertViewController *alert = AlertViewController::alertWithTitle(
        QStringLiteral("提示"), QStringLiteral("您是否要清除当前历史记录"), QStringLiteral("取消"), QStringLiteral("确定"),
        [self](AlertAction *) {
            if (!self)
                return;
            if (!self->m_groupList.dataList.isEmpty() && self->m_groupList.dataList.first().isHistory())
                self->m_groupList.dataList.removeFirst();
            RQNationalityGroupList::deleteHistoryNationalityData();
            self->reloadAll();
        });
    alert->setObjectName(QStringLiteral("clearNationalityHistoryAlert"));
    alert->show();
}

void RQNationalityController::tableViewDidSelectRowAtIndexPath(RQTableView *, const RQIndexPath &indexPath)
{
    const std::optional<RQNationalityEntity> entry = entryAt(indexPath);
    if (!entry)
        return;
    if (!entry->code.isEmpty() && !entry->name.isEmpty())
        RQNationalityGroupList::saveNationalityEntity(*entry);
    const bool unchanged = m_originalEntity && m_originalEntity->code == entry->code && m_originalEntity->name == entry->name;
    if (!unchanged && m_selectBlock)
        m_selectBlock(*entry);
    if (BaseNavigationController *navigation = navigationController())
        navigation->popViewControllerAnimated(true);
}

#include "moc_RQNationalityController.cpp"
