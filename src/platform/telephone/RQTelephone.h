#pragma once

#include <QString>
#include <QUrl>
#include <functional>

// Dialling on a desktop: a number is reduced to digits (and one leading "+") before it becomes a
// "tel:" address, and it only leaves the application when some program handles "tel:". Tests
// replace the dialler to record the number instead.
class RQTelephone
{
public:
    using Dialler = std::function<bool(const QString &number)>;
    using HandlerCheck = std::function<bool()>;

    // Digits of the text, with a "+" kept only where it leads; empty when no digit is left.
    static QString dialableNumber(const QString &text);
    // "tel:" and the dialable number; invalid when nothing can be dialled.
    static QUrl telURL(const QString &text);
    // Whether a dialler is installed (a test's, or a desktop program for "tel:").
    static bool canDial();
    // Dials the dialable number of the text; false when there is nothing to dial or no dialler.
    static bool dial(const QString &text);

    // Replaces the dialler (empty restores the desktop's); a replaced dialler counts as present.
    static void setDialler(Dialler dialler);
    // Replaces the check for a desktop "tel:" handler (empty restores the real one).
    static void setHandlerCheck(HandlerCheck check);

private:
    static bool desktopHandlesTel();
};
