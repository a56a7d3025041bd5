#include "ScreenFrameBench.h"
#include "TripPlanViewController.h"

namespace {

// A plan of `nodes` nodes over 30 days: flights, trains, hotels, cars and other items in turn.
ItineraryEntity tripPlanBenchPlan(int nodes)
{
    ItineraryEntity plan;
    plan.billnumber = QStringLiteral("A202701000001");
    plan.setTbegindate(QStringLiteral("2027-01-01"));
    plan.setTenddate(QStringLiteral("2027-01-30"));
    plan.memo = QStringLiteral("华东区季度客户巡访");
    plan.finishflag = 2;
    for (int i = 0; i < nodes; ++i) {
        const QString day = QStringLiteral("2027-01-%1").arg(1 + i % 30, 2, 10, QLatin1Char('0'));
        const QString compact = QString(day).remove(QLatin1Char('-'));
        switch (i % 5) {
        case 0: {
            FlightsEntity flight;
            flight.flightnum = QStringLiteral("MU%1").arg(5100 + i);
            flight.setFlightdate(day);
            flight.takeofftime = compact + QStringLiteral("081000");
            flight.landingtime = compact + QStringLiteral("101500");
            flight.fromcityname = QStringLiteral("上海");
            flight.tocityname = QStringLiteral("北京");
            flight.status = 40000;
            flight.overrankflag = i % 3 == 0 ? QStringLiteral("1") : QString();
            plan.addEntity(flight);
            break;
        }
        case 1: {
            TrainEntity train;
            train.trainnumber = QStringLiteral("G%1").arg(100 + i);
            train.begintime = day + QStringLiteral(" 09:00");
            train.endtime = day + QStringLiteral(" 13:30");
            train.fromcityname = QStringLiteral("南京");
            train.tocityname = QStringLiteral("杭州");
            plan.addEntity(train);
            break;
        }
        case 2: {
            HotelsEntity hotel;
            hotel.hotelname = QStringLiteral("杭州西湖国宾馆");
            hotel.intime = day;
            hotel.outtime = day;
            hotel.latearrivetime = QStringLiteral("1800");
            plan.addEntity(hotel);
            break;
        }
        case 3: {
            CarEntity car;
            car.gettime = day + QStringLiteral(" 07:30:00");
            car.fromaddr = QStringLiteral("虹桥火车站");
            car.status = 7;
            plan.addEntity(car);
            break;
        }
        default: {
            OtherEntity other;
            other.begintime = day;
            other.memo = QStringLiteral("市内交通");
            other.amount = QStringLiteral("60");
            other.rflag = QStringLiteral("Y");
            plan.addEntity(other);
            break;
        }
        }
    }
    return plan;
}

// Opening a plan of 120 nodes over 30 days up to its first painted frame, then frames of
// scrolling it from top to bottom.
void BM_TripPlanOpenAndScroll(benchmark::State &state)
{
    const ItineraryEntity plan = tripPlanBenchPlan(int(state.range(0)));
    timeOpenAndScroll(
        state,
        [&plan] {
            TripPlanViewController *screen = TripPlanViewController::tripPlanWithItineraryEntity(plan);
            screen->setEnabled(false);
            screen->resize(375, 667);
            screen->show();
            screen->loadViewIfNeeded();
            return screen;
        },
        60, 60, {.firstFrameMs = 40, .scrollFrameMs = 16});
}

} // namespace

BENCHMARK(BM_TripPlanOpenAndScroll)->Arg(120)->Unit(benchmark::kMillisecond)->Iterations(5);
