#include "AppCompositionRoot.h"
#include "DesktopQuickActions.h"
#include "PushService.h"
#include "FontConfigurationGate.h"
#include "LaunchProbe.h"
#include "LaunchSideThread.h"
#include "LocalFileNotices.h"
#include "ModuleManager.h"
#include "RQCryptoModule.h"
#include "UserDefaultsFile.h"
#include "UserInfo.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QSettings>
#include <memory>
#include <unistd.h>
#include <utility>

namespace {
// The font configuration (some hundred files) is read on a thread of its own from the moment
// the process may start one: before the libraries' own start-up code (about a millisecond),
// beside the connection to the display, the launch's first settings and the first screen's
// building up to its first text, which waits for it at fontconfig's door
// (FontConfigurationGate). main() takes the thread over; nothing else is started here.
LaunchSideThread *g_fontConfiguration = nullptr;

void startFontConfiguration(int, char **, char **environment)
{
    // The C library sets its environment up only in its own start-up code, which has not run
    // yet: fontconfig reads the user's configuration, fonts and cache folders from it, so it is
    // set here first, to the very list the C library will set it to.
    if (!environ)
        environ = environment;
    g_fontConfiguration = new LaunchSideThread(&FontConfigurationGate::setUp);
    FontConfigurationGate::hold(g_fontConfiguration);
}

__attribute__((section(".preinit_array"), used)) void (*const g_startFontConfiguration)(int, char **,
                                                                                    char **) = &startFontConfiguration;

// "WIDTHxHEIGHT", each of two to four digits; anything else is no size. Read by hand: a regular
// expression would be the launch's only one before its first frame.
QSize windowSizeNamed(const QString &text)
{
    const auto number = [](QStringView digits) {
        bool allDigits = digits.size() >= 2 && digits.size() <= 4;
        for (QChar c : digits)
            allDigits = allDigits && c >= QLatin1Char('0') && c <= QLatin1Char('9');
        return allDigits ? digits.toInt() : -1;
    };
    const qsizetype x = text.indexOf(QLatin1Char('x'));
    if (x < 0)
        return {};
    const int width = number(QStringView(text).left(x));
    const int height = number(QStringView(text).mid(x + 1));
    return width >= 0 && height >= 0 ? QSize(width, height) : QSize();
}

} // namespace

int main(int argc, char **argv)
{
    // Whatever asks fontconfig first waits for its set-up (the first screen's first text, an
    // alert about a damaged settings file), and a run that ends sooner waits for it too.
    const std::unique_ptr<LaunchSideThread> fontConfiguration(std::exchange(g_fontConfiguration, nullptr));
    const auto awaitFontConfiguration = [] { FontConfigurationGate::open(); };
    QApplication application(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("Torvex"));
    QCoreApplication::setApplicationName(QStringLiteral("Torvex"));

    QCommandLineParser parser;
    parser.addHelpOption();
    QCommandLineOption size(QStringLiteral("size"), QStringLiteral("Window size in points (default 375x667)."),
                            QStringLiteral("WIDTHxHEIGHT"), QStringLiteral("375x667"));
    QCommandLineOption pushSocket(QStringLiteral("push-socket"),
                                  QStringLiteral("Local socket accepting push payloads (default in the runtime folder)."),
                                  QStringLiteral("NAME"));
    QCommandLineOption shell(QStringLiteral("shell"),
                             QStringLiteral("What the window holds: home (the home page, default), side (the side-menu "
                                            "shell) or tab (the tab-bar shell)."),
                             QStringLiteral("home|side|tab"), QStringLiteral("home"));
    QCommandLineOption launchProbe(QStringLiteral("launch-probe"),
                                   QStringLiteral("Benchmark only: report the first painted home page and the "
                                                  "resident memory, then quit."));
    QCommandLineOption quickAction(QString::fromLatin1(DesktopQuickActions::kOption),
                                   QStringLiteral("Performs a quick action of the desktop entry (1 flights, 2 hotels, "
                                                  "4 cars, 8 trains, 16 supplementary item, 32 my trips, 64 my bills, "
                                                  "-999 quick login); a running application takes it over."),
                                   QStringLiteral("TYPE"));
    parser.addOption(size);
    parser.addOption(quickAction);
    parser.addOption(pushSocket);
    parser.addOption(shell);
    parser.addOption(launchProbe);
    // Help and a wrong option end the process inside process(): not while fontconfig starts.
    if (!parser.parse(QCoreApplication::arguments()) || parser.isSet(QStringLiteral("help"))
        || parser.isSet(QStringLiteral("help-all")))
        awaitFontConfiguration();
    parser.process(application);

    AppDelegate::Options options;
    if (const QSize windowSize = windowSizeNamed(parser.value(size)); windowSize.isValid())
        options.windowSize = windowSize;
    options.pushServerName = parser.value(pushSocket);
    if (parser.isSet(quickAction)) {
        // The application already runs: it opens the action, and this copy ends.
        const QString server = options.pushServerName.isEmpty() ? PushService::defaultServerName() : options.pushServerName;
        if (DesktopQuickActions::handToRunningApplication(server, parser.value(quickAction))) {
            awaitFontConfiguration();
            return 0;
        }
        options.quickAction = parser.value(quickAction);
    }
    // The desktop entry lists the quick actions, each starting the application as this run was.
    if (!parser.isSet(launchProbe)) {
        options.desktopEntryPath = DesktopQuickActions::defaultEntryPath();
        QStringList launchArguments = QCoreApplication::arguments();
        if (!launchArguments.isEmpty())
            launchArguments[0] = QCoreApplication::applicationFilePath();
        options.launchCommand = DesktopQuickActions::launchCommandFrom(launchArguments);
    }
    bool shellKnown = false;
    options.shell = AppDelegate::shellNamed(parser.value(shell), &shellKnown);
    if (!shellKnown) {
        awaitFontConfiguration();
        parser.showHelp(1);
    }

    if (parser.isSet(launchProbe))
        LaunchProbe::install();
    // What the home page's first frame needs but neither the main thread nor fonts are done
    // beside its building: its tiles read the bundled module catalogue, and a signed-in page
    // reads its user and credentials through the record cipher, whose crypto module (OpenSSL's
    // libcrypto, which the executable does not link) is loaded here, and the two records read
    // into their caches once the launch has looked at the settings file (it may set a damaged
    // one aside); the home page then finds them there. Started only once the application object
    // exists (the first thread to make a Qt object is Qt's main thread) and nothing before the
    // join can end the process; nothing before the join writes those records.
    // With fewer than three processors it would only slow the font set-up, which the first text
    // waits for: it starts once the set-up has ended, on the processor the set-up leaves; what
    // the main thread asks for meanwhile it reads itself, once.
    LaunchSideThread besideHomePage([] {
        ModuleManager::bundledCatalogue();
        // Nobody stored (a first start, the intro pages): nothing reads through the cipher, and
        // the library is not loaded until something does.
        if (UserDefaultsFile::open()->contains(UserInfo::kUserInfoKey)) {
            RQCryptoModule::engine();
            if (LocalFileNotices::settingsChecked())
                UserInfo::isLogin();
        }
    }, fontConfiguration.get());
    const std::unique_ptr<AppDelegate> delegate = AppCompositionRoot::start(options);
    awaitFontConfiguration();
    besideHomePage.join();
    return application.exec();
}
