/*
 * Keeps a table of screen factories by name and turns a name with arguments into a screen. Lookups
 * go through registrationOf, which runs the put-off registrars when the name is unknown.
 * makeScreen checks the arguments against the declared list, logs what disagrees and calls the
 * factory regardless; pushScreen then puts the screen on a navigation stack. A second table, keyed
 * by the screen's address, holds the result handlers that handBack calls, and an entry lasts until
 * its screen is destroyed.
 */
#include "RQScreenRegistry.h"

#include "BaseNavigationController.h"
#include "RQProgressHUB.h"
#include "RQSharedScreenArguments.h"
#include "BaseViewController.h"

#include <QLoggingCategory>
#include <QObject>
#include <algorithm>
#include <optional>
#include <utility>

Q_LOGGING_CATEGORY(lcScreenArguments, "tvx.screens.arguments")
Q_LOGGING_CATEGORY(lcScreenNames, "tvx.screens.names")

namespace {

bool isScreenArgumentNumber(QMetaType type)
{
    // Enumerations get their type ids at run time, so the switch below cannot list them; the flag
    // catches them.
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
    // The exchange works one way only: a declared list accepts a string list, but a declared
    // string list given a variant list falls through to false. The same holds for a map and a
    // hash.
    if (declared.id() == QMetaType::QVariantList)
        return given.id() == QMetaType::QStringList;
    if (declared.id() == QMetaType::QVariantMap)
        return given.id() == QMetaType::QVariantHash;
    return false;
}

// Gives, for example, "billId" QString (needed) for a required argument and the same without the
// last word for an optional one.
QString describeArgument(const RQScreenRegistry::Argument &argument)
{
    return QStringLiteral("\"%1\" %2%3")
        .arg(argument.name, QString::fromLatin1(argument.type.name()),
             argument.need == RQScreenRegistry::Required ? QStringLiteral(" (needed)") : QString());
}

// The arguments in which two declarations differ, one line each (empty when they agree; the
// order does not count).
QStringList argumentDifferences(const RQScreenRegistry::Arguments &declared, const RQScreenRegistry::Arguments &given)
{
    QStringList differences;
    const auto find = [](const RQScreenRegistry::Arguments &list, const QString &name) {
        return std::find_if(list.cbegin(), list.cend(), [&](const RQScreenRegistry::Argument &argument) { return argument.name == name; });
    };
    // Two passes are needed: this one finds missing and changed arguments, the next finds extra
    // ones. With a and b declared as int, and a as QString and c as int given, the result is one
    // "has" line for a, one "lacks" for b and one "adds" for c.
    for (const RQScreenRegistry::Argument &argument : declared) {
        const auto match = find(given, argument.name);
        if (match == given.cend())
            differences << QStringLiteral("lacks ") + describeArgument(argument);
        else if (match->type != argument.type || match->need != argument.need)
            differences << QStringLiteral("has %1 for %2").arg(describeArgument(*match), describeArgument(argument));
    }
    for (const RQScreenRegistry::Argument &argument : given) {
        if (find(declared, argument.name) == declared.cend())
            differences << QStringLiteral("adds ") + describeArgument(argument);
    }
    return differences;
}

} // namespace

QHash<QString, RQScreenRegistry::Registration> &RQScreenRegistry::factories()
{
    static QHash<QString, Registration> table;
    return table;
}

QList<std::function<void()>> &RQScreenRegistry::pendingRegistrars()
{
    static QList<std::function<void()>> pending;
    return pending;
}

void RQScreenRegistry::registerLater(std::function<void()> registrar)
{
    if (registrar)
        pendingRegistrars().append(std::move(registrar));
}

void RQScreenRegistry::registerPending()
{
    // Taken first: a registrar may ask for a screen, which would run the list again.
    const QList<std::function<void()>> pending = std::exchange(pendingRegistrars(), {});
    // The shared list is already empty here, so a registrar put off during this loop waits for the
    // next run.
    for (const std::function<void()> &registrar : pending)
        registrar();
}

// The pointer leads into the hash and may dangle once a screen is registered or removed, so
// callers copy what they need before running foreign code.
const RQScreenRegistry::Registration *RQScreenRegistry::registrationOf(const QString &name)
{
    auto it = factories().constFind(name);
    // One unknown name runs the whole put-off list, since a registrar does not tell which names it
    // will register.
    if (it == factories().constEnd() && !pendingRegistrars().isEmpty()) {
        registerPending();
        it = factories().constFind(name);
    }
    return it == factories().constEnd() ? nullptr : &it.value();
}

void RQScreenRegistry::registerScreen(const QString &name, Arguments arguments, Factory factory)
{
    if (!factory) {
        unregisterScreen(name);
        return;
    }
    // The screen's arguments are its openers' contract: whatever is registered under a name
    // (the screen, or a stand-in for it) declares the same list.
    QStringList differences;
    // A shared list takes precedence over an earlier registration. The first registration of a
    // name that is not shared has nothing to be compared with. The table is read directly, so
    // registering does not set off the put-off registrars.
    if (const std::optional<Arguments> shared = RQSharedScreenArguments::of(name))
        differences = argumentDifferences(*shared, arguments);
    else if (const auto earlier = factories().constFind(name); earlier != factories().constEnd())
        differences = argumentDifferences(earlier.value().arguments, arguments);
    for (const QString &difference : std::as_const(differences))
        qCCritical(lcScreenArguments).noquote() << QStringLiteral("%1 is registered with arguments other than its own: it %2").arg(name, difference);
    // Differences are only logged; the new entry replaces the old one either way, and a later
    // registration of a name that is not shared is compared with this newer list.
    factories().insert(name, Registration{std::move(arguments), std::move(factory)});
}

void RQScreenRegistry::registerSharedScreen(const QString &name, Factory factory)
{
    const std::optional<Arguments> shared = RQSharedScreenArguments::of(name);
    if (!shared)
        qCCritical(lcScreenArguments).noquote() << QStringLiteral("%1 is not a shared name").arg(name);
    // A name that is not shared is still registered, with an empty argument list, so any argument
    // later passed to it is reported as unread.
    registerScreen(name, shared.value_or(Arguments()), std::move(factory));
}

RQScreenRegistry::Arguments RQScreenRegistry::declaredArguments(const QString &name)
{
    const Registration *registration = registrationOf(name);
    return registration ? registration->arguments : Arguments();
}

QStringList RQScreenRegistry::argumentProblems(const QString &name, const QVariantMap &arguments)
{
    QStringList problems;
    const Registration *registration = registrationOf(name);
    // An unknown name gives no problems here; makeScreen and pushScreen report it themselves.
    if (!registration)
        return problems;
    const Arguments declared = registration->arguments;
    for (auto given = arguments.constBegin(); given != arguments.constEnd(); ++given) {
        const auto match = std::find_if(declared.cbegin(), declared.cend(),
                                        [&](const Argument &argument) { return argument.name == given.key(); });
        if (match == declared.cend()) {
            problems << QStringLiteral("%1 does not read the argument \"%2\"").arg(name, given.key());
        } else if (given.value().isValid() && !screenArgumentAgrees(given.value(), match->type)) {
            // An invalid value skips the type check, because it has no type to compare; if the
            // argument is needed, the loop below reports it.
            problems << QStringLiteral("%1 reads the argument \"%2\" as %3, given %4")
                            .arg(name, given.key(), QString::fromLatin1(match->type.name()),
                                 QString::fromLatin1(given.value().metaType().name()));
        }
    }
    for (const Argument &argument : declared) {
        // A missing key and a key holding an invalid QVariant both count as absent. An empty
        // string is a valid value and passes.
        if (argument.need == Required && !arguments.value(argument.name).isValid())
            problems << QStringLiteral("%1 needs the argument \"%2\"").arg(name, argument.name);
    }
    return problems;
}

void RQScreenRegistry::unregisterScreen(const QString &name)
{
    // A registration put off would otherwise bring the name back later.
    registerPending();
    factories().remove(name);
}

bool RQScreenRegistry::hasScreen(const QString &name)
{
    return registrationOf(name) != nullptr;
}

QHash<const QObject *, RQScreenRegistry::ResultHandler> &RQScreenRegistry::resultHandlers()
{
    static QHash<const QObject *, ResultHandler> table;
    return table;
}

BaseViewController *RQScreenRegistry::makeScreen(const QString &name, const QVariantMap &arguments,
                                                 ResultHandler onResult)
{
    const Registration *registration = registrationOf(name);
    if (!registration) {
        qCCritical(lcScreenNames).noquote() << QStringLiteral("no screen is registered under \"%1\"").arg(name);
        return nullptr;
    }
    // A copy: the factory may register screens itself.
    const Factory factory = registration->factory;
    for (const QString &problem : argumentProblems(name, arguments))
        qCCritical(lcScreenArguments).noquote() << problem;
    BaseViewController *screen = factory(arguments);
    // A factory may return null; then no handler is stored and the caller gets null.
    if (screen && onResult) {
        // The key is converted to QObject while the screen is whole, because the lambda below runs
        // when only the QObject part is left.
        const QObject *key = screen;
        resultHandlers().insert(key, std::move(onResult));
        // Without this removal, a later screen created at the same address would inherit the old
        // handler.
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
    // The entry stays after the call, so each further handBack from a living screen runs the
    // handler again.
    handler(result);
}

bool RQScreenRegistry::expectsResult(const QObject *screen)
{
    return resultHandlers().contains(screen);
}

bool RQScreenRegistry::pushScreen(BaseNavigationController *navigation, const QString &name, const QVariantMap &arguments,
                                  ResultHandler onResult)
{
    if (!navigation) {
        // Nothing is pushed, yet the road is checked as one with a stack would be.
        if (!hasScreen(name))
            qCCritical(lcScreenNames).noquote() << QStringLiteral("no screen is registered under \"%1\"").arg(name);
        // For an unregistered name this list is empty, so only the missing name is logged.
        for (const QString &problem : argumentProblems(name, arguments))
            qCCritical(lcScreenArguments).noquote() << problem;
        return false;
    }
    BaseViewController *screen = makeScreen(name, arguments, std::move(onResult));
    if (!screen) {
        // Reached both for an unregistered name, which makeScreen has logged, and for a factory
        // that returned null.
        RQProgressHUB::showWithText(kUnavailableText);
        return false;
    }
    navigation->pushViewController(screen, true);
    return true;
}

void RQScreenRegistry::clear()
{
    // The put-off registrars go too; otherwise the next lookup of an unknown name would fill the
    // table again. Result handlers stay, as they belong to screens that may still be open.
    pendingRegistrars().clear();
    factories().clear();
}
