#pragma once

#include "DemoDesk.h"

// The demo back end's approval lists, workflow actions and delegation over the ledger's bills.
class DemoWorkflowDesk : public DemoDesk
{
public:
    bool handles(const QString &action) const override;
    QJsonObject answer(const DemoDeskCall &call) override;
};
