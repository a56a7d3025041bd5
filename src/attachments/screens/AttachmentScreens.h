#pragma once

// Puts the attachment screens of this build into the screen registry.
class AttachmentScreens
{
public:
    static void registerScreens();
};
