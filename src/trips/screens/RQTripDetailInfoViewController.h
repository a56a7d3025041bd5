#pragma once

#include "BaseViewController.h"
#include "ItineraryEntity.h"
#include "RQHorizontalScrollView.h"
#include "RQHorizontalScrollViewDelegate.h"
#include "RQTripDetailInfoPageView.h"

#include <QPointer>
#include <memory>

class QLabel;

// The nodes of one trip plan as pages swiped left and right, starting at the tapped node. Only
// the shown page and its two neighbours exist at a time.
class RQTripDetailInfoViewController : public BaseViewController, public RQHorizontalScrollViewDelegate
{
    Q_OBJECT
public:
    explicit RQTripDetailInfoViewController(QWidget *parent = nullptr);
    ~RQTripDetailInfoViewController() override;

    bool isEnabled() const { return m_enabled; }
    void setEnabled(bool enabled) { m_enabled = enabled; }
    quint64 selectedPage() const { return m_selectedPage; }
    void setSelectedPage(quint64 page) { m_selectedPage = page; }
    // The plan and its nodes in the trip plan screen's order (needSortNode) or by kind.
    void setItineraryEntityList(const ItineraryEntity &plan, bool needSortNode);
    qsizetype nodeCount() const { return m_entityList.size(); }
    // Pages whose nodes belong to different plans (a list of orders): the plan of each page, in
    // page order; a page without one shows the plan given above.
    void setPlansOfPages(const QList<ItineraryEntity> &plans) { m_pagePlans = plans; }

    QList<RQTripDetailInfoPageView *> displayViewList() const;
    RQTripDetailInfoPageView *pageViewAtPageIndex(quint64 index) const;
    // The pager: a finger's sideways drag pages; a drag up or down is left to the page.
    RQHorizontalScrollView *scrollView() const { return m_scrollView; }
    QString pageControlText() const;

    // The pager moved to that horizontal offset (a finger's drag does the same).
    void scrollViewDidScroll(int offsetX);
    void scrollViewDidEndDecelerating();
    void scrollViewDidScroll(RQHorizontalScrollView *scrollView) override;
    void scrollViewDidEndDecelerating(RQHorizontalScrollView *scrollView) override;
    void scrollViewDidEndScrollingAnimation(RQHorizontalScrollView *scrollView) override;

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    // The navigation has shown a screen: when it is this one, it has appeared.
    void viewDidAppear(BaseViewController *shown);
    void updateSubviews() override;

private:
    void createScrollerView();
    void createPages();
    int pageWidth() const;

    bool m_enabled = true;
    quint64 m_selectedPage = 0;
    ItineraryEntity m_itineraryEntity;
    QList<ItineraryEntity> m_pagePlans;
    QList<std::shared_ptr<BaseTripEntity>> m_entityList;
    QList<QPointer<RQTripDetailInfoPageView>> m_displayViewList;
    QPointer<RQHorizontalScrollView> m_scrollView;
    QWidget *m_content = nullptr;
    QLabel *m_pageControl = nullptr;
};
