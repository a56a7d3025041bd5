#include "RQTaskFilterController.h"

#include "BaseNavigationController.h"
#include "BaseTableViewCell.h"
#include "RQBillStatusView.h"
#include "RQColor.h"
#include "RQFont.h"
#include "RQMultipleOptionsController.h"
#include "RQTextField.h"

#include <QLabel>
#include <QPointer>

namespace {
class TaskFilterRow : public BaseTableViewCell
{
public:
    TaskFilterRow(const QString &caption, bool typed)
    {
        setSelectionStyle(SelectionStyleNone);
        setAutoFillBackground(true);
        QPalette p = palette();
        p.setColor(QPalette::Window, Qt::white);
        setPalette(p);
        m_caption = new QLabel(caption, this);
        m_caption->setFont(RQFont::UIFontOfSize(15));
        m_caption->setAttribute(Qt::WA_TransparentForMouseEvents);
        if (typed) {
            m_field = new RQTextField(this);
            m_field->setObjectName(QStringLiteral("taskFilterField"));
            m_field->setFrame(false);
            m_field->setFont(RQFont::UIFontOfSize(14));
        } else {
            m_value = new QLabel(this);
            m_value->setObjectName(QStringLiteral("taskFilterValue"));
            m_value->setFont(RQFont::UIFontOfSize(14));
            m_value->setWordWrap(true);
            m_value->setAttribute(Qt::WA_TransparentForMouseEvents);
        }
    }
    void showValue(const QString &value, const QString &prompt)
    {
        QPalette p = m_value->palette();
        p.setColor(QPalette::WindowText, value.isEmpty() ? RQColor::ordinaryMiddlingColor() : Qt::black);
        m_value->setPalette(p);
        m_value->setText(value.isEmpty() ? prompt : value);
    }
    RQTextField *field() const { return m_field; }

protected:
    void layoutSubviews() override
    {
        BaseTableViewCell::layoutSubviews();
        if (!m_caption)
            return;
        m_caption->setGeometry(15, 0, 90, height());
        QWidget *right = m_field ? static_cast<QWidget *>(m_field) : m_value;
        if (right)
            right->setGeometry(110, 0, width() - 125, height());
    }

private:
    QLabel *m_caption = nullptr;
    QLabel *m_value = nullptr;
    RQTextField *m_field = nullptr;
};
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
    m_billNameIds.clear();
    m_billNames.clear();
    tableView()->reloadData();
}

void RQTaskFilterController::chooseBillName()
{
    auto *options = new RQMultipleOptionsController();
    options->setTitle(QStringLiteral("单据名称"));
    options->setType(2);
    options->setCanNoSelect(true);
    options->setSelectedObj(m_billNameIds.join(QLatin1Char(',')));
    QPointer<RQTaskFilterController> self(this);
    options->setBlock([self](const QList<MultipleOptionsEntity> &selected) {
        if (!self)
            return;
        self->m_billNameIds.clear();
        self->m_billNames.clear();
        for (const MultipleOptionsEntity &option : selected) {
            if (option.isAll || option.ID == QLatin1String("0"))
                continue;
            self->m_billNameIds << option.ID;
            self->m_billNames << option.name;
        }
        self->filterEntity().billNameIDs = QString(QLatin1String("")) + self->m_billNameIds.join(QLatin1Char(','));
        self->tableView()->reloadData();
    });
    if (BaseNavigationController *navigation = navigationController())
        navigation->pushViewController(options, true);
    else
        delete options;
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
    auto *cell = new TaskFilterRow(QString::fromUtf8(captions[row]), typed);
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
        cell->showValue(m_billNames.join(QStringLiteral("、")), QStringLiteral("请选择单据名称"));
    } else {
        cell->showValue(m_billStatusEntity ? m_billStatusEntity->names() : QString(), QStringLiteral("请选择单据状态"));
    }
    return cell;
}

double RQTaskFilterController::tableViewHeightForRowAtIndexPath(RQTableView *, const RQIndexPath &indexPath)
{
    if (indexPath.row == 0 || indexPath.row == 2)
        return 50;
    const QString names = indexPath.row == 1 ? m_billNames.join(QStringLiteral("、"))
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
