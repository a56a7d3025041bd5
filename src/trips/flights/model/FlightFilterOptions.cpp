#include "FlightFilterOptions.h"

namespace {

const QString kAny = QStringLiteral("不限");

} // namespace

FlightFilterOptions::FlightFilterOptions()
    : m_filterArray0{kAny, QStringLiteral("00:00--12:00"), QStringLiteral("12:00--18:00"), QStringLiteral("18:00--24:00")}
    , m_filterArray1{kAny}
    , m_filterArray2{kAny}
    , m_filterArray3{Airline{QString(), kAny}}
{
}

void FlightFilterOptions::setDataSource(const QList<FlightsEntity> &flights)
{
    m_filterArray1 = {kAny};
    m_filterArray2 = {kAny};
    m_filterArray3 = {Airline{QString(), kAny}};
    for (const FlightsEntity &flight : flights) {
        for (const FlightsEntity &leg : flight.stopOverFlights()) {
            if (leg.airlinename.isEmpty())
                continue;
            const Airline airline{leg.plainCompanyLogoURL(), leg.airlinename};
            if (!m_filterArray3.mid(1).contains(airline))
                m_filterArray3.append(airline);
        }
        if (!flight.landingportname.isEmpty() && !m_filterArray2.mid(1).contains(flight.landingportname))
            m_filterArray2.append(flight.landingportname);
        if (!flight.takeoffportname.isNull() && !m_filterArray1.mid(1).contains(flight.takeoffportname))
            m_filterArray1.append(flight.takeoffportname);
    }
    m_dataSource = flights;
}

qsizetype FlightFilterOptions::rowCount(int criterion) const
{
    switch (criterion) {
    case 0:
        return m_filterArray0.size();
    case 1:
        return m_filterArray1.size();
    case 2:
        return m_filterArray2.size();
    case 3:
        return m_filterArray3.size();
    default:
        return 0;
    }
}

QString FlightFilterOptions::textAt(int criterion, int row) const
{
    if (row < 0 || row >= rowCount(criterion))
        return QString();
    switch (criterion) {
    case 0:
        return m_filterArray0.at(row);
    case 1:
        return m_filterArray1.at(row);
    case 2:
        return m_filterArray2.at(row);
    case 3:
        return m_filterArray3.at(row).name;
    default:
        return QString();
    }
}

bool FlightFilterOptions::isChosen(int criterion, int row) const
{
    return selection.contains({criterion, row});
}

bool FlightFilterOptions::hasChoice(int criterion) const
{
    for (const auto &[chosen, row] : selection) {
        if (chosen == criterion)
            return true;
    }
    return false;
}

void FlightFilterOptions::tapRow(int criterion, int row)
{
    if (selection.contains({criterion, row})) {
        selection.removeAll({criterion, row});
    } else if (row != 0) {
        selection.append({criterion, row});
    } else {
        selection.removeIf([criterion](const std::pair<int, int> &entry) { return entry.first == criterion; });
    }
}

bool FlightFilterOptions::isDirectOnly() const
{
    for (const auto &[criterion, value] : selection) {
        if (criterion == kDirectCriterion && value != 0)
            return true;
    }
    return false;
}

void FlightFilterOptions::setDirectOnly(bool on)
{
    selection.removeIf([](const std::pair<int, int> &entry) { return entry.first == kDirectCriterion; });
    selection.append({kDirectCriterion, on ? 1 : 0});
}

std::optional<int> FlightFilterOptions::departureTime(const QString &takeofftime)
{
    // A shorter text holds no departure time: such a flight lies in no slot.
    if (takeofftime.size() < 12)
        return std::nullopt;
    bool ok = false;
    const int hhmm = takeofftime.mid(8, 4).toInt(&ok);
    return ok ? std::optional<int>(hhmm) : std::nullopt;
}

bool FlightFilterOptions::timeIsInTimeArray(int hhmm, const QStringList &chosenSlots)
{
    for (QString slot : chosenSlots) {
        slot.remove(QLatin1Char(':'));
        const QStringList ends = slot.split(QStringLiteral("--"));
        if (ends.size() != 2)
            continue;
        if (hhmm >= ends.at(0).toInt() && hhmm <= ends.at(1).toInt())
            return true;
    }
    return false;
}

QList<FlightsEntity> FlightFilterOptions::filteredFlights() const
{
    QList<FlightsEntity> passed;
    for (const qsizetype position : filteredPositions())
        passed.append(m_dataSource.at(position));
    return passed;
}

QList<qsizetype> FlightFilterOptions::filteredPositions() const
{
    QList<qsizetype> passed;
    if (selection.isEmpty()) {
        for (qsizetype position = 0; position < m_dataSource.size(); ++position)
            passed.append(position);
        return passed;
    }
    QStringList chosenSlots;
    QStringList fromPorts;
    QStringList toPorts;
    QStringList airlineNames;
    for (const auto &[criterion, row] : selection) {
        switch (criterion) {
        case 0:
            chosenSlots.append(textAt(0, row));
            break;
        case 1:
            fromPorts.append(textAt(1, row));
            break;
        case 2:
            toPorts.append(textAt(2, row));
            break;
        case 3:
            airlineNames.append(textAt(3, row));
            break;
        default:
            break;
        }
    }
    const bool directOnly = isDirectOnly();
    for (qsizetype position = 0; position < m_dataSource.size(); ++position) {
        const FlightsEntity &flight = m_dataSource.at(position);
        if (!chosenSlots.isEmpty()) {
            const auto time = departureTime(flight.takeofftime);
            if (!time || !timeIsInTimeArray(*time, chosenSlots))
                continue;
        }
        if (!fromPorts.isEmpty() && !fromPorts.contains(flight.takeoffportname))
            continue;
        if (!toPorts.isEmpty() && !toPorts.contains(flight.landingportname))
            continue;
        if (!airlineNames.isEmpty()) {
            bool any = false;
            for (const FlightsEntity &leg : flight.stopOverFlights())
                any = any || airlineNames.contains(leg.airlinename);
            if (!any)
                continue;
        }
        if (directOnly && !flight.isDirectFlight())
            continue;
        passed.append(position);
    }
    return passed;
}
