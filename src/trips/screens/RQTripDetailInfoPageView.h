#pragma once

#include "BaseNavigationController.h"
#include "ItineraryEntity.h"

#include <QPointer>
#include <QWidget>
#include <functional>

#include "DetailPageStatusView.h"
class QScrollArea;
#include "RQTripDetailBaseView.h"

// One page of the node detail screen: a coloured strip, then the node's detail view in a
// vertical scroll area, with the status stamp over the header's status.
class RQTripDetailInfoPageView : public QWidget
{
    Q_OBJECT
public:
    explicit RQTripDetailInfoPageView(QWidget *parent = nullptr);

    static RQTripDetailInfoPageView *pageViewWithPageIndex(quint64 pageIndex, bool enabled, const BaseTripEntity &node,
                                                           const ItineraryEntity &plan, BaseNavigationController *navigation);
    static QRect defaultPageFrame();
    // The detail view of a node kind, none for a kind outside 1, 2, 4, 8, 16. The views of each
    // kind come with the booking screens; until then every kind shows the common view.
    static RQTripDetailBaseView *createViewWithTripType(quint32 tripType, bool isBudan);
    // The booking screens install the view of their kind (booked, or recorded as booked
    // elsewhere); an empty maker goes back to the common view.
    using DetailViewMaker = std::function<RQTripDetailBaseView *()>;
    static void setDetailViewMaker(quint32 tripType, bool isBudan, DetailViewMaker maker);

    quint64 pageIndex() const { return m_pageIndex; }
    RQTripDetailBaseView *detailView() const { return m_detailView; }
    DetailPageStatusView *statusView() const { return m_statusView; }
    void createDetailPage(RQTripDetailBaseView *view, quint64 pageIndex);
    void updateStatusView();
    void selectedCurrentPage();

private:
    quint64 m_pageIndex = 0;
    QPointer<RQTripDetailBaseView> m_detailView;
    QPointer<DetailPageStatusView> m_statusView;
    QScrollArea *m_scrollArea = nullptr;
};
