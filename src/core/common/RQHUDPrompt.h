#pragma once

#include <QString>
#include <functional>

// How code below the screens tells the user something: a short text, a blocking loading text,
// or nothing any more. The application puts the progress HUD behind it at start; until then
// the texts only reach the log.
class RQHUDPrompt
{
public:
    struct Handlers
    {
        std::function<void(const QString &text)> showText;
        std::function<void(const QString &text)> showLoading;
        std::function<void()> dismiss;
    };

    static void install(Handlers handlers);

    static void showText(const QString &text);
    static void showLoading(const QString &text);
    static void dismiss();
};
