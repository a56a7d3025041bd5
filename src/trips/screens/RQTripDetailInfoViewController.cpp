#include "RQTripDetailInfoViewController.h"

#include "BaseNavigationController.h"

#include "BaiduMapViewManager.h"
#include "RQColor.h"
#include "RQScreen.h"
#include "RQTripDetailInfoPageView.h"

#include <QLabel>
#include <cmath>

RQTripDetailInfoViewController::RQTripDetailInfoViewController(QWidget *parent) : BaseViewController(parent)
{
    setObjectName(QStringLiteral("tripDetailScreen"));
}

RQTripDetailInfoViewController::~RQTripDetailInfoViewController()
{
    // The pager outlives this part of the screen by a moment: it reports nothing more.
    if (m_scrollView)
        m_scrollView->setDelegate(nullptr);
    // The car pages' route map goes with the screen; the next use makes a new one.
    BaiduMapViewManager::share()->releaseBaiduMapView();
}

void RQTripDetailInfoViewController::setItineraryEntityList(const ItineraryEntity &plan, bool needSortNode)
{
    m_itineraryEntity = plan;
    m_entityList.clear();
    const QList<const BaseTripEntity *> nodes = needSortNode ? m_itineraryEntity.entityListInNodeList()
                                                             : m_itineraryEntity.allEntityList();
    for (const BaseTripEntity *node : nodes)
        m_entityList.append(std::shared_ptr<BaseTripEntity>(node->clone()));
}

int RQTripDetailInfoViewController::pageWidth() const
{
    return int(RQScreen::mainScreenBounds().width());
}

void RQTripDetailInfoViewController::viewDidLoad()
{
    BaseViewController::viewDidLoad();
    createScrollerView();
    createPages();
    scrollViewDidEndDecelerating();
}

void RQTripDetailInfoViewController::viewWillAppear(bool animated)
{
    BaseViewController::viewWillAppear(animated);
    if (BaseNavigationController *navigation = navigationController())
        connect(navigation, &BaseNavigationController::didShowViewController, this,
                &RQTripDetailInfoViewController::viewDidAppear, Qt::UniqueConnection);
}

void RQTripDetailInfoViewController::viewDidAppear(BaseViewController *shown)
{
    // Shown (also back from a screen that borrowed the route map): the selected page is told
    // again.
    if (shown == this)
        scrollViewDidEndDecelerating();
}

void RQTripDetailInfoViewController::createScrollerView()
{
    const int width = pageWidth();
    const int height = int(RQScreen::mainScreenBounds().height()) - 20 - 44;
    m_scrollView = new RQHorizontalScrollView(this);
    m_scrollView->setObjectName(QStringLiteral("tripDetailPager"));
    m_scrollView->setPagingEnabled(true);
    m_scrollView->setGeometry(0, 0, width, height);
    m_content = m_scrollView->contentView();
    m_content->setAutoFillBackground(true);
    QPalette palette = m_content->palette();
    palette.setColor(QPalette::Window, RQColor::navigationBarColor());
    m_content->setPalette(palette);
    m_scrollView->setContentSize(QSizeF(width * std::max<qsizetype>(m_entityList.size(), 1), height));
    m_pageControl = new QLabel(this);
    m_pageControl->setObjectName(QStringLiteral("tripDetailPageControl"));
    m_pageControl->setAlignment(Qt::AlignCenter);
    // The dots lie over the pages; taps go through to them.
    m_pageControl->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_pageControl->setGeometry(0, height - 30, width, 20);
    setTitle(QStringLiteral("%1/%2").arg(m_selectedPage + 1).arg(m_entityList.size()));
    m_pageControl->setText(pageControlText());
    m_scrollView->setContentOffset(double(width) * double(m_selectedPage));
    m_scrollView->setDelegate(this);
}

QString RQTripDetailInfoViewController::pageControlText() const
{
    QString dots;
    for (qsizetype i = 0; i < m_entityList.size(); ++i)
        dots += quint64(i) == m_selectedPage ? QStringLiteral("●") : QStringLiteral("○");
    return dots;
}

void RQTripDetailInfoViewController::updateSubviews()
{
    BaseViewController::updateSubviews();
}

RQTripDetailInfoPageView *RQTripDetailInfoViewController::pageViewAtPageIndex(quint64 index) const
{
    for (const QPointer<RQTripDetailInfoPageView> &page : m_displayViewList) {
        if (page && page->pageIndex() == index)
            return page;
    }
    return nullptr;
}

QList<RQTripDetailInfoPageView *> RQTripDetailInfoViewController::displayViewList() const
{
    QList<RQTripDetailInfoPageView *> pages;
    for (const QPointer<RQTripDetailInfoPageView> &page : m_displayViewList) {
        if (page)
            pages << page;
    }
    return pages;
}

void RQTripDetailInfoViewController::createPages()
{
    const qsizetype count = m_entityList.size();
    if (count == 0 || m_selectedPage > quint64(count))
        return;
    QList<QPointer<RQTripDetailInfoPageView>> pages;
    const qint64 selected = qint64(m_selectedPage);
    for (qint64 index = selected - 1; index <= selected + 1; ++index) {
        if (index < 0 || index >= count)
            continue;
        RQTripDetailInfoPageView *page = pageViewAtPageIndex(quint64(index));
        if (!page) {
            const ItineraryEntity &plan = index < m_pagePlans.size() ? m_pagePlans.at(index) : m_itineraryEntity;
            page = RQTripDetailInfoPageView::pageViewWithPageIndex(quint64(index), m_enabled, *m_entityList.at(index), plan,
                                                                   navigationController());
            page->move(int(pageWidth() * index) + 10, 10);
        }
        pages << page;
    }
    for (const QPointer<RQTripDetailInfoPageView> &old : std::as_const(m_displayViewList)) {
        if (old && !pages.contains(old))
            old->deleteLater();
    }
    for (const QPointer<RQTripDetailInfoPageView> &page : std::as_const(pages)) {
        if (page->parentWidget() != m_content) {
            page->setParent(m_content);
            page->show();
            page->updateStatusView();
        }
    }
    m_displayViewList = pages;
}

void RQTripDetailInfoViewController::scrollViewDidScroll(int offsetX)
{
    const double width = pageWidth();
    const qint64 page = qint64(std::floor((offsetX - width * 0.5) / width)) + 1;
    setTitle(QStringLiteral("%1/%2").arg(page + 1).arg(m_entityList.size()));
    if (page >= 0 && quint64(page) != m_selectedPage) {
        m_selectedPage = quint64(page);
        m_pageControl->setText(pageControlText());
        createPages();
    }
}

void RQTripDetailInfoViewController::scrollViewDidScroll(RQHorizontalScrollView *scrollView)
{
    scrollViewDidScroll(int(std::lround(scrollView->contentOffsetX())));
}

void RQTripDetailInfoViewController::scrollViewDidEndDecelerating(RQHorizontalScrollView *)
{
    scrollViewDidEndDecelerating();
}

void RQTripDetailInfoViewController::scrollViewDidEndScrollingAnimation(RQHorizontalScrollView *)
{
    scrollViewDidEndDecelerating();
}

void RQTripDetailInfoViewController::scrollViewDidEndDecelerating()
{
    if (RQTripDetailInfoPageView *page = pageViewAtPageIndex(m_selectedPage))
        page->selectedCurrentPage();
}

#include "moc_RQTripDetailInfoViewController.cpp"
