#pragma once

#include <QString>

// The lock settings in the screen registry: "密码管理" opens RQPwdManagerController.
class RQLockScreens
{
public:
    static inline const QString kPasswordManager = QStringLiteral("RQPwdManagerController");

    static void registerScreens();
};
