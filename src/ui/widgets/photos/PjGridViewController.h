#pragma once

#include <QHash>
#include <QList>
#include <QPointF>
#include <QPointer>
#include <QWidget>
#include <limits>

class PjGridCell;
class PjPhotoBrowser;
class QScrollArea;

// The photo browser's grid of square thumbnails on black, laid over the pages: a tap opens that
// photo; in selection mode each thumbnail has a check button. Only thumbnails on screen load;
// one that scrolls away stops its load.
class PjGridViewController : public QWidget
{
    Q_OBJECT
public:
    static constexpr double NoOffset = std::numeric_limits<double>::max();

    explicit PjGridViewController(QWidget *parent = nullptr);

    PjPhotoBrowser *browser() const;
    void setBrowser(PjPhotoBrowser *browser);
    bool selectionMode() const { return m_selectionMode; }
    void setSelectionMode(bool selectionMode) { m_selectionMode = selectionMode; }
    // The scroll position to restore; a y of NoOffset means none.
    QPointF initialContentOffset() const { return m_initialContentOffset; }
    void setInitialContentOffset(const QPointF &offset) { m_initialContentOffset = offset; }
    QPointF contentOffset() const;
    void setContentOffset(const QPointF &offset);

    // Columns, margin (all round) and gutter (between thumbnails and rows) for the shape now.
    double getColumns() const;
    double getMargin() const;
    double getGutter() const;
    // The side of one thumbnail (points, whole).
    int itemSide() const;
    // Space above the first row: below the navigation bar, plus one gutter.
    int topInset() const;

    void performLayout();
    void adjustOffsetsAsRequired();
    void didSelectItemAtIndex(quint64 index);
    // Stops the loads of the thumbnails on screen (the grid is leaving).
    void cancelVisibleLoads();

    QList<PjGridCell *> visibleCells() const;
    PjGridCell *cellAtIndex(quint64 index) const;
    QRect frameForItemAtIndex(quint64 index) const;
    QScrollArea *scrollArea() const { return m_scrollArea; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void updateVisibleCells();
    PjGridCell *dequeueCell();
    void configureCell(PjGridCell *cell, quint64 index);

    QPointer<PjPhotoBrowser> m_browser;
    bool m_selectionMode = false;
    QPointF m_initialContentOffset{0, NoOffset};
    QScrollArea *m_scrollArea = nullptr;
    QWidget *m_content = nullptr;
    QHash<quint64, QPointer<PjGridCell>> m_visibleCells;
    QList<QPointer<PjGridCell>> m_reusableCells;
    // Taken once, when the grid is made: a 480-point screen lays out landscape differently.
    bool m_pad = false;
    bool m_shortScreen = false;
};
