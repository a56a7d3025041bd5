#include "BaseNavigationController.h"
#include "BaseViewController.h"
#include "RQHUDView.h"
#include "RQProgressHUB.h"
#include "RQScreenRegistry.h"
#include "RQSharedScreenArguments.h"
#include "ScreenStandIns.h"
#include "TestSupport.h"

#include <QStringList>
#include <gtest/gtest.h>
#include <memory>

namespace {

struct RegistryTestData
{
    QString text;
};

const QString kCheckedScreen = QStringLiteral("RegistryCheckedScreen");

void registerCheckedScreen(QVariantMap *given)
{
    RQScreenRegistry::registerScreen(kCheckedScreen,
                                     {{"billNumber", QMetaType::QString, RQScreenRegistry::Required},
                                      {"isLocalData", QMetaType::Bool},
                                      {"mode", QMetaType::ULongLong},
                                      {"passengers", QMetaType::QVariantList},
                                      {"anything", QMetaType::QVariant},
                                      RQScreenRegistry::Argument::of<std::shared_ptr<RegistryTestData>>("data")},
                                     [given](const QVariantMap &arguments) {
                                         *given = arguments;
                                         return new BaseViewController();
                                     });
}

using tvx::test::failuresWhile;

} // namespace

TEST(RQScreenRegistry, ArgumentsAreCheckedAgainstWhatTheScreenDeclares)
{
    QVariantMap given;
    registerCheckedScreen(&given);
    const QString bill = QStringLiteral("A202406000305");
    struct Case
    {
        const char *what;
        QVariantMap arguments;
        QStringList problems;
    };
    const Case cases[] = {
        {"agreeing", {{"billNumber", bill}, {"isLocalData", true}}, {}},
        // A caller's int for the screen's number, a string list for a list, any value for a
        // QVariant and a null value for an optional argument all read as the screen reads them.
        {"numbers and lists",
         {{"billNumber", bill},
          {"mode", 1},
          {"passengers", QStringList{QStringLiteral("a")}},
          {"anything", QVariantMap()},
          {"isLocalData", QVariant()}},
         {}},
        {"own type", {{"billNumber", bill}, {"data", QVariant::fromValue(std::make_shared<RegistryTestData>())}}, {}},
        {"unread", {{"billNumber", bill}, {"createType", 1}},
         {QStringLiteral("RegistryCheckedScreen does not read the argument \"createType\"")}},
        {"missing", {{"isLocalData", false}}, {QStringLiteral("RegistryCheckedScreen needs the argument \"billNumber\"")}},
        {"null required", {{"billNumber", QVariant()}}, {QStringLiteral("RegistryCheckedScreen needs the argument \"billNumber\"")}},
        {"wrong type",
         {{"billNumber", bill}, {"data", QVariant::fromValue(RegistryTestData())}, {"isLocalData", bill}},
         {QStringLiteral("RegistryCheckedScreen reads the argument \"data\" as std::shared_ptr<(anonymous namespace)::RegistryTestData>, given (anonymous namespace)::RegistryTestData"),
          QStringLiteral("RegistryCheckedScreen reads the argument \"isLocalData\" as bool, given QString")}},
    };
    for (const Case &each : cases) {
        SCOPED_TRACE(each.what);
        QStringList problems = RQScreenRegistry::argumentProblems(kCheckedScreen, each.arguments);
        problems.sort();
        for (qsizetype i = 0; i < problems.size() && i < each.problems.size(); ++i) {
            // The spelling of a type's name differs between compilers; the start says which.
            if (each.problems.at(i).contains(QStringLiteral("RegistryTestData")))
                EXPECT_TRUE(problems.at(i).startsWith(QStringLiteral("RegistryCheckedScreen reads the argument \"data\" as ")))
                    << problems.at(i).toStdString();
            else
                EXPECT_EQ(problems.at(i), each.problems.at(i));
        }
        EXPECT_EQ(problems.size(), each.problems.size()) << problems.join(QLatin1Char('\n')).toStdString();
    }
    // A name nothing is registered under has nothing to disagree with.
    EXPECT_TRUE(RQScreenRegistry::argumentProblems(QStringLiteral("NoSuchScreen"), {{"x", 1}}).isEmpty());
    RQScreenRegistry::unregisterScreen(kCheckedScreen);
}

TEST(RQScreenRegistry, OpeningAScreenWithAnArgumentItDoesNotReadFailsTheTest)
{
    QVariantMap given;
    registerCheckedScreen(&given);
    std::unique_ptr<BaseViewController> screen;
    // The plan's old road into a booking page: a name the page never reads.
    const QStringList failures = failuresWhile([&] {
        screen.reset(RQScreenRegistry::makeScreen(
            kCheckedScreen, {{QStringLiteral("billNumber"), QStringLiteral("A1")}, {QStringLiteral("itinerary"), 1}}));
    });
    ASSERT_EQ(failures.size(), 1) << failures.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(failures.first().contains(QStringLiteral("RegistryCheckedScreen does not read the argument \"itinerary\"")))
        << failures.first().toStdString();
    // The screen is still made, with what it was given.
    ASSERT_TRUE(screen);
    EXPECT_EQ(given.value(QStringLiteral("billNumber")).toString(), QStringLiteral("A1"));

    // A caller that agrees with the screen opens it quietly.
    EXPECT_TRUE(failuresWhile([&] {
                    screen.reset(RQScreenRegistry::makeScreen(kCheckedScreen, {{QStringLiteral("billNumber"), QStringLiteral("A2")}}));
                }).isEmpty());
    EXPECT_EQ(RQScreenRegistry::declaredArguments(kCheckedScreen).size(), 6);
    RQScreenRegistry::unregisterScreen(kCheckedScreen);
}

// A name nobody registered is a fault of the road that asked for it: making or pushing it fails
// the test, and the application says the function is not open; asking whether it exists does not.
TEST(RQScreenRegistry, MakingOrPushingANameNobodyRegisteredFailsTheTest)
{
    const QString name = QStringLiteral("RQContractDetailControllerThatNobodyRegistered");
    ASSERT_FALSE(RQScreenRegistry::hasScreen(name));
    BaseViewController *made = nullptr;
    QStringList failures = failuresWhile([&] { made = RQScreenRegistry::makeScreen(name, {{QStringLiteral("x"), 1}}); });
    EXPECT_EQ(made, nullptr);
    ASSERT_EQ(failures.size(), 1) << failures.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(failures.first().contains(QStringLiteral("no screen is registered under \"%1\"").arg(name))) << failures.first().toStdString();

    BaseNavigationController::setTransitionDuration(0);
    auto *root = new BaseViewController();
    BaseNavigationController navigation(root);
    navigation.show();
    bool pushed = true;
    failures = failuresWhile([&] { pushed = RQScreenRegistry::pushScreen(&navigation, name); });
    EXPECT_FALSE(pushed);
    EXPECT_EQ(failures.size(), 1) << failures.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(navigation.topViewController(), root);
    RQHUDView *hud = RQProgressHUB::hudView();
    EXPECT_TRUE(hud && hud->isShowing() && hud->text() == RQScreenRegistry::kUnavailableText);
    RQProgressHUB::dismiss();

    EXPECT_TRUE(failuresWhile([&] { EXPECT_FALSE(RQScreenRegistry::hasScreen(name)); }).isEmpty());
}

// A road whose screen has no navigation controller (yet, or any more) pushes nothing; its
// name and its arguments are still checked as on a road that pushes.
TEST(RQScreenRegistry, PushingWithoutANavigationControllerStillChecksTheRoad)
{
    QVariantMap given;
    registerCheckedScreen(&given);
    struct Case
    {
        const char *what;
        QString name;
        QVariantMap arguments;
        QString failure; // empty: the road is sound
    };
    const Case cases[] = {
        {"unregistered name", QStringLiteral("RQContractDetailControllerThatNobodyRegistered"), {},
         QStringLiteral("no screen is registered under \"RQContractDetailControllerThatNobodyRegistered\"")},
        {"unread argument", kCheckedScreen, {{QStringLiteral("billNumber"), QStringLiteral("A1")}, {QStringLiteral("itinerary"), 1}},
         QStringLiteral("RegistryCheckedScreen does not read the argument \"itinerary\"")},
        {"missing argument", kCheckedScreen, {}, QStringLiteral("RegistryCheckedScreen needs the argument \"billNumber\"")},
        {"sound", kCheckedScreen, {{QStringLiteral("billNumber"), QStringLiteral("A1")}}, QString()},
    };
    for (const Case &each : cases) {
        SCOPED_TRACE(each.what);
        given.clear();
        bool pushed = true;
        const QStringList failures = failuresWhile([&] { pushed = RQScreenRegistry::pushScreen(nullptr, each.name, each.arguments); });
        EXPECT_FALSE(pushed);
        // Nothing was made.
        EXPECT_TRUE(given.isEmpty());
        if (each.failure.isEmpty()) {
            EXPECT_TRUE(failures.isEmpty()) << failures.join(QLatin1Char('\n')).toStdString();
        } else {
            ASSERT_EQ(failures.size(), 1) << failures.join(QLatin1Char('\n')).toStdString();
            EXPECT_TRUE(failures.first().contains(each.failure)) << failures.first().toStdString();
        }
    }
    RQScreenRegistry::unregisterScreen(kCheckedScreen);
}

// Whatever is registered under a shared name declares the real screen's list, and a name
// registered again keeps its list: a stand-in that reads other arguments than the real screen
// fails the test that registers it.
TEST(RQScreenRegistry, AStandInWithOtherArgumentsThanTheRealScreenFailsTheTest)
{
    const auto standIn = [](const QVariantMap &) { return new BaseViewController(); };
    const RQScreenRegistry::Arguments bill = *RQSharedScreenArguments::of(RQScreenRegistry::kBill);
    // The stand-in's old copy of the bill's arguments read the reload block as any value.
    RQScreenRegistry::Arguments copied = bill;
    copied.last() = RQScreenRegistry::Argument("reloadCallBack", QMetaType::QVariant);
    struct Case
    {
        const char *what;
        RQScreenRegistry::Arguments arguments;
        QString failure; // empty: no failure
    };
    const Case cases[] = {
        {"the real list", tvx::test::standInArguments(RQScreenRegistry::kBill), QString()},
        {"another type", copied, QStringLiteral("has \"reloadCallBack\" QVariant for \"reloadCallBack\" ")},
        {"one argument fewer", bill.mid(1), QStringLiteral("lacks \"billId\" QString")},
        {"one more", bill + RQScreenRegistry::Arguments{{"billType", QMetaType::UInt}}, QStringLiteral("adds \"billType\" uint")},
        {"a need the screen lacks", bill.mid(0, 2) + RQScreenRegistry::Arguments{{"billNumber", QMetaType::QString, RQScreenRegistry::Required}} + bill.mid(3),
         QStringLiteral("has \"billNumber\" QString (needed) for \"billNumber\" QString")},
    };
    for (const Case &each : cases) {
        SCOPED_TRACE(each.what);
        const QStringList failures = failuresWhile([&] { RQScreenRegistry::registerScreen(RQScreenRegistry::kBill, each.arguments, standIn); });
        if (each.failure.isEmpty()) {
            EXPECT_TRUE(failures.isEmpty()) << failures.join(QLatin1Char('\n')).toStdString();
        } else {
            ASSERT_EQ(failures.size(), 1) << failures.join(QLatin1Char('\n')).toStdString();
            EXPECT_TRUE(failures.first().contains(QStringLiteral("RQReceiptViewController is registered with arguments other than its own: it ")
                                                  + each.failure))
                << failures.first().toStdString();
        }
        RQScreenRegistry::unregisterScreen(RQScreenRegistry::kBill);
    }

    // A screen of a feature's own, stood in for over its real registration.
    QVariantMap given;
    registerCheckedScreen(&given);
    const RQScreenRegistry::Arguments real = RQScreenRegistry::declaredArguments(kCheckedScreen);
    EXPECT_TRUE(failuresWhile([&] { RQScreenRegistry::registerScreen(kCheckedScreen, real, standIn); }).isEmpty());
    const QStringList failures =
        failuresWhile([&] { RQScreenRegistry::registerScreen(kCheckedScreen, {{"billNumber", QMetaType::QString}}, standIn); });
    EXPECT_EQ(failures.size(), 6) << failures.join(QLatin1Char('\n')).toStdString();
    RQScreenRegistry::unregisterScreen(kCheckedScreen);

    // Only a shared name has a shared list.
    EXPECT_EQ(failuresWhile([&] { RQScreenRegistry::registerSharedScreen(kCheckedScreen, standIn); }).size(), 1);
    RQScreenRegistry::unregisterScreen(kCheckedScreen);
}

// Registrations put off until later run before any name they hold is looked up, and only then.
TEST(RQScreenRegistry, RegistrationsPutOffRunWhenANameIsMissingOrWhenAsked)
{
    const QString first = QStringLiteral("RegistryFirstScreen");
    const QString later = QStringLiteral("RegistryLaterScreen");
    const auto make = [](const QVariantMap &) { return new BaseViewController(); };
    int runs = 0;
    const auto registerLaterScreens = [&] {
        ++runs;
        RQScreenRegistry::registerScreen(later, {}, make);
    };
    RQScreenRegistry::registerScreen(first, {}, make);

    // A name already there is found without them.
    RQScreenRegistry::registerLater(registerLaterScreens);
    std::unique_ptr<BaseViewController> screen(RQScreenRegistry::makeScreen(first));
    EXPECT_TRUE(screen);
    EXPECT_TRUE(RQScreenRegistry::hasScreen(first));
    EXPECT_EQ(runs, 0);
    // Each way of asking for a missing name runs them first, once.
    EXPECT_TRUE(RQScreenRegistry::hasScreen(later));
    EXPECT_EQ(runs, 1);
    RQScreenRegistry::unregisterScreen(later);
    RQScreenRegistry::registerLater(registerLaterScreens);
    screen.reset(RQScreenRegistry::makeScreen(later));
    EXPECT_TRUE(screen);
    EXPECT_EQ(runs, 2);
    RQScreenRegistry::unregisterScreen(later);
    RQScreenRegistry::registerLater(registerLaterScreens);
    EXPECT_TRUE(RQScreenRegistry::argumentProblems(later, {{"unknown", 1}}).size() == 1);
    EXPECT_EQ(runs, 3);
    // Asked for at the first frame; a name taken off is not brought back by one put off.
    RQScreenRegistry::registerLater(registerLaterScreens);
    RQScreenRegistry::unregisterScreen(later);
    EXPECT_EQ(runs, 4);
    EXPECT_FALSE(RQScreenRegistry::hasScreen(later));
    RQScreenRegistry::registerLater(registerLaterScreens);
    RQScreenRegistry::registerPending();
    RQScreenRegistry::registerPending();
    EXPECT_EQ(runs, 5);
    RQScreenRegistry::unregisterScreen(first);
    RQScreenRegistry::unregisterScreen(later);
}
