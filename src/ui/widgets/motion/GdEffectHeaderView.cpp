/*
 * Stretches a header with the pull of its scroll view and fires the refresh block when a long
 * enough pull is let go. Pulls arrive by two paths: an RQTableView reports them through the pull
 * control to followListPull, while for other scroll views eventFilter measures the drag on the
 * viewport. Both end in scrollViewContentOffsetDidChange, which sets the geometry and arms
 * m_triggered; a lift goes to handleScrollViewPanGesture, which reads that flag. Offsets count the
 * header's height as inset: with a height of 200, rest is -200 and a pull of 30 is -230.
 */
#include "GdEffectHeaderView.h"

#include "GdEffectHeaderPullControl.h"
#include "RQTableView.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <cmath>

GdEffectHeaderView::GdEffectHeaderView(const QRect &frame, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("GdEffectHeaderView"));
    setGeometry(frame);
    m_restingHeight = frame.height();
    m_contentView = new QWidget(this);
    m_contentView->setObjectName(QStringLiteral("GdEffectHeaderContent"));
    // Placed by hand because a hidden widget gets its resize event only when it is shown, and
    // until then resizeEvent does not lay the panel out.
    m_contentView->setGeometry(0, 0, frame.width(), frame.height());
}

GdEffectHeaderView::~GdEffectHeaderView()
{
    unregisterFromKVO();
}

GdEffectHeaderView *GdEffectHeaderView::effectHeaderView(QAbstractScrollArea *scrollView)
{
    // Only direct children count, so the header of a list nested inside this one is not found.
    return scrollView ? scrollView->findChild<GdEffectHeaderView *>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
}

GdEffectHeaderView *GdEffectHeaderView::addEffectHeaderView(QAbstractScrollArea *scrollView, const QImage &image,
                                                            int height, std::function<void()> action)
{
    if (!scrollView)
        return nullptr;
    if (GdEffectHeaderView *existing = effectHeaderView(scrollView))
        return existing;
    auto *header = new GdEffectHeaderView(QRect(0, 0, scrollView->width(), height), scrollView);
    header->m_scrollViewInsetTop = height;
    if (auto *table = qobject_cast<RQTableView *>(scrollView)) {
        // The list's content starts below the header: a blank list header of its height.
        auto *spacer = new QWidget;
        spacer->setObjectName(QStringLiteral("GdEffectHeaderSpacer"));
        spacer->setFixedHeight(height);
        spacer->setAttribute(Qt::WA_NoMousePropagation);
        table->setTableHeaderView(spacer);
        header->m_listSpacer = spacer;
        // The list's own pull: its content follows the finger past the top.
        if (!table->refreshHeader()) {
            header->m_pullControl = new GdEffectHeaderPullControl(header);
            table->setRefreshHeader(header->m_pullControl);
        }
    } else if (auto *area = qobject_cast<QScrollArea *>(scrollView); area && area->widget()) {
        area->widget()->setContentsMargins(0, height, 0, 0);
    }
    // Comes after the pull control is in place: m_scrollView is still null here, so the unregister
    // step inside returns before it could take the new control off the list again.
    header->setScrollView(scrollView);
    header->setHeaderImage(image);
    header->setPullToRefreshActionBlock(std::move(action));
    header->show();
    header->raise();
    return header;
}

void GdEffectHeaderView::removeEffectKVO(QAbstractScrollArea *scrollView)
{
    if (GdEffectHeaderView *header = effectHeaderView(scrollView))
        header->unregisterFromKVO();
}

void GdEffectHeaderView::didFinishEffectPullToRefresh(QAbstractScrollArea *scrollView)
{
    if (GdEffectHeaderView *header = effectHeaderView(scrollView))
        header->endLoading();
}

QAbstractScrollArea *GdEffectHeaderView::scrollView() const
{
    return m_scrollView;
}

RQTableView *GdEffectHeaderView::table() const
{
    return qobject_cast<RQTableView *>(m_scrollView.data());
}

void GdEffectHeaderView::setScrollView(QAbstractScrollArea *scrollView)
{
    unregisterFromKVO();
    m_scrollView = scrollView;
    registerForKVO();
}

void GdEffectHeaderView::registerForKVO()
{
    if (!m_scrollView)
        return;
    // The application-wide filter sees the mouse events of whatever sits inside the header,
    // including widgets the owner adds to the panel later. For other scroll views the viewport is
    // enough.
    if (table())
        qApp->installEventFilter(this);
    else
        m_scrollView->viewport()->installEventFilter(this);
    m_scrollView->installEventFilter(this);
    connect(m_scrollView->verticalScrollBar(), &QScrollBar::valueChanged, this, &GdEffectHeaderView::placeForScroll);
}

void GdEffectHeaderView::unregisterFromKVO()
{
    if (!m_scrollView)
        return;
    // Qt ignores the removal of a filter that was not installed, so both kinds of list are undone
    // alike.
    qApp->removeEventFilter(this);
    m_scrollView->viewport()->removeEventFilter(this);
    m_scrollView->removeEventFilter(this);
    disconnect(m_scrollView->verticalScrollBar(), nullptr, this, nullptr);
    // table() reads m_scrollView, so the pull control comes off before that is cleared. A refresh
    // header that has replaced ours stays.
    if (RQTableView *list = table(); list && m_pullControl && list->refreshHeader() == m_pullControl)
        list->setRefreshHeader(nullptr);
    // From here on a second call, such as the destructor's, returns at once.
    m_scrollView = nullptr;
}

void GdEffectHeaderView::setHeaderImage(const QImage &image)
{
    m_headerImage = image;
    update();
}

void GdEffectHeaderView::placeForScroll(int value)
{
    // Scrolled down, the header goes with the content.
    m_offsetY = value - m_scrollViewInsetTop;
    if (value > 0) {
        // At a value of 50 the header keeps its resting height and sits at y -50.
        setGeometry(0, -value, width(), m_restingHeight);
    } else {
        scrollViewContentOffsetDidChange(m_offsetY, m_dragging || m_listDragging);
    }
}

bool GdEffectHeaderView::forwardToList(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseMove && type != QEvent::MouseButtonRelease)
        return false;
    if (!watched->isWidgetType() || !m_listSpacer)
        return false;
    auto *target = static_cast<QWidget *>(watched);
    if (target != this && !isAncestorOf(target))
        return false;
    RQTableView *list = table();
    if (!list)
        return false;
    auto *mouse = static_cast<QMouseEvent *>(event);
    // The copy carries the spacer's local position and the same global one. The spacer lies
    // outside the header, so when the application filter meets the copy it does not forward it
    // again.
    QMouseEvent copy(type, m_listSpacer->mapFromGlobal(mouse->globalPosition()), mouse->scenePosition(),
                     mouse->globalPosition(), mouse->button(), mouse->buttons(), mouse->modifiers(),
                     mouse->pointingDevice());
    QCoreApplication::sendEvent(m_listSpacer, &copy);
    if (list->isDragging()) {
        // A pull is no tap: the button pressed under the finger lets go without a click.
        const QList<QAbstractButton *> buttons = findChildren<QAbstractButton *>();
        for (QAbstractButton *button : buttons) {
            if (button->isDown())
                button->setDown(false);
        }
        // Only moves are swallowed. The press and the release still reach the widget under the
        // finger, so a button can finish its own handling.
        return type == QEvent::MouseMove;
    }
    return false;
}

bool GdEffectHeaderView::eventFilter(QObject *watched, QEvent *event)
{
    // Only the width follows the list; the height belongs to the stretch.
    if (m_scrollView && watched == m_scrollView && event->type() == QEvent::Resize)
        resize(m_scrollView->width(), height());
    if (table())
        return forwardToList(watched, event) || QWidget::eventFilter(watched, event);
    if (!m_scrollView || watched != m_scrollView->viewport())
        return QWidget::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        m_dragging = true;
        m_pressPosition = static_cast<QMouseEvent *>(event)->position();
        break;
    case QEvent::MouseMove:
        if (m_dragging && m_scrollView->verticalScrollBar()->value() <= 0) {
            // At the top a pull down stretches the header.
            const double pull = qMax(0.0, static_cast<QMouseEvent *>(event)->position().y() - m_pressPosition.y());
            // A press at y 120 moved to 180 is a pull of 60; moving up from the press point counts
            // as 0.
            scrollViewContentOffsetDidChange(-m_scrollViewInsetTop - pull, true);
        }
        break;
    case QEvent::MouseButtonRelease: {
        m_dragging = false;
        // Let go, a pulled list springs back; one pushed up stays where it was scrolled.
        const double offsetY = restingOrScrolledOffset();
        if (offsetY + m_scrollViewInsetTop > 0)
            break;
        // The lift comes before the spring back: the refresh block runs while the header is still
        // stretched, and the call below then leaves a running refresh alone.
        handleScrollViewPanGesture(true);
        scrollViewContentOffsetDidChange(offsetY, false);
        break;
    }
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

double GdEffectHeaderView::restingOrScrolledOffset() const
{
    // Without a pull the content is where the list scrolled it: at rest, or pushed up past the
    // header.
    const int scrolled = m_scrollView ? m_scrollView->verticalScrollBar()->value() : 0;
    return qMax(0, scrolled) - m_scrollViewInsetTop;
}

void GdEffectHeaderView::followListPull(double pull, bool dragging)
{
    // A lift shows only as a change from dragging to not dragging, so it is worked out before
    // m_listDragging takes the new value.
    const bool released = m_listDragging && !dragging;
    m_listDragging = dragging;
    const double offsetY = pull > 0 ? -m_scrollViewInsetTop - pull : restingOrScrolledOffset();
    if (offsetY + m_scrollViewInsetTop > 0)
        return; // scrolled away: neither the lift nor the offset concerns the header
    if (released)
        handleScrollViewPanGesture(true);
    scrollViewContentOffsetDidChange(offsetY, dragging);
}

void GdEffectHeaderView::scrollViewContentOffsetDidChange(double offsetY, bool dragging)
{
    m_offsetY = offsetY;
    if (offsetY + m_scrollViewInsetTop > 0)
        return; // the header has scrolled away, wholly or in part
    // Stretch: the top stays at the top of the visible area, the bottom on the content's top.
    m_pull = -(offsetY + m_scrollViewInsetTop);
    // A resting height of 200 and a pull of 30 give a height of 230; resizeEvent then puts the
    // panel at y 30.
    setGeometry(0, 0, width(), m_restingHeight + int(std::round(m_pull)));
    // A list of our own moves its content by itself; a plain scroll area's content is moved here.
    if (!table()) {
        // Once scrolled, the area places its content itself, so the content is moved only at the
        // top.
        if (auto *area = qobject_cast<QScrollArea *>(m_scrollView.data()); area && area->widget()
                                                                           && area->verticalScrollBar()->value() <= 0)
            area->widget()->move(area->widget()->x(), int(std::round(m_pull)));
    }
    // While a refresh runs the header still stretches, but trigger and state stay frozen, so
    // another long pull cannot start a second refresh.
    if (m_state == Refreshing || m_state == Finishing)
        return;
    const double pulled = offsetY + m_scrollViewInsetTop;
    // Dragging past 75 points arms the refresh and dragging back under it disarms it; exactly 75
    // leaves the flag as it was. When not dragging the flag is kept, so the lift can still read
    // it.
    if (dragging && pulled < -kRefreshThreshold) {
        if (!m_triggered)
            m_triggered = true;
        return;
    }
    if (dragging && pulled > -kRefreshThreshold)
        m_triggered = false;
    m_state = Idle;
}

void GdEffectHeaderView::handleScrollViewPanGesture(bool ended)
{
    if (ended && m_triggered && m_state == Idle)
        triggerRefresh();
}

void GdEffectHeaderView::triggerRefresh()
{
    // Set before the block runs, because endLoading does nothing in another state: a block that
    // finishes at once can then end its own refresh.
    m_state = Refreshing;
    if (m_action)
        m_action();
}

void GdEffectHeaderView::endLoading()
{
    if (m_state != Refreshing)
        return;
    // Left set, the flag would make the next lift refresh again without a new pull.
    m_triggered = false;
    m_state = Finishing;
    m_state = Idle;
}

void GdEffectHeaderView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The owner's panel rides on the content's top, at the bottom of the stretching header.
    m_contentView->setGeometry(0, height() - m_restingHeight, width(), m_restingHeight);
}

void GdEffectHeaderView::paintEvent(QPaintEvent *)
{
    if (m_headerImage.isNull())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const QSizeF image = m_headerImage.size();
    // The larger scale covers both sides: a 600 x 200 image in a 300 x 200 header gives 1, so the
    // middle 300 columns are shown and 150 are cut off left and right.
    const double scale = qMax(width() / image.width(), height() / image.height());
    const QSizeF shown(width() / scale, height() / scale);
    painter.drawImage(QRectF(rect()), m_headerImage,
                      QRectF(QPointF((image.width() - shown.width()) / 2, (image.height() - shown.height()) / 2), shown));
}

#include "moc_GdEffectHeaderView.cpp"
