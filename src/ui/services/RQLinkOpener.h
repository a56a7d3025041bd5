#pragma once

#include <QString>
#include <QUrl>
#include <functional>

// The one road by which links and downloads leave the application for the desktop's browser.
// Only http and https addresses with a host go out; anything else (files, scripts, other
// schemes) is refused. Tests replace the system's opener to record the calls.
class RQLinkOpener
{
public:
    using Handler = std::function<bool(const QUrl &url)>;

    // The address when the text is an openable http or https address, else an invalid one.
    static QUrl openableURL(const QString &text);
    // Opens the address; false when it is refused or the desktop could not open it.
    static bool openURL(const QString &text);
    // Replaces how addresses reach the desktop (an empty handler restores QDesktopServices).
    static void setHandler(Handler handler);
};
