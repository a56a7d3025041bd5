/*
 * Finds a city's railway station code in a fixed table, which is built on the first call and then
 * kept for the rest of the run.
 */
#include "RQTrainStationTable.h"

#include <QHash>

QString RQTrainStationTable::stationCodeWithCityName(const QString &cityName)
{
    // Read once; the first station of each city answers for the city.
    static const QHash<QString, QString> table = {
        {QStringLiteral("北京"), QStringLiteral("BJP")}, {QStringLiteral("上海"), QStringLiteral("SHH")},
        {QStringLiteral("广州"), QStringLiteral("GZQ")}, {QStringLiteral("深圳"), QStringLiteral("SZQ")},
        {QStringLiteral("杭州"), QStringLiteral("HZH")}, {QStringLiteral("南京"), QStringLiteral("NJH")},
        {QStringLiteral("天津"), QStringLiteral("TJP")}, {QStringLiteral("武汉"), QStringLiteral("WHN")},
        {QStringLiteral("长沙"), QStringLiteral("CSQ")}, {QStringLiteral("西安"), QStringLiteral("XAY")},
        {QStringLiteral("成都"), QStringLiteral("CDW")}, {QStringLiteral("重庆"), QStringLiteral("CQW")},
        {QStringLiteral("济南"), QStringLiteral("JNK")}, {QStringLiteral("郑州"), QStringLiteral("ZZF")},
    };
    // Trimming comes first, because a blank after 市 would hide the suffix: "北京市 " becomes "北京" and
    // gives BJP.
    QString name = cityName.trimmed();
    if (name.endsWith(QStringLiteral("市")))
        name.chop(1);
    // value() gives a null string for a city outside the table and adds no entry.
    return table.value(name);
}
