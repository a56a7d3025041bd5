#pragma once

#include <QString>

// The telegraph codes of the main railway stations of the cities the train search offers
// (北京 BJP, 上海 SHH, …). The train list is asked by these codes, while the city lists key
// their cities by division code.
class RQTrainStationTable
{
public:
    // The code of the city's main station, or none when the city has no station in the table.
    static QString stationCodeWithCityName(const QString &cityName);
};
