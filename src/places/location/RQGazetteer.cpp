#include "RQGazetteer.h"

#include <QFile>
#include <QtMath>

QList<RQGazetteer::Place> RQGazetteer::parse(const QByteArray &data)
{
    QList<Place> places;
    // One place a street and one a district: no regrowth on the way.
    places.reserve(data.count(',') + data.count('\n') + 1);
    for (const QByteArray &line : data.split('\n')) {
        if (line.trimmed().isEmpty() || line.startsWith('#'))
            continue;
        const QList<QByteArray> fields = line.trimmed().split('\t');
        // A district without streets may end at its longitude.
        if (fields.size() != 4 && fields.size() != 5)
            continue;
        bool latOk = false;
        bool lonOk = false;
        Place seat;
        seat.city = QString::fromUtf8(fields[0]);
        seat.district = QString::fromUtf8(fields[1]);
        seat.name = seat.district;
        seat.latitude = fields[2].toDouble(&latOk);
        seat.longitude = fields[3].toDouble(&lonOk);
        if (!latOk || !lonOk || seat.city.isEmpty() || seat.district.isEmpty() || qAbs(seat.latitude) > 85
            || qAbs(seat.longitude) > 180)
            continue;
        places.append(seat);
        const QStringList streets = fields.size() == 5 ? QString::fromUtf8(fields[4]).split(QLatin1Char(','), Qt::SkipEmptyParts)
                                                       : QStringList();
        // A degree of longitude shrinks with the latitude; the ring stays round on the ground.
        const double lonScale = 1.0 / qCos(qDegreesToRadians(seat.latitude));
        for (qsizetype i = 0; i < streets.size(); ++i) {
            const double angle = 2 * M_PI * double(i) / double(streets.size()) + 0.4;
            Place street = seat;
            street.name = streets.at(i).trimmed();
            street.latitude = seat.latitude + kStreetRing * qSin(angle);
            street.longitude = seat.longitude + kStreetRing * lonScale * qCos(angle);
            places.append(std::move(street));
        }
    }
    return places;
}

const QList<RQGazetteer::Place> &RQGazetteer::places()
{
    static const QList<Place> table = [] {
        QFile file(QStringLiteral(":/places/gazetteer.tsv"));
        return file.open(QIODevice::ReadOnly) ? parse(file.readAll()) : QList<Place>();
    }();
    return table;
}

bool RQGazetteer::sameCity(const QString &a, const QString &b)
{
    const auto bare = [](QString name) {
        name = name.trimmed();
        if (name.endsWith(QStringLiteral("市")))
            name.chop(1);
        return name;
    };
    const QString left = bare(a);
    return !left.isEmpty() && left == bare(b);
}
