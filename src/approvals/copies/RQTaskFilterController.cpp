#include "RQTaskFilterController.h"

#include "BaseNavigationController.h"
#include "RQBillStatusView.h"
#include "DispersionAlignLabel.h"
#include "BaseImageView.h"
#include "RQColor.h"
#include "RQFilterStatusCell.h"
#include "RQFont.h"
#include "RQMultipleOptionsController.h"
#include "RQTaskFilterCell.h"
#include "RQTextField.h"

#include <QLabel>
#include <QPointer>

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
    // Under the rows, so that the keyboard bar of a typed row never covers it.
    setTableFooterViewButtonWithTitle(QStringLiteral("确  定"), this, [self] {
        if (self)
            self->confirmClick();
    }, QString());
}

void RQTaskFilterController::setDelegate(RQTaskFilterControllerDelegate *delegate)
{
    m_delegate = delegate;
    m_delegateObject = dynamic_cast<QObject *>(delegate);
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
    if (m_delegate && m_delegateObject)
        m_delegate->taskFilterControllerDidSelectedFilterEntity(filter);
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

BaseTableViewCell *RQTaskFilterController::tableViewCellForRowAtIndexPath(RQTableView *table, const RQIndexPath &indexPath)
{
    static const char *const captions[] = {"单据编号", "单据名称", "抄送人", "单据状态"};
    const int row = cellTypeWithIndexPath(indexPath);
    if (row > 3)
        return nullptr;
    if (row == 0 || row == 2) {
        auto *cell = static_cast<RQTaskFilterCell *>(
            table->dequeueReusableCellWithIdentifier(BaseTableViewCell::identifier<RQTaskFilterCell>()));
        if (!cell)
            cell = new RQTaskFilterCell();
        cell->setObjectName(QStringLiteral("taskFilterRow%1").arg(row));
        cell->setSelectionStyle(BaseTableViewCell::SelectionStyleNone);
        cell->headLabel()->setText(QString::fromUtf8(captions[row]));
        cell->arrowView()->hide();
        RQTextField *field = cell->contentField();
        field->disconnect(this);
        field->setProperty("tag", row == 0 ? 100 : 200);
        field->setPlaceholderText(row == 0 ? QStringLiteral("请填写单据编号") : QStringLiteral("请填写抄送人"));
        QPalette p = field->palette();
        p.setColor(QPalette::PlaceholderText, RQColor::leftGrayTextColor());
        field->setPalette(p);
        field->setText(m_filterEntity ? (row == 0 ? m_filterEntity->billNumber : m_filterEntity->billPerson) : QString());
        connect(field, &RQTextField::editingDidEnd, this, [this, field] { textFieldDidEndEditing(field); });
        return cell;
    }
    auto *cell = static_cast<RQFilterStatusCell *>(
        table->dequeueReusableCellWithIdentifier(BaseTableViewCell::identifier<RQFilterStatusCell>()));
    if (!cell)
        cell = new RQFilterStatusCell();
    cell->setObjectName(QStringLiteral("taskFilterRow%1").arg(row));
    cell->headLabel()->setText(QString::fromUtf8(captions[row]));
    if (row == 1)
        cell->updateContentLabelWithText(m_billNameEntity ? m_billNameEntity->names() : QString(), 1);
    else
        cell->updateContentLabelWithText(m_billStatusEntity ? m_billStatusEntity->names() : QString(), 3);
    return cell;
}

void RQTaskFilterController::textFieldDidEndEditing(RQTextField *textField)
{
    if (!textField)
        return;
    // An emptied field stores an empty text.
    const QString text = textField->text().isNull() ? QString(QLatin1String("")) : textField->text();
    const int tag = textField->property("tag").toInt();
    if (tag == 100)
        filterEntity().billNumber = text;
    else if (tag == 200)
        filterEntity().billPerson = text;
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

QWidget *RQTaskFilterController::tableViewViewForHeaderInSection(RQTableView *, int)
{
    return BaseTableViewController::sectionGapView(width(), 15);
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
