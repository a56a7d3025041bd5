#include "RQBillScreeningViewController.h"

#include "BaseNavigationController.h"
#include "MultipleOptionsView.h"
#include "QrnSelectDatePicker.h"
#include "RQMultipleOptionsController.h"
#include "RQBillScreeningCell.h"
#include "RQScreenRegistry.h"

#include <QLineEdit>

RQBillScreeningViewController::RQBillScreeningViewController(quint32 type, QWidget *parent)
    : BaseTableViewController(parent), m_type(type), m_dataSource(std::make_shared<RQScreeningEntity>(RQScreeningEntity::defaultDataWithType(type)))
{
    setObjectName(QStringLiteral("RQBillScreeningViewController"));
}

MultipleOptionsView *RQBillScreeningViewController::statePanel() const
{
    return m_statePanel;
}

QrnSelectDatePicker *RQBillScreeningViewController::datePicker() const
{
    return m_datePicker;
}

void RQBillScreeningViewController::setDataSource(const std::optional<RQScreeningEntity> &criteria)
{
    setDataSource(criteria ? std::make_shared<RQScreeningEntity>(*criteria) : RQScreeningEntityRef());
}

void RQBillScreeningViewController::setDataSource(RQScreeningEntityRef criteria)
{
    m_dataSource = criteria ? std::move(criteria)
                            : std::make_shared<RQScreeningEntity>(RQScreeningEntity::defaultDataWithType(m_type));
}

void RQBillScreeningViewController::viewDidLoad()
{
    BaseTableViewController::viewDidLoad();
    setTitle(QStringLiteral("筛选"));
    setRightBarButtonWithTitle(QStringLiteral("清空  "), QString());
    setNeedCellLastLineOnPlainTableView(true);
    setTableFooterViewButtonWithTitle(QStringLiteral("确 定"), this, [this] { confirm(); }, QString());
    // Scrolling the list ends typing.
    connect(tableView(), &RQTableView::willBeginDragging, this, [] { BaseViewController::resignViewFirstResponder(); });
    buildRows();
    tableView()->reloadData();
}

void RQBillScreeningViewController::buildRows()
{
    m_dataArray.clear();
    if (!m_deptId.isEmpty())
        m_dataArray.append(0);
    if (m_type == 2)
        m_dataArray << 7 << 3 << 4;
    else
        m_dataArray << 1 << 3 << 4 << 5;
}

void RQBillScreeningViewController::pressRightBarButton(QObject *)
{
    clearCriteria();
}

void RQBillScreeningViewController::clearCriteria()
{
    BaseViewController::resignViewFirstResponder();
    m_dataSource->clearData();
    tableView()->reloadData();
}

void RQBillScreeningViewController::confirm()
{
    BaseViewController::resignViewFirstResponder();
    QPointer<RQBillScreeningViewController> self(this);
    if (m_block)
        m_block(*m_dataSource);
    if (self)
        RQScreenRegistry::handBack(this, QVariant::fromValue(*m_dataSource));
    if (!self)
        return;
    if (BaseNavigationController *navigation = navigationController())
        navigation->popViewControllerAnimated(true);
}

void RQBillScreeningViewController::pickStartDate(const QDate &date)
{
    m_dataSource->startDate = date;
    m_dataSource->checkDateRange();
    tableView()->reloadData();
}

void RQBillScreeningViewController::pickEndDate(const QDate &date)
{
    m_dataSource->endDate = date;
    m_dataSource->checkDateRange();
    tableView()->reloadData();
}

void RQBillScreeningViewController::openDatePicker(bool start)
{
    auto *picker = new QrnSelectDatePicker();
    picker->setObjectName(start ? QStringLiteral("screeningStartPicker") : QStringLiteral("screeningEndPicker"));
    picker->setDatePickerMode(QrnSelectDatePicker::ModeDate);
    picker->setIsBeforeTime(true);
    const QDateTime earliest(QDate(1970, 1, 1), QTime(0, 0));
    if (start) {
        picker->setMinSelectDate(earliest);
        if (m_dataSource->startDate.isValid())
            picker->setSelectDate(m_dataSource->startDate.startOfDay());
    } else {
        picker->setMinSelectDate(m_dataSource->startDate.isValid() ? m_dataSource->startDate.startOfDay() : earliest);
        if (m_dataSource->endDate.isValid())
            picker->setSelectDate(m_dataSource->endDate.startOfDay());
        else if (m_dataSource->startDate.isValid())
            picker->setSelectDate(m_dataSource->startDate.startOfDay());
    }
    QPointer<RQBillScreeningViewController> self(this);
    picker->setSelectBlock([self, start](const QDateTime &date) {
        if (!self)
            return;
        if (start)
            self->pickStartDate(date.date());
        else
            self->pickEndDate(date.date());
    });
    m_datePicker = picker;
    picker->pushDatePicker();
}

int RQBillScreeningViewController::tableViewNumberOfRowsInSection(RQTableView *, int)
{
    return int(m_dataArray.size());
}

BaseTableViewCell *RQBillScreeningViewController::tableViewCellForRowAtIndexPath(RQTableView *table, const RQIndexPath &indexPath)
{
    if (indexPath.row < 0 || indexPath.row >= m_dataArray.size())
        return nullptr;
    auto *cell = static_cast<RQBillScreeningCell *>(
        table->dequeueReusableCellWithIdentifier(BaseTableViewCell::identifier<RQBillScreeningCell>()));
    if (!cell) {
        cell = new RQBillScreeningCell();
        connect(cell, &RQBillScreeningCell::textEdited, this, [this](quint32 kind, const QString &text) {
            if (kind == 6)
                m_dataSource->invoice_name = text;
            else if (kind == 7)
                m_dataSource->invoice_num = text;
            else
                m_dataSource->keyWord = text;
        });
    }
    cell->setScreeningType(m_type);
    cell->setType(m_dataArray.at(indexPath.row));
    cell->setDataSource(*m_dataSource);
    return cell;
}

double RQBillScreeningViewController::tableViewHeightForRowAtIndexPath(RQTableView *table, const RQIndexPath &indexPath)
{
    const quint32 kind = m_dataArray.value(indexPath.row, 2);
    const double width = table->width() > 0 ? table->width() : 375;
    if (kind == 0)
        return RQBillScreeningCell::cellHeight(m_dataSource->result.names, width);
    if (kind == 1)
        return RQBillScreeningCell::cellHeight(m_dataSource->nameString(), width);
    return 50;
}

void RQBillScreeningViewController::tableViewDidSelectRowAtIndexPath(RQTableView *, const RQIndexPath &indexPath)
{
    BaseViewController::resignViewFirstResponder();
    const quint32 kind = m_dataArray.value(indexPath.row, 2);
    if (kind == 0) {
        auto *chooser = new RQMultipleOptionsController();
        chooser->setTitle(QStringLiteral("申请人"));
        chooser->setType(6);
        chooser->parameters().deptid = m_deptId;
        chooser->setCanNoSelect(true);
        chooser->setSelectedObj(m_dataSource->result.IDs.isEmpty() ? QString() : m_dataSource->result.IDs);
        QPointer<RQBillScreeningViewController> self(this);
        chooser->setBlock([self](const QList<MultipleOptionsEntity> &selected) {
            if (!self)
                return;
            self->m_dataSource->result.selectedArray = selected;
            self->m_dataSource->result.updateDataWithSelectedArr(selected);
            self->tableView()->reloadData();
        });
        if (BaseNavigationController *navigation = navigationController())
            navigation->pushViewController(chooser, true);
    } else if (kind == 1) {
        if (m_dataSource->entity.dataArray.isEmpty())
            return;
        auto *panel = new MultipleOptionsView(m_dataSource->entity);
        panel->setTitle(QStringLiteral("筛选"));
        panel->setSingleOption(true);
        QPointer<RQBillScreeningViewController> self(this);
        panel->setDelegate([self](const MultipleOptionsViewEntity &chosen) {
            if (!self)
                return;
            self->m_dataSource->entity = chosen;
            self->tableView()->reloadData();
        });
        m_statePanel = panel;
        panel->show();
    } else if (kind == 3 || kind == 4) {
        openDatePicker(kind == 3);
    }
}

#include "moc_RQBillScreeningViewController.cpp"
