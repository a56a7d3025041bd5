/*
 * Lets the user settle on a contact for the fast-car form and hands it back through a delegate.
 * The name and number live in two members, which start from the constructor's arguments, are
 * replaced together by a choice from the contact list, and fill the cells on each reload.
 * Confirming passes them to the delegate and then leaves the screen.
 */
#include "RQDDContactController.h"

#include "BaseNavigationController.h"
#include "BottomButtonView.h"
#include "RQButton.h"
#include "RQDDPhoneCell.h"
#include "RQLoadContactController.h"
#include "RQPhoneContactCell.h"
#include "RQScreenRegistry.h"
#include "RQTableView.h"
#include "RQTextField.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>

RQDDContactController::RQDDContactController(const QString &contactName, const QString &telNumber, QWidget *parent)
    : BaseTableViewController(parent), m_contactName(contactName), m_telNumber(telNumber)
{
    setObjectName(QStringLiteral("fastCarContact"));
}

// Both arguments are needed: confirmClick skips the callback if either is null, though the screen
// still closes.
void RQDDContactController::setDelegate(RQDDContactVCDelegate *delegate, QObject *delegateObject)
{
    m_delegate = delegate;
    m_delegateObject = delegateObject;
}

void RQDDContactController::viewDidLoad()
{
    BaseTableViewController::viewDidLoad();
    setTitle(QStringLiteral("新增快车联系人"));
    setResignFirstResponderWhenTap(true);
    setNeedCellLastLineOnPlainTableView(true);
    setTableFooterViewButtonWithTitle(QStringLiteral("确定"), this, [this] { confirmClick(); }, QString());
    tableView()->reloadData();
}

RQButton *RQDDContactController::confirmButton()
{
    // The cast gives null when the table has no footer or one of another class, so callers must be
    // ready for a null button.
    auto *footer = qobject_cast<BottomButtonView *>(tableView()->tableFooterView());
    return footer ? footer->button() : nullptr;
}

void RQDDContactController::contactBtnClick()
{
    if (!navigationController())
        return;
    // The contact list reports back later, when this form may already be destroyed; the guarded
    // pointer then turns the callback into a no-op.
    QPointer<RQDDContactController> self(this);
    RQScreenRegistry::pushScreen(navigationController(), RQLoadContactController::kScreenName, {}, [self](const QVariant &result) {
        // The result is read by key, and a missing key gives an empty string, which would replace
        // the present value.
        const QVariantMap chosen = result.toMap();
        if (self)
            self->loadContactDidSelectContactName(chosen.value(QStringLiteral("name")).toString(),
                                                  chosen.value(QStringLiteral("telNumber")).toString());
    });
}

void RQDDContactController::loadContactDidSelectContactName(const QString &name, const QString &telNumber)
{
    m_contactName = name;
    m_telNumber = telNumber;
    // The cells hold copies of the two texts, so the table has to ask for them again before a new
    // choice shows.
    tableView()->reloadData();
}

void RQDDContactController::confirmClick()
{
    // The delegate is told before the pop, while this form and its two strings are sure to exist.
    if (m_delegate && m_delegateObject)
        m_delegate->ddContactConfirmContactName(m_contactName, m_telNumber);
    if (navigationController())
        navigationController()->popViewControllerAnimated(true);
}

int RQDDContactController::tableViewNumberOfRowsInSection(RQTableView *, int)
{
    return kRowCount;
}

double RQDDContactController::tableViewHeightForRowAtIndexPath(RQTableView *, const RQIndexPath &)
{
    return 55;
}

BaseTableViewCell *RQDDContactController::tableViewCellForRowAtIndexPath(RQTableView *, const RQIndexPath &indexPath)
{
    // Row 0 is the name with its contact button, and any other row is the phone number. Cells are
    // created anew on each call, so the members point to the latest pair.
    if (indexPath.row == 0) {
        auto *cell = new RQPhoneContactCell();
        cell->nameLabel()->setText(m_contactName);
        // The connection belongs to this one button and ends when the cell is destroyed, so
        // repeated reloads do not make a single click open the contact list twice.
        connect(cell->contactBtn(), &QPushButton::clicked, this, [this] { contactBtnClick(); });
        m_nameCell = cell;
        return cell;
    }
    auto *cell = new RQDDPhoneCell();
    cell->phoneTextField()->setText(m_telNumber);
    m_phoneCell = cell;
    return cell;
}

#include "moc_RQDDContactController.cpp"
