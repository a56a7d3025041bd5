/*
 * Lays the browser's photos out in rows and keeps cells just for those that touch the visible
 * area. performLayout sizes the content, sets the scroll range and moves the existing cells, then
 * updateVisibleCells recycles cells that left and fills the gaps; scrolling leads to that same
 * method. Frames are computed from the index and the widget's present size, so nothing is stored
 * per photo. The browser must be set before cells can appear, and performLayout must have run
 * before a scroll position is restored.
 */
#include "PjGridViewController.h"

#include "PjGridCell.h"
#include "PjPhotoBrowser.h"
#include "RQScreen.h"
#include "RQStatusBar.h"

#include <QScrollArea>
#include <QScrollBar>
#include <cmath>

PjGridViewController::PjGridViewController(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("PjGridViewController"));
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, Qt::black);
    setPalette(palette);
    // The device decides the layout once, when the grid is made.
    m_pad = RQScreen::isPad();
    m_shortScreen = qRound(RQScreen::mainScreenBounds().height()) == 480;

    m_scrollArea = new QScrollArea(this);
    m_scrollArea->setObjectName(QStringLiteral("PjGridScrollArea"));
    m_scrollArea->setFrameShape(QFrame::NoFrame);
    m_scrollArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scrollArea->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scrollArea->setPalette(palette);
    m_content = new QWidget;
    m_content->setObjectName(QStringLiteral("PjGridContent"));
    m_content->setPalette(palette);
    m_content->setAutoFillBackground(true);
    // The scroll area takes ownership of the content widget. With resizing off in the next line,
    // performLayout decides the content's size.
    m_scrollArea->setWidget(m_content);
    m_scrollArea->setWidgetResizable(false);
    connect(m_scrollArea->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { updateVisibleCells(); });
}

PjPhotoBrowser *PjGridViewController::browser() const
{
    return m_browser;
}

void PjGridViewController::setBrowser(PjPhotoBrowser *browser)
{
    m_browser = browser;
}

double PjGridViewController::getColumns() const
{
    // A square shape counts as portrait, here and in the margin and gutter.
    const bool portrait = height() >= width();
    if (m_pad)
        return portrait ? 6 : 8;
    if (portrait)
        return 3;
    return m_shortScreen ? 4 : 5;
}

double PjGridViewController::getMargin() const
{
    const bool portrait = height() >= width();
    if (m_pad)
        return 1;
    return (!portrait && m_shortScreen) ? 1 : 0;
}

double PjGridViewController::getGutter() const
{
    if (m_pad)
        return 2;
    return height() >= width() ? 1 : 2;
}

int PjGridViewController::itemSide() const
{
    const double columns = getColumns();
    // On a phone in portrait, 375 wide, three columns with two gutters of 1 give 373 / 3, rounded
    // down to 124. The points lost to rounding are shared out in frameForItemAtIndex.
    const double side = (width() - getGutter() * (columns - 1) - 2 * getMargin()) / columns;
    return int(std::floor(float(side)));
}

int PjGridViewController::topInset() const
{
    return RQStatusBar::height() + RQStatusBar::kNavigationBarHeight + int(getGutter());
}

QRect PjGridViewController::frameForItemAtIndex(quint64 index) const
{
    const int columns = int(getColumns());
    const int side = itemSide();
    const double gutter = getGutter();
    const double margin = getMargin();
    const int row = int(index / quint64(columns));
    const int column = int(index % quint64(columns));
    // The thumbnails spread over the row as a flow layout does: the spare points go into the gaps.
    const double spare = width() - 2 * margin - columns * side;
    // With width 375 and side 124, 3 points are spare, so the gap is 1.5 and the columns start at
    // 0, 125 and 251. The last one ends exactly at the right edge. Rows use the plain gutter
    // instead.
    const double gap = columns > 1 ? spare / (columns - 1) : 0;
    Q_UNUSED(gutter);
    const int x = int(std::floor(margin + column * (side + gap)));
    const int y = topInset() + int(margin + row * (side + getGutter()));
    return QRect(x, y, side, side);
}

void PjGridViewController::performLayout()
{
    m_scrollArea->setGeometry(rect());
    const quint64 count = m_browser ? m_browser->numberOfPhotos() : 0;
    const int columns = int(getColumns());
    // Rounds up so that a part-filled last row counts: 7 photos in 3 columns make (7 + 2) / 3 = 3
    // rows.
    const int rows = int((count + quint64(columns) - 1) / quint64(columns));
    // The last row has no gutter below it. This local hides the method height(), hence
    // this->height() further down.
    const int height = topInset() + int(2 * getMargin()) + rows * (itemSide() + int(getGutter())) - (rows > 0 ? int(getGutter()) : 0);
    m_content->resize(width(), qMax(height, this->height()));
    // The scroll range now, not when the content's resize reaches the scroll area: a position
    // restored right after this must not be cut to an empty range.
    m_scrollArea->verticalScrollBar()->setRange(0, qMax(0, m_content->height() - this->height()));
    m_scrollArea->verticalScrollBar()->setPageStep(this->height());
    // Cells that stay visible are moved here because updateVisibleCells gives a frame to newly
    // configured cells alone.
    for (auto it = m_visibleCells.begin(); it != m_visibleCells.end(); ++it) {
        if (it.value())
            it.value()->setGeometry(frameForItemAtIndex(it.key()));
    }
    updateVisibleCells();
}

void PjGridViewController::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    performLayout();
}

QPointF PjGridViewController::contentOffset() const
{
    return QPointF(0, m_scrollArea->verticalScrollBar()->value());
}

void PjGridViewController::setContentOffset(const QPointF &offset)
{
    m_scrollArea->verticalScrollBar()->setValue(int(offset.y()));
    // The scroll bar sends no valueChanged when the value stays the same, so the cells are
    // refreshed directly too. setValue also clamps to the range set by performLayout.
    updateVisibleCells();
}

void PjGridViewController::adjustOffsetsAsRequired()
{
    // The restored position comes first and the check below may still override it, so the current
    // photo wins over the remembered offset.
    if (m_initialContentOffset.y() != NoOffset)
        setContentOffset(m_initialContentOffset);
    if (!m_browser || m_browser->numberOfPhotos() == 0)
        return;
    // A current photo whose thumbnail is not in view at all is brought just into view.
    const QRect item = frameForItemAtIndex(m_browser->currentIndex());
    const int top = m_scrollArea->verticalScrollBar()->value();
    const QRect visible(0, top, width(), height());
    if (visible.intersects(item))
        return;
    // An item above the view is placed topInset below its top edge, clear of the bars. One below
    // is set flush with the bottom: bottom 723 in a view 568 high gives offset 156. The + 1 is
    // needed because QRect::bottom() is the last row inside the rectangle.
    if (item.top() < top)
        setContentOffset(QPointF(0, item.top() - topInset()));
    else
        setContentOffset(QPointF(0, item.bottom() - height() + 1));
}

PjGridCell *PjGridViewController::dequeueCell()
{
    while (!m_reusableCells.isEmpty()) {
        // A cell destroyed while waiting has become a null pointer and is passed over.
        if (PjGridCell *cell = m_reusableCells.takeLast())
            return cell;
    }
    return new PjGridCell(m_content);
}

// Selection mode and photo must be in place before displayImage, which reads both. While a photo
// has no image yet, the ring from setPhoto stays and the check button remains hidden until the
// load ends.
void PjGridViewController::configureCell(PjGridCell *cell, quint64 index)
{
    const PjPhotoPtr item = m_browser->thumbPhotoAtIndex(index);
    cell->setGeometry(frameForItemAtIndex(index));
    cell->setPhoto(item);
    cell->setGridController(this);
    cell->setSelectionMode(m_selectionMode);
    cell->setIsSelected(m_browser->photoIsSelectedAtIndex(index));
    cell->setIndex(index);
    if (!m_browser->imageForPhoto(item).isNull())
        cell->displayImage();
    cell->show();
}

void PjGridViewController::updateVisibleCells()
{
    if (!m_browser)
        return;
    const quint64 count = m_browser->numberOfPhotos();
    const int top = m_scrollArea->verticalScrollBar()->value();
    const QRect visible(0, top, width(), m_scrollArea->viewport()->height());
    // Leaving cells are collected before new ones are needed, so the loop below can reuse them at
    // once. An index at or past the count goes too, which covers a list that has shrunk.
    for (auto it = m_visibleCells.begin(); it != m_visibleCells.end();) {
        PjGridCell *cell = it.value();
        if (!cell || it.key() >= count || !visible.intersects(frameForItemAtIndex(it.key()))) {
            if (cell) {
                // A thumbnail that leaves the screen stops loading.
                if (cell->photo())
                    cell->photo()->cancelAnyLoading();
                cell->prepareForReuse();
                cell->hide();
                m_reusableCells.append(cell);
            }
            it = m_visibleCells.erase(it);
        } else {
            ++it;
        }
    }
    for (quint64 index = 0; index < count; ++index) {
        if (m_visibleCells.contains(index))
            continue;
        const QRect frame = frameForItemAtIndex(index);
        // Frames never move up as the index grows, so the first one below the view ends the
        // search. Rows above the view are merely skipped.
        if (frame.top() > visible.bottom())
            break;
        if (!visible.intersects(frame))
            continue;
        PjGridCell *cell = dequeueCell();
        m_visibleCells.insert(index, cell);
        configureCell(cell, index);
    }
}

// The order is that of the hash, not of the photo indexes.
QList<PjGridCell *> PjGridViewController::visibleCells() const
{
    QList<PjGridCell *> cells;
    for (const QPointer<PjGridCell> &cell : m_visibleCells) {
        if (cell)
            cells.append(cell);
    }
    return cells;
}

PjGridCell *PjGridViewController::cellAtIndex(quint64 index) const
{
    return m_visibleCells.value(index);
}

void PjGridViewController::didSelectItemAtIndex(quint64 index)
{
    if (!m_browser)
        return;
    // The index is set before the grid is told to leave, so the browser already stands at the
    // tapped photo.
    m_browser->setCurrentPhotoIndex(index);
    m_browser->hideGrid();
}

void PjGridViewController::cancelVisibleLoads()
{
    for (PjGridCell *cell : visibleCells()) {
        if (cell->photo())
            cell->photo()->cancelAnyLoading();
    }
}

#include "moc_PjGridViewController.cpp"
