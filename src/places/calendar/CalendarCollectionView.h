#pragma once

#include <utility>

#include "CalendarFlowLayout.h"
#include "CalendarLogic.h"

#include <QList>
#include <QScrollArea>

class CalendarCollectionViewCell;
class CalendarHeaderView;

// The scrolling grid of the calendar: all month grids one under the other, laid out by
// CalendarFlowLayout. Only the cells and headers near the visible band exist; they are reused
// as the grid scrolls, and the header of the month at the top stays pinned.
class CalendarCollectionView : public QScrollArea
{
    Q_OBJECT
public:
    explicit CalendarCollectionView(QWidget *parent = nullptr);

    void setMonths(const QList<CalendarMonth> &months);
    const QList<CalendarMonth> &months() const { return m_months; }
    // Draws every visible day again from its record.
    void reloadData();

    const CalendarFlowLayout &collectionViewLayout() const { return m_layout; }
    // Scrolls, not animated, so that the day is centred vertically.
    void scrollToItemCentredVertically(int section, int item);
    // Scrolls the month's header to the top edge, the whole month in view below it.
    void scrollToSectionTop(int section);

    void setAllowsSelection(bool allows) { m_allowsSelection = allows; }
    bool allowsSelection() const { return m_allowsSelection; }

    // The cell showing that day, null when it is not near the visible band.
    CalendarCollectionViewCell *cellForItem(int section, int item) const;
    QList<CalendarCollectionViewCell *> visibleCells() const;
    QList<CalendarHeaderView *> visibleHeaders() const;

signals:
    void didSelectItem(int section, int item);

protected:
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void applyPendingScroll();
    void layoutVisibleItems();

    CalendarFlowLayout m_layout;
    QList<CalendarMonth> m_months;
    QWidget *m_content = nullptr;
    QList<CalendarCollectionViewCell *> m_cellPool;
    QList<CalendarHeaderView *> m_headerPool;
    bool m_allowsSelection = true;
    // The day a scroll was asked to centre, kept until the view is shown at its size.
    std::pair<int, int> m_pendingScroll{-1, -1};
};
