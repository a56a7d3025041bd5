#include "CoreDataManager.h"
#include "TripDataBaseManager.h"
#include "UserInfo.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

void signIn()
{
    UserInfo user;
    user.ID = QStringLiteral("bench-id");
    user.setLoginname(QStringLiteral("bench"));
    user.name = QStringLiteral("张三");
    user.employeeId = QStringLiteral("E1");
    user.accesstoken = QStringLiteral("token");
    LoginVIPInf credentials;
    credentials.username = QStringLiteral("bench");
    credentials.setPassword(QStringLiteral("bench"));
    user.saveUserInfoAndLoginVIPInf(credentials);
}

FlightsEntity flight(int traveller, int day)
{
    FlightsEntity node;
    node.flightnum = QStringLiteral("MU%1").arg(5100 + day);
    node.takeofftime = QStringLiteral("202406%1080000").arg(day % 28 + 1, 2, 10, QLatin1Char('0'));
    node.landingtime = QStringLiteral("202406%1101500").arg(day % 28 + 1, 2, 10, QLatin1Char('0'));
    node.idnumber = QStringLiteral("3101011990%1").arg(traveller, 8, 10, QLatin1Char('0'));
    node.passengername = QStringLiteral("旅客%1").arg(traveller);
    node.finallyprice = QStringLiteral("1130");
    return node;
}

ItineraryEntity trip(int number)
{
    ItineraryEntity plan;
    plan.billnumber = QStringLiteral("DEZ_IOS_E1_%1").arg(number);
    plan.setTbegindate(QStringLiteral("2024-06-03"));
    plan.setTenddate(QStringLiteral("2024-06-07"));
    plan.addEntity(flight(number % 200, number % 28));
    HotelsEntity hotel;
    hotel.hotelname = QStringLiteral("上海静安香格里拉大酒店");
    hotel.intime = QStringLiteral("2024-06-03");
    hotel.outtime = QStringLiteral("2024-06-06");
    hotel.amount = QStringLiteral("2670");
    plan.addEntity(hotel);
    CarEntity car;
    car.gettime = QStringLiteral("2024-06-03 10:30:00");
    car.fromaddr = QStringLiteral("虹桥国际机场T2航站楼");
    plan.addEntity(car);
    TrainEntity train;
    train.trainnumber = QStringLiteral("G7");
    train.trainstartdate = QStringLiteral("2024-06-05");
    train.begintime = QStringLiteral("08:00");
    plan.addEntity(train);
    return plan;
}

// With 2,000 stored nodes of the signed-in user (500 trips of 4 nodes), one booking: a new trip
// of 4 nodes stored, then the stored flights of one traveller on one day looked up. Argument 1
// runs on the store's indexed tables, 0 on the same tables without indexes.
void BM_TripStoreBooking(benchmark::State &state)
{
    QTemporaryDir dir;
    const CoreDataModel model = state.range(0) ? CoreDataModel::defaultModel() : CoreDataModel::defaultModel().withoutIndexes();
    CoreDataManager store(dir.filePath(QStringLiteral("trips.sqlite")), model);
    CoreDataManager::setSharedInstance(&store);
    signIn();
    for (int i = 0; i < 500; ++i) {
        ItineraryEntity plan = trip(i);
        TripDataBaseManager::createDataBaseWithItineraryEntity(plan);
    }
    int next = 100000;
    for (auto _ : state) {
        ItineraryEntity plan = trip(next++);
        benchmark::DoNotOptimize(TripDataBaseManager::createDataBaseWithItineraryEntity(plan));
        const FlightsEntity &booked = plan.flightinfoList.first();
        benchmark::DoNotOptimize(TripDataBaseManager::flightRowsWithIdNumber(booked.idnumber, booked.flightdateValue()));
    }
    CoreDataManager::setSharedInstance(nullptr);
}
BENCHMARK(BM_TripStoreBooking)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

} // namespace
