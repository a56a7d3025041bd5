#pragma once

#include "FlightsEntity.h"
#include "RQTripDetailBaseView.h"

class QLabel;
class QPushButton;

// A flight node's page on the node detail screen: the change links, the route with airports,
// times and days, the ticket rows, the fees and the total, and the actions on an issued ticket
// of the user's own approved or returned trip (refund, change, or withdrawing a change still
// being processed).
class RQTripDetailPlainView : public RQTripDetailBaseView
{
    Q_OBJECT
public:
    explicit RQTripDetailPlainView(QWidget *parent = nullptr);

    const FlightsEntity *flightEntity() const { return static_cast<const FlightsEntity *>(dataSource()); }
    void setDataSource(const BaseTripEntity &node) override;

    void updateBottomButtonWithEntity(const FlightsEntity &flight);
    void updatePriceWithEntity(const FlightsEntity &flight);
    void updateFlightStatusWithEntity(const FlightsEntity &flight);

    void pressDetailFlightButton();
    void pressTuigaiqianRoleButton();
    void pressTuipiaoButton();
    void pressGaiqianButton();
    void pressCancelGaiqianButton();
    void pressQuestionButton();
    void pressFromBillNumberButton();
    void pressToBillNumberButton();
    void pushToBillNumber(const QString &billNumber);

    QWidget *bgView1() const { return m_bgView1; }
    QLabel *mealLeftNameLabel() const { return m_mealLeftNameLabel; }
    QPushButton *mealLeftNoButton() const { return m_mealLeftNoButton; }
    QLabel *mealRightNameLabel() const { return m_mealRightNameLabel; }
    QPushButton *mealRightNoButton() const { return m_mealRightNoButton; }
    QLabel *fromCityLabel() const { return m_fromCityLabel; }
    QLabel *toCityLabel() const { return m_toCityLabel; }
    QLabel *fromPortnameLabel() const { return m_fromPortnameLabel; }
    QLabel *toPortnameLabel() const { return m_toPortnameLabel; }
    QLabel *fromTimeLabel() const { return m_fromTimeLabel; }
    QLabel *fromDateLabel() const { return m_fromDateLabel; }
    QLabel *toTimeLabel() const { return m_toTimeLabel; }
    QLabel *toDateLabel() const { return m_toDateLabel; }
    QLabel *timeCostLabel() const { return m_timeCostLabel; }
    QLabel *transferLabel() const { return m_transferLabel; }
    QLabel *gaiqianTuipiaoLabel1() const { return m_gaiqianTuipiaoLabel1; }
    QLabel *gaiqianTuipiaoLabel2() const { return m_gaiqianTuipiaoLabel2; }
    QLabel *totalPriceLabel() const { return m_totalPriceLabel; }
    QLabel *failReasonLabel() const { return m_failReasonLabel; }
    QPushButton *detailButton() const { return m_detailButton; }
    QPushButton *tuigaiqianButton() const { return m_tuigaiqianButton; }
    QPushButton *priceButton() const { return m_priceButton; }
    QPushButton *gaiqianButton() const { return m_gaiqianButton; }
    QPushButton *tuipiaoButton() const { return m_tuipiaoButton; }
    QPushButton *cancelGaiqianButton() const { return m_cancelGaiqianButton; }

private:
    QLabel *label(const QString &name, const QFont &font, const QColor &color, Qt::Alignment alignment);
    QPushButton *button(const QString &name, const QString &title, void (RQTripDetailPlainView::*action)());
    void layoutPlainView();
    // The page has done what it was for: the trip plan reloads and the detail screen closes.
    void finishWithChangedTrip();

    QWidget *m_bgView1 = nullptr;
    QLabel *m_mealLeftNameLabel = nullptr;
    QPushButton *m_mealLeftNoButton = nullptr;
    QLabel *m_mealRightNameLabel = nullptr;
    QPushButton *m_mealRightNoButton = nullptr;
    QLabel *m_fromCityLabel = nullptr;
    QLabel *m_toCityLabel = nullptr;
    QLabel *m_fromPortnameLabel = nullptr;
    QLabel *m_toPortnameLabel = nullptr;
    QLabel *m_fromTimeLabel = nullptr;
    QLabel *m_fromDateLabel = nullptr;
    QLabel *m_toTimeLabel = nullptr;
    QLabel *m_toDateLabel = nullptr;
    QLabel *m_timeCostLabel = nullptr;
    QLabel *m_transferLabel = nullptr;
    QLabel *m_gaiqianTuipiaoLabel1 = nullptr;
    QLabel *m_gaiqianTuipiaoLabel2 = nullptr;
    QLabel *m_totalPriceLabel = nullptr;
    QLabel *m_failReasonLabel = nullptr;
    QPushButton *m_detailButton = nullptr;
    QPushButton *m_tuigaiqianButton = nullptr;
    QPushButton *m_priceButton = nullptr;
    QPushButton *m_gaiqianButton = nullptr;
    QPushButton *m_tuipiaoButton = nullptr;
    QPushButton *m_cancelGaiqianButton = nullptr;
    QWidget *m_routeView = nullptr;
    QWidget *m_priceView = nullptr;
    QWidget *m_buttonView = nullptr;
    // What the change links open.
    QString m_fromLinkBillNumber;
    QString m_toLinkBillNumber;
};
