#pragma once

#include "BaseViewController.h"
#include "ItineraryEntity.h"
#include "RQQueryDelegatePerson.h"

#include <functional>
#include <QList>
#include <QPointer>
#include <QString>

class BaseTableViewCell;
class BaseTableViewController;
class DepartmentInfo;
class RQCommonCell;
class RQSearchFieldOther;

// The rows a booking confirmation shows for a trip plan it is starting: the trip form's own
// fields (their cells, typed values and lookups) and the applicant, department and budget
// department choosers with what each choice changes in the plan. The flight, train, hotel and
// car confirmations all go through here; each keeps its plan its own way and lends a reader and
// a writer of it.
class TripPlanFormRows
{
public:
    using PlanReader = std::function<ItineraryEntity()>;
    using PlanWriter = std::function<void(const ItineraryEntity &plan)>;
    using Done = std::function<void()>;
    using PersonBlock = std::function<void(const RQQueryDelegatePerson &person)>;

    // Loads the trip form of a new plan under the list's loading state; a failure shows its text
    // and the failed state, and `loaded` runs only with the form.
    static void loadTripForm(BaseTableViewController *screen, std::function<void(const RQBillSingleAreaRef &area)> loaded);

    TripPlanFormRows() = default;
    TripPlanFormRows(BaseViewController *screen, PlanReader read, PlanWriter write);

    // The plan's form fields in the form's order; none without a form.
    qsizetype fieldCount() const;
    RQColumnInfoRef fieldAt(qsizetype index) const;
    bool isChoiceField(qsizetype index) const;

    // The row of field `index` by its display kind: a typed text (plain, or decimal on the
    // number pad), a choice with an arrow, a read-only value, else an empty row. What is typed
    // goes into the plan at once.
    BaseTableViewCell *cellForField(qsizetype index, const QString &objectName) const;
    double heightForField(qsizetype index) const;
    // A typed form row (kind 5) showing the field as the confirmation's other rows show theirs: a
    // typed text for text and amount fields, else a choice with an arrow. What is typed reaches the
    // row's delegate; typeText puts it into the plan.
    static void presentField(RQCommonCell *cell, const RQColumnInfo &field);
    void typeText(qsizetype index, const QString &text) const;

    // Which fields open a lookup: the select fields (kind 1) only, or every field a typed form row
    // draws as a choice (all but text and amount, as presentField does).
    enum class LookupFields { Selected, ShownAsChoice };
    static bool isShownAsChoice(const RQColumnInfo &field);

    // Opens the lookup of a choice field with the values of the applicant's department; the
    // value picked is stored in the plan, then `done` runs. False, with nothing opened, for any
    // other field.
    bool openFieldLookup(qsizetype index, const QString &reqDeptId, Done done,
                         LookupFields fields = LookupFields::Selected) const;

    // The acting-for picker of bookings: the person picked becomes the plan's applicant (see
    // applyApplicant), then `chosen` gets the person.
    void chooseApplicant(PersonBlock chosen) const;
    // The applicant's departments (the screen's own list, which must outlive the chooser); the one
    // picked becomes the plan's (see applyDepartment) and its record in the list takes the
    // user's company.
    void chooseDepartment(QList<DepartmentInfo> &departments, Done done) const;
    // The budget departments of the plan's applicant and department.
    void chooseBudgetDepartment(Done done) const;

    // The plan takes the person's name, id, department id and department name; the budget
    // department, which belonged to the former applicant, is cleared.
    static void applyApplicant(ItineraryEntity &plan, const RQQueryDelegatePerson &person);
    // The budget department is cleared before the department is taken.
    static void applyDepartment(ItineraryEntity &plan, const DepartmentInfo &department);
    static void applyTypedText(ItineraryEntity &plan, qsizetype index, const QString &text);
    static void applyChoice(ItineraryEntity &plan, qsizetype index, const RQSearchFieldOther &value);

private:
    bool alive() const { return m_screen && m_read && m_write; }
    void edit(const std::function<void(ItineraryEntity &)> &change) const;

    QPointer<BaseViewController> m_screen;
    PlanReader m_read;
    PlanWriter m_write;
};
