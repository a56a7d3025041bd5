#pragma once

#include "BaseEntity.h"

// A trip plan (travel requisition) as the server sends it. This build reads its plain fields;
// the node lists, the form area and the day groups come with the trip plan screens.
class ItineraryEntity : public BaseEntity
{
    Q_GADGET
    Q_PROPERTY(QString billnumber MEMBER billnumber)
    Q_PROPERTY(QString billId MEMBER billId)
    Q_PROPERTY(QString billNo MEMBER billNo)
    Q_PROPERTY(QString billmainid MEMBER billmainid)
    Q_PROPERTY(QString idcard MEMBER idcard)
    Q_PROPERTY(QString createtime MEMBER createtime)
    Q_PROPERTY(QString modifyTimeUI MEMBER modifyTimeUI)
    Q_PROPERTY(QString deptid MEMBER deptid)
    Q_PROPERTY(QString deptname MEMBER deptname)
    Q_PROPERTY(QString companyid MEMBER companyid)
    Q_PROPERTY(QString companyname MEMBER companyname)
    Q_PROPERTY(QString companycode MEMBER companycode)
    Q_PROPERTY(QString taskid MEMBER taskid)
    Q_PROPERTY(qint64 finishflag MEMBER finishflag)
    Q_PROPERTY(QString finishtime MEMBER finishtime)
    Q_PROPERTY(QString billamount MEMBER billamount)
    Q_PROPERTY(QString loginname MEMBER loginname)
    Q_PROPERTY(QString maindetailarry MEMBER maindetailarry)
    Q_PROPERTY(QString memo MEMBER memo)
    Q_PROPERTY(QString tbegindate MEMBER tbegindate)
    Q_PROPERTY(QString telnum MEMBER telnum)
    Q_PROPERTY(QString tenddate MEMBER tenddate)
    Q_PROPERTY(QString uname MEMBER uname)
    Q_PROPERTY(QString useflag MEMBER useflag)
    Q_PROPERTY(QString shareflag MEMBER shareflag)
    Q_PROPERTY(QString reqUserId MEMBER reqUserId)
    Q_PROPERTY(QString reqUser MEMBER reqUser)
    Q_PROPERTY(QString createrId MEMBER createrId)
    Q_PROPERTY(QString budgettype MEMBER budgettype)
    Q_PROPERTY(QString budgetrisk MEMBER budgetrisk)
    Q_PROPERTY(QString budgetShow MEMBER budgetShow)
    Q_PROPERTY(QString version MEMBER version)
    Q_PROPERTY(qint64 approvalflag MEMBER approvalflag)
    Q_PROPERTY(QString opinionresult MEMBER opinionresult)
    Q_PROPERTY(QString tasktype MEMBER tasktype)
    Q_PROPERTY(QString currenttime MEMBER currenttime)
    Q_PROPERTY(QString billrecordid MEMBER billrecordid)
    Q_PROPERTY(bool isProccessing MEMBER isProccessing)
    Q_PROPERTY(QString awaken MEMBER awaken)
    Q_PROPERTY(QString overbudgetflag MEMBER overbudgetflag)
    Q_PROPERTY(bool isZhitui MEMBER isZhitui)
    Q_PROPERTY(double totalMoney MEMBER totalMoney)
    TVX_RECORD(ItineraryEntity)
public:
    QString billnumber;
    QString billId;
    QString billNo;
    QString billmainid;
    QString idcard;
    QString createtime;
    QString modifyTimeUI;
    QString deptid;
    QString deptname;
    QString companyid;
    QString companyname;
    QString companycode;
    QString taskid;
    qint64 finishflag = 0;
    QString finishtime;
    QString billamount;
    QString loginname;
    QString maindetailarry;
    QString memo;
    QString tbegindate;
    QString telnum;
    QString tenddate;
    QString uname;
    QString useflag;
    QString shareflag;
    QString reqUserId;
    QString reqUser;
    QString createrId;
    QString budgettype;
    QString budgetrisk;
    QString budgetShow;
    QString version;
    qint64 approvalflag = 0;
    QString opinionresult;
    QString tasktype;
    QString currenttime;
    QString billrecordid;
    bool isProccessing = false;
    QString awaken;
    QString overbudgetflag;
    bool isZhitui = false;
    double totalMoney = 0;
};
