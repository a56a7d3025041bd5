#pragma once

// Told by the personal settings page after a new photo was stored.
class RQPersonSettingVCDelegate
{
public:
    virtual ~RQPersonSettingVCDelegate() = default;
    virtual void upLoadHeadImageSuccess() = 0;
};
