#pragma once

#include "BaseTripEntity.h"
#include "FlightsJingtingEntity.h"
#include "FlightsXingliEntity.h"
#include "PassengerEntity.h"

#include <QJsonObject>
#include <QList>

// A flight node of a trip plan; also the flight order the server returns and the offer a search
// returns. One traveller on one flight; an international offer keeps its legs in `cabingroups`.
class FlightsEntity : public BaseTripEntity
{
    Q_GADGET
    Q_PROPERTY(QList<FlightsEntity> cabingroups MEMBER cabingroups)
    Q_PROPERTY(FlightsXingliEntity baggages MEMBER baggages)
    Q_PROPERTY(QList<FlightsJingtingEntity> stopinfolist MEMBER stopinfolist)
    Q_PROPERTY(QString adultairportprice MEMBER adultairportprice)
    Q_PROPERTY(QString adultfuelprice MEMBER adultfuelprice)
    Q_PROPERTY(QString airline MEMBER airline)
    Q_PROPERTY(QString airlinename MEMBER airlinename)
    Q_PROPERTY(QString airportprice MEMBER airportprice)
    Q_PROPERTY(QString amount MEMBER amount)
    Q_PROPERTY(QString basecabin MEMBER basecabin)
    Q_PROPERTY(QString basecabinname MEMBER basecabinname)
    Q_PROPERTY(QString cabin MEMBER cabin)
    Q_PROPERTY(QString cabingrade MEMBER cabingrade)
    Q_PROPERTY(QString backpolicy MEMBER backpolicy)
    Q_PROPERTY(QString changepolicy MEMBER changepolicy)
    Q_PROPERTY(QString signpolicy MEMBER signpolicy)
    Q_PROPERTY(QString noshowRules MEMBER noshowRules)
    Q_PROPERTY(QString dimaccountcode MEMBER dimaccountcode)
    Q_PROPERTY(QString discount MEMBER discount)
    Q_PROPERTY(QString finallyprice MEMBER finallyprice)
    Q_PROPERTY(QString flightdate READ flightdateValue WRITE setFlightdate)
    Q_PROPERTY(QString flightinfoList MEMBER flightinfoList)
    Q_PROPERTY(QString flightnum MEMBER flightnum)
    Q_PROPERTY(QString fromcity MEMBER fromcity)
    Q_PROPERTY(QString fromcityname MEMBER fromcityname)
    Q_PROPERTY(QString fromterminal MEMBER fromterminal)
    Q_PROPERTY(QString fuelprice MEMBER fuelprice)
    Q_PROPERTY(QString idnumber MEMBER idnumber)
    Q_PROPERTY(QString idtype MEMBER idtype)
    Q_PROPERTY(QString initticketprice MEMBER initticketprice)
    Q_PROPERTY(QString landingport MEMBER landingport)
    Q_PROPERTY(QString landingportname MEMBER landingportname)
    Q_PROPERTY(QString landingtime MEMBER landingtime)
    Q_PROPERTY(QString failmemo MEMBER failmemo)
    Q_PROPERTY(QString objectid MEMBER objectid)
    Q_PROPERTY(QString objectname MEMBER objectname)
    Q_PROPERTY(quint32 orderchannel MEMBER orderchannel)
    Q_PROPERTY(quint32 status MEMBER status)
    Q_PROPERTY(QString passengermobile MEMBER passengermobile)
    Q_PROPERTY(QString passengername MEMBER passengername)
    Q_PROPERTY(QString passengertype MEMBER passengertype)
    Q_PROPERTY(QString patflag MEMBER patflag)
    Q_PROPERTY(QString paymentflag MEMBER paymentflag)
    Q_PROPERTY(QString planetype MEMBER planetype)
    Q_PROPERTY(QString planetypecode MEMBER planetypecode)
    Q_PROPERTY(QString planetypedesc MEMBER planetypedesc)
    Q_PROPERTY(QString pricenum MEMBER pricenum)
    Q_PROPERTY(QString protocolticketprice MEMBER protocolticketprice)
    Q_PROPERTY(QString punctualityrate MEMBER punctualityrate)
    Q_PROPERTY(QString cabingroupaes MEMBER cabingroupaes)
    Q_PROPERTY(QString seating MEMBER seating)
    Q_PROPERTY(QString standardprice MEMBER standardprice)
    Q_PROPERTY(QString takeoffport MEMBER takeoffport)
    Q_PROPERTY(QString takeoffportname MEMBER takeoffportname)
    Q_PROPERTY(QString takeofftime MEMBER takeofftime)
    Q_PROPERTY(QString tocity MEMBER tocity)
    Q_PROPERTY(QString tocityname MEMBER tocityname)
    Q_PROPERTY(QString toterminal MEMBER toterminal)
    Q_PROPERTY(QString type MEMBER type)
    Q_PROPERTY(QString userid MEMBER userid)
    Q_PROPERTY(QString changeamount MEMBER changeamount)
    Q_PROPERTY(QString refundamount MEMBER refundamount)
    Q_PROPERTY(QString fee MEMBER fee)
    Q_PROPERTY(QString explain MEMBER explain)
    Q_PROPERTY(QString billnum MEMBER billnum)
    Q_PROPERTY(QString ticketnum MEMBER ticketnum)
    Q_PROPERTY(QString frombillnumber MEMBER frombillnumber)
    Q_PROPERTY(QString fromflightnum MEMBER fromflightnum)
    Q_PROPERTY(QString tobillnumber MEMBER tobillnumber)
    Q_PROPERTY(QString toflightnum MEMBER toflightnum)
    Q_PROPERTY(QString ordertype MEMBER ordertype)
    Q_PROPERTY(bool isCse MEMBER isCse)
    Q_PROPERTY(QString birth MEMBER birth)
    Q_PROPERTY(QString sex MEMBER sex)
    Q_PROPERTY(QString identityVaildDate MEMBER identityVaildDate)
    Q_PROPERTY(QString nationality MEMBER nationality)
    Q_PROPERTY(QString identity MEMBER identity)
    Q_PROPERTY(QString surName MEMBER surName)
    Q_PROPERTY(QString givenName MEMBER givenName)
    Q_PROPERTY(QString certificateCountry MEMBER certificateCountry)
    Q_PROPERTY(QString taxamount MEMBER taxamount)
    Q_PROPERTY(QString ticketingcarrier MEMBER ticketingcarrier)
    Q_PROPERTY(QString secretkey MEMBER secretkey)
    Q_PROPERTY(quint32 stop MEMBER stop)
    Q_PROPERTY(QString ticketrulerq MEMBER ticketrulerq)
    Q_PROPERTY(QString meal MEMBER meal)
    Q_PROPERTY(QString duration MEMBER duration)
    Q_PROPERTY(QString codeshare MEMBER codeshare)
    Q_PROPERTY(QString carrierflightnum MEMBER carrierflightnum)
    Q_PROPERTY(QString requesttime MEMBER requesttime)
    Q_PROPERTY(QString plane MEMBER plane)
    Q_PROPERTY(QString tpm MEMBER tpm)
    Q_PROPERTY(QString transfertime MEMBER transfertime)
    Q_PROPERTY(QString availableJourney MEMBER availableJourney)
    Q_PROPERTY(quint32 tripTypeUI MEMBER tripTypeUI)
    Q_PROPERTY(quint32 ticketIndexUI MEMBER ticketIndexUI)
    Q_PROPERTY(QString ticketTypeNumberUI MEMBER ticketTypeNumberUI)
    TVX_RECORD(FlightsEntity)
public:
    QList<FlightsEntity> cabingroups;
    FlightsXingliEntity baggages;
    QList<FlightsJingtingEntity> stopinfolist;
    QString adultairportprice;
    QString adultfuelprice;
    QString airline;
    QString airlinename;
    QString airportprice;
    QString amount;
    QString basecabin;
    QString basecabinname;
    QString cabin;
    QString cabingrade;
    QString backpolicy;
    QString changepolicy;
    QString signpolicy;
    QString noshowRules;
    QString dimaccountcode;
    QString discount;
    QString finallyprice;
    QString flightinfoList;
    QString flightnum;
    QString fromcity;
    QString fromcityname;
    QString fromterminal;
    QString fuelprice;
    QString idnumber;
    QString idtype;
    QString initticketprice;
    QString landingport;
    QString landingportname;
    QString landingtime;
    QString failmemo;
    QString objectid;
    QString objectname;
    quint32 orderchannel = 0;
    quint32 status = 0;
    QString passengermobile;
    QString passengername;
    QString passengertype;
    QString patflag;
    QString paymentflag;
    QString planetype;
    QString planetypecode;
    QString planetypedesc;
    QString pricenum;
    QString protocolticketprice;
    QString punctualityrate;
    QString cabingroupaes;
    QString seating;
    QString standardprice;
    QString takeoffport;
    QString takeoffportname;
    QString takeofftime;
    QString tocity;
    QString tocityname;
    QString toterminal;
    QString type;
    QString userid;
    QString changeamount;
    QString refundamount;
    QString fee;
    QString explain;
    QString billnum;
    QString ticketnum;
    QString frombillnumber;
    QString fromflightnum;
    QString tobillnumber;
    QString toflightnum;
    QString ordertype;
    bool isCse = false;
    QString birth;
    QString sex;
    QString identityVaildDate;
    QString nationality;
    QString identity;
    QString surName;
    QString givenName;
    QString certificateCountry;
    QString taxamount;
    QString ticketingcarrier;
    QString secretkey;
    quint32 stop = 0;
    QString ticketrulerq;
    QString meal;
    QString duration;
    QString codeshare;
    QString carrierflightnum;
    QString requesttime;
    QString plane;
    QString tpm;
    QString transfertime;
    QString availableJourney;
    quint32 tripTypeUI = 0;
    quint32 ticketIndexUI = 0;
    QString ticketTypeNumberUI;

    // A node from a reply dictionary: the ordinary mapping, then the international shapes
    // ("flightDetails" legs, an offer with "availableJourney"). The mapper applies the shapes to
    // every node it reads from JSON, so a node of a trip plan or a list row has them too.
    static FlightsEntity flightWithDictionary(const QJsonObject &dictionary);
    static QList<FlightsEntity> _flightDetailsObjectArrayWithKeyValuesArray(const QJsonArray &array);
    // The reply keys the shapes read (the order's legs and traveller keys, the offer's token).
    static QList<QByteArray> replyShapeKeys();
    // The two shapes after the ordinary mapping of a reply dictionary (only its shape keys needed).
    void applyReplyShapes(const QJsonObject &dictionary);

    quint32 tripType() const override { return tripTypeValue(TripNodeType::Flight); }
    QList<FlightsEntity> stopOverFlights() const;
    bool isDirectFlight() const { return cabingroups.size() < 2; }
    bool isChinaOutFlight() const { return orderchannel == 6; }
    // `flightdate`; when it is missing, the day of `takeofftime`, which is then kept in the field
    // (so the dictionary form carries it too). The only reader of the flight's day.
    QString flightdateValue() const;
    void setFlightdate(const QString &day) { flightdate = day; }
    RQDate flightDate() const;
    RQDate beginDate() const override;
    RQDate endDate() const override;
    int orderType() const;

    QString timeIntervalDescriptionWithBeginDateAndEndDate() const;
    double timeIntervalWithBeginDateAndEndDate() const;
    qint64 daysBetweenTakeoffTimeAndLandingTime() const;
    QString daysStringBetweenTakeoffTimeAndLandingTime() const;
    QString transitStopTimeStrWithPreviousFlightsEntity(const FlightsEntity &previous) const;
    std::optional<QString> transferCityName() const;
    QString transferCityString() const;
    QString jingtingCityString() const;
    QString flightnumString() const;
    QString fromPortFullName() const;
    QString toPortFullName() const;
    QString fromPortName() const;
    QString toPortName() const;
    QString detailFlightInfo() const;
    // The airline's logo on the mobile service, named by the carrier code.
    QString plainCompanyLogoURL() const;
    double otherPirce() const;
    double displayMoney() const override;

    quint32 seatType() const;
    void setSeatType(quint32 seatType);
    QString seatTypeName() const { return seatTypeNameWithSeatType(seatType()); }
    static QString seatTypeCodeWithSeatType(quint32 seatType);
    static QString seatTypeNameWithSeatType(quint32 seatType);

    QString tuiGaiQianRole() const;
    QString xilingLimitRole() const;
    QString tuigaiqianDisplayText() const;

    static QString statusNameWithStatus(quint32 status);
    QString statusNameDescription() const override;
    bool isCancelStatus() const override;
    bool isCancelOrFailedStatus() const override;
    bool canMoveNodeStatus() const override;
    bool canCloseNodeStatus() const override;
    bool canCancelNodeStatus() const override;
    bool isCompelteNodeStatus() const override;
    std::optional<RQError> canCompelteNode() const override;
    bool isLaterCurrentDate() const override;
    bool isShareNode() const override;
    bool isKefuGaidanFlag() const override { return isCse; }

    std::optional<PassengerEntity> passengerEntity() const;
    void setPassengerEntity(const PassengerEntity &passenger);
    void switchFromCityAndToCity();
    // The leg summary of an international node over `stopOverFlights`.
    void processChinaOutStopOverData();

    // ---- the legs of one booking (round trip or multi-leg, one traveller) ----
    using BaseTripEntity::setTripType;
    // Journey kind (0 one-way, 100 round trip, 200 multi-leg), leg position and booking number;
    // a one-way leg keeps no booking number.
    void setTripType(quint32 tripType, quint32 ticketIndex, const QString &ticketTypeNumber);
    bool isAssociationFlightEntity(const BaseTripEntity &other) const;
    // This node first, then its legs found in the list (by identity, never this node again),
    // ordered by leg position; equal positions keep the list's order.
    QList<const FlightsEntity *> searchAssociationFlightEntityInEntityList(const QList<const FlightsEntity *> &list) const;
    // The flight nodes grouped into bookings, in the order of each group's first node.
    static QList<QList<const FlightsEntity *>> sortFlightEntityArrayInEntityList(const QList<const FlightsEntity *> &list);
    // The node's submit form; the return leg of a round trip writes its keys with "1" appended.
    QJsonObject flightEntityDictionary() const;

protected:
    // The cabin items of the legs of a node that is a cabin offer: `legItems` at k for leg k of
    // `stopOverFlights` (a leg without an entry is no cabin offer).
    struct CabinOfferItems
    {
        QList<QList<FlightsEntity> *> legItems;
    };
    // The leg summary; `offer` is given when the node is a cabin offer.
    void summarizeLegs(const CabinOfferItems *offer);
    // The shape of an international order: its "flightDetails" legs and the traveller's keys of
    // that reply. Whether the dictionary had any.
    bool takeFlightDetails(const QJsonObject &dictionary);

private:
    // Read only through flightdateValue(): a node from the server often carries no day of its own.
    mutable QString flightdate;
};
