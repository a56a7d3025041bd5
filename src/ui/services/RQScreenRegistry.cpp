#include "RQScreenRegistry.h"

#include "BaseNavigationController.h"
#include "RQProgressHUB.h"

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

BaseViewController *RQScreenRegistry::makeScreen(const QString &name, const QVariantMap &arguments)
{
    const auto it = factories().constFind(name);
    if (it == factories().constEnd())
        return nullptr;
    return it.value()(arguments);
}

bool RQScreenRegistry::pushScreen(BaseNavigationController *navigation, const QString &name, const QVariantMap &arguments)
{
    if (!navigation)
        return false;
    BaseViewController *screen = makeScreen(name, arguments);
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
