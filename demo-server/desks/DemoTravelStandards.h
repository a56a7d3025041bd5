#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QString>
#include <optional>

// The demo corporation's travel standards by rank (fixtures/trips/travel-standards.json): the
// highest cabin, the hotel price per night by city tier, the train seat types and car types.
class DemoTravelStandards
{
public:
    explicit DemoTravelStandards(const QJsonObject &fixture = QJsonObject()) : m_fixture(fixture) {}

    bool knowsRank(const QString &rankId) const;
    // One result row per check item ({code, type, flag, isSubmit, index}); an error text when an
    // item names a rank the corporation does not have.
    std::optional<QJsonArray> check(const QJsonArray &items, QString *error) const;

private:
    QString tierOf(const QString &cityCode) const;
    bool isOver(const QJsonObject &rank, const QJsonObject &item) const;

    QJsonObject m_fixture;
};
