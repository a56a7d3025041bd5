#pragma once

#include "BaseTripEntity.h"

// A reserved car (node kind 8): the car node of a trip plan and, once placed, the car order with
// its driver, plate, status and fees.
class CarEntity : public BaseTripEntity
{
    Q_GADGET
    Q_PROPERTY(QString amount MEMBER amount)
    Q_PROPERTY(QString startfee MEMBER startfee)
    Q_PROPERTY(QString carno MEMBER carno)
    Q_PROPERTY(QString driverid MEMBER driverid)
    Q_PROPERTY(QString driverphone MEMBER driverphone)
    Q_PROPERTY(QString drivername MEMBER drivername)
    Q_PROPERTY(QString carbrand MEMBER carbrand)
    Q_PROPERTY(QString cartype MEMBER cartype)
    Q_PROPERTY(QString cartypeid MEMBER cartypeid)
    Q_PROPERTY(QString type MEMBER type)
    Q_PROPERTY(QString cartypename MEMBER cartypename)
    Q_PROPERTY(QString gettime MEMBER gettime)
    Q_PROPERTY(QString expectstarttime READ expectstarttimeValue WRITE setExpectstarttime)
    Q_PROPERTY(QString idcard MEMBER idcard)
    Q_PROPERTY(QString passengername MEMBER passengername)
    Q_PROPERTY(QString personname MEMBER personname)
    Q_PROPERTY(QString passengermobile MEMBER passengermobile)
    Q_PROPERTY(QString passengerphone MEMBER passengerphone)
    Q_PROPERTY(QString city MEMBER city)
    Q_PROPERTY(QString fromaddr MEMBER fromaddr)
    Q_PROPERTY(QString startdetailaddr MEMBER startdetailaddr)
    Q_PROPERTY(QString expectstartlongitude READ expectstartlongitudeValue WRITE setExpectstartlongitude)
    Q_PROPERTY(QString expectstartlatitude READ expectstartlatitudeValue WRITE setExpectstartlatitude)
    Q_PROPERTY(QString startlongitude MEMBER startlongitude)
    Q_PROPERTY(QString startlatitude MEMBER startlatitude)
    Q_PROPERTY(QString fromaddressdetail MEMBER fromaddressdetail)
    Q_PROPERTY(QString toaddressdetail MEMBER toaddressdetail)
    Q_PROPERTY(QString toaddr MEMBER toaddr)
    Q_PROPERTY(QString enddetailaddr MEMBER enddetailaddr)
    Q_PROPERTY(QString endlongitude MEMBER endlongitude)
    Q_PROPERTY(QString endlatitude MEMBER endlatitude)
    Q_PROPERTY(QString channelcarid MEMBER channelcarid)
    Q_PROPERTY(QString cancelfee MEMBER cancelfee)
    Q_PROPERTY(QString cityname MEMBER cityname)
    Q_PROPERTY(QString flightnumber MEMBER flightnumber)
    Q_PROPERTY(QString msg MEMBER msg)
    // The JSON form carries the status as it counts now (see currentStatus).
    Q_PROPERTY(qint64 status READ currentStatus WRITE setStoredStatus)
    Q_PROPERTY(QString orderid MEMBER orderid)
    Q_PROPERTY(QString timelength MEMBER timelength)
    Q_PROPERTY(QString passengernumber MEMBER passengernumber)
    Q_PROPERTY(QString telephone MEMBER telephone)
    Q_PROPERTY(QString carinfoList MEMBER carinfoList)
    TVX_RECORD(CarEntity)
public:
    QString amount;
    QString startfee;
    QString carno;
    QString driverid;
    QString driverphone;
    QString drivername;
    QString carbrand;
    QString cartype;
    QString cartypeid;
    QString type;
    QString cartypename;
    QString gettime;
    QString idcard;
    QString passengername;
    QString personname;
    QString passengermobile;
    QString passengerphone;
    QString city;
    QString fromaddr;
    QString startdetailaddr;
    QString startlongitude;
    QString startlatitude;
    QString fromaddressdetail;
    QString toaddressdetail;
    QString toaddr;
    QString enddetailaddr;
    QString endlongitude;
    QString endlatitude;
    QString channelcarid;
    QString cancelfee;
    QString cityname;
    QString flightnumber;
    QString msg;
    qint64 status = 0;
    QString orderid;
    QString timelength;
    QString passengernumber;
    QString telephone;
    QString carinfoList;

    static QString statusNameWithStatus(qint64 status);

    quint32 tripType() const override { return tripTypeValue(TripNodeType::Car); }
    // The status as it counts now: an unsent node whose pickup time has passed on the server
    // clock counts as failed (9). Nothing is written.
    qint64 currentStatus() const;
    void setStoredStatus(qint64 value) { status = value; }
    // The expected pickup: `expectstarttime`, or `gettime` while it is empty; the coordinates
    // likewise fall back to the pickup's. Every reader, the JSON mapping too, goes through these.
    QString expectstarttimeValue() const;
    QString expectstartlongitudeValue() const;
    QString expectstartlatitudeValue() const;
    void setExpectstarttime(const QString &value) { m_expectstarttime = value; }
    void setExpectstartlongitude(const QString &value) { m_expectstartlongitude = value; }
    void setExpectstartlatitude(const QString &value) { m_expectstartlatitude = value; }
    std::optional<QString> cartypeIdName() const;

    bool canMoveNodeStatus() const override;
    bool isCompelteNodeStatus() const override;
    bool canCloseNodeStatus() const override;
    bool canCancelNodeStatus() const override;
    std::optional<RQError> canCompelteNode() const override;
    bool isLaterCurrentDate() const override;
    QString statusNameDescription() const override;
    bool isCancelStatus() const override;
    bool isCancelOrFailedStatus() const override;
    bool isShareNode() const override;
    RQDate beginDate() const override;
    RQDate endDate() const override { return beginDate(); }
    double displayMoney() const override;

    // Completes a new or edited node before it is stored.
    void initCreateCarNode();
    bool canBookTryAgainWithFinishType(qint64 finishType) const;
    bool canCancelOrder() const;
    bool canSeeDetailPrice() const;

    // Bodies of the order requests: the cancellation (reason "58"), the resend of a failed
    // order and the settlement query.
    QVariantMap cancelOrderParameters() const;
    QVariantMap tryAgainParameters() const;
    QVariantMap orderCostParameters() const;

private:
    // Read through the accessors above, which fall back to the pickup.
    QString m_expectstarttime;
    QString m_expectstartlongitude;
    QString m_expectstartlatitude;
};
