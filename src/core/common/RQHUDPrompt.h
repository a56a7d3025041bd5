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
    using ReplyHandler = std::function<void(bool success, const QString &text)>;

    // Replaces every handler and clears the reply handler.
    static void install(Handlers handlers);
    // A request's outcome text: the success look after a success; without it, showText.
    static void installReply(ReplyHandler handler);

    static void showText(const QString &text);
    static void showReplyText(bool success, const QString &text);
    static void showLoading(const QString &text);
    static void dismiss();
};
