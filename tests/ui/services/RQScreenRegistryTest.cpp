#include "BaseViewController.h"
#include "RQScreenRegistry.h"

#include <QStringList>
#include <gtest/gtest-spi.h>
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

// Runs the opening with the test's failures caught, and answers what they said.
QStringList failuresWhile(const std::function<void()> &opening)
{
    ::testing::TestPartResultArray results;
    {
        ::testing::ScopedFakeTestPartResultReporter reporter(
            ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &results);
        opening();
    }
    QStringList failures;
    for (int i = 0; i < results.size(); ++i)
        failures << QString::fromStdString(results.GetTestPartResult(i).message());
    return failures;
}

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
