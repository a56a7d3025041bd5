#include "RQModuleLoader.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QLoggingCategory>
#include <QPluginLoader>

namespace {

Q_LOGGING_CATEGORY(lcModules, "tvx.modules")

struct ModuleState
{
    QStringList folders; // empty: the default
    QHash<QString, QObject *> loaded;
    QHash<QString, QString> failures;
};

ModuleState &moduleState()
{
    static ModuleState state;
    return state;
}

} // namespace

QStringList RQModuleLoader::searchFolders()
{
    const ModuleState &state = moduleState();
    if (!state.folders.isEmpty())
        return state.folders;
    QStringList folders = qEnvironmentVariable("TORVEX_MODULE_PATH").split(QLatin1Char(':'), Qt::SkipEmptyParts);
    if (QCoreApplication::instance())
        folders.append(QCoreApplication::applicationDirPath());
#ifdef TVX_BUILD_MODULE_DIR
    folders.append(QStringLiteral(TVX_BUILD_MODULE_DIR));
#endif
    folders.removeDuplicates();
    return folders;
}

void RQModuleLoader::setSearchFolders(const QStringList &folders)
{
    moduleState().folders = folders;
    moduleState().loaded.clear();
    moduleState().failures.clear();
}

QObject *RQModuleLoader::instance(const QString &name, QString *reason)
{
    ModuleState &state = moduleState();
    const QString fileName = QStringLiteral("lib%1.so").arg(name);
    if (QObject *root = state.loaded.value(fileName))
        return root;
    if (const auto failed = state.failures.constFind(fileName); failed != state.failures.cend()) {
        if (reason)
            *reason = failed.value();
        return nullptr;
    }
    QString why = QStringLiteral("module %1 not found in %2").arg(fileName, searchFolders().join(QLatin1Char(':')));
    for (const QString &folder : searchFolders()) {
        const QString path = QDir(folder).absoluteFilePath(fileName);
        if (!QFileInfo(path).isFile())
            continue;
        // The module stays loaded for the rest of the process; its root object lives as long.
        QPluginLoader loader(path);
        if (QObject *root = loader.instance()) {
            state.loaded.insert(fileName, root);
            return root;
        }
        why = QStringLiteral("module %1 does not load: %2").arg(path, loader.errorString());
        break;
    }
    qCWarning(lcModules).noquote() << why;
    state.failures.insert(fileName, why);
    if (reason)
        *reason = why;
    return nullptr;
}
