#include "AlertAction.h"

AlertAction::AlertAction(QObject *parent) : QObject(parent) {}

AlertAction *AlertAction::actionWithTitle(const QString &title, qint64 style, Handler handler)
{
    auto *action = new AlertAction();
    action->setTitle(title);
    action->setStyle(style);
    action->setHandler(std::move(handler));
    return action;
}

#include "moc_AlertAction.cpp"
