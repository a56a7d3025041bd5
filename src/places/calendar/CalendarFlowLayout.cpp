/*
 * Turns the day counts of the month grids into rectangles and turns points back into days.
 * prepareLayout must run first, since it stores the counts and the running top of each section
 * that the other geometry methods read. Width is applied at each call instead, so changing it
 * needs no new prepare.
 */
#include "CalendarFlowLayout.h"

#include <QPointF>
#include <algorithm>

CalendarFlowLayout::CalendarFlowLayout(double width)
    : m_width(width)
{
}

void CalendarFlowLayout::prepareLayout(const QList<int> &itemCounts)
{
    // Stored before the loop because rowsOf reads the counts from the member. A 35-day grid takes
    // 80 + 5 × 85 = 505, so the section after it starts 505 lower.
    m_itemCounts = itemCounts;
    m_sectionTops.clear();
    double top = 0;
    for (int section = 0; section < itemCounts.size(); ++section) {
        m_sectionTops.append(top);
        top += kHeaderHeight + rowsOf(section) * kItemHeight;
    }
}

double CalendarFlowLayout::contentHeight() const
{
    if (m_itemCounts.isEmpty())
        return 0;
    const int last = numberOfSections() - 1;
    return sectionTop(last) + kHeaderHeight + rowsOf(last) * kItemHeight;
}

QRectF CalendarFlowLayout::headerFrame(int section) const
{
    return QRectF(0, sectionTop(section), m_width, kHeaderHeight);
}

QRectF CalendarFlowLayout::itemFrame(int section, int item) const
{
    const QSizeF size = itemSize();
    const double y = sectionTop(section) + kHeaderHeight + (item / 7) * kItemHeight;
    return QRectF((item % 7) * size.width(), y, size.width(), size.height());
}

QRectF CalendarFlowLayout::pinnedHeaderFrame(int section, double contentOffsetY, double insetTop) const
{
    QRectF frame = headerFrame(section);
    const int items = numberOfItemsInSection(section);
    if (items == 0)
        return frame;
    const double h = frame.height();
    const double firstTop = itemFrame(section, 0).top();
    const double lastBottom = itemFrame(section, items - 1).bottom();
    // The header follows the view's top edge but stays within its own month. With 35 days in
    // section 0 and no inset, offset 100 puts it at 100, while offset 450 holds it at 505 - 80 =
    // 425, so the next month pushes it out.
    const double y = std::min(std::max(contentOffsetY + insetTop, firstTop - h), lastBottom - h);
    frame.moveTop(y);
    return frame;
}

QList<int> CalendarFlowLayout::sectionsInBand(double top, double bottom) const
{
    QList<int> sections;
    for (int section = 0; section < numberOfSections(); ++section) {
        const double sectionBottom = section + 1 < numberOfSections() ? sectionTop(section + 1) : contentHeight();
        if (sectionBottom > top && sectionTop(section) < bottom)
            sections.append(section);
    }
    return sections;
}

bool CalendarFlowLayout::indexAt(const QPointF &point, int *section, int *item) const
{
    for (int s = 0; s < numberOfSections(); ++s) {
        const double gridTop = sectionTop(s) + kHeaderHeight;
        const double gridBottom = gridTop + rowsOf(s) * kItemHeight;
        if (point.y() < gridTop || point.y() >= gridBottom)
            continue;
        // Clamping keeps a point on the right edge, or rounded past it, in the seven columns.
        const int column = std::clamp(int(point.x() / itemSize().width()), 0, 6);
        const int index = int((point.y() - gridTop) / kItemHeight) * 7 + column;
        if (index >= numberOfItemsInSection(s))
            return false;
        *section = s;
        *item = index;
        return true;
    }
    return false;
}
