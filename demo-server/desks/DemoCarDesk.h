#pragma once

#include "DemoDesk.h"

#include <QHash>
#include <QJsonArray>

// Reserved cars: the car classes of a city with their fees in fen ("getCarBaseInfo"), the fare
// of a planned ride from its straight-line distance and the class's fees ("getEstimate"), and
// the user's cancellations today ("checkCancelCount", two for every demo user).
class DemoCarDesk : public DemoDesk
{
public:
    bool handles(const QString &action) const override;
    QJsonObject answer(const DemoDeskCall &call) override;
    void reset() override;

    // The classes offered in a car city (by its key): Beijing offers economy, a class this
    // application does not know ("4") and business; the other cities all four.
    static QJsonArray carClasses(const QString &cityKey);
    // The fare in yuan of a ride of that many kilometres and minutes in a class.
    static double fare(const QJsonObject &carClass, double kilometres, double minutes);

private:
    QHash<QString, int> m_cancellations;
};
