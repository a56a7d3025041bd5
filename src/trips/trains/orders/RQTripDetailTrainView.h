#pragma once

#include "RQTripDetailBaseView.h"
#include "TrainEntity.h"

class QLabel;
class RQAttributedButton;
class RQBaseButton;

// The page of a booked train ticket on the node detail screen: stations, times and travel time,
// the collection note or failure reason, the price with its fee lines, the trips the ticket was
// rebooked from or to, and for the trip's owner the refund, rebook and withdrawal of a pending
// rebook. The ticket's rules and price breakdown open for everyone.
class RQTripDetailTrainView : public RQTripDetailBaseView
{
    Q_OBJECT
public:
    // The registry name of the train search that a rebook opens, with "trainData": a train
    // booking state (std::shared_ptr<RQTrainData>) changing this ticket (create type 2) in a copy
    // of its trip without it.
    static inline const QString kTrainBookScreen = QStringLiteral("RQTrainBookViewController");
    static inline const QString kCollectionNote = QStringLiteral("请您持购票证件在车站或者代售点取票后按时乘车");

    explicit RQTripDetailTrainView(QWidget *parent = nullptr);

    void setDataSource(const BaseTripEntity &node) override;
    const TrainEntity *trainEntity() const { return dynamic_cast<const TrainEntity *>(dataSource()); }

    // "改签自"/"改签至" links' and stations' texts, and the fee lines, as the page shows them.
    static QString stationText(const QString &cityName, const QString &stationName);
    static QStringList feeLines(const TrainEntity &train);

    void pressTuipiaoButton();
    void pressGaiqianButton();
    void pressCancelGaiqianButton();
    void pressQuestionButton();
    void pressTuigaiqianRoleButton();
    void pressFromBillNumberButton();
    void pressToBillNumberButton();
    void pushToBillNumber(const QString &billNumber);

    QLabel *fromStationLabel() const { return m_fromStationLabel; }
    QLabel *toStationLabel() const { return m_toStationLabel; }
    QLabel *fromTimeLabel() const { return m_fromTimeLabel; }
    QLabel *toTimeLabel() const { return m_toTimeLabel; }
    QLabel *fromDateLabel() const { return m_fromDateLabel; }
    QLabel *toDateLabel() const { return m_toDateLabel; }
    QLabel *timeCostLabel() const { return m_timeCostLabel; }
    QLabel *failReasonLabel() const { return m_failReasonLabel; }
    QLabel *totalPriceLabel() const { return m_totalPriceLabel; }
    QLabel *gaiqianTuipiaoLabel1() const { return m_gaiqianTuipiaoLabel1; }
    QLabel *gaiqianTuipiaoLabel2() const { return m_gaiqianTuipiaoLabel2; }
    QLabel *mealLeftNameLabel() const { return m_mealLeftNameLabel; }
    QLabel *mealRightNameLabel() const { return m_mealRightNameLabel; }
    RQAttributedButton *mealLeftNoButton() const { return m_mealLeftNoButton; }
    RQAttributedButton *mealRightNoButton() const { return m_mealRightNoButton; }
    QWidget *bgView1() const { return m_bgView1; }
    RQBaseButton *gaiqianButton() const { return m_gaiqianButton; }
    RQBaseButton *tuipiaoButton() const { return m_tuipiaoButton; }
    RQBaseButton *cancelGaiqianButton() const { return m_cancelGaiqianButton; }
    RQBaseButton *tuigaiqianButton() const { return m_tuigaiqianButton; }
    RQBaseButton *questionButton() const { return m_questionButton; }

private:
    void setupFailReasonView();
    void setupBottomButtonView();
    void setupPriceView();
    void setupGaiqianZiOrZhiView();
    void layoutPage();
    // After a refund or a withdrawn rebook: the trip has changed, and the page leaves.
    void finishOrderOperation(bool success);

    QLabel *m_fromStationLabel = nullptr;
    QLabel *m_toStationLabel = nullptr;
    QLabel *m_fromTimeLabel = nullptr;
    QLabel *m_toTimeLabel = nullptr;
    QLabel *m_fromDateLabel = nullptr;
    QLabel *m_toDateLabel = nullptr;
    QLabel *m_timeCostLabel = nullptr;
    QLabel *m_failReasonLabel = nullptr;
    QLabel *m_totalPriceLabel = nullptr;
    QLabel *m_gaiqianTuipiaoLabel1 = nullptr;
    QLabel *m_gaiqianTuipiaoLabel2 = nullptr;
    QLabel *m_mealLeftNameLabel = nullptr;
    QLabel *m_mealRightNameLabel = nullptr;
    RQAttributedButton *m_mealLeftNoButton = nullptr;
    RQAttributedButton *m_mealRightNoButton = nullptr;
    QWidget *m_bgView1 = nullptr;
    RQBaseButton *m_gaiqianButton = nullptr;
    RQBaseButton *m_tuipiaoButton = nullptr;
    RQBaseButton *m_cancelGaiqianButton = nullptr;
    RQBaseButton *m_tuigaiqianButton = nullptr;
    RQBaseButton *m_questionButton = nullptr;
    int m_failReasonHeight = 0;
    // Which link each button opens: the left one may carry the to-link when there is no from-link.
    bool m_leftIsToLink = false;
};
