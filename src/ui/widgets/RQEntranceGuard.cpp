/*
 * Decides through installed callbacks whether a screen may be opened: the classifier turns the
 * screen into a kind, and the check turns that kind into an error or nothing before the push runs.
 */
#include "RQEntranceGuard.h"

namespace {

struct Hooks
{
    RQEntranceGuard::KindOfScreen kind;
    RQEntranceGuard::PermissionCheck check;
    RQEntranceGuard::ShowText show;
};

Hooks &hooks()
{
    static Hooks h;
    return h;
}

} // namespace

void RQEntranceGuard::setKindOfScreen(KindOfScreen classifier) { hooks().kind = std::move(classifier); }
void RQEntranceGuard::setPermissionCheck(PermissionCheck check) { hooks().check = std::move(check); }
void RQEntranceGuard::setShowText(ShowText show) { hooks().show = std::move(show); }

int RQEntranceGuard::kindOfScreen(QObject *screen)
{
    return hooks().kind ? hooks().kind(screen) : -1;
}

bool RQEntranceGuard::pushEntrancePermissionVC(QObject *screen, bool animated, const Push &push)
{
    const int kind = kindOfScreen(screen);
    // With no check installed nothing is refused, and an error with another code does not stop the
    // push.
    const std::optional<RQError> error = hooks().check ? hooks().check(kind) : std::nullopt;
    if (error && error->code() == 2) {
        if (hooks().show)
            hooks().show(error->domain());
        return false;
    }
    if (push)
        push(screen, animated);
    return true;
}
