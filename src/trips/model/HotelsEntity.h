#pragma once

#include "BaseTripEntity.h"
#include "PassengerEntity.h"

#include <QList>

// A hotel stay of a trip plan (node kind 4); also the hotel order the server returns.
class HotelsEntity : public BaseTripEntity
{
    Q_GADGET
    // Unlike the base, a hotel node carries "isDelegateTask" in its JSON.
    Q_CLASSINFO("tvx.include", "isDelegateTask")
    Q_PROPERTY(QString amount MEMBER amount)
    Q_PROPERTY(QString bookingchannel MEMBER bookingchannel)
    Q_PROPERTY(QString businesscode MEMBER businesscode)
    Q_PROPERTY(QString chaincode MEMBER chaincode)
    Q_PROPERTY(QString citycode MEMBER citycode)
    Q_PROPERTY(QString cityname MEMBER cityname)
    Q_PROPERTY(QString contact MEMBER contact)
    Q_PROPERTY(QString contacttel MEMBER contacttel)
    Q_PROPERTY(QString dimaccountcode MEMBER dimaccountcode)
    Q_PROPERTY(QString earlyArriveTime MEMBER earlyArriveTime)
    Q_PROPERTY(QString hoteladdr MEMBER hoteladdr)
    Q_PROPERTY(QString hotelcode MEMBER hotelcode)
    Q_PROPERTY(QString hotelinfoList MEMBER hotelinfoList)
    Q_PROPERTY(QString hotelinfoNumber MEMBER hotelinfoNumber)
    Q_PROPERTY(QString hotelname MEMBER hotelname)
    Q_PROPERTY(QString hotelorderid MEMBER hotelorderid)
    Q_PROPERTY(QString hotelsID MEMBER hotelsID)
    Q_PROPERTY(QString hotelvipcard MEMBER hotelvipcard)
    Q_PROPERTY(QString idcard MEMBER idcard)
    Q_PROPERTY(QString intime MEMBER intime)
    Q_PROPERTY(QString latearrivetime MEMBER latearrivetime)
    Q_PROPERTY(QString modifytime MEMBER modifytime)
    Q_PROPERTY(QString objectid MEMBER objectid)
    Q_PROPERTY(QString objectname MEMBER objectname)
    Q_PROPERTY(QString orderflag MEMBER orderflag)
    Q_PROPERTY(QString outtime MEMBER outtime)
    Q_PROPERTY(QString payment MEMBER payment)
    Q_PROPERTY(QString personname MEMBER personname)
    Q_PROPERTY(QString rankcode MEMBER rankcode)
    Q_PROPERTY(QString resorderid MEMBER resorderid)
    Q_PROPERTY(qint64 status MEMBER status)
    Q_PROPERTY(QString roomPrices MEMBER roomPrices)
    Q_PROPERTY(QString supplier MEMBER supplier)
    Q_PROPERTY(QString sys MEMBER sys)
    Q_PROPERTY(QString telephone MEMBER telephone)
    Q_PROPERTY(QString userid MEMBER userid)
    Q_PROPERTY(QString username MEMBER username)
    Q_PROPERTY(QList<PassengerEntity> guestinfoarray MEMBER guestinfoarray)
    Q_PROPERTY(QList<PassengerEntity> guestsarray MEMBER guestsarray)
    Q_PROPERTY(QString roomtypename MEMBER roomtypename)
    Q_PROPERTY(QString roomnum MEMBER roomnum)
    Q_PROPERTY(QString bedtype MEMBER bedtype)
    Q_PROPERTY(QString failmemo MEMBER failmemo)
    Q_PROPERTY(QString isDefinedChanne1 MEMBER isDefinedChanne1)
    TVX_RECORD(HotelsEntity)
public:
    QString amount;
    QString bookingchannel;
    QString businesscode;
    QString chaincode;
    QString citycode;
    QString cityname;
    QString contact;
    QString contacttel;
    QString dimaccountcode;
    QString earlyArriveTime;
    QString hoteladdr;
    QString hotelcode;
    QString hotelinfoList;
    QString hotelinfoNumber;
    QString hotelname;
    QString hotelorderid;
    QString hotelsID;
    QString hotelvipcard;
    QString idcard;
    QString intime;
    QString latearrivetime;
    QString modifytime;
    QString objectid;
    QString objectname;
    QString orderflag;
    QString outtime;
    QString payment;
    QString personname;
    QString rankcode;
    QString resorderid;
    qint64 status = 0;
    QString roomPrices;
    QString supplier;
    QString sys;
    QString telephone;
    QString userid;
    QString username;
    QList<PassengerEntity> guestinfoarray;
    QList<PassengerEntity> guestsarray;
    QString roomtypename;
    QString roomnum;
    QString bedtype;
    QString failmemo;
    QString isDefinedChanne1;

    static QString statusNameWithStatus(qint64 status, bool used);

    quint32 tripType() const override { return tripTypeValue(TripNodeType::Hotel); }
    QString statusNameDescription() const override;
    bool isLaterCurrentDate() const override;
    RQDate beginDate() const override;
    RQDate endDate() const override;
    double displayMoney() const override;
    bool isCancelStatus() const override;
    bool isCancelOrFailedStatus() const override;
    bool isShareNode() const override;
    bool canMoveNodeStatus() const override;
    bool canCloseNodeStatus() const override;
    bool canCancelNodeStatus() const override;
    bool isCompelteNodeStatus() const override;
    std::optional<RQError> canCompelteNode() const override;

    QString stayDays() const;
    QString arriveUITime() const;
    QList<PassengerEntity> passengerEntityList() const;
};
