#pragma once

#include "BaiduMapManagerDelegate.h"
#include "BaseTableViewController.h"
#include "RQCarData.h"
#include "RQCarSelectEntityList.h"
#include "RQDate.h"

#include <QHash>
#include <QPointer>
#include <memory>

#include "BaiduMapManager.h"
#include "MapPoi.h"
#include "RQCarLevelViewCell.h"
#include "RQScreenRegistry.h"

class RQButton;
class RQCarAddressViewController;

// "预约用车": the reserved-car form. The traveller, the pickup time, the pickup and drop-off
// places picked on the map and the car class; the form asks for the city's classes and for a
// fare estimate, and "确定" starts the booking once today's cancellations allow it.
class RQCarRecentViewController : public BaseTableViewController, public BaiduMapManagerDelegate
{
    Q_OBJECT
public:
    static inline const QString kScreenName = QStringLiteral("RQCarRecentViewController");
    static inline const QString kLocationOffText = QStringLiteral("请打开定位服务,才能开启租车功能");
    static inline const QString kCrossCityText = QStringLiteral("不支持跨城市租车,请重选地点");
    static inline const QString kClassesFailedText = QStringLiteral("初始化汽车基本信息失败");

    enum Row { Traveller = 0, Time = 1, Pickup = 2, DropOff = 3, CarClass = 4, Reason = 5 };
    // The answer to today's cancellations: none yet (or failed), allowed, refused.
    enum CancelType { CancelUnknown = 0, CancelAllowed = 1, CancelRefused = 2 };
    // Where the car goes: a new plan, a node added to a plan, a changed node of a plan kept on
    // the device, a changed node of a plan on the server.
    enum EntityType { NewTrip = 0, AddToTrip = 1, EditLocalNode = 2, EditServerNode = 3 };

    static BaseViewController *makeWithArguments(const QVariantMap &arguments);
    // The arguments makeWithArguments reads.
    static RQScreenRegistry::Arguments screenArguments();
    static void registerScreen();

    explicit RQCarRecentViewController(QWidget *parent = nullptr);
    ~RQCarRecentViewController() override;

    const RQCarData &dataSource() const { return m_data; }
    // Before the form is shown: the plan (and, for a change, the node) it books into.
    void setDataSource(const RQCarData &data);
    quint64 carRecentEntityType() const { return m_carRecentEntityType; }
    // The row "事由相关" is shown.
    bool editShow() const { return m_editShow; }
    quint64 cancelType() const { return m_cancelType; }
    bool isCostEstimate() const { return m_isCostEstimate; }
    const RQCarSelectEntityList &carSelectEntityList() const { return *m_carSelectEntityList; }
    RQCarLevelViewCell *carLevelViewCell() const { return m_carLevelViewCell; }
    RQButton *confirmButton() const { return m_confirmBtn; }
    RQDate selectDate() const { return m_selectDate; }

    // The pickup time, as the time picker hands it.
    void setPickupTime(const QDateTime &time);
    // A place chosen in the address picker: pickup (0) or drop-off, in the city then in force.
    void mapViewDidSelectedWithMapPoi(quint64 selectedtype, const QString &selectedCity, const MapPoi &poi);
    void carClassClick(quint64 carClass);
    void confirmBtnClick();
    // Opens the plan's trip reason and dates ("确认信息") for this booking. With continueConfirm
    // the confirmation that asked for it goes on with what the user confirmed there.
    void editBtnClick(bool continueConfirm = false);
    void checkCancelCount();

    void startLocationWithResult(const RQReverseGeoCodeResult &result) override;
    int answeredCalls() const override { return AnswersResult; }

    int tableViewNumberOfRowsInSection(RQTableView *tableView, int section) override;
    BaseTableViewCell *tableViewCellForRowAtIndexPath(RQTableView *tableView, const RQIndexPath &indexPath) override;
    double tableViewHeightForRowAtIndexPath(RQTableView *tableView, const RQIndexPath &indexPath) override;
    void tableViewDidSelectRowAtIndexPath(RQTableView *tableView, const RQIndexPath &indexPath) override;

protected:
    void viewDidLoad() override;

private:
    void updateCarRecentEntityType();
    void initSourceData();
    void locationCurrentCity();
    void requestCarTypeData();
    void requestCarCost();
    void updateConfirmButton();
    void openPicker(quint64 selectedtype);
    void openTimePicker();
    void openTravellerChooser();
    double carStartFeeMoney() const;
    QString pickupDay() const;
    void creatNewTrip();
    void pushNewTravelPlanController();
    void chooseTripWithPushController();
    void checkCarRecentOrder();
    void checkItineraryTime();
    void completeCarRecentNodeData();
    void showTripPlan();

    RQCarData m_data;
    bool m_dataGiven = false;
    quint64 m_carRecentEntityType = NewTrip;
    bool m_editShow = false;
    bool m_isUpDelayReason = false;
    // The trip reason or dates were changed through "事由相关".
    bool m_reasonChanged = false;
    quint64 m_cancelType = CancelUnknown;
    bool m_isInitSuccess = false;
    bool m_isCostEstimate = false;
    RQDate m_selectDate;
    std::shared_ptr<RQCarSelectEntityList> m_carSelectEntityList = std::make_shared<RQCarSelectEntityList>();
    QHash<QString, QString> m_startFeeDict;
    QString m_locCurrentCity;
    QString m_startCity;
    QString m_stopCity;
    QPointer<BaiduMapManager> m_baiduManager;
    QPointer<RQCarLevelViewCell> m_carLevelViewCell;
    RQButton *m_confirmBtn = nullptr;
    // Ties an estimate's answer to the newest question.
    quint64 m_costRequest = 0;
};
