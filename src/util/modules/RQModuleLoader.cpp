#include "RQModuleLoader.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QLoggingCategory>
#include <QMutex>
#include <QPluginLoader>

namespace {

Q_LOGGING_CATEGORY(lcModules, "tvx.modules")

// Modules are asked for from any thread (the record cipher runs on worker threads too).
struct ModuleState
{
    QMutex lock;
    QStringList folders; // empty: the default
    QHash<QString, QObject *> loaded;
    QHash<QString, QString> failures;
};

ModuleState &moduleState()
{
    static ModuleState state;
    return state;
}

QStringList searchFoldersLocked(const ModuleState &state)
{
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

} // namespace

QStringList RQModuleLoader::searchFolders()
{
    ModuleState &state = moduleState();
    const QMutexLocker locker(&state.lock);
    return searchFoldersLocked(state);
}

void RQModuleLoader::setSearchFolders(const QStringList &folders)
{
    const QMutexLocker locker(&moduleState().lock);
    moduleState().folders = folders;
    moduleState().loaded.clear();
    moduleState().failures.clear();
}

QObject *RQModuleLoader::instance(const QString &name, QString *reason)
{
    ModuleState &state = moduleState();
    const QMutexLocker locker(&state.lock);
    const QString fileName = QStringLiteral("lib%1.so").arg(name);
    if (QObject *root = state.loaded.value(fileName))
        return root;
    if (const auto failed = state.failures.constFind(fileName); failed != state.failures.cend()) {
        if (reason)
            *reason = failed.value();
        return nullptr;
    }
    const QStringList folders = searchFoldersLocked(state);
    QString why = QStringLiteral("module %1 not found in %2").arg(fileName, folders.join(QLatin1Char(':')));
    for (const QString &folder : folders) {
        const QString path = QDir(folder).absoluteFilePath(fileName);
        if (!QFileInfo(path).isFile())
            continue;
        // The module stays loaded for the rest of the process; its root object lives as long.
        QPluginLoader loader(path);
        if (QObject *root = loader.instance()) {
            // Made on whichever thread asked first; it belongs with the application.
            if (QCoreApplication::instance() && root->thread() != QCoreApplication::instance()->thread())
                root->moveToThread(QCoreApplication::instance()->thread());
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
