/*
 * Pages pictures sideways by sliding one wide content widget beneath the view. Scrolling, dragging
 * and settling all end in setContentOffset, which moves that widget, works out the current index
 * and has layoutCells build the pages in sight and release the rest. A drag opened by pagerDragBy
 * has to be closed by pagerDragEnded, because pages that leave the view are kept until then.
 * Closing fades the same opacity effect that the constructor fades in, then removes the viewer.
 */
#include "QrnPictureView.h"

#include "PicCell.h"
#include "QrnOverlay.h"

#include <QGraphicsOpacityEffect>
#include <QPointer>
#include <cmath>

QrnPictureView::QrnPictureView(const QRect &frame, int currentIndex, const std::optional<QList<QImage>> &images,
                               const std::optional<QStringList> &imageUrls, QWidget *parent)
    : QWidget(parent)
    , m_images(images)
    , m_urls(imageUrls)
{
    setObjectName(QStringLiteral("QrnPictureView"));
    setGeometry(frame);
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, Qt::black);
    setPalette(palette);
    m_content = new QWidget(this);
    m_content->setObjectName(QStringLiteral("QrnPictureContent"));
    const int count = numberOfItems();
    // One empty slot per picture; layoutCells fills a slot when its page comes into view.
    for (int i = 0; i < count; ++i)
        m_cells.append(nullptr);
    m_content->setGeometry(0, 0, qMax(1, count) * frame.width(), frame.height());

    // It fades in when made.
    auto *fade = new QGraphicsOpacityEffect(this);
    fade->setOpacity(0);
    setGraphicsEffect(fade);
    // The effect belongs to the viewer and goes with it, so a later animation step must find a
    // null pointer rather than a deleted effect.
    QPointer<QGraphicsOpacityEffect> guard(fade);
    QrnOverlay::animate(this, kFadeMs, [guard](double t) {
        if (guard)
            guard->setOpacity(t);
    });

    const int imageCount = m_images && !m_images->isEmpty() ? int(m_images->size()) : 0;
    const int urlCount = m_urls && !m_urls->isEmpty() ? int(m_urls->size()) : 0;
    if (imageCount > 0 || urlCount > 0) {
        // An index outside both lists opens the first picture. The next line clamps to the real
        // count: with 2 images, 5 addresses and index 4, the test passes but page 1 opens.
        const int start = (currentIndex >= 0 && (currentIndex < urlCount || currentIndex < imageCount)) ? currentIndex : 0;
        scrollToItem(qMin(start, qMax(0, count - 1)), false);
    }
}

int QrnPictureView::numberOfItems() const
{
    // An image list that is given but empty still decides, so the count is 0 even beside a full
    // address list.
    if (m_images)
        return int(m_images->size());
    if (m_urls)
        return int(m_urls->size());
    return 0;
}

PicCell *QrnPictureView::cellForItem(int index) const
{
    return m_cells.value(index);
}

void QrnPictureView::configureCell(int index)
{
    if (index < 0 || index >= numberOfItems() || m_cells.value(index))
        return;
    auto *cell = new PicCell(this, m_content);
    cell->setGeometry(index * width(), 0, width(), height());
    const QImage image = m_images ? m_images->value(index) : QImage();
    const QString url = m_urls && !m_images ? m_urls->value(index) : QString();
    cell->createUIWithImage(image, url);
    QPointer<QrnPictureView> viewer(this);
    cell->setMyBlock([viewer](int code) {
        if (!viewer)
            return;
        if (viewer->m_eventBlock)
            viewer->m_eventBlock(code);
        if (code == PicCell::SingleTap)
            viewer->closeWithFade();
    });
    cell->show();
    m_cells[index] = cell;
}

void QrnPictureView::layoutCells()
{
    // As the pager's cells: a page is configured (built afresh) when it comes into view and let
    // go once it has left it, so a page paged away and back starts again at zoom 1. While a finger
    // drags the pages, the pages stay: the one under it still takes its events.
    const int w = width();
    if (w <= 0)
        return;
    // At width 375, offset 500 shows pages 1 and 2 (ceil(875 / 375) - 1 = 2), while offset 375
    // shows page 1 alone.
    const int first = int(std::floor(m_contentOffset / w));
    const int last = int(std::ceil((m_contentOffset + w) / w)) - 1;
    for (int index = 0; index < m_cells.size(); ++index) {
        const bool inView = index >= first && index <= last;
        if (inView) {
            configureCell(index);
        } else if (!m_dragging && m_cells.at(index)) {
            PicCell *cell = m_cells.at(index);
            // The slot is emptied now because the cell lives on until deleteLater takes effect,
            // and configureCell would otherwise take it for a usable page.
            m_cells[index] = nullptr;
            cell->hide();
            cell->deleteLater(); // it may be the page whose lift ended the drag
        }
    }
}

void QrnPictureView::setContentOffset(double x)
{
    const double maxX = qMax(0.0, double((numberOfItems() - 1) * width()));
    m_contentOffset = qBound(0.0, x, maxX);
    m_content->move(int(std::round(-m_contentOffset)), 0);
    // The current page is the one under the middle of the view: at width 375 the index turns from
    // 1 to 2 at offset 562.5.
    if (width() > 0)
        m_currentIndex = qBound(0, int(std::floor((m_contentOffset + width() / 2.0) / width())), qMax(0, numberOfItems() - 1));
    layoutCells();
}

void QrnPictureView::scrollToItem(int index, bool animated)
{
    const double target = double(index) * width();
    if (!animated) {
        setContentOffset(target);
        return;
    }
    const double from = m_contentOffset;
    QrnOverlay::animate(this, 250, [this, from, target](double t) { setContentOffset(from + (target - from) * t); });
}

void QrnPictureView::pagerDragBy(double dx)
{
    if (!m_dragging) {
        m_dragging = true;
        m_dragStart = m_contentOffset;
    }
    setContentOffset(m_contentOffset - dx);
}

void QrnPictureView::pagerDragEnded(double total)
{
    if (!m_dragging)
        return;
    // Cleared before scrolling, so that layoutCells may release pages again while the pager
    // settles.
    m_dragging = false;
    // Counts from the page where the drag began, so one drag turns at most one page. At width 375
    // the threshold is 56.25: a total of -60 from page 1 goes to page 2, and -40 returns to page
    // 1.
    int target = int(std::round(m_dragStart / qMax(1, width())));
    if (total < -width() * 0.15)
        target += 1;
    else if (total > width() * 0.15)
        target -= 1;
    scrollToItem(qBound(0, target, qMax(0, numberOfItems() - 1)), true);
}

void QrnPictureView::closeWithFade()
{
    if (m_closing)
        return;
    m_closing = true;
    auto *fade = qobject_cast<QGraphicsOpacityEffect *>(graphicsEffect());
    QPointer<QGraphicsOpacityEffect> guard(fade);
    const double from = fade ? fade->opacity() : 1.0;
    QrnOverlay::animate(
        this, kFadeMs,
        [guard, from](double t) {
            if (guard)
                guard->setOpacity(from * (1 - t));
        },
        [this] {
            // Detaching takes the viewer out of its parent at once, while the deletion itself
            // waits for the event loop.
            hide();
            setParent(nullptr);
            deleteLater();
        });
}

#include "moc_QrnPictureView.cpp"
