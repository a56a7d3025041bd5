#include "TravellerTestFixture.h"

#include "DepartmentInfoRequest.h"
#include "PassengerCheckEntityListRequest.h"
#include "PassengerEntityListRequest.h"
#include "RQCertificateEntityListRequest.h"
#include "RQCertificateUpdater.h"
#include "TestSupport.h"
#include "UserInfo.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

class TravellerRequestsTest : public TravellerTest
{
protected:
    // Runs a request and waits for its one completion.
    template<class Start>
    void runRequest(Start start)
    {
        bool done = false;
        start(done);
        ASSERT_TRUE(tvx::test::waitUntil([&done] { return done; }));
    }

    DemoRequestRecord last(const QString &action) { return m_session->backend().lastRequest(action); }

    static PassengerEntity travellerWithDocument(const QString &name, const QString &type, const QString &number)
    {
        PassengerEntity person;
        person.setPassengerName(name);
        person.certificateEntity.type = type;
        person.certificateEntity.idNumber = number;
        return person;
    }
};

TEST_F(TravellerRequestsTest, KeywordQueryPicksTheListByRoleAndPagesTheCompany)
{
    struct QueryCase
    {
        const char *name;
        qint64 type;
        QString action;
        QString contactType; // null: not sent
    };
    const QList<QueryCase> cases = {
        {"passengers", 1, QStringLiteral("queryFlightPersonsInfoApp"), QStringLiteral("")},
        {"signer", 4, QStringLiteral("queryFlightPersonsInfoApp"), QStringLiteral("1")},
        {"delegate", 5, QStringLiteral("qryAllEmployees"), QString()},
        {"copyTo", 6, QStringLiteral("queryFlightPersonsInfoApp"), QStringLiteral("0")},
    };
    for (const QueryCase &row : cases) {
        SCOPED_TRACE(row.name);
        PassengerEntityList list;
        runRequest([&](bool &done) {
            PassengerEntityListRequest::queryContactPersonKeyword(QString(), 2, 15, row.type, m_window.get(),
                                                                  [&](bool success, const PassengerEntityList &page, const RQError &) {
                                                                      EXPECT_TRUE(success);
                                                                      list = page;
                                                                      done = true;
                                                                  });
        });
        const DemoRequestRecord request = last(row.action);
        EXPECT_EQ(request.field(QStringLiteral("pageNum")), QStringLiteral("2"));
        EXPECT_EQ(request.field(QStringLiteral("pageSize")), QStringLiteral("15"));
        EXPECT_EQ(request.field(QStringLiteral("name")), QStringLiteral(""));
        EXPECT_EQ(request.hasField(QStringLiteral("contacttype")), !row.contactType.isNull());
        if (!row.contactType.isNull()) {
            EXPECT_EQ(request.field(QStringLiteral("contacttype")), row.contactType);
        }
        if (row.type != 4) {
            EXPECT_EQ(list.dataList.size(), 15) << "the second page of a company of hundreds is full";
            EXPECT_GT(list.totalCount(), 300u);
        }
    }

    // A search narrows the company to the people whose name holds the text.
    PassengerEntityList found;
    runRequest([&](bool &done) {
        PassengerEntityListRequest::queryContactPersonKeyword(QStringLiteral("张伟"), 1, 15, 5, m_window.get(),
                                                              [&](bool, const PassengerEntityList &page, const RQError &) {
                                                                  found = page;
                                                                  done = true;
                                                              });
    });
    ASSERT_FALSE(found.dataList.isEmpty());
    for (const PassengerEntity &person : found.dataList)
        EXPECT_TRUE(person.name.contains(QStringLiteral("张伟")));
}

TEST_F(TravellerRequestsTest, SavingFrequentTravellersMarksThemAndSendsTheirJson)
{
    PassengerEntity colleague;
    colleague.empid = QStringLiteral("TVX-E0002");
    colleague.setPassengerName(QStringLiteral("孙思洋"));
    colleague.setPassengerID(QStringLiteral("510107198003228366"));
    QList<PassengerEntity> people{colleague};
    EXPECT_EQ(people.first().contacttypeValue(), QStringLiteral("ADULT"));
    runRequest([&](bool &done) {
        PassengerEntityListRequest::saveToContactPersons(people, m_window.get(),
                                                         [&](bool success, const ResponseData &, const RQError &) {
                                                             EXPECT_TRUE(success);
                                                             done = true;
                                                         });
    });
    EXPECT_EQ(people.first().contacttypeValue(), QStringLiteral("0"));
    const QJsonArray sent =
        QJsonDocument::fromJson(last(QStringLiteral("saveCommentFlightPersonsInfoApp")).field(QStringLiteral("personstring")).toUtf8()).array();
    ASSERT_EQ(sent.size(), 1);
    const QJsonObject row = sent.first().toObject();
    EXPECT_EQ(row.value(QLatin1String("idcard")).toString(), QStringLiteral("510107198003228366"));
    EXPECT_EQ(row.value(QLatin1String("idnumber")).toString(), QStringLiteral("510107198003228366"));
    EXPECT_EQ(row.value(QLatin1String("contacttype")).toString(), QStringLiteral("0"));
    EXPECT_FALSE(row.contains(QLatin1String("isLocalData")));
    EXPECT_FALSE(row.contains(QLatin1String("objectID")));

    // An empty save still sends an array.
    QList<PassengerEntity> nobody;
    EXPECT_EQ(PassengerEntityListRequest::contactPersonsJsonText(nobody), QStringLiteral("[]"));
}

TEST_F(TravellerRequestsTest, NewContactIsAddedOrRefusedWithTheServersText)
{
    QString text;
    runRequest([&](bool &done) {
        PassengerEntityListRequest::saveNewContactPerson(QStringLiteral("赵雅·琳"), QStringLiteral("1"), QStringLiteral("E1234567"),
                                                         QStringLiteral("16612345678"), m_window.get(),
                                                         [&](bool success, const QString &message, const RQError &) {
                                                             EXPECT_TRUE(success);
                                                             text = message;
                                                             done = true;
                                                         });
    });
    EXPECT_EQ(text, QStringLiteral("添加成功"));
    const QJsonObject sent = QJsonDocument::fromJson(
        last(QStringLiteral("saveCommentFlightPersonsInfoApp")).field(QStringLiteral("personstring")).toUtf8()).array().first().toObject();
    EXPECT_EQ(sent.value(QLatin1String("contacttype")).toString(), QStringLiteral("1"));
    EXPECT_EQ(sent.value(QLatin1String("idtype")).toString(), QStringLiteral("1"));

    // The saved contact is among the frequent travellers now.
    PassengerEntityList list;
    runRequest([&](bool &done) {
        PassengerEntityListRequest::queryContactPersonKeyword(QStringLiteral("雅"), 1, 15, 1, m_window.get(),
                                                              [&](bool, const PassengerEntityList &page, const RQError &) {
                                                                  list = page;
                                                                  done = true;
                                                              });
    });
    ASSERT_FALSE(list.dataList.isEmpty());
    EXPECT_EQ(list.dataList.first().passengerName(), QStringLiteral("赵雅·琳"));

    runRequest([&](bool &done) {
        PassengerEntityListRequest::saveNewContactPerson(QStringLiteral("王五"), QStringLiteral("2"), QStringLiteral("X1"),
                                                         QStringLiteral("12012345678"), m_window.get(),
                                                         [&](bool success, const QString &message, const RQError &) {
                                                             EXPECT_FALSE(success);
                                                             text = message;
                                                             done = true;
                                                         });
    });
    EXPECT_EQ(text, QStringLiteral("手机号码不正确"));
}

TEST_F(TravellerRequestsTest, IdentityCheckNamesEveryTravellerNotVerified)
{
    const PassengerEntity known = travellerWithDocument(QStringLiteral("张伟"), QStringLiteral("6"), QStringLiteral("110101198806150013"));
    const PassengerEntity zhang = travellerWithDocument(QStringLiteral("张三"), QStringLiteral("6"), QStringLiteral("110101199001011234"));
    const PassengerEntity li = travellerWithDocument(QStringLiteral("李四"), QStringLiteral("1"), QStringLiteral("E7654321"));

    struct CheckCase
    {
        const char *name;
        QList<PassengerEntity> travellers;
        QString message;
    };
    const QList<CheckCase> cases = {
        {"two of three fail", {zhang, known, li}, QStringLiteral("张三、李四身份校验失败")},
        {"all verified", {known}, QString()},
        {"nobody", {}, QString()},
    };
    for (const CheckCase &row : cases) {
        SCOPED_TRACE(row.name);
        QString message = QStringLiteral("unset");
        runRequest([&](bool &done) {
            PassengerCheckEntityListRequest::requestCheckPassengerEntityArray(row.travellers, m_window.get(),
                                                                              [&](bool success, const QString &text, const RQError &) {
                                                                                  EXPECT_TRUE(success);
                                                                                  message = text;
                                                                                  done = true;
                                                                              });
        });
        EXPECT_EQ(message, row.message);
    }
    const DemoRequestRecord sent = last(QStringLiteral("passengerCheckApp"));
    EXPECT_EQ(sent.service, QStringLiteral("dvmobile"));
    EXPECT_EQ(sent.field(QStringLiteral("passagerjson")), QStringLiteral("[]"));

    // Only the reply's statuses count: a traveller it leaves out passes, an empty reply too.
    PassengerCheckEntity verified;
    verified.passengername = QStringLiteral("张伟");
    verified.passengeridno = QStringLiteral("110101198806150013");
    verified.verificationstatus = QStringLiteral("1");
    PassengerCheckEntity pending = verified;
    pending.passengername = QStringLiteral("李四");
    pending.verificationstatus = QStringLiteral("0");
    PassengerCheckEntity unstated = verified;
    unstated.passengername = QStringLiteral("王五");
    unstated.verificationstatus.clear();
    struct ReplyCase
    {
        const char *name;
        QList<PassengerCheckEntity> rows;
        QString message;
    };
    const QList<ReplyCase> replies = {
        {"one traveller left out", {verified}, QString()},
        {"empty reply", {}, QString()},
        {"in the reply's order", {unstated, verified, pending}, QStringLiteral("王五、李四身份校验失败")},
    };
    for (const ReplyCase &row : replies) {
        SCOPED_TRACE(row.name);
        PassengerCheckEntityList reply;
        reply.dataList = row.rows;
        EXPECT_EQ(PassengerCheckEntityListRequest::failureMessage(reply), row.message);
    }

    // A traveller without a document is sent by name alone, and the server judges him.
    PassengerEntity undocumented;
    undocumented.setPassengerName(QStringLiteral("王五"));
    QString message;
    runRequest([&](bool &done) {
        PassengerCheckEntityListRequest::requestCheckPassengerEntityArray({known, undocumented}, m_window.get(),
                                                                          [&](bool success, const QString &text, const RQError &) {
                                                                              EXPECT_TRUE(success);
                                                                              message = text;
                                                                              done = true;
                                                                          });
    });
    EXPECT_EQ(message, QStringLiteral("王五身份校验失败"));
    const QJsonArray rows = QJsonDocument::fromJson(last(QStringLiteral("passengerCheckApp")).field(QStringLiteral("passagerjson")).toUtf8()).array();
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows.at(1).toObject(), (QJsonObject{{QStringLiteral("passengername"), QStringLiteral("王五")}}));
    EXPECT_TRUE(rows.at(0).toObject().contains(QStringLiteral("passengeridno")));
}

TEST_F(TravellerRequestsTest, DocumentsOfTheUserAndOfContacts)
{
    // The user's own documents land in the stored user record.
    RQCertificateEntityList own;
    runRequest([&](bool &done) {
        RQCertificateEntityListRequest::queryEmpOtherCert(m_window.get(), [&](bool success, const RQCertificateEntityList &list, const RQError &) {
            EXPECT_TRUE(success);
            own = list;
            done = true;
        });
    });
    ASSERT_FALSE(own.dataList.isEmpty());
    EXPECT_EQ(UserInfo::userInfo()->certificates.size(), own.dataList.size());

    // The if-needed refresh asks nothing while the record holds documents.
    const int asked = m_session->backend().requestCount(QStringLiteral("queryEmpOtherCertApp"));
    bool reported = false;
    RQCertificateUpdater::updateUserInfofCertificateEntityIfNeeded([&](bool success, const QString &) { reported = success; });
    EXPECT_TRUE(reported);
    EXPECT_EQ(m_session->backend().requestCount(QStringLiteral("queryEmpOtherCertApp")), asked);

    // Adding sends all six keys, absent ones empty; the issuing place falls back to "issueate".
    RQCertificateEntity document;
    document.type = QStringLiteral("2");
    document.idNumber = QStringLiteral("C12345678");
    document.issueate = QStringLiteral("HK");
    document.issueateName = QStringLiteral("香港");
    document.interContactId = QStringLiteral("IC-0001");
    runRequest([&](bool &done) {
        RQCertificateEntityListRequest::addCertificateInfoWithCertificateEntity(document, m_window.get(),
                                                                                [&](bool success, const ResponseData &, const RQError &) {
                                                                                    EXPECT_TRUE(success);
                                                                                    done = true;
                                                                                });
    });
    const DemoRequestRecord added = last(QStringLiteral("addCertificateinfoApp"));
    EXPECT_TRUE(added.hasField(QStringLiteral("validityDate")));
    EXPECT_EQ(added.field(QStringLiteral("validityDate")), QStringLiteral(""));
    EXPECT_EQ(added.field(QStringLiteral("nationalityKey")), QStringLiteral("HK"));
    EXPECT_EQ(added.field(QStringLiteral("nationality")), QStringLiteral("香港"));

    RQCertificateEntityList contactDocuments;
    runRequest([&](bool &done) {
        RQCertificateEntityListRequest::queryInternationalCertificateContactId(QStringLiteral("IC-0001"), m_window.get(),
                                                                               [&](bool, const RQCertificateEntityList &list, const RQError &) {
                                                                                   contactDocuments = list;
                                                                                   done = true;
                                                                               });
    });
    EXPECT_EQ(last(QStringLiteral("queryCertificateinfoListApp")).field(QStringLiteral("pageSize")), QStringLiteral("999"));
    ASSERT_EQ(contactDocuments.dataList.size(), 4);
    EXPECT_EQ(contactDocuments.dataList.last().nationalityKeyValue(), QStringLiteral("HK"));

    runRequest([&](bool &done) {
        RQCertificateEntityListRequest::deleteInternationalCertificateWithId(contactDocuments.dataList.last().ID, m_window.get(),
                                                                             [&](bool success, const ResponseData &, const RQError &) {
                                                                                 EXPECT_TRUE(success);
                                                                                 done = true;
                                                                             });
    });
}

TEST_F(TravellerRequestsTest, InternationalTravellerFormCarriesPersonalFieldsOnlyForOutsiders)
{
    PassengerEntity outsider;
    outsider.chineseName = QStringLiteral("李安");
    outsider.gender = QStringLiteral("女");
    outsider.setMobileNumber(QStringLiteral("19912345678"));
    const QVariantMap outside = PassengerEntityListRequest::internationalPersonParameters(outsider, true);
    EXPECT_EQ(outside.value(QStringLiteral("contactType")).toString(), QStringLiteral("1"));
    EXPECT_EQ(outside.value(QStringLiteral("gender")).toString(), QStringLiteral("F"));
    EXPECT_EQ(outside.value(QStringLiteral("phoneNumber")).toString(), QStringLiteral("19912345678"));
    EXPECT_EQ(outside.value(QStringLiteral("birthday")).toString(), QStringLiteral(""));

    PassengerEntity colleague;
    colleague.empid = QStringLiteral("TVX-E0002");
    const QVariantMap inside = PassengerEntityListRequest::internationalPersonParameters(colleague, false);
    EXPECT_EQ(inside.value(QStringLiteral("contactType")).toString(), QStringLiteral("0"));
    EXPECT_FALSE(inside.contains(QStringLiteral("chineseName")));
    EXPECT_EQ(inside.value(QStringLiteral("deptId")).toString(), QStringLiteral(""));

    QString id;
    runRequest([&](bool &done) {
        PassengerEntityListRequest::saveNewInternationalPerson(outsider, true, m_window.get(),
                                                               [&](bool success, const QString &text, const RQError &) {
                                                                   EXPECT_TRUE(success);
                                                                   id = text;
                                                                   done = true;
                                                               });
    });
    EXPECT_TRUE(id.startsWith(QStringLiteral("IC-")));
}

TEST_F(TravellerRequestsTest, SwitchSendsTheWholeRecordOfTheDepartment)
{
    DepartmentInfo chosen = UserInfo::userInfo()->userDepatement.value(1);
    ASSERT_EQ(chosen.deptidValue(), QStringLiteral("TVX-D102"));
    // Only the twin key holds the name: the merged name travels under "deptname".
    chosen.deptName = chosen.deptnameValue();
    chosen.setDeptname(QString());
    runRequest([&](bool &done) {
        DepartmentInfoRequest::requestSwitchDepartment(chosen, m_window.get(), [&](bool success, const ResponseData &, const RQError &) {
            EXPECT_TRUE(success);
            done = true;
        });
    });
    const DemoRequestRecord sent = last(QStringLiteral("switchDepatementApp"));
    const struct
    {
        const char *key;
        QString value;
    } fields[] = {{"id", chosen.ID},
                  {"deptid", QStringLiteral("TVX-D102")},
                  {"deptcode", QStringLiteral("TVX-D102")},
                  {"deptname", QStringLiteral("市场部")},
                  {"companyid", chosen.companyid},
                  {"companyname", chosen.companyname},
                  {"postid", chosen.postid},
                  {"rankid", chosen.rankid}};
    for (const auto &field : fields) {
        SCOPED_TRACE(field.key);
        EXPECT_FALSE(field.value.isEmpty());
        EXPECT_EQ(sent.field(QLatin1String(field.key)), field.value);
    }
    EXPECT_FALSE(sent.hasField(QStringLiteral("isLocalData")));

    // A department the employee does not belong to is refused by the server.
    DepartmentInfo foreign;
    foreign.ID = QStringLiteral("TVX-D999");
    bool refused = false;
    runRequest([&](bool &done) {
        DepartmentInfoRequest::requestSwitchDepartment(foreign, m_window.get(), [&](bool success, const ResponseData &, const RQError &) {
            refused = !success;
            done = true;
        });
    });
    EXPECT_TRUE(refused);
}

} // namespace
