#pragma once

#include <QHash>
#include <QString>
#include <QVariantMap>
#include <functional>

class BaseViewController;

// Screens of other subsystems that this layer opens (the login screen, the message list, a
// bill, the booking container, ...), made by name. Each subsystem registers its factories
// when the application starts; a name without a factory makes nothing, and whoever asked then
// opens nothing.
class RQScreenRegistry
{
public:
    // Arguments are by name ("type", "billId", "taskId", "nodeId", "pageStatus").
    using Factory = std::function<BaseViewController *(const QVariantMap &arguments)>;

    static inline const QString kHomePage = QStringLiteral("HomePageController");
    static inline const QString kLogin = QStringLiteral("RQLoginViewController");
    static inline const QString kMessageList = QStringLiteral("MYMessageViewController");
    static inline const QString kBill = QStringLiteral("RQReceiptViewController");
    static inline const QString kBookingContainer = QStringLiteral("BusinessTravelBookingBaseViewController");
    static inline const QString kTripPlanList = QStringLiteral("TripPlanListViewController");
    static inline const QString kBillList = QStringLiteral("InvoiceListViewController");

    // Registers (or, with an empty factory, removes) the factory of a screen.
    static void registerScreen(const QString &name, Factory factory);
    static void unregisterScreen(const QString &name);
    static bool hasScreen(const QString &name);
    // A new screen, or null when nothing is registered under the name.
    static BaseViewController *makeScreen(const QString &name, const QVariantMap &arguments = {});
    // Removes every factory (tests).
    static void clear();

private:
    static QHash<QString, Factory> &factories();
};
