#pragma once

#include "DemoDesk.h"

#include <QJsonArray>
#include <QJsonObject>

// The demo back end's field lookups, bill types, payees, contracts, options, subjects, budgets and bank accounts.
class DemoLookupDesk : public DemoDesk
{
public:
    bool handles(const QString &action) const override;
    QJsonObject answer(const DemoDeskCall &call) override;

    // Rows [start, start + size) of a list as {"total", "data"}; a page below 1 reads as 1.
    static QJsonObject lookupPage(const QJsonArray &rows, int pageNum, int pageSize);

private:
    QJsonObject searchFieldData(const DemoDeskCall &call) const;
    QJsonObject payeeList(const DemoDeskCall &call) const;
    QJsonObject billDetailList(const DemoDeskCall &call) const;
    QJsonObject billTypes(const DemoDeskCall &call) const;
    QJsonObject billTypesOfClassify(const DemoDeskCall &call) const;
    QJsonObject contractDetail(const DemoDeskCall &call) const;
    QJsonObject chooserAnswer(const DemoDeskCall &call) const;
};
