#pragma once

#include "DemoDesk.h"

#include <QDate>
#include <QJsonArray>
#include <QJsonObject>
#include <optional>

// The train timetable of the demo: G, D, Z, T and K trains between the demo cities' main
// stations (fixtures/trains/stations.json), made up deterministically from the two cities and
// the day, with seat classes, fares and tickets left, and a rules page per train; and the
// employees' recent train city pairs.
class DemoTrainDesk : public DemoDesk
{
public:
    bool handles(const QString &action) const override;
    QJsonObject answer(const DemoDeskCall &call) override;
    void reset() override;

    // The trains of one day between two city codes (telegraph codes of the cities' first stations).
    // Each train's rules link is the rules page under rulesAddress (a host and port, no scheme).
    static QJsonArray trainsBetween(const QJsonObject &from, const QJsonObject &to, const QDate &day,
                                    const QString &rulesAddress = QStringLiteral("127.0.0.1"));

private:
    bool load(const DemoDeskCall &call);
    std::optional<QJsonObject> cityWithCode(const QString &code) const;
    QJsonObject answerTrainList(const DemoDeskCall &call);
    QJsonObject answerHistoryCities(const DemoDeskCall &call);

    QJsonArray m_cities;
    QJsonObject m_history; // by login name
    bool m_loaded = false;
};
