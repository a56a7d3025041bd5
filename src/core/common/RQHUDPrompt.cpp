#include "RQHUDPrompt.h"

#include <QDebug>

namespace {
RQHUDPrompt::Handlers &promptHandlers()
{
    static RQHUDPrompt::Handlers handlers;
    return handlers;
}
} // namespace

void RQHUDPrompt::install(Handlers handlers)
{
    promptHandlers() = std::move(handlers);
}

void RQHUDPrompt::showText(const QString &text)
{
    if (promptHandlers().showText)
        promptHandlers().showText(text);
    else
        qInfo().noquote() << "prompt:" << text;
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
