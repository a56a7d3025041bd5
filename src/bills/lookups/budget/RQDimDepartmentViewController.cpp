#include "RQDimDepartmentViewController.h"

#include "BaseNavigationController.h"
#include "BaseTableViewCell.h"
#include "DimBudgetMember.h"
#include "DimBudgetMemberData.h"
#include "RQClearButton.h"
#include "RQColor.h"
#include "RQFont.h"
#include "RQProgressHUB.h"
#include "RQScreenRegistry.h"
#include "RQStringSize.h"
#include "RQTextInputCheck.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <cmath>

void RQDimDepartmentViewController::registerScreen()
{
    RQScreenRegistry::registerScreen(kScreenName,
                                     {{"billprefix", QMetaType::QString}, {"userid", QMetaType::QString}, {"deptid", QMetaType::QString}},
                                     [](const QVariantMap &arguments) -> BaseViewController * {
        DimBudgetMember member;
        member.billprefix = arguments.value(QStringLiteral("billprefix")).toString();
        member.setUserid(arguments.value(QStringLiteral("userid")).toString());
        member.setDeptid(arguments.value(QStringLiteral("deptid")).toString());
        auto *picker = new RQDimDepartmentViewController(member);
        QPointer<RQDimDepartmentViewController> opened(picker);
        picker->setBlock([opened](const DimBudgetMemberData &department) {
            if (opened)
                RQScreenRegistry::handBack(opened, department.jsonDictionary().toVariantMap());
        });
        return picker;
    });
}

RQDimDepartmentViewController::RQDimDepartmentViewController(const DimBudgetMember &entity, QWidget *parent)
    : BaseTableViewController(parent), m_dimEntity(entity)
{
    setObjectName(QStringLiteral("RQDimDepartmentViewController"));
    setTitle(QStringLiteral("部门列表"));
}

void RQDimDepartmentViewController::viewDidLoad()
{
    BaseTableViewController::viewDidLoad();
    auto *bar = new QWidget();
    bar->setFixedHeight(40);
    bar->setAutoFillBackground(true);
    QPalette palette = bar->palette();
    palette.setColor(QPalette::Window, RQColor::weakMiddlingColor());
    bar->setPalette(palette);
    auto *layout = new QHBoxLayout(bar);
    layout->setContentsMargins(8, 5, 8, 5);
    m_searchField = new QLineEdit(bar);
    m_searchField->setObjectName(QStringLiteral("departmentSearchField"));
    RQTextInputCheck::setSearchBarField(m_searchField);
    m_searchField->setPlaceholderText(QStringLiteral("搜索部门"));
    RQClearButton::setMode(m_searchField, RQClearButton::WhileEditing);
    m_searchField->setFixedHeight(30);
    m_searchField->setStyleSheet(QStringLiteral("QLineEdit { background: white; border: none; border-radius: 5px; padding: 0 6px; }"));
    layout->addWidget(m_searchField);
    connect(m_searchField, &QLineEdit::textChanged, this, &RQDimDepartmentViewController::searchTextDidChange);
    // The end of editing and a drag of the list close the keyboard.
    connect(m_searchField, &QLineEdit::editingFinished, this, [] { BaseViewController::resignViewFirstResponder(); });
    connect(tableView(), &RQTableView::willBeginDragging, this, [] { BaseViewController::resignViewFirstResponder(); });
    setTopView(bar);
    setNeedCellLastLineOnPlainTableView(true);
    department();
}

void RQDimDepartmentViewController::department()
{
    setTableViewBackgroundViewWithLoadingState(RQWarningView::Loading);
    QPointer<RQDimDepartmentViewController> self(this);
    DimBudgetMemberDataList::requestDimUsualMemberWithDimBudgetMember(
        m_dimEntity, this, [self](bool success, const std::optional<DimBudgetMemberDataList> &list, const RQError &error) {
            if (!self)
                return;
            if (success && list) {
                self->m_likeData = *list;
                self->m_dataSource = self->m_likeData.likeFilteredWithText(self->m_searchField->text());
                self->tableView()->reloadData();
            } else {
                RQProgressHUB::showWithText(error.domain().isEmpty() ? QStringLiteral("没有获取到预算归属部门") : error.domain());
            }
            self->setTableViewBackgroundViewWithLoadingState(self->m_dataSource.dataList.isEmpty() ? RQWarningView::NoData
                                                                                                    : RQWarningView::Hidden);
        });
}

void RQDimDepartmentViewController::searchTextDidChange(const QString &text)
{
    m_dataSource = m_likeData.likeFilteredWithText(text);
    tableView()->reloadData();
}

double RQDimDepartmentViewController::rowHeightForName(const QString &name, double screenWidth)
{
    const double text = RQStringSize::heightWithFont(name, RQFont::systemFontOfSize(15), screenWidth - 20);
    return text > 25 ? std::ceil(text) + 16 : 50;
}

int RQDimDepartmentViewController::tableViewNumberOfRowsInSection(RQTableView *, int)
{
    return int(m_dataSource.dataList.size());
}

BaseTableViewCell *RQDimDepartmentViewController::tableViewCellForRowAtIndexPath(RQTableView *table, const RQIndexPath &indexPath)
{
    if (indexPath.row < 0 || indexPath.row >= m_dataSource.dataList.size())
        return nullptr;
    BaseTableViewCell *cell = table->dequeueReusableCellWithIdentifier(QStringLiteral("DepartmentCell"));
    if (!cell)
        cell = new BaseTableViewCell(QStringLiteral("DepartmentCell"));
    cell->setSelectionStyle(BaseTableViewCell::SelectionStyleNone);
    cell->textLabel()->setFont(RQFont::systemFontOfSize(15));
    cell->textLabel()->setWordWrap(true);
    cell->textLabel()->setStyleSheet(QStringLiteral("color: rgb(51, 51, 51);"));
    cell->textLabel()->setText(m_dataSource.dataList.at(indexPath.row).name);
    return cell;
}

double RQDimDepartmentViewController::tableViewHeightForRowAtIndexPath(RQTableView *table, const RQIndexPath &indexPath)
{
    if (indexPath.row < 0 || indexPath.row >= m_dataSource.dataList.size())
        return 50;
    return rowHeightForName(m_dataSource.dataList.at(indexPath.row).name, table->width() > 0 ? table->width() : 375);
}

void RQDimDepartmentViewController::tableViewDidSelectRowAtIndexPath(RQTableView *, const RQIndexPath &indexPath)
{
    if (indexPath.row < 0 || indexPath.row >= m_dataSource.dataList.size())
        return;
    BaseViewController::resignViewFirstResponder();
    if (m_block)
        m_block(m_dataSource.dataList.at(indexPath.row));
    if (BaseNavigationController *navigation = navigationController())
        navigation->popViewControllerAnimated(true);
}

#include "moc_RQDimDepartmentViewController.cpp"
