#pragma once

#include <QString>

// Told of the reason the user confirmed, or that they cancelled; both are optional.
class RQCustomAlertViewDelegate
{
public:
    virtual ~RQCustomAlertViewDelegate() = default;
    virtual void customAlertViewDidFillInText(const QString &text, qint64 selectButtonIndex, qint64 type) {}
    virtual void customAlertViewDidSelectCancelButtonWithType(qint64 type) {}
};
