#include "InvoiceVettingFilterViewController.h"

#include "BaseNavigationController.h"
#include "DispersionAlignLabel.h"
#include "QrnSelectDatePicker.h"
#include "RQCommonCell.h"
#include "RQMultipleOptionsController.h"
#include "RQProgressHUB.h"

#include <QApplication>
#include <QPointer>

InvoiceVettingFilterViewController::InvoiceVettingFilterViewController(const RQIVFilterEntity &filterEntity, QWidget *parent)
    : BaseTableViewController(parent)
{
    setObjectName(QStringLiteral("invoiceVettingFilter"));
    setTitle(QStringLiteral("筛选"));
    tableView()->setSeparatorStyle(RQTableView::SeparatorStyleNone);
    m_dataSource.updateDataWithFilterEntity(filterEntity);
}

void InvoiceVettingFilterViewController::viewDidLoad()
{
    BaseTableViewController::viewDidLoad();
    setRightBarButtonWithTitle(QStringLiteral("清空  "), QString());
    QPointer<InvoiceVettingFilterViewController> self(this);
    setTableFooterViewButtonWithTitle(QStringLiteral("确 定"), this, [self] {
        if (self)
            self->pressConfirmButton();
    }, QString());
}

void InvoiceVettingFilterViewController::pressRightBarButton(QObject *)
{
    m_dataSource.clearData();
    tableView()->reloadData();
}

void InvoiceVettingFilterViewController::pressConfirmButton()
{
    BaseViewController::resignViewFirstResponder();
    if (m_dataSource.name.size() > kMaxTextLength) {
        RQProgressHUB::showWithText(QStringLiteral("申请人不能超过100字符"));
        return;
    }
    if (m_block)
        m_block(m_dataSource);
    if (BaseNavigationController *navigation = navigationController())
        navigation->popViewControllerAnimated(true);
}

void InvoiceVettingFilterViewController::textChangedInRow(int row, const QString &text)
{
    if (row == 3)
        m_dataSource.name = text.isNull() ? QString(QLatin1String("")) : text;
    else if (row == 4)
        m_dataSource.billNo = (text.isNull() ? QString(QLatin1String("")) : text).left(kMaxTextLength);
}

void InvoiceVettingFilterViewController::tableViewCellTextChanged(RQCommonCell *cell, const QString &text)
{
    if (cell)
        textChangedInRow(int(cell->initializationType() - kFirstRowPreset), text);
}

void InvoiceVettingFilterViewController::setPickedDate(bool start, const QDateTime &date)
{
    if (start) {
        m_dataSource.startDate = RQDate::dateWithDate(date);
        if (m_dataSource.endDate && m_dataSource.startDate->date().secsTo(m_dataSource.endDate->date()) < -1)
            m_dataSource.endDate = m_dataSource.startDate;
    } else {
        m_dataSource.endDate = RQDate::dateWithDate(date);
    }
    tableView()->reloadData();
}

int InvoiceVettingFilterViewController::tableViewNumberOfRowsInSection(RQTableView *, int)
{
    return 5;
}

BaseTableViewCell *InvoiceVettingFilterViewController::tableViewCellForRowAtIndexPath(RQTableView *table,
                                                                                      const RQIndexPath &indexPath)
{
    const int row = indexPath.row;
    if (row < 0 || row > 4)
        return nullptr;
    auto *cell = static_cast<RQCommonCell *>(table->dequeueReusableCellWithIdentifier(QStringLiteral("cell")));
    if (!cell)
        cell = new RQCommonCell(QStringLiteral("cell"));
    cell->setObjectName(QStringLiteral("vettingFilterRow%1").arg(row));
    cell->setLineStyle(row == 0 ? CommonTableViewCell::LineStyleNone : CommonTableViewCell::LineStyleInset);
    cell->setDelegate(this);
    // The end-date row has no caption: a reused row must not bring another row's along.
    if (row == 1)
        cell->leftLabel()->setText(QString());
    cell->setInitializationType(kFirstRowPreset + row);
    switch (row) {
    case 0:
        cell->setContent(m_dataSource.startDate ? m_dataSource.startDate->dateString() : QString());
        break;
    case 1:
        cell->setContent(m_dataSource.endDate ? m_dataSource.endDate->dateString() : QString());
        break;
    case 2:
        cell->setContent(m_dataSource.departmentNames());
        break;
    case 3:
        cell->setContent(m_dataSource.name);
        break;
    default:
        cell->setContent(m_dataSource.billNo);
        break;
    }
    return cell;
}

double InvoiceVettingFilterViewController::tableViewHeightForRowAtIndexPath(RQTableView *, const RQIndexPath &)
{
    return 44;
}

void InvoiceVettingFilterViewController::tableViewDidSelectRowAtIndexPath(RQTableView *, const RQIndexPath &indexPath)
{
    // Editing ends in the whole application first.
    if (QWidget *focus = QApplication::focusWidget())
        focus->clearFocus();
    BaseViewController::resignViewFirstResponder();
    QPointer<InvoiceVettingFilterViewController> self(this);
    const int row = indexPath.row;
    if (row == 0 || row == 1) {
        auto *picker = new QrnSelectDatePicker();
        picker->setDatePickerMode(QrnSelectDatePicker::ModeDate);
        picker->setIsBeforeTime(true);
        if (row == 1 && m_dataSource.startDate)
            picker->setMinSelectDate(m_dataSource.startDate->date());
        const std::optional<RQDate> current = row == 0 ? m_dataSource.startDate
                                                       : (m_dataSource.endDate ? m_dataSource.endDate : m_dataSource.startDate);
        if (current)
            picker->setSelectDate(current->date());
        picker->didFinishSelectedDate([self, row](const QDateTime &date) {
            if (self)
                self->setPickedDate(row == 0, date);
        });
        return;
    }
    if (row == 2) {
        auto *options = new RQMultipleOptionsController();
        options->setTitle(QStringLiteral("组织机构"));
        options->setType(0);
        options->setCanNoSelect(true);
        options->setSelectedObj(m_dataSource.deptId());
        options->setBlock([self](const QList<MultipleOptionsEntity> &selected) {
            if (!self)
                return;
            QList<RQIVFilterEntity::Option> chosen;
            for (const MultipleOptionsEntity &option : selected)
                chosen.append({option.ID, option.name, option.isAll});
            self->m_dataSource.updateDataWithType(0, chosen);
            self->tableView()->reloadData();
        });
        pushOrDiscard(options);
    }
}

#include "moc_InvoiceVettingFilterViewController.cpp"
