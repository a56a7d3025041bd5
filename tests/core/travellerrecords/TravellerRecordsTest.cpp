#include "DepartmentInfo.h"
#include "DepartmentInfoList.h"
#include "PassengerEntity.h"
#include "RQCertificateEntity.h"
#include "UserPermission.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <gtest/gtest.h>

namespace {

QJsonObject parse(const char *json)
{
    return QJsonDocument::fromJson(QByteArray(json)).object();
}

template<class T>
T mapped(const char *json)
{
    auto record = BaseEntity::dataWithJsonDictonary<T>(QJsonValue(parse(json)));
    EXPECT_TRUE(record.has_value());
    return record.value_or(T());
}

// ---- booking permissions

struct FlagCase
{
    const char *name;
    QString flag;
    int expected;
};

class PermissionFlags : public ::testing::TestWithParam<FlagCase> {};

TEST_P(PermissionFlags, TypeOfFlag)
{
    EXPECT_EQ(UserPermission::permissionTypeWithFlag(GetParam().flag), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Travellers, PermissionFlags, ::testing::Values(
    FlagCase{"missing", QString(), 2},
    FlagCase{"notOpened", "2", 2},
    FlagCase{"trial", "1", 1},
    FlagCase{"openedZero", "0", 0},
    FlagCase{"openedThree", "3", 3},
    FlagCase{"decimalText", "1.0", 1},
    FlagCase{"emptyCountsAsOpened", "", 0},
    FlagCase{"notANumber", "abc", 0}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(UserPermissionRecord, ReadsFlagsAndLabels)
{
    const auto permission = mapped<UserPermission>(R"({"carflag":2,"flightflag":"1","hotelflag":"0"})");
    EXPECT_EQ(permission.permissionCarType(), UserPermission::NotOpened) << "a number arriving for a text";
    EXPECT_EQ(permission.permissionFlightType(), UserPermission::TrialOnly);
    EXPECT_EQ(permission.permissionHotelType(), UserPermission::Opened);
    EXPECT_EQ(permission.permissionTrainType(), UserPermission::NotOpened) << "missing flag";

    const std::pair<int, QString> labels[] = {{1, "飞机"}, {2, "酒店"}, {4, "汽车"}, {8, "火车"}, {16, "补单"}, {3, ""}, {0, ""}};
    for (const auto &[type, label] : labels)
        EXPECT_EQ(UserPermission::descriptionWithViewControllerType(type), label) << type;
    EXPECT_EQ(UserPermission::notOpenedMessage(UserPermission::Train), "您的火车预订权限未开通，如需使用请联系管理员");
    EXPECT_EQ(UserPermission::trialOnlyMessage(UserPermission::Car), "您的租车预订权限仅供体验，如需使用请联系管理员");
}

// ---- departments

TEST(DepartmentInfoRecord, MergedReadersFallBackOnlyForAbsentFields)
{
    const auto onlyId = mapped<DepartmentInfo>(R"({"id":"D7","deptcode":"ignored"})");
    EXPECT_EQ(onlyId.deptidValue(), "D7");
    EXPECT_EQ(onlyId.deptcodeValue(), "D7") << "the stored code is never answered";

    const auto emptyDeptid = mapped<DepartmentInfo>(R"({"deptid":"","deptId":"D9","id":"X"})");
    EXPECT_EQ(emptyDeptid.deptidValue(), "") << "an empty field does not fall back";
    EXPECT_FALSE(emptyDeptid.deptidValue().isNull());

    const auto camel = mapped<DepartmentInfo>(R"({"deptId":"D9","deptName":"财务部","name":"other"})");
    EXPECT_EQ(camel.deptidValue(), "D9");
    EXPECT_EQ(camel.deptnameValue(), "财务部");

    const auto plainName = mapped<DepartmentInfo>(R"({"name":"研发部"})");
    EXPECT_EQ(plainName.deptnameValue(), "研发部");
}

TEST(DepartmentInfoRecord, JsonFormCarriesMergedValuesAndNestedPermissions)
{
    const auto department = mapped<DepartmentInfo>(
        R"({"id":"D1","deptName":"市场部","isDefault":"Y","rankname":"P5","permissiondata":{"flightflag":"2"}})");
    EXPECT_TRUE(department.isDefaultDepartment());
    EXPECT_EQ(department.permissiondata.permissionFlightType(), 2);

    const QJsonObject json = department.jsonDictionary();
    EXPECT_EQ(json.value("id").toString(), "D1");
    EXPECT_EQ(json.value("deptid").toString(), "D1");
    EXPECT_EQ(json.value("deptcode").toString(), "D1");
    EXPECT_EQ(json.value("deptname").toString(), "市场部");
    EXPECT_EQ(json.value("permissiondata").toObject().value("flightflag").toString(), "2");
    EXPECT_FALSE(json.contains("isLocalData"));
    EXPECT_FALSE(json.contains("postid")) << "absent fields are left out";

    DepartmentInfo copy = department;
    copy.permissiondata.setFlightflag("0");
    EXPECT_EQ(department.permissiondata.permissionFlightType(), 2) << "copies never alias";
}

TEST(DepartmentInfoRecord, ListFilterAndOlderReplyForm)
{
    DepartmentInfoList list;
    for (const char *name : {"华东销售部", "华北销售部", "研发中心"}) {
        DepartmentInfo department;
        department.name = QString::fromUtf8(name);
        list.dataList.append(department);
    }
    DepartmentInfoList filtered = list.filteredArrayUsingString("销售");
    ASSERT_EQ(filtered.dataList.size(), 2);
    filtered.dataList[0].name = "changed";
    EXPECT_EQ(list.dataList[0].name, "华东销售部");
    EXPECT_TRUE(list.filteredArrayUsingString("财务").dataList.isEmpty());

    RQError error;
    const QVariantMap failed{{"result", "1"}, {"msg", "查询失败"}};
    EXPECT_FALSE(DepartmentInfoList::dataWithJavaJsonDictonary(failed, &error));
    EXPECT_EQ(error.code(), -1);
    EXPECT_EQ(error.domain(), "查询失败");

    const QVariantMap ok{{"result", "0"}, {"data", QVariantList{QVariantMap{{"id", "1"}}, "junk", QVariantMap{{"id", "2"}}}}};
    const auto parsed = DepartmentInfoList::dataWithJavaJsonDictonary(ok, &error);
    ASSERT_TRUE(parsed);
    ASSERT_EQ(parsed->dataList.size(), 2);
    EXPECT_EQ(parsed->dataList[1].ID, "2");
    EXPECT_TRUE(DepartmentInfoList::dataWithJavaJsonDictonary(failed).has_value()) << "without an error slot the result is not looked at";

    const DepartmentInfo fromDictionary = DepartmentInfo::dataWithDictionary({{"id", "9"}, {"name", "N"}, {"code", "C"}, {"deptid", "x"}});
    EXPECT_EQ(fromDictionary.ID, "9");
    EXPECT_EQ(fromDictionary.code, "C");
    EXPECT_EQ(fromDictionary.deptidValue(), "9") << "\"deptid\" is not read: the id stands in";
}

// ---- identity documents

struct MaskCase
{
    const char *name;
    QString number;
    QString expected;
};

class IdentityMask : public ::testing::TestWithParam<MaskCase> {};

TEST_P(IdentityMask, DocumentAndTravellerMaskAlike)
{
    const MaskCase &c = GetParam();
    RQCertificateEntity document;
    document.idNumber = c.number;
    EXPECT_EQ(document.secretIdNumber(), c.expected);
    EXPECT_EQ(document.secretIdNumber().isNull(), c.expected.isNull());

    PassengerEntity traveller;
    traveller.loginname = "zhang";
    traveller.setPassengerID(c.number);
    EXPECT_EQ(traveller.secretPassengerIDValue(), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Travellers, IdentityMask, ::testing::Values(
    MaskCase{"eighteen", "110101199003071234", "110101**********34"},
    MaskCase{"nine", "E12345678", "******678"},
    MaskCase{"four", "ABCD", "*BCD"},
    MaskCase{"nineteen", "1101011990030712345", "****************345"},
    MaskCase{"three", "ABC", "ABC"},
    MaskCase{"empty", "", ""},
    MaskCase{"absent", QString(), QString()}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(CertificateRecord, IssuingPlaceFallsBackToOtherKeys)
{
    const auto document = mapped<RQCertificateEntity>(
        R"({"id":"c1","type":"2","idNumber":"H123","nationalityKey":"","issueate":"HK","issueateName":"香港"})");
    EXPECT_EQ(document.nationalityKeyValue(), "HK");
    EXPECT_EQ(document.nationalityValue(), "香港");
    const QJsonObject json = document.jsonDictionary();
    EXPECT_EQ(json.value("nationalityKey").toString(), "HK");
    EXPECT_EQ(json.value("nationality").toString(), "香港");
    EXPECT_FALSE(json.contains("validityDate"));

    const auto own = mapped<RQCertificateEntity>(R"({"nationalityKey":"CN","issueate":"HK"})");
    EXPECT_EQ(own.nationalityKeyValue(), "CN");
}

TEST(CertificateRecord, TypeNamesAndCheckCodes)
{
    const std::tuple<QString, QString, QString> table[] = {
        {"1", "护照", "B"}, {"2", "港澳通行证", "C"}, {"3", "大陆居民往来台湾通行证", "G"},
        {"4", "台胞证", "1"}, {"5", "回乡证", "1"}, {"6", "身份证", "1"}, {"7", "", "1"}, {QString(), "", "1"},
    };
    for (const auto &[type, name, code] : table) {
        RQCertificateEntity document;
        document.type = type;
        EXPECT_EQ(document.typeName(), name) << type.toStdString();
        EXPECT_EQ(document.passengeridtypecode(), code) << type.toStdString();
    }
}

// ---- travellers

TEST(PassengerRecord, TwinKeysMergeOnReadAndFillBothOnSet)
{
    auto traveller = mapped<PassengerEntity>(R"({"idcard":"","idnumber":"G1234567","personname":"李四","passengername":""})");
    EXPECT_EQ(traveller.passengerID(), "G1234567");
    EXPECT_EQ(traveller.idcardValue(), "G1234567");
    EXPECT_EQ(traveller.passengerName(), "李四");

    traveller.setPassengerID("E7654321");
    PassengerEntity idnumberOnly = traveller;
    idnumberOnly.setIdcard(QString());
    EXPECT_EQ(idnumberOnly.passengerID(), "E7654321") << "idnumber filled";
    traveller.setIdnumber(QString());
    EXPECT_EQ(traveller.passengerID(), "E7654321") << "idcard filled";

    const auto chineseOnly = mapped<PassengerEntity>(R"({"chineseName":"王五"})");
    EXPECT_EQ(chineseOnly.passengerName(), "王五");

    auto phones = mapped<PassengerEntity>(R"({"phonenumber":"","phoneNumber":"13800000000"})");
    EXPECT_EQ(phones.mobilenumber(), "13800000000");
    phones.setMobileNumber("13900000000");
    EXPECT_EQ(phones.phonenumber, "13900000000");
    EXPECT_EQ(phones.phoneNumber, "13900000000");

    const auto login = mapped<PassengerEntity>(R"({"loginname":"zhao","personloginname":"other"})");
    EXPECT_EQ(login.personloginnameValue(), "zhao");
}

TEST(PassengerRecord, JsonFormReadsThroughMergedReaders)
{
    PassengerEntity traveller;
    traveller.loginname = "";
    traveller.setPassengerID("110101199003071234");
    traveller.setPersonloginname("ignored");
    traveller.certificateEntity.type = "1";
    const QJsonObject json = traveller.jsonDictionary();
    EXPECT_EQ(json.value("contacttype").toString(), "ADULT");
    EXPECT_EQ(json.value("idcard").toString(), "110101199003071234");
    EXPECT_EQ(json.value("idnumber").toString(), "110101199003071234");
    EXPECT_EQ(json.value("personloginname").toString(), "");
    EXPECT_EQ(json.value("secretPassengerID").toString(), "110101**********34");
    EXPECT_EQ(json.value("certificateEntity").toObject().value("type").toString(), "1");
    EXPECT_FALSE(json.contains("familyName"));

    traveller.setContacttype("0");
    EXPECT_EQ(traveller.contacttypeValue(), "0");
}

TEST(PassengerRecord, OutsideTravellersShownInFullAndMaskCached)
{
    PassengerEntity outsider;
    outsider.setPassengerID("110101199003071234");
    EXPECT_TRUE(outsider.isCompanyOutPassenger());
    EXPECT_EQ(outsider.secretPassengerIDValue(), "110101199003071234");

    PassengerEntity colleague;
    colleague.loginname = "";
    EXPECT_FALSE(colleague.isCompanyOutPassenger()) << "an empty login name counts as inside";
    colleague.setPassengerID("E12345678");
    EXPECT_EQ(colleague.secretPassengerIDValue(), "******678");
    EXPECT_EQ(colleague.secretPassengerIDValue(), "******678") << "asked again, the cached mask";
    colleague.setPassengerID("E00000000");
    EXPECT_EQ(colleague.secretPassengerIDValue(), "******000") << "a changed number is never shown with the old mask";
    colleague.setPassengerID("110101199003071234");
    EXPECT_EQ(colleague.secretPassengerIDValue(), "110101**********34");
    colleague.setPassengerID("123");
    EXPECT_EQ(colleague.secretPassengerIDValue(), "123");
}

// The user's own record goes by the identity-card number, whichever ID key carries it.
TEST(PassengerRecord, MySelfIsTheTravellerWithTheUsersIdentityCardNumber)
{
    const struct
    {
        const char *userNumber; // nullptr: no number on the user record
        const char *traveller;
        bool mySelf;
    } cases[] = {
        {"110101199001011234", R"({"idcard":"110101199001011234"})", true},
        {"110101199001011234", R"({"idcard":"","idnumber":"110101199001011234"})", true},
        {"110101199001011234", R"({"idcard":"E123"})", false},
        {"110101199001011234", R"({})", false},
        {"", R"({})", true},
        {nullptr, R"({"idnumber":""})", true},
        {"X", R"({})", false},
        {nullptr, R"({"idcard":"E123"})", false},
    };
    for (const auto &c : cases) {
        const QString number = c.userNumber ? QString::fromUtf8(c.userNumber) : QString();
        PassengerEntity::setSignedInIdCardNoProvider([number] { return number; });
        EXPECT_EQ(mapped<PassengerEntity>(c.traveller).isMySelfPassengerEntity(), c.mySelf)
            << (c.userNumber ? c.userNumber : "(none)") << " " << c.traveller;
    }
    // Nobody to ask: an absent number on both sides.
    PassengerEntity::setSignedInIdCardNoProvider({});
    EXPECT_TRUE(PassengerEntity().isMySelfPassengerEntity());
    EXPECT_FALSE(mapped<PassengerEntity>(R"({"idcard":"E123"})").isMySelfPassengerEntity());
}

TEST(PassengerRecord, DescriptionLines)
{
    PassengerEntity traveller;
    traveller.passengername = "张三";
    traveller.loginname = "zhangsan";
    traveller.empid = "E01";
    traveller.postname = "经理";
    EXPECT_EQ(traveller.descriptionUI(), "张三 [ zhangsan - 无 - 经理 ]");
    EXPECT_EQ(traveller.descriptionJiaQian(), "E01 [ zhangsan - 无 - 经理 ]");
}

TEST(PassengerRecord, TrainCheckNamesFirstMissingItem)
{
    PassengerEntity traveller;
    EXPECT_EQ(traveller.isValidTrainPassenger()->domain(), "证件号码");
    traveller.certificateEntity.idNumber = "110101199003071234";
    EXPECT_EQ(traveller.isValidTrainPassenger()->domain(), "姓名");
    traveller.setPassengerName("张三");
    EXPECT_EQ(traveller.isValidTrainPassenger()->domain(), "证件类型");
    EXPECT_EQ(traveller.isValidTrainPassenger()->code(), -1);
    traveller.certificateEntity.type = "6";
    EXPECT_FALSE(traveller.isValidTrainPassenger().has_value());
}

TEST(PassengerRecord, InternationalCheckRunsInOrder)
{
    PassengerEntity traveller;
    traveller.certificateEntity.idNumber = "E12345678";
    traveller.setPassengerName("张三");
    EXPECT_EQ(traveller.isValidChinaOutPassenger()->domain(), "手机号码") << "mobile is checked before birthday";

    traveller.setMobileNumber("13800000000");
    traveller.certificateEntity.type = "1";
    traveller.birthday = "1990-03-07";
    traveller.gender = "M";
    traveller.certificateEntity.validityDate = "2030-01-01";
    traveller.familyName = "ZHANG";
    traveller.englishName = "SAN";
    traveller.nationalityKey = "CN";
    EXPECT_EQ(traveller.isValidChinaOutPassenger()->domain(), "证件签发国");
    traveller.certificateEntity.setIssueate("CN");
    EXPECT_FALSE(traveller.isValidChinaOutPassenger().has_value()) << "the issuing country falls back to issueate";
}

} // namespace
