#include "RQTripDetailInfoPageView.h"

#include "BaseImageView.h"
#include "DetailPageStatusView.h"
#include "RQScreen.h"
#include "RQTripDetailBaseView.h"
#include "RQTripDetailHeaderView.h"

#include <QHash>
#include <QLabel>
#include <QScrollArea>

#include <algorithm>

namespace {

QHash<std::pair<quint32, bool>, RQTripDetailInfoPageView::DetailViewMaker> &detailViewMakers()
{
    static QHash<std::pair<quint32, bool>, RQTripDetailInfoPageView::DetailViewMaker> makers;
    return makers;
}

} // namespace

RQTripDetailInfoPageView::RQTripDetailInfoPageView(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("tripDetailPage"));
    setGeometry(defaultPageFrame());
    auto *strip = new BaseImageView(this);
    strip->setObjectName(QStringLiteral("tripDetailStrip"));
    strip->setImageName(QStringLiteral("ItineraryInfo"));
    strip->setGeometry(0, 0, width(), 5);
    m_scrollArea = new QScrollArea(this);
    m_scrollArea->setFrameShape(QFrame::NoFrame);
    m_scrollArea->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scrollArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scrollArea->setStyleSheet(QStringLiteral("background-color: white;"));
    m_scrollArea->setGeometry(0, 5, width(), height() - 5);
}

QRect RQTripDetailInfoPageView::defaultPageFrame()
{
    const QSizeF screen = RQScreen::mainScreenBounds().size();
    return QRect(10, 10, int(screen.width() - 20), int(screen.height() - 20 - 44 - 40));
}

void RQTripDetailInfoPageView::setDetailViewMaker(quint32 tripType, bool isBudan, DetailViewMaker maker)
{
    if (maker)
        detailViewMakers().insert({tripType, isBudan}, std::move(maker));
    else
        detailViewMakers().remove({tripType, isBudan});
}

RQTripDetailBaseView *RQTripDetailInfoPageView::createViewWithTripType(quint32 tripType, bool isBudan)
{
    switch (tripType) {
    case 1:
    case 2:
    case 4:
    case 8:
    case 16: {
        const DetailViewMaker maker = detailViewMakers().value({tripType, isBudan});
        return maker ? maker() : new RQTripDetailBaseView();
    }
    default:
        return nullptr;
    }
}

RQTripDetailInfoPageView *RQTripDetailInfoPageView::pageViewWithPageIndex(quint64 pageIndex, bool enabled,
                                                                           const BaseTripEntity &node, const ItineraryEntity &plan,
                                                                           BaseNavigationController *navigation)
{
    auto *page = new RQTripDetailInfoPageView();
    RQTripDetailBaseView *view = createViewWithTripType(node.tripType(), node.isBudanFlag());
    if (view) {
        view->setEnabled(enabled);
        view->setItineraryEntity(plan);
        view->setNavigationController(navigation);
        view->setDataSource(node);
    }
    page->createDetailPage(view, pageIndex);
    return page;
}

void RQTripDetailInfoPageView::createDetailPage(RQTripDetailBaseView *view, quint64 pageIndex)
{
    m_pageIndex = pageIndex;
    m_detailView = view;
    if (!view)
        return;
    // A bottom action stays under the details, whatever their length, rather than at their end.
    if (QWidget *bar = view->pinnedBottomBar()) {
        const int barHeight = bar->height();
        bar->setParent(this);
        bar->setGeometry(0, height() - barHeight, width(), barHeight);
        bar->show();
        m_scrollArea->setGeometry(0, 5, width(), height() - 5 - barHeight);
    }
    view->resize(m_scrollArea->width(), view->height());
    m_scrollArea->setWidget(view);
}

void RQTripDetailInfoPageView::updateStatusView()
{
    if (!m_detailView) {
        if (m_statusView)
            m_statusView->hide();
        return;
    }
    RQTripDetailHeaderView *header = m_detailView->headerView();
    const QString text = header->statusLabel()->text();
    if (text.isEmpty()) {
        if (m_statusView)
            m_statusView->hide();
        return;
    }
    // The stamp lies on the header, so it scrolls with the page.
    if (m_statusView && m_statusView->parentWidget() != header)
        delete m_statusView;
    if (!m_statusView)
        m_statusView = new DetailPageStatusView(header);
    m_statusView->statusLabel()->setText(text.trimmed());
    const QRect label = header->statusLabel()->geometry();
    // Over the header's status, as wide as its label, with the stamp's own height. A phone lets
    // it reach past the page's edge; here the page would cut it, so it stops at that edge.
    const int x = std::max(0, std::min(int(label.x() + 5.5), header->width() - label.width()));
    // Its top is the label's y + 5 on the page; the header lies below the page's 5-point strip
    // (the scroll area's y), so on the header that is level with the label.
    const int y = label.y() + 5 - m_scrollArea->y() - header->y();
    m_statusView->setGeometry(x, y, label.width(), DetailPageStatusView::kHeight);
    if (header->isStatusHighlighted())
        m_statusView->setGray(true);
    m_statusView->show();
    m_statusView->raise();
}

void RQTripDetailInfoPageView::selectedCurrentPage()
{
    if (m_detailView)
        m_detailView->pageBecameCurrent();
}

#include "moc_RQTripDetailInfoPageView.cpp"
