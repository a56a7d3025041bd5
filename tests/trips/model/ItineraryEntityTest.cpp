#include "ItineraryEntity.h"
#include "OtherEntity.h"
#include "RQBillSingleArea.h"
#include "RQItineraryEntity.h"
#include "TripTestUser.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <gtest/gtest.h>

namespace {

// The demo back end's plans of the demo employee, as "queryTripPlanApp" sends them.
QJsonObject demoPlan(int index)
{
    QFile file(QStringLiteral(TVX_SOURCE_DIR "/demo-server/fixtures/trips/trip-plans.json"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QJsonDocument::fromJson(file.readAll()).object().value("plans").toArray().at(index).toObject();
}

ItineraryEntity planFromReply(const QJsonObject &plan)
{
    ResponseData reply;
    reply.rspData = plan;
    return ItineraryEntity::dataWithResponseData(reply);
}

class ItineraryEntityTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        signInTripUser(QStringLiteral("demo"));
        pinClocks(QDateTime(QDate(2024, 6, 5), QTime(10, 0)));
    }
    void TearDown() override { unpinClocks(); }
};

TEST_F(ItineraryEntityTest, PlanFromQueryReply)
{
    ItineraryEntity plan = planFromReply(demoPlan(0));
    EXPECT_EQ(plan.billnumber, "A202406000118");
    EXPECT_EQ(plan.tbegindateValue(), "2024-06-03");
    EXPECT_EQ(plan.tenddateValue(), "2024-06-07");
    EXPECT_EQ(plan.beginEndDateUI(), "2024.06.03 - 2024.06.07");
    EXPECT_EQ(plan.billStatusName(), "行程执行中");
    ASSERT_EQ(plan.flightinfoList.size(), 2);
    ASSERT_EQ(plan.hotelinfoList.size(), 1);
    ASSERT_EQ(plan.carinfoList.size(), 1);
    ASSERT_EQ(plan.trainList.size(), 1);
    ASSERT_EQ(plan.otherList.size(), 1);
    EXPECT_EQ(plan.flightinfoList.first().statusNameDescription(), "已出票");
    EXPECT_EQ(plan.flightinfoList.last().statusNameDescription(), "已出票");

    // The form row and its budget department.
    ASSERT_TRUE(plan.billSingleArea);
    EXPECT_EQ(plan.dimdeptid().value_or(QString()), "D01");
    EXPECT_EQ(plan.dimdeptname().value_or(QString()), "市场部");
    ItineraryEntity copy(plan);
    copy.updateDimDeptid(QStringLiteral("D02"), QStringLiteral("销售部"));
    EXPECT_EQ(plan.dimdeptid().value_or(QString()), "D01") << "a copy edits its own form row";

    // Flights, hotels, cars, trains, others; the total counts the issued return flight too.
    const auto nodes = plan.allEntityList();
    QList<quint32> kinds;
    for (const BaseTripEntity *node : nodes)
        kinds.append(node->tripType());
    EXPECT_EQ(kinds, (QList<quint32>{1, 1, 4, 8, 2, 16}));
    plan.calculateTotalMoney();
    EXPECT_DOUBLE_EQ(plan.totalMoney, 1220 + 1360 + 2670 + 86.5 + 78 + 120);
}

TEST_F(ItineraryEntityTest, TheDemoPlansThatOfferOneKeyReimbursementMayBeReimbursed)
{
    // Long after the trips: the approved plan of the demo employee passes the check that runs
    // before "一键报销". The other approved plan was reopened for a rebooking still under way, so
    // its bar offers "提交" instead; a plan in approval does not pass.
    pinClocks(QDateTime(QDate(2026, 12, 15), QTime(10, 0)));
    QStringList offering;
    for (int index = 0; index < 4; ++index) {
        ItineraryEntity plan = planFromReply(demoPlan(index));
        ASSERT_FALSE(plan.billnumber.isEmpty());
        if (plan.finishflag != 2 || plan.isGaiQianDelay())
            continue;
        offering << plan.billnumber;
        const std::optional<RQError> refused = plan.canCompleteTrip();
        EXPECT_FALSE(refused) << plan.billnumber.toStdString() << ": " << (refused ? refused->domain().toStdString() : std::string());
    }
    EXPECT_EQ(offering, QStringList{"A202406000118"});
    EXPECT_TRUE(planFromReply(demoPlan(3)).isGaiQianDelay());
    ItineraryEntity approving = planFromReply(demoPlan(1));
    EXPECT_EQ(approving.finishflag, 1);
    EXPECT_TRUE(approving.canCompleteTrip());
}

TEST_F(ItineraryEntityTest, DayGroupsPutFinishedNodesAfterOpenOnes)
{
    ItineraryEntity plan = planFromReply(demoPlan(0));
    QStringList groups;
    for (const ItineraryNodeList &group : plan.itineraryNodeList()) {
        QStringList kinds;
        for (const BaseTripEntity *node : group.dataList)
            kinds.append(QString::number(node->tripType()));
        groups.append(QStringLiteral("%1%2:%3").arg(group.isCompelete ? "done " : "", group.beginDate.dateString(), kinds.join(',')));
    }
    // Server time 5 June 10:00: the train (08:59), the car of 3 June and the parking fee of 4 June
    // are done; the issued flight of 3 June is not finished (only used or refunded ones are), nor
    // are the hotel (until 6 June) and the return flight (7 June).
    EXPECT_EQ(groups, (QStringList{"2024-06-03:1,4", "2024-06-07:1", "done 2024-06-03:8", "done 2024-06-04:16",
                                   "done 2024-06-05:2"}))
        << groups.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(plan.entityListInNodeList().size(), 6);
}

TEST_F(ItineraryEntityTest, DayGroupsFollowTheDaysAndTheirNodesTheirHours)
{
    // Nodes handed over by kind, not by time: two days, the later one first, its nodes out of order.
    ItineraryEntity plan;
    FlightsEntity flight;
    flight.flightnum = QStringLiteral("MU5101");
    flight.setFlightdate(QStringLiteral("2027-01-02"));
    flight.takeofftime = QStringLiteral("20270102150000");
    flight.landingtime = QStringLiteral("20270102171500");
    plan.addEntity(flight);
    HotelsEntity hotel;
    hotel.hotelname = QStringLiteral("杭州西湖国宾馆");
    hotel.intime = QStringLiteral("2027-01-01");
    hotel.outtime = QStringLiteral("2027-01-02");
    plan.addEntity(hotel);
    CarEntity car;
    car.gettime = QStringLiteral("2027-01-02 07:30:00");
    plan.addEntity(car);
    TrainEntity train;
    train.trainnumber = QStringLiteral("G101");
    train.begintime = QStringLiteral("2027-01-02 09:00");
    train.endtime = QStringLiteral("2027-01-02 13:30");
    plan.addEntity(train);
    QStringList groups;
    for (const ItineraryNodeList &group : plan.itineraryNodeList()) {
        QStringList kinds;
        for (const BaseTripEntity *node : group.dataList)
            kinds.append(QString::number(node->tripType()));
        groups.append(group.beginDate.dateString() + QLatin1Char(':') + kinds.join(QLatin1Char(',')));
    }
    EXPECT_EQ(groups, (QStringList{"2027-01-01:4", "2027-01-02:8,2,1"})) << groups.join(QLatin1Char('|')).toStdString();
    // Grouping again gives the same days.
    plan.sortItineraryNodeList();
    EXPECT_EQ(plan.itineraryNodeList().size(), 2);
    EXPECT_EQ(plan.entityListInNodeList().size(), 4);
}

TEST_F(ItineraryEntityTest, ProcessingPlanTurnsFailedAfterFiveMinutes)
{
    ItineraryEntity plan;
    plan.isProccessing = true;
    const QDateTime now(QDate(2024, 6, 5), QTime(10, 0));
    for (const auto &[age, text] : {std::pair{299, "处理中"}, {301, "处理失败"}, {-301, "处理失败"}, {0, "处理中"}}) {
        plan.modifyTimeUI = now.addSecs(-age).toString(QStringLiteral("yyyyMMddHHmmss"));
        EXPECT_EQ(plan.billStatusName(), QString::fromUtf8(text)) << age;
    }
    plan.isProccessing = false;
    plan.isLocalData = true;
    EXPECT_EQ(plan.billStatusName(), "未提交");
}

TEST_F(ItineraryEntityTest, TotalNeverBelowZeroAndNodeLists)
{
    ItineraryEntity plan;
    OtherEntity refund;
    refund.amount = QStringLiteral("-300");
    refund.useflag = QStringLiteral("0");
    OtherEntity fee;
    fee.amount = QStringLiteral("100");
    plan.addEntity(refund);
    plan.addEntity(fee);
    plan.calculateTotalMoney();
    EXPECT_DOUBLE_EQ(plan.totalMoney, 0.0);

    struct Unknown : OtherEntity {
        quint32 tripType() const override { return 3; }
    };
    plan.addEntity(Unknown());
    EXPECT_EQ(plan.allEntityList().size(), 2) << "a node of kind 3 joins no list";

    const BaseTripEntity *first = plan.allEntityList().first();
    plan.removeEntity(first);
    ASSERT_EQ(plan.otherList.size(), 1);
    EXPECT_EQ(plan.otherList.first().amount, "100");
    plan.removeAllEntityList();
    EXPECT_TRUE(plan.allEntityList().isEmpty());
    EXPECT_TRUE(plan.itineraryNodeList().isEmpty());
}

TEST_F(ItineraryEntityTest, PeriodTextsAndBounds)
{
    ItineraryEntity plan;
    for (const auto &[text, stored] : {std::pair{"2024-06-03 08:30:00", "2024-06-03"}, {"20240603", "2024-06-03"},
                                       {"2024/06/03", ""}, {"", ""}}) {
        plan.setTbegindate(QString::fromLatin1(text));
        EXPECT_EQ(plan.tbegindateValue(), QString::fromLatin1(stored)) << text;
    }

    TrainEntity train;
    train.trainstartdate = QStringLiteral("2024-06-09");
    train.begintime = QStringLiteral("21:30");
    train.endtime = QStringLiteral("07:10");
    train.arrivedays = QStringLiteral("1");
    const QList<const BaseTripEntity *> single{&train};
    EXPECT_EQ(ItineraryEntity::maxDateWithNodeDataList(single)->dateString(), "2024-06-09") << "a train counts its departure day";
    EXPECT_FALSE(ItineraryEntity::minDateWithNodeDataList({}));

    ItineraryEntity trip = planFromReply(demoPlan(0));
    EXPECT_EQ(trip.minDateInNodeDataList()->dateString(), "2024-06-03");
    EXPECT_EQ(trip.maxDateInNodeDataList()->dateString(), "2024-06-07");
    // A delayed node on the first day of the plan reaches no day outside it.
    trip.flightinfoList.first().delayflag = QStringLiteral("1");
    EXPECT_FALSE(trip.minDelayDate());
    trip.flightinfoList.first().takeofftime = QStringLiteral("20240601080000");
    EXPECT_EQ(trip.minDelayDate().value_or(RQDate()).dateString(), "2024-06-01");
    const auto widened = trip.widenedPeriodWithNodeDataList(single);
    ASSERT_TRUE(widened);
    EXPECT_EQ(widened->first, "2024-06-03");
    EXPECT_EQ(widened->second, "2024-06-09");
}

TEST_F(ItineraryEntityTest, ValidNodesAndPlanFlags)
{
    ItineraryEntity plan = planFromReply(demoPlan(1));
    EXPECT_EQ(plan.billStatusName(), "审批中");
    // The cancelled car (status 8) is left out; a failed car that may be sent again would stay.
    EXPECT_EQ(plan.allValidEntityList().size(), 3);
    plan.carinfoList.first().status = 9;
    EXPECT_EQ(plan.allValidEntityList().size(), 4);
    EXPECT_FALSE(plan.containProcessingInTripOrNode());
    plan.trainList.first().isProccessing = true;
    EXPECT_TRUE(plan.containProcessingInTripOrNode());
    EXPECT_TRUE(planFromReply(demoPlan(0)).isShowBudge());

    ItineraryEntity cancelled = planFromReply(demoPlan(2));
    EXPECT_EQ(cancelled.billStatusName(), "已终止");
    cancelled.calculateTotalMoney();
    EXPECT_DOUBLE_EQ(cancelled.totalMoney, 1690.0) << "the refund and its fee";
}

TEST_F(ItineraryEntityTest, BookingKeepsACopyOfItsTargetPlan)
{
    ItineraryEntity plan = planFromReply(demoPlan(0));
    plan.reqUser = QStringLiteral("李娜");
    plan.reqUserId = QString();
    plan.deptid = QString();
    RQItineraryEntity booking;
    booking.setItineraryEntity(plan);
    EXPECT_EQ(booking.itineraryEntity().reqUser, "张三") << "both requester fields come from the user";
    EXPECT_EQ(booking.itineraryEntity().reqUserId, "demo-emp");
    EXPECT_EQ(booking.itineraryEntity().deptname, "市场部");
    EXPECT_EQ(plan.reqUser, "李娜") << "the caller's plan stays as it was";
    EXPECT_EQ(booking.itineraryEntity().flightinfoList.size(), 2);
}

// Where the form fields and their values sit in a reply, and when the plan gets a form row.
TEST_F(ItineraryEntityTest, FormRowComesOnlyWithFieldsAndAValueRow)
{
    const QJsonArray fields{QJsonObject{{"dbColumn", "detail_dimAccount"}, {"fieldName", "预算部门"}}};
    const QJsonArray values{QJsonObject{{"detail_dimAccount", "D05@财务部"}}};
    struct Case
    {
        const char *name;
        QJsonValue rspData;
        bool hasRow;
    };
    const QJsonObject nested{{"billnumber", "A1"}, {"data", QJsonObject{{"columnInfo", fields}, {"detail", values}}}};
    const QJsonObject topLevelFields{{"billnumber", "A1"}, {"columnInfo", fields}, {"data", QJsonObject{{"detail", values}}}};
    const QJsonObject noValues{{"billnumber", "A1"}, {"data", QJsonObject{{"columnInfo", fields}, {"detail", QJsonArray()}}}};
    const QJsonObject noFields{{"billnumber", "A1"}, {"data", QJsonObject{{"columnInfo", QJsonArray()}, {"detail", values}}}};
    const Case cases[] = {
        {"fields under data", nested, true},
        {"fields beside data", topLevelFields, true},
        {"a list reply takes its first plan", QJsonArray{nested, noValues}, true},
        {"fields without a value row", noValues, false},
        {"a value row without fields", noFields, false},
    };
    for (const Case &c : cases) {
        ResponseData reply;
        reply.rspData = c.rspData;
        ItineraryEntity plan = ItineraryEntity::dataWithResponseData(reply);
        EXPECT_EQ(plan.billnumber, "A1") << c.name;
        EXPECT_EQ(bool(plan.billSingleArea), c.hasRow) << c.name;
        if (c.hasRow) {
            EXPECT_EQ(plan.billSingleArea->areaType, 1) << c.name;
            EXPECT_EQ(plan.dimdeptid().value_or(QString()), "D05") << c.name;
            EXPECT_EQ(plan.dimdeptname().value_or(QString()), "财务部") << c.name;
        } else {
            plan.updateDimDeptid(QStringLiteral("D02"), QStringLiteral("销售部"));
            EXPECT_FALSE(plan.dimdeptid().has_value()) << c.name;
            EXPECT_FALSE(plan.dimdeptname().has_value()) << c.name;
        }
    }
    ResponseData empty;
    empty.rspData = QJsonArray();
    EXPECT_TRUE(ItineraryEntity::dataWithResponseData(empty).billnumber.isEmpty()) << "an empty list gives an empty plan";
}

// Plans travel by value through the booking screens and the store: a copy carries the form row
// as it stands (its number, name, values, no amounts made up by the amount rules) in fields of
// its own.
TEST_F(ItineraryEntityTest, ACopyCarriesItsFormRowAsItStands)
{
    struct Case
    {
        const char *name;
        const char *areaCode;
        bool withNoTaxAmount;
    };
    const Case cases[] = {
        {"a detail row", "detail", false},
        {"a detail row with an amount without tax", "000", true},
        {"a row of no area", "", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QList<RQColumnInfoRef> fields;
        for (const auto &[column, name] : {std::pair{"detail_dimAccount", "预算部门"}, {"detail_project", "项目"}}) {
            auto field = std::make_shared<RQColumnInfo>();
            field->mapJsonDictionary(QJsonObject{{"dbColumn", column}, {"fieldName", name}, {"showType", "selected"},
                                                 {"isShow", "000"}, {"isEdit", "000"}, {"areaCode", c.areaCode},
                                                 {"area", c.areaCode}, {"areaName", "明细"}});
            fields.append(field);
        }
        RQBillSingleAreaRef row = RQBillSingleArea::initWithColumnInfos(fields);
        QVariantMap values{{"detail_dimAccount", "CT001@差旅费"}, {"detail_project", "PRJ0001@西安ERP实施项目01期"}};
        if (c.withNoTaxAmount)
            values.insert("detail_notaxmoney", "100.00");
        row->upDateColumnInfosWithDictionary(values);
        row->canAddArea = false;
        ItineraryEntity plan;
        plan.billSingleArea = row;

        const ItineraryEntity copy = plan;
        ASSERT_TRUE(copy.billSingleArea);
        EXPECT_NE(copy.billSingleArea.get(), row.get());
        EXPECT_EQ(copy.billSingleArea->number, row->number);
        EXPECT_EQ(copy.billSingleArea->areaName, row->areaName);
        EXPECT_EQ(copy.billSingleArea->areaType, row->areaType);
        EXPECT_FALSE(copy.billSingleArea->canAddArea);
        EXPECT_EQ(copy.billSingleArea->info, row->info);
        EXPECT_EQ(copy.billSingleArea->submitDictionary(), row->submitDictionary());
        ASSERT_EQ(copy.billSingleArea->areaArray().size(), 2);
        EXPECT_EQ(copy.billSingleArea->columnInfoAtIndex(1)->nameAndIDString(), row->columnInfoAtIndex(1)->nameAndIDString());

        // The copy's fields are its own.
        copy.billSingleArea->updateAreaDataWithInfo(*copy.billSingleArea->columnInfoAtIndex(0), QStringLiteral("CT002@会议费"));
        EXPECT_EQ(plan.billSingleArea->submitDictionary().value("detail_dimAccount"), "CT001@差旅费");
    }
}

// The department the plan's requests send: the plan's own where it has one, the user's otherwise.
TEST_F(ItineraryEntityTest, DepartmentTakesThePlansOwnFieldsBeforeTheUsers)
{
    ItineraryEntity plan;
    DepartmentInfo fromUser = plan.departmentInfo();
    EXPECT_EQ(fromUser.deptidValue(), "D01");
    EXPECT_EQ(fromUser.deptnameValue(), "市场部");

    plan.deptid = QStringLiteral("D09");
    plan.companyid = QStringLiteral("C02");
    DepartmentInfo mixed = plan.departmentInfo();
    EXPECT_EQ(mixed.deptidValue(), "D09");
    EXPECT_EQ(mixed.deptnameValue(), "市场部") << "a field the plan lacks comes from the user";
    EXPECT_EQ(mixed.companyid, "C02");

    DepartmentInfo chosen;
    chosen.companyid = QStringLiteral("C07");
    chosen.companyname = QStringLiteral("华东公司");
    chosen.setDeptid(QStringLiteral("D11"));
    chosen.setDeptname(QStringLiteral("研发部"));
    plan.updateDepartment(chosen);
    EXPECT_EQ(plan.companyid, "C07");
    EXPECT_EQ(plan.companycode, "C07") << "the company code holds the company id";
    EXPECT_EQ(plan.companyname, "华东公司");
    EXPECT_EQ(plan.deptid, "D11");
    EXPECT_EQ(plan.deptname, "研发部");
}

// The windows of a plan's two date calendars: a year back for the begin, bounded by the first
// node or the plan's end; the end from the last node (also one being booked) or the begin.
TEST_F(ItineraryEntityTest, DateCalendarsFollowTheNodesAndTheDates)
{
    const QDate today(2024, 6, 5);
    const auto day = [](const RQDate &date) { return date.date().date(); };

    ItineraryEntity empty;
    EXPECT_EQ(day(empty.earliestDate(0)), today.addDays(-365));
    EXPECT_EQ(day(empty.latestDate(0)), today.addDays(365));
    EXPECT_EQ(day(empty.earliestDate(1)), today.addDays(-365));
    EXPECT_EQ(day(empty.latestDate(1)), today.addDays(365));

    ItineraryEntity dated;
    dated.setTbegindate(QStringLiteral("2024-06-10"));
    dated.setTenddate(QStringLiteral("2024-06-20"));
    EXPECT_EQ(day(dated.earliestDate(0)), today.addDays(-365));
    EXPECT_EQ(day(dated.latestDate(0)), QDate(2024, 6, 20));
    EXPECT_EQ(day(dated.earliestDate(1)), QDate(2024, 6, 10));
    // A node being booked after the plan's begin moves the end's first day to it.
    OtherEntity booked;
    booked.begintime = QStringLiteral("2024-06-14 09:00");
    EXPECT_EQ(day(dated.earliestDateWithNewEntityList({&booked}, 1)), QDate(2024, 6, 14));
    // A node being booked before the plan's end moves the begin's last day to it; the end's last
    // day stays a year ahead.
    EXPECT_EQ(day(dated.latestDateWithNewEntityList({&booked}, 0)), QDate(2024, 6, 14));
    EXPECT_EQ(day(dated.latestDateWithNewEntityList({&booked}, 1)), today.addDays(365));
    EXPECT_EQ(day(empty.latestDateWithNewEntityList({&booked}, 0)), QDate(2024, 6, 14));

    // A plan with nodes: its first start and its last end.
    const ItineraryEntity plan = planFromReply(demoPlan(0));
    ASSERT_TRUE(plan.minDateInNodeDataList() && plan.maxDateInNodeDataList());
    EXPECT_EQ(day(plan.latestDate(0)), day(*plan.minDateInNodeDataList()));
    EXPECT_EQ(day(plan.earliestDate(1)), day(*plan.maxDateInNodeDataList()));
    EXPECT_EQ(day(plan.latestDate(1)), today.addDays(365));
}

} // namespace
