#pragma once

#include "BaseNavigationController.h"
#include "BaseView.h"
#include "ItineraryEntity.h"

#include <QPointer>

class BaseImageView;
class QLabel;
class RQAttributedButton;

// The top of every node detail page: what was booked (the flights, the hotel, the train, or
// "租车" / "其他"), a mark for a node booked elsewhere, the trip plan's bill number as a link
// back to the plan, and the node's status, which the page shows as its stamp.
class RQTripDetailHeaderView : public BaseView
{
    Q_OBJECT
public:
    explicit RQTripDetailHeaderView(QWidget *parent = nullptr);

    void setItineraryEntity(const ItineraryEntity &plan) { m_itineraryEntity = plan; }
    void setNavigationController(BaseNavigationController *navigation) { m_navigationController = navigation; }
    void updateUIWithDataSource(const BaseTripEntity &node);
    void pressBillnumberButton();

    static QString titleWithDataSource(const BaseTripEntity &node);

    QLabel *titleLabel() const { return m_titleLabel; }
    QLabel *statusLabel() const { return m_statusLabel; }
    // The bill number in the navigation bar's blue; empty for a node kept on the device.
    RQAttributedButton *billnumberButton() const { return m_billnumberButton; }
    QString billnumberLinkText() const { return m_linkText; }
    QLabel *billnumberCaption() const { return m_billnumberCaption; }
    BaseImageView *budanImageView() const { return m_budanImageView; }
    QString billnumber() const { return m_billnumber; }
    // The status label is highlighted for a node in a cancel status.
    bool isStatusHighlighted() const { return m_statusHighlighted; }

private:
    ItineraryEntity m_itineraryEntity;
    QPointer<BaseNavigationController> m_navigationController;
    QString m_billnumber;
    bool m_statusHighlighted = false;
    QLabel *m_titleLabel = nullptr;
    QLabel *m_statusLabel = nullptr;
    QLabel *m_billnumberCaption = nullptr;
    RQAttributedButton *m_billnumberButton = nullptr;
    QString m_linkText;
    BaseImageView *m_budanImageView = nullptr;
};
