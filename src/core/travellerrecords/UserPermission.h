#pragma once

#include "BaseEntity.h"

// The four booking permissions of an employee (flight, hotel, car, train), each a flag text
// from the server: "2" not opened, "1" opened for trial only, anything else opened.
class UserPermission : public BaseEntity
{
    Q_GADGET
    Q_CLASSINFO("tvx.given", "given")
    Q_PROPERTY(QString carflag MEMBER m_carflag)
    Q_PROPERTY(QString flightflag MEMBER m_flightflag)
    Q_PROPERTY(QString hotelflag MEMBER m_hotelflag)
    Q_PROPERTY(QString trainflag MEMBER m_trainflag)
    Q_PROPERTY(bool given MEMBER m_given)
    TVX_RECORD(UserPermission)
public:
    enum PermissionType { Opened = 0, TrialOnly = 1, NotOpened = 2 };

    // Booking kinds as the booking screens number them.
    enum BookingType { Flight = 1, Hotel = 2, Car = 4, Train = 8, Supplementary = 16 };

    // Whether this is a permissions record at all: one the server sent (an empty object
    // included, whose every flag reads as not opened) or one holding a flag. A record never
    // read from a reply is none: the permissions were never loaded.
    bool isPresent() const;

    // A flag is read only through its permission type: a missing flag is "not opened".
    void setCarflag(const QString &flag) { m_carflag = flag; }
    void setFlightflag(const QString &flag) { m_flightflag = flag; }
    void setHotelflag(const QString &flag) { m_hotelflag = flag; }
    void setTrainflag(const QString &flag) { m_trainflag = flag; }

    int permissionCarType() const { return permissionTypeWithFlag(m_carflag); }
    int permissionFlightType() const { return permissionTypeWithFlag(m_flightflag); }
    int permissionHotelType() const { return permissionTypeWithFlag(m_hotelflag); }
    int permissionTrainType() const { return permissionTypeWithFlag(m_trainflag); }

    // 2 for a missing flag, else the flag's leading integer (0 when it has none).
    static int permissionTypeWithFlag(const QString &flag);
    // "飞机", "酒店", "汽车", "火车", "补单", or the empty text for any other kind.
    static QString descriptionWithViewControllerType(int type);

    // Refusal texts of each kind, for a not-opened and a trial-only permission.
    static QString notOpenedMessage(int bookingType);
    static QString trialOnlyMessage(int bookingType);

private:
    QString m_carflag;
    QString m_flightflag;
    QString m_hotelflag;
    QString m_trainflag;
    // Set by the mapper whenever the record is read from a JSON object.
    bool m_given = false;
};
