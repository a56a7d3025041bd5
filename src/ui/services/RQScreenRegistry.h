#pragma once

#include <QHash>
#include <QString>
#include <QVariant>
#include <QVariantMap>
#include <functional>

class BaseNavigationController;
class BaseViewController;
class QObject;

// Screens of other subsystems that this layer opens (the login screen, the message list, a
// bill, the booking container, ...), made by name. Each subsystem registers its factories
// when the application starts; a name without a factory makes nothing, and whoever asked then
// opens nothing.
class RQScreenRegistry
{
public:
    // Arguments are by name ("type", "billId", "taskId", "nodeId", "pageStatus",
    // "billClassifyType", "billType", "billNumber", "isLocalData").
    using Factory = std::function<BaseViewController *(const QVariantMap &arguments)>;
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

    // Registers (or, with an empty factory, removes) the factory of a screen.
    static void registerScreen(const QString &name, Factory factory);
    static void unregisterScreen(const QString &name);
    static bool hasScreen(const QString &name);
    // A new screen, or null when nothing is registered under the name.
    static BaseViewController *makeScreen(const QString &name, const QVariantMap &arguments = {},
                                          ResultHandler onResult = {});
    // Pushes a new screen of that name, animated; when none is registered the HUD says so
    // instead. Answers whether a screen was pushed.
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
    static QHash<QString, Factory> &factories();
    static QHash<const QObject *, ResultHandler> &resultHandlers();
};
