#include "YbPopMenuView.h"

#include "QrnOverlay.h"
#include "RQProgressHUB.h"
#include "RQColor.h"
#include "RQScreen.h"
#include "YbPopMenuItemButton.h"

#include <QEasingCurve>
#include <QGraphicsOpacityEffect>
#include <QHideEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QtMath>

namespace {
constexpr int kRiseFadeMs = 720;
constexpr int kDropFadeMs = 360;

QEasingCurve bezier(double x1, double y1, double x2, double y2)
{
    QEasingCurve curve(QEasingCurve::BezierSpline);
    curve.addCubicBezierSegment(QPointF(x1, y1), QPointF(x2, y2), QPointF(1, 1));
    return curve;
}
} // namespace

YbPopMenuView::YbPopMenuView(const QRect &frame, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("YbPopMenuView"));
    m_buttons.reserve(6);
    // The whole menu fades, its items with the dimming.
    m_opacity = new QGraphicsOpacityEffect(this);
    m_opacity->setOpacity(m_alpha);
    setGraphicsEffect(m_opacity);
    if (frame.isValid())
        setGeometry(frame);
}

void YbPopMenuView::addMenuItemWithTitle(const QString &title, const QString &icon, const Block &selectedBlock)
{
    auto *item = YbPopMenuItemButton::initWithTitle(title, icon, selectedBlock);
    item->setObjectName(QStringLiteral("YbPopMenuItemButton_%1").arg(m_buttons.size()));
    item->setParent(this);
    connect(item, &QAbstractButton::clicked, this, [this, item] { buttonTapped(item); });
    m_buttons.append(item);
    item->show();
    layoutSubviews();
}

QRectF YbPopMenuView::frameForButtonAtIndex(quint64 index) const
{
    const double W = RQScreen::mainScreenBounds().width();
    const double S = W / 6;
    const qsizetype n = m_buttons.size();
    const qint64 rows = (n + 2) / 3;
    const qint64 row = qint64(index / 3), column = qint64(index % 3);
    const double grid = rows > 1 ? rows * (S + 20) + 40 * (rows - 1) : rows * (S + 20);
    const double top = (height() - grid) / 2;
    const double gap = (width() - 80 - 3 * S) / 2;
    return QRectF(40 + column * (S + gap), top + row * (S + 40), W / 3.5, S + 20);
}

QRectF YbPopMenuView::restingFrameForButtonAtIndex(quint64 index) const
{
    const QRectF grid = frameForButtonAtIndex(index);
    const double S = YbPopMenuItemButton::iconSide();
    const QPointF centre(grid.x() + S / 2, grid.y() + (S + 20) / 2);
    return QRectF(centre.x() - grid.width() / 2, centre.y() - grid.height() / 2, grid.width(), grid.height());
}

double YbPopMenuView::delayForButtonAtIndex(quint64 index) const
{
    // In each row the middle item starts first, then the left, then the right.
    static constexpr double columnDelay[3] = {kStepSeconds, 0, 2 * kStepSeconds};
    return 3 * kStepSeconds * double(index / 3) + columnDelay[index % 3];
}

void YbPopMenuView::layoutSubviews()
{
    for (int i = 0; i < m_buttons.size(); ++i)
        m_buttons.at(i)->setFrame(frameForButtonAtIndex(i));
}

void YbPopMenuView::resizeEvent(QResizeEvent *)
{
    layoutSubviews();
}

void YbPopMenuView::paintEvent(QPaintEvent *)
{
    QColor dim = RQColor::blackColor();
    dim.setAlphaF(0.6);
    QPainter(this).fillRect(rect(), dim);
}

void YbPopMenuView::setAlpha(double alpha)
{
    m_alpha = qBound(0.0, alpha, 1.0);
    m_opacity->setOpacity(m_alpha);
}

void YbPopMenuView::show()
{
    // Shown once until it has left the window again.
    if (m_shown)
        return;
    QWidget *window = RQProgressHUB::keyWindow();
    if (window) {
        for (QWidget *view : window->findChildren<QWidget *>()) {
            if (view != this && view->property("tag").toLongLong() == kClearedTag) {
                view->hide();
                view->setParent(nullptr);
                view->deleteLater();
            }
        }
    }
    m_shown = true;
    m_dismissing = false;
    setAlpha(0);
    QrnOverlay::attachToKeyWindow(this);
    if (window)
        setGeometry(window->rect());
    layoutSubviews();
    riseAnimation();
}

void YbPopMenuView::moveItem(YbPopMenuItemButton *item, const QPointF &fromCentre, const QPointF &toCentre,
                             bool rising)
{
    const QSizeF size(YbPopMenuItemButton::itemWidth(), YbPopMenuItemButton::iconSide() + 20);
    auto frameAt = [size](const QPointF &centre) {
        return QRectF(centre.x() - size.width() / 2, centre.y() - size.height() / 2, size.width(), size.height());
    };
    const QEasingCurve curve = rising ? bezier(0.45, 1.2, 0.75, 1.0) : bezier(0.3, 0.5, 1.0, 1.0);
    const quint64 generation = m_generation;
    QPointer<YbPopMenuView> self(this);
    QPointer<YbPopMenuItemButton> guard(item);
    QrnOverlay::animate(this, qRound(kMoveSeconds * 1000), [=](double t) {
        // A later show or dismissal takes the item over.
        if (!self || !guard || self->m_generation != generation)
            return;
        const double p = curve.valueForProgress(t);
        guard->setFrame(frameAt(fromCentre + (toCentre - fromCentre) * p));
    });
}

void YbPopMenuView::riseAnimation()
{
    ++m_generation;
    const quint64 generation = m_generation;
    const double S = YbPopMenuItemButton::iconSide();
    const qint64 rows = (m_buttons.size() + 2) / 3;
    QPointer<YbPopMenuView> self(this);
    for (int i = 0; i < m_buttons.size(); ++i) {
        YbPopMenuItemButton *item = m_buttons.at(i);
        item->hide();
        const QRectF grid = frameForButtonAtIndex(i);
        const QPointF to(grid.x() + S / 2, grid.y() + (S + 20) / 2);
        const QPointF from = to + QPointF(0, 400 + 200 * (rows - i / 3));
        QPointer<YbPopMenuItemButton> guard(item);
        QrnOverlay::after(delayForButtonAtIndex(i), this, [self, guard, generation, from, to] {
            if (!self || !guard || self->m_generation != generation)
                return;
            guard->show();
            self->moveItem(guard, from, to, true);
        });
    }
    setAlpha(0);
    QrnOverlay::animate(this, kRiseFadeMs, [self, generation](double t) {
        if (self && self->m_generation == generation)
            self->setAlpha(t);
    });
}

void YbPopMenuView::dropAnimation()
{
    ++m_generation;
    const quint64 generation = m_generation;
    const double S = YbPopMenuItemButton::iconSide();
    QPointer<YbPopMenuView> self(this);
    for (int i = 0; i < m_buttons.size(); ++i) {
        const QRectF grid = frameForButtonAtIndex(i);
        const QPointF from(grid.x() + S / 2, grid.y() + (S + 20) / 2);
        const QPointF to = from - QPointF(0, 400 + 200 * (i / 3));
        QPointer<YbPopMenuItemButton> guard(m_buttons.at(i));
        QrnOverlay::after(delayForButtonAtIndex(i), this, [self, guard, generation, from, to] {
            if (!self || !guard || self->m_generation != generation)
                return;
            self->moveItem(guard, from, to, false);
        });
    }
    setAlpha(1);
    QrnOverlay::animate(this, kDropFadeMs, [self, generation](double t) {
        if (self && self->m_generation == generation)
            self->setAlpha(1 - t);
    });
}

void YbPopMenuView::dismiss()
{
    if (!m_shown || m_dismissing)
        return;
    m_dismissing = true;
    dropAnimation();
    const double removeAfter = (m_buttons.size() + 1) * kStepSeconds + kMoveSeconds;
    QPointer<YbPopMenuView> self(this);
    QrnOverlay::after(removeAfter, this, [self] {
        // Taken off the window meanwhile: its dismiss block has run then.
        if (!self || !self->m_shown)
            return;
        self->m_shown = false;
        self->m_dismissing = false;
        self->hide();
        self->setParent(nullptr);
        if (self->m_dismissBlock)
            self->m_dismissBlock();
    });
}

void YbPopMenuView::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    // Taken off the window from outside while shown (the sweep of a forced navigation): it has
    // left the window all the same, so its owner hears it, once, and can show what it hid.
    if (event->spontaneous() || !m_shown)
        return;
    m_shown = false;
    m_dismissing = false;
    if (m_dismissBlock)
        m_dismissBlock();
}

void YbPopMenuView::buttonTapped(YbPopMenuItemButton *button)
{
    // One choice per showing: taps while the menu leaves are ignored.
    if (!m_shown || m_dismissing || !button)
        return;
    // Asked for before the removal, so the item's block also runs first when delays are cut to 0.
    if (const Block block = button->selectedBlock())
        QrnOverlay::after(kMoveSeconds, this, block);
    dismiss();
}

bool YbPopMenuView::pointHitsItem(const QPointF &point) const
{
    // An item's frame is its grid frame until its rise begins, then its resting place; the
    // dimmed gaps between and beside the items are background.
    for (int i = 0; i < m_buttons.size(); ++i) {
        const bool risen = !m_buttons.at(i)->isHidden();
        if ((risen ? restingFrameForButtonAtIndex(i) : frameForButtonAtIndex(i)).contains(point))
            return true;
    }
    return false;
}

void YbPopMenuView::mousePressEvent(QMouseEvent *event)
{
    m_pressed = event->button() == Qt::LeftButton;
    event->accept();
}

void YbPopMenuView::mouseReleaseEvent(QMouseEvent *event)
{
    event->accept();
    const bool tap = m_pressed;
    m_pressed = false;
    if (tap && !m_dismissing && !pointHitsItem(event->position()))
        dismiss();
}

#include "moc_YbPopMenuView.cpp"
