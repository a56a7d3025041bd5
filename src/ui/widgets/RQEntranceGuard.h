#pragma once

#include "RQError.h"

#include <QString>
#include <functional>
#include <optional>

class QObject;

// The guarded push of booking screens: a screen of a booking kind (1 flight, 2 hotel, 4 car,
// 8 train) is opened only when the signed-in user holds that booking permission; otherwise the
// permission message is shown and nothing is pushed. The booking screens, the permission checks
// and the message display live in higher layers, which install themselves here at launch.
class RQEntranceGuard
{
public:
    using KindOfScreen = std::function<int(QObject *screen)>;
    using PermissionCheck = std::function<std::optional<RQError>(int kind)>;
    using ShowText = std::function<void(const QString &text)>;
    using Push = std::function<void(QObject *screen, bool animated)>;

    // The booking kind of a screen; without a classifier every screen is of no kind (-1).
    static void setKindOfScreen(KindOfScreen classifier);
    // The permission check of a kind: an error, or nothing when the kind may be opened.
    static void setPermissionCheck(PermissionCheck check);
    // How the refusal message is shown (the progress HUD's text).
    static void setShowText(ShowText show);

    static int kindOfScreen(QObject *screen);
    // Pushes the screen with the push function unless the permission check answers an error of
    // code 2, whose message (its domain) is shown instead. True when the screen was pushed.
    static bool pushEntrancePermissionVC(QObject *screen, bool animated, const Push &push);
};
