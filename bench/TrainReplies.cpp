#include "TrainReplies.h"

#include "desks/DemoTrainDesk.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

QByteArray trainReply300()
{
    auto city = [](const char *name, const char *code, double lat, double lon, const char *station) {
        return QJsonObject{{QStringLiteral("city"), QString::fromUtf8(name)},
                           {QStringLiteral("citycode"), QString::fromLatin1(code)},
                           {QStringLiteral("lat"), lat},
                           {QStringLiteral("lon"), lon},
                           {QStringLiteral("stations"), QJsonArray{QJsonObject{{QStringLiteral("name"), QString::fromUtf8(station)},
                                                                               {QStringLiteral("code"), QString::fromLatin1(code)}}}}};
    };
    const QList<QJsonObject> cities = {city("北京", "BJP", 39.9, 116.4, "北京南"), city("上海", "SHH", 31.23, 121.47, "上海虹桥"),
                                       city("南京", "NJH", 32.06, 118.8, "南京南"), city("杭州", "HZH", 30.27, 120.16, "杭州东"),
                                       city("武汉", "WHN", 30.59, 114.31, "武汉")};
    QJsonArray trains;
    for (int day = 0; trains.size() < 300; ++day) {
        for (const QJsonObject &from : cities) {
            for (const QJsonObject &to : cities) {
                if (from == to)
                    continue;
                for (const QJsonValue &train : DemoTrainDesk::trainsBetween(from, to, QDate(2027, 1, 10).addDays(day))) {
                    if (trains.size() < 300)
                        trains.append(train);
                }
            }
        }
    }
    const QJsonObject envelope{{QStringLiteral("data"), trains}, {QStringLiteral("total"), trains.size()}};
    return QJsonDocument(envelope).toJson(QJsonDocument::Compact);
}

} // namespace

const QByteArray &trainListReply()
{
    static const QByteArray bytes = trainReply300();
    return bytes;
}
