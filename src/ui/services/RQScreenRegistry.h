#pragma once

#include <QHash>
#include <QList>
#include <QMetaType>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>
#include <functional>

class BaseNavigationController;
class BaseViewController;
class QObject;

// Screens of other subsystems that this layer opens (the login screen, the message list, a
// bill, the booking container, ...), made by name. Each subsystem registers its factories
// when the application starts. A name without a factory makes nothing: whoever asked then
// opens nothing, and the road is a fault of the caller or of the build, logged as critical in
// "tvx.screens.names" (the tests fail on it). A road that may find no screen, by design, asks
// hasScreen first.
//
// Each screen declares, beside its factory, the arguments it reads: their names, their types
// and which it cannot do without. Opening a screen with an argument it does not read, without
// one it needs, or with a value of another type is a fault of the caller or of the screen; it
// is logged as critical in "tvx.screens.arguments" (the tests fail on it) and the screen is
// still made, as its factory copes.
class RQScreenRegistry
{
public:
    using Factory = std::function<BaseViewController *(const QVariantMap &arguments)>;
    enum Need { Optional, Required };
    // One argument a screen reads. A number type takes any number (a caller's int for a
    // screen's qint64); QMetaType::QVariant takes a value of any type.
    struct Argument
    {
        Argument(const char *name, QMetaType::Type type, Need need = Optional)
            : name(QString::fromLatin1(name)), type(QMetaType(type)), need(need)
        {
        }
        Argument(const char *name, QMetaType type, Need need = Optional)
            : name(QString::fromLatin1(name)), type(type), need(need)
        {
        }
        // An argument of a type of this system's own (a shared data object, a block).
        template<typename T>
        static Argument of(const char *name, Need need = Optional)
        {
            return Argument(name, QMetaType::fromType<T>(), need);
        }

        QString name;
        QMetaType type;
        Need need = Optional;
    };
    using Arguments = QList<Argument>;
    // What the opener of a choosing screen gets back: the choice, as the screen documents it.
    using ResultHandler = std::function<void(const QVariant &result)>;

    static inline const QString kHomePage = QStringLiteral("HomePageController");
    static inline const QString kLogin = QStringLiteral("RQLoginViewController");
    static inline const QString kMessageList = QStringLiteral("MYMessageViewController");
    static inline const QString kBill = QStringLiteral("RQReceiptViewController");
    static inline const QString kBookingContainer = QStringLiteral("BusinessTravelBookingBaseViewController");
    static inline const QString kTripPlanList = QStringLiteral("TripPlanListViewController");
    static inline const QString kBillList = QStringLiteral("InvoiceListViewController");
    // Opened from the home page's modules and bottom bar.
    static inline const QString kBillTypeGrid = QStringLiteral("RQBillTypeController");
    static inline const QString kBillReimbursement = QStringLiteral("RQBillReimbursementViewController");
    static inline const QString kMyOrders = QStringLiteral("RQMyOrderViewController");
    static inline const QString kTaskDelegation = QStringLiteral("RQTaskDelegationController");
    static inline const QString kCopyTask = QStringLiteral("RQCopyTaskController");
    static inline const QString kReUploadBills = QStringLiteral("ReUploadBillsViewController");
    static inline const QString kMyInvoiceList = QStringLiteral("MyInvoiceListViewController");
    static inline const QString kInvoiceVetting = QStringLiteral("InvoiceVettingViewController");
    static inline const QString kCostSelect = QStringLiteral("CostSelectViewController");
    static inline const QString kMyCenter = QStringLiteral("RQMyCenterViewController");
    static inline const QString kTripPlan = QStringLiteral("TripPlanViewController");
    // Reads an invoice's QR code and hands its raw text back.
    static inline const QString kInvoiceScan = QStringLiteral("FwScanViewController");

    static inline const QString kChangePassword = QStringLiteral("RQChangePwdViewController");
    static inline const QString kGetBackPassword = QStringLiteral("RQGetBackPwdController");

    // What a tap says when the screen it opens is not in this build.
    static inline const QString kUnavailableText = QStringLiteral("该功能暂未开放");

    // Registers (or, with an empty factory, removes) the factory of a screen with the arguments
    // it reads. A shared name (RQSharedScreenArguments) takes its shared list, and a name
    // registered again keeps its list: any other is logged as critical.
    static void registerScreen(const QString &name, Arguments arguments, Factory factory);
    // Every screen says what it takes: a registration without its arguments does not compile.
    static void registerScreen(const QString &name, Factory factory) = delete;
    // Registers the factory of a screen of a shared name with the shared arguments of that name.
    static void registerSharedScreen(const QString &name, Factory factory);
    static void unregisterScreen(const QString &name);
    // Registrations put off: the launch registers its first screen before its first frame and
    // the others after it. They run at registerPending(), or as soon as a name is asked for
    // that is not registered yet, so no caller ever finds a screen missing because of them.
    static void registerLater(std::function<void()> registrar);
    static void registerPending();
    static bool hasScreen(const QString &name);
    // The arguments the screen registered under the name reads.
    static Arguments declaredArguments(const QString &name);
    // What is wrong with these arguments for the screen, one line each (empty when they agree).
    static QStringList argumentProblems(const QString &name, const QVariantMap &arguments);
    // A new screen, or null (logged) when nothing is registered under the name. Arguments the
    // screen does not agree with are logged first.
    static BaseViewController *makeScreen(const QString &name, const QVariantMap &arguments = {},
                                          ResultHandler onResult = {});
    // Pushes a new screen of that name, animated; when none is registered (logged) the HUD says
    // so instead. Answers whether a screen was pushed. Without a navigation controller nothing
    // is pushed, but the name and the arguments are still checked (and logged).
    static bool pushScreen(BaseNavigationController *navigation, const QString &name, const QVariantMap &arguments = {},
                           ResultHandler onResult = {});
    // A screen made with a result handler hands its choice to its opener through this; a screen
    // opened without one (or already gone) hands nothing. Each choice reaches the handler once.
    static void handBack(const QObject *screen, const QVariant &result);
    // Whether the screen's opener waits for a choice.
    static bool expectsResult(const QObject *screen);
    // Removes every factory (tests).
    static void clear();

private:
    struct Registration
    {
        Arguments arguments;
        Factory factory;
    };
    static QHash<QString, Registration> &factories();
    static QList<std::function<void()>> &pendingRegistrars();
    // The registration of that name, after the registrars put off when it has none yet.
    static const Registration *registrationOf(const QString &name);
    static QHash<const QObject *, ResultHandler> &resultHandlers();
};
