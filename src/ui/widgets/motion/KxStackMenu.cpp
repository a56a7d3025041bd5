/*
 * Unfolds and folds a stack of items around a base button, inside one widget that grows and
 * shrinks. computeOpenedSize works out the opened size ahead; openStack applies it so that the
 * button keeps its place on the host, and starts one moveItem per item. Each finished move calls
 * animationDidStop, which counts them and on the last one tells the delegate and, after folding,
 * shrinks the widget to the button. m_isOpen flips when a movement begins and m_isAnimating lasts
 * until it ends; together they refuse toggles and new items in between. The dimming runs beside
 * this with its own timing.
 */
#include "KxStackMenu.h"

#include "KxStackMenuDelegate.h"
#include "KxStackMenuItem.h"
#include "QrnOverlay.h"
#include "RQBaseButton.h"

#include <QGraphicsOpacityEffect>
#include <QMouseEvent>
#include <QPointer>
#include <cmath>

namespace {

// The dim layer: a tap on it folds the menu.
class KxStackMenuDimLayer : public QWidget
{
public:
    KxStackMenuDimLayer(KxStackMenu *menu, QWidget *parent)
        : QWidget(parent)
        , m_menu(menu)
    {
        setObjectName(QStringLiteral("KxStackMenuBackground"));
        setAutoFillBackground(true);
        QPalette palette = this->palette();
        palette.setColor(QPalette::Window, Qt::black);
        setPalette(palette);
    }

protected:
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        if (m_menu)
            m_menu->toggleStack();
        event->accept();
    }
    // Accepting the press keeps it from passing on to the host underneath.
    void mousePressEvent(QMouseEvent *event) override { event->accept(); }

private:
    QPointer<KxStackMenu> m_menu;
};

// Expects at least one point and t from 0 to 1. With three points, t 0.75 gives 1.5, which is
// halfway along the second segment.
QPointF kxStackMenuLerp(const QList<QPointF> &path, double t)
{
    if (path.size() == 1)
        return path.first();
    // Evenly spaced key frames along the path.
    const double scaled = t * (path.size() - 1);
    // Capped so that t 1 ends on the last point, as segment 1 with a local part of 1 for three
    // points, instead of reading past the path.
    const int segment = qMin(int(scaled), int(path.size()) - 2);
    const double local = scaled - segment;
    return path.at(segment) + (path.at(segment + 1) - path.at(segment)) * local;
}

} // namespace

KxStackMenu *KxStackMenu::menuWithImage(const QPixmap &image, QWidget *parent)
{
    if (image.isNull())
        return nullptr;
    return new KxStackMenu(image, parent);
}

KxStackMenu::KxStackMenu(const QPixmap &image, QWidget *parent)
    : BaseFloatingView(QRect(QPoint(0, 0), image.deviceIndependentSize().toSize()), parent)
{
    const QSize size = image.deviceIndependentSize().toSize();
    m_baseButton = new RQBaseButton(this);
    m_baseButton->setObjectName(QStringLiteral("KxStackMenuBaseButton"));
    m_baseButton->setGeometry(-10, 0, size.width(), size.height());
    m_baseButton->setImageEdgeInsets(RQEdgeInsets{0, -10, 0, 0});
    m_baseButton->setImage(image, RQBaseButton::Normal);
    // Presses go through the button to the menu itself, which handles tap and drag for the whole
    // widget.
    m_baseButton->setAttribute(Qt::WA_TransparentForMouseEvents);
    initilazier();
}

// The content's geometry is read for the menu's own place before the content moves to 0, 0 inside
// the button. It must not be null.
KxStackMenu::KxStackMenu(QWidget *contentView, QWidget *parent)
    : BaseFloatingView(contentView->geometry(), parent)
{
    contentView->move(0, 0);
    m_baseButton = new RQBaseButton(this);
    m_baseButton->setObjectName(QStringLiteral("KxStackMenuBaseButton"));
    m_baseButton->setGeometry(0, 0, contentView->width(), contentView->height());
    contentView->setParent(m_baseButton);
    contentView->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_baseButton->setAttribute(Qt::WA_TransparentForMouseEvents);
    initilazier();
}

KxStackMenu::~KxStackMenu()
{
    // The dim layer is a child of the host, not of the menu, so it would outlive the menu. If the
    // host has already destroyed it, the pointer is null and nothing happens.
    delete m_backgroundView;
}

void KxStackMenu::initilazier()
{
    BaseFloatingView::initilazier();
    if (!m_baseButton)
        return; // the base runs this once more from its own constructor
    setObjectName(QStringLiteral("KxStackMenu"));
    // Both constructors call this after making the button, because the opened size starts out as
    // the button's size.
    m_openedSize = m_baseButton->size();
    m_itemsSpacing = 6;
    bouncingAnimation = true;
    openAnimationDuration = 0.4;
    closeAnimationDuration = 0.4;
    openAnimationDurationOffset = 0;
    closeAnimationDurationOffset = 0;
    m_stackPosition = Up;
    animationType = 0;
}

void KxStackMenu::setAlpha(double alpha)
{
    // Open or moving, the menu keeps its alpha.
    if (m_isOpen || m_isAnimating)
        return;
    BaseFloatingView::setAlpha(alpha);
}

void KxStackMenu::showInView(QWidget *host)
{
    if (!m_backgroundView) {
        auto *dim = new KxStackMenuDimLayer(this, host);
        dim->setGeometry(host->rect());
        m_dim = new QGraphicsOpacityEffect(dim);
        m_dim->setOpacity(0);
        dim->setGraphicsEffect(m_dim);
        // While the menu is folded the layer lies invisibly over the host, so it must let the
        // mouse through; openStack makes it catch taps once the dimming is done.
        dim->setAttribute(Qt::WA_TransparentForMouseEvents);
        dim->show();
        m_backgroundView = dim;
    }
    setParent(host);
    // Changing the parent hides a widget, so it is shown again, and raised above the dim layer.
    show();
    raise();
}

void KxStackMenu::setBaseButtonCenter(const QPointF &center)
{
    m_baseButton->move(int(std::round(center.x() - m_baseButton->width() / 2.0)),
                       int(std::round(center.y() - m_baseButton->height() / 2.0)));
    // The items rest behind the button, so they have to follow it.
    recenterItems();
}

void KxStackMenu::recenterItems()
{
    const QPointF center = QRectF(m_baseButton->geometry()).center();
    for (KxStackMenuItem *item : std::as_const(m_items)) {
        // The item turns the wanted place of its own centre point into the centre of its whole
        // widget, caption included.
        const QPointF target = item->centerForItemCenter(center);
        item->move(int(std::round(target.x() - item->width() / 2.0)), int(std::round(target.y() - item->height() / 2.0)));
    }
}

void KxStackMenu::addItem(KxStackMenuItem *item, bool computeSize)
{
    // Refused while open or moving: the opened size is already applied then, and animationDidStop
    // compares its count with the number of items.
    if (!item || m_isOpen || m_isAnimating)
        return;
    item->setDelegate(this);
    item->reduceAnimated(false, 0);
    m_items.append(item);
    item->setParent(this);
    item->show();
    // Puts the item behind the button, and behind the items added before it.
    item->lower();
    recenterItems();
    if (computeSize)
        computeOpenedSize();
    // A folded item takes no mouse events, so a tap on the button is not caught by an item.
    item->setAttribute(Qt::WA_TransparentForMouseEvents);
}

void KxStackMenu::addItems(const QList<KxStackMenuItem *> &items)
{
    for (KxStackMenuItem *item : items)
        addItem(item, false);
    // Each item was added without computing, so the size is worked out once for the whole batch.
    computeOpenedSize();
}

void KxStackMenu::removeItem(KxStackMenuItem *item, bool computeSize)
{
    // Null or an item of another menu ends here.
    if (!m_items.contains(item))
        return;
    m_items.removeAll(item);
    item->hide();
    item->setParent(nullptr);
    // The menu destroys the item, but only back in the event loop, so an item can be removed from
    // within its own event handler. Callers must not keep the pointer.
    item->deleteLater();
    if (computeSize)
        computeOpenedSize();
}

void KxStackMenu::removeItemAtIndex(quint64 index)
{
    // The index is unsigned, so a negative number passed in becomes huge and is ignored as well.
    if (index >= quint64(m_items.size()))
        return;
    removeItem(m_items.at(qsizetype(index)), true);
}

void KxStackMenu::removeAllItems()
{
    // A copy, because removeItem changes m_items during the loop.
    const QList<KxStackMenuItem *> items = m_items;
    for (KxStackMenuItem *item : items)
        removeItem(item, false);
    computeOpenedSize();
}

QList<KxStackMenuItem *> KxStackMenu::items() const
{
    return m_items;
}

void KxStackMenu::updateAllItemsUserInteractionEnabled(bool enabled)
{
    for (KxStackMenuItem *item : std::as_const(m_items))
        item->setAttribute(Qt::WA_TransparentForMouseEvents, !enabled);
}

void KxStackMenu::updateAllItemsHidden(bool hidden)
{
    for (KxStackMenuItem *item : std::as_const(m_items))
        item->setHidden(hidden);
}

void KxStackMenu::setItemsSpacing(double spacing)
{
    m_itemsSpacing = spacing;
    computeOpenedSize();
}

void KxStackMenu::setStackPosition(int position)
{
    // An open stack is folded by the position it was opened with.
    if (m_isOpen)
        return;
    m_stackPosition = position;
    computeOpenedSize();
}

// Only stores the numbers; openStack applies them. A 60 x 60 button with two items 40 high and a
// spacing of 6 gives 60 + 46 + 46 + 6 = 158.
void KxStackMenu::computeOpenedSize()
{
    const double bw = m_baseButton->width();
    const double bh = m_baseButton->height();
    double height = bh;
    double left = 0;
    double right = 0;
    for (KxStackMenuItem *item : std::as_const(m_items)) {
        height += item->height() + m_itemsSpacing;
        // Item and button centres line up, so a left caption whose item centre is at x 100 sticks
        // out 70 beyond a button 60 wide. The widest item on each side counts.
        if (item->labelPosition() == KxStackMenuItem::LabelLeft)
            left = qMax(left, std::fabs(bw / 2 - item->itemCenter().x()));
        else if (item->labelPosition() == KxStackMenuItem::LabelRight)
            right = qMax(right, std::fabs(item->width() - item->itemCenter().x() - bw / 2));
    }
    if (!m_items.isEmpty())
        height += m_itemsSpacing;
    m_openedSize = QSizeF(left + bw + right, height);
    // For a height of 158 the button's centre is at y 128 when the stack goes up, at the bottom,
    // and at y 30 when it goes down.
    m_baseButtonOpenedCenter = m_stackPosition == Up ? QPointF(left + bw / 2, height - bh / 2) : QPointF(left + bw / 2, bh / 2);
}

double KxStackMenu::durationForItem(int index, double duration) const
{
    const int count = int(m_items.size());
    if (count == 0)
        return duration;
    // With four items and 0.4 seconds, type 1 gives 0.1, 0.2, 0.3 and 0.4, and type 2 the same in
    // reverse.
    if (animationType == 1)
        return duration * (index + 1) / count;
    if (animationType == 2)
        return duration * (count - index) / count;
    return duration;
}

int KxStackMenu::delayMsForItem(int index, double offset)
{
    // Index 3 with an offset of 0.0125 seconds is 37.5, so 37; the first item has no delay.
    return int(index * offset * 1000);
}

void KxStackMenu::pressFloatingView()
{
    toggleStack();
}

void KxStackMenu::toggleStack()
{
    // Must come before the stack starts to move, since setAlpha is ignored from then on.
    setAlpha(1);
    if (m_isOpen)
        closeStack();
    else
        openStack();
}

void KxStackMenu::setDimAlpha(double alpha, double duration, const std::function<void()> &done)
{
    // Without a dim layer the follow-up still has to run, so it is called at once.
    if (!m_dim) {
        if (done)
            done();
        return;
    }
    // Starting from the present opacity avoids a jump when an earlier fade has not finished.
    const double from = m_dim->opacity();
    QPointer<QGraphicsOpacityEffect> dim(m_dim);
    QrnOverlay::animate(
        this, int(duration * 1000),
        [dim, from, alpha](double t) {
            if (dim)
                dim->setOpacity(from + (alpha - from) * KxStackMenuItem::easeIn(t));
        },
        done);
}

void KxStackMenu::openStack()
{
    if (m_isAnimating || m_isOpen)
        return;
    // Set before the delegate is told, so a toggle or a new item from within that call is refused.
    m_isAnimating = true;
    m_animatedItemTag = 0;
    if (m_delegate)
        m_delegate->stackMenuWillOpen(this);

    const double bw = m_baseButton->width();
    const double bh = m_baseButton->height();
    const QPointF center = m_baseButtonOpenedCenter;
    const double dy = center.y() - bh / 2;
    const QPoint origin = pos();
    const double x = origin.x() - (center.x() - bw / 2);
    // Going up, the widget's top rises by as much as the button sinks inside it: from y 500 with
    // dy 98 it moves to 402, and the button stays at 500. Going down, dy is 0.
    const double y = m_stackPosition == Up ? origin.y() - dy : origin.y() + dy;
    setGeometry(QRectF(x, y, m_openedSize.width(), m_openedSize.height()).toRect());
    setBaseButtonCenter(center);

    const double direction = m_stackPosition == Up ? -1 : 1;
    const QRectF base = QRectF(m_baseButton->geometry());
    // The edge is the side of the next item that faces the button. With the button's top at 98 it
    // starts at 92, so an item 40 high is centred at 72, and the next edge is 46.
    double edge = m_stackPosition == Up ? base.top() - m_itemsSpacing : base.bottom() + m_itemsSpacing;
    const QList<KxStackMenuItem *> items = m_items;
    for (int i = 0; i < items.size(); ++i) {
        KxStackMenuItem *item = items.at(i);
        const double duration = durationForItem(i, openAnimationDuration);
        const QPointF target = item->centerForItemCenter(QPointF(base.center().x(), edge + direction * item->height() / 2.0));
        // The item may be removed and deleted before its delay has passed.
        QPointer<KxStackMenuItem> guard(item);
        QrnOverlay::after(delayMsForItem(i, openAnimationDurationOffset) / 1000.0, this, [this, guard, target, duration] {
            if (guard)
                moveItem(guard, target, duration, true, bouncingAnimation);
        });
        edge += direction * (item->height() + m_itemsSpacing);
    }
    // Set while the items still move, because animationDidStop reads it to choose between the
    // opened and the folded ending.
    m_isOpen = true;
    if (m_items.isEmpty()) {
        // Nothing to unfold: opened at once.
        animationDidStop();
    }
    QPointer<KxStackMenu> self(this);
    setDimAlpha(0.3, openAnimationDuration, [self] {
        if (!self)
            return;
        if (self->m_backgroundView)
            self->m_backgroundView->setAttribute(Qt::WA_TransparentForMouseEvents, false);
        // An empty menu is open at once and may be folding again before the dimming is through;
        // the items then stay inert.
        if (self->m_isOpen)
            self->updateAllItemsUserInteractionEnabled(true);
    });
}

void KxStackMenu::closeStack()
{
    if (m_isAnimating || !m_isOpen)
        return;
    m_isAnimating = true;
    m_animatedItemTag = 0;
    if (m_delegate)
        m_delegate->stackMenuWillClose(this);
    const QPointF base = QRectF(m_baseButton->geometry()).center();
    const QList<KxStackMenuItem *> items = m_items;
    for (int i = 0; i < items.size(); ++i) {
        KxStackMenuItem *item = items.at(i);
        const double duration = durationForItem(i, closeAnimationDuration);
        const QPointF target = item->centerForItemCenter(base);
        QPointer<KxStackMenuItem> guard(item);
        QrnOverlay::after(delayMsForItem(i, closeAnimationDurationOffset) / 1000.0, this, [this, guard, target, duration] {
            if (guard)
                moveItem(guard, target, duration, false, bouncingAnimation);
        });
    }
    // From here animationDidStop takes the folded ending, and the host gets its taps back at once
    // rather than after the fade.
    m_isOpen = false;
    if (m_backgroundView)
        m_backgroundView->setAttribute(Qt::WA_TransparentForMouseEvents, true);
    updateAllItemsUserInteractionEnabled(false);
    if (m_items.isEmpty())
        animationDidStop();
    QPointer<KxStackMenu> self(this);
    setDimAlpha(0, closeAnimationDuration, [self] {
        if (!self)
            return;
        // With the default 0.4 seconds this runs 0.6 seconds after the fold began.
        QrnOverlay::after(0.2, self, [self] {
            if (self)
                self->relocationFloatingView();
        });
    });
}

void KxStackMenu::moveItem(KxStackMenuItem *item, const QPointF &center, double duration, bool opening, bool bouncing)
{
    // The sign points away from the button: minus when the stack goes up.
    const double s = m_stackPosition == Up ? -m_itemsSpacing : m_itemsSpacing;
    const QPointF current = QRectF(item->geometry()).center();
    QList<QPointF> path{current};
    if (bouncing && opening) {
        // Overshoots by the whole spacing, swings back half of it past the target and settles: for
        // a target y of 72 going up, 66, 75 and 72.
        path << QPointF(center.x(), center.y() + s) << QPointF(center.x(), center.y() - s / 2);
    } else if (bouncing) {
        // Folding starts with a small step away from the button before the item slides in behind
        // it.
        path << QPointF(current.x(), current.y() + s);
    }
    path << center;
    QPointer<KxStackMenuItem> guard(item);
    QPointer<KxStackMenu> self(this);
    QrnOverlay::animate(
        item, int(duration * 1000),
        [guard, path](double t) {
            if (!guard)
                return;
            // The easing covers the whole path, not each segment.
            const QPointF at = kxStackMenuLerp(path, KxStackMenuItem::easeIn(t));
            guard->move(int(std::round(at.x() - guard->width() / 2.0)), int(std::round(at.y() - guard->height() / 2.0)));
        },
        [self] {
            if (self)
                self->animationDidStop();
        });
    if (opening)
        item->expandAnimated(true, duration);
    else
        item->reduceAnimated(true, duration);
}

void KxStackMenu::animationDidStop()
{
    ++m_animatedItemTag;
    // Waits for the last item. An empty menu calls this once itself, and 1 is not less than 0, so
    // it ends straight away.
    if (m_animatedItemTag < m_items.size())
        return;
    if (m_isOpen) {
        if (m_delegate)
            m_delegate->stackMenuDidOpen(this);
    } else {
        const QRect base = m_baseButton->geometry();
        const QPoint origin = pos();
        // Shrinks the widget to where the button stands on the host: a top of 402 with the button
        // at 98 goes back to 500. Going down, the button is at the top already.
        if (m_stackPosition == Up)
            setGeometry(origin.x() + base.x(), origin.y() + base.y(), base.width(), base.height());
        else
            setGeometry(origin.x() + base.x(), origin.y(), base.width(), base.height());
        // The button's position was relative to the large widget, so button and items are centred
        // again in the small one.
        setBaseButtonCenter(QPointF(base.width() / 2.0, base.height() / 2.0));
        if (m_delegate)
            m_delegate->stackMenuDidClose(this);
    }
    // Cleared after the delegate calls, so opening, folding or adding items from within them has
    // no effect.
    m_isAnimating = false;
}

void KxStackMenu::didTouchStackMenuItem(KxStackMenuItem *item)
{
    const qsizetype index = m_items.indexOf(item);
    // An item that is not in the list is not reported. The stack stays open after a tap; folding
    // it is up to the delegate.
    if (index >= 0 && m_delegate)
        m_delegate->stackMenuDidTouchItem(this, item, quint64(index));
}

#include "moc_KxStackMenu.cpp"
