#include "TripPlanFormRows.h"

#include "BaseNavigationController.h"
#include "BaseTableViewCell.h"
#include "BaseTableViewController.h"
#include "BaseViewController.h"
#include "DepartmentInfo.h"
#include "DimBudgetMemberData.h"
#include "RQBillLabelImageViewCell.h"
#include "RQBillTailLabelCell.h"
#include "RQBillTailTextFieldCell.h"
#include "RQCommonCell.h"
#include "XKeyboardTextField.h"
#include "RQDelegatePersonController.h"
#include "RQDepartmentViewController.h"
#include "RQScreenRegistry.h"
#include "RQDimDepartmentViewController.h"
#include "RQProgressHUB.h"
#include "RQReceiptCellHeight.h"
#include "RQSearchOtherViewController.h"
#include "RQTravelPlanDetailFiledsApp.h"

#include <QPushButton>
#include <optional>

void TripPlanFormRows::loadTripForm(BaseTableViewController *screen, std::function<void(const RQBillSingleAreaRef &area)> loaded)
{
    screen->setTableViewBackgroundViewWithLoadingState(1);
    QPointer<BaseTableViewController> guard(screen);
    RQTravelPlanDetailFiledsApp::requestTravelPlanDetailResponseBlock(
        screen, [guard, loaded = std::move(loaded)](bool success, const RQBillSingleAreaRef &area, const RQError &error) {
            if (!guard)
                return;
            if (!success) {
                RQProgressHUB::showWithText(error.domain());
                guard->setTableViewBackgroundViewWithLoadingState(9);
                return;
            }
            loaded(area);
        });
}

TripPlanFormRows::TripPlanFormRows(BaseViewController *screen, PlanReader read, PlanWriter write)
    : m_screen(screen), m_read(std::move(read)), m_write(std::move(write))
{
}

void TripPlanFormRows::edit(const std::function<void(ItineraryEntity &)> &change) const
{
    if (!alive())
        return;
    ItineraryEntity plan = m_read();
    change(plan);
    m_write(plan);
}

qsizetype TripPlanFormRows::fieldCount() const
{
    if (!alive())
        return 0;
    const ItineraryEntity plan = m_read();
    return plan.billSingleArea ? plan.billSingleArea->areaArray().size() : 0;
}

RQColumnInfoRef TripPlanFormRows::fieldAt(qsizetype index) const
{
    if (!alive() || index < 0)
        return nullptr;
    const ItineraryEntity plan = m_read();
    return plan.billSingleArea ? plan.billSingleArea->columnInfoAtIndex(index) : nullptr;
}

bool TripPlanFormRows::isChoiceField(qsizetype index) const
{
    const RQColumnInfoRef field = fieldAt(index);
    return field && field->billShowType == RQColumnInfo::ShowTypeSelected;
}

BaseTableViewCell *TripPlanFormRows::cellForField(qsizetype index, const QString &objectName) const
{
    const RQColumnInfoRef field = fieldAt(index);
    BaseTableViewCell *made = nullptr;
    switch (field ? field->billShowType : quint32(RQColumnInfo::ShowTypeRowHead)) {
    case RQColumnInfo::ShowTypeText:
    case RQColumnInfo::ShowTypeAmount: {
        auto *cell = new RQBillTailTextFieldCell();
        cell->setFillLength(qint64(field->fillContentLength));
        cell->setLeftContent(field->fieldName);
        cell->setTailContent(field->showContent());
        cell->setShowDecimalPad(field->billShowType == RQColumnInfo::ShowTypeAmount);
        // The scan button exists only once a scan is offered; trip forms offer none.
        if (QPushButton *scan = cell->scanButton())
            scan->setVisible(field->dbColumn == QLatin1String("detail_invoicecode"));
        if (!field->placeholder.isEmpty())
            cell->tailTextFiled()->setPlaceholderText(field->placeholder);
        const TripPlanFormRows rows = *this;
        cell->setChangeText([rows, index](RQBillTailTextFieldCell *, const QString &text) {
            rows.edit([index, &text](ItineraryEntity &plan) { applyTypedText(plan, index, text); });
        });
        made = cell;
        break;
    }
    case RQColumnInfo::ShowTypeSelected: {
        auto *cell = new RQBillLabelImageViewCell();
        cell->setLeftContent(field->fieldName);
        cell->setRightContent(field->showContent(), field->placeholder);
        made = cell;
        break;
    }
    case RQColumnInfo::ShowTypeReadOnly: {
        auto *cell = new RQBillTailLabelCell();
        cell->headLabel()->setText(field->fieldName);
        cell->tailLabel()->setText(field->showContent());
        made = cell;
        break;
    }
    default:
        made = new BaseTableViewCell();
        break;
    }
    made->setObjectName(objectName);
    return made;
}

bool TripPlanFormRows::isShownAsChoice(const RQColumnInfo &field)
{
    return field.billShowType != RQColumnInfo::ShowTypeText && field.billShowType != RQColumnInfo::ShowTypeAmount;
}

void TripPlanFormRows::presentField(RQCommonCell *cell, const RQColumnInfo &field)
{
    const bool typed = !isShownAsChoice(field);
    cell->setCellType(typed ? RQCommonCell::CellTypeTextInput : RQCommonCell::CellTypeChoice);
    cell->setLeftContent(field.fieldName);
    if (typed) {
        cell->textFieldPlaceholder(field.placeholder);
        if (field.billShowType == RQColumnInfo::ShowTypeAmount)
            cell->textField()->setKeyboardType(RQTextField::KeyboardTypeDecimalPad);
    } else {
        cell->setRightPlaceholder(field.placeholder.isEmpty() ? QStringLiteral("请选择") : field.placeholder);
    }
    cell->setContent(field.showContent());
}

void TripPlanFormRows::typeText(qsizetype index, const QString &text) const
{
    edit([index, &text](ItineraryEntity &plan) { applyTypedText(plan, index, text); });
}

double TripPlanFormRows::heightForField(qsizetype index) const
{
    const RQColumnInfoRef field = fieldAt(index);
    return field ? RQReceiptCellHeight::cellHeightWithInfo(*field) : 44;
}

bool TripPlanFormRows::openFieldLookup(qsizetype index, const QString &reqDeptId, Done done, LookupFields fields) const
{
    const RQColumnInfoRef field = fieldAt(index);
    const bool opens = field && (fields == LookupFields::Selected ? isChoiceField(index) : isShownAsChoice(*field));
    if (!opens || !m_screen->navigationController())
        return false;
    const ItineraryEntity plan = m_read();
    RQColumnInfo asked = *plan.billSingleArea->columnInfoAtIndex(index);
    // The lookup offers what the form's other values and the applicant's department allow.
    plan.billSingleArea->updateParameterAtColumnInfo(asked);
    asked.reqDeptId = reqDeptId;
    auto *lookup = new RQSearchOtherViewController(asked);
    lookup->setTitle(asked.fieldName);
    const TripPlanFormRows rows = *this;
    lookup->setBlock([rows, index, done = std::move(done)](const RQSearchFieldOther &value) {
        if (!rows.alive())
            return;
        rows.edit([index, &value](ItineraryEntity &edited) { applyChoice(edited, index, value); });
        if (done)
            done();
    });
    m_screen->navigationController()->pushViewController(lookup, true);
    return true;
}

void TripPlanFormRows::chooseApplicant(PersonBlock chosen) const
{
    if (!alive() || !m_screen->navigationController())
        return;
    const TripPlanFormRows rows = *this;
    RQScreenRegistry::pushScreen(m_screen->navigationController(), RQDelegatePersonController::kScreenName,
                                 {{QStringLiteral("queryType"), quint64(2)}}, [rows, chosen = std::move(chosen)](const QVariant &result) {
                                     const std::optional<RQQueryDelegatePerson> person =
                                         BaseEntity::dataWithJsonDictonary<RQQueryDelegatePerson>(result.toMap());
                                     if (!person || !rows.alive())
                                         return;
                                     rows.edit([&person](ItineraryEntity &plan) { applyApplicant(plan, *person); });
                                     if (chosen)
                                         chosen(*person);
                                 });
}

void TripPlanFormRows::chooseDepartment(QList<DepartmentInfo> &departments, Done done) const
{
    if (!alive() || !m_screen->navigationController())
        return;
    const TripPlanFormRows rows = *this;
    // The list is the screen's own: it lives while the rows' screen does.
    QList<DepartmentInfo> *offered = &departments;
    RQScreenRegistry::pushScreen(m_screen->navigationController(), RQDepartmentViewController::kScreenName,
                                 RQDepartmentViewController::argumentsWithDeparmentInfoArray(
                                     departments, [rows, offered, done = std::move(done)](const DepartmentInfo &department, qsizetype row) {
                                         if (!rows.alive())
                                             return;
                                         RQDepartmentViewController::writeChoiceInto(*offered, department, row);
                                         rows.edit([&department](ItineraryEntity &plan) { applyDepartment(plan, department); });
                                         if (done)
                                             done();
                                     }));
}

void TripPlanFormRows::chooseBudgetDepartment(Done done) const
{
    if (!alive() || !m_screen->navigationController())
        return;
    const ItineraryEntity plan = m_read();
    const TripPlanFormRows rows = *this;
    RQScreenRegistry::pushScreen(m_screen->navigationController(), RQDimDepartmentViewController::kScreenName,
                                 {{QStringLiteral("billprefix"), QStringLiteral("A")},
                                  {QStringLiteral("userid"), plan.reqUserId},
                                  {QStringLiteral("deptid"), plan.deptid}},
                                 [rows, done = std::move(done)](const QVariant &result) {
                                     const std::optional<DimBudgetMemberData> department =
                                         BaseEntity::dataWithJsonDictonary<DimBudgetMemberData>(result.toMap());
                                     if (!department || !rows.alive())
                                         return;
                                     rows.edit([&department](ItineraryEntity &edited) { edited.updateDimDeptid(department->ID, department->name); });
                                     if (done)
                                         done();
                                 });
}

void TripPlanFormRows::applyApplicant(ItineraryEntity &plan, const RQQueryDelegatePerson &person)
{
    plan.reqUser = person.name;
    plan.reqUserId = person.ID;
    plan.deptid = person.deptId;
    plan.deptname = person.deptName;
    plan.updateDimDeptid(QString(), QString());
}

void TripPlanFormRows::applyDepartment(ItineraryEntity &plan, const DepartmentInfo &department)
{
    plan.updateDimDeptid(QString(), QString());
    plan.updateDepartment(department);
}

void TripPlanFormRows::applyTypedText(ItineraryEntity &plan, qsizetype index, const QString &text)
{
    const RQColumnInfoRef field = plan.billSingleArea ? plan.billSingleArea->columnInfoAtIndex(index) : nullptr;
    if (field)
        plan.billSingleArea->updateAreaDataWithInfo(*field, text);
}

void TripPlanFormRows::applyChoice(ItineraryEntity &plan, qsizetype index, const RQSearchFieldOther &value)
{
    const RQColumnInfoRef field = plan.billSingleArea ? plan.billSingleArea->columnInfoAtIndex(index) : nullptr;
    if (field)
        plan.billSingleArea->updateTripDetailAreaWithInfo(*field, value);
}
