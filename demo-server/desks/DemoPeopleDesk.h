#pragma once

#include "DemoDesk.h"

// The demo back end's travellers, their documents, departments, nationalities and international contacts of the demo company.
class DemoPeopleDesk : public DemoDesk
{
public:
    bool handles(const QString &action) const override;
    QJsonObject answer(const DemoDeskCall &call) override;
};
