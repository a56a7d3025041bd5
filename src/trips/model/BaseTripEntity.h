#pragma once

#include "BaseEntity.h"
#include "RQDate.h"
#include "TripNodeType.h"

#include <QString>
#include <optional>

// What every node of a trip plan shares (ids, flags, reasons, submission state), and the questions
// the plan and its rules ask a node without knowing its kind. Each node kind answers all of them.
class BaseTripEntity : public BaseEntity
{
    Q_GADGET
    Q_CLASSINFO("tvx.ignore", "isDelegateTask")
    Q_PROPERTY(quint32 tripType READ tripType WRITE setTripType)
    Q_PROPERTY(QString ID MEMBER ID)
    Q_PROPERTY(QString objectID MEMBER objectID)
    Q_PROPERTY(QString loginname MEMBER loginname)
    Q_PROPERTY(QString useflag MEMBER useflag)
    Q_PROPERTY(QString rflag MEMBER rflag)
    Q_PROPERTY(QString memo MEMBER memo)
    Q_PROPERTY(QString overrankflag MEMBER overrankflag)
    Q_PROPERTY(QString overmemo MEMBER overmemo)
    Q_PROPERTY(QString delayflag MEMBER delayflag)
    Q_PROPERTY(QString delaymemo MEMBER delaymemo)
    Q_PROPERTY(bool isDelegateTask MEMBER isDelegateTask)
    Q_PROPERTY(qint64 approvalflag MEMBER approvalflag)
    Q_PROPERTY(QString billnumber MEMBER billnumber)
    Q_PROPERTY(QString itemrecordid MEMBER itemrecordid)
    Q_PROPERTY(bool isProccessing MEMBER isProccessing)
    Q_PROPERTY(QString createtime MEMBER createtime)
    Q_PROPERTY(QString modifyTimeUI MEMBER modifyTimeUI)
    Q_PROPERTY(QString frombillmainid MEMBER frombillmainid)
    Q_PROPERTY(QString personloginname MEMBER personloginname)
    Q_PROPERTY(QString billmainid MEMBER billmainid)
public:
    BaseTripEntity();
    const QMetaObject *recordMetaObject() const override;
    BaseTripEntity *clone() const override = 0;

    QString ID;
    QString objectID;
    QString loginname;
    QString useflag;
    QString rflag;
    QString memo;
    QString overrankflag;
    QString overmemo;
    QString delayflag;
    QString delaymemo;
    bool isDelegateTask = false;
    qint64 approvalflag = 0;
    QString billnumber;
    QString itemrecordid;
    bool isProccessing = false;
    QString createtime;
    QString modifyTimeUI;
    QString frombillmainid;
    QString personloginname;
    QString billmainid;

    // Every node kind answers with its own fixed number, also in the node's dictionary form; what
    // setTripType stored is kept but never read back.
    virtual quint32 tripType() const = 0;
    void setTripType(quint32 type) { m_tripType = type; }

    // Flag readers, the same for every kind.
    quint32 userFlagType() const;
    bool isCancelUseFlagType() const { return userFlagType() == 2; }
    static quint32 rFlagTypeWithRFlag(const QString &rflag);
    bool isBudanFlag() const { return rFlagTypeWithRFlag(rflag) == 1; }
    bool isDelayFlag() const { return flagTypeWithFlag(delayflag) == 4; }
    bool isOverrankFlag() const { return flagTypeWithFlag(overrankflag) == 4; }
    bool isMoveNodeFlag() const;
    virtual bool isKefuGaidanFlag() const { return false; }
    bool isMyself() const;
    bool isCompanyOutPassenger() const { return personloginname.isNull(); }
    bool modifyTimeGreaterThan5Minutes() const;

    // Hooks every node kind implements.
    virtual bool canMoveNodeStatus() const = 0;
    virtual bool isCompelteNodeStatus() const = 0;
    virtual bool canCloseNodeStatus() const = 0;
    virtual bool canCancelNodeStatus() const = 0;
    virtual std::optional<RQError> canCompelteNode() const = 0;
    virtual bool isLaterCurrentDate() const = 0;
    virtual QString statusNameDescription() const = 0;
    virtual bool isCancelStatus() const = 0;
    virtual bool isShareNode() const = 0;
    virtual RQDate beginDate() const = 0;
    virtual RQDate endDate() const = 0;
    virtual double displayMoney() const = 0;
    virtual bool isCancelOrFailedStatus() const = 0;

    // The signed-in user's login name and traveller document number ("" when nobody is signed
    // in); the node kinds compare with them.
    static QString signedInLoginName();
    static QString signedInPassengerID();

    // The best-effort reading of a date text; no date for a text that does not read (never
    // today in its place).
    static RQDate parsedDate(const QString &text);

protected:
    BaseTripEntity(const BaseTripEntity &) = default;
    BaseTripEntity &operator=(const BaseTripEntity &) = default;

    // "处理失败" or "处理中" for a node being submitted; none otherwise.
    std::optional<QString> processingStatusName() const;
    // The status text every booked kind shares before its own codes: being sent, kept on the
    // device, or booked elsewhere (cancelled or nothing); none when the kind's own code decides.
    std::optional<QString> sharedBookingStatusName() const;
    // A missing text as the empty one.
    static QString textOrEmpty(const QString &text) { return text.isNull() ? QString(QLatin1String("")) : text; }
    // A decimal text as a number; 0 when it is missing or no number.
    static double number(const QString &text);

private:
    quint32 m_tripType = 0;
};
