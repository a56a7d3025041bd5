/*
 * Runs a seven-row form whose whole state is one entity. Rows are built from the entity whenever
 * the table asks for them, and selecting a row opens a contact form, date picker or address
 * picker. Each of these hands its result back through a callback that writes to the entity and
 * reloads the table; the remark writes to the entity as it is typed, without a reload. Virtual
 * factory methods let a derived form replace the cells, the contact form and the bar items while
 * keeping this flow.
 */
#include "RQDDCarViewController.h"

#include "BaseNavigationController.h"
#include "MapPoi.h"
#include "PlaceholderTextView.h"
#include "QrnSelectDatePicker.h"
#include "RQCarAddressViewController.h"
#include "RQClock.h"
#include "RQDDCarCell.h"
#include "RQDate.h"
#include "RQFastCarViewController.h"
#include "RQScreenRegistry.h"
#include "RQTableView.h"

#include <QLabel>
#include <QPointer>

RQDDCarViewController::RQDDCarViewController(QWidget *parent) : BaseTableViewController(parent)
{
    setObjectName(QStringLiteral("fastCarForm"));
}

// Call this before the view loads: the flag keeps viewDidLoad from replacing the entity with the
// default one, and nothing here reloads a table already on screen.
void RQDDCarViewController::setEntity(const RQDDEntity &entity)
{
    m_entity = entity;
    m_hasEntity = true;
}

void RQDDCarViewController::viewDidLoad()
{
    BaseTableViewController::viewDidLoad();
    setTitle(QStringLiteral("快车叫车"));
    setResignFirstResponderWhenTap(true);
    // "确定" stands above the keyboard's bar while a row is typed, so one tap acts.
    setBackgroundViewCoverBottomView(false);
    if (!m_hasEntity) {
        m_entity = RQDDEntity::entityLeavingNowForSignedInUser();
        m_hasEntity = true;
    }
    // Called from viewDidLoad and not from the constructor, so a derived form's override takes
    // effect.
    addBarItems();
    // The lambda calls the virtual confirmClick, so a derived form changes what the button does by
    // overriding that method alone.
    setBottomViewButtonWithTitle(QStringLiteral("确定"), this, [this] { confirmClick(); }, QString());
    tableView()->reloadData();
}

void RQDDCarViewController::addBarItems()
{
    setRightBarButtonWithTitle(kNewVersionTitle, QString());
}

void RQDDCarViewController::pressRightBarButton(QObject *)
{
    if (navigationController())
        navigationController()->pushViewController(new RQFastCarViewController(), true);
}

// The titles follow the order of the Row enum, so a new row has to be added in both places and in
// kRowCount. A row outside 0 to 6 gives an empty string and never reads past the array.
QString RQDDCarViewController::rowTitle(int row)
{
    static const char *const titles[] = {"申请人", "乘车人", "时间", "出发地", "目的地", "预估价格", "备注"};
    return row >= 0 && row < kRowCount ? QString::fromUtf8(titles[row]) : QString();
}

// Empty fields show a prompt in place of a value. The prompt is only returned and never stored, so
// the entity still tells an unset place or time from a chosen one. The remark falls to the default
// because its text goes into its own cell.
QString RQDDCarViewController::rowContent(int row) const
{
    switch (row) {
    case Proposer:
        return m_entity.proposer;
    case Passenger:
        return m_entity.passenger;
    case Time:
        return m_entity.departureTime.isEmpty() ? QStringLiteral("即刻出发") : m_entity.departureTime;
    case From:
        return m_entity.fromAddr.isEmpty() ? QStringLiteral("选择出发地点") : m_entity.fromAddr;
    case To:
        return m_entity.toAddr.isEmpty() ? QStringLiteral("选择目的地点") : m_entity.toAddr;
    case Price:
        return QStringLiteral("¥20");
    default:
        return QString();
    }
}

bool RQDDCarViewController::isRowInteractive(int row)
{
    // Decides both the arrow and the selection style in filledRowCell. Keep it in step with the
    // switch in tableViewDidSelectRowAtIndexPath, or a row could show an arrow and open nothing.
    return row == Passenger || row == Time || row == From || row == To;
}

PlaceholderTextView *RQDDCarViewController::remarkView() const
{
    // Null until the table has asked for the remark row, and again once that cell is destroyed, so
    // callers must check it.
    return m_remarkCell ? m_remarkCell->textView() : nullptr;
}

int RQDDCarViewController::tableViewNumberOfRowsInSection(RQTableView *, int)
{
    return kRowCount;
}

double RQDDCarViewController::tableViewHeightForRowAtIndexPath(RQTableView *, const RQIndexPath &indexPath)
{
    return indexPath.row == kRemarkRow ? 100 : 50;
}

BaseTableViewCell *RQDDCarViewController::tableViewCellForRowAtIndexPath(RQTableView *, const RQIndexPath &indexPath)
{
    if (indexPath.row == kRemarkRow) {
        RQDDCarFootCell *cell = makeRemarkCell();
        // The text goes in before the delegate is attached, so filling the cell cannot call back
        // into the form. Since memo is kept up to date during typing, a rebuilt cell starts with
        // what the user last entered.
        cell->setText(m_entity.memo);
        cell->setDelegate(this);
        m_remarkCell = cell;
        return cell;
    }
    return makeRowCell(indexPath.row);
}

BaseTableViewCell *RQDDCarViewController::makeRowCell(int row)
{
    // The template fills whatever cell type it is given, provided the type has the title, content
    // and arrow accessors; an override can therefore use it with another class.
    return filledRowCell<RQDDCarCell>(row);
}

RQDDCarFootCell *RQDDCarViewController::makeRemarkCell()
{
    return new RQDDCarFootCell();
}

void RQDDCarViewController::ddCarFootTextViewDidChange(RQDDCarFootCell *cell)
{
    // There is no reload here, unlike in the other callbacks: it would ask for a new remark cell
    // while the user is still typing in the present one.
    m_entity.memo = cell->textView()->text();
}

void RQDDCarViewController::tableViewDidSelectRowAtIndexPath(RQTableView *, const RQIndexPath &indexPath)
{
    switch (indexPath.row) {
    case Passenger:
        openContactForm();
        break;
    case Time:
        openTimePicker();
        break;
    case From:
        openAddressPicker(0);
        break;
    case To:
        openAddressPicker(1);
        break;
    default:
        break;
    }
}

RQDDContactController *RQDDCarViewController::makeContactForm()
{
    return new RQDDContactController(m_entity.passenger, m_entity.passengerPhone);
}

void RQDDCarViewController::openContactForm()
{
    if (!navigationController())
        return;
    RQDDContactController *form = makeContactForm();
    // The form is passed twice, once as the callback interface and once as a QObject, because the
    // contact form calls back only when both are set.
    form->setDelegate(this, this);
    navigationController()->pushViewController(form, true);
}

void RQDDCarViewController::ddContactConfirmContactName(const QString &name, const QString &telNumber)
{
    // Name and number are replaced together, so the entity never pairs one person's name with
    // another's number.
    m_entity.passenger = name;
    m_entity.passengerPhone = telNumber;
    tableView()->reloadData();
}

void RQDDCarViewController::openTimePicker()
{
    auto *picker = new QrnSelectDatePicker();
    picker->setObjectName(QStringLiteral("fastCarTimePicker"));
    picker->setDatePickerMode(QrnSelectDatePicker::ModeDateAndTime);
    // The picker's own default: no earlier than an hour from the moment it opens, starting there.
    const QDateTime earliest = RQClock::now().addSecs(3600);
    // The limit is a full date and time, so it carries over midnight: opened at 23:30, the picker
    // starts at 00:30 the next day.
    picker->setMinSelectDate(earliest);
    picker->setSelectDate(earliest);
    // The callback may run after the form is gone, so it holds a guarded pointer and not a plain
    // this.
    QPointer<RQDDCarViewController> self(this);
    picker->didFinishSelectedDate([self](const QDateTime &date) {
        if (!self)
            return;
        // The entity keeps the time as formatted text, which rowContent then shows unchanged. Once
        // it is set, the prompt for leaving at once no longer appears.
        self->m_entity.departureTime = RQDate(date).dateStringWithFormatMMddHHmm();
        self->tableView()->reloadData();
    });
    picker->pushDatePicker();
}

// The type is 0 for the pickup and 1 for the destination. It travels to the picker as a parameter
// and is read back from the result, so this form need not remember which row was tapped.
void RQDDCarViewController::openAddressPicker(quint64 selectedtype)
{
    if (!navigationController())
        return;
    QPointer<RQDDCarViewController> self(this);
    RQScreenRegistry::pushScreen(navigationController(), RQCarAddressViewController::kScreenName,
                                 {{QStringLiteral("selectedtype"), selectedtype},
                                  {QStringLiteral("seachType"), quint64(1)}},
                                 [self](const QVariant &result) {
                                     // The result is a map read by key. A missing selectedtype
                                     // would convert to 0, which means the pickup, so the picker
                                     // has to return the type it was given.
                                     const QVariantMap chosen = result.toMap();
                                     if (self)
                                         self->mapViewDidSelectedWithMapPoi(chosen.value(QStringLiteral("selectedtype")).toULongLong(),
                                                                            chosen.value(QStringLiteral("selectedCity")).toString(),
                                                                            chosen.value(QStringLiteral("poi")).value<MapPoi>());
                                 });
}

void RQDDCarViewController::mapViewDidSelectedWithMapPoi(quint64 selectedtype, const QString &, const MapPoi &poi)
{
    // Only the place's name is taken over here; the city is ignored.
    m_entity.takePlace(selectedtype, poi.name);
    tableView()->reloadData();
}

#include "moc_RQDDCarViewController.cpp"
