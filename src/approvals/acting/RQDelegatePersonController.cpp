/*
 * Loads persons page by page into one growing list, shows a row for each and passes the tapped one
 * on through a block. The list object also carries the number of the next page, so loading the
 * first page and loading more share one request method. Replies and blocks can outlive the screen,
 * so they hold guarded pointers to it. When opened through the screen registry, the block is set
 * to hand the person back as a map.
 */
#include "RQDelegatePersonController.h"

#include "BaseNavigationController.h"
#include "CommonTableViewCell.h"
#include "RQColor.h"
#include "RQFont.h"
#include "RQScreen.h"
#include "RQScreenRegistry.h"
#include "RQStringSize.h"
#include "UserInfo.h"

#include <cmath>
#include <QLabel>
#include <QPointer>

namespace {
// The name's margins inside its row: the row grows with a name of several lines.
constexpr int kNameInset = 15;
} // namespace

RQDelegatePersonController::RQDelegatePersonController(quint64 queryType, QWidget *parent)
    : BaseTableViewController(parent), m_type(queryType)
{
    setObjectName(QStringLiteral("delegatePerson"));
    setTitle(QStringLiteral("申请人员"));
}

void RQDelegatePersonController::viewDidLoad()
{
    BaseTableViewController::viewDidLoad();
    setRefreshingEnabled(true, RefreshFooter);
    requestData();
}

void RQDelegatePersonController::requestData()
{
    setTableViewBackgroundViewWithLoadingState(RQWarningView::Loading);
    // The stored index is the page to ask for next, not the last one loaded. With no list yet page
    // 1 is requested; its success stores 2, so the footer's next pull requests page 2 and then
    // stores 3.
    const qint64 page = m_dataSource ? qint64(m_dataSource->pageIndex()) : 1;
    QPointer<RQDelegatePersonController> self(this);
    RQQueryDelegatePerson::requestQueryDelegateWithPageNum(
        page, 15, m_type, this,
        [self, page](bool success, const std::optional<RQQueryDelegatePersonList> &list, const RQError &) {
            // The reply may come after the picker has been closed and deleted; the guarded pointer
            // is then null.
            if (!self)
                return;
            if (success && list) {
                if (page > 1 && self->m_dataSource) {
                    self->m_dataSource->dataList.append(list->dataList);
                } else {
                    self->m_dataSource = *list;
                    // Done for the first page only, so that later pages, which are appended, do
                    // not add the user's row again.
                    self->m_dataSource->insertDefaultDelegatePerson();
                }
                self->m_dataSource->setPageIndex(quint64(page + 1));
                self->tableView()->reloadData();
            }
            // Runs after a failure too, or the footer would keep spinning. The page index is then
            // unchanged, so the next pull asks for the same page, and rows already loaded stay
            // visible.
            self->endRefreshing();
            self->setTableViewBackgroundViewWithLoadingState(
                self->m_dataSource && !self->m_dataSource->dataList.isEmpty() ? RQWarningView::Hidden : RQWarningView::NoData);
        });
}

void RQDelegatePersonController::refreshViewBeginRefreshingAction(qint64)
{
    requestData();
}

int RQDelegatePersonController::tableViewNumberOfRowsInSection(RQTableView *, int)
{
    return m_dataSource ? int(m_dataSource->dataList.size()) : 0;
}

BaseTableViewCell *RQDelegatePersonController::tableViewCellForRowAtIndexPath(RQTableView *, const RQIndexPath &indexPath)
{
    if (!m_dataSource || indexPath.row < 0 || indexPath.row >= m_dataSource->dataList.size())
        return nullptr;
    auto *cell = new CommonTableViewCell();
    cell->textLabel()->setFont(RQFont::systemFontOfSize(15));
    cell->textLabel()->setWordWrap(true);
    QPalette p = cell->textLabel()->palette();
    p.setColor(QPalette::WindowText, RQColor::blackColor());
    cell->textLabel()->setPalette(p);
    cell->textLabel()->setText(m_dataSource->dataList.at(indexPath.row).name);
    // The last row gets a bottom line too, as every row above it has one.
    cell->setLineStyle(CommonTableViewCell::LineStyleInset);
    return cell;
}

double RQDelegatePersonController::heightForName(const QString &name, double screenWidth)
{
    // Self-sizing: the name in as many lines as it needs; 50 points is what one line takes.
    // The row wraps its title at the screen's width less 65 (CommonTableViewCell).
    const double width = std::max(40.0, screenWidth - 65);
    // On a screen 375 wide the text gets 375 - 65 = 310. A measured height of 18 gives 18 + 30 =
    // 48, raised to 50; one of 36 gives 66.
    const double measured = RQStringSize::textSizeWithFont(name, RQFont::systemFontOfSize(15), width).height();
    return std::max(50.0, std::ceil(measured) + 2 * kNameInset);
}

double RQDelegatePersonController::tableViewHeightForRowAtIndexPath(RQTableView *, const RQIndexPath &indexPath)
{
    if (!m_dataSource || indexPath.row < 0 || indexPath.row >= m_dataSource->dataList.size())
        return 50;
    return heightForName(m_dataSource->dataList.at(indexPath.row).name, RQScreen::mainScreenBounds().width());
}

std::optional<RQQueryDelegatePerson> RQDelegatePersonController::personChosenAtRow(int row) const
{
    if (!m_dataSource || row < 0 || row >= m_dataSource->dataList.size())
        return std::nullopt;
    // A copy, so that filling in the department below leaves the listed person as it was loaded.
    RQQueryDelegatePerson person = m_dataSource->dataList.at(row);
    const std::optional<UserInfo> user = UserInfo::userInfo();
    const QString ownId = user ? user->employeeId : QString();
    // The user's own row is recognised by id, not by position, and is built afresh instead of
    // being taken from the list.
    if (person.ID == ownId)
        return RQQueryDelegatePerson::defaultDelegatePersonData();
    person.updateDefaultDepartmentInfo();
    return person;
}

void RQDelegatePersonController::tableViewDidSelectRowAtIndexPath(RQTableView *, const RQIndexPath &indexPath)
{
    const std::optional<RQQueryDelegatePerson> person = personChosenAtRow(indexPath.row);
    if (!person)
        return;
    QPointer<RQDelegatePersonController> self(this);
    // Copied because the handler may delete this picker, and m_block with it, while the function
    // is still running.
    const Block block = m_block;
    if (block)
        block(*person);
    // The opener has the person before the picker leaves; a handler that closed it already
    // leaves nothing to close.
    if (!self)
        return;
    BaseNavigationController *navigation = navigationController();
    // Popping removes whatever is on top, so it is done only while that is this picker; a screen
    // the handler has pushed meanwhile stays open.
    if (navigation && navigation->topViewController() == this)
        navigation->popViewControllerAnimated(true);
}

QVariantMap RQDelegatePersonController::resultOfPerson(const RQQueryDelegatePerson &person)
{
    return person.jsonDictionary().toVariantMap();
}

RQScreenRegistry::Arguments RQDelegatePersonController::screenArguments()
{
    return {{"queryType", QMetaType::ULongLong}};
}

void RQDelegatePersonController::registerScreen()
{
    RQScreenRegistry::registerScreen(kScreenName, screenArguments(), &RQDelegatePersonController::makeWithArguments);
}

BaseViewController *RQDelegatePersonController::makeWithArguments(const QVariantMap &arguments)
{
    // Only a missing "queryType" falls back to 1; a value that is not a number becomes 0.
    auto *picker = new RQDelegatePersonController(arguments.value(QStringLiteral("queryType"), 1).toULongLong());
    QPointer<RQDelegatePersonController> opened(picker);
    // The block is what returns the result to the opener, so calling setBlock again on a picker
    // made here would replace that hand-back.
    picker->setBlock([opened](const RQQueryDelegatePerson &person) {
        if (opened)
            RQScreenRegistry::handBack(opened, resultOfPerson(person));
    });
    return picker;
}

#include "moc_RQDelegatePersonController.cpp"
