#include "RQGeocodeProvider.h"

#include <QTimer>

void RQGeocodeProvider::geocode(const QString &, GeoCodeCompletion completion)
{
    QTimer::singleShot(0, [completion = std::move(completion)] {
        if (completion)
            completion(GeoCodeResult(), kNotFoundCode);
    });
}

bool RQGeocodeProvider::poiSearch(const PoiSearch &, PoiCompletion)
{
    return false;
}
