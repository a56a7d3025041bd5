#pragma once

// The password change and recovery screens in the screen registry ("修改密码", "忘记密码").
class RQPasswordScreens
{
public:
    static void registerScreens();
};
