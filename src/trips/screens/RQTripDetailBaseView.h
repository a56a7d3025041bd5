#pragma once

#include "BaseNavigationController.h"
#include "BaseView.h"
#include "ItineraryEntity.h"

#include <QPointer>
#include <memory>

class LayoutLeftRightLabelView;
class QAbstractButton;
class RQTripDetailHeaderView;

// The base of every node detail view: the header on top, then caption-value rows. The views of
// each node kind derive from it and add their own rows and actions.
class RQTripDetailBaseView : public BaseView
{
    Q_OBJECT
public:
    explicit RQTripDetailBaseView(QWidget *parent = nullptr);

    RQTripDetailHeaderView *headerView() const { return m_headerView; }
    LayoutLeftRightLabelView *labelView() const { return m_labelView; }
    const BaseTripEntity *dataSource() const { return m_dataSource.get(); }
    bool isEnabled() const { return m_enabled; }
    void setEnabled(bool enabled) { m_enabled = enabled; }
    void setNavigationController(BaseNavigationController *navigation);
    void setItineraryEntity(const ItineraryEntity &plan);
    virtual void setDataSource(const BaseTripEntity &node);
    // The node's reasons: "补单事由", "延期事由", "超标事由", each when it applies.
    void addCommomReasonOnLabelView();
    void updateAllSubViews();
    // The page has become the one shown (the car page loads its route map here).
    virtual void pageBecameCurrent() {}

protected:
    // The rows of a node kind, after the header and before the reasons.
    virtual void addRowsOnLabelView() {}
    // A node's day as "yyyy-MM-dd"; empty when the text reads as no date.
    static QString detailDayText(const QString &text);
    // An amount as "¥ 0.00".
    static QString priceText(const QString &amount);
    // The ticket buttons of a flight or train: rebook ("改签") and refund ("退票") show, enabled on
    // the user's own approved or returned plan where the ticket allows; while a rebook of `node`
    // waits only its withdrawal shows.
    void updateTicketButtons(QAbstractButton *change, QAbstractButton *refund, QAbstractButton *cancelChange,
                             const BaseTripEntity &node, bool canRefund, bool canChange) const;

    QPointer<BaseNavigationController> m_navigationController;
    ItineraryEntity m_itineraryEntity;

private:
    std::unique_ptr<BaseTripEntity> m_dataSource;
    bool m_enabled = true;
    RQTripDetailHeaderView *m_headerView = nullptr;
    LayoutLeftRightLabelView *m_labelView = nullptr;
};
