#include "GetUserBusiessOtherInfo.h"
#include "KeychainStore.h"
#include "RQUserDefaults.h"
#include "UserCorpEntityList.h"
#include "UserDefaultsFile.h"
#include "UserInfo.h"
#include "_UserPrivateInfo.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QSettings>
#include <gtest/gtest.h>

namespace {

QJsonObject parse(const QByteArray &json)
{
    return QJsonDocument::fromJson(json).object();
}

ResponseData loginReply(const QJsonObject &user)
{
    ResponseData reply;
    reply.msgType = "N";
    reply.code = ResponseData::CodeSuccess;
    reply.rspData = QJsonObject{{"userInfo", user}};
    return reply;
}

// The demo corporation's first user, as the demo back end sends it at login.
QJsonObject demoUserDictionary()
{
    QFile file(QStringLiteral(TVX_SOURCE_DIR "/demo-server/fixtures/login-one-corporation.json"));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    const QJsonObject account = QJsonDocument::fromJson(file.readAll()).object();
    QJsonObject user = account.value("corporations").toArray().at(0).toObject().value("userInfo").toObject();
    user.insert("accesstoken", "TOKEN-7f3c91e2a4");
    user.insert("corpid", "TVX-C001");
    user.insert("corpname", "托维克斯演示集团");
    user.insert("username", "demo");
    user.insert("certificates", QJsonArray{QJsonObject{{"id", "C1"}, {"type", "1"}, {"idNumber", "E99887766"}}});
    user.insert("permissiondata", QJsonObject{{"flightflag", "0"}, {"trainflag", "2"}});
    return user;
}

LoginVIPInf credentialsFor(const QString &username)
{
    LoginVIPInf credentials;
    credentials.username = username;
    credentials.setPassword("Secret-Pass-99");
    return credentials;
}

QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Every case starts as a fresh installation with nobody signed in.
class SignedInUser : public ::testing::Test
{
protected:
    void SetUp() override
    {
        QFile::remove(KeychainStore::shared()->filePath());
        const auto settings = UserDefaultsFile::open();
        settings->clear();
        settings->sync();
        _UserPrivateInfo::reset();
        UserInfo::setSavedHandler({});
    }
    void TearDown() override
    {
        UserInfo::setSavedHandler({});
        _UserPrivateInfo::reset();
    }

    static UserInfo signIn(const QJsonObject &dictionary, const QString &username = "demo")
    {
        std::optional<UserInfo> user = UserInfo::userInfoWithJsonResponseData(loginReply(dictionary));
        EXPECT_TRUE(user);
        EXPECT_TRUE(user->saveUserInfoAndLoginVIPInf(credentialsFor(username)));
        return *user;
    }
};

TEST_F(SignedInUser, NobodySignedInAtFirst)
{
    EXPECT_FALSE(UserInfo::userInfo());
    EXPECT_FALSE(UserInfo::isLogin());
    EXPECT_TRUE(UserInfo::signedInUserID().isNull());
    EXPECT_FALSE(UserInfo::isMultiDepartment());
    EXPECT_FALSE(UserInfo::isEqualCaseInsensitiveWithEmloyeeId("Torvex_"));
}

TEST_F(SignedInUser, LoginReplyBecomesTheSignedInRecord)
{
    signIn(demoUserDictionary());
    ASSERT_TRUE(UserInfo::isLogin());
    const UserInfo user = *UserInfo::userInfo();
    EXPECT_EQ(user.ID, "TVX-U0001");
    EXPECT_EQ(UserInfo::signedInUserID(), "TVX-U0001");
    EXPECT_EQ(user.chatUsername, "Torvex_TVX-E0001");
    EXPECT_EQ(user.userDepatement.size(), 2);
    EXPECT_EQ(user.userDepatement[1].rankname, "主管");
    EXPECT_EQ(user.logincount, 12);
    EXPECT_EQ(user.bankInfo.value("payment_getAccount").toString(), "6222020200000000000");
    EXPECT_EQ(user.permissiondata.permissionTrainType(), UserPermission::NotOpened);
    EXPECT_EQ(user.defaultDepartmentInfo.deptidValue(), "TVX-D101");
    EXPECT_EQ(user.defaultDepartmentInfo.companyname, "托维克斯演示集团");
    EXPECT_TRUE(UserInfo::isMultiDepartment());
    EXPECT_EQ(UserInfo::accountUserName(), "demo");
}

TEST_F(SignedInUser, StoredRecordReadsBackAfterTheCacheIsGone)
{
    signIn(demoUserDictionary());
    const UserInfo cached = *UserInfo::userInfo();
    _UserPrivateInfo::reset();
    const std::optional<UserInfo> restored = UserInfo::userInfo();
    ASSERT_TRUE(restored);
    EXPECT_EQ(restored->jsonString().toStdString(), cached.jsonString().toStdString());
    EXPECT_EQ(restored->certificates.first().idNumber, "E99887766");
    EXPECT_EQ(restored->chatUsername, "Torvex_TVX-E0001");
    EXPECT_TRUE(UserInfo::isLogin());
}

TEST_F(SignedInUser, StoredFormsHoldNoSecretInClear)
{
    signIn(demoUserDictionary(), "demo-account");
    const QByteArray defaults = fileBytes(UserDefaultsFile::filePath());
    const QByteArray keychain = fileBytes(KeychainStore::shared()->filePath());
    ASSERT_FALSE(defaults.isEmpty());
    ASSERT_FALSE(keychain.isEmpty());
    for (const QByteArray &secret : {QByteArray("TOKEN-7f3c91e2a4"), QByteArray("Secret-Pass-99"),
                                     QByteArray("110101198806150013"), QByteArray("6222020200000000000"),
                                     QByteArray("demo-account")}) {
        EXPECT_FALSE(defaults.contains(secret)) << secret.constData();
        EXPECT_FALSE(keychain.contains(secret)) << secret.constData();
    }
}

TEST_F(SignedInUser, RecordSavedInOneProcessReadsBackInTheNext)
{
    // another process signs in; this one reads it
    ASSERT_EQ(QProcess::execute(QStringLiteral(TVX_USER_PROBE), {"write", "E-CHILD", "TOKEN-child", "child-user"}), 0);
    _UserPrivateInfo::reset();
    std::optional<UserInfo> user = UserInfo::userInfo();
    ASSERT_TRUE(user);
    EXPECT_EQ(user->employeeId, "E-CHILD");
    EXPECT_EQ(user->accesstoken, "TOKEN-child");
    EXPECT_EQ(user->loginnameValue(), "child-user");
    EXPECT_TRUE(UserInfo::isLogin());

    // this process signs in; another one reads it
    signIn(demoUserDictionary());
    QProcess reader;
    reader.start(QStringLiteral(TVX_USER_PROBE), {"read"});
    ASSERT_TRUE(reader.waitForFinished(20000));
    const QJsonObject report = parse(reader.readAllStandardOutput());
    EXPECT_TRUE(report.value("isLogin").toBool());
    EXPECT_EQ(report.value("employeeId").toString(), "TVX-E0001");
    EXPECT_EQ(report.value("accesstoken").toString(), "TOKEN-7f3c91e2a4");
    EXPECT_EQ(report.value("loginname").toString(), "demo");
}

TEST_F(SignedInUser, UnreadableStoredValueMeansNobody)
{
    for (const QVariant &stored : {QVariant("plain text"), QVariant(QByteArray("garbage bytes")), QVariant(QByteArray(""))}) {
        {
            const auto settings = UserDefaultsFile::open();
            settings->setValue(UserInfo::kUserInfoKey, stored);
            settings->sync();
        }
        _UserPrivateInfo::reset();
        EXPECT_FALSE(UserInfo::userInfo()) << stored.toString().toStdString();
    }
}

TEST_F(SignedInUser, SignOutRemovesRecordAndForgetsCredentials)
{
    for (const bool remember : {false, true}) {
        RQUserDefaults::setRememberPwdBtnSelected(remember);
        signIn(demoUserDictionary());
        ZqSwipePasswordData lock = ZqSwipePasswordData::share();
        lock.setType(ZqSwipePasswordData::Gesture);
        lock.setPassword("1478");
        lock.failedCounter = 3;
        lock.save();

        UserInfo::deleteUserInfo();
        EXPECT_FALSE(UserInfo::userInfo());
        EXPECT_FALSE(UserInfo::isLogin());
        EXPECT_FALSE(UserDefaultsFile::open()->contains(UserInfo::kUserInfoKey));
        EXPECT_EQ(UserInfo::loginVIPInfo().has_value(), remember) << "remember-password keeps the credentials";
        EXPECT_EQ(ZqSwipePasswordData::share().failedCounter, 0u);
        EXPECT_EQ(ZqSwipePasswordData::share().type(), ZqSwipePasswordData::Gesture) << "the lock survives a logout";
        _UserPrivateInfo::reset();
        EXPECT_FALSE(UserInfo::isLogin());
    }
}

TEST_F(SignedInUser, LoginReplyPrefersTheUserInsideRspData)
{
    ResponseData reply;
    reply.rspData = QJsonObject{{"userInfo", QJsonObject{{"employeeId", "inner"}}}};
    reply.userInfo = QJsonObject{{"employeeId", "envelope"}};
    EXPECT_EQ(UserInfo::userInfoWithJsonResponseData(reply)->employeeId, "inner");

    reply.rspData = QJsonObject{{"other", 1}};
    EXPECT_EQ(UserInfo::userInfoWithJsonResponseData(reply)->employeeId, "envelope");

    reply.userInfo = QJsonObject();
    EXPECT_FALSE(UserInfo::userInfoWithJsonResponseData(reply));
    reply.rspData = QJsonArray{1, 2};
    EXPECT_FALSE(UserInfo::userInfoWithJsonResponseData(reply));
}

TEST_F(SignedInUser, CurrentDepartmentOfTheReplyBecomesTheOneInUse)
{
    QJsonObject user = demoUserDictionary();
    user.insert("currentDepatementId", "TVX-D102");
    user.insert("currentDepatementName", "市场部");
    const UserInfo record = *UserInfo::userInfoWithJsonResponseData(loginReply(user));
    EXPECT_EQ(record.depatementId, "TVX-D102");
    EXPECT_EQ(record.depatementName, "市场部");
    EXPECT_EQ(record.corpid, "TVX-C001");
    EXPECT_EQ(record.postid, "P01") << "a department without a post leaves the post alone";
    EXPECT_EQ(record.defaultDepartmentInfo.deptidValue(), "TVX-D101") << "the default is the department before";
}

TEST_F(SignedInUser, DefaultDepartmentComesFromTheStoredRecordOnlyForTheSameEmployee)
{
    QJsonObject first = demoUserDictionary();
    first.insert("depatementId", "TVX-D102");
    first.insert("depatementName", "市场部");
    signIn(first);

    // the same employee signs in again: the department kept on the device stays the default
    QJsonObject again = demoUserDictionary();
    const UserInfo renewed = *UserInfo::userInfoWithJsonResponseData(loginReply(again));
    EXPECT_EQ(renewed.defaultDepartmentInfo.deptidValue(), "TVX-D102");

    // someone else signs in over a stored record: their own department is the default
    const QJsonObject other = parse(R"({"id":"U9","employeeId":"E9","corpid":"C9","depatementId":"D9","depatementName":"采购部"})");
    const UserInfo stranger = *UserInfo::userInfoWithJsonResponseData(loginReply(other));
    EXPECT_EQ(stranger.defaultDepartmentInfo.deptidValue(), "D9");
    EXPECT_EQ(stranger.defaultDepartmentInfo.deptnameValue(), "采购部");
    EXPECT_EQ(stranger.defaultDepartmentInfo.companyid, "C9");
    EXPECT_EQ(stranger.defaultDepartmentInfo.ID, "U9");
}

TEST_F(SignedInUser, LoginNameIsTheUserNameElseTheAccount)
{
    QJsonObject user = demoUserDictionary();
    user.insert("loginname", "stored-login");
    user.insert("username", "server-name");
    signIn(user, "typed-account");
    std::optional<UserInfo> record = UserInfo::userInfo();
    EXPECT_EQ(record->loginnameValue(), "server-name");
    EXPECT_EQ(record->jsonDictionary().value("loginname").toString(), "server-name") << "the stored form too";
    record->username = QString();
    EXPECT_EQ(record->loginnameValue(), "typed-account");
}

TEST_F(SignedInUser, EmployeeIdMatchingIgnoresCaseAndChatPrefix)
{
    QJsonObject user = demoUserDictionary();
    user.insert("employeeId", "abc-e01");
    signIn(user);
    const std::pair<QString, bool> table[] = {
        {"Torvex_ABC-E01", true}, {"abc-e01", true}, {"ABC-E01", true}, {"", false}, {"Torvex_", false}, {"abc-e02", false},
    };
    for (const auto &[text, expected] : table)
        EXPECT_EQ(UserInfo::isEqualCaseInsensitiveWithEmloyeeId(text), expected) << text.toStdString();
    EXPECT_EQ(UserInfo::chatUsernameWithEmployeeId("E1"), "Torvex_E1");
    EXPECT_EQ(UserInfo::employeeIdWithChatUsername("Torvex_E1Torvex_"), "E1");
}

TEST_F(SignedInUser, TravellerOfTheSignedInUser)
{
    struct RankCase
    {
        const char *name;
        const char *departments;
        QString expected;
    };
    const RankCase cases[] = {
        {"inUse", R"([{"id":"D1","rankname":"R-first"},{"id":"D2","rankname":"R-inuse","isDefault":"N"},{"id":"D3","rankname":"R-def","isDefault":"Y"}])", "R-inuse"},
        {"inUseWithoutRankFallsToDefault", R"([{"id":"D1","rankname":"R-first"},{"id":"D2","rankname":""},{"id":"D3","rankname":"R-def","isDefault":"Y"}])", "R-def"},
        {"noMatchNoDefault", R"([{"id":"D7","rankname":"R-first"},{"id":"D8","rankname":"R-second"}])", "R-first"},
        {"noDepartments", "[]", ""},
    };
    for (const RankCase &c : cases) {
        QJsonObject user = demoUserDictionary();
        user.insert("depatementId", "D2");
        user.insert("userDepatement", QJsonDocument::fromJson(c.departments).array());
        signIn(user);
        const PassengerEntity traveller = UserInfo().convertToPassengerEntity();
        EXPECT_EQ(traveller.rankname, c.expected) << c.name;
        EXPECT_EQ(traveller.empid, "TVX-E0001");
        EXPECT_EQ(traveller.passengerID(), "110101198806150013");
        EXPECT_EQ(traveller.idtype, "0");
        EXPECT_EQ(traveller.passengerName(), "张伟");
        EXPECT_EQ(traveller.mobilenumber(), "13800138000");
        EXPECT_EQ(traveller.loginname, "demo");
        EXPECT_EQ(traveller.familyName, "ZHANG");
        EXPECT_EQ(traveller.englishName, "WEI");
        EXPECT_EQ(traveller.certificateEntity.idNumber, "E99887766");
        EXPECT_FALSE(traveller.isCompanyOutPassenger());
    }

    UserInfo::deleteUserInfo();
    UserInfo alone;
    alone.name = "独立";
    EXPECT_EQ(alone.convertToPassengerEntity().passengerName(), "独立") << "nobody signed in: the record itself";
}

TEST_F(SignedInUser, InUseDepartmentUpdates)
{
    UserInfo user;
    user.corpid = "C1";
    user.depatementId = "D1";
    user.postid = "P1";
    user.rank = "R1";
    DepartmentInfo partial;
    partial.deptId = "D2";
    partial.rankid = "R2";
    user.updateInUseDepartmentWithDepartmentInfo(partial);
    EXPECT_EQ(user.depatementId, "D2");
    EXPECT_EQ(user.rank, "R2");
    EXPECT_EQ(user.corpid, "C1") << "absent values change nothing";
    EXPECT_EQ(user.postid, "P1");

    UserInfo other;
    other.corpid = "C3";
    user.userDepatement = {DepartmentInfo()};
    user.updateInUseDepartmentWithUserInfo(other);
    EXPECT_EQ(user.corpid, "C3");
    EXPECT_TRUE(user.depatementId.isNull()) << "the other record's absent values are taken too";
    EXPECT_EQ(user.userDepatement.size(), 1) << "no departments on the other record keeps ours";

    user.updateCorpid("C4", "四号公司");
    EXPECT_EQ(user.corpname, "四号公司");
    const DepartmentInfo inUse = user.inUseDepartmentInfo();
    EXPECT_EQ(inUse.companyid, "C4");
    EXPECT_EQ(inUse.companyname, "四号公司");
}

TEST_F(SignedInUser, SigningInAsAnotherNameNeverWritesThePreviousLockThere)
{
    signIn(demoUserDictionary(), "first-user");
    ZqSwipePasswordData lock = ZqSwipePasswordData::share();
    lock.setType(ZqSwipePasswordData::Gesture);
    lock.setPassword("9632");
    lock.failedCounter = 2;
    lock.save();

    signIn(demoUserDictionary(), "second-user");
    const ZqSwipePasswordData second = ZqSwipePasswordData::share();
    EXPECT_EQ(second.type(), ZqSwipePasswordData::None);
    EXPECT_TRUE(second.password().isNull());
    EXPECT_FALSE(KeychainStore::shared()->contains(storageKeyForLoginName("second-user"), privateInfoKeychainService()));

    signIn(demoUserDictionary(), "first-user");
    EXPECT_EQ(ZqSwipePasswordData::share().type(), ZqSwipePasswordData::Gesture);
    EXPECT_EQ(ZqSwipePasswordData::share().failedCounter, 0u) << "signing in clears the failure count";
}

TEST_F(SignedInUser, ChangesBecomeSignedInOnSaveAndTellTheSavedHandler)
{
    signIn(demoUserDictionary());
    QStringList seen;
    UserInfo::setSavedHandler([&](const UserInfo &saved) { seen.append(saved.depatementId); });

    std::optional<UserInfo> user = UserInfo::userInfo();
    user->depatementId = "TVX-D102";
    EXPECT_EQ(UserInfo::userInfo()->depatementId, "TVX-D101") << "a copy changes nothing until saved";
    ASSERT_TRUE(user->save());
    EXPECT_EQ(UserInfo::userInfo()->depatementId, "TVX-D102");
    EXPECT_EQ(seen, QStringList{"TVX-D102"});
    _UserPrivateInfo::reset();
    EXPECT_EQ(UserInfo::userInfo()->depatementId, "TVX-D102");
}

TEST_F(SignedInUser, DescriptionsNeverShowSecrets)
{
    const UserInfo user = *UserInfo::userInfoWithJsonResponseData(loginReply(demoUserDictionary()));
    const QString text = user.description();
    EXPECT_FALSE(text.contains("TOKEN-7f3c91e2a4"));

    const QStringList neededKeys = {"empIdCardNo", "idNumber", "idnumber", "bankInfo", "secretPassengerID"};
    for (const QString &key : neededKeys)
        EXPECT_TRUE(BaseCopyCodingEntity::isSecretKey(key)) << key.toStdString();
    EXPECT_FALSE(text.contains("110101198806150013"));
    EXPECT_FALSE(text.contains("E99887766"));
    EXPECT_FALSE(text.contains("6222020200000000000"));
    PassengerEntity outsider = user.convertToPassengerEntity();
    outsider.loginname = QString();
    EXPECT_FALSE(outsider.description().contains("110101198806150013"));
}

TEST(UserRecords, CorporationsOfALoginReply)
{
    ResponseData reply;
    reply.rspData = QJsonArray();
    EXPECT_FALSE(UserCorpEntityList::dataWithResponseData(reply));

    reply.rspData = QJsonObject{{"corpInfo", "none"}};
    ASSERT_TRUE(UserCorpEntityList::dataWithResponseData(reply));
    EXPECT_TRUE(UserCorpEntityList::dataWithResponseData(reply)->dataList.isEmpty());

    reply.rspData = parse(R"({"corpInfo":[{"id":"C2","name":"乙"},{"id":"C1","name":"甲"}],"total":9})");
    const UserCorpEntityList list = *UserCorpEntityList::dataWithResponseData(reply);
    ASSERT_EQ(list.dataList.size(), 2);
    EXPECT_EQ(list.dataList[0].ID, "C2");
    EXPECT_EQ(list.dataList[1].name, "甲");
    EXPECT_EQ(list.totalCount(), 0u);
}

TEST(UserRecords, BusinessInformationAndNestedRecordsMap)
{
    const auto info = BaseEntity::dataWithJsonDictonary<GetUserBusiessOtherInfo>(
        QJsonValue(parse(R"({"permissiondata":{"hotelflag":"1"},"dvtcitycodeversion":20261201})")));
    ASSERT_TRUE(info);
    EXPECT_EQ(info->permissiondata.permissionHotelType(), UserPermission::TrialOnly);
    EXPECT_EQ(info->dvtcitycodeversion, "20261201");
    EXPECT_TRUE(info->permissiondata.isPresent());
    EXPECT_FALSE(GetUserBusiessOtherInfo().permissiondata.isPresent());

    UserInfo user;
    user.mapJsonDictionary(parse(R"({"machineInfo":{"id":"M1","machineCode":"MC-9","machine":"iPhone"},
        "userExcludeRoles":[{"userRoles":["A","B"]}],"corpInfo":[{"id":"C1","name":"甲"}]})"));
    EXPECT_EQ(user.machineInfo.ID, "M1");
    EXPECT_EQ(user.machineInfo.machineCode, "MC-9");
    EXPECT_EQ(user.userExcludeRoles.first().userRoles, (QStringList{"A", "B"}));
    EXPECT_EQ(user.corpInfo.first().ID, "C1");
    EXPECT_EQ(user.jsonDictionary().value("machineInfo").toObject().value("id").toString(), "M1");
}

} // namespace
