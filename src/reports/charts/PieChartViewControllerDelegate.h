#pragma once

#include "MultipleOptionsResult.h"

#include <QString>

// What a pie screen tells and asks the analysis screen that holds it.
class PieChartViewControllerDelegate
{
public:
    virtual ~PieChartViewControllerDelegate() = default;
    virtual void leftTimeSelectButtonPressed() = 0;
    virtual void rightTimeSelectButtonPressed() = 0;
    virtual void middleTimeSelectButtonPressed() = 0;
    // A composition row was tapped: its subject id (ids joined by "," for "其它") and name.
    virtual void pieChartDidSelectSubjectId(const QString &subjectId, const QString &contentTitle) = 0;
    // A new department choice (the pie itself reports its choices with pieChartDidSelect).
    virtual void pieChartDidSelectDeptIds(const MultipleOptionsResult &result) = 0;
    // A new organisation ("ORG") or department ("DEP") choice.
    virtual void pieChartDidSelect(const MultipleOptionsResult &result, const QString &type) = 0;
    // Whether the actual amounts are on show (the top tab is not 0), and the top tab.
    virtual bool detailCanSelect() const = 0;
    virtual qint64 parentTopSelectIndex() const = 0;
    // The unit of the figures on show; the analysis screen has none to give.
    virtual QString unitForCurrentSelect() const { return QString(); }
};
