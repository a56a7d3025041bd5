#pragma once

#include "DemoDesk.h"

// The demo back end's the signed-in employee's own profile: personal data, phone and e-mail changes, feedback and the corporation's card.
class DemoProfileDesk : public DemoDesk
{
public:
    bool handles(const QString &action) const override;
    QJsonObject answer(const DemoDeskCall &call) override;
};
