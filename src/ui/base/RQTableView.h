#pragma once

#include "RQIndexPath.h"

#include <QElapsedTimer>
#include <QHash>
#include <QList>
#include <QMarginsF>
#include <QPointer>
#include <QPair>
#include <QPropertyAnimation>
#include <QScrollArea>

#include <algorithm>
#include <functional>

#include "BaseTableViewCell.h"
#include "RQRefreshComponent.h"
class RQTableViewDataSource;
class RQTableViewDelegate;

// The list of the application's screens: rows are widgets (BaseTableViewCell) in sections with
// optional header and footer views, stacked in a scroll area, with a list header and footer
// view, reusable rows, and one pull-to-refresh slot at the top and one load-more slot at the end.
class RQTableView : public QScrollArea
{
    Q_OBJECT
public:
    enum Style { Plain = 0, Grouped = 1 };

    explicit RQTableView(QWidget *parent = nullptr, int style = Plain);
    ~RQTableView() override;

    int style() const { return m_style; }
    // Rows made only while they are on screen (or within a screen's height of it) and handed back
    // for reuse as they leave: for long lists. The delegate's heights place every row without
    // making it; rows off screen have no widget (cellForRowAtIndexPath gives null). Set before
    // the first reload.
    bool reusesRows() const { return m_reusesRows; }
    void setReusesRows(bool reuses) { m_reusesRows = reuses; }
    // The height of a row when all rows are alike (44 by default); swipe rows take theirs from it.
    double rowHeight() const { return m_rowHeight; }
    void setRowHeight(double height) { m_rowHeight = height; }
    void setDataSource(RQTableViewDataSource *dataSource) { m_dataSource = dataSource; }
    void setDelegate(RQTableViewDelegate *delegate) { m_delegate = delegate; }
    RQTableViewDataSource *dataSource() const { return m_dataSource; }
    RQTableViewDelegate *delegate() const { return m_delegate; }

    // Asks the data source again for every row.
    void reloadData();
    // Asks the delegate again for every row's height and places the rows anew, keeping the rows
    // themselves (and a field being typed in): for rows whose content changed in place.
    void reloadRowHeights();
    // A row given back at the last reload, or null.
    BaseTableViewCell *dequeueReusableCellWithIdentifier(const QString &identifier);
    // Frees the rows of the identifier waiting to be taken again, but the one given. Rows left in
    // the pool stay hidden children of the list, and every frame walks them all: screens that make
    // a kind new each time call this so its old rows do not pile up.
    void freeReusableCellsWithIdentifier(const QString &identifier, const BaseTableViewCell *keep = nullptr);

    int numberOfSections() const { return m_rows.size(); }
    int numberOfRowsInSection(int section) const;
    BaseTableViewCell *cellForRowAtIndexPath(const RQIndexPath &indexPath) const;
    // {-1, -1} when the widget is no row of this list.
    RQIndexPath indexPathForCell(const BaseTableViewCell *cell) const;
    RQIndexPath indexPathForRowAtPoint(const QPoint &contentPoint) const;
    QList<BaseTableViewCell *> visibleCells() const;
    QRect rectForRowAtIndexPath(const RQIndexPath &indexPath) const;
    // Selects the row as a tap does and tells the delegate.
    void selectRowAtIndexPath(const RQIndexPath &indexPath);

    // Whether a tap on a row selects it (a screen's own tap handling can take over).
    bool selectsOnTap() const { return m_selectsOnTap; }
    void setSelectsOnTap(bool selects) { m_selectsOnTap = selects; }

    // The list's own header and footer (the list takes them; a new one replaces the old).
    QWidget *tableHeaderView() const { return m_tableHeaderView; }
    void setTableHeaderView(QWidget *view);
    QWidget *tableFooterView() const { return m_tableFooterView; }
    void setTableFooterView(QWidget *view);

    // Row separators: a hairline under every row but the last of its section, inset by the
    // separator insets (left and right), in the separator colour. On by default, as on every
    // list of the application; screens that draw their own lines turn them off, and a row can
    // leave out the one under it (BaseTableViewCell::setHidesSeparator).
    enum SeparatorStyle { SeparatorStyleNone = 0, SeparatorStyleSingleLine = 1 };
    SeparatorStyle separatorStyle() const { return m_separatorStyle; }
    void setSeparatorStyle(SeparatorStyle style);
    QColor separatorColor() const { return m_separatorColor; }
    void setSeparatorColor(const QColor &color);
    QMarginsF separatorInset() const { return m_separatorInset; }
    void setSeparatorInset(const QMarginsF &insets);
    // The separators drawn now, in the coordinates of the content view.
    QList<QRect> separatorRects() const;
    QColor backgroundColor() const;
    void setBackgroundColor(const QColor &color);

    bool isScrollEnabled() const { return m_scrollEnabled; }
    void setScrollEnabled(bool enabled);
    int contentOffsetY() const;
    // At once, or gliding there (eased, kScrollAnimationMs); a drag or a later offset stops a glide.
    void setContentOffsetY(int y, bool animated = false);
    bool isScrollAnimating() const;
    static constexpr int kScrollAnimationMs = 300;
    int contentHeight() const;
    void scrollRectToVisible(const QRect &contentRect);
    QWidget *contentView() const { return widget(); }

    // The pull-to-refresh slot (top) and the load-more slot (end); the list takes the control.
    RQRefreshComponent *refreshHeader() const { return m_refreshHeader; }
    void setRefreshHeader(RQRefreshComponent *header);
    RQRefreshComponent *refreshFooter() const { return m_refreshFooter; }
    void setRefreshFooter(RQRefreshComponent *footer);

    // Dragging the list as a finger does (positive dy pulls the content down); the mouse drives
    // the same steps.
    void beginDrag();
    void dragBy(double dy);
    void endDrag();
    bool isDragging() const { return m_dragging; }
    // How far the list is pulled past its top (positive) or its end (negative).
    double pullDistance() const { return m_pull; }

    // Called by the refresh controls when their state changes the space they take.
    void refreshControlsChanged();

    // A strip at the list's bottom that rows never scroll into: a view floating there over the
    // list covers none of them.
    int bottomBand() const { return m_bottomBand; }
    void setBottomBand(int height);
    // Keeps the last row clear of a view pinned over the lower part of the list (an order
    // switch) and of the bottom edge of the list's parent, where the list's frame reaches under
    // either: the list keeps its frame and scrolls its rows up above them. `pinned` may be null
    // (the edge only); it is followed as it moves, hides and shows.
    void keepRowsAbove(QWidget *pinned);
    // The strip at the list's bottom its rows keep clear of: the bottom band, or the part under
    // the pinned view or past the parent's edge where that is more.
    int coveredBottom() const { return std::max(m_bottomBand, m_pinnedBand); }

signals:
    // A drag of the list begins (a finger or the mouse); screens close the keyboard on it.
    void willBeginDragging();

protected:
    void resizeEvent(QResizeEvent *event) override;
    void moveEvent(QMoveEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    // A widget that moves with a sideways drag itself (a paged strip, a swipe row, a switch: it
    // carries the property "takesSidewaysDrags"), or that holds the mouse, keeps the release of a
    // sideways drag.
    bool takesSidewaysDrags(const QWidget *widget) const;
    // A field in a row takes the keyboard on a tap, not when the finger comes down: the press
    // may become a drag of the list. Qt gives the focus before any widget or filter hears a
    // press, so the press is caught at its window, and the click focus of the field (and of
    // whatever above it would take the focus instead) is held off while the press is handed out.
    void holdFocusOfPress(const QObject *window, const QMouseEvent *mouse);
    void restoreFocusPolicies();
    void wheelEvent(QWheelEvent *event) override;

private:
    void relayout();
    // Keeps the separators' layer over the rows, as large as the content.
    void updateSeparators();
    // Reuse mode: makes the rows and section views that come near the screen and gives back those
    // that left it.
    void updateVisibleRows();
    void placeVisibleRows();
    // Tab moves through the inputs of the rows in the order the rows show, also after rows were
    // reused in another order.
    void orderInputsForTab();
    void clearRows();
    void cellTapped(BaseTableViewCell *cell);
    // A row the data source handed out, shown on the content and heard when tapped.
    void adoptCell(BaseTableViewCell *cell, QWidget *content);
    int maxOffset() const;
    void updatePullVisuals();
    // Runs the change of a band, keeping a list at its end at its end.
    void changeBands(const std::function<void()> &change);
    void updatePinnedBand();
    // Replaces the control in `slot` (the old one goes) and puts the new one on this table.
    void installRefreshControl(QPointer<RQRefreshComponent> &slot, RQRefreshComponent *control);

    int m_style = Plain;
    double m_rowHeight = 44;
    bool m_reusesRows = false;
    bool m_placingRows = false;
    bool m_placeAgain = false;
    QList<QList<double>> m_rowTops;
    QList<double> m_headerTops;
    QList<double> m_footerTops;
    // Reuse mode: the rows with a widget now, and the section views (row 0 header, 1 footer).
    QList<RQIndexPath> m_liveRows;
    QList<RQIndexPath> m_liveSectionViews;
    RQTableViewDataSource *m_dataSource = nullptr;
    RQTableViewDelegate *m_delegate = nullptr;
    QList<QList<QPointer<BaseTableViewCell>>> m_rows;
    QList<QList<double>> m_rowHeights;
    QList<QPointer<QWidget>> m_sectionHeaders;
    QList<QPointer<QWidget>> m_sectionFooters;
    QList<double> m_headerHeights;
    QList<double> m_footerHeights;
    QMultiHash<QString, QPointer<BaseTableViewCell>> m_reusePool;
    QPointer<QWidget> m_tableHeaderView;
    QPointer<QWidget> m_tableFooterView;
    QPointer<RQRefreshComponent> m_refreshHeader;
    QPointer<RQRefreshComponent> m_refreshFooter;
    QPointer<QPropertyAnimation> m_scrollAnimation;
    // The application's table appearance: 15 points off both ends, in the palette's separator
    // colour.
    QMarginsF m_separatorInset{15, 0, 15, 0};
    SeparatorStyle m_separatorStyle = SeparatorStyleSingleLine;
    QColor m_separatorColor;
    QWidget *m_separatorOverlay = nullptr;
    bool m_scrollEnabled = true;
    bool m_selectsOnTap = true;

    bool m_dragging = false;
    double m_dragStartOffset = 0;
    double m_dragTotal = 0;
    double m_pull = 0;
    // Whether the load-more footer was already showing as refreshing at the last layout.
    bool m_footerRefreshShown = false;
    int m_bottomBand = 0;
    bool m_keepsRowsAbove = false;
    QPointer<QWidget> m_pinnedView;
    int m_pinnedBand = 0;
    // The wheel asks for more once each time it reaches the end: notches at the end while a page
    // loads, or until a pause this long, ask for nothing more.
    static constexpr int kWheelPauseMs = 400;
    QElapsedTimer m_wheelClock;
    bool m_wheelAskedMore = false;
    bool m_mouseDown = false;
    bool m_mouseDragged = false;
    bool m_mouseSideways = false;
    QPoint m_mousePressGlobal;
    bool m_suppressTap = false;
    // The policies held off during a press, in the order they are given back, and the field
    // that takes the keyboard if the press ends as a tap.
    QList<QPair<QPointer<QWidget>, Qt::FocusPolicy>> m_heldFocusPolicies;
    QPointer<QWidget> m_focusOnTap;
};
