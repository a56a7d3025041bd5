#pragma once

#include "BaseTripEntity.h"
#include "PassengerEntity.h"
#include "RQTrainInfo.h"

#include <QList>

// A train node of a trip plan; also a train of a search result (with its seat offers in `train`)
// and the train order the server returns. One traveller on one train.
class TrainEntity : public BaseTripEntity
{
    Q_GADGET
    // Unlike the other nodes, a train node carries "isDelegateTask" in its JSON.
    Q_CLASSINFO("tvx.include", "isDelegateTask")
    Q_PROPERTY(QString traintypename MEMBER traintypename)
    Q_PROPERTY(QString amount MEMBER amount)
    Q_PROPERTY(QString modifytime MEMBER modifytime)
    Q_PROPERTY(QString sys MEMBER sys)
    Q_PROPERTY(QString telephone MEMBER telephone)
    Q_PROPERTY(QString traintypeid MEMBER traintypeid)
    Q_PROPERTY(QString trainList MEMBER trainList)
    Q_PROPERTY(QString trainnumber MEMBER trainnumber)
    Q_PROPERTY(QString type MEMBER type)
    Q_PROPERTY(qint64 orderstatus MEMBER orderstatus)
    Q_PROPERTY(QString failmemo MEMBER failmemo)
    Q_PROPERTY(QString ordertype MEMBER ordertype)
    Q_PROPERTY(QString changeamount MEMBER changeamount)
    Q_PROPERTY(QString refundamount MEMBER refundamount)
    Q_PROPERTY(QString fee MEMBER fee)
    Q_PROPERTY(QString transactionid MEMBER transactionid)
    Q_PROPERTY(QString ordernumber MEMBER ordernumber)
    Q_PROPERTY(QString orderchannel MEMBER orderchannel)
    Q_PROPERTY(double price MEMBER price)
    Q_PROPERTY(QString orderfee MEMBER orderfee)
    Q_PROPERTY(QString zwcode MEMBER zwcode)
    Q_PROPERTY(QString zwname MEMBER zwname)
    Q_PROPERTY(QString cxin MEMBER cxin)
    Q_PROPERTY(QString explain MEMBER explain)
    Q_PROPERTY(QString orderid MEMBER orderid)
    Q_PROPERTY(QString ticketno MEMBER ticketno)
    Q_PROPERTY(QString frombillnumber MEMBER frombillnumber)
    Q_PROPERTY(QString fromtrainno MEMBER fromtrainno)
    Q_PROPERTY(QString tobillnumber MEMBER tobillnumber)
    Q_PROPERTY(QString totrainnumber MEMBER totrainnumber)
    Q_PROPERTY(QString rwxprice MEMBER rwxprice)
    Q_PROPERTY(QString endstationname MEMBER endstationname)
    Q_PROPERTY(QString tostationname MEMBER tostationname)
    Q_PROPERTY(QString tocityname MEMBER tocityname)
    Q_PROPERTY(QString tocitycode MEMBER tocitycode)
    Q_PROPERTY(QString swzprice MEMBER swzprice)
    Q_PROPERTY(QString swznum MEMBER swznum)
    Q_PROPERTY(QString trainstartdate MEMBER trainstartdate)
    Q_PROPERTY(QString arrivedays MEMBER arrivedays)
    Q_PROPERTY(QString accessbyidcard MEMBER accessbyidcard)
    Q_PROPERTY(QString saledatetime MEMBER saledatetime)
    Q_PROPERTY(QString fromstationcode MEMBER fromstationcode)
    Q_PROPERTY(QString tostationcode MEMBER tostationcode)
    Q_PROPERTY(QString runtime MEMBER runtime)
    Q_PROPERTY(QString distance MEMBER distance)
    Q_PROPERTY(QString canbuynow MEMBER canbuynow)
    Q_PROPERTY(QString traintype MEMBER traintype)
    Q_PROPERTY(QString trainleveltype MEMBER trainleveltype)
    Q_PROPERTY(QString traincode MEMBER traincode)
    Q_PROPERTY(QString trainno MEMBER trainno)
    Q_PROPERTY(QString note MEMBER note)
    Q_PROPERTY(QString runtimeminute MEMBER runtimeminute)
    Q_PROPERTY(QString endtime MEMBER endtime)
    Q_PROPERTY(QString startstationname MEMBER startstationname)
    Q_PROPERTY(QString fromstationname MEMBER fromstationname)
    Q_PROPERTY(QString fromcityname MEMBER fromcityname)
    Q_PROPERTY(QString fromcitycode MEMBER fromcitycode)
    Q_PROPERTY(QString begintime MEMBER begintime)
    Q_PROPERTY(QString rule MEMBER rule)
    Q_PROPERTY(QList<RQTrainInfo> train MEMBER train)
    Q_PROPERTY(QString passengername MEMBER passengername)
    Q_PROPERTY(QString idcard MEMBER idcard)
    Q_PROPERTY(QString orderpersonname MEMBER orderpersonname)
    Q_PROPERTY(QString orderpersonmobile MEMBER orderpersonmobile)
    Q_PROPERTY(QString passporttypeseid MEMBER passporttypeseid)
    Q_PROPERTY(QString passporttypeseidname MEMBER passporttypeseidname)
    TVX_RECORD(TrainEntity)
public:
    QString traintypename;
    QString amount;
    QString modifytime;
    QString sys;
    QString telephone;
    QString traintypeid;
    QString trainList;
    QString trainnumber;
    QString type;
    qint64 orderstatus = 0;
    QString failmemo;
    QString ordertype;
    QString changeamount;
    QString refundamount;
    QString fee;
    QString transactionid;
    QString ordernumber;
    QString orderchannel;
    double price = 0;
    QString orderfee;
    QString zwcode;
    QString zwname;
    QString cxin;
    QString explain;
    QString orderid;
    QString ticketno;
    QString frombillnumber;
    QString fromtrainno;
    QString tobillnumber;
    QString totrainnumber;
    QString rwxprice;
    QString endstationname;
    QString tostationname;
    QString tocityname;
    QString tocitycode;
    QString swzprice;
    QString swznum;
    QString trainstartdate;
    QString arrivedays;
    QString accessbyidcard;
    QString saledatetime;
    QString fromstationcode;
    QString tostationcode;
    QString runtime;
    QString distance;
    QString canbuynow;
    QString traintype;
    QString trainleveltype;
    QString traincode;
    QString trainno;
    QString note;
    QString runtimeminute;
    QString endtime;
    QString startstationname;
    QString fromstationname;
    QString fromcityname;
    QString fromcitycode;
    QString begintime;
    QString rule;
    QList<RQTrainInfo> train;
    QString passengername;
    QString idcard;
    QString orderpersonname;
    QString orderpersonmobile;
    QString passporttypeseid;
    QString passporttypeseidname;

    static QString displayNameWithTrainType(qint64 trainType);
    static QString statusNameWithOrderStatus(qint64 orderStatus);

    quint32 tripType() const override { return tripTypeValue(TripNodeType::Train); }
    RQDate beginDate() const override;
    RQDate endDate() const override;
    RQDate arriveDate() const;
    QString beginDateAndWeekday() const;
    QString endateAndWeekday() const;
    QString yyMMddWTime() const;
    QString timeIntervalDescriptionWithBeginDateAndEndDate() const;
    QString runtimeFormat() const;
    QString trainCodeDescription() const { return trainnumber; }
    QString trainCodeFirstLetterDescription() const;
    quint32 seatType() const;
    void setSeatType(quint32 seatType) { traintype = QString::number(seatType); }
    QString seatTypeName() const { return displayNameWithTrainType(seatType()); }
    int orderType() const;
    bool isGDTrainType() const;
    std::optional<RQTrainInfo> lowestTrainInfo() const;
    std::optional<RQTrainInfo> lowestTrainOutWZ() const;
    bool isHaveTicket() const;
    double otherPirce() const;
    double displayMoney() const override;
    bool isGreatThan48h() const;
    bool isLaterCurrentDate() const override;
    QString statusNameDescription() const override;
    bool isCancelStatus() const override;
    bool isCancelOrFailedStatus() const override;
    bool isCompelteNodeStatus() const override;
    bool canMoveNodeStatus() const override;
    bool canCloseNodeStatus() const override;
    bool canCancelNodeStatus() const override;
    std::optional<RQError> canCompelteNode() const override;
    bool isShareNode() const override;

    std::optional<PassengerEntity> passengerEntity() const;
    void setPassengerEntity(const PassengerEntity &passenger);
    void updateDataWithSelectTrainInfo(const RQTrainInfo &info);

    // The bodies of the two order requests: a refund (no reason sends "火车票退票") and the
    // withdrawal of a pending rebook.
    QVariantMap tuipiaoParametersWithReason(const std::optional<QString> &reason) const;
    QVariantMap cancelGaiqianParameters() const;
};
