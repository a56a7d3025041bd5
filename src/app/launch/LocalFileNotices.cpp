#include "LocalFileNotices.h"

#include "AlertViewController.h"
#include "AppDelegate.h"
#include "CoreDataManager.h"
#include "CoreDataModel.h"
#include "RQNotification.h"
#include "RQNotificationCenter.h"
#include "RQUserDefaults.h"
#include "UserDefaultsCheck.h"
#include "UserInfo.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QtDebug>
#include <atomic>
#include <functional>

namespace {

std::atomic<bool> g_settingsChecked{false};

const QString kTitle = QStringLiteral("提示");
const QString kConfirm = QStringLiteral("确定");

// Lives while the notices are installed: it hears sign-outs, and notices waiting for the
// window end with it.
QPointer<QObject> installed;

// A path as an alert shows it: it may break after "/", "." and "-" (a path has no spaces, and
// the alert is narrower than most paths).
QString shownPath(const QString &path)
{
    QString shown;
    for (const QChar c : path) {
        shown += c;
        if (c == QLatin1Char('/') || c == QLatin1Char('.') || c == QLatin1Char('-'))
            shown += QChar(0x200B);
    }
    return shown;
}

// The application's own window, once it shows.
QWidget *applicationWindow()
{
    AppDelegate *delegate = AppDelegate::shared();
    QWidget *window = delegate ? delegate->window() : nullptr;
    return window && window->isVisible() ? window : nullptr;
}

// Shown over the application's window, at once or once it shows: trouble found at launch is
// told before the window exists.
void showAlert(const QString &name, const QString &message, std::function<void()> confirmed, int attemptsLeft = 100)
{
    QWidget *window = applicationWindow();
    if (!window) {
        if (attemptsLeft > 0 && installed) {
            QTimer::singleShot(attemptsLeft == 100 ? 0 : 50, installed.data(),
                               [=] { showAlert(name, message, confirmed, attemptsLeft - 1); });
        }
        return;
    }
    AlertViewController *alert = AlertViewController::alertWithTitle(kTitle, message, kConfirm, [confirmed](AlertAction *) {
        if (confirmed)
            confirmed();
    });
    alert->setObjectName(name);
    alert->showInView(window);
}

void tellSettingsTrouble(const UserDefaultsFile::Report &report)
{
    showAlert(QStringLiteral("settingsFileAlert"), LocalFileNotices::settingsMessage(report), {});
}

void tellStoreTrouble(const CoreDataManager &store)
{
    if (store.state() == CoreDataManager::StoreState::Reopened) {
        showAlert(QStringLiteral("storeDamagedAlert"), LocalFileNotices::storeMessage(store), {});
        return;
    }
    // Without a store the application cannot keep what the user books: confirming ends it.
    showAlert(QStringLiteral("storeUnavailableAlert"), LocalFileNotices::storeMessage(store), [] { QCoreApplication::exit(0); });
}

} // namespace

void LocalFileNotices::checkSettingsAtLaunch()
{
    UserDefaultsCheck::prepareAtLaunch({UserInfo::kUserInfoKey}, RQUserDefaults::serverAddressKeys());
    g_settingsChecked.store(true, std::memory_order_release);
}

bool LocalFileNotices::settingsChecked()
{
    return g_settingsChecked.load(std::memory_order_acquire);
}

void LocalFileNotices::install()
{
    delete installed;
    installed = new QObject(QCoreApplication::instance());
    UserDefaultsFile::setTroubleHandler(tellSettingsTrouble);
    CoreDataManager::setTroubleHandler(tellStoreTrouble);
    RQNotificationCenter::addObserver(installed, QString::fromLatin1(kNotificationKeyLoginOut), [](const RQNotification &) {
        // The record was removed from this run's copy only: the file still holds it.
        if (!UserDefaultsFile::isHeld())
            return;
        qWarning("UserDefaults: the sign-out could not be saved to %s", qPrintable(UserDefaultsFile::filePath()));
        showAlert(QStringLiteral("signOutNotSavedAlert"), signOutNotSavedMessage(), {});
    });
}

void LocalFileNotices::uninstall()
{
    // The run that held the settings is over.
    UserDefaultsFile::release();
    UserDefaultsFile::setTroubleHandler({});
    CoreDataManager::setTroubleHandler({});
    delete installed;
}

QString LocalFileNotices::settingsMessage(const UserDefaultsFile::Report &report)
{
    switch (report.trouble) {
    case UserDefaultsFile::Trouble::Damaged:
        if (report.keptCopy.isEmpty())
            return QStringLiteral("本地设置文件已损坏，能读出的设置已保留。原文件无法另存，为免丢失，本次运行中的改动不会保存。\n文件：%1")
                .arg(shownPath(report.filePath));
    {
        QString said = QStringLiteral("本地设置文件已损坏，能读出的设置已保留");
        if (report.fromBackup)
            said += QStringLiteral("，缺少的设置已按上次启动时的备份恢复");
        else if (report.othersLost)
            said += QStringLiteral("，其余设置恢复为默认值");
        if (report.signInLost)
            said += QStringLiteral("；登录信息无法读出，请重新登录");
        return said + QStringLiteral("。\n损坏的原文件已另存为：%1").arg(shownPath(report.keptCopy));
    }
    case UserDefaultsFile::Trouble::Unreadable:
        return QStringLiteral("无法读取本地设置文件（没有读取权限）：%1\n本次运行使用%2，登录和设置的改动不会保存。请检查该文件的权限。")
            .arg(shownPath(report.filePath), report.fromBackup ? QStringLiteral("上次启动时备份的设置") : QStringLiteral("默认设置"));
    case UserDefaultsFile::Trouble::Shortened:
        return QStringLiteral("本地设置文件不完整，部分设置已丢失，已按上次启动时的备份恢复（服务器地址不变）。\n文件：%1")
            .arg(shownPath(report.filePath));
    case UserDefaultsFile::Trouble::Unwritable:
        break;
    }
    return QStringLiteral("无法保存本地设置（没有写入权限）：%1\n本次运行中的登录、退出登录和设置改动在下次启动时不会保留。请检查该文件及其文件夹的权限。")
        .arg(shownPath(report.filePath));
}

QString LocalFileNotices::storeMessage(const CoreDataManager &store)
{
    switch (store.state()) {
    case CoreDataManager::StoreState::Reopened: {
        const QString kept = store.movedAsideFiles().value(0);
        const std::optional<qint64> plans = CoreDataManager::rowCountInFile(kept, CoreDataModel::unsentPlanEntityName());
        QString held;
        if (!plans)
            held = QStringLiteral("其中的未提交行程数无法读出。");
        else if (*plans == 0)
            held = QStringLiteral("其中没有未提交的行程。");
        else
            held = QStringLiteral("其中有 %1 份未提交的行程。").arg(*plans);
        return QStringLiteral("本地数据库已损坏，已改用新的数据库。\n原数据库已另存为：%1\n%2").arg(shownPath(kept), held);
    }
    case CoreDataManager::StoreState::Inaccessible:
        return QStringLiteral("无法打开本地数据库：没有读写权限。\n请检查文件夹 %1 及其中文件的权限，然后重新打开应用。本地数据未作任何改动。")
            .arg(shownPath(store.folderWithoutRights()));
    case CoreDataManager::StoreState::Opened:
    case CoreDataManager::StoreState::Unavailable:
        break;
    }
    const QString kept = store.movedAsideFiles().value(0);
    return kept.isEmpty() ? CoreDataManager::crashAlertMessage()
                          : CoreDataManager::crashAlertMessage() + QStringLiteral("。\n原数据库已另存为：%1").arg(shownPath(kept));
}

QString LocalFileNotices::signOutNotSavedMessage()
{
    return QStringLiteral("退出登录未能保存：本地设置文件无法写入，下次启动时可能仍为登录状态。请检查该文件的权限：%1")
        .arg(shownPath(UserDefaultsFile::filePath()));
}
