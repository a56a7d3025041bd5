#include "RQHUDPrompt.h"

#include <QDebug>

namespace {
RQHUDPrompt::Handlers &promptHandlers()
{
    static RQHUDPrompt::Handlers handlers;
    return handlers;
}

RQHUDPrompt::ReplyHandler &replyHandler()
{
    static RQHUDPrompt::ReplyHandler handler;
    return handler;
}
} // namespace

void RQHUDPrompt::install(Handlers handlers)
{
    promptHandlers() = std::move(handlers);
    replyHandler() = nullptr;
}

void RQHUDPrompt::installReply(ReplyHandler handler)
{
    replyHandler() = std::move(handler);
}

void RQHUDPrompt::showText(const QString &text)
{
    if (promptHandlers().showText)
        promptHandlers().showText(text);
    else
        qInfo().noquote() << "prompt:" << text;
}

void RQHUDPrompt::showReplyText(bool success, const QString &text)
{
    if (replyHandler())
        replyHandler()(success, text);
    else
        showText(text);
}

void RQHUDPrompt::showLoading(const QString &text)
{
    if (promptHandlers().showLoading)
        promptHandlers().showLoading(text);
    else
        qInfo().noquote() << "prompt (loading):" << text;
}

void RQHUDPrompt::dismiss()
{
    if (promptHandlers().dismiss)
        promptHandlers().dismiss();
}
