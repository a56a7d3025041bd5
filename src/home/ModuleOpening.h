#pragma once

#include "ModuleInformation.h"

#include <QString>
#include <QVariantMap>
#include <functional>

class BaseViewController;

// What a tap on a module does, on the home grid and on module management: the login-first
// step, the statistics event, the module's screen on top of the navigation stack and the
// module in the history of opened modules.
class ModuleOpening
{
public:
    enum Column { HomeGrid, ModuleManagement };

    // The screen a module type opens and the event it logs.
    struct Target
    {
        QString screenName;     // empty: no screen
        QVariantMap arguments;
        QString eventId;        // empty: no event
        QString eventLabel;
        bool recordsHistory = true;
    };

    static Target targetOfModuleType(qint64 type, Column column);

    // Signed in: the block at once with the stack; signed out: the login screen first and
    // the block after a login with the stack without it. The block's screen is appended to the
    // stack, animated; with none, nothing is pushed (and the login screen closes).
    using ScreenMaker = std::function<BaseViewController *()>;
    static void pushAfterLogin(BaseViewController *screen, ScreenMaker makeScreen);
    // The same for a screen of the registry; a screen not in this build says so in the HUD,
    // after the login like any other.
    static void pushAfterLogin(BaseViewController *screen, const QString &screenName,
                               const QVariantMap &arguments = QVariantMap());
    // The same with arguments worked out after the login, for those that are the user's own.
    using ArgumentsMaker = std::function<QVariantMap()>;
    static void pushAfterLogin(BaseViewController *screen, const QString &screenName, ArgumentsMaker makeArguments);

    // Opens the module from the screen.
    static void openModule(BaseViewController *screen, const ModuleInformation &module, Column column);
};
