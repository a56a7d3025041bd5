#pragma once

#include "DemoDesk.h"

// The demo back end's bill templates, drafts, submission and attachments.
class DemoBillDesk : public DemoDesk
{
public:
    bool handles(const QString &action) const override;
    QJsonObject answer(const DemoDeskCall &call) override;
};
