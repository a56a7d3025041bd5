#pragma once

#include <QList>
#include <QRectF>
#include <QSizeF>

// Where the calendar's parts go: every month grid in seven columns of (width / 7) × 85 under an
// 80-point header, no spacing, and the header of a month pinned under the top edge while its
// month scrolls past. Coordinates are the content's, y growing downwards.
class CalendarFlowLayout
{
public:
    static constexpr double kHeaderHeight = 80;
    static constexpr double kItemHeight = 85;

    explicit CalendarFlowLayout(double width = 375);

    void setWidth(double width) { m_width = width; }
    double width() const { return m_width; }
    QSizeF headerReferenceSize() const { return {m_width, kHeaderHeight}; }
    QSizeF itemSize() const { return {m_width / 7, kItemHeight}; }

    // The number of days of each grid.
    void prepareLayout(const QList<int> &itemCounts);
    int numberOfSections() const { return int(m_itemCounts.size()); }
    int numberOfItemsInSection(int section) const { return m_itemCounts.value(section); }
    double contentHeight() const;

    QRectF headerFrame(int section) const;
    QRectF itemFrame(int section, int item) const;
    // The header where it is drawn when the view's top edge is at contentOffsetY (plus an inset).
    QRectF pinnedHeaderFrame(int section, double contentOffsetY, double insetTop = 0) const;
    // The sections that have a header or a cell within the band [top, bottom).
    QList<int> sectionsInBand(double top, double bottom) const;
    // The day under a content point; false between grids or past the last.
    bool indexAt(const QPointF &point, int *section, int *item) const;

    // The layout follows every change of the view's bounds.
    bool shouldInvalidateLayoutForBoundsChange() const { return true; }

private:
    double sectionTop(int section) const { return m_sectionTops.value(section); }
    int rowsOf(int section) const { return (numberOfItemsInSection(section) + 6) / 7; }

    double m_width;
    QList<int> m_itemCounts;
    QList<double> m_sectionTops;
};
