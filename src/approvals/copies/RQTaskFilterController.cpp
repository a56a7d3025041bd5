#include "RQTaskFilterController.h"

#include "BaseNavigationController.h"
#include "RQBillStatusView.h"
#include "RQColor.h"
#include "RQFilterRowCell.h"
#include "RQFont.h"
#include "RQMultipleOptionsController.h"
#include "RQTextField.h"

#include <QLabel>
#include <QPointer>

namespace {
RQFilterRowCell *makeTaskFilterRow(const QString &caption, bool typed)
{
    auto *row = new RQFilterRowCell(caption, typed, QStringLiteral("taskFilter"));
    if (RQTextField *field = row->field()) {
        field->setFont(RQFont::UIFontOfSize(14));
    } else {
        row->valueLabel()->setFont(RQFont::UIFontOfSize(14));
        row->valueLabel()->setWordWrap(true);
    }
    return row;
}
} // namespace

RQTaskFilterController::RQTaskFilterController(QWidget *parent) : BaseTableViewController(1, parent)
{
    setObjectName(QStringLiteral("taskFilter"));
    setTitle(QStringLiteral("筛选"));
}

void RQTaskFilterController::viewDidLoad()
{
    BaseTableViewController::viewDidLoad();
    tableView()->setBackgroundColor(RQColor::weakWeakColor());
    setRightBarButtonWithTitle(QStringLiteral("清空"), QString());
    QPointer<RQTaskFilterController> self(this);
    setBottomViewButtonWithTitle(QStringLiteral("确  定"), this, [self] {
        if (self)
            self->confirmClick();
    }, QString());
}

RQCopyFilterEntity &RQTaskFilterController::filterEntity()
{
    if (!m_filterEntity)
        m_filterEntity.emplace();
    return *m_filterEntity;
}

int RQTaskFilterController::cellTypeWithIndexPath(const RQIndexPath &indexPath)
{
    return indexPath.row >= 0 && indexPath.row <= 3 ? indexPath.row : 4;
}

void RQTaskFilterController::confirmClick()
{
    // Typed text reaches the filter when its field ends editing.
    BaseViewController::resignViewFirstResponder();
    const RQCopyFilterEntity filter = filterEntity();
    if (m_delegate)
        m_delegate(filter);
    if (BaseNavigationController *navigation = navigationController())
        navigation->popViewControllerAnimated(true);
}

void RQTaskFilterController::pressRightBarButton(QObject *)
{
    BaseViewController::resignViewFirstResponder();
    m_filterEntity.reset();
    m_billStatusEntity.reset();
    m_billNameEntity.reset();
    tableView()->reloadData();
}

void RQTaskFilterController::chooseBillName()
{
    auto *options = new RQMultipleOptionsController();
    options->setTitle(QStringLiteral("单据名称"));
    options->setType(2);
    options->setCanNoSelect(true);
    if (!m_billNameEntity)
        m_billNameEntity = RQBillNameEntity();
    options->setSelectedObj(m_billNameEntity->IDs());
    QPointer<RQTaskFilterController> self(this);
    options->setBlock([self](const QList<MultipleOptionsEntity> &selected) {
        if (!self)
            return;
        self->m_billNameEntity = RQBillNameEntity();
        self->m_billNameEntity->dataSource = selected;
        self->filterEntity().billNameIDs = self->m_billNameEntity->IDs();
        self->tableView()->reloadData();
    });
    pushOrDiscard(options);
}

void RQTaskFilterController::chooseBillStatus()
{
    if (!m_billStatusEntity)
        m_billStatusEntity = RQBillStatusEntity::loadInitDatas();
    auto *panel = new RQBillStatusView(*m_billStatusEntity, this);
    panel->setTitle(QStringLiteral("单据状态"));
    QPointer<RQTaskFilterController> self(this);
    panel->setDelegate([self](const RQBillStatusEntity &entity) {
        if (self)
            self->billStatusViewLastStatusEntity(entity);
    });
    panel->showPanel();
}

void RQTaskFilterController::billStatusViewLastStatusEntity(const RQBillStatusEntity &entity)
{
    m_billStatusEntity = entity;
    filterEntity().billStatusIDs = QString(QLatin1String("")) + entity.IDs();
    tableView()->reloadData();
}

int RQTaskFilterController::tableViewNumberOfRowsInSection(RQTableView *, int)
{
    return 4;
}

BaseTableViewCell *RQTaskFilterController::tableViewCellForRowAtIndexPath(RQTableView *, const RQIndexPath &indexPath)
{
    static const char *const captions[] = {"单据编号", "单据名称", "抄送人", "单据状态"};
    const int row = cellTypeWithIndexPath(indexPath);
    if (row > 3)
        return nullptr;
    const bool typed = row == 0 || row == 2;
    RQFilterRowCell *cell = makeTaskFilterRow(QString::fromUtf8(captions[row]), typed);
    cell->setObjectName(QStringLiteral("taskFilterRow%1").arg(row));
    if (typed) {
        RQTextField *field = cell->field();
        field->setPlaceholderText(row == 0 ? QStringLiteral("请填写单据编号") : QStringLiteral("请填写抄送人"));
        field->setText(m_filterEntity ? (row == 0 ? m_filterEntity->billNumber : m_filterEntity->billPerson) : QString());
        connect(field, &RQTextField::editingDidEnd, this, [this, row, field] {
            const QString text = field->text().isNull() ? QString(QLatin1String("")) : field->text();
            if (row == 0)
                filterEntity().billNumber = text;
            else
                filterEntity().billPerson = text;
        });
    } else if (row == 1) {
        cell->showValue((m_billNameEntity ? m_billNameEntity->names() : QString()), QStringLiteral("请选择单据名称"));
    } else {
        cell->showValue(m_billStatusEntity ? m_billStatusEntity->names() : QString(), QStringLiteral("请选择单据状态"));
    }
    return cell;
}

double RQTaskFilterController::tableViewHeightForRowAtIndexPath(RQTableView *, const RQIndexPath &indexPath)
{
    if (indexPath.row == 0 || indexPath.row == 2)
        return 50;
    const QString names = indexPath.row == 1 ? (m_billNameEntity ? m_billNameEntity->names() : QString())
                                             : (m_billStatusEntity ? m_billStatusEntity->names() : QString());
    const QFontMetrics metrics(RQFont::UIFontOfSize(14));
    const int width = std::max(60, (this->width() > 0 ? this->width() : 375) - 135);
    const int measured = names.isEmpty() ? 0 : metrics.boundingRect(QRect(0, 0, width, 10000), Qt::TextWordWrap, names).height();
    return std::max(50, measured + 25);
}

double RQTaskFilterController::tableViewHeightForHeaderInSection(RQTableView *, int)
{
    return 15;
}

void RQTaskFilterController::tableViewDidSelectRowAtIndexPath(RQTableView *, const RQIndexPath &indexPath)
{
    BaseViewController::resignViewFirstResponder();
    if (indexPath.row == 1)
        chooseBillName();
    else if (indexPath.row == 3)
        chooseBillStatus();
}

#include "moc_RQTaskFilterController.cpp"
