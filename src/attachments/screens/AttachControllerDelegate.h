#pragma once

// The bill screen that opened the full image screen hears that the user left it, so it shows
// the images again.
class AttachControllerDelegate
{
public:
    virtual ~AttachControllerDelegate() = default;
    virtual void attachHadBeenEdit() = 0;
};
