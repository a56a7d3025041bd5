#pragma once

#include "BaseEntity.h"

// The four booking permissions of an employee (flight, hotel, car, train), each a flag text
// from the server: "2" not opened, "1" opened for trial only, anything else opened.
class UserPermission : public BaseEntity
{
    Q_GADGET
    Q_PROPERTY(QString carflag MEMBER carflag)
    Q_PROPERTY(QString flightflag MEMBER flightflag)
    Q_PROPERTY(QString hotelflag MEMBER hotelflag)
    Q_PROPERTY(QString trainflag MEMBER trainflag)
    TVX_RECORD(UserPermission)
public:
    enum PermissionType { Opened = 0, TrialOnly = 1, NotOpened = 2 };

    // Booking kinds as the booking screens number them.
    enum BookingType { Flight = 1, Hotel = 2, Car = 4, Train = 8, Supplementary = 16 };

    QString carflag;
    QString flightflag;
    QString hotelflag;
    QString trainflag;

    // No flag at all: the permissions were never loaded.
    bool isEmpty() const { return carflag.isNull() && flightflag.isNull() && hotelflag.isNull() && trainflag.isNull(); }

    int permissionCarType() const { return permissionTypeWithFlag(carflag); }
    int permissionFlightType() const { return permissionTypeWithFlag(flightflag); }
    int permissionHotelType() const { return permissionTypeWithFlag(hotelflag); }
    int permissionTrainType() const { return permissionTypeWithFlag(trainflag); }

    // 2 for a missing flag, else the flag's leading integer (0 when it has none).
    static int permissionTypeWithFlag(const QString &flag);
    // "飞机", "酒店", "汽车", "火车", "补单", or the empty text for any other kind.
    static QString descriptionWithViewControllerType(int type);

    // Refusal texts of each kind, for a not-opened and a trial-only permission.
    static QString notOpenedMessage(int bookingType);
    static QString trialOnlyMessage(int bookingType);
};
