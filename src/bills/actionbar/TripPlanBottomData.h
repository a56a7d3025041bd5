#pragma once

#include "BillFlowApp.h"
#include "RQError.h"

#include <QString>
#include <optional>

// What the shared action bar and footer know of the trip plan or bill they act on, brought onto
// one numbering of states (the trip plan's finish flag), and the decision of which buttons the
// bar shows. The hosts hand over what their plan or bill says; nothing here reads a plan or bill
// record itself, so trip plans (above this layer) and field-list bills use it alike.
class TripPlanBottomData
{
public:
    enum DataType : qint64 { TripPlan = 0, Bill = 1 };

    // What a trip plan host tells of its plan; for a bill the model makes a blank one carrying
    // the bill's number and task id.
    struct Itinerary {
        QString billId;     // the reimbursement bill made from the trip
        QString billNo;
        QString billnumber;
        QString billmainid;
        QString taskid;
        qint64 finishflag = 0;
        qint64 approvalflag = 0;
        bool isLocalData = false;
        bool isProccessing = false;
        bool isDelegateTask = false;
        bool containsLocalData = false;   // the plan or one of its nodes is only on the device
        bool isGaiQianDelay = false;      // reopened for a rebook
        bool modifyTimeGreaterThan5Minutes = true;
        std::optional<RQError> canCloseTrip;
        std::optional<RQError> canCompleteTrip;
    };
    // What a field-list bill host tells of its bill.
    struct BillForm {
        qint64 main_redStatus = 0;  // 1 reversal in progress, 2 reversed
        bool billredflag = false;   // the bill is itself a red-reversal bill
        bool redrushoff = false;
        QString redbillnumber;
        QString voucherDate;
        bool isDraft = false;
        bool isReFillReceipt = false;
        qint64 billType = 0;
        qint64 classifyType = 0;
    };

    // The bar's actions, one per button.
    enum class Action {
        None,
        SubmitLocal,         // "提交审批" / "再次提交"
        SubmitAddedNodes,    // "提交": nodes added to an approved trip
        SubmitGaiqian,       // "提交": a rebook-reopened trip
        SubmitTuihuiChehui,  // "提交处理"
        OneKeyReimburse,     // "一键报销"
        CloseTrip,           // "结束行程"
        Stop,                // "终止"
        Withdraw,            // "撤回"
        CopyTo,              // "抄送"
        DeleteBill,          // "删除"
        SubmitHost,          // a bill's "提交" / "重新填写"
        RedReversal,         // "红冲"
        Return,              // "退回"
        Agree,               // "同意"
        Reject,              // "驳回" / "拒绝"
        More,                // "更多"
        AddSigner,           // "加签"
    };
    struct Button {
        QString title;
        Action action = Action::None;
        bool isShown() const { return action != Action::None; }
    };
    // The buttons of one layout: the action row (first, second) or the approval row.
    struct Layout {
        Button first;
        Button second;
        bool approvalRow = false;
        Button left;
        Button middle;
        Button right;
    };

    qint64 dataType = TripPlan;
    qint64 finishflag = 0;
    qint64 rejectType = 0;
    QString agent;
    bool isLocalData = false;
    bool isProccessing = false;
    QString billnumber;
    QString taskId;
    Itinerary itineraryEntity;
    bool hasItinerary = false;
    BillFlowApp receiptEntity;
    bool hasReceipt = false;
    BillForm billFormEntity;

    static TripPlanBottomData dataWithDataType(qint64 type);
    // The trip, then the workflow record; either may be absent.
    void updateDataWithItineraryEntity(const std::optional<Itinerary> &trip, const std::optional<BillFlowApp> &task);
    void setItineraryEntity(const Itinerary &trip);
    void setReceiptEntity(const BillFlowApp &task);
    void updateData();

    // A bill's workflow status as a state of the trip numbering (draft or not for status 0).
    static qint64 finishFlagWithBillStatus(qint64 billStatus, bool isDraft);

    bool isCreater() const;
    bool isApprover() const;
    bool isAppoverAndCreater() const { return isCreater() && isApprover(); }
    bool canCheHui() const { return hasReceipt && receiptEntity.recall; }
    std::optional<RQError> canTuihui() const;
    std::optional<RQError> canJiaqian() const;
    std::optional<RQError> canCloseTrip() const { return itineraryEntity.canCloseTrip; }

    // The buttons for a display mode (0 and 3 normal, 1 read-only).
    Layout layoutWithMode(quint64 mode) const;
    // Whether a trip plan screen may offer adding nodes (its floating window) in that mode.
    bool canEditFloatingViewWithMode(quint64 mode) const;
    // The status row's text and icon for the state.
    std::pair<QString, QString> statusTextAndImage() const;
    // The id the approval history loads: the bill's id, else the trip's main id; never empty
    // while either is known.
    QString approvalHistoryMainId() const;

private:
    Layout tripLayout() const;
    Layout billLayout() const;
    Layout approvalLayout() const;
};
