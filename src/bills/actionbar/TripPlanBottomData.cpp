#include "TripPlanBottomData.h"

#include "BaseEntity.h"

TripPlanBottomData TripPlanBottomData::dataWithDataType(qint64 type)
{
    TripPlanBottomData data;
    data.dataType = type;
    return data;
}

void TripPlanBottomData::updateDataWithItineraryEntity(const std::optional<Itinerary> &trip,
                                                       const std::optional<BillFlowApp> &task)
{
    if (trip)
        setItineraryEntity(*trip);
    if (task)
        setReceiptEntity(*task);
}

void TripPlanBottomData::setItineraryEntity(const Itinerary &trip)
{
    itineraryEntity = trip;
    hasItinerary = true;
    isLocalData = trip.isLocalData;
    billnumber = trip.billnumber;
    isProccessing = trip.isProccessing;
    finishflag = trip.finishflag;
}

void TripPlanBottomData::setReceiptEntity(const BillFlowApp &task)
{
    receiptEntity = task;
    hasReceipt = true;
    // A bill has no trip: a blank one carries its number and task id for the trip requests.
    hasItinerary = true;
    taskId = task.taskId;
    itineraryEntity.taskid = task.taskId;
    rejectType = task.rejectType;
    finishflag = itineraryEntity.finishflag;
    updateData();
}

qint64 TripPlanBottomData::finishFlagWithBillStatus(qint64 billStatus, bool isDraft)
{
    switch (billStatus) {
    case -1:
        return -1004;
    case 0:
        return isDraft ? 0 : 3;
    case 1:
        return 1;
    case 2:
        return 2;
    case 3:
        return 7;
    case 6:
        return -1000;
    case 7:
        return -1001;
    case 8:
        return -1002;
    case 9:
        return -1003;
    default:
        return billStatus;
    }
}

void TripPlanBottomData::updateData()
{
    if (receiptEntity.billNo.isEmpty())
        receiptEntity.billNo = itineraryEntity.billnumber;
    if (itineraryEntity.billnumber.isEmpty()) {
        itineraryEntity.billnumber = receiptEntity.billNo;
        billnumber = receiptEntity.billNo;
    }
    if (dataType == Bill)
        itineraryEntity.finishflag = finishFlagWithBillStatus(receiptEntity.billStatus, billFormEntity.isDraft);
    finishflag = itineraryEntity.finishflag;
}

bool TripPlanBottomData::isCreater() const
{
    if (hasReceipt && receiptEntity.isCreater())
        return true;
    return dataType == TripPlan && itineraryEntity.isDelegateTask;
}

bool TripPlanBottomData::isApprover() const
{
    return hasReceipt && receiptEntity.isApprover();
}

std::optional<RQError> TripPlanBottomData::canTuihui() const
{
    if (!hasReceipt)
        return RQError::errorWithErrorInf(QStringLiteral("当前单据不能退回"));
    return receiptEntity.canTuihui();
}

std::optional<RQError> TripPlanBottomData::canJiaqian() const
{
    if (!hasReceipt)
        return RQError::errorWithErrorInf(QStringLiteral("当前单据不能加签"));
    return receiptEntity.canJiaqian();
}

TripPlanBottomData::Layout TripPlanBottomData::approvalLayout() const
{
    Layout layout;
    layout.approvalRow = true;
    if (receiptEntity.endorse) {
        layout.left = {QStringLiteral("驳回"), Action::Reject};
        layout.middle = {QStringLiteral("同意"), Action::Agree};
    } else if (receiptEntity.billPatternType == 1) {
        layout.left = {QStringLiteral("拒绝"), Action::Reject};
        layout.middle = {QStringLiteral("同意"), Action::Agree};
    } else {
        layout.left = {QStringLiteral("退回"), Action::Return};
        layout.middle = {QStringLiteral("同意"), Action::Agree};
        layout.right = {QStringLiteral("更多"), Action::More};
    }
    return layout;
}

TripPlanBottomData::Layout TripPlanBottomData::tripLayout() const
{
    Layout layout;
    const bool creator = isCreater();
    switch (finishflag) {
    case 0:
        if (isLocalData)
            layout.first = {isProccessing ? QStringLiteral("再次提交") : QStringLiteral("提交审批"), Action::SubmitLocal};
        break;
    case 1:
        if (isApprover())
            return approvalLayout();
        if (canCheHui()) {
            layout.first = {QStringLiteral("撤回"), Action::Withdraw};
            layout.second = {QStringLiteral("抄送"), Action::CopyTo};
        }
        break;
    case 2:
        if (!creator)
            break;
        if (itineraryEntity.containsLocalData) {
            layout.first = {QStringLiteral("提交"), Action::SubmitAddedNodes};
        } else if (itineraryEntity.isGaiQianDelay) {
            layout.first = {QStringLiteral("提交"), Action::SubmitGaiqian};
        } else {
            layout.first = {QStringLiteral("一键报销"), Action::OneKeyReimburse};
            if (!canCloseTrip())
                layout.second = {QStringLiteral("结束行程"), Action::CloseTrip};
        }
        break;
    case 3:
        if (creator) {
            layout.first = {QStringLiteral("提交处理"), Action::SubmitTuihuiChehui};
            if (itineraryEntity.approvalflag == 1)
                layout.second = {QStringLiteral("终止"), Action::Stop};
        }
        break;
    default:
        break;
    }
    return layout;
}

TripPlanBottomData::Layout TripPlanBottomData::billLayout() const
{
    Layout layout;
    const bool creator = isCreater();
    const bool approver = isApprover();
    const BillForm &form = billFormEntity;
    switch (finishflag) {
    case 0:
        if (creator) {
            if (form.isReFillReceipt) {
                if (form.billType != 10)
                    layout.first = {QStringLiteral("重新填写"), Action::SubmitHost};
            } else {
                layout.first = {QStringLiteral("提交"), Action::SubmitHost};
            }
            layout.second = {QStringLiteral("删除"), Action::DeleteBill};
        }
        break;
    case 1:
        if (creator && approver && receiptEntity.billFlowType == 2 && receiptEntity.nodeIdIsEqualToStart()) {
            layout.first = {QStringLiteral("提交"), Action::SubmitHost};
            layout.second = {QStringLiteral("终止"), Action::Stop};
        } else if (approver) {
            return approvalLayout();
        } else if (canCheHui()) {
            layout.first = {QStringLiteral("撤回"), Action::Withdraw};
            layout.second = {QStringLiteral("抄送"), Action::CopyTo};
        }
        break;
    case 2:
        if ((form.billType == 2 || form.billType == 3 || form.billType == 4) && form.main_redStatus == 0 && !form.billredflag
            && !form.redrushoff)
            layout.first = {QStringLiteral("红冲"), Action::RedReversal};
        break;
    case 3:
        if (creator) {
            layout.first = {QStringLiteral("提交"), Action::SubmitHost};
            if (rejectType != 0)
                layout.second = {QStringLiteral("终止"), Action::Stop};
            else if (receiptEntity.assignee.isEmpty())
                layout.second = {QStringLiteral("删除"), Action::DeleteBill};
        }
        break;
    default:
        break;
    }
    return layout;
}

TripPlanBottomData::Layout TripPlanBottomData::layoutWithMode(quint64 mode) const
{
    if (mode == 1) {
        Layout layout;
        if (finishflag == 1 && canCheHui())
            layout.first = {QStringLiteral("撤回"), Action::Withdraw};
        return layout;
    }
    if (mode != 0 && mode != 3)
        return {};
    return dataType == Bill ? billLayout() : tripLayout();
}

bool TripPlanBottomData::canEditFloatingViewWithMode(quint64 mode) const
{
    if (isProccessing || mode != 0)
        return false;
    if (isLocalData)
        return true;
    if (!isCreater())
        return false;
    if (hasReceipt && receiptEntity.tuihuiType == 2)
        return false;
    if (rejectType != 0)
        return true;
    if (finishflag == 0 || finishflag == 2)
        return true;
    return itineraryEntity.containsLocalData;
}

std::pair<QString, QString> TripPlanBottomData::statusTextAndImage() const
{
    const QString other = QStringLiteral("invoice_other_icon");
    switch (finishflag) {
    case 0:
        return {isLocalData ? QStringLiteral("待提交审批") : QStringLiteral("未提交"), other};
    case 1:
        return {QStringLiteral("审批中"), QStringLiteral("invoice_wait_icon")};
    case 2:
        if (billFormEntity.main_redStatus == 1)
            return {QStringLiteral("红冲中"), QStringLiteral("invoice_wait_icon")};
        if (billFormEntity.main_redStatus == 2)
            return {QStringLiteral("已红冲"), QStringLiteral("invoice_pass_icon")};
        return {QStringLiteral("审批结束"), QStringLiteral("invoice_pass_icon")};
    case 3:
        switch (rejectType) {
        case 1:
            return {QStringLiteral("已撤回待处理"), other};
        case 2:
            return {QStringLiteral("已退回待处理"), other};
        case 3:
            return {QStringLiteral("已驳回待处理"), other};
        default:
            return {QStringLiteral("待处理"), other};
        }
    default: {
        const QStringList pair = BaseEntity::billStatusNameAndImageNameWithFinishFlag(finishflag, isLocalData);
        return {pair.value(0), pair.value(1)};
    }
    }
}

QString TripPlanBottomData::approvalHistoryMainId() const
{
    if (hasReceipt && !receiptEntity.billId.isEmpty())
        return receiptEntity.billId;
    if (hasReceipt && !receiptEntity.ID.isEmpty())
        return receiptEntity.ID;
    return itineraryEntity.billmainid;
}
