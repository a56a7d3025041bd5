#include "AddDelegationController.h"

#include "RQAlertView.h"
#include "BaseNavigationController.h"
#include "BaseTableViewCell.h"
#include "MultipleOptionsView.h"
#include "PassengerEntity.h"
#include "QrnSelectDatePicker.h"
#include "RQClock.h"
#include "RQColor.h"
#include "RQFont.h"
#include "RQMultipleOptionsController.h"
#include "RQBillLabelImageViewCell.h"
#include "RQProgressHUB.h"
#include "RQScreen.h"
#include "RQScreenRegistry.h"

#include <QLabel>
#include <QPointer>

namespace {
// The contact chooser of the travellers, asked for one delegate ("被委托人").
const QString kContactChooser = QStringLiteral("RQChooseContactViewController");
constexpr qint64 kDelegateChooseType = 5;
constexpr quint32 kBillTypeOptions = 2;

} // namespace

AddDelegationController::AddDelegationController(QWidget *parent) : BaseTableViewController(parent)
{
    setObjectName(QStringLiteral("addDelegation"));
    setTitle(QStringLiteral("新增"));
}

void AddDelegationController::viewDidLoad()
{
    BaseTableViewController::viewDidLoad();
    QPalette p = palette();
    p.setColor(QPalette::Window, RQColor::grayCellBgColor());
    setPalette(p);
    tableView()->setBackgroundColor(RQColor::grayCellBgColor());
    QPointer<AddDelegationController> self(this);
    setTableFooterViewButtonWithTitle(QStringLiteral("确定"), this, [self] {
        if (self)
            self->pressConfirmButton();
    }, QString());
}

void AddDelegationController::pressConfirmButton()
{
    if (const std::optional<QString> refused = m_entity.refusal()) {
        RQProgressHUB::showWithText(*refused);
        return;
    }
    RQProgressHUB::showNoInteractionsLoadingWithText(QStringLiteral("正在提交..."));
    QPointer<AddDelegationController> self(this);
    m_entity.requestDelegateProcess(this, [self](bool success, const QJsonValue &, const RQError &error) {
        // A saved delegation only closes the progress; a refusal says why.
        if (success)
            RQProgressHUB::dismiss();
        else
            RQProgressHUB::showWithText(error.domain());
        if (!success || !self)
            return;
        if (self->m_block)
            self->m_block();
        if (BaseNavigationController *navigation = self->navigationController())
            navigation->popViewControllerAnimated(true);
    });
}

void AddDelegationController::selectRow(int row)
{
    BaseViewController::resignViewFirstResponder();
    QPointer<AddDelegationController> self(this);
    switch (row) {
    case 0: {
        // The chooser hands back the chosen people, the first of them the delegate.
        const RQScreenRegistry::ResultHandler chosen = [self](const QVariant &result) {
            const QVariantList people = result.toList();
            if (!self || people.isEmpty())
                return;
            const std::optional<PassengerEntity> person =
                BaseEntity::dataWithJsonDictonary<PassengerEntity>(people.first().toMap());
            if (!person)
                return;
            self->m_entity.setPerson(*person);
            self->tableView()->reloadData();
        };
        RQScreenRegistry::pushScreen(navigationController(), kContactChooser,
                                     {{QStringLiteral("chooseType"), kDelegateChooseType},
                                      {QStringLiteral("maxSelectedCount"), 1},
                                      {QStringLiteral("hasMorePages"), true}},
                                     chosen);
        break;
    }
    case 1:
        chooseKinds();
        break;
    case 2:
    case 3:
        pickDate(row == 2);
        break;
    case 4: {
        auto *options = new RQMultipleOptionsController();
        options->setTitle(QStringLiteral("单据类型"));
        options->setType(kBillTypeOptions);
        options->setCanNoSelect(true);
        options->setSelectedObj(m_entity.billTypeIds.join(QLatin1Char(',')));
        options->setBlock([self](const QList<MultipleOptionsEntity> &selected) {
            if (!self)
                return;
            self->m_entity.billTypeIds.clear();
            self->m_entity.billTypeNames.clear();
            for (const MultipleOptionsEntity &option : selected) {
                if (option.isAll)
                    continue;
                self->m_entity.billTypeIds << option.ID;
                self->m_entity.billTypeNames << option.name;
            }
            self->tableView()->reloadData();
        });
        pushOrDiscard(options);
        break;
    }
    default:
        break;
    }
}

void AddDelegationController::chooseKinds()
{
    auto *popover = new MultipleOptionsView(m_entity.delegationTypeEntity);
    popover->setObjectName(QStringLiteral("delegationKindsPopover"));
    popover->setTitle(QStringLiteral("委托类型"));
    QPointer<AddDelegationController> self(this);
    popover->setDelegate([self](const MultipleOptionsResult &kinds) {
        if (!self)
            return;
        self->m_entity.delegationTypeEntity = kinds;
        self->tableView()->reloadData();
    });
    popover->show();
}

void AddDelegationController::pickDate(bool start)
{
    auto *picker = new QrnSelectDatePicker();
    picker->setDatePickerMode(QrnSelectDatePicker::ModeDate);
    picker->setMinSelectDate(RQClock::now());
    const std::optional<RQDate> current = start ? m_entity.startDate : (m_entity.endDate ? m_entity.endDate : m_entity.startDate);
    if (current)
        picker->setSelectDate(current->date());
    QPointer<AddDelegationController> self(this);
    picker->didFinishSelectedDate([self, start](const QDateTime &picked) {
        if (!self)
            return;
        AddDelegationEntity &entity = self->m_entity;
        if (start) {
            entity.startDate = RQDate::dateWithDate(picked);
            if (entity.endDate && entity.startDate->dateString() > entity.endDate->dateString())
                entity.endDate = entity.startDate;
        } else {
            entity.endDate = RQDate::dateWithDate(picked);
        }
        self->tableView()->reloadData();
    });
}

int AddDelegationController::tableViewNumberOfRowsInSection(RQTableView *, int)
{
    return 5;
}

BaseTableViewCell *AddDelegationController::tableViewCellForRowAtIndexPath(RQTableView *, const RQIndexPath &indexPath)
{
    auto *row = new RQBillLabelImageViewCell();
    row->setObjectName(QStringLiteral("delegationRow%1").arg(indexPath.row));
    row->tailLabel()->setObjectName(QStringLiteral("delegationRowValue"));
    const QString title = AddDelegationEntity::titleWithType(indexPath.row);
    row->setLeftContent(title);
    const QString value = m_entity.contentWithType(indexPath.row);
    row->setRightContent(value, QStringLiteral("请选择") + title);
    if (value.isEmpty()) {
        // The prompt reads in the caption's colour.
        QPalette p = row->tailLabel()->palette();
        p.setColor(QPalette::WindowText, row->headLabel()->palette().color(QPalette::WindowText));
        row->tailLabel()->setPalette(p);
    }
    return row;
}

double AddDelegationController::heightOfRowValue(const QString &value, double screenWidth)
{
    // The value in 15 points at the screen's width less 190, plus 25; at least 50.
    const QFontMetrics metrics(RQFont::UIFontOfSize(15));
    const int width = std::max(40, int(screenWidth) - 190);
    const int measured = value.isEmpty() ? 0 : metrics.boundingRect(QRect(0, 0, width, 100000), Qt::TextWordWrap, value).height();
    return std::max(50.0, double(measured + 25));
}

double AddDelegationController::tableViewHeightForRowAtIndexPath(RQTableView *, const RQIndexPath &indexPath)
{
    return heightOfRowValue(m_entity.contentWithType(indexPath.row), RQScreen::mainScreenBounds().width());
}

double AddDelegationController::tableViewHeightForHeaderInSection(RQTableView *, int)
{
    return 10;
}

void AddDelegationController::tableViewDidSelectRowAtIndexPath(RQTableView *, const RQIndexPath &indexPath)
{
    selectRow(indexPath.row);
}

#include "moc_AddDelegationController.cpp"
