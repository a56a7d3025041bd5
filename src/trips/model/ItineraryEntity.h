#pragma once

#include "BaseEntity.h"
#include "CarEntity.h"
#include "DepartmentInfo.h"
#include "FlightsEntity.h"
#include "HotelsEntity.h"
#include "ItineraryNodeList.h"
#include "OtherEntity.h"
#include "RQBillSingleArea.h"
#include "TrainEntity.h"

// A trip plan (travel requisition): its header, one row of server-defined form fields and its
// nodes in five lists, one per node kind. Local (made on the device, kept in the trip store until
// sent) or read from the server.
class ItineraryEntity : public BaseEntity
{
    Q_GADGET
    Q_CLASSINFO("tvx.ignore", "totalMoney,isZhitui")
    // The node-kind flags: a JSON object's text, which a server may also send decoded.
    Q_CLASSINFO("tvx.jsontext", "maindetailarry")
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
    Q_PROPERTY(QString tbegindate READ tbegindateValue WRITE setTbegindate)
    Q_PROPERTY(QString telnum MEMBER telnum)
    Q_PROPERTY(QString tenddate READ tenddateValue WRITE setTenddate)
    Q_PROPERTY(QString uname MEMBER uname)
    Q_PROPERTY(QString useflag MEMBER useflag)
    Q_PROPERTY(QString shareflag MEMBER shareflag)
    Q_PROPERTY(QString reqUserId MEMBER reqUserId)
    Q_PROPERTY(QString reqUser MEMBER reqUser)
    Q_PROPERTY(QString createrId MEMBER createrId)
    Q_PROPERTY(QString budgettype MEMBER budgettype)
    Q_PROPERTY(QString budgetrisk MEMBER budgetrisk)
    Q_PROPERTY(QString budgetShow MEMBER budgetShow)
    Q_PROPERTY(QList<CarEntity> carinfoList MEMBER carinfoList)
    Q_PROPERTY(QList<FlightsEntity> flightinfoList MEMBER flightinfoList)
    Q_PROPERTY(QList<HotelsEntity> hotelinfoList MEMBER hotelinfoList)
    Q_PROPERTY(QList<OtherEntity> otherList MEMBER otherList)
    Q_PROPERTY(QList<TrainEntity> trainList MEMBER trainList)
    Q_PROPERTY(QString version MEMBER version)
    Q_PROPERTY(qint64 approvalflag MEMBER approvalflag)
    Q_PROPERTY(QString objectID MEMBER objectID)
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
    QString telnum;
    QString uname;
    QString useflag;
    QString shareflag;
    QString reqUserId;
    QString reqUser;
    QString createrId;
    QString budgettype;
    QString budgetrisk;
    QString budgetShow;
    QList<CarEntity> carinfoList;
    QList<FlightsEntity> flightinfoList;
    QList<HotelsEntity> hotelinfoList;
    QList<OtherEntity> otherList;
    QList<TrainEntity> trainList;
    QString version;
    qint64 approvalflag = 0;
    QString objectID;
    QString opinionresult;
    QString tasktype;
    QString currenttime;
    QString billrecordid;
    bool isProccessing = false;
    QString awaken;
    QString overbudgetflag;
    bool isZhitui = false;
    double totalMoney = 0;
    // The unsent nodes the last read of this server plan dropped because the plan's version
    // had changed, as sentences naming them; never stored or sent.
    QStringList droppedLocalNodes;
    // The row of server-defined trip form fields; none without a form. A copy of the plan
    // gets its own copy of the row (see the copy operations).
    RQBillSingleAreaRef billSingleArea;

    ItineraryEntity() = default;
    ItineraryEntity(const ItineraryEntity &other);
    ItineraryEntity &operator=(const ItineraryEntity &other);

    // A plan from a "queryTripPlanApp" reply, with its form row when the reply has one.
    static ItineraryEntity dataWithResponseData(const ResponseData &response);

    // Stored as "yyyy-MM-dd" (the empty text when the text cannot be read as a date).
    QString tbegindateValue() const { return m_tbegindate; }
    QString tenddateValue() const { return m_tenddate; }
    void setTbegindate(const QString &text);
    void setTenddate(const QString &text);
    RQDate beginDate() const;
    RQDate endDate() const;
    QString beginEndDateUI() const;
    QString billStatusName() const;
    bool modifyTimeGreaterThan5Minutes() const;

    // Nodes of every kind, in the order flights, hotels, cars, trains, others. The pointers are
    // into this plan and stay valid until its lists change.
    QList<const BaseTripEntity *> allEntityList() const;
    QList<BaseTripEntity *> allMutableEntityList();
    QList<const BaseTripEntity *> allLocalEntityList() const;
    QList<const BaseTripEntity *> allServerEntityList() const;
    QList<const BaseTripEntity *> allValidEntityList() const;
    // Appends a copy of the node to the list of its kind; another kind is ignored.
    void addEntity(const BaseTripEntity &node);
    // Removes that node object (not an equal one) from the list of its kind.
    void removeEntity(const BaseTripEntity *node);
    void removeAllEntityList();

    const QList<ItineraryNodeList> &itineraryNodeList();
    void sortItineraryNodeList();
    QList<const BaseTripEntity *> entityListInNodeList();

    void calculateTotalMoney();

    static std::optional<RQDate> minDateWithNodeDataList(const QList<const BaseTripEntity *> &nodes);
    static std::optional<RQDate> maxDateWithNodeDataList(const QList<const BaseTripEntity *> &nodes);
    std::optional<RQDate> minDateInNodeDataList() const { return minDateWithNodeDataList(allEntityList()); }
    std::optional<RQDate> maxDateInNodeDataList() const { return maxDateWithNodeDataList(allEntityList()); }
    // The first and last day a trip calendar may offer. Type 0 (the begin date): from today − 365
    // days to the earliest start among the plan's nodes, else its end date, else today + 365.
    // Any other type (the end date): from the latest end among the plan's nodes and the extra
    // ones, else its begin date, else today − 365, to today + 365.
    RQDate earliestDateWithNewEntityList(const QList<const BaseTripEntity *> &newEntityList, int type) const;
    RQDate earliestDate(int type) const { return earliestDateWithNewEntityList({}, type); }
    RQDate latestDateWithNewEntityList(const QList<const BaseTripEntity *> &newEntityList, int type) const;
    RQDate latestDate(int type) const { return latestDateWithNewEntityList({}, type); }
    std::optional<RQDate> minDelayDate() const;
    std::optional<RQDate> maxDelayDate() const;
    // The period widened to cover the nodes: [begin, end] as "yyyy-MM-dd"; none for no nodes.
    std::optional<std::pair<QString, QString>> widenedPeriodWithNodeDataList(const QList<const BaseTripEntity *> &nodes) const;

    // Stores the period widened to cover the nodes: into the local plan's row, or as a local edit
    // of a server plan. The plan in memory is left as it is; callers read it again.
    std::optional<RQError> updateItineraryTimeWithNodeDataList(const QList<const BaseTripEntity *> &nodes) const;
    // The same when the period may change (else no dates), with the trip reason.
    std::optional<RQError> updateItineraryWithNodeDataList(const QList<const BaseTripEntity *> &nodes, const QString &memo) const;
    // A server plan takes the dates and reason of its local edit, where the edit has them.
    void addUpdateItineraryEntityFromDataBase();

    RQColumnInfoRef dimColumnInfo() const;
    std::optional<QString> dimdeptid() const;
    std::optional<QString> dimdeptname() const;
    void updateDimDeptid(const QString &deptId, const QString &deptName);
    void updateDepartment(const DepartmentInfo &department);
    DepartmentInfo departmentInfo() const;

    bool containProcessingInTripOrNode() const;
    bool containDelayInLocalNodeData() const;
    bool containLocalDataInItineraryNodeListList();
    bool isGaiQianDelay() const { return awaken == QLatin1String("Y"); }
    bool isOverBudge() const { return overbudgetflag == QLatin1String("1"); }
    bool isShowBudge() const { return budgetShow == QLatin1String("000"); }

    // Rules asked before an action on the plan; a refusal is an error whose text the caller
    // shows. `needPermission` does not change the answer.
    std::optional<RQError> canSubmitDataNeedPermission(bool needPermission = false);
    std::optional<RQError> canCompleteTrip() const;
    std::optional<RQError> canCloseTrip() const;
    bool canChangeTripBeginEndDate() const;
    bool isCanCancelGaiqianStatusWithEntity(const BaseTripEntity &node) const;
    bool isAllNodeCanceled();
    // 0 no delegation, 1 the user made the plan for someone else ("代办"), 2 someone else made it
    // for the user ("委托").
    int delegateTaskType() const;
    bool isDelegateTask() const { return delegateTaskType() != 0; }
    bool isMyself() const;

private:
    QString m_tbegindate;
    QString m_tenddate;
    std::optional<QList<ItineraryNodeList>> m_itineraryNodeList;
};
