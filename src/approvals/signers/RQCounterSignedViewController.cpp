/*
 * Builds the add-signer table from two sections and sends the result. The fixed section holds the
 * flow choice and the search field, while the employee section is filled, drawn and selected
 * through the inherited list methods. The end of an edit in the search field starts a new search,
 * whose people appear below. Confirming requires a picked person, sends the picked ids with the
 * bill id and the flow choice, and on success announces the change and goes back two screens.
 */
#include "RQCounterSignedViewController.h"

#include "BaseNavigationController.h"
#include "RQCounterSignedCell.h"
#include "RQNotificationCenter.h"
#include "RQProgressHUB.h"
#include "RQReceiptManager.h"
#include "RQTextField.h"

#include <QLabel>
#include <QPointer>

namespace {
// Indexed by FixedRow, so the titles must keep the order of that enum.
const char *const kCounterSignedTitles[] = {"本人", "下一环节", "加签人"};
} // namespace

RQCounterSignedViewController::RQCounterSignedViewController(QWidget *parent) : RQWorkflowEmployeeListController(parent)
{
    setObjectName(QStringLiteral("counterSigned"));
    setTitle(QStringLiteral("加签人列表"));
    // The cells paint their own bottom line, so the table's separators would double it.
    tableView()->setSeparatorStyle(RQTableView::SeparatorStyleNone);
}

void RQCounterSignedViewController::viewDidLoad()
{
    RQWorkflowEmployeeListController::viewDidLoad();
    setResignFirstResponderWhenTap(true);
    // "确定" stands above the keyboard's bar while a name is typed, so one tap confirms.
    setBackgroundViewCoverBottomView(false);
    setRefreshingEnabled(true, RefreshHeader);
    setRefreshingEnabled(true, RefreshFooter);
    QPointer<RQCounterSignedViewController> self(this);
    setBottomViewButtonWithTitle(QStringLiteral("确定"), this,
                                 [self] {
                                     if (self)
                                         self->pressConfirm();
                                 },
                                 QString());
    // Shows the three fixed rows at once, even while there are no employees to list.
    tableView()->reloadData();
}

void RQCounterSignedViewController::updateListState()
{
    setTableViewBackgroundViewWithLoadingState(RQWarningView::Hidden);
}

int RQCounterSignedViewController::numberOfSectionsInTableView(RQTableView *)
{
    return 2;
}

int RQCounterSignedViewController::tableViewNumberOfRowsInSection(RQTableView *, int section)
{
    // The 3 stands for the FixedRow values and must grow with them and with the titles.
    return section == 0 ? 3 : int(dataSource().size());
}

BaseTableViewCell *RQCounterSignedViewController::tableViewCellForRowAtIndexPath(RQTableView *, const RQIndexPath &indexPath)
{
    auto *cell = new RQCounterSignedCell();
    if (indexPath.section == employeeSection()) {
        configureEmployeeCell(cell, indexPath.row);
        return cell;
    }
    // A row outside the titles gets a blank cell, so the array is not read past its end.
    if (indexPath.row < 0 || indexPath.row > SearchRow)
        return cell;
    cell->headLabel()->setText(QString::fromUtf8(kCounterSignedTitles[indexPath.row]));
    if (indexPath.row == SearchRow) {
        // The field is refilled with the current search name, because each reload builds a new
        // cell and the typed text would otherwise vanish.
        cell->setContent(searchName(), RQCounterSignedCell::StyleField);
        QPointer<RQCounterSignedViewController> self(this);
        cell->setCallBack([self](const QString &text) {
            // Every end of editing asks for page 1 again, also with the same name. Queued: the
            // search reloads the table, which replaces this very cell.
            if (self)
                QMetaObject::invokeMethod(self, [self, text] {
                    if (self)
                        self->searchWithName(text);
                }, Qt::QueuedConnection);
        });
    } else {
        cell->setContent(QString(), RQCounterSignedCell::StyleMark);
        cell->setIsSelect(m_selectIndexMark == indexPath.row);
    }
    return cell;
}

double RQCounterSignedViewController::tableViewHeightForRowAtIndexPath(RQTableView *, const RQIndexPath &)
{
    return 44;
}

double RQCounterSignedViewController::tableViewHeightForFooterInSection(RQTableView *, int section)
{
    return section == 0 ? 1 : 0;
}

void RQCounterSignedViewController::tableViewDidSelectRowAtIndexPath(RQTableView *tableView, const RQIndexPath &indexPath)
{
    if (indexPath.section == employeeSection()) {
        chooseEmployeeAtRow(indexPath.row);
        return;
    }
    // Only the two flow rows change the mark, and the reload moves the tick between them. A tap on
    // the search row leaves the choice as it is.
    if (indexPath.row == OwnRow || indexPath.row == NextRow) {
        m_selectIndexMark = indexPath.row;
        tableView->reloadData();
    }
}

// The row number itself is sent as the flow choice: 0 for "本人" and 1 for "下一环节", so reordering the
// rows would change the request. A null bill id goes as an empty string, which keeps the key in
// the request.
QVariantMap RQCounterSignedViewController::additionParameters() const
{
    return {{QStringLiteral("assigneeListJSONStr"), selectedIdsJson()},
            {QStringLiteral("main_id"), m_businessKey.isNull() ? QStringLiteral("") : m_businessKey},
            {QStringLiteral("signModel"), m_selectIndexMark}};
}

void RQCounterSignedViewController::pressConfirm()
{
    // Ending the edit may start a search through the field's callback. That search is queued, so
    // the check and the request below still use the people picked before it.
    BaseViewController::resignViewFirstResponder();
    if (selectedArray().isEmpty()) {
        RQProgressHUB::showWithText(QStringLiteral("请选择加签人员"));
        return;
    }
    RQProgressHUB::showLoadingWithText(QString());
    QPointer<RQCounterSignedViewController> self(this);
    RQReceiptManager::requestAdditionTaskReceipt(
        additionParameters(), this, [self](bool success, const QJsonValue &, const RQError &error) {
            RQProgressHUB::dismiss();
            if (!success) {
                RQProgressHUB::showWithText(error.domain());
                return;
            }
            // Posted before the test of self, so listeners hear of the change even when this
            // screen is already gone.
            RQNotificationCenter::postNotificationName(QStringLiteral("kNotificationTripPlanChanged"), QVariant());
            // Back to the screen that opened the bill document, which closes with it.
            if (self) {
                if (BaseNavigationController *navigation = self->navigationController()) {
                    // The target is two places below the top: in a stack of four, index 1. With
                    // fewer than three screens there is no such place and the screen stays open.
                    const QList<BaseViewController *> stack = navigation->viewControllers();
                    if (stack.size() >= 3)
                        navigation->popToViewController(stack.at(stack.size() - 3), true);
                }
            }
        });
}

#include "moc_RQCounterSignedViewController.cpp"
