/*
 * Sends a bill back to an earlier step: it loads the possible target nodes and the return reasons,
 * keeps the choices and the typed comment, and posts them together. Each appearance starts two
 * independent queries, and each successful answer replaces its list and reloads the table. The
 * rows are drawn from the two lists, three selected row numbers and m_comment, so a reload loses
 * neither a choice nor typed text. Confirming checks the comment and the node list, turns the
 * members into request parameters, and on success runs the reload callback before leaving the
 * screen.
 */
#include "RQApprovalRetreaViewController.h"

#include "BaseNavigationController.h"
#include "PlaceholderTextView.h"
#include "RQColor.h"
#include "RQHTTPManager.h"
#include "RQProgressHUB.h"
#include "RQRQApprovalRetreaCell.h"
#include "RQRelationInvoiceHeaderView.h"
#include "RQSubjectChoiceCell.h"
#include "RQTableView.h"

#include <QPointer>

namespace {
// Indexed by the Section values, so the order must follow that enum: index 2 is TypeSection and
// gives "退回类型".
const char *const kRetreaHeaders[] = {"退回至", "审批意见", "退回类型", "退回原因"};
// The row order carries meaning for getParamDictory: row 0 is sent as "002" and row 1 as "001".
const char *const kRetreaTypes[] = {"逐级审批", "直送至我"};
} // namespace

RQApprovalRetreaViewController::RQApprovalRetreaViewController(QWidget *parent) : BaseTableViewController(1, parent)
{
    setObjectName(QStringLiteral("approvalRetrea"));
}

void RQApprovalRetreaViewController::viewDidLoad()
{
    BaseTableViewController::viewDidLoad();
    setTitle(QStringLiteral("退回"));
    setResignFirstResponderWhenTap(true);
    // "确定" stands above the keyboard's bar while the comment is typed, so one tap sends.
    setBackgroundViewCoverBottomView(false);
    // The table is clear so that the grey of the screen itself shows around the rows. A child
    // widget paints its palette's Window colour only with autoFillBackground on, hence the call
    // below.
    tableView()->setBackgroundColor(RQColor::clearColor());
    QPalette p = palette();
    p.setColor(QPalette::Window, QColor(237, 237, 237));
    setPalette(p);
    setAutoFillBackground(true);
}

// Both queries run again on each appearance and may answer in either order. Neither waits for the
// other, because each handler touches only its own list and selection before the reload.
void RQApprovalRetreaViewController::viewWillAppear(bool animated)
{
    BaseTableViewController::viewWillAppear(animated);
    queryPreviousNodes();
    qryReasons();
}

void RQApprovalRetreaViewController::queryPreviousNodes()
{
    setTableViewBackgroundViewWithLoadingState(RQWarningView::Loading);
    // The answer may come after the screen is gone. The guarded pointer then reads null and the
    // handler stops before it touches a member.
    QPointer<RQApprovalRetreaViewController> self(this);
    RQHTTPManager::postURL(QStringLiteral("queryPreviousNodes"), {{QStringLiteral("main_id"), m_billId}}, this,
                           [self](bool success, const ResponseData &response, const RQError &error) {
                               if (!self)
                                   return;
                               if (!success) {
                                   RQProgressHUB::showWithText(error.domain());
                                   self->setTableViewBackgroundViewWithError(error);
                                   return;
                               }
                               // A payload that is not a JSON array gives an empty list here,
                               // which pressOKButtonAction later refuses to send.
                               self->m_approvalList = response.rspData.toArray();
                               // The choice is kept by position and falls back to the first row
                               // when the new list is too short: index 2 with two nodes becomes 0.
                               // An empty list also leaves 0, so readers must still check the
                               // range.
                               if (self->m_firstSelectIndex >= self->m_approvalList.size())
                                   self->m_firstSelectIndex = 0;
                               self->tableView()->reloadData();
                               // The confirm button appears with the first successful node answer,
                               // and the flag keeps later appearances from adding it again.
                               if (!self->m_hasOKButton) {
                                   self->m_hasOKButton = true;
                                   self->setBottomViewButtonWithTitle(QStringLiteral("确定"), self,
                                                                      [self] {
                                                                          if (self)
                                                                              self->pressOKButtonAction();
                                                                      },
                                                                      QString());
                               }
                               self->setTableViewBackgroundViewWithLoadingState(RQWarningView::Hidden);
                           });
}

void RQApprovalRetreaViewController::qryReasons()
{
    QPointer<RQApprovalRetreaViewController> self(this);
    RQHTTPManager::postURL(QStringLiteral("qryCoditionSelection"),
                           {{QStringLiteral("type"), QStringLiteral("OBJ")}, {QStringLiteral("value"), QStringLiteral("单据退回原因")}},
                           this, [self](bool success, const ResponseData &response, const RQError &error) {
                               if (!self)
                                   return;
                               // A failure here shows only the message: the earlier reasons stay
                               // and the bill can still be returned, whereas a failed node query
                               // also puts the error behind the table.
                               if (!success) {
                                   RQProgressHUB::showWithText(error.domain());
                                   return;
                               }
                               self->m_reasonList = response.rspData.toArray();
                               if (self->m_resaonSelectIndex >= self->m_reasonList.size())
                                   self->m_resaonSelectIndex = 0;
                               self->tableView()->reloadData();
                           });
}

bool RQApprovalRetreaViewController::checkData() const
{
    // Works on a copy, so the comment is sent with its spaces as typed. For example, "a b" shrinks
    // to "ab" here and passes, while two spaces and a tab shrink to nothing and fail.
    QString trimmed = m_comment;
    trimmed.remove(QLatin1Char(' ')).remove(QLatin1Char('\t'));
    return !trimmed.isEmpty();
}

QVariantMap RQApprovalRetreaViewController::getParamDictory() const
{
    QVariantMap parameters;
    parameters.insert(QStringLiteral("comment"), m_comment);
    // The codes run against the row numbers: row 0, "逐级审批", gives "002" and row 1, "直送至我", gives
    // "001".
    parameters.insert(QStringLiteral("backType"), m_secondSelectIndex == 0 ? QStringLiteral("002") : QStringLiteral("001"));
    // Without a reason list (empty or not received) the server takes "test" for the reason.
    if (m_resaonSelectIndex >= 0 && m_resaonSelectIndex < m_reasonList.size()) {
        // Going through QVariant turns a numeric value into text as well: 12 becomes "12", where
        // QJsonValue::toString would give an empty string. A chosen reason without a value leaves
        // the key out and does not fall back to "test".
        const QString reason = m_reasonList.at(m_resaonSelectIndex).toObject().value(QLatin1String("value")).toVariant().toString();
        if (!reason.isEmpty())
            parameters.insert(QStringLiteral("backResonType"), reason);
    } else {
        parameters.insert(QStringLiteral("backResonType"), QStringLiteral("test"));
    }
    // The range check covers an empty node list, for which the index is still 0.
    if (m_firstSelectIndex >= 0 && m_firstSelectIndex < m_approvalList.size()) {
        const QString node = m_approvalList.at(m_firstSelectIndex).toObject().value(QLatin1String("nodeId")).toVariant().toString();
        if (!node.isEmpty())
            parameters.insert(QStringLiteral("targetNodeId"), node);
    }
    // The three ids are tested with isNull, not isEmpty: an id that was not set is left out, but
    // one set to a non-null empty string is still sent.
    if (!m_billId.isNull())
        parameters.insert(QStringLiteral("main_id"), m_billId);
    if (!m_nodeId.isNull())
        parameters.insert(QStringLiteral("currentNode"), m_nodeId);
    if (!m_taskId.isNull())
        parameters.insert(QStringLiteral("taskId"), m_taskId);
    return parameters;
}

void RQApprovalRetreaViewController::pressOKButtonAction()
{
    // Editing ends first, whatever the checks then decide. The text needs no collecting, since
    // m_comment follows each change of the editor.
    BaseViewController::resignViewFirstResponder();
    if (!checkData()) {
        RQProgressHUB::showWithText(QStringLiteral("审批意见不能为空"));
        return;
    }
    if (m_approvalList.isEmpty()) {
        // The server named no earlier node: there is nowhere to send the bill.
        RQProgressHUB::showWithText(QStringLiteral("没有可退回的环节"));
        return;
    }
    // Interaction is blocked while the request runs, so a second tap cannot send the same return
    // twice.
    RQProgressHUB::showNoInteractionsLoadingWithText(QStringLiteral("正在撤回..."));
    QPointer<RQApprovalRetreaViewController> self(this);
    RQHTTPManager::postURL(QStringLiteral("sendBackTask"), getParamDictory(), this,
                           [self](bool success, const ResponseData &, const RQError &error) {
                               // The message is shown for success and failure alike, and before
                               // the test of self, so the user learns the outcome even if the
                               // screen has gone. After a failure the screen stays with its
                               // choices and comment.
                               RQProgressHUB::showWithText(error.domain());
                               if (!success || !self)
                                   return;
                               // The callback runs before the pop, while the screen that holds it
                               // still exists.
                               if (self->m_billReload)
                                   self->m_billReload(QStringLiteral("backFlow"));
                               if (BaseNavigationController *navigation = self->navigationController())
                                   navigation->popViewControllerAnimated(true);
                           });
}

int RQApprovalRetreaViewController::numberOfSectionsInTableView(RQTableView *)
{
    return 4;
}

int RQApprovalRetreaViewController::tableViewNumberOfRowsInSection(RQTableView *, int section)
{
    // The counts must agree with what the cell method reads: the two type rows are the two entries
    // of kRetreaTypes, and the list sections follow the arrays. An empty list leaves its header
    // with no rows under it.
    switch (section) {
    case TargetSection:
        return int(m_approvalList.size());
    case CommentSection:
        return 1;
    case TypeSection:
        return 2;
    case ReasonSection:
        return int(m_reasonList.size());
    default:
        return 0;
    }
}

BaseTableViewCell *RQApprovalRetreaViewController::tableViewCellForRowAtIndexPath(RQTableView *table,
                                                                                   const RQIndexPath &indexPath)
{
    if (indexPath.section == CommentSection) {
        auto *cell = new RQRQApprovalRetreaCell();
        // The new editor is refilled from m_comment, which is how the text survives a reload. It
        // is filled before the connection is made, so this does not count as typing.
        cell->retreaTextView()->setText(m_comment);
        PlaceholderTextView *editor = cell->retreaTextView();
        // The bare editor pointer is enough, because the editor is also the sender and the lambda
        // cannot run after it is destroyed. Naming this as the context ends the connection with
        // the screen too.
        connect(editor, &QPlainTextEdit::textChanged, this, [this, editor] { m_comment = editor->text(); });
        return cell;
    }
    // The check-mark row the choosers share: the chosen one of its section ticked, the others
    // with the empty circle.
    const int row = indexPath.row;
    RQSubjectChoiceCell *cell = nullptr;
    // The row indexes the arrays without a check, so it relies on the table asking only for rows
    // it was told of. A change of either list must therefore be followed by reloadData.
    if (indexPath.section == TargetSection)
        cell = RQSubjectChoiceCell::checkRow(table, m_approvalList.at(row).toObject().value(QLatin1String("nodeName")).toString(),
                                             row == m_firstSelectIndex);
    else if (indexPath.section == TypeSection)
        cell = RQSubjectChoiceCell::checkRow(table, QString::fromUtf8(kRetreaTypes[row]), row == m_secondSelectIndex);
    else
        cell = RQSubjectChoiceCell::checkRow(table, m_reasonList.at(row).toObject().value(QLatin1String("label")).toString(),
                                             row == m_resaonSelectIndex);
    // The name joins section and row, so the second reason becomes "retreaChoice3_1".
    cell->setObjectName(QStringLiteral("retreaChoice%1_%2").arg(indexPath.section).arg(row));
    return cell;
}

double RQApprovalRetreaViewController::tableViewHeightForRowAtIndexPath(RQTableView *, const RQIndexPath &indexPath)
{
    return indexPath.section == CommentSection ? 70 : 44;
}

double RQApprovalRetreaViewController::tableViewHeightForHeaderInSection(RQTableView *, int)
{
    return 40;
}

QWidget *RQApprovalRetreaViewController::tableViewViewForHeaderInSection(RQTableView *, int section)
{
    // The bound is the last index of kRetreaHeaders; a further section needs a title there and a
    // higher limit here.
    if (section < 0 || section > 3)
        return nullptr;
    auto *header = new RQRelationInvoiceHeaderView();
    header->setObjectName(QStringLiteral("retreaHeader%1").arg(section));
    header->setLeftLabelText(QString::fromUtf8(kRetreaHeaders[section]));
    return header;
}

double RQApprovalRetreaViewController::tableViewHeightForFooterInSection(RQTableView *, int)
{
    return 0.01;
}

// Stores the tapped row for its section and reloads, so that the old tick goes as the new one
// appears. Nothing is sent before confirmation.
void RQApprovalRetreaViewController::tableViewDidSelectRowAtIndexPath(RQTableView *, const RQIndexPath &indexPath)
{
    switch (indexPath.section) {
    case TargetSection:
        m_firstSelectIndex = indexPath.row;
        break;
    case TypeSection:
        m_secondSelectIndex = indexPath.row;
        break;
    case ReasonSection:
        m_resaonSelectIndex = indexPath.row;
        break;
    default:
        // A tap on the comment row leaves before the reload, which would replace the editor in
        // use.
        return;
    }
    tableView()->reloadData();
}

#include "moc_RQApprovalRetreaViewController.cpp"
