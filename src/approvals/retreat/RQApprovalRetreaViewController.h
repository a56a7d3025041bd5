/*
 * Holds the state of one return: the ids given by the caller, the two lists from the server, and
 * the user's choices and comment. The ids and the callback are set first, since appearing already
 * queries with the bill id; the getters then show what the next request will be built from.
 */
#pragma once

#include "BaseTableViewController.h"
#include "RQBillReloadBlock.h"

#include <QJsonArray>

class RQRQApprovalRetreaCell;

// The return screen "退回" of a bill in approval: the earlier node to send it back to, the
// comment, the mode ("逐级审批" or "直送至我") and the reason; confirm sends "sendBackTask".
class RQApprovalRetreaViewController : public BaseTableViewController
{
    Q_OBJECT
public:
    static inline const QString kScreenName = QStringLiteral("RQApprovalRetreaViewController");
    // The values are the table's section numbers and also index the header titles, so they must
    // stay consecutive from 0.
    enum Section { TargetSection = 0, CommentSection = 1, TypeSection = 2, ReasonSection = 3 };

    explicit RQApprovalRetreaViewController(QWidget *parent = nullptr);

    // Set before the screen appears, because queryPreviousNodes sends it on each appearance.
    void setApproval_billId(const QString &billId) { m_billId = billId; }
    void setApproval_nodeId(const QString &nodeId) { m_nodeId = nodeId; }
    void setApproval_taskId(const QString &taskId) { m_taskId = taskId; }
    // Called with "backFlow" after a successful return; it may be left empty.
    void setBillReloadCallBack(RQBillReloadBlock block) { m_billReload = std::move(block); }

    // Empty until the first successful answer; a failed query keeps the previous list.
    const QJsonArray &approvalList() const { return m_approvalList; }
    const QJsonArray &reasonList() const { return m_reasonList; }
    // A row number, not an id. It can be 0 while the list is empty, so check the list's size
    // before using it.
    int firstSelectIndex() const { return m_firstSelectIndex; }
    int secondSelectIndex() const { return m_secondSelectIndex; }
    int resaonSelectIndex() const { return m_resaonSelectIndex; }
    QString comment() const { return m_comment; }

    void queryPreviousNodes();
    void qryReasons();
    // The parameters of "sendBackTask"; values that are absent are left out.
    QVariantMap getParamDictory() const;
    // The comment holds more than spaces and tabs.
    bool checkData() const;
    void pressOKButtonAction();

    int numberOfSectionsInTableView(RQTableView *tableView) override;
    int tableViewNumberOfRowsInSection(RQTableView *tableView, int section) override;
    BaseTableViewCell *tableViewCellForRowAtIndexPath(RQTableView *tableView, const RQIndexPath &indexPath) override;
    double tableViewHeightForRowAtIndexPath(RQTableView *tableView, const RQIndexPath &indexPath) override;
    double tableViewHeightForHeaderInSection(RQTableView *tableView, int section) override;
    QWidget *tableViewViewForHeaderInSection(RQTableView *tableView, int section) override;
    double tableViewHeightForFooterInSection(RQTableView *tableView, int section) override;
    void tableViewDidSelectRowAtIndexPath(RQTableView *tableView, const RQIndexPath &indexPath) override;
    void viewWillAppear(bool animated) override;

protected:
    void viewDidLoad() override;

private:
    QString m_billId;
    QString m_nodeId;
    QString m_taskId;
    RQBillReloadBlock m_billReload;
    QJsonArray m_approvalList;
    QJsonArray m_reasonList;
    // The three choices start on the first row, so the request can be built without a single tap
    // in those sections.
    int m_firstSelectIndex = 0;
    int m_secondSelectIndex = 0;
    int m_resaonSelectIndex = 0;
    // The lasting copy of the text; the editor itself is made anew with its row.
    QString m_comment;
    bool m_hasOKButton = false;
};
