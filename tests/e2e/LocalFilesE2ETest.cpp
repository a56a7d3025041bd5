// The application's own files found damaged or out of reach at a start: the settings file
// (cut short, garbled, unreadable, in a read-only folder) and the local store (the same four),
// each through main's start-up. What the user is told, what is kept, that the server address
// stays, and that a sign-out sticks or is said not to have been saved.
#include "E2EApplication.h"

#include "AlertViewController.h"
#include "AppCompositionRoot.h"
#include "BaseTableViewController.h"
#include "CoreDataManager.h"
#include "CoreDataModel.h"
#include "DemoBackend.h"
#include "FileRights.h"
#include "HomeBottomView.h"
#include "HomePageController.h"
#include "ItineraryEntity.h"
#include "LogCapture.h"
#include "LoginManager.h"
#include "OtherEntity.h"
#include "RQHTTPManager.h"
#include "RQIntroPagerView.h"
#include "RQLoginFootView.h"
#include "RQLoginViewController.h"
#include "RQTextField.h"
#include "RQUserDefaults.h"
#include "RequestCommomData.h"
#include "TestSupport.h"
#include "TripDataBaseManager.h"
#include "UserDefaultsCheck.h"
#include "UserDefaultsFile.h"
#include "_UserPrivateInfo.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QRandomGenerator>
#include <QTest>
#include <functional>

using tvx::test::FileRightsEnforced;
using tvx::test::PermissionsChanged;
using tvx::test::waitUntil;

namespace {

constexpr QFileDevice::Permissions kOthers = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup
    | QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;
constexpr QFileDevice::Permissions kReadOnlyFolder = QFileDevice::ReadOwner | QFileDevice::ExeOwner;

QByteArray contentOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool replaceContent(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

// Bytes that are no text (a stray continuation byte first), as a disk error leaves them.
QByteArray junk(int size)
{
    QByteArray bytes(1, char(0x80));
    QRandomGenerator generator(53);
    while (bytes.size() < size)
        bytes += char(0x80 + generator.bounded(0x80));
    return bytes;
}

// The middle of the user record's line in the settings file: where a cut or a disk error
// costs the most, since every setting written after it is on the far side.
qsizetype middleOfRecord(const QByteArray &settings)
{
    const qsizetype start = settings.indexOf("com.torvex.userInfoKey=");
    const qsizetype end = settings.indexOf('\n', start);
    return start < 0 || end < 0 ? -1 : start + (end - start) / 2;
}

// Files beside `path` named after it with that suffix, the store's log and lock files left out.
QStringList filesLike(const QString &path, const QString &suffixPattern)
{
    const QFileInfo info(path);
    QStringList found;
    for (const QString &name : QDir(info.absolutePath()).entryList({info.fileName() + suffixPattern}, QDir::Files)) {
        if (!name.endsWith(QLatin1String("-wal")) && !name.endsWith(QLatin1String("-shm")) && !name.endsWith(QLatin1String("-journal")))
            found << info.absolutePath() + QLatin1Char('/') + name;
    }
    return found;
}

class LocalFilesE2E : public E2EApplication
{
protected:
    static QString settingsPath() { return UserDefaultsFile::filePath(); }
    static QString storePath() { return CoreDataManager::sqliteURL(); }
    static QString storedAddress() { return RQUserDefaults::gatewayIPAddress() + QLatin1Char(':') + RQUserDefaults::gatewayIPPort(); }
    QString serverAddress() { return QStringLiteral("http://127.0.0.1:%1").arg(backend().port()); }

    // The application's process ends: its window, its store, its requests under way and what
    // it held in memory go.
    void endProcess()
    {
        stopApplication();
        AppCompositionRoot::uninstall();
        closeStore();
        RQHTTPManager::resetShareManager();
        _UserPrivateInfo::reset();
        RequestCommomData::reloadShare();
    }

    // The same profile started as a new process.
    void startAgain()
    {
        endProcess();
        openStore();
        startApplication();
    }

    // The approval entry of the home page, its sign-in, and back home signed in.
    void signInFromHome(bool rememberPassword = false)
    {
        tap(home()->bottomView()->shenPiBtn());
        ASSERT_TRUE(waitUntil([&] { return stack() == QStringList({"homePage", "login"}); }));
        auto *login = qobject_cast<RQLoginViewController *>(topScreen());
        ASSERT_TRUE(login);
        if (rememberPassword && !login->conserveButton()->isSelected())
            tap(login->conserveButton());
        // The name typed afresh; a remembered password comes with it, else it is typed too.
        tapToFocus(login->usernameTextField());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backspace);
        ASSERT_TRUE(tvx::test::typeIntoFocus(QStringLiteral("demo")));
        if (login->passwordTextField()->text() != QLatin1String("demo123")) {
            tapToFocus(login->passwordTextField());
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backspace);
            ASSERT_TRUE(tvx::test::typeIntoFocus(QStringLiteral("demo123")));
        }
        tap(login->footView()->confirmButton());
        ASSERT_TRUE(waitUntil([] { return LoginManager::isLogin(); }));
        ASSERT_TRUE(waitUntil([&] { return stack() == QStringList({"homePage", "invoiceVetting"}); }));
        tapBack();
    }

    // An installation in use: the intro seen, "记住密码" on, the demo employee signed in with an
    // unsent trip plan in the store, started once more since; then closed with its store.
    void useThenClose()
    {
        startApplication();
        swipeThroughIntro();
        signInFromHome(true);
        ASSERT_TRUE(RQUserDefaults::rememberPwdBtnSelected());
        ItineraryEntity plan;
        plan.billnumber = QStringLiteral("DEZ_LOCAL_1");
        plan.setTbegindate(QStringLiteral("2024-11-04"));
        plan.setTenddate(QStringLiteral("2024-11-05"));
        plan.memo = QStringLiteral("苏州供应商审厂");
        OtherEntity other;
        other.begintime = QStringLiteral("2024-11-04");
        other.amount = QStringLiteral("180");
        other.memo = QStringLiteral("市内交通");
        plan.addEntity(other);
        ASSERT_FALSE(TripDataBaseManager::createDataBaseWithItineraryEntity(plan));
        ASSERT_EQ(unsentPlans(), 1);

        startAgain();
        ASSERT_TRUE(LoginManager::isLogin());
        ASSERT_EQ(window()->findChild<RQIntroPagerView *>(), nullptr);
        ASSERT_EQ(storedAddress(), serverAddress());
        endProcess();
    }

    // The text of the alert of that name, waited for.
    static QString alertText(const QString &name)
    {
        AlertViewController *alert = shownAlert(name);
        EXPECT_TRUE(alert) << "no alert " << name.toStdString();
        // Paths are shown with room to break after "/", "." and "-"; read as the user reads them.
        return alert ? alert->messageLabel()->text().remove(QChar(0x200B)) : QString();
    }

    // Whether an alert of that name shows now (after the start's queued notices ran).
    static bool alertShows(const QString &name)
    {
        QTest::qWait(100);
        for (QWidget *widget : QApplication::allWidgets()) {
            if (widget->objectName() == name && widget->isVisible())
                return true;
        }
        return false;
    }

    static bool warned(const tvx::test::LogCapture &log, const QString &part)
    {
        for (const QString &line : log.lines()) {
            if (line.contains(part))
                return true;
        }
        return false;
    }

    // The unsent plans in the store file, read without opening the store.
    static qint64 unsentPlans()
    {
        return CoreDataManager::rowCountInFile(storePath(), CoreDataModel::unsentPlanEntityName()).value_or(-1);
    }

    // The server the application talks to is still the one the user set: stored and in use.
    void expectServerKept()
    {
        EXPECT_EQ(storedAddress(), serverAddress());
        EXPECT_EQ(RequestCommomData::share()->serviceGatewayURL, serverAddress());
    }

    void damagedSettingsJourney(const std::function<QByteArray(const QByteArray &)> &damage, const QString &said);
    void settingsOutOfReachJourney(bool fileUnreadable);
    void damagedStoreJourney(const std::function<QByteArray(const QByteArray &)> &damage, const QString &plansSaid);
    void storeOutOfReachJourney(bool fileUnreadable);
};

// A cut or garbled settings file: said once, its bytes kept beside it, the readable settings and
// the last start's copy give back the server, "记住密码" and the intro already seen; the record in
// the damaged part is lost (signed out), and the next sign-out sticks.
void LocalFilesE2E::damagedSettingsJourney(const std::function<QByteArray(const QByteArray &)> &damage, const QString &opening)
{
    useThenClose();
    const QByteArray damaged = damage(contentOf(settingsPath()));
    ASSERT_TRUE(replaceContent(settingsPath(), damaged));

    tvx::test::LogCapture log;
    startAgain();
    const QString said = alertText(QStringLiteral("settingsFileAlert"));
    EXPECT_TRUE(said.startsWith(opening + QStringLiteral("\n损坏的原文件已另存为："))) << said.toStdString();
    const QStringList kept = filesLike(settingsPath(), QStringLiteral(".damaged-*"));
    ASSERT_EQ(kept.size(), 1);
    EXPECT_TRUE(said.contains(kept.first())) << said.toStdString();
    EXPECT_EQ(contentOf(kept.first()), damaged);
    EXPECT_EQ(QFileInfo(kept.first()).permissions() & kOthers, 0);
    EXPECT_TRUE(warned(log, QStringLiteral("is damaged; its bytes are kept in ") + kept.first()));

    expectServerKept();
    EXPECT_TRUE(RQUserDefaults::rememberPwdBtnSelected());
    EXPECT_EQ(window()->findChild<RQIntroPagerView *>(), nullptr);
    EXPECT_FALSE(LoginManager::isLogin());
    EXPECT_EQ(unsentPlans(), 1) << "the store is no part of the settings";
    tapAlertButton(QStringLiteral("settingsFileAlert"), QStringLiteral("确定"));

    // The sign-in reaches the kept server; the mended file keeps the sign-out.
    signInFromHome();
    signOutFromTheCentre();
    startAgain();
    EXPECT_FALSE(alertShows(QStringLiteral("settingsFileAlert")));
    EXPECT_FALSE(LoginManager::isLogin());
    expectServerKept();
}

// A settings file that cannot be read, or whose folder cannot be written: said, the file left
// exactly as it was, the server address kept, and a sign-out said not to have been saved.
void LocalFilesE2E::settingsOutOfReachJourney(bool fileUnreadable)
{
    useThenClose();
    const QByteArray before = contentOf(settingsPath());
    {
        const PermissionsChanged rights(fileUnreadable ? settingsPath() : QFileInfo(settingsPath()).absolutePath(),
                                        fileUnreadable ? QFileDevice::Permissions() : kReadOnlyFolder);
        const FileRightsEnforced asAUser;
        tvx::test::LogCapture log;
        startAgain();
        const QString said = alertText(QStringLiteral("settingsFileAlert"));
        if (fileUnreadable) {
            EXPECT_TRUE(said.startsWith(QStringLiteral("无法读取本地设置文件（没有读取权限）：") + settingsPath())) << said.toStdString();
            EXPECT_TRUE(said.contains(QStringLiteral("本次运行使用上次启动时备份的设置"))) << said.toStdString();
            EXPECT_TRUE(warned(log, QStringLiteral("is unreadable")));
            // Nothing of the file can be read, the record included: signed out for this run.
            EXPECT_FALSE(LoginManager::isLogin());
        } else {
            EXPECT_TRUE(said.startsWith(QStringLiteral("无法保存本地设置（没有写入权限）：") + settingsPath())) << said.toStdString();
            EXPECT_TRUE(warned(log, QStringLiteral("is not writable")));
            EXPECT_TRUE(LoginManager::isLogin());
        }
        expectServerKept();
        EXPECT_TRUE(RQUserDefaults::rememberPwdBtnSelected());
        EXPECT_EQ(window()->findChild<RQIntroPagerView *>(), nullptr);
        tapAlertButton(QStringLiteral("settingsFileAlert"), QStringLiteral("确定"));

        if (!LoginManager::isLogin())
            signInFromHome();
        signOutFromTheCentre();
        const QString signOutSaid = alertText(QStringLiteral("signOutNotSavedAlert"));
        EXPECT_TRUE(signOutSaid.startsWith(QStringLiteral("退出登录未能保存："))) << signOutSaid.toStdString();
        EXPECT_TRUE(signOutSaid.contains(settingsPath()));
        EXPECT_TRUE(warned(log, QStringLiteral("the sign-out could not be saved")));
        tapAlertButton(QStringLiteral("signOutNotSavedAlert"), QStringLiteral("确定"));
        endProcess();
    }
    // Untouched: the same bytes, no copy beside it; with the rights back, the file is what it
    // was, the sign-out not in it, as the user was told.
    EXPECT_EQ(contentOf(settingsPath()), before);
    EXPECT_TRUE(filesLike(settingsPath(), QStringLiteral(".damaged-*")).isEmpty());
    startAgain();
    EXPECT_FALSE(alertShows(QStringLiteral("settingsFileAlert")));
    EXPECT_TRUE(LoginManager::isLogin());
    expectServerKept();
}

// A damaged store: moved aside and said, with where it lies and the unsent plans it held.
void LocalFilesE2E::damagedStoreJourney(const std::function<QByteArray(const QByteArray &)> &damage, const QString &plansSaid)
{
    useThenClose();
    const QByteArray damaged = damage(contentOf(storePath()));
    ASSERT_TRUE(replaceContent(storePath(), damaged));

    tvx::test::LogCapture log;
    startAgain();
    const QString said = alertText(QStringLiteral("storeDamagedAlert"));
    const QStringList kept = filesLike(storePath(), QStringLiteral(".damaged-*"));
    ASSERT_EQ(kept.size(), 1) << kept.join(' ').toStdString();
    EXPECT_EQ(said, QStringLiteral("本地数据库已损坏，已改用新的数据库。\n原数据库已另存为：%1\n%2").arg(kept.first(), plansSaid));
    EXPECT_EQ(contentOf(kept.first()), damaged);
    EXPECT_TRUE(warned(log, QStringLiteral("moved to ") + kept.first()));
    EXPECT_FALSE(said.contains(QStringLiteral("重新安装")));

    // The settings are no part of it: still signed in, the same server; the new store works.
    EXPECT_TRUE(LoginManager::isLogin());
    expectServerKept();
    tapAlertButton(QStringLiteral("storeDamagedAlert"), QStringLiteral("确定"));
    tapHomeModule(2);
    ASSERT_TRUE(waitUntil([&] { return stack() == QStringList({"homePage", "tripListScreen"}); }));
    EXPECT_EQ(unsentPlans(), 0);
}

// A store the user has no right to open: said with the folder named, nothing moved or changed,
// and everything there once the rights are back.
void LocalFilesE2E::storeOutOfReachJourney(bool fileUnreadable)
{
    useThenClose();
    const QByteArray before = contentOf(storePath());
    const QString folder = QFileInfo(storePath()).absolutePath();
    {
        const PermissionsChanged rights(fileUnreadable ? storePath() : folder,
                                        fileUnreadable ? QFileDevice::Permissions() : kReadOnlyFolder);
        const FileRightsEnforced asAUser;
        tvx::test::LogCapture log;
        startAgain();
        EXPECT_EQ(store()->state(), CoreDataManager::StoreState::Inaccessible);
        const QString said = alertText(QStringLiteral("storeUnavailableAlert"));
        EXPECT_EQ(said, QStringLiteral("无法打开本地数据库：没有读写权限。\n请检查文件夹 %1 及其中文件的权限，然后重新打开应用。本地数据未作任何改动。")
                            .arg(folder));
        EXPECT_TRUE(warned(log, QStringLiteral("no right to open the store in ") + folder));
        EXPECT_TRUE(LoginManager::isLogin());
        expectServerKept();
        endProcess();
    }
    EXPECT_EQ(contentOf(storePath()), before);
    EXPECT_TRUE(filesLike(storePath(), QStringLiteral(".damaged-*")).isEmpty());
    openStore();
    EXPECT_EQ(store()->state(), CoreDataManager::StoreState::Opened);
    EXPECT_EQ(unsentPlans(), 1);
}

TEST_F(LocalFilesE2E, SettingsFileCutShort)
{
    // Everything after the cut comes from the last start's copy; the record does not.
    damagedSettingsJourney([](const QByteArray &settings) { return settings.left(middleOfRecord(settings)); },
                           QStringLiteral("本地设置文件已损坏，能读出的设置已保留，缺少的设置已按上次启动时的备份恢复；登录信息无法读出，请重新登录。"));
}

// Emptied to zero bytes, the file still reads well: the last start's copy gives back the server,
// "记住密码" and the intro already seen, said once; the record is not in that copy.
TEST_F(LocalFilesE2E, SettingsFileEmptied)
{
    useThenClose();
    ASSERT_TRUE(replaceContent(settingsPath(), QByteArray()));

    tvx::test::LogCapture log;
    startAgain();
    const QString said = alertText(QStringLiteral("settingsFileAlert"));
    EXPECT_TRUE(said.startsWith(QStringLiteral("本地设置文件不完整，部分设置已丢失，已按上次启动时的备份恢复（服务器地址不变）。"))) << said.toStdString();
    EXPECT_TRUE(said.contains(settingsPath())) << said.toStdString();
    EXPECT_TRUE(warned(log, QStringLiteral("missing settings of the last start")));
    expectServerKept();
    EXPECT_TRUE(RQUserDefaults::rememberPwdBtnSelected());
    EXPECT_EQ(window()->findChild<RQIntroPagerView *>(), nullptr);
    EXPECT_FALSE(LoginManager::isLogin());
    tapAlertButton(QStringLiteral("settingsFileAlert"), QStringLiteral("确定"));

    startAgain();
    EXPECT_FALSE(alertShows(QStringLiteral("settingsFileAlert")));
    expectServerKept();
}

TEST_F(LocalFilesE2E, SettingsFileGarbled)
{
    // Only the record's line is lost; every other line is read from the file itself.
    damagedSettingsJourney([](QByteArray settings) { return settings.replace(middleOfRecord(settings), 48, junk(48)); },
                           QStringLiteral("本地设置文件已损坏，能读出的设置已保留；登录信息无法读出，请重新登录。"));
}

TEST_F(LocalFilesE2E, SettingsFileUnreadable)
{
    settingsOutOfReachJourney(true);
}

TEST_F(LocalFilesE2E, SettingsFolderReadOnly)
{
    settingsOutOfReachJourney(false);
}

TEST_F(LocalFilesE2E, StoreCutShort)
{
    damagedStoreJourney([](const QByteArray &store) { return store.left(store.size() / 2); },
                        QStringLiteral("其中的未提交行程数无法读出。"));
}

TEST_F(LocalFilesE2E, StoreGarbled)
{
    damagedStoreJourney([](QByteArray store) { return store.replace(0, 64, junk(64)); },
                        QStringLiteral("其中的未提交行程数无法读出。"));
}

TEST_F(LocalFilesE2E, StoreUnreadable)
{
    storeOutOfReachJourney(true);
}

TEST_F(LocalFilesE2E, StoreFolderReadOnly)
{
    storeOutOfReachJourney(false);
}

// The file that holds the user record and its folders are the owner's alone after a sign-in,
// also when an older installation left them readable to everyone.
TEST_F(LocalFilesE2E, SettingsAreOwnerOnlyAfterASignIn)
{
    ASSERT_TRUE(QFile::exists(settingsPath()));
    QFile::setPermissions(settingsPath(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther);
    for (const QString &folder : UserDefaultsFile::ownedFolders())
        QFile::setPermissions(folder, QFileDevice::Permissions(0x7755));
    startApplication();
    swipeThroughIntro();
    signInFromHome();
    ASSERT_TRUE(LoginManager::isLogin());
    ASSERT_TRUE(contentOf(settingsPath()).contains("com.torvex.userInfoKey="));
    EXPECT_EQ(QFileInfo(settingsPath()).permissions() & (kOthers | QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner),
              QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    for (const QString &folder : UserDefaultsFile::ownedFolders()) {
        SCOPED_TRACE(folder.toStdString());
        EXPECT_EQ(QFileInfo(folder).permissions() & (kOthers | QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner),
                  QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }
    EXPECT_EQ(UserDefaultsFile::ownedFolders().size(), 2) << "the organisation's folder and the application's";

    // A start made the copy for the next one: owner-only too, and without the record.
    startAgain();
    ASSERT_TRUE(QFile::exists(UserDefaultsCheck::backupPath()));
    EXPECT_EQ(QFileInfo(UserDefaultsCheck::backupPath()).permissions() & kOthers, 0);
    EXPECT_FALSE(contentOf(UserDefaultsCheck::backupPath()).contains("com.torvex.userInfoKey"));
    EXPECT_TRUE(contentOf(UserDefaultsCheck::backupPath()).contains("kGatewayKey"));
}

} // namespace
