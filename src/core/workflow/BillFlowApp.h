#pragma once

#include "BaseEntity.h"
#include "RQError.h"
#include "ResponseData.h"

#include <QStringList>
#include <functional>
#include <optional>

// One bill's workflow task as the server reports it: which bill, which node, which state, who
// applied, who created it, who must approve it, and whether it was returned, cancelled or
// handed to added signers. The approval actions several screens offer are sent from here.
class BillFlowApp : public BaseEntity
{
    Q_GADGET
    Q_PROPERTY(QString status READ status WRITE setStatus)
    Q_PROPERTY(qint64 billFlowType MEMBER billFlowType)
    Q_PROPERTY(QString flag READ flag WRITE setFlag)
    Q_PROPERTY(qint64 rejectType MEMBER rejectType)
    Q_PROPERTY(QString pattern READ pattern WRITE setPattern)
    Q_PROPERTY(qint64 billPatternType MEMBER billPatternType)
    Q_PROPERTY(QString backType READ backType WRITE setBackType)
    Q_PROPERTY(qint64 tuihuiType MEMBER tuihuiType)
    Q_PROPERTY(qint64 billStatus MEMBER billStatus)
    Q_PROPERTY(QString taskId MEMBER taskId)
    Q_PROPERTY(bool recall MEMBER recall)
    Q_PROPERTY(QString groupId MEMBER groupId)
    Q_PROPERTY(QString groupName MEMBER groupName)
    Q_PROPERTY(QString billNo MEMBER billNo)
    Q_PROPERTY(QString billId MEMBER billId)
    Q_PROPERTY(QString ID MEMBER ID)
    Q_PROPERTY(QString nodeId MEMBER nodeId)
    Q_PROPERTY(QString createrId MEMBER createrId)
    Q_PROPERTY(QString creater MEMBER creater)
    Q_PROPERTY(QString assignee MEMBER assignee)
    Q_PROPERTY(QString reqDept MEMBER reqDept)
    Q_PROPERTY(QString reqUserId MEMBER reqUserId)
    Q_PROPERTY(QString reqUser MEMBER reqUser)
    Q_PROPERTY(bool endorse MEMBER endorse)
    Q_PROPERTY(QString overBudgetFlag MEMBER overBudgetFlag)
    TVX_RECORD(BillFlowApp)
public:
    qint64 billFlowType = 0;
    qint64 rejectType = 0;
    qint64 billPatternType = 0;
    qint64 tuihuiType = 0;
    qint64 billStatus = 0;
    QString taskId;
    bool recall = false;
    QString groupId;
    QString groupName;
    QString billNo;
    QString billId;
    QString ID;
    QString nodeId;
    QString createrId;
    QString creater;
    QString assignee;
    QString reqDept;
    QString reqUserId;
    QString reqUser;
    bool endorse = false;
    QString overBudgetFlag;

    QString status() const { return m_status; }
    // "start" 1, "active" 2, "back" 3, "cancel" 4, "complete" 5, "endorse" 6, "nohandle" 7, else 0.
    void setStatus(const QString &status);
    QString flag() const { return m_flag; }
    // Contains "back" 2, else "cancel" 1, else "signReject" 3, else 0.
    void setFlag(const QString &flag);
    QString pattern() const { return m_pattern; }
    // "0" 0, "1" 1 (counter-sign), anything else 2.
    void setPattern(const QString &pattern);
    QString backType() const { return m_backType; }
    // "002" 1 (step by step), "001" 2 (straight back), else 0.
    void setBackType(const QString &backType);

    bool showOverBudgetFlag() const { return overBudgetFlag == QLatin1String("1"); }
    // The signed-in employee is one of the ids in `assignee`. The ids are compared whole: an id
    // that merely begins another ("E1" in "E12") makes nobody an approver of someone else's task.
    bool isApprover() const;
    // The signed-in employee created the bill, or stands to it as creator or applicant for another.
    bool isCreater() const;
    bool isAppoverAndCreater() const;
    bool nodeIdIsEqualToStart() const { return nodeId == QLatin1String("start"); }
    // NO only while the bill is in approval (1) and was withdrawn, returned or refused by a signer.
    bool isApprovoving() const;
    bool canCC() const { return true; }
    // None when an added signer may be asked; otherwise the message to show.
    std::optional<RQError> canJiaqian() const;
    // None when the task may be returned from a list; otherwise the message to show.
    std::optional<RQError> canTuihui() const;

    // How the signed-in employee stands to a bill: 2 someone else made it for me, 1 I made it for
    // someone else, 0 otherwise (also with no applicant or nobody signed in).
    static quint64 taskTypeCompareWithApplicantId(const QString &applicantId, const QString &creatId);
    // The ids of an `assignee` text: comma, semicolon or space separated, blanks dropped.
    static QStringList assigneeIds(const QString &assignee);

    using ResponseBlock = std::function<void(bool success, const ResponseData &response, const RQError &error)>;
    // "batchApproval" with the bills' main ids; the comment is "同意" when empty or absent.
    static void requestAgreeBillWithBussinessKeys(const QStringList &mainIds, const QString &taskId,
                                                  const QString &comment, const QObject *context, ResponseBlock block);
    // "approvalRejectedApp" for the task's bill; an absent comment is "驳回".
    static void requestBoHuiBill(const BillFlowApp &task, const std::optional<QString> &comment,
                                 const QObject *context, ResponseBlock block);
    using TaskBlock = std::function<void(bool success, const std::optional<BillFlowApp> &task, const RQError &error)>;
    // "queryBillFlowApp": the task of a bill by its number (an empty text when absent).
    static void requestQueryBillFlowAppWithBillnumber(const QString &billNumber, const QObject *context, TaskBlock block);
    // "billSkipWorkFlowActionApp" with the caller's parameters as given.
    static void requestApprovalAgreeWithDict(const QVariantMap &parameters, const QObject *context, ResponseBlock block);
    // "backBillWorkFlowActionApp": backType "001" straight back, "002" step by step; an absent
    // comment is "退回", an empty one is sent as it is.
    static void requestTuihuiBillWithBussinessKey(const QString &businessKey, bool isZhituiOrZhujiTui,
                                                  const std::optional<QString> &comment, const QObject *context,
                                                  ResponseBlock block);
    // "deleteBillFormApp" for the task's bill.
    static void requestDeleteBill(const BillFlowApp &task, const QObject *context, ResponseBlock block);
    // "copyOfApprovalApp": the bill copied to the employees (their ids joined by ",").
    static void requestCopyOfApproval(const BillFlowApp &task, const QStringList &employeeIds, const QObject *context,
                                      ResponseBlock block);

private:
    QString m_status;
    QString m_flag;
    QString m_pattern;
    QString m_backType;
};
