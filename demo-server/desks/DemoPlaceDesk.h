#pragma once

#include "DemoDesk.h"

// The demo back end's city lists for the pickers.
class DemoPlaceDesk : public DemoDesk
{
public:
    bool handles(const QString &action) const override;
    QJsonObject answer(const DemoDeskCall &call) override;
};
