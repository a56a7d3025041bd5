#include "GdEffectHeaderView.h"

#include <QAbstractScrollArea>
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
    m_contentView->setGeometry(0, 0, frame.width(), frame.height());
}

GdEffectHeaderView::~GdEffectHeaderView()
{
    unregisterFromKVO();
}

GdEffectHeaderView *GdEffectHeaderView::effectHeaderView(QAbstractScrollArea *scrollView)
{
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
    header->setScrollView(scrollView);
    header->setHeaderImage(image);
    header->setPullToRefreshActionBlock(std::move(action));
    // The list's content starts below the header.
    if (auto *area = qobject_cast<QScrollArea *>(scrollView); area && area->widget())
        area->widget()->setContentsMargins(0, height, 0, 0);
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
    m_scrollView->viewport()->installEventFilter(this);
    connect(m_scrollView->verticalScrollBar(), &QScrollBar::valueChanged, this, &GdEffectHeaderView::placeForScroll);
}

void GdEffectHeaderView::unregisterFromKVO()
{
    if (!m_scrollView)
        return;
    m_scrollView->viewport()->removeEventFilter(this);
    disconnect(m_scrollView->verticalScrollBar(), nullptr, this, nullptr);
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
    if (value > 0)
        setGeometry(0, -value, width(), m_restingHeight);
    else
        scrollViewContentOffsetDidChange(m_offsetY, m_dragging);
}

bool GdEffectHeaderView::eventFilter(QObject *watched, QEvent *event)
{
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
            scrollViewContentOffsetDidChange(-m_scrollViewInsetTop - pull, true);
        }
        break;
    case QEvent::MouseButtonRelease:
        m_dragging = false;
        handleScrollViewPanGesture(true);
        // Let go, the list springs back.
        scrollViewContentOffsetDidChange(-m_scrollViewInsetTop, false);
        break;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

void GdEffectHeaderView::scrollViewContentOffsetDidChange(double offsetY, bool dragging)
{
    m_offsetY = offsetY;
    if (offsetY + m_scrollViewInsetTop > 0)
        return; // the header has scrolled away, wholly or in part
    // Stretch: the top stays at the top of the visible area, the bottom on the content's top.
    const double pull = -(offsetY + m_scrollViewInsetTop);
    setGeometry(0, 0, width(), m_restingHeight + int(std::round(pull)));
    if (m_state == Refreshing || m_state == Finishing)
        return;
    const double pulled = offsetY + m_scrollViewInsetTop;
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
    m_state = Refreshing;
    if (m_action)
        m_action();
}

void GdEffectHeaderView::endLoading()
{
    if (m_state != Refreshing)
        return;
    m_triggered = false;
    m_state = Finishing;
    m_state = Idle;
}

void GdEffectHeaderView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The owner's panel keeps to the bottom of the stretching header.
    m_contentView->setGeometry(0, height() - m_restingHeight, width(), m_restingHeight);
}

void GdEffectHeaderView::paintEvent(QPaintEvent *)
{
    if (m_headerImage.isNull())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const QSizeF image = m_headerImage.size();
    const double scale = qMax(width() / image.width(), height() / image.height());
    const QSizeF shown(width() / scale, height() / scale);
    painter.drawImage(QRectF(rect()), m_headerImage,
                      QRectF(QPointF((image.width() - shown.width()) / 2, (image.height() - shown.height()) / 2), shown));
}

#include "moc_GdEffectHeaderView.cpp"
