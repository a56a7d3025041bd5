#include "RQScreenRegistry.h"

#include "BaseNavigationController.h"
#include "RQProgressHUB.h"
#include "BaseViewController.h"

#include <QObject>

QHash<QString, RQScreenRegistry::Factory> &RQScreenRegistry::factories()
{
    static QHash<QString, Factory> table;
    return table;
}

void RQScreenRegistry::registerScreen(const QString &name, Factory factory)
{
    if (!factory) {
        unregisterScreen(name);
        return;
    }
    factories().insert(name, std::move(factory));
}

void RQScreenRegistry::unregisterScreen(const QString &name)
{
    factories().remove(name);
}

bool RQScreenRegistry::hasScreen(const QString &name)
{
    return factories().contains(name);
}

QHash<const QObject *, RQScreenRegistry::ResultHandler> &RQScreenRegistry::resultHandlers()
{
    static QHash<const QObject *, ResultHandler> table;
    return table;
}

BaseViewController *RQScreenRegistry::makeScreen(const QString &name, const QVariantMap &arguments,
                                                 ResultHandler onResult)
{
    const auto it = factories().constFind(name);
    if (it == factories().constEnd())
        return nullptr;
    BaseViewController *screen = it.value()(arguments);
    if (screen && onResult) {
        const QObject *key = screen;
        resultHandlers().insert(key, std::move(onResult));
        QObject::connect(screen, &QObject::destroyed, [key] { resultHandlers().remove(key); });
    }
    return screen;
}

void RQScreenRegistry::handBack(const QObject *screen, const QVariant &result)
{
    const auto it = resultHandlers().constFind(screen);
    if (it == resultHandlers().constEnd())
        return;
    // A copy: the handler may close the screen, which removes the entry.
    const ResultHandler handler = it.value();
    handler(result);
}

bool RQScreenRegistry::expectsResult(const QObject *screen)
{
    return resultHandlers().contains(screen);
}

bool RQScreenRegistry::pushScreen(BaseNavigationController *navigation, const QString &name, const QVariantMap &arguments,
                                  ResultHandler onResult)
{
    if (!navigation)
        return false;
    BaseViewController *screen = makeScreen(name, arguments, std::move(onResult));
    if (!screen) {
        RQProgressHUB::showWithText(kUnavailableText);
        return false;
    }
    navigation->pushViewController(screen, true);
    return true;
}

void RQScreenRegistry::clear()
{
    factories().clear();
}
