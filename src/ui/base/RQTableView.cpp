#include "RQTableView.h"

#include "BaseTableViewCell.h"
#include "RQColor.h"
#include "RQRefreshComponent.h"
#include "RQScreen.h"
#include "RQTextInputCheck.h"
#include "RQTableViewDataSource.h"
#include "RQTableViewDelegate.h"

#include <QApplication>
#include <QMouseEvent>
#include <QMoveEvent>
#include <QPainter>
#include <QPaintEvent>
#include <QPointer>
#include <QScrollBar>
#include <QTimer>
#include <QWheelEvent>
#include <QWindow>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <utility>

namespace {
// The layer the row separators are drawn on: over the rows, deaf to the finger.
class SeparatorOverlay : public QWidget
{
public:
    SeparatorOverlay(RQTableView *table, QWidget *content) : QWidget(content), m_table(table)
    {
        setObjectName(QStringLiteral("separatorOverlay"));
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setFocusPolicy(Qt::NoFocus);
    }

protected:
    void paintEvent(QPaintEvent *event) override
    {
        QPainter painter(this);
        for (const QRect &line : m_table->separatorRects()) {
            if (line.intersects(event->rect()))
                painter.fillRect(line, m_table->separatorColor());
        }
    }

private:
    RQTableView *m_table;
};
} // namespace

RQTableView::RQTableView(QWidget *parent, int style) : QScrollArea(parent), m_style(style)
{
    setObjectName(QStringLiteral("tableView"));
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setWidgetResizable(false);
    // A list is scrolled by the finger or the wheel, never typed into: the keyboard's focus and
    // Tab belong to the inputs in its rows.
    setFocusPolicy(Qt::NoFocus);
    auto *content = new QWidget;
    content->setObjectName(QStringLiteral("tableContentView"));
    content->setAutoFillBackground(false);
    setWidget(content);
    viewport()->setAutoFillBackground(true);
    m_separatorColor = RQColor::separatorColor();
    m_separatorOverlay = new SeparatorOverlay(this, content);
    qApp->installEventFilter(this);
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { updateVisibleRows(); });
}

RQTableView::~RQTableView()
{
    qApp->removeEventFilter(this);
}

QColor RQTableView::backgroundColor() const
{
    return viewport()->palette().color(QPalette::Window);
}

void RQTableView::setBackgroundColor(const QColor &color)
{
    QPalette p = viewport()->palette();
    p.setColor(QPalette::Window, color);
    viewport()->setPalette(p);
    QPalette own = palette();
    own.setColor(QPalette::Window, color);
    setPalette(own);
    setAutoFillBackground(true);
}

int RQTableView::numberOfRowsInSection(int section) const
{
    return section >= 0 && section < m_rows.size() ? m_rows[section].size() : 0;
}

BaseTableViewCell *RQTableView::cellForRowAtIndexPath(const RQIndexPath &indexPath) const
{
    if (indexPath.section < 0 || indexPath.section >= m_rows.size())
        return nullptr;
    const auto &rows = m_rows[indexPath.section];
    return indexPath.row >= 0 && indexPath.row < rows.size() ? rows[indexPath.row].data() : nullptr;
}

RQIndexPath RQTableView::indexPathForCell(const BaseTableViewCell *cell) const
{
    for (int s = 0; s < m_rows.size(); ++s) {
        for (int r = 0; r < m_rows[s].size(); ++r) {
            if (cell && m_rows[s][r] == cell)
                return {s, r};
        }
    }
    return {-1, -1};
}

RQIndexPath RQTableView::indexPathForRowAtPoint(const QPoint &contentPoint) const
{
    for (int s = 0; s < m_rows.size(); ++s) {
        for (int r = 0; r < m_rows[s].size(); ++r) {
            if (rectForRowAtIndexPath({s, r}).contains(contentPoint))
                return {s, r};
        }
    }
    return {-1, -1};
}

QList<BaseTableViewCell *> RQTableView::visibleCells() const
{
    QList<BaseTableViewCell *> cells;
    for (const auto &section : m_rows) {
        for (const auto &cell : section) {
            if (cell)
                cells.append(cell);
        }
    }
    return cells;
}

QRect RQTableView::rectForRowAtIndexPath(const RQIndexPath &indexPath) const
{
    if (m_reusesRows) {
        if (indexPath.section < 0 || indexPath.section >= m_rowTops.size() || indexPath.row < 0
            || indexPath.row >= m_rowTops[indexPath.section].size())
            return QRect();
        return QRect(0, static_cast<int>(std::lround(m_rowTops[indexPath.section][indexPath.row])), viewport()->width(),
                     static_cast<int>(std::lround(m_rowHeights[indexPath.section][indexPath.row])));
    }
    BaseTableViewCell *cell = cellForRowAtIndexPath(indexPath);
    return cell ? cell->geometry() : QRect();
}

BaseTableViewCell *RQTableView::dequeueReusableCellWithIdentifier(const QString &identifier)
{
    while (true) {
        auto it = m_reusePool.find(identifier);
        if (it == m_reusePool.end())
            return nullptr;
        QPointer<BaseTableViewCell> cell = it.value();
        m_reusePool.erase(it);
        if (cell)
            return cell;
    }
}

void RQTableView::freeReusableCellsWithIdentifier(const QString &identifier, const BaseTableViewCell *keep)
{
    while (BaseTableViewCell *waiting = dequeueReusableCellWithIdentifier(identifier)) {
        if (waiting != keep)
            waiting->deleteLater();
    }
}

void RQTableView::clearRows()
{
    for (const auto &section : std::as_const(m_rows)) {
        for (const auto &cell : section) {
            if (!cell)
                continue;
            cell->hide();
            disconnect(cell, &BaseTableViewCell::tapped, this, nullptr);
            m_reusePool.insert(cell->reuseIdentifier(), cell);
        }
    }
    // Hidden at once: the deletion waits for the event loop, and until then an old header would
    // still be drawn over the new rows.
    for (auto &view : m_sectionHeaders) {
        if (view) {
            view->hide();
            view->deleteLater();
        }
    }
    for (auto &view : m_sectionFooters) {
        if (view) {
            view->hide();
            view->deleteLater();
        }
    }
    m_rows.clear();
    m_rowHeights.clear();
    m_liveRows.clear();
    m_liveSectionViews.clear();
    m_sectionHeaders.clear();
    m_sectionFooters.clear();
    m_headerHeights.clear();
    m_footerHeights.clear();
}

void RQTableView::reloadData()
{
    clearRows();
    if (!m_dataSource) {
        relayout();
        return;
    }
    QWidget *content = widget();
    const int sections = std::max(0, m_dataSource->numberOfSectionsInTableView(this));
    if (m_reusesRows) {
        // Only the places now; the rows near the screen are made by the layout.
        for (int s = 0; s < sections; ++s) {
            const int count = std::max(0, m_dataSource->tableViewNumberOfRowsInSection(this, s));
            QList<double> heights;
            heights.reserve(count);
            for (int r = 0; r < count; ++r)
                heights.append(m_delegate ? m_delegate->tableViewHeightForRowAtIndexPath(this, {s, r}) : 44.0);
            m_rows.append(QList<QPointer<BaseTableViewCell>>(count));
            m_rowHeights.append(heights);
            m_headerHeights.append(m_delegate ? m_delegate->tableViewHeightForHeaderInSection(this, s) : 0.0);
            m_footerHeights.append(m_delegate ? m_delegate->tableViewHeightForFooterInSection(this, s) : 0.0);
            m_sectionHeaders.append(nullptr);
            m_sectionFooters.append(nullptr);
        }
        relayout();
        return;
    }
    for (int s = 0; s < sections; ++s) {
        QList<QPointer<BaseTableViewCell>> rows;
        QList<double> heights;
        const int count = std::max(0, m_dataSource->tableViewNumberOfRowsInSection(this, s));
        for (int r = 0; r < count; ++r) {
            BaseTableViewCell *cell = m_dataSource->tableViewCellForRowAtIndexPath(this, {s, r});
            if (cell)
                adoptCell(cell, content);
            rows.append(cell);
            heights.append(m_delegate ? m_delegate->tableViewHeightForRowAtIndexPath(this, {s, r}) : 44.0);
        }
        m_rows.append(rows);
        m_rowHeights.append(heights);
        m_headerHeights.append(m_delegate ? m_delegate->tableViewHeightForHeaderInSection(this, s) : 0.0);
        m_footerHeights.append(m_delegate ? m_delegate->tableViewHeightForFooterInSection(this, s) : 0.0);
        QWidget *header = m_delegate ? m_delegate->tableViewViewForHeaderInSection(this, s) : nullptr;
        QWidget *footer = m_delegate ? m_delegate->tableViewViewForFooterInSection(this, s) : nullptr;
        if (header)
            header->setParent(content);
        if (footer)
            footer->setParent(content);
        m_sectionHeaders.append(header);
        m_sectionFooters.append(footer);
    }
    relayout();
    if (m_delegate) {
        for (int s = 0; s < m_rows.size(); ++s) {
            for (int r = 0; r < m_rows[s].size(); ++r) {
                if (m_rows[s][r])
                    m_delegate->tableViewWillDisplayCell(this, m_rows[s][r], {s, r});
            }
        }
    }
}

void RQTableView::reloadRowHeights()
{
    for (int s = 0; s < m_rowHeights.size(); ++s) {
        for (int r = 0; r < m_rowHeights[s].size(); ++r)
            m_rowHeights[s][r] = m_delegate ? m_delegate->tableViewHeightForRowAtIndexPath(this, {s, r}) : 44.0;
    }
    relayout();
}

void RQTableView::relayout()
{
    QWidget *content = widget();
    const int w = viewport()->width();
    double y = 0;
    auto place = [&](QWidget *view, double height) {
        if (view) {
            view->setGeometry(0, static_cast<int>(std::lround(y)), w, static_cast<int>(std::lround(height)));
            view->show();
        }
        y += height;
    };
    if (m_tableHeaderView)
        place(m_tableHeaderView, m_tableHeaderView->height());
    if (m_reusesRows) {
        m_rowTops.clear();
        m_headerTops.clear();
        m_footerTops.clear();
    }
    for (int s = 0; s < m_rows.size(); ++s) {
        if (m_reusesRows) {
            m_headerTops.append(y);
            m_rowTops.append(QList<double>());
            m_rowTops.last().reserve(m_rows[s].size());
        }
        place(m_sectionHeaders.value(s), m_headerHeights.value(s));
        for (int r = 0; r < m_rows[s].size(); ++r) {
            if (m_reusesRows)
                m_rowTops.last().append(y);
            place(m_rows[s][r], m_rowHeights[s][r]);
        }
        if (m_reusesRows)
            m_footerTops.append(y);
        place(m_sectionFooters.value(s), m_footerHeights.value(s));
    }
    if (m_tableFooterView)
        place(m_tableFooterView, m_tableFooterView->height());
    // The content's bottom margin is empty room after the footer, so that the last rows can
    // scroll clear of a view floating over the lower part of the list.
    y += content->contentsMargins().bottom();
    content->resize(w, static_cast<int>(std::ceil(y)));
    updatePullVisuals();
    updateVisibleRows();
    orderInputsForTab();
    updateSeparators();
}

void RQTableView::setSeparatorStyle(SeparatorStyle style)
{
    m_separatorStyle = style;
    updateSeparators();
}

void RQTableView::setSeparatorColor(const QColor &color)
{
    m_separatorColor = color;
    updateSeparators();
}

void RQTableView::setSeparatorInset(const QMarginsF &insets)
{
    m_separatorInset = insets;
    updateSeparators();
}

QList<QRect> RQTableView::separatorRects() const
{
    QList<QRect> lines;
    if (m_separatorStyle == SeparatorStyleNone)
        return lines;
    const int w = widget()->width();
    const int left = static_cast<int>(std::lround(m_separatorInset.left()));
    const int length = w - left - static_cast<int>(std::lround(m_separatorInset.right()));
    if (length <= 0)
        return lines;
    for (int s = 0; s < m_rows.size(); ++s) {
        for (int r = 0; r + 1 < m_rows[s].size(); ++r) {
            const BaseTableViewCell *cell = m_rows[s][r];
            if (cell && cell->hidesSeparator())
                continue;
            int bottom = 0;
            if (m_reusesRows) {
                if (s >= m_rowTops.size() || r >= m_rowTops[s].size())
                    continue;
                bottom = static_cast<int>(std::lround(m_rowTops[s][r] + m_rowHeights[s][r]));
            } else {
                if (!cell || cell->isHidden() || cell->height() <= 0)
                    continue;
                bottom = cell->geometry().bottom() + 1;
            }
            lines.append(QRect(left, bottom - 1, length, 1));
        }
    }
    return lines;
}

void RQTableView::updateSeparators()
{
    if (!m_separatorOverlay)
        return;
    m_separatorOverlay->setGeometry(widget()->rect());
    m_separatorOverlay->setVisible(m_separatorStyle != SeparatorStyleNone);
    m_separatorOverlay->raise();
    m_separatorOverlay->update();
}

namespace {
// The widgets under the view that take the focus from Tab, outermost only (a text view's parts
// belong to it), top to bottom and then left to right within the view.
void collectTabInputs(QWidget *view, QList<QWidget *> &inputs)
{
    QList<QWidget *> own;
    const std::function<void(QWidget *)> walk = [&](QWidget *parent) {
        for (QObject *child : parent->children()) {
            auto *widget = qobject_cast<QWidget *>(child);
            if (!widget || widget->isWindow())
                continue;
            if ((widget->focusPolicy() & Qt::TabFocus) && !widget->focusProxy())
                own.append(widget);
            else
                walk(widget);
        }
    };
    walk(view);
    std::stable_sort(own.begin(), own.end(), [view](QWidget *a, QWidget *b) {
        const QPoint pa = a->mapTo(view, QPoint(0, 0));
        const QPoint pb = b->mapTo(view, QPoint(0, 0));
        return pa.y() != pb.y() ? pa.y() < pb.y() : pa.x() < pb.x();
    });
    inputs.append(own);
}
} // namespace

void RQTableView::orderInputsForTab()
{
    QList<QWidget *> inputs;
    auto add = [&inputs](QWidget *view) {
        if (view)
            collectTabInputs(view, inputs);
    };
    add(m_tableHeaderView);
    for (int s = 0; s < m_rows.size(); ++s) {
        add(m_sectionHeaders.value(s));
        for (const QPointer<BaseTableViewCell> &cell : std::as_const(m_rows[s]))
            add(cell);
        add(m_sectionFooters.value(s));
    }
    add(m_tableFooterView);
    for (qsizetype i = 1; i < inputs.size(); ++i)
        QWidget::setTabOrder(inputs[i - 1], inputs[i]);
}

void RQTableView::updateVisibleRows()
{
    if (!m_reusesRows || !m_dataSource)
        return;
    // A row's own code may scroll the list while rows are being placed: place again after.
    if (m_placingRows) {
        m_placeAgain = true;
        return;
    }
    m_placingRows = true;
    do {
        m_placeAgain = false;
        placeVisibleRows();
    } while (m_placeAgain);
    m_placingRows = false;
    // Rows made just now lie over the separators' layer.
    if (m_separatorOverlay)
        m_separatorOverlay->raise();
}

void RQTableView::placeVisibleRows()
{
    QWidget *content = widget();
    const int w = viewport()->width();
    const double margin = viewport()->height();
    const double top = contentOffsetY() - margin;
    const double bottom = contentOffsetY() + viewport()->height() + margin;
    auto near = [&](double y, double height) { return height > 0 && y + height > top && y < bottom; };
    auto frame = [w](double y, double height) {
        return QRect(0, static_cast<int>(std::lround(y)), w, static_cast<int>(std::lround(height)));
    };
    // First give back what left, so that the rows coming in can take it.
    for (auto it = m_liveRows.begin(); it != m_liveRows.end();) {
        const RQIndexPath path = *it;
        QPointer<BaseTableViewCell> &cell = m_rows[path.section][path.row];
        if (cell && near(m_rowTops[path.section][path.row], m_rowHeights[path.section][path.row])) {
            ++it;
            continue;
        }
        if (cell) {
            // A row put away while one of its fields has the keyboard gives the keyboard up
            // (what was typed stays in the field): passing it on would scroll the list while
            // it is still placing its rows.
            if (QWidget *focused = QApplication::focusWidget(); focused && cell->isAncestorOf(focused))
                focused->clearFocus();
            cell->hide();
            disconnect(cell, &BaseTableViewCell::tapped, this, nullptr);
            m_reusePool.insert(cell->reuseIdentifier(), cell);
            cell = nullptr;
        }
        it = m_liveRows.erase(it);
    }
    for (auto it = m_liveSectionViews.begin(); it != m_liveSectionViews.end();) {
        const bool isHeader = it->row == 0;
        const int s = it->section;
        QPointer<QWidget> &view = isHeader ? m_sectionHeaders[s] : m_sectionFooters[s];
        const bool keep = isHeader ? near(m_headerTops[s], m_headerHeights[s]) : near(m_footerTops[s], m_footerHeights[s]);
        if (view && keep) {
            ++it;
            continue;
        }
        if (view) {
            view->hide();
            view->deleteLater();
            view = nullptr;
        }
        it = m_liveSectionViews.erase(it);
    }
    // Then make what came near: the sections from the first that ends below the top.
    const int sections = int(m_rows.size());
    int first = 0;
    int last = sections;
    while (first < last) {
        const int middle = (first + last) / 2;
        if (m_footerTops[middle] + m_footerHeights[middle] <= top)
            first = middle + 1;
        else
            last = middle;
    }
    for (int s = first; s < sections && m_headerTops[s] < bottom; ++s) {
        if (m_delegate && !m_sectionHeaders[s] && near(m_headerTops[s], m_headerHeights[s])) {
            if (QWidget *header = m_delegate->tableViewViewForHeaderInSection(this, s)) {
                header->setParent(content);
                header->setGeometry(frame(m_headerTops[s], m_headerHeights[s]));
                header->show();
                m_sectionHeaders[s] = header;
                m_liveSectionViews.append({s, 0});
            }
        }
        for (int r = 0; r < m_rows[s].size(); ++r) {
            if (m_rows[s][r] || !near(m_rowTops[s][r], m_rowHeights[s][r]))
                continue;
            BaseTableViewCell *cell = m_dataSource->tableViewCellForRowAtIndexPath(this, {s, r});
            if (!cell)
                continue;
            adoptCell(cell, content);
            cell->setGeometry(frame(m_rowTops[s][r], m_rowHeights[s][r]));
            cell->show();
            m_rows[s][r] = cell;
            m_liveRows.append({s, r});
            if (m_delegate)
                m_delegate->tableViewWillDisplayCell(this, cell, {s, r});
        }
        if (m_delegate && !m_sectionFooters[s] && near(m_footerTops[s], m_footerHeights[s])) {
            if (QWidget *footer = m_delegate->tableViewViewForFooterInSection(this, s)) {
                footer->setParent(content);
                footer->setGeometry(frame(m_footerTops[s], m_footerHeights[s]));
                footer->show();
                m_sectionFooters[s] = footer;
                m_liveSectionViews.append({s, 1});
            }
        }
    }
}

void RQTableView::setTableHeaderView(QWidget *view)
{
    if (m_tableHeaderView && m_tableHeaderView != view)
        m_tableHeaderView->deleteLater();
    m_tableHeaderView = view;
    if (view)
        view->setParent(widget());
    relayout();
}

void RQTableView::setTableFooterView(QWidget *view)
{
    if (m_tableFooterView && m_tableFooterView != view)
        m_tableFooterView->deleteLater();
    m_tableFooterView = view;
    if (view)
        view->setParent(widget());
    relayout();
}

void RQTableView::setScrollEnabled(bool enabled)
{
    m_scrollEnabled = enabled;
    verticalScrollBar()->setEnabled(enabled);
}

int RQTableView::contentOffsetY() const
{
    return verticalScrollBar()->value();
}

void RQTableView::setContentOffsetY(int y, bool animated)
{
    if (m_scrollAnimation)
        m_scrollAnimation->stop();
    if (!animated || y == contentOffsetY()) {
        verticalScrollBar()->setValue(y);
        return;
    }
    auto *animation = new QPropertyAnimation(verticalScrollBar(), "value", this);
    animation->setDuration(kScrollAnimationMs);
    animation->setEasingCurve(QEasingCurve::InOutQuad);
    animation->setStartValue(contentOffsetY());
    animation->setEndValue(y);
    m_scrollAnimation = animation;
    animation->start(QAbstractAnimation::DeleteWhenStopped);
}

bool RQTableView::isScrollAnimating() const
{
    return m_scrollAnimation && m_scrollAnimation->state() == QAbstractAnimation::Running;
}

int RQTableView::contentHeight() const
{
    return widget()->height();
}

int RQTableView::maxOffset() const
{
    return std::max(0, contentHeight() - viewport()->height());
}

void RQTableView::scrollRectToVisible(const QRect &contentRect)
{
    ensureVisible(contentRect.center().x(), contentRect.center().y(), contentRect.width() / 2, contentRect.height() / 2);
}

void RQTableView::selectRowAtIndexPath(const RQIndexPath &indexPath)
{
    if (BaseTableViewCell *cell = cellForRowAtIndexPath(indexPath))
        cell->setSelected(true, true);
    if (m_delegate)
        m_delegate->tableViewDidSelectRowAtIndexPath(this, indexPath);
}

void RQTableView::adoptCell(BaseTableViewCell *cell, QWidget *content)
{
    // A reused row is no longer free for another index.
    m_reusePool.removeIf([cell](const auto &entry) { return entry.value() == cell; });
    if (cell->parentWidget() != content)
        cell->setParent(content);
    connect(cell, &BaseTableViewCell::tapped, this, &RQTableView::cellTapped, Qt::UniqueConnection);
}

void RQTableView::cellTapped(BaseTableViewCell *cell)
{
    if (m_suppressTap) {
        m_suppressTap = false;
        return;
    }
    const RQIndexPath indexPath = indexPathForCell(cell);
    if (indexPath.section >= 0 && m_selectsOnTap)
        selectRowAtIndexPath(indexPath);
}

void RQTableView::setRefreshHeader(RQRefreshComponent *header)
{
    installRefreshControl(m_refreshHeader, header);
}

void RQTableView::setRefreshFooter(RQRefreshComponent *footer)
{
    installRefreshControl(m_refreshFooter, footer);
}

void RQTableView::installRefreshControl(QPointer<RQRefreshComponent> &slot, RQRefreshComponent *control)
{
    if (slot && slot != control)
        slot->deleteLater();
    slot = control;
    if (control) {
        control->setParent(this);
        control->setScrollView(this);
    }
    updatePullVisuals();
}

void RQTableView::refreshControlsChanged()
{
    updatePullVisuals();
}

void RQTableView::updatePullVisuals()
{
    const bool headerRefreshing = m_refreshHeader && m_refreshHeader->isRefreshing() && !m_refreshHeader->isControlHidden();
    const bool footerRefreshing = m_refreshFooter && m_refreshFooter->isRefreshing() && !m_refreshFooter->isControlHidden();
    const int top = headerRefreshing ? m_refreshHeader->controlHeight() : static_cast<int>(std::max(0.0, m_pull));
    const int bottom = footerRefreshing ? m_refreshFooter->controlHeight() : static_cast<int>(std::max(0.0, -m_pull));
    setViewportMargins(0, top, 0, bottom + coveredBottom());
    if (m_refreshHeader) {
        const int h = m_refreshHeader->controlHeight();
        m_refreshHeader->setGeometry(0, top - h, width(), h);
        m_refreshHeader->setVisible(top > 0 && !m_refreshHeader->isControlHidden());
        m_refreshHeader->raise();
    }
    if (m_refreshFooter) {
        const int h = m_refreshFooter->controlHeight();
        m_refreshFooter->setGeometry(0, height() - coveredBottom() - bottom, width(), h);
        m_refreshFooter->setVisible(bottom > 0 && !m_refreshFooter->isControlHidden());
        m_refreshFooter->raise();
    }
    // The end of the list stays above the load-more footer while it is pulled and as it starts
    // loading; the rows of the next page that arrive under it are scrolled to by the user, not
    // jumped over to the new end.
    if (bottom > 0 && !(footerRefreshing && m_footerRefreshShown))
        setContentOffsetY(maxOffset());
    m_footerRefreshShown = footerRefreshing;
}

void RQTableView::setBottomBand(int height)
{
    height = std::max(0, height);
    if (height == m_bottomBand)
        return;
    changeBands([this, height] { m_bottomBand = height; });
}

void RQTableView::changeBands(const std::function<void()> &change)
{
    // A list scrolled to its end stays at its end: its last rows (a form's confirm button) stay
    // whole above the strip. A list that fitted keeps its top in sight.
    const bool atEnd = maxOffset() > 0 && contentOffsetY() >= maxOffset();
    const int before = coveredBottom();
    change();
    if (coveredBottom() == before)
        return;
    updatePullVisuals();
    setContentOffsetY(atEnd ? maxOffset() : std::min(contentOffsetY(), maxOffset()));
    updateVisibleRows();
}

void RQTableView::keepRowsAbove(QWidget *pinned)
{
    m_keepsRowsAbove = true;
    m_pinnedView = pinned;
    updatePinnedBand();
}

void RQTableView::updatePinnedBand()
{
    if (!m_keepsRowsAbove)
        return;
    QWidget *parent = parentWidget();
    if (!parent)
        return;
    // In the parent's coordinates: its bottom edge, or the top of the pinned view where that is
    // higher and lies across the list.
    int limit = parent->height();
    if (m_pinnedView && !m_pinnedView->isHidden() && m_pinnedView->window() == window()) {
        const QRect pinned(parent->mapFrom(window(), m_pinnedView->mapTo(window(), QPoint(0, 0))), m_pinnedView->size());
        if (pinned.top() > y() && pinned.left() < geometry().right() && pinned.right() > x())
            limit = std::min(limit, pinned.top());
    }
    const int band = std::clamp(y() + height() - limit, 0, height());
    if (band != m_pinnedBand)
        changeBands([this, band] { m_pinnedBand = band; });
}

void RQTableView::resizeEvent(QResizeEvent *event)
{
    QScrollArea::resizeEvent(event);
    relayout();
    updatePinnedBand();
}

void RQTableView::moveEvent(QMoveEvent *event)
{
    QScrollArea::moveEvent(event);
    updatePinnedBand();
}

void RQTableView::beginDrag()
{
    if (!m_scrollEnabled)
        return;
    if (m_scrollAnimation)
        m_scrollAnimation->stop();
    m_dragging = true;
    m_dragStartOffset = contentOffsetY();
    m_dragTotal = 0;
    emit willBeginDragging();
}

void RQTableView::dragBy(double dy)
{
    if (!m_dragging)
        return;
    m_dragTotal += dy;
    const double desired = m_dragStartOffset - m_dragTotal;
    const bool busy = (m_refreshHeader && m_refreshHeader->isRefreshing()) || (m_refreshFooter && m_refreshFooter->isRefreshing());
    auto usable = [](RQRefreshComponent *c) { return c && !c->isControlHidden(); };
    if (desired < 0 && usable(m_refreshHeader) && !busy) {
        setContentOffsetY(0);
        m_pull = -desired;
        const double percent = m_pull / m_refreshHeader->controlHeight();
        m_refreshHeader->setPullingPercent(percent);
        const int wanted = percent >= 1.0 ? RQRefreshComponent::Pulling : RQRefreshComponent::Idle;
        if (m_refreshHeader->state() != wanted)
            m_refreshHeader->setState(wanted);
    } else if (desired > maxOffset() && usable(m_refreshFooter) && !busy) {
        m_pull = -(desired - maxOffset());
        const double percent = -m_pull / m_refreshFooter->controlHeight();
        m_refreshFooter->setPullingPercent(percent);
        const int wanted = percent >= 1.0 ? RQRefreshComponent::Pulling : RQRefreshComponent::Idle;
        if (m_refreshFooter->state() != wanted)
            m_refreshFooter->setState(wanted);
    } else {
        m_pull = 0;
        setContentOffsetY(static_cast<int>(std::clamp(desired, 0.0, static_cast<double>(maxOffset()))));
    }
    updatePullVisuals();
}

void RQTableView::endDrag()
{
    if (!m_dragging)
        return;
    m_dragging = false;
    m_pull = 0;
    // Let go past the line: the control refreshes; short of it: it springs back.
    for (RQRefreshComponent *control : {m_refreshHeader.data(), m_refreshFooter.data()}) {
        if (!control || control->isRefreshing())
            continue;
        if (control->state() == RQRefreshComponent::Pulling) {
            control->beginRefreshing();
        } else {
            control->setPullingPercent(0);
        }
    }
    updatePullVisuals();
}

void RQTableView::wheelEvent(QWheelEvent *event)
{
    if (!m_scrollEnabled) {
        event->accept();
        return;
    }
    // One turn of the wheel is its run of events without a pause; a new one may ask again.
    if (!m_wheelClock.isValid() || m_wheelClock.elapsed() > kWheelPauseMs || event->phase() == Qt::ScrollBegin)
        m_wheelAskedMore = false;
    m_wheelClock.start();
    const int before = contentOffsetY();
    QScrollArea::wheelEvent(event);
    if (contentOffsetY() < maxOffset()) {
        m_wheelAskedMore = false;
        return;
    }
    const int delta = event->angleDelta().y() != 0 ? event->angleDelta().y() : event->pixelDelta().y();
    if (contentOffsetY() == before && delta >= 0)
        return;
    // The wheel reaching the end loads more, as a drag let go past the end does.
    const bool busy = (m_refreshHeader && m_refreshHeader->isRefreshing()) || (m_refreshFooter && m_refreshFooter->isRefreshing());
    if (!m_refreshFooter || m_refreshFooter->isControlHidden() || busy || m_dragging || m_wheelAskedMore)
        return;
    m_wheelAskedMore = true;
    event->accept();
    m_refreshFooter->beginRefreshing();
}

bool RQTableView::takesSidewaysDrags(const QWidget *widget) const
{
    if (widget == QWidget::mouseGrabber())
        return true;
    for (const QWidget *w = widget; w && w != viewport(); w = w->parentWidget()) {
        if (w->property("takesSidewaysDrags").toBool())
            return true;
    }
    return false;
}

void RQTableView::holdFocusOfPress(const QObject *window, const QMouseEvent *mouse)
{
    restoreFocusPolicies();
    m_focusOnTap = nullptr;
    if (mouse->button() != Qt::LeftButton || !isVisible() || QApplication::activePopupWidget()
        || !this->window()->windowHandle() || this->window()->windowHandle() != window)
        return;
    QWidget *target = this->window()->childAt(this->window()->mapFromGlobal(mouse->globalPosition().toPoint()));
    if (!target || !viewport()->isAncestorOf(target))
        return;
    // The widget Qt would focus: the first from the pressed one up that takes a click's focus.
    QWidget *taker = target;
    while (taker && !(taker->isEnabled() && (taker->focusPolicy() & Qt::ClickFocus)) && !taker->isWindow())
        taker = taker->parentWidget();
    if (!taker || !(taker->focusPolicy() & Qt::ClickFocus))
        return;
    QWidget *field = taker;
    while (field->focusProxy())
        field = field->focusProxy();
    // Buttons and wheels keep Qt's own rule; a field that has the keyboard keeps it.
    if (!RQTextInputCheck::acceptsTyping(field) || field->hasFocus())
        return;
    for (QWidget *w = taker; w; w = w->isWindow() ? nullptr : w->parentWidget()) {
        if (!(w->focusPolicy() & Qt::ClickFocus))
            continue;
        // A policy set on a widget passes to its focus proxy: the proxies are given theirs back last.
        for (QWidget *proxy = w->focusProxy(); proxy; proxy = proxy->focusProxy())
            m_heldFocusPolicies.prepend({proxy, proxy->focusPolicy()});
        m_heldFocusPolicies.prepend({w, w->focusPolicy()});
        w->setFocusPolicy(Qt::FocusPolicy(w->focusPolicy() & ~Qt::ClickFocus));
    }
    m_focusOnTap = field;
    // Given back when the pressed widget hears the press; at the latest on the next turn.
    QTimer::singleShot(0, this, [this] { restoreFocusPolicies(); });
}

void RQTableView::restoreFocusPolicies()
{
    const auto held = std::exchange(m_heldFocusPolicies, {});
    for (const auto &[widget, policy] : held) {
        if (widget)
            widget->setFocusPolicy(policy);
    }
}

bool RQTableView::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (m_keepsRowsAbove && (type == QEvent::Resize || type == QEvent::Move || type == QEvent::Show || type == QEvent::Hide)
        && watched->isWidgetType() && (watched == parentWidget() || watched == m_pinnedView.data())) {
        updatePinnedBand();
        return false;
    }
    if (type == QEvent::ContentsRectChange && watched == widget()) {
        relayout();
        return false;
    }
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseMove && type != QEvent::MouseButtonRelease)
        return QScrollArea::eventFilter(watched, event);
    if (!watched->isWidgetType()) {
        if (type == QEvent::MouseButtonPress && watched->isWindowType())
            holdFocusOfPress(watched, static_cast<QMouseEvent *>(event));
        return false;
    }
    if (type == QEvent::MouseButtonPress)
        restoreFocusPolicies();
    auto *w = static_cast<QWidget *>(watched);
    auto *mouse = static_cast<QMouseEvent *>(event);
    // A release that another view holding the finger receives still ends this list's gesture.
    if (type == QEvent::MouseButtonRelease && m_mouseDown && mouse->button() == Qt::LeftButton
        && w != viewport() && !viewport()->isAncestorOf(w)) {
        m_mouseDown = false;
        m_focusOnTap = nullptr;
        if (m_mouseDragged) {
            m_mouseDragged = false;
            endDrag();
        }
        return false;
    }
    if (w != viewport() && !viewport()->isAncestorOf(w))
        return false;
    const QPoint global = mouse->globalPosition().toPoint();
    if (type == QEvent::MouseButtonPress && mouse->button() == Qt::LeftButton) {
        if (!m_mouseDown) {
            m_mouseDown = true;
            m_mouseDragged = false;
            m_mouseSideways = false;
            m_suppressTap = false;
            m_mousePressGlobal = global;
        }
    } else if (type == QEvent::MouseMove && m_mouseDown && (mouse->buttons() & Qt::LeftButton)) {
        if (m_mouseSideways)
            return false;
        if (!m_mouseDragged && (global - m_mousePressGlobal).manhattanLength() > RQScreen::kTapSlop) {
            const QPoint moved = global - m_mousePressGlobal;
            if (std::abs(moved.x()) > std::abs(moved.y())) {
                // A sideways drag belongs to a swipe row or a paged view inside; the list stays,
                // and the row under it is not tapped when the finger lifts.
                m_mouseSideways = true;
                return false;
            }
            m_mouseDragged = true;
            beginDrag();
        }
        if (m_mouseDragged && m_dragging) {
            dragBy((global.y() - m_mousePressGlobal.y()) - m_dragTotal);
            return true;
        }
    } else if (type == QEvent::MouseButtonRelease && m_mouseDown && mouse->button() == Qt::LeftButton) {
        m_mouseDown = false;
        const QPoint moved = global - m_mousePressGlobal;
        const QPointer<QWidget> focusOnTap = std::exchange(m_focusOnTap, nullptr);
        if (m_mouseSideways || (!m_mouseDragged && moved.manhattanLength() > RQScreen::kTapSlop && std::abs(moved.x()) > std::abs(moved.y()))) {
            m_mouseSideways = false;
            m_suppressTap = true;
            // A view that scrolls sideways itself (a swipe row, a paged strip) settles on its
            // release; anything else only loses the press, as after a scroll.
            if (takesSidewaysDrags(w))
                return false;
            const QPointF away(-1e6, -1e6);
            QMouseEvent outside(QEvent::MouseButtonRelease, away, away, mouse->button(), mouse->buttons(),
                                mouse->modifiers(), mouse->pointingDevice());
            QCoreApplication::sendEvent(w, &outside);
            return true;
        }
        if (!m_mouseDragged && moved.manhattanLength() > RQScreen::kTapSlop && std::abs(moved.y()) >= std::abs(moved.x())) {
            // A flick too quick for its moves to arrive scrolls all the same.
            beginDrag();
            dragBy(moved.y());
            m_mouseDragged = true;
        }
        if (m_mouseDragged) {
            m_mouseDragged = false;
            m_suppressTap = true;
            endDrag();
            // Whatever the finger lifts over is not tapped: the view that took the press gets
            // its release far outside itself, which ends the press without a click.
            const QPointF away(-1e6, -1e6);
            QMouseEvent outside(QEvent::MouseButtonRelease, away, away, mouse->button(), mouse->buttons(),
                                mouse->modifiers(), mouse->pointingDevice());
            QCoreApplication::sendEvent(w, &outside);
            return true;
        }
        // A tap: the field pressed takes the keyboard now, before it hears the release.
        if (focusOnTap && focusOnTap->isVisible() && RQTextInputCheck::acceptsTyping(focusOnTap))
            focusOnTap->setFocus(Qt::MouseFocusReason);
    }
    return false;
}

#include "moc_RQTableView.cpp"
