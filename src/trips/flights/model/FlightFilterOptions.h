#pragma once

#include "FlightsEntity.h"

#include <QList>
#include <QString>
#include <QStringList>

// The options, selection and filtering of the flight result filter panel. Criteria: 0 departure
// time slot, 1 departure airport, 2 arrival airport, 3 airline; 99 holds the direct-flights
// switch (1 on, 0 off). Row 0 of a criterion is "不限" and is never stored.
class FlightFilterOptions
{
public:
    struct Airline {
        QString url;
        QString name;
        bool operator==(const Airline &other) const { return url == other.url && name == other.name; }
    };
    // {criterion : option row}
    using Selection = QList<std::pair<int, int>>;
    static constexpr int kDirectCriterion = 99;

    FlightFilterOptions();

    // Builds the option lists from the flights and keeps them for filtering.
    void setDataSource(const QList<FlightsEntity> &flights);
    const QList<FlightsEntity> &dataSource() const { return m_dataSource; }

    const QStringList &timeSlots() const { return m_filterArray0; }
    const QStringList &departureAirports() const { return m_filterArray1; }
    const QStringList &arrivalAirports() const { return m_filterArray2; }
    const QList<Airline> &airlines() const { return m_filterArray3; }
    // Rows of a criterion; 0 for another criterion number.
    qsizetype rowCount(int criterion) const;
    // The text of a row; empty for another criterion number.
    QString textAt(int criterion, int row) const;

    Selection selection;
    bool isChosen(int criterion, int row) const;
    bool hasChoice(int criterion) const;
    // A tap on a right-hand row: toggles it; "不限" clears the criterion.
    void tapRow(int criterion, int row);
    void clear() { selection.clear(); }
    bool isDirectOnly() const;
    void setDirectOnly(bool on);

    // The flights that pass every chosen criterion, in their order.
    QList<FlightsEntity> filteredFlights() const;
    // Their positions in the flights given, so that a caller keeps its own records: offers with
    // transfers share no flight number and may share a take-off time.
    QList<qsizetype> filteredPositions() const;
    // Whether an HHmm departure lies within one of the chosenSlots (both ends inclusive).
    static bool timeIsInTimeArray(int hhmm, const QStringList &chosenSlots);
    // HHmm of a "yyyyMMddHHmmss" text; none when the text is too short to hold it.
    static std::optional<int> departureTime(const QString &takeofftime);

private:
    QStringList m_filterArray0;
    QStringList m_filterArray1;
    QStringList m_filterArray2;
    QList<Airline> m_filterArray3;
    QList<FlightsEntity> m_dataSource;
};
