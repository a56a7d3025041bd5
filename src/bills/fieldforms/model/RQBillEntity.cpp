/*
 * Holds one bill while it is filled in, reopened or submitted, and turns it into screen sections
 * and a request body. The form enters through setBillFormEntity, which splits its areas into
 * detailArea and otherAreaArray and flattens the rows of the latter for the screen. Row edits then
 * recompute amount and the dependent areas through autofillAmountWithAreaType. errorMessage checks
 * the same areas that saveOrSubmitReceiptData later writes out. dataType steers most of these
 * steps and must be set before the form. The section list is not refreshed along the way, so
 * upDateSectionDataArray has to follow a change of form.
 */
#include "RQBillEntity.h"

#include "DepartmentInfo.h"
#include "RQDate.h"
#include "RQHTTPManager.h"
#include "RQHUDPrompt.h"
#include "RQQueryBillTypeApp.h"
#include "UploadManager.h"
#include "UserInfo.h"

#include <QJsonDocument>

TVX_REGISTER_RECORD(RQBillEntity)

namespace {

// A row without the field yields a default RQMoney, so callers can add up rows without testing for
// the field first.
RQMoney billEntityFieldAmount(const RQBillSingleArea &row, const char *key)
{
    const RQColumnInfoRef field = row.searchColumnInfoWithKey(QString::fromLatin1(key));
    return field ? RQBillSingleArea::leadingAmount(field->rightData.name) : RQMoney();
}

// A lookup value as a row merges it: id and name.
QVariantMap billEntityChoices(const QMap<QString, RQSearchFieldOther> &values)
{
    QVariantMap merged;
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        merged.insert(it.key(), QStringList{it->ID, it->name});
    return merged;
}

} // namespace

// The record id is made once per constructed bill and clearData leaves it alone, so saving the
// same new bill again sends the same billrecordid.
RQBillEntity::RQBillEntity()
    : billrecordid(BaseEntity::createBillRecordId())
    , delegatePerson(RQQueryDelegatePerson::defaultDelegatePersonData())
{
}

// For a trip plan this has to come before setBillFormEntity, which copies the trip's JSON into the
// form.
void RQBillEntity::setTripData(const RQCheckIsReimbursementInfo &data)
{
    tripData = data;
    billId = data.billId;
}

// The order matters: the trip's data must be in the form before handleReceiptAreaData runs,
// because the main fields and the areas are both filled from it.
void RQBillEntity::setBillFormEntity(const RQBillFormEntity &form)
{
    billFormEntity = form;
    if (dataType == DataTypeTripPlan && tripData)
        billFormEntity->data = tripData->trip_jsonData;
    // A new bill keeps the class it was opened with; for the others the form decides it.
    if (dataType != DataTypeNew)
        billClassifyType = RQQueryBillTypeApp::typeWithBillClassify(billFormEntity->billClassify);
    handleReceiptAreaData();
}

// Rebuilds the areas from the form: convert, fill in values, lift out the detail area, apply the
// locks, then flatten what is left. Later steps depend on the earlier ones, so they cannot be
// swapped freely.
void RQBillEntity::handleReceiptAreaData()
{
    otherAreaArray = RQBillMultiArea::dataConversionWithSingleAreas(billFormEntity->allSingleAreaArray());
    handleMainData();
    // Without this a form that has no detail area would keep the one of the form before it.
    detailArea.reset();
    if (otherAreaArray.isEmpty()) {
        updateOtherSingleAreaArray();
        return;
    }
    // Runs while the detail area is still in the list, so one loop fills it together with the
    // others. After the takeAt below it would be missed.
    updateAllAreaData();
    for (qsizetype i = 0; i < otherAreaArray.size(); ++i) {
        // The first detail area moves out of otherAreaArray into its own member. Leaving the loop
        // at once also matters because takeAt has shifted the indexes.
        if (otherAreaArray.at(i).areaType == RQAreaCommonInfo::AreaTypeDetail) {
            detailArea = otherAreaArray.takeAt(i);
            break;
        }
    }
    // Has to wait until detailArea is set, as it returns at once without one.
    applyTravelLocks();
    const quint32 type = billType();
    // The payment rows of an advance or a loan lose their edit right; autofillAmountWithAreaType
    // writes their amount from the detail total instead.
    if (type == RQBillFormEntity::BillTypeAdvance || type == RQBillFormEntity::BillTypeLoan) {
        if (RQBillMultiArea *payment = multiAreaWithType(RQAreaCommonInfo::AreaTypePayment)) {
            for (const RQBillSingleAreaRef &row : payment->multiAreaArray())
                row->isHaveEditCompetence = false;
        }
    }
    // Only a bill opened from the list has its detail rows tied to the share area here, and only
    // when the form has both areas.
    if (dataType == DataTypeList && detailArea) {
        if (const RQBillMultiArea *share = multiAreaWithType(RQAreaCommonInfo::AreaTypeShare))
            detailArea->updateSingleAreaRelatedInfoWithMultiArea(*share);
    }
    // After the detail area was taken out, so its rows do not show up a second time under the
    // other areas.
    updateOtherSingleAreaArray();
    // A trip's rows arrive already filled, with no edit to trigger the sums. Passing the share
    // area selects the branch that works out the totals for both kinds of reimbursement.
    if (dataType == DataTypeTripPlan)
        autofillAmountWithAreaType(RQAreaCommonInfo::AreaTypeShare);
}

// Takes the amount, applicant and department from the saved form. Without saved data the amount
// goes back to its default and delegatePerson keeps what it had.
void RQBillEntity::handleMainData()
{
    amount = RQMoney();
    const RQBillFormEntity &form = *billFormEntity;
    if (form.data) {
        if (form.titleEntity)
            amount = RQBillSingleArea::leadingAmount(form.titleEntity->main_originalCurrencySum);
        // Department and applicant are taken over separately, and an empty id leaves the present
        // one in place. A form may therefore replace one and not the other.
        if (form.reqDeptInfo && !form.reqDeptInfo->rightData.ID.isEmpty()) {
            delegatePerson.deptId = form.reqDeptInfo->rightData.ID;
            delegatePerson.deptName = form.reqDeptInfo->rightData.name;
        }
        if (form.requserInfo && !form.requserInfo->rightData.ID.isEmpty()) {
            delegatePerson.name = form.requserInfo->rightData.name;
            delegatePerson.ID = form.requserInfo->rightData.ID;
        }
    }
    // A form without a delegate list leaves isExitDelegatePerson as it was, while an empty list
    // sets it to false.
    if (form.delegateList) {
        isExitDelegatePerson = !form.delegateList->isEmpty();
        // Only the departments and bill types are copied from the match, so the applicant's name
        // and id set above survive.
        if (const std::optional<RQQueryDelegatePerson> found = form.searchDelegatePersonInfo()) {
            delegatePerson.deptList = found->deptList;
            delegatePerson.billType = found->billType;
        }
    }
}

// Fills each area by where the bill came from: a new one gets defaults, the others get the values
// saved in the form.
void RQBillEntity::updateAllAreaData()
{
    const RQBillFormEntity &form = *billFormEntity;
    const quint32 type = form.billType;
    for (RQBillMultiArea &area : otherAreaArray) {
        if (dataType == DataTypeNew) {
            // The applicant's bank details go into the first payment row only, for bill types 2 to
            // 4 and unless paymentShow is 3. An empty or non-numeric paymentShow converts to 0 and
            // so does not prevent it.
            if (area.areaType == RQAreaCommonInfo::AreaTypePayment && form.paymentShow.toInt() != 3
                && (type == 2 || type == 3 || type == 4) && !area.multiAreaArray().isEmpty()) {
                area.multiAreaArray().first()->upDateColumnInfosWithDictionary(delegatePerson.bankInfo);
            } else if (area.areaType == RQAreaCommonInfo::AreaTypeDetail) {
                for (const RQBillSingleAreaRef &row : area.multiAreaArray())
                    row->updateAreaDefautValue();
            }
            // A new bill has no saved rows and no card state to restore, so the steps below are
            // skipped.
            continue;
        }
        // No entry for the area leaves it as the form built it; an entry that is an empty list is
        // still handed over.
        if (const std::optional<QVariantList> saved = form.areaRightDataArrayWithArea(area.area, area.areaCode))
            area.defaultAreaWithDatas(*saved);
        // Comes after the saved rows are in place, since the card state has to land on those rows
        // and not on the ones they replace.
        area.updateCardStatusDataWithInvoiceInfos(form.invoiceInfo);
    }
}

// Limits what can be edited in a travel reimbursement's detail rows according to their
// detailAreaType. Rows of kind 0 keep their rights. In the others a field is locked unless one of
// the exceptions below applies.
void RQBillEntity::applyTravelLocks()
{
    if (billType() != RQBillFormEntity::BillTypeTravelReimbursement || !detailArea)
        return;
    // The edit right is cleared first, so the show type is refreshed with the new right already in
    // place.
    const auto lock = [](RQColumnInfo &field) {
        field.isHaveEditCompetence = false;
        field.updateShowTypeWithIsServerData(true);
    };
    for (const RQBillSingleAreaRef &row : detailArea->multiAreaArray()) {
        const quint32 kind = row->detailAreaType();
        if (kind == 0)
            continue;
        for (const RQColumnInfoRef &field : row->areaArray()) {
            // Kind 4 keeps its invoice type visible and editable. It must not fall through to the
            // last branch, which could lock it, so the kind is tested inside this one.
            if (field->dbColumn == QLatin1String("detail_invoicetype")) {
                if (kind != 4) {
                    field->hidden = true;
                    lock(*field);
                }
            } else if (field->dbColumn == QLatin1String("detail_originalCurrencySum")) {
                // A bit test, not a comparison: the amount is locked for kinds that share a bit
                // with typeOfCannotRelated and stays open for the rest.
                if (kind & RQBillSingleArea::typeOfCannotRelated)
                    lock(*field);
            } else if (!RQBillSingleArea::localInvoiceFields().contains(field->dbColumn)) {
                // The fields named in localInvoiceFields stay open in these rows, and whatever
                // else is left gets locked.
                lock(*field);
            }
        }
    }
}

// The flat list is a snapshot of the row references. Adding or removing a row must be followed by
// this call, or areaRowsOfSection keeps answering with the old rows.
void RQBillEntity::updateOtherSingleAreaArray()
{
    m_otherSingleAreaArray.clear();
    for (const RQBillMultiArea &area : std::as_const(otherAreaArray))
        m_otherSingleAreaArray.append(area.multiAreaArray());
}

// Picks a type from the applicant's list and drops the form of the former type first. An index
// outside the list still clears the form but leaves billId alone.
void RQBillEntity::selectBillTypeAtIndex(qsizetype index)
{
    clearData();
    if (index >= 0 && index < delegatePerson.billType.size())
        billId = delegatePerson.billType.at(index).ID;
}

// Empties what came from the form and deletes the photos kept under billNo. The applicant, billId
// and dataArray stay, so the sections match the empty form only after upDateSectionDataArray.
void RQBillEntity::clearData()
{
    billFormEntity.reset();
    detailArea.reset();
    otherAreaArray.clear();
    m_otherSingleAreaArray.clear();
    amount = RQMoney();
    // Tested instead of calling uploadManager(), which would create a manager just to empty it.
    if (m_uploadManager)
        m_uploadManager->deleteAllImagesWithBillNumber(billNo);
}

// True while the logged-in user is the applicant, no type was given from outside and the list of
// types is still empty.
bool RQBillEntity::isInquireReceiptType() const
{
    return delegatePerson.isLoginPerson() && !billTypeGiven && delegatePerson.billType.isEmpty();
}

void RQBillEntity::updatePersonOrDepartmentWithData(const RQQueryDelegatePerson &person)
{
    delegatePerson = person;
    // The new person brings a list of types, so an earlier given type no longer holds and
    // isInquireReceiptType may be true again.
    billTypeGiven = false;
}

// Changes the department alone; the person, the bill types and the list of departments stay.
void RQBillEntity::updatePersonOrDepartmentWithData(const DepartmentInfo &department)
{
    delegatePerson.deptId = department.deptidValue();
    delegatePerson.deptName = department.deptnameValue();
}

// The order of the tests decides: a reversal bill is refused before anything else, and a bill to
// be refilled is refused even when it is a draft. Past those, a bill not opened from the list can
// be saved, and a listed one that is no draft depends on its status.
bool RQBillEntity::canSaveReceipt() const
{
    if (!billFormEntity || billFormEntity->billredflag)
        return false;
    if (dataType != DataTypeList)
        return true;
    if (billFormEntity->isReFillReceipt())
        return false;
    if (isDraft)
        return true;
    return billFormEntity->billStatus() && billFormEntity->billStatus()->canSave();
}

// Unlike canSaveReceipt, this allows a bill outside the list even before its form is loaded. A
// listed one needs a known status of 0 and the user as its creator.
bool RQBillEntity::canModifyReceipt() const
{
    if (billFormEntity && billFormEntity->billredflag)
        return false;
    if (dataType != DataTypeList)
        return true;
    const std::optional<RQBillStatus> status = billFormEntity ? billFormEntity->billStatus() : std::nullopt;
    if (!status || status->billStatus != 0)
        return false;
    return status->isCreater();
}

// Tells whether leaving would lose input. A bill not from the list counts as unsaved as soon as it
// has a form. A listed one must be a draft, and its areas are then compared with the saved data.
bool RQBillEntity::isSavePrompt() const
{
    if (!billFormEntity)
        return false;
    if (dataType != DataTypeList)
        return true;
    if (!billFormEntity->isDraft())
        return false;
    if (!billFormEntity->data)
        return true;
    const auto changed = [this](const RQBillMultiArea &area) {
        // An area with no saved entry is compared with an empty list, which makes rows filled in
        // since then count by the area's own comparison.
        return area.isModifyWithAreaInfos(billFormEntity->areaRightDataArrayWithArea(area.area, area.areaCode).value_or(QVariantList()));
    };
    if (detailArea && changed(*detailArea))
        return true;
    for (const RQBillMultiArea &area : otherAreaArray) {
        if (changed(area))
            return true;
    }
    return isModifyMainArea();
}

// Compares the summary, remark and request bill with the saved title. Without a saved title they
// are compared with an empty one. Photo changes count even when there is no form.
bool RQBillEntity::isModifyMainArea() const
{
    if (billFormEntity) {
        const RQTitleEntity saved = billFormEntity->mainAreaInfo().value_or(RQTitleEntity());
        const RQBillFormEntity &form = *billFormEntity;
        if ((form.summaryInfo && !form.summaryInfo->isSameContentWithDataString(saved.main_summary))
            || (form.remarkInfo && !form.remarkInfo->isSameContentWithDataString(saved.main_remark))
            || (form.requestBillNoInfo && !form.requestBillNoInfo->isSameContentWithDataString(saved.main_requestBillNo)))
            return true;
    }
    // A photo added or deleted is a change too.
    return needUploadAttachment() || (m_uploadManager && m_uploadManager->deleteImageCount() > 0);
}

// Made on first use, so a bill without photos has no manager. The deleter uses deleteLater, which
// leaves the deletion to the event loop instead of destroying the object in the middle of one of
// its own signals.
UploadManager *RQBillEntity::uploadManager()
{
    if (!m_uploadManager) {
        m_uploadManager = std::shared_ptr<UploadManager>(UploadManager::creatUploadManager(), [](UploadManager *manager) {
            manager->deleteLater();
        });
        // The bill is saved first and its photos go up under its number; nothing else names them.
        m_uploadManager->setLinksUploadsToBill(true);
    }
    return m_uploadManager.get();
}

QString RQBillEntity::uploadBillTypeName() const
{
    return billClassifyType == 1 ? QStringLiteral("申请单") : QStringLiteral("报销单");
}

QString RQBillEntity::uploadBillMemo() const
{
    return billFormEntity && billFormEntity->remarkInfo ? billFormEntity->remarkInfo->rightData.name : QString();
}

qint64 RQBillEntity::uploadPendingImageCount() const
{
    return m_uploadManager ? m_uploadManager->images().size() : 0;
}

// Looks at the member directly, as uploadPendingImageCount does, so that asking does not create a
// manager.
bool RQBillEntity::needUploadAttachment() const
{
    return m_uploadManager && !m_uploadManager->images().isEmpty();
}

void RQBillEntity::analysisDataImages()
{
    if (billFormEntity && billFormEntity->images)
        uploadManager()->analysisDataFromImages(*billFormEntity->images);
}

QString RQBillEntity::createDate() const
{
    if (!billFormEntity)
        return QString();
    return RQDate::dateWithDoBestRecognizedDateString(billFormEntity->billCreatTime).dateString();
}

// Returns the first area of the kind, or null. The pointer goes into otherAreaArray and is valid
// only until that list changes. The detail area is looked up in detailArea instead, since it was
// moved out of this list.
RQBillMultiArea *RQBillEntity::multiAreaWithType(quint32 areaType)
{
    for (RQBillMultiArea &area : otherAreaArray) {
        if (area.areaType == areaType)
            return &area;
    }
    return nullptr;
}

const RQBillMultiArea *RQBillEntity::multiAreaWithType(quint32 areaType) const
{
    // The cast only reuses the search above; no area is altered through it.
    return const_cast<RQBillEntity *>(this)->multiAreaWithType(areaType);
}

// ---- checks

void RQBillEntity::changeAreaIsNotNull()
{
    // The two reimbursement types are the ones whose write-off and share areas get their required
    // fields worked out again.
    const quint32 type = billType();
    if (type != RQBillFormEntity::BillTypeReimbursement && type != RQBillFormEntity::BillTypeTravelReimbursement)
        return;
    for (const quint32 kind : {quint32(RQAreaCommonInfo::AreaTypeRever), quint32(RQAreaCommonInfo::AreaTypeShare)}) {
        if (RQBillMultiArea *area = multiAreaWithType(kind))
            area->changeAreaIsNotNull();
    }
}

// Returns the first problem found, or an empty string when the bill may go out. Fields are checked
// before totals, so the user hears of a missing value before a sum that does not add up. It is not
// const, as it refreshes required fields and totals on the way.
QString RQBillEntity::errorMessage()
{
    // A reversal bill passes without the checks below.
    if (billFormEntity && billFormEntity->billredflag)
        return QString();
    if (!billFormEntity)
        return QStringLiteral("请选择") + (billClassifyType == 1 ? QStringLiteral("申请类型") : QStringLiteral("报销类型"));
    if (detailArea) {
        if (const QString message = detailArea->errorMessage(); !message.isEmpty())
            return message;
    }
    // Must come before the loop, since the areas' own checks depend on which fields are required
    // at that moment.
    changeAreaIsNotNull();
    for (const RQBillMultiArea &area : std::as_const(otherAreaArray)) {
        if (const QString message = area.errorMessage(); !message.isEmpty())
            return message;
    }
    for (const RQColumnInfoRef &field : {billFormEntity->requestBillNoInfo, billFormEntity->summaryInfo, billFormEntity->remarkInfo}) {
        if (!field)
            continue;
        if (const QString message = field->checkContent(); !message.isEmpty())
            return message;
    }
    // A comment of 100 passes and 101 is refused. size() counts UTF-16 units, so a character
    // outside the basic plane counts as two.
    if (isAgree && comment.size() > 100)
        return QStringLiteral("审批意见不能大于100个字");
    return errorOfAmount();
}

// Much lighter than errorMessage: a bill may be saved half filled, so just the summary and the
// remark are tested, and with fillContentExceed instead of checkContent.
QString RQBillEntity::errorMessageSaveCheck() const
{
    if (!billFormEntity || billFormEntity->billredflag)
        return QString();
    for (const RQColumnInfoRef &field : {billFormEntity->summaryInfo, billFormEntity->remarkInfo}) {
        if (!field)
            continue;
        if (const QString message = field->fillContentExceed(); !message.isEmpty())
            return message;
    }
    return QString();
}

// Works in three stages: recalculate the area totals, collect the checks that suit the bill type,
// then run them in order. The checks are gathered first so that the amount cap can be tested
// before one of them compares sums.
QString RQBillEntity::errorOfAmount()
{
    using A = RQAreaCommonInfo;
    // The totals are cached in the areas, so they are recalculated here or the checks would
    // compare figures from before the last edit.
    if (detailArea)
        detailArea->calculateTotalAmount();
    for (const quint32 kind : {quint32(A::AreaTypePayment), quint32(A::AreaTypeRever), quint32(A::AreaTypeRepay), quint32(A::AreaTypeShare)}) {
        if (RQBillMultiArea *area = multiAreaWithType(kind))
            area->calculateTotalAmount();
    }
    const RQBillMultiArea *detail = detailArea ? &*detailArea : nullptr;
    const RQBillMultiArea *payment = multiAreaWithType(A::AreaTypePayment);
    const RQBillMultiArea *rever = multiAreaWithType(A::AreaTypeRever);
    const RQBillMultiArea *repay = multiAreaWithType(A::AreaTypeRepay);
    // A missing area counts as a default RQMoney, so a bill without a write-off area needs no
    // special case in the comparisons.
    const auto totalOf = [](const RQBillMultiArea *area) { return area ? area->totalAmount : RQMoney(); };
    const quint32 type = billType();
    const quint32 classify = billClassifyType;
    // The lambdas capture locals by reference. That holds because they run before this method
    // returns; they must not be stored elsewhere.
    QList<std::function<QString()>> checks;
    switch (type) {
    case RQBillFormEntity::BillTypeApplication:
        checks = {[&] { return RQBillMultiArea::checkTotalAmountAtDetail(detail); },
                  [&] { return RQBillMultiArea::checkReceiptAmount(amount, detail); }};
        break;
    case RQBillFormEntity::BillTypeAdvance:
    case RQBillFormEntity::BillTypeLoan:
        checks = {[&] { return RQBillMultiArea::checkReceiptAmount(amount, detail); },
                  [&] { return RQBillMultiArea::checkSurplusAmountOfRelatedReceiptAtDetail(detail, rever, type, classify); },
                  // A loan bill is measured as an advance.
                  [&] { return RQBillMultiArea::checkSurplusAmountOfRelatedReceiptAtDetail(detail, 2, classify); },
                  [&] { return RQBillMultiArea::checkTotalAmountAtPayment(payment, detail); },
                  [&] { return RQBillMultiArea::checkTotalAmountAtDetail(detail); }};
        break;
    case RQBillFormEntity::BillTypeReimbursement:
    case RQBillFormEntity::BillTypeTravelReimbursement:
        // The payment area comes first for both kinds of reimbursement. The write-off checks are
        // added only when there is a write-off area, as they need its rows.
        checks = {[&] { return RQBillMultiArea::checkAreaAmountAtPayment(payment); }};
        if (rever) {
            checks += {[&] { return RQBillMultiArea::checkRelatedReceiptAndAreaAmountAtRever(rever); },
                       [&] { return RQBillMultiArea::checkRelatedReceiptAtDetail(detail, rever, classify); },
                       [&] { return RQBillMultiArea::checkAvailAmountOfRelatedReceiptAndAreaAmountAtRever(rever); },
                       [&] { return RQBillMultiArea::checkSurplusAmountOfRelatedReceiptAtDetail(detail, rever, type, classify); }};
        } else {
            // With no write-off area the detail rows are measured directly, through the overload
            // that takes no area to compare with.
            checks += [&] { return RQBillMultiArea::checkSurplusAmountOfRelatedReceiptAtDetail(detail, type, classify); };
        }
        checks += [&] { return RQBillMultiArea::checkInvoiceAmountWithDetail(detail); };
        if (type == RQBillFormEntity::BillTypeReimbursement) {
            checks += [&] {
                // With an amount of 1000, a write-off of 300 and a payment of 700 pass, while 300
                // and 600 give the message.
                return totalOf(rever).clampedPlus(totalOf(payment)) != amount
                           ? QStringLiteral("冲销区总金额加付款区总金额不等于单据主表区显示总金额")
                           : QString();
            };
        } else {
            checks += [&] {
                const RQMoney receipt = detail ? detail->trilPlanReceiptAmount() : RQMoney();
                const RQMoney paid = detail ? detail->tripPlanPaymentAmount() : RQMoney();
                // Two separate sums are taken from the detail area: one must equal the bill's
                // amount, the other the payment total. If both differ, the first is the one
                // reported.
                if (amount != receipt)
                    return QStringLiteral("主表区金额与明细区税价合计汇总不相等");
                if (paid != totalOf(payment))
                    return QStringLiteral("补单明细税价合计加补贴明细金额不等于单据付款金额");
                return QString();
            };
        }
        break;
    case RQBillFormEntity::BillTypeRepayment:
        // The comparisons of a repayment all start from the write-off area, so without it there is
        // nothing to compare.
        if (!rever)
            return QString();
        checks = {[&] { return RQBillMultiArea::checkRelatedReceiptAndAreaAmountAtRever(rever); },
                  [&] { return RQBillMultiArea::checkAvailAmountOfRelatedReceiptAndAreaAmountAtRever(rever); },
                  [&] {
                      // A missing repay area counts as zero, and its name is left empty in the
                      // message.
                      return totalOf(rever) != totalOf(repay)
                                 ? QStringLiteral("%1金额合计与%2金额合计不相等").arg(rever->areaName, repay ? repay->areaName : QString())
                                 : QString();
                  }};
        break;
    default:
        break;
    }
    // Totals past the amount cap are refused before any of the checks compares them.
    if (amount.isOverLimit())
        return RQMoney::overLimitMessage();
    // The cast gives the list one element type: this method is not const, so the lookup returns a
    // plain pointer while the others are pointers to const. The share area appears in no total
    // check above by itself, but its total must respect the cap too.
    for (const RQBillMultiArea *area : {detail, payment, rever, repay, static_cast<const RQBillMultiArea *>(multiAreaWithType(A::AreaTypeShare))}) {
        if (area && (area->totalOverLimit || area->totalAmount.isOverLimit()))
            return RQMoney::overLimitMessage();
    }
    // The first message wins, so the order in which the checks were added decides what the user
    // sees.
    for (const auto &check : std::as_const(checks)) {
        if (const QString message = check(); !message.isEmpty())
            return message;
    }
    return QString();
}

// ---- save and submit body

RQTitleEntity RQBillEntity::titleRecord() const
{
    // Mixes two sources: the ids of person and department come from the current applicant, while
    // name and post come from the saved title when there is one.
    RQTitleEntity title;
    title.main_requserId = RQTitleEntity::stringWithItemId(delegatePerson.ID, delegatePerson.name);
    title.main_reqDept = RQTitleEntity::stringWithItemId(delegatePerson.deptId, delegatePerson.deptName);
    const std::optional<RQTitleEntity> &saved = billFormEntity ? billFormEntity->titleEntity : std::nullopt;
    if (saved) {
        title.main_requser = saved->main_requser;
        title.main_reqPost = saved->main_reqPost;
    } else {
        title.main_requser = delegatePerson.name;
        // The post is that of the logged-in user; without one it stays unset and is left out of
        // the request.
        if (const std::optional<UserInfo> user = UserInfo::userInfo())
            title.main_reqPost = user->postid;
    }
    // A form with a request-bill field sends its value, an empty one too; a form without none.
    if (billFormEntity && billFormEntity->requestBillNoInfo) {
        title.main_requestBillNo = billFormEntity->requestBillNoInfo->nameAndIDString();
        // allAreaDictionary drops a null string but sends an empty one, so the null is turned into
        // an empty string to keep the key in the request.
        if (title.main_requestBillNo.isNull())
            title.main_requestBillNo = QStringLiteral("");
    }
    title.main_billNo = billNo;
    title.main_originalCurrencySum = amount.toText();
    return title;
}

// Merges the key and value pairs of the areas and adds the title. Where two areas give the same
// key, the later one replaces the earlier.
QVariantMap RQBillEntity::allAreaDictionary() const
{
    QVariantMap body;
    if (detailArea)
        body.insert(detailArea->areaDictionary());
    for (const RQBillMultiArea &area : otherAreaArray)
        body.insert(area.areaDictionary());
    const RQTitleEntity title = titleRecord();
    QJsonObject titleJson;
    // With always set, an empty value is sent and only a null one is dropped; otherwise both are
    // dropped. An empty main_requestBillNo is therefore sent, while an empty main_billNo is not.
    const auto put = [&titleJson](const char *key, const QString &value, bool always) {
        if (always ? !value.isNull() : !value.isEmpty())
            titleJson.insert(QString::fromLatin1(key), value);
    };
    put("main_requserId", title.main_requserId, true);
    put("main_reqDept", title.main_reqDept, true);
    put("main_requser", title.main_requser, false);
    put("main_reqPost", title.main_reqPost, false);
    put("main_requestBillNo", title.main_requestBillNo, true);
    put("main_billNo", title.main_billNo, false);
    put("main_originalCurrencySum", title.main_originalCurrencySum, true);
    // The title goes out as text holding compact JSON, not as a nested map.
    body.insert(QStringLiteral("title[]"), QString::fromUtf8(QJsonDocument(titleJson).toJson(QJsonDocument::Compact)));
    return body;
}

// Builds the request for saving and submitting alike. Optional keys are left out when there is no
// value, so a key's absence and an empty value are different things here.
QVariantMap RQBillEntity::saveOrSubmitReceiptData() const
{
    QVariantMap body = allAreaDictionary();
    body.insert(QStringLiteral("mainBillNo"), billNo.isNull() ? QStringLiteral("") : billNo);
    if (billFormEntity) {
        const RQBillFormEntity &form = *billFormEntity;
        if (form.remarkInfo && form.remarkInfo->isExitRightData())
            body.insert(QStringLiteral("main_remark"), form.remarkInfo->rightData.name);
        if (form.summaryInfo && form.summaryInfo->isExitRightData())
            body.insert(QStringLiteral("main_summary"), form.summaryInfo->rightData.name);
        // The task id goes along only when the bill's status has a rejectType of 2.
        if (const std::optional<RQBillStatus> status = form.billStatus(); status && status->rejectType == 2)
            body.insert(QStringLiteral("taskId"), status->taskId);
        if (!form.billTempletVersion.isEmpty())
            body.insert(QStringLiteral("main_templetVersion"), form.billTempletVersion);
        // The value may be text or another JSON type and is sent as text: a number 5 becomes "5".
        // A missing or null one is left out.
        const QJsonValue abat = form.main_abatBudgetTime();
        if (!abat.isUndefined() && !abat.isNull())
            body.insert(QStringLiteral("main_abatBudgetTime"), abat.isString() ? abat.toString() : abat.toVariant().toString());
        body.insert(QStringLiteral("main_billStatus"), form.main_billStatus());
    } else {
        body.insert(QStringLiteral("main_billStatus"), QStringLiteral("0"));
    }
    if (!billId.isEmpty())
        body.insert(QStringLiteral("billId"), billId);
    // Left out when no manager was ever created, which is the case for a bill whose photos were
    // not touched or loaded.
    if (m_uploadManager)
        body.insert(QStringLiteral("main_attachmentCount"), m_uploadManager->uploadMaxIndex());
    // An agreement needs some text, so an empty comment is sent as 同意.
    if (isAgree)
        body.insert(QStringLiteral("form_explain"), comment.isEmpty() ? QStringLiteral("同意") : comment);
    // A bill opened from the list is already known by its number, so the record id made in the
    // constructor goes along only for the others.
    if (dataType != DataTypeList)
        body.insert(QStringLiteral("billrecordid"), billrecordid);
    return body;
}

// Posts the bill to the save or the submit action. Submitting is not checked here, so the caller
// runs errorMessage beforehand; that one is not const and cannot be called on this reference.
void RQBillEntity::requestSubmitReceiptWithData(const RQBillEntity &bill, bool isSaveOnly, const QObject *context, SubmitBlock block)
{
    if (isSaveOnly) {
        // The block is not called on this path; the prompt is the only answer, so a caller must
        // not wait for the block to end a busy state.
        if (const QString message = bill.errorMessageSaveCheck(); !message.isEmpty()) {
            RQHUDPrompt::showText(message);
            return;
        }
    }
    const QString action = isSaveOnly ? QStringLiteral("saveBillBusinesFormApp") : QStringLiteral("saveBillBusinesFormSubmitApp");
    RQHTTPManager::postURL(action, bill.saveOrSubmitReceiptData(), context,
                           [block](bool success, const ResponseData &response, const RQError &error) {
                               // A failure passes an empty value and the error, so the receiver
                               // should look at success before the data.
                               if (block)
                                   block(success, success ? response.rspData.value() : QJsonValue(), error);
                           });
}

// ---- area edits

void RQBillEntity::autofillAmountWithAreaType(quint32 areaType)
{
    using A = RQAreaCommonInfo;
    // areaType names the area that was just edited, and the bill type decides which figures follow
    // from it. Data flows from the detail and write-off areas towards the payment or repay area
    // and the bill's amount. An edit in the payment area of a reimbursement, an advance or a loan
    // changes nothing here.
    RQBillMultiArea *payment = multiAreaWithType(A::AreaTypePayment);
    RQBillMultiArea *rever = multiAreaWithType(A::AreaTypeRever);
    RQBillMultiArea *repay = multiAreaWithType(A::AreaTypeRepay);
    // Recalculates before reading, because totalAmount is cached and would otherwise miss the edit
    // that led here. totalOf does the same for the other areas.
    const auto detailTotal = [this] {
        if (!detailArea)
            return RQMoney();
        detailArea->calculateTotalAmount();
        return detailArea->totalAmount;
    };
    const auto totalOf = [](RQBillMultiArea *area) {
        if (!area)
            return RQMoney();
        area->calculateTotalAmount();
        return area->totalAmount;
    };
    switch (billType()) {
    case RQBillFormEntity::BillTypeAdvance:
    case RQBillFormEntity::BillTypeLoan:
        if (areaType == A::AreaTypeDetail) {
            amount = detailTotal();
            if (payment)
                payment->updateAreaAmount(amount);
        }
        break;
    case RQBillFormEntity::BillTypeReimbursement:
        // The amount is the sum of detail_taxpricetotal, and the payment is that sum less the
        // write-off. Lines of 600 and 400 with 300 written off give an amount of 1000 and a
        // payment of 700.
        if (areaType == A::AreaTypeDetail || areaType == A::AreaTypeRever || areaType == A::AreaTypeShare) {
            RQMoney sum;
            if (detailArea) {
                for (const RQBillSingleAreaRef &row : detailArea->multiAreaArray())
                    sum = sum.clampedPlus(billEntityFieldAmount(*row, "detail_taxpricetotal"));
            }
            amount = sum;
            const RQMoney writtenOff = totalOf(rever);
            // A write-off above the lines leaves nothing to pay, never a negative payment.
            if (payment)
                payment->updateAreaAmount(sum.clampedMinus(writtenOff));
        }
        break;
    case RQBillFormEntity::BillTypeRepayment:
        // The repay area takes over the write-off total before the amount is read from it; the
        // other way round the amount would lag one edit behind.
        if (areaType == A::AreaTypeRever && repay)
            repay->updateAreaAmount(totalOf(rever));
        amount = totalOf(repay);
        break;
    case RQBillFormEntity::BillTypeTravelReimbursement:
        // Amount and payment come from two different sums over the detail area, the same two that
        // errorOfAmount compares. The write-off total is not subtracted here.
        if (areaType == A::AreaTypeDetail || areaType == A::AreaTypeRever || areaType == A::AreaTypeShare) {
            amount = detailArea ? detailArea->trilPlanReceiptAmount() : RQMoney();
            if (payment)
                payment->updateAreaAmount(detailArea ? detailArea->tripPlanPaymentAmount() : RQMoney());
        }
        break;
    default:
        // Applications come through here too: the amount follows the detail total whichever area
        // was edited.
        amount = detailTotal();
        break;
    }
}

// Puts a chosen contract's values into the form, then refreshes the required fields, then the
// totals. The totals come last because the new values may carry amounts.
void RQBillEntity::updateAreasDataWithSingleArea(const RQBillSingleAreaRef &row, const QVariantMap &contract)
{
    if (!row)
        return;
    // In these bills the detail lines share one contract, so the values go to each of them,
    // whichever row was edited.
    if ((billClassifyType == 2 || billType() == RQBillFormEntity::BillTypeApplication) && detailArea) {
        for (const RQBillSingleAreaRef &line : detailArea->multiAreaArray())
            line->upDateColumnInfosWithDictionary(contract);
    } else {
        row->upDateColumnInfosWithDictionary(contract);
    }
    changeDetailAreaContractIsNotNullWithDetailArea(row);
    autofillAmountWithAreaType(row->areaType);
}

// Applies to detail rows of bill types 2 to 4; another row, or a null one, is left as it is.
void RQBillEntity::changeDetailAreaContractIsNotNullWithDetailArea(const RQBillSingleAreaRef &row)
{
    const quint32 type = billType();
    if (row && row->areaType == RQAreaCommonInfo::AreaTypeDetail && (type == 2 || type == 3 || type == 4))
        row->changeContractIsNotNull();
}

// Spreads the form's defaults after a field of the row has changed. The first step fills the row
// from that field alone, and a null field skips it.
void RQBillEntity::updateDefaultFillDataWithSingleArea(const RQBillSingleAreaRef &row, const RQColumnInfoRef &field)
{
    if (!row || !billFormEntity)
        return;
    if (field) {
        if (const auto defaults = billFormEntity->defaultInfoWithColumnInfos({field}))
            row->upDateColumnInfosAndNoSaveWithDictionary(billEntityChoices(*defaults));
    }
    row->updateAreaInvoiceDeductibleData();
    // Looked up again from the whole row, after the steps above, so the related areas get defaults
    // that match the row's new values.
    if (const auto defaults = billFormEntity->defaultInfoWithColumnInfos(row->areaArray()))
        row->updateRelatedAreasWithDictionary(billEntityChoices(*defaults));
}

// Sets the contract that limits the choices offered for this field, taken from the first other
// detail line that has one.
void RQBillEntity::updateParameterContractIdWithSingleArea(const RQBillSingleAreaRef &row, RQColumnInfo &field) const
{
    // Cleared first, so a field that is not limited, or no longer is, does not keep an old
    // contract.
    field.contractId.clear();
    static const QStringList limited{QStringLiteral("payment_planecode"), QStringLiteral("detail_dzno"), QStringLiteral("detail_contract")};
    if (!limited.contains(field.dbColumn) || !detailArea)
        return;
    for (const RQBillSingleAreaRef &line : detailArea->multiAreaArray()) {
        if (line == row)
            continue;
        const RQColumnInfoRef contract = line->searchColumnInfoWithKey(QStringLiteral("detail_contract"));
        if (contract && contract->isExitRightData()) {
            field.contractId = contract->rightData.ID;
            return;
        }
    }
}

// The row tells which area is meant: it is removed itself on a delete, while an insert lets its
// area add a new row. Detail rows are not in otherAreaArray, so for them nothing happens.
void RQBillEntity::insertOrRemoveSingleArea(const RQBillSingleAreaRef &row, bool isDelete)
{
    for (RQBillMultiArea &area : otherAreaArray) {
        if (!area.multiAreaArray().contains(row))
            continue;
        if (isDelete)
            area.removeBillSingleArea(row);
        else
            area.insertBillSingleArea();
        // The screen reads the flat list, so it is rebuilt right after the change.
        updateOtherSingleAreaArray();
        return;
    }
}

#include "moc_RQBillEntity.cpp"

// The order of the appends is the order on screen. Before a form is loaded there are two sections,
// the applicant and the choice of bill type.
void RQBillEntity::upDateSectionDataArray()
{
    QList<RQReceiptSectionData> sections{createSectionDataWithType(RQReceiptSectionData::SectionMain)};
    if (billFormEntity) {
        if (detailArea)
            sections.append(createSectionDataWithType(RQReceiptSectionData::SectionDetail));
        if (!otherAreaArray.isEmpty())
            sections.append(createSectionDataWithType(RQReceiptSectionData::SectionOtherArea));
        const auto shown = [](const RQColumnInfoRef &field) { return field && field->isShowEqual000(); };
        if (shown(billFormEntity->requestBillNoInfo))
            sections.append(createSectionDataWithType(RQReceiptSectionData::SectionRequestBill));
        if (shown(billFormEntity->summaryInfo))
            sections.append(createSectionDataWithType(RQReceiptSectionData::SectionSummary));
        sections.append(createSectionDataWithType(RQReceiptSectionData::SectionRemarkAmount));
        if (billFormEntity->enableViewAttachment)
            sections.append(createSectionDataWithType(RQReceiptSectionData::SectionAttachments));
    } else {
        sections.append(createSectionDataWithType(RQReceiptSectionData::SectionBillType));
    }
    // Replacing the list ends the life of pointers handed out by sectionDataWithSection, so they
    // must be fetched again.
    dataArray = sections;
}

// Gives a section its cells. The detail and other areas hold a single cell type that stands for
// each of their rows; numberOfRowsInSection takes the real count from the areas.
RQReceiptSectionData RQBillEntity::createSectionDataWithType(quint32 type) const
{
    RQReceiptSectionData section = RQReceiptSectionData::sectionDataWithType(type);
    switch (type) {
    case RQReceiptSectionData::SectionMain:
        section.cellTypeArray = mainTypeArray();
        // With no cells the header would leave an empty band at the top, so its height goes to 0.
        if (section.cellTypeArray.isEmpty())
            section.headerHeight = 0;
        break;
    case RQReceiptSectionData::SectionBillType:
        section.cellTypeArray = {CellBillTypeGrid};
        break;
    case RQReceiptSectionData::SectionDetail:
        section.cellTypeArray = {CellDetailRow};
        if (detailArea)
            section.headerTitle = detailArea->areaName;
        break;
    case RQReceiptSectionData::SectionOtherArea:
        section.cellTypeArray = {CellOtherRow};
        section.headerTitle = QStringLiteral("其他");
        break;
    case RQReceiptSectionData::SectionRequestBill:
        section.cellTypeArray = {CellRequestBill};
        break;
    case RQReceiptSectionData::SectionSummary:
        section.cellTypeArray = {CellSummary};
        break;
    case RQReceiptSectionData::SectionRemarkAmount:
        if (billFormEntity && billFormEntity->remarkInfo && billFormEntity->remarkInfo->isShowEqual000())
            section.cellTypeArray.append(CellRemark);
        // The amount is shown whether or not there is a remark, so this section has at least one
        // row.
        section.cellTypeArray.append(CellAmount);
        break;
    case RQReceiptSectionData::SectionAttachments:
        section.cellTypeArray = {CellImages};
        if (billFormEntity && !billFormEntity->attachmentList.isEmpty())
            section.cellTypeArray.append(CellOtherAttachments);
        break;
    default:
        break;
    }
    return section;
}

// A listed bill shows its applicant, and its department unless it is a draft of someone with a
// single one. Elsewhere a line appears only if there is something to choose: delegates for the
// applicant, several departments for the department.
QList<qint64> RQBillEntity::mainTypeArray() const
{
    QList<qint64> types;
    if (dataType == DataTypeList) {
        types.append(CellApplicant);
        if (!(isDraft && !delegatePerson.isMultiDepartment()))
            types.append(CellDepartment);
        return types;
    }
    if (isExitDelegatePerson)
        types.append(CellApplicant);
    if (delegatePerson.isMultiDepartment())
        types.append(CellDepartment);
    return types;
}

// Returns null outside the list, and the callers here treat that as a section without rows.
const RQReceiptSectionData *RQBillEntity::sectionDataWithSection(qsizetype index) const
{
    return index >= 0 && index < dataArray.size() ? &dataArray.at(index) : nullptr;
}

RQReceiptSectionData *RQBillEntity::sectionDataWithSection(qsizetype index)
{
    return index >= 0 && index < dataArray.size() ? &dataArray[index] : nullptr;
}

RQBillSingleAreaList RQBillEntity::areaRowsOfSection(qsizetype index) const
{
    const RQReceiptSectionData *section = sectionDataWithSection(index);
    if (!section)
        return {};
    if (section->sectionType == RQReceiptSectionData::SectionOtherArea)
        return m_otherSingleAreaArray;
    if (section->sectionType == RQReceiptSectionData::SectionDetail && detailArea)
        return detailArea->multiAreaArray();
    return {};
}

// A closed section has no rows. For the area sections the rows are counted, not the cell types, so
// a detail area of three lines gives 3 although cellTypeArray holds one entry.
qsizetype RQBillEntity::numberOfRowsInSection(qsizetype index) const
{
    const RQReceiptSectionData *section = sectionDataWithSection(index);
    if (!section || !section->isOpen())
        return 0;
    if (section->sectionType == RQReceiptSectionData::SectionOtherArea
        || section->sectionType == RQReceiptSectionData::SectionDetail)
        return areaRowsOfSection(index).size();
    return section->cellTypeArray.size();
}

// Tells how a cell may be used. Applicant and department follow the bill; the other cells take the
// show type of their form field and are read-only without one.
quint32 RQBillEntity::typeWithCellType(qint64 cellType) const
{
    if (cellType == CellApplicant || cellType == CellDepartment) {
        // Tested before the draft state, so applicant and department of a travel reimbursement are
        // fixed even in a draft.
        if (billType() == RQBillFormEntity::BillTypeTravelReimbursement)
            return RQColumnInfo::ShowTypeReadOnly;
        if (!isDraft && dataType != DataTypeNew)
            return RQColumnInfo::ShowTypeReadOnly;
        // A cell can be opened only when there is a choice: a new bill for someone with two
        // departments gives ShowTypeSelected for the department, and with one it is read-only.
        const bool pick = cellType == CellApplicant ? isExitDelegatePerson : delegatePerson.isMultiDepartment();
        return pick ? RQColumnInfo::ShowTypeSelected : RQColumnInfo::ShowTypeReadOnly;
    }
    if (const RQColumnInfoRef field = infoWithCellType(cellType))
        return field->billShowType;
    return RQColumnInfo::ShowTypeReadOnly;
}

// Four cells have fixed titles; the others use the name the form gives their field, or an empty
// string if it has none.
QString RQBillEntity::leftContentWithCellType(qint64 cellType) const
{
    switch (cellType) {
    case CellApplicant:
        return QStringLiteral("申请人员");
    case CellDepartment:
        return QStringLiteral("申请部门");
    case CellBillType:
        return billClassifyType == 1 ? QStringLiteral("申请类型") : QStringLiteral("报销类型");
    case CellAmount:
        return QStringLiteral("单据金额");
    default:
        break;
    }
    const RQColumnInfoRef field = infoWithCellType(cellType);
    return field ? field->fieldName : QString();
}

// Applicant, department and amount come from the bill's own members, so edits show at once; the
// other cells read their form field.
QString RQBillEntity::contentWithCellType(qint64 cellType) const
{
    switch (cellType) {
    case CellApplicant:
        return delegatePerson.name;
    case CellDepartment:
        return delegatePerson.deptName;
    case CellAmount:
        return amount.groupedText() + QStringLiteral("元");
    default:
        break;
    }
    const RQColumnInfoRef field = infoWithCellType(cellType);
    return field ? field->rightData.name : QString();
}

// Three cells are backed by a field of the form. The rest, and a bill with no form, get an empty
// reference, which callers must test before use.
RQColumnInfoRef RQBillEntity::infoWithCellType(qint64 cellType) const
{
    if (!billFormEntity)
        return {};
    switch (cellType) {
    case CellRemark:
        return billFormEntity->remarkInfo;
    case CellRequestBill:
        return billFormEntity->requestBillNoInfo;
    case CellSummary:
        return billFormEntity->summaryInfo;
    default:
        return {};
    }
}
