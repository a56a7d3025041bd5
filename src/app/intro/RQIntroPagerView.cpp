#include "RQIntroPagerView.h"

#include "RQImage.h"
#include "RQScreen.h"
#include "RQSwipePaging.h"

#include <QGraphicsOpacityEffect>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QWheelEvent>
#include <cmath>

namespace {
int g_fadeOutMs = 300;
}

void RQIntroPagerView::setFadeOutDuration(int ms)
{
    g_fadeOutMs = ms;
}

RQIntroPagerView::RQIntroPagerView(const QRect &frame, const QList<Page> &pages, QWidget *parent)
    : QWidget(parent), m_pages(pages)
{
    setObjectName(QStringLiteral("introPager"));
    setGeometry(frame);
    setAttribute(Qt::WA_OpaquePaintEvent);
    m_opacity = new QGraphicsOpacityEffect(this);
    m_opacity->setOpacity(1.0);
    setGraphicsEffect(m_opacity);
}

void RQIntroPagerView::setDelegate(QObject *delegateObject, RQIntroPagerDelegate *delegate)
{
    m_delegateObject = delegateObject;
    m_delegate = delegate;
}

RQIntroPagerDelegate *RQIntroPagerView::delegate() const
{
    return m_delegateObject ? m_delegate : nullptr;
}

void RQIntroPagerView::showInView(QWidget *view, double fadeSeconds)
{
    setOpacity(0);
    m_offset = 0;
    // Added as it was made: the frame it was created with stays.
    setParent(view);
    raise();
    show();
    setFocusPolicy(Qt::StrongFocus);
    setFocus();
    if (fadeSeconds <= 0) {
        setOpacity(1);
        return;
    }
    auto *animation = new QPropertyAnimation(m_opacity, "opacity", this);
    animation->setDuration(int(fadeSeconds * 1000));
    animation->setStartValue(0.0);
    animation->setEndValue(1.0);
    animation->start(QAbstractAnimation::DeleteWhenStopped);
}

int RQIntroPagerView::currentPage() const
{
    const int w = qMax(1, width());
    return int(std::trunc(m_offset / w));
}

double RQIntroPagerView::opacity() const
{
    return m_opacity->opacity();
}

void RQIntroPagerView::setOpacity(double value)
{
    m_opacity->setOpacity(qBound(0.0, value, 1.0));
}

void RQIntroPagerView::setContentOffset(double x)
{
    const double w = qMax(1, width());
    m_offset = qBound(0.0, x, w * m_pages.size());
    // Dragging off the last page fades the whole pager.
    if (!m_pages.isEmpty() && currentPage() == m_pages.size() - 1)
        setOpacity((m_pages.size() * w - m_offset) / w);
    else if (!m_finishing)
        setOpacity(1);
    update();
}

void RQIntroPagerView::scrollToPage(int page)
{
    setContentOffset(double(qBound(0, page, int(m_pages.size()))) * width());
    scrollDidRest();
}

bool RQIntroPagerView::hasPageImage(int page) const
{
    return page >= 0 && page < m_pages.size() && !m_pages.at(page).image.isNull();
}

const QImage &RQIntroPagerView::pageImage(int page)
{
    Page &entry = m_pages[page];
    if (entry.image.isNull() && !entry.imageName.isEmpty()) {
        entry.image = RQImage::imageNamed(entry.imageName);
        // Drawn once: a missing picture is not looked for on every frame.
        entry.imageName.clear();
    }
    return entry.image;
}

void RQIntroPagerView::scrollDidRest()
{
    const int page = currentPage();
    const int last = int(m_pages.size()) - 1;
    if (page == last && !m_enterButton) {
        m_enterButton = new QPushButton(this);
        m_enterButton->setObjectName(QStringLiteral("introEnterButton"));
        m_enterButton->setFlat(true);
        m_enterButton->setStyleSheet(QStringLiteral("background: transparent; border: none;"));
        m_enterButton->setGeometry(int(width() * 0.25), int(height() * 0.8), int(width() * 0.5), int(height() * 0.2));
        connect(m_enterButton, &QPushButton::clicked, this, &RQIntroPagerView::finish);
        m_enterButton->installEventFilter(this);
        m_enterButton->show();
    } else if (page != last && m_enterButton) {
        // Later: a swipe that began on the zone is still being handed out by it.
        m_enterButton->hide();
        m_enterButton->deleteLater();
        m_enterButton = nullptr;
    }
    if (page == m_pages.size())
        finish();
}

void RQIntroPagerView::finish()
{
    if (m_finishing)
        return;
    m_finishing = true;
    if (RQIntroPagerDelegate *target = delegate())
        target->introDidFinish(this);
    if (m_completion)
        m_completion();
    if (g_fadeOutMs <= 0) {
        setOpacity(0);
        hide();
        deleteLater();
        return;
    }
    auto *animation = new QPropertyAnimation(m_opacity, "opacity", this);
    animation->setDuration(g_fadeOutMs);
    animation->setStartValue(m_opacity->opacity());
    animation->setEndValue(0.0);
    connect(animation, &QPropertyAnimation::finished, this, [this] {
        hide();
        deleteLater();
    });
    animation->start(QAbstractAnimation::DeleteWhenStopped);
}

void RQIntroPagerView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::black);
    const int w = width();
    for (int i = 0; i < m_pages.size(); ++i) {
        const QRectF page(i * w - m_offset, 0, w, height());
        if (!page.intersects(QRectF(rect())))
            continue;
        if (const QImage &image = pageImage(i); !image.isNull())
            painter.drawImage(page, image);
    }
}

void RQIntroPagerView::mousePressEvent(QMouseEvent *event)
{
    pressAt(event->position().toPoint());
}

void RQIntroPagerView::mouseMoveEvent(QMouseEvent *event)
{
    dragTo(event->position().toPoint());
}

void RQIntroPagerView::mouseReleaseEvent(QMouseEvent *event)
{
    // The zone's ended press, passed on by the zone, is no release of the finger.
    if (m_cancellingZone)
        return;
    releaseAt(event->position().toPoint());
}

void RQIntroPagerView::pressAt(const QPoint &point)
{
    m_dragging = true;
    m_pressPosition = point;
    m_pressOffset = m_offset;
    // The pages a swipe may bring in get their pictures now, not in the middle of the swipe.
    const int page = currentPage();
    for (int neighbour : {page - 1, page + 1}) {
        if (neighbour >= 0 && neighbour < m_pages.size())
            pageImage(neighbour);
    }
}

void RQIntroPagerView::dragTo(const QPoint &point)
{
    if (!m_dragging)
        return;
    setContentOffset(m_pressOffset - (point.x() - m_pressPosition.x()));
}

void RQIntroPagerView::releaseAt(const QPoint &point)
{
    if (!m_dragging)
        return;
    m_dragging = false;
    const double moved = m_pressOffset - (point.x() - m_pressPosition.x());
    scrollToPage(RQSwipePaging::pageAfterSwipe(m_pressOffset, moved, qMax(1, width())));
}

bool RQIntroPagerView::eventFilter(QObject *watched, QEvent *event)
{
    // The tap zone takes a tap; a finger that moves off its press swipes the pages as anywhere
    // else on the page, and the zone then takes no tap.
    if (watched != m_enterButton || m_finishing || m_cancellingZone)
        return QWidget::eventFilter(watched, event);
    const QEvent::Type type = event->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseMove && type != QEvent::MouseButtonRelease)
        return false;
    auto *mouse = static_cast<QMouseEvent *>(event);
    const QPoint point = mapFromGlobal(mouse->globalPosition().toPoint());
    if (type == QEvent::MouseButtonPress && mouse->button() == Qt::LeftButton) {
        pressAt(point);
        m_zoneSwiping = false;
        return false;
    }
    if (type == QEvent::MouseMove && m_dragging && (mouse->buttons() & Qt::LeftButton)) {
        if (!m_zoneSwiping && (point - m_pressPosition).manhattanLength() > RQScreen::kTapSlop) {
            m_zoneSwiping = true;
            // The zone's press ends without a click: its release comes far outside it.
            const QPointF away(-1e6, -1e6);
            QMouseEvent outside(QEvent::MouseButtonRelease, away, away, Qt::LeftButton, Qt::NoButton, mouse->modifiers(),
                                mouse->pointingDevice());
            m_cancellingZone = true;
            QCoreApplication::sendEvent(m_enterButton, &outside);
            m_cancellingZone = false;
        }
        if (m_zoneSwiping) {
            dragTo(point);
            return true;
        }
        return false;
    }
    if (type == QEvent::MouseButtonRelease && mouse->button() == Qt::LeftButton) {
        if (m_zoneSwiping) {
            m_zoneSwiping = false;
            releaseAt(point);
            return true;
        }
        m_dragging = false;
    }
    return false;
}

void RQIntroPagerView::wheelEvent(QWheelEvent *event)
{
    const QPoint delta = event->angleDelta();
    m_wheelTravel += qAbs(delta.x()) > qAbs(delta.y()) ? delta.x() : delta.y();
    // One notch of a wheel, or a touchpad stroke of that length, turns one page.
    if (qAbs(m_wheelTravel) >= QWheelEvent::DefaultDeltasPerStep) {
        const int step = m_wheelTravel < 0 ? 1 : -1;
        m_wheelTravel = 0;
        scrollToPage(qBound(0, currentPage() + step, m_pages.size()));
    }
    event->accept();
}

void RQIntroPagerView::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Right:
    case Qt::Key_Down:
    case Qt::Key_PageDown:
    case Qt::Key_Space:
        scrollToPage(qMin(currentPage() + 1, int(m_pages.size())));
        break;
    case Qt::Key_Left:
    case Qt::Key_Up:
    case Qt::Key_PageUp:
        scrollToPage(qMax(currentPage() - 1, 0));
        break;
    default:
        QWidget::keyPressEvent(event);
    }
}

void RQIntroPagerView::resizeEvent(QResizeEvent *)
{
    if (m_enterButton)
        m_enterButton->setGeometry(int(width() * 0.25), int(height() * 0.8), int(width() * 0.5), int(height() * 0.2));
}

#include "moc_RQIntroPagerView.cpp"
