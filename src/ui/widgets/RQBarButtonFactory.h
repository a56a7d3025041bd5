#pragma once

#include <QString>
#include <functional>

class QObject;
class RQBaseButton;

// The buttons that navigation bar items show: image pairs for back, save and login, and text
// buttons sized to their title. Each calls the action (in the target's context) when tapped;
// the screen wraps it in a bar item (RQBarButtonItem::itemWithCustomView).
class RQBarButtonFactory
{
public:
    using Action = std::function<void()>;

    // Framed as the normal image; highlighted and selected backgrounds only when named.
    static RQBaseButton *barButtonWithTarget(QObject *target, Action action, const QString &normalImageName,
                                             const QString &highlightImageName, const QString &selectedImageName);
    static RQBaseButton *backBarButton(QObject *target, Action action);
    static RQBaseButton *saveBarButton(QObject *target, Action action);
    static RQBaseButton *loginInBarButton(QObject *target, Action action);
    // The log-out item is not shown: nothing is made.
    static RQBaseButton *loginOutBarButton(QObject *target, Action action);
    // A white title in the system font 15.
    static RQBaseButton *barButtonWhiteTextWithTarget(QObject *target, Action action, const QString &title);
    // The palette button of style 0 with the title.
    static RQBaseButton *barButtonTextWithTarget(QObject *target, Action action, const QString &title);
    // The given button, sized for its title and image, calling the action.
    static RQBaseButton *barButtonWithTarget(QObject *target, Action action, RQBaseButton *button);
    // Width 1.2 x the title (plus two blanks) + image width x image height / (1.5 x title
    // height); height 1.5 x the title height.
    static void sizeTextBarButton(RQBaseButton *button);
};
