#include "CalendarCollectionView.h"

#include "CalendarCollectionViewCell.h"
#include "CalendarHeaderView.h"

#include <QResizeEvent>
#include <QScrollBar>
#include <algorithm>
#include <cmath>

CalendarCollectionView::CalendarCollectionView(QWidget *parent)
    : QScrollArea(parent)
{
    setObjectName(QStringLiteral("calendarCollectionView"));
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setWidgetResizable(false);
    m_content = new QWidget();
    m_content->setObjectName(QStringLiteral("calendarContent"));
    m_content->setAutoFillBackground(true);
    QPalette palette = m_content->palette();
    palette.setColor(QPalette::Window, Qt::white);
    m_content->setPalette(palette);
    setWidget(m_content);
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { layoutVisibleItems(); });
    // A scroll asked for before the view had its size is done once the content can scroll there.
    connect(verticalScrollBar(), &QScrollBar::rangeChanged, this, [this] { applyPendingScroll(); });
}

void CalendarCollectionView::setMonths(const QList<CalendarMonth> &months)
{
    m_months = months;
    reloadData();
}

void CalendarCollectionView::reloadData()
{
    QList<int> counts;
    for (const CalendarMonth &month : std::as_const(m_months))
        counts.append(int(month.size()));
    m_layout.setWidth(viewport()->width());
    m_layout.prepareLayout(counts);
    m_content->resize(viewport()->width(), int(std::ceil(m_layout.contentHeight())));
    layoutVisibleItems();
}

void CalendarCollectionView::resizeEvent(QResizeEvent *event)
{
    QScrollArea::resizeEvent(event);
    reloadData();
}

void CalendarCollectionView::scrollToItemCentredVertically(int section, int item)
{
    if (section < 0 || section >= m_layout.numberOfSections() || item < 0)
        return;
    m_pendingScroll = {section, item};
    applyPendingScroll();
}

void CalendarCollectionView::scrollToSectionTop(int section)
{
    if (section < 0 || section >= m_layout.numberOfSections())
        return;
    m_pendingScroll = {section, -1};
    applyPendingScroll();
}

void CalendarCollectionView::applyPendingScroll()
{
    if (m_pendingScroll.first < 0)
        return;
    const auto [section, item] = m_pendingScroll;
    if (section >= m_layout.numberOfSections()) {
        m_pendingScroll = {-1, -1};
        return;
    }
    int target = int(m_layout.headerFrame(section).top());
    if (item >= 0) {
        const QRectF frame = m_layout.itemFrame(section, qMin(item, m_layout.numberOfItemsInSection(section) - 1));
        target = int(frame.center().y() - viewport()->height() / 2.0);
    }
    verticalScrollBar()->setValue(qBound(verticalScrollBar()->minimum(), target, verticalScrollBar()->maximum()));
    // Done once shown at its size: later changes of size leave the user's scrolling alone.
    if (isVisible() && viewport()->height() > 0 && !testAttribute(Qt::WA_PendingResizeEvent))
        m_pendingScroll = {-1, -1};
    layoutVisibleItems();
}

void CalendarCollectionView::showEvent(QShowEvent *event)
{
    QScrollArea::showEvent(event);
    applyPendingScroll();
}

void CalendarCollectionView::layoutVisibleItems()
{
    const double top = verticalScrollBar()->value();
    // One row beyond either edge, so a short scroll shows ready cells.
    const double bandTop = top - CalendarFlowLayout::kItemHeight;
    const double bandBottom = top + viewport()->height() + CalendarFlowLayout::kItemHeight;
    int usedCells = 0;
    int usedHeaders = 0;
    const QList<int> sections = m_layout.sectionsInBand(bandTop, bandBottom);
    QList<QRect> headerFrames;
    // The header held at the top edge (or pushed past it) hides everything above its bottom.
    double coveredTo = top;
    for (int section : sections) {
        const QRect frame = m_layout.pinnedHeaderFrame(section, top).toRect();
        headerFrames.append(frame);
        if (frame.top() <= top)
            coveredTo = std::max(coveredTo, double(frame.top() + frame.height()));
    }
    for (int section : sections) {
        const CalendarMonth &month = m_months.at(section);
        for (int item = 0; item < month.size(); ++item) {
            const QRectF frame = m_layout.itemFrame(section, item);
            if (frame.bottom() <= bandTop || frame.top() >= bandBottom)
                continue;
            if (usedCells == m_cellPool.size()) {
                auto *cell = new CalendarCollectionViewCell(m_content);
                connect(cell, &CalendarCollectionViewCell::tapped, this, [this](int tappedSection, int tappedItem) {
                    if (m_allowsSelection)
                        emit didSelectItem(tappedSection, tappedItem);
                });
                m_cellPool.append(cell);
            }
            CalendarCollectionViewCell *cell = m_cellPool.at(usedCells);
            const int left = int(std::lround(frame.left()));
            cell->setGeometry(left, int(frame.top()), int(std::lround(frame.right())) - left, int(frame.height()));
            cell->setIndex(section, item);
            cell->setData(*month.at(item));
            // A day stays while any of its number shows below the pinned header; once the number
            // is wholly under it the day is left out, as what is left would be its clipped lunar
            // line alone, a stray strip under the header.
            if (cell->y() + cell->numberBottom() <= coveredTo)
                continue;
            ++usedCells;
            cell->show();
        }
    }
    for (qsizetype i = 0; i < sections.size(); ++i) {
        const int section = sections.at(i);
        if (usedHeaders == m_headerPool.size())
            m_headerPool.append(new CalendarHeaderView(m_content));
        CalendarHeaderView *header = m_headerPool.at(usedHeaders++);
        header->setGeometry(headerFrames.at(i));
        header->setCurrentDate(CalendarHeaderView::titleForMonth(m_months.at(section)));
        header->setProperty("section", section);
        header->show();
        header->raise();
    }
    for (int i = usedCells; i < m_cellPool.size(); ++i)
        m_cellPool[i]->hide();
    for (int i = usedHeaders; i < m_headerPool.size(); ++i)
        m_headerPool[i]->hide();
}

CalendarCollectionViewCell *CalendarCollectionView::cellForItem(int section, int item) const
{
    for (CalendarCollectionViewCell *cell : m_cellPool) {
        if (!cell->isHidden() && cell->section() == section && cell->item() == item)
            return cell;
    }
    return nullptr;
}

QList<CalendarCollectionViewCell *> CalendarCollectionView::visibleCells() const
{
    QList<CalendarCollectionViewCell *> cells;
    const QRect visible(0, verticalScrollBar()->value(), viewport()->width(), viewport()->height());
    for (CalendarCollectionViewCell *cell : m_cellPool) {
        if (!cell->isHidden() && visible.intersects(cell->geometry()))
            cells.append(cell);
    }
    return cells;
}

QList<CalendarHeaderView *> CalendarCollectionView::visibleHeaders() const
{
    QList<CalendarHeaderView *> headers;
    for (CalendarHeaderView *header : m_headerPool) {
        if (!header->isHidden())
            headers.append(header);
    }
    return headers;
}

#include "moc_CalendarCollectionView.cpp"
