#include "RQDepartmentViewController.h"

#include "BaseNavigationController.h"
#include "RQFont.h"
#include "RQScreenRegistry.h"
#include "RQTableView.h"
#include "RQWarningView.h"
#include "UserInfo.h"

#include <QFontMetrics>
#include <QLabel>
#include <optional>

RQDepartmentViewController::RQDepartmentViewController(QWidget *parent) : BaseTableViewController(parent)
{
    setObjectName(QStringLiteral("departmentChoice"));
}

RQDepartmentViewController *RQDepartmentViewController::dataWithDeparmentInfoArray(const QList<DepartmentInfo> &departments,
                                                                                   SelectedBlock block)
{
    auto *screen = new RQDepartmentViewController();
    screen->setDataSource(departments);
    screen->setSelectedBlock(std::move(block));
    return screen;
}

RQDepartmentViewController *RQDepartmentViewController::dataWithDepartmentEntity(const DepartmentInfo &,
                                                                                 const QList<DepartmentInfo> &departments,
                                                                                 SelectedBlock block)
{
    return dataWithDeparmentInfoArray(departments, std::move(block));
}

RQDepartmentViewController *RQDepartmentViewController::dataWithItineraryEntity(const ItineraryEntity &,
                                                                                const QList<DepartmentInfo> &departments,
                                                                                SelectedBlock block)
{
    return dataWithDeparmentInfoArray(departments, std::move(block));
}

QVariantMap RQDepartmentViewController::argumentsWithDeparmentInfoArray(const QList<DepartmentInfo> &departments,
                                                                       SelectedRowBlock block)
{
    QVariantList offered;
    for (const DepartmentInfo &department : departments)
        offered.append(department.jsonDictionary().toVariantMap());
    const RowHandBack selected = [block = std::move(block)](const QVariantMap &dictionary, qsizetype row) {
        const std::optional<DepartmentInfo> department = BaseEntity::dataWithJsonDictonary<DepartmentInfo>(dictionary);
        if (block && department)
            block(*department, row);
    };
    return {{QStringLiteral("departments"), offered}, {QStringLiteral("selectedBlock"), QVariant::fromValue(selected)}};
}

void RQDepartmentViewController::writeChoiceInto(QList<DepartmentInfo> &departments, const DepartmentInfo &chosen, qsizetype row)
{
    if (row < 0 || row >= departments.size())
        return;
    departments[row].companyid = chosen.companyid;
    departments[row].companyname = chosen.companyname;
}

void RQDepartmentViewController::registerScreen()
{
    // Other features pass "departments" as JSON dictionaries and, under "selectedBlock", a
    // RowHandBack that gets the chosen record's dictionary and its row.
    RQScreenRegistry::registerScreen(kScreenName,
                                     {{"departments", QMetaType::QVariantList}, RQScreenRegistry::Argument::of<RowHandBack>("selectedBlock")},
                                     [](const QVariantMap &arguments) -> BaseViewController * {
        QList<DepartmentInfo> departments;
        for (const QVariant &value : arguments.value(QStringLiteral("departments")).toList()) {
            if (auto department = BaseEntity::dataWithJsonDictonary<DepartmentInfo>(value.toMap()))
                departments.append(*department);
        }
        const RowHandBack handBack = arguments.value(QStringLiteral("selectedBlock")).value<RowHandBack>();
        SelectedRowBlock block;
        if (handBack)
            block = [handBack](const DepartmentInfo &department, qsizetype row) {
                handBack(department.jsonDictionary().toVariantMap(), row);
            };
        auto *screen = new RQDepartmentViewController();
        if (arguments.contains(QStringLiteral("departments")))
            screen->setDataSource(departments);
        screen->setSelectedRowBlock(block);
        return screen;
    });
}

void RQDepartmentViewController::setSelectedBlock(SelectedBlock block)
{
    if (!block) {
        m_selectedBlock = {};
        return;
    }
    m_selectedBlock = [block = std::move(block)](const DepartmentInfo &department, qsizetype) { block(department); };
}

void RQDepartmentViewController::setDataSource(const QList<DepartmentInfo> &departments)
{
    m_dataSource = departments;
    m_given = true;
}

void RQDepartmentViewController::viewDidLoad()
{
    BaseTableViewController::viewDidLoad();
    setTitle(QStringLiteral("申请部门"));
    setNeedCellLastLineOnPlainTableView(true);
}

void RQDepartmentViewController::viewWillAppear(bool animated)
{
    BaseTableViewController::viewWillAppear(animated);
    if (!m_given) {
        const std::optional<UserInfo> user = UserInfo::userInfo();
        m_dataSource = user ? user->userDepatement : QList<DepartmentInfo>();
    }
    setTableViewBackgroundViewWithLoadingState(m_dataSource.isEmpty() ? RQWarningView::NoData : RQWarningView::Hidden);
    tableView()->reloadData();
}

double RQDepartmentViewController::rowHeightForName(const QString &name, double width)
{
    const QFontMetrics metrics(RQFont::UIFontOfSize(15));
    const int textHeight = metrics.boundingRect(QRect(0, 0, int(width - 20), 10000), Qt::TextWordWrap, name).height();
    return textHeight > 25 ? textHeight + 16 : 50;
}

int RQDepartmentViewController::tableViewNumberOfRowsInSection(RQTableView *, int)
{
    return int(m_dataSource.size());
}

BaseTableViewCell *RQDepartmentViewController::tableViewCellForRowAtIndexPath(RQTableView *table, const RQIndexPath &indexPath)
{
    if (indexPath.row < 0 || indexPath.row >= m_dataSource.size())
        return nullptr;
    auto *cell = new BaseTableViewCell(QStringLiteral("DepartmentCell"));
    cell->setObjectName(QStringLiteral("departmentRow_%1").arg(indexPath.row));
    cell->setSelectionStyle(BaseTableViewCell::SelectionStyleNone);
    QLabel *label = cell->textLabel();
    label->setFont(RQFont::UIFontOfSize(15));
    label->setWordWrap(true);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, QColor(51, 51, 51));
    label->setPalette(palette);
    label->setText(m_dataSource.at(indexPath.row).deptnameValue());
    return cell;
}

double RQDepartmentViewController::tableViewHeightForRowAtIndexPath(RQTableView *, const RQIndexPath &indexPath)
{
    if (indexPath.row < 0 || indexPath.row >= m_dataSource.size())
        return 50;
    return rowHeightForName(m_dataSource.at(indexPath.row).deptnameValue(), width() > 0 ? width() : 375);
}

void RQDepartmentViewController::tableViewDidSelectRowAtIndexPath(RQTableView *, const RQIndexPath &indexPath)
{
    if (!m_selectedBlock || indexPath.row < 0 || indexPath.row >= m_dataSource.size())
        return;
    // The offered record itself takes the user's company; an opener that lent its list writes it
    // back at the row it gets.
    DepartmentInfo &chosen = m_dataSource[indexPath.row];
    if (const std::optional<UserInfo> user = UserInfo::userInfo()) {
        chosen.companyid = user->corpid;
        chosen.companyname = user->corpname;
    }
    const SelectedRowBlock block = m_selectedBlock;
    block(chosen, indexPath.row);
    if (BaseNavigationController *navigation = navigationController())
        navigation->popViewControllerAnimated(true);
}

#include "moc_RQDepartmentViewController.cpp"
