/*
 * Checks how the stored connection settings, the built-in environment tables and the shared
 * RequestCommomData object combine into the addresses requests go to. RQUserDefaults holds the
 * stored choice, RequestIPPortData and RequestPlatformData supply the built-in entries, and
 * RequestCommomData turns them into a gateway URL and a mobile service URL. The shared object
 * reads the store when it is first asked for and keeps those values until one of its own save,
 * update or reload calls runs. Tests therefore write the store before the first share(), or reload
 * afterwards.
 */
#include "RQUserDefaults.h"
#include "RequestCommomData.h"
#include "RequestIPPortData.h"
#include "RequestPlatformData.h"

#include <gtest/gtest.h>

namespace {

// Each test starts with an emptied profile and forgotten request settings, so the first use
// of the shared settings below is a first launch.
TEST(RequestEnvironmentTest, FirstLaunchRunsAgainstTheDefaultEnvironment)
{
    // Proves the profile really is empty; with a stored platform the expectations below would not
    // describe a first launch.
    ASSERT_TRUE(RQUserDefaults::inUsePlatform().isEmpty());
    RequestCommomData *data = RequestCommomData::share();
    EXPECT_EQ(data->platform, "QDRAPPHV");
    // The first share() not only uses the default platform but also writes it to the store, which
    // was empty a moment ago.
    EXPECT_EQ(RQUserDefaults::inUsePlatform(), "QDRAPPHV");
    EXPECT_EQ(data->serviceGatewayURL, "http://127.0.0.1:8686");
    EXPECT_EQ(data->serviceDvmobileURL, "http://127.0.0.1:8686");
    // The default environment's host carries its port; the entry's own port is empty.
    EXPECT_EQ(RQUserDefaults::gatewayIPAddress(), "http://127.0.0.1:8686");
    EXPECT_EQ(RQUserDefaults::gatewayIPPort(), "");
    EXPECT_EQ(RQUserDefaults::dvmobileIPPort(), "");
    EXPECT_EQ(RequestCommomData::share(), data);
}

TEST(RequestEnvironmentTest, StoredChoiceIsUsedAndChangesTakeEffect)
{
    // All of these are stored before share() is called, because the shared object would not notice
    // them afterwards.
    RQUserDefaults::setInUsePlatform(QStringLiteral("QDRAPPMLW"));
    RQUserDefaults::setGatewayIPAddress(QStringLiteral("http://10.0.0.5"));
    RQUserDefaults::setGatewayIPPort(QStringLiteral("9001"));
    RQUserDefaults::setDvmobileIPAddress(QStringLiteral("http://10.0.0.6"));
    // An empty port adds no colon, so the mobile URL below is the bare host.
    RQUserDefaults::setDvmobileIPPort(QString(""));
    RequestCommomData *data = RequestCommomData::share();
    EXPECT_EQ(data->platform, "QDRAPPMLW");
    EXPECT_EQ(data->serviceGatewayURL, "http://10.0.0.5:9001");
    EXPECT_EQ(data->serviceDvmobileURL, "http://10.0.0.6");

    // The calls from here on change the object already held in data, so the pointer stays usable
    // and shows each new value at once.
    RequestCommomData::saveAndUpdateGatewayIP(QStringLiteral("http://127.0.0.1"), QStringLiteral("4000"),
                                              QStringLiteral("http://127.0.0.1"), QStringLiteral("4001"));
    EXPECT_EQ(data->serviceGatewayURL, "http://127.0.0.1:4000");
    EXPECT_EQ(data->serviceDvmobileURL, "http://127.0.0.1:4001");

    // An emptied gateway falls back to the default environment, stored.
    RequestCommomData::saveAndUpdateGatewayIP(QString(), QString(), QString(), QString());
    EXPECT_EQ(data->serviceGatewayURL, "http://127.0.0.1:8686");
    EXPECT_EQ(RQUserDefaults::gatewayIPPort(), "");

    // Moves away from the default address first; otherwise the switch to the production
    // environment would change nothing and the check would pass without it.
    RequestCommomData::saveAndUpdateGatewayIP(QStringLiteral("http://10.0.0.5"), QString(), QStringLiteral("http://10.0.0.5"), QString());
    RequestCommomData::updateIPAndPortInProductEnvironment();
    EXPECT_EQ(data->serviceGatewayURL, "http://127.0.0.1:8686");

    RequestCommomData::saveInUsePlatform(QStringLiteral("QDRAPPHV"));
    EXPECT_EQ(data->platform, "QDRAPPHV");
    EXPECT_EQ(RQUserDefaults::inUsePlatform(), "QDRAPPHV");
    // The stored value is read back through toInt(), so the number has to survive the store in a
    // form that converts to an integer.
    RequestCommomData::saveInImageURLType(16);
    EXPECT_EQ(RQUserDefaults::kimageURLType().toInt(), 16);
}

TEST(RequestEnvironmentTest, ReloadReadsWhatIsStoredNow)
{
    // The object is made while the store is still empty, so it starts on the default platform and
    // the writes below come too late for it.
    RequestCommomData *data = RequestCommomData::share();
    RQUserDefaults::setInUsePlatform(QStringLiteral("QDRAPPMLW"));
    RQUserDefaults::setGatewayIPAddress(QStringLiteral("http://10.0.0.7"));
    RQUserDefaults::setGatewayIPPort(QStringLiteral("9002"));
    EXPECT_EQ(data->platform, "QDRAPPHV") << "kept until asked to read again";

    RequestCommomData::reloadShare();
    // Reloading refills the same object instead of replacing it, so pointers taken earlier see the
    // new values.
    EXPECT_EQ(RequestCommomData::share(), data);
    EXPECT_EQ(data->platform, "QDRAPPMLW");
    EXPECT_EQ(data->serviceGatewayURL, "http://10.0.0.7:9002");
}

TEST(RequestEnvironmentTest, EnvironmentTable)
{
    // One expected table entry; resultType is separate from type because a lookup may answer with
    // another entry than the number asked for.
    struct Row
    {
        qint64 type;
        QString name;
        QString port;
        qint64 imageURLType;
        qint64 resultType;
    };
    // Numbers without an entry of their own, here 2, 15 and -4, answer as type 0 with an empty
    // port. Types 10 and 14 are also the two offered by defaultIPPortDataArray further down, and
    // 14 has an empty port because its host already names one.
    const QList<Row> rows = {
        {9, "Halvoreng-测试", "9001", 0, 9},
        {10, "Halvoreng-测试", "9001", 0, 10},
        {11, "演示环境", "", 15, 11},
        {13, "演示环境", "", 15, 13},
        {14, "外网生产环境(小心使用)", "", 16, 14},
        {1, "清空IP(商旅IP:测试环境)", "", 0, 1},
        {3, "清空IP(商旅IP:测试环境)", "", 0, 3},
        {5, "清空IP(商旅IP:测试环境)(商旅IP:测试环境)(商旅IP:测试环境)", "", 0, 5},
        {0, "清空IP", "", 0, 0},
        {2, "清空IP", "", 0, 0},
        {15, "清空IP", "", 0, 0},
        {-4, "清空IP", "", 0, 0},
    };
    for (const Row &row : rows) {
        const RequestIPPortData data = RequestIPPortData::dataWithType(row.type);
        // Names the type in a failure message, since all rows share the same checks.
        SCOPED_TRACE(row.type);
        EXPECT_EQ(data.name, row.name);
        EXPECT_EQ(data.portGateway, row.port);
        EXPECT_EQ(data.imageURLType, row.imageURLType);
        EXPECT_EQ(data.type, row.resultType);
    }

    // The mobile service shares the gateway's host and port; types 1, 3 to 8 take entry 10's.
    const RequestIPPortData production = RequestIPPortData::dataWithType(14);
    EXPECT_EQ(production.ipDvmobile, production.ipGateway);
    EXPECT_EQ(production.portDvmobile, production.portGateway);
    const RequestIPPortData four = RequestIPPortData::dataWithType(4);
    EXPECT_EQ(four.ipDvmobile, RequestIPPortData::dataWithType(10).ipGateway);
    EXPECT_EQ(four.portDvmobile, "9001");
    // A type that falls back to entry 0 has no host at all, so callers must expect an empty
    // address.
    EXPECT_TRUE(RequestIPPortData::dataWithType(15).ipGateway.isEmpty());

    const QList<RequestIPPortData> quick = RequestIPPortData::defaultIPPortDataArray();
    // Stops before the indexed reads below, which need two entries; the positions count too, 10
    // before 14.
    ASSERT_EQ(quick.size(), 2);
    EXPECT_EQ(quick.at(0).type, 10);
    EXPECT_EQ(quick.at(1).type, 14);

    const QList<RequestPlatformData> platforms = RequestPlatformData::defaultPlatformDataArray();
    ASSERT_EQ(platforms.size(), 2);
    EXPECT_EQ(platforms.at(0).name, "Halvoreng");
    EXPECT_EQ(platforms.at(0).platform, "QDRAPPHV");
    EXPECT_EQ(platforms.at(1).name, "");
    EXPECT_EQ(platforms.at(1).platform, "QDRAPPMLW");
}

TEST(RequestEnvironmentTest, AddressesAndSearch)
{
    // Host and port are joined by a colon only when there is a port.
    EXPECT_EQ(RequestIPPortData::ip("http://a", "80"), "http://a:80");
    EXPECT_EQ(RequestIPPortData::ip("http://a", ""), "http://a");
    EXPECT_EQ(RequestIPPortData::dataWithType(14).ipport(), "http://127.0.0.1:8686");

    // An empty text must find nothing, even though an entry with an empty host would be contained
    // in any text.
    EXPECT_FALSE(RequestIPPortData::searchIPPort(QString()));
    EXPECT_FALSE(RequestIPPortData::searchIPPort("http://elsewhere:1"));
    // The text may go on after the address: the trailing path does not keep entry 14 from being
    // found.
    const auto found = RequestIPPortData::searchIPPort("http://127.0.0.1:8686/APPGateway");
    ASSERT_TRUE(found);
    EXPECT_EQ(found->type, 14);
    // The default environment's host without a port finds it: its empty port is in any text.
    const auto stored = RequestIPPortData::searchIPPort(RequestIPPortData::dataWithType(14).ipGateway);
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->type, 14);

    // Entry 10 has a port of its own, so the port check shows that host and port are stored
    // separately. The mobile address must equal the gateway's, as both come from the same entry.
    RequestIPPortData::dataWithType(10).saveIPPortToDataBase();
    EXPECT_EQ(RQUserDefaults::gatewayIPPort(), "9001");
    EXPECT_EQ(RQUserDefaults::dvmobileIPAddress(), RequestIPPortData::dataWithType(10).ipGateway);
}

TEST(RequestEnvironmentTest, PortEntryBesideAHostThatNamesItsPortReplacesIt)
{
    struct Row
    {
        QString host;
        QString port;
        QString expected;
    };
    const QList<Row> rows = {
        {"http://127.0.0.1:8686", "", "http://127.0.0.1:8686"},
        {"http://127.0.0.1:8686", "9000", "http://127.0.0.1:9000"},
        {"127.0.0.1:8686", "9000", "127.0.0.1:9000"},
        {"https://gw.example:8443/base", "443", "https://gw.example:443/base"},
        {"http://[::1]:8686", "9000", "http://[::1]:9000"},
        {"http://[::1]", "9000", "http://[::1]:9000"},
        {"http://gw.example", "81", "http://gw.example:81"},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(qPrintable(row.host + " / " + row.port));
        EXPECT_EQ(RequestIPPortData::ip(row.host, row.port), row.expected);
    }
    EXPECT_EQ(RequestIPPortData::portNamedBy("http://127.0.0.1:8686"), "8686");
    // The colon after the scheme must not count as the start of a port.
    EXPECT_EQ(RequestIPPortData::portNamedBy("http://127.0.0.1"), "");

    // The settings file's road: a port set beside the default host gives one port, not two.
    RQUserDefaults::setGatewayIPAddress(QStringLiteral("http://127.0.0.1:8686"));
    RQUserDefaults::setGatewayIPPort(QStringLiteral("9000"));
    RQUserDefaults::setDvmobileIPAddress(QStringLiteral("http://127.0.0.1:8686"));
    RQUserDefaults::setDvmobileIPPort(QStringLiteral("9000"));
    // First use of the shared object in this test, so it builds both URLs from the four values
    // just stored.
    RequestCommomData *data = RequestCommomData::share();
    EXPECT_EQ(data->serviceGatewayURL, "http://127.0.0.1:9000");
    EXPECT_EQ(data->serviceDvmobileURL, "http://127.0.0.1:9000");
}

TEST(RequestEnvironmentTest, UrlComposition)
{
    // Gateway and mobile service get different hosts and schemes, so each expected URL shows which
    // of the two was chosen.
    RequestCommomData::saveAndUpdateGatewayIP(QStringLiteral("http://gw.example"), QStringLiteral("81"),
                                              QStringLiteral("https://mobile.example"), QString());
    struct Row
    {
        QString action;
        // Left null, the stored addresses are used; otherwise this takes the place of the gateway
        // address.
        QString base;
        bool needSuffix;
        QString expected;
    };
    // A plain action goes under /APPGateway on the gateway, while one with the prefix before the @
    // loses it and goes under /dvmobile on the mobile host. The .app suffix is added when asked
    // for, except where the action already contains it, as in saveBill.app and a.apple. A complete
    // URL comes back untouched, query and Chinese text included, whereas in an action such text is
    // percent-encoded as UTF-8 and a space becomes %20. A base without a scheme gets http.
    const QList<Row> rows = {
        {"searchFieldDataApp", {}, true, "http://gw.example:81/APPGateway/searchFieldDataApp.app"},
        {"WjrxbiLwsblwrw@passengerCheckApp", {}, true, "https://mobile.example/dvmobile/passengerCheckApp.app"},
        {"saveBill.app", {}, true, "http://gw.example:81/APPGateway/saveBill.app"},
        {"a.apple", {}, true, "http://gw.example:81/APPGateway/a.apple"},
        {"searchFieldDataApp", {}, false, "http://gw.example:81/APPGateway/searchFieldDataApp"},
        {"https://store.example/up?a=1&b=中", {}, true, "https://store.example/up?a=1&b=中"},
        {"查询App", {}, true, "http://gw.example:81/APPGateway/%E6%9F%A5%E8%AF%A2App.app"},
        {"list App", {}, true, "http://gw.example:81/APPGateway/list%20App.app"},
        {"x", "https://other.example:9", true, "http://other.example:9/APPGateway/x.app"},
        {"x", "other.example", false, "http://other.example/APPGateway/x"},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(qPrintable(row.action));
        EXPECT_EQ(RequestCommomData::URLWithRelativeURL(row.action, row.base, row.needSuffix), row.expected);
    }
}

} // namespace
