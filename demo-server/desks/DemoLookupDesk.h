#pragma once

#include "DemoDesk.h"

// The demo back end's field lookups, bill types, payees, contracts, options, subjects, budgets and bank accounts.
class DemoLookupDesk : public DemoDesk
{
public:
    bool handles(const QString &action) const override;
    QJsonObject answer(const DemoDeskCall &call) override;
};
