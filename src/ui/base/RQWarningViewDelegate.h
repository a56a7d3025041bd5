#pragma once

class RQWarningView;

// Told when the user asks a list-state view to try again.
class RQWarningViewDelegate
{
public:
    virtual ~RQWarningViewDelegate() = default;
    virtual void reloadDataWithWaringView(RQWarningView *view) {}
};
