#include "HotelStayPickers.h"

#include "BaseNavigationController.h"
#include "BaseViewController.h"
#include "RQCalendarViewController.h"
#include "RQCityViewController.h"
#include "RQScreenRegistry.h"

#include <QPointer>

void HotelStayPickers::openCityPicker(BaseViewController *screen, std::function<void(const RQCityEntity &city)> chosen)
{
    if (!screen || !screen->navigationController())
        return;
    QPointer<BaseViewController> guard(screen);
    RQScreenRegistry::pushScreen(screen->navigationController(), RQCityViewController::kScreenName,
                                 {{QStringLiteral("cityType"), quint64(RQCityTypeHotel)},
                                  {QStringLiteral("cityStyle"), quint64(RQCityStyleChinaIn)}},
                                 [guard, chosen = std::move(chosen)](const QVariant &result) {
                                     const auto city = BaseEntity::dataWithJsonDictonary<RQCityEntity>(result.toMap());
                                     if (guard && city && !city->name.isEmpty())
                                         chosen(*city);
                                 });
}

void HotelStayPickers::openCalendar(BaseViewController *screen, const RQDate &checkIn, const RQDate &checkOut,
                                    std::function<void(const RQDate &checkIn, const RQDate &checkOut)> chosen)
{
    if (!screen || !screen->navigationController())
        return;
    const RQDate today = RQDate::dateWithCurrentyyyyMMddDate();
    const QVariantMap arguments{
        {QStringLiteral("earliestDate"), today.dateString()},
        {QStringLiteral("latestDate"), today.nextDays(90).dateString()},
        {QStringLiteral("beginDate"), checkIn.dateString()},
        {QStringLiteral("endDate"), checkOut.dateString()},
        {QStringLiteral("title"), QStringLiteral("选择日期")},
        {QStringLiteral("beginTips"), QStringLiteral("请选择入住日期")},
        {QStringLiteral("endTips"), QStringLiteral("请选择离店日期")},
        {QStringLiteral("beginAnnotation"), QStringLiteral("入住")},
        {QStringLiteral("endAnnotation"), QStringLiteral("离店")},
    };
    QPointer<BaseViewController> guard(screen);
    RQScreenRegistry::pushScreen(screen->navigationController(), RQCalendarViewController::kScreenName, arguments,
                                 [guard, chosen = std::move(chosen)](const QVariant &result) {
                                     const QVariantMap days = result.toMap();
                                     if (!guard)
                                         return;
                                     chosen(RQDate::dateWithDateString(days.value(QStringLiteral("beginDate")).toString(), QStringLiteral("yyyy-MM-dd")),
                                            RQDate::dateWithDateString(days.value(QStringLiteral("endDate")).toString(), QStringLiteral("yyyy-MM-dd")));
                                 });
}
