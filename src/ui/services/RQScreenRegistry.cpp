#include "RQScreenRegistry.h"

#include "BaseNavigationController.h"
#include "RQProgressHUB.h"
#include "BaseViewController.h"

#include <QLoggingCategory>
#include <algorithm>
#include <QObject>

Q_LOGGING_CATEGORY(lcScreenArguments, "tvx.screens.arguments")

namespace {

bool isScreenArgumentNumber(QMetaType type)
{
    if (type.flags().testFlag(QMetaType::IsEnumeration))
        return true;
    switch (type.id()) {
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
    case QMetaType::Double:
    case QMetaType::Float:
        return true;
    default:
        return false;
    }
}

// Whether the screen reads the value as it is given: the same type, a number for a number,
// or the other form of a list or a map that the screen's toList()/toMap() reads the same.
bool screenArgumentAgrees(const QVariant &value, QMetaType declared)
{
    const QMetaType given = value.metaType();
    if (declared.id() == QMetaType::QVariant || given == declared)
        return true;
    if (isScreenArgumentNumber(given) && isScreenArgumentNumber(declared))
        return true;
    if (declared.id() == QMetaType::QVariantList)
        return given.id() == QMetaType::QStringList;
    if (declared.id() == QMetaType::QVariantMap)
        return given.id() == QMetaType::QVariantHash;
    return false;
}

} // namespace

QHash<QString, RQScreenRegistry::Registration> &RQScreenRegistry::factories()
{
    static QHash<QString, Registration> table;
    return table;
}

void RQScreenRegistry::registerScreen(const QString &name, Arguments arguments, Factory factory)
{
    if (!factory) {
        unregisterScreen(name);
        return;
    }
    factories().insert(name, Registration{std::move(arguments), std::move(factory)});
}

RQScreenRegistry::Arguments RQScreenRegistry::declaredArguments(const QString &name)
{
    return factories().value(name).arguments;
}

QStringList RQScreenRegistry::argumentProblems(const QString &name, const QVariantMap &arguments)
{
    QStringList problems;
    const auto it = factories().constFind(name);
    if (it == factories().constEnd())
        return problems;
    const Arguments &declared = it.value().arguments;
    for (auto given = arguments.constBegin(); given != arguments.constEnd(); ++given) {
        const auto match = std::find_if(declared.cbegin(), declared.cend(),
                                        [&](const Argument &argument) { return argument.name == given.key(); });
        if (match == declared.cend()) {
            problems << QStringLiteral("%1 does not read the argument \"%2\"").arg(name, given.key());
        } else if (given.value().isValid() && !screenArgumentAgrees(given.value(), match->type)) {
            problems << QStringLiteral("%1 reads the argument \"%2\" as %3, given %4")
                            .arg(name, given.key(), QString::fromLatin1(match->type.name()),
                                 QString::fromLatin1(given.value().metaType().name()));
        }
    }
    for (const Argument &argument : declared) {
        if (argument.need == Required && !arguments.value(argument.name).isValid())
            problems << QStringLiteral("%1 needs the argument \"%2\"").arg(name, argument.name);
    }
    return problems;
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
    for (const QString &problem : argumentProblems(name, arguments))
        qCCritical(lcScreenArguments).noquote() << problem;
    // A copy: the factory may register screens itself.
    const Factory factory = it.value().factory;
    BaseViewController *screen = factory(arguments);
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
