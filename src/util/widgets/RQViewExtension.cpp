#include "RQViewExtension.h"

#include "RQImage.h"

#include <QGraphicsDropShadowEffect>
#include <QMetaObject>
#include <QPointer>
#include <QPropertyAnimation>
#include <QResizeEvent>
#include <QSequentialAnimationGroup>
#include <QWidget>

namespace {

bool isOf(const QWidget *view, const QMetaObject *cls)
{
    return view && cls && view->metaObject()->inherits(cls);
}

void setFrame(QWidget *view, const QRectF &frame)
{
    if (view)
        view->setGeometry(frame.toRect());
}

QRectF frameOf(const QWidget *view)
{
    return view ? QRectF(view->geometry()) : QRectF();
}

constexpr int kFlexibleAll = 63;
const char *const kMaskProperty = "autoresizingMask";
const char *const kAutoresizesProperty = "autoresizesSubviews";
// The unrounded frame of a flexible view, so that repeated resizes do not drift.
const char *const kExactFrameProperty = "autoresizingFrame";

// Resizes the flexible children of the parent it watches, as the parent's size changes. It keeps
// the size it saw last: a hidden parent's resizes reach it only once it shows, without the old size.
class AutoresizingFilter : public QObject
{
public:
    explicit AutoresizingFilter(QWidget *parent) : QObject(parent), m_size(parent->size()) {}

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::Resize)
            return false;
        auto *parent = qobject_cast<QWidget *>(watched);
        if (!parent)
            return false;
        const QSize old = m_size;
        m_size = parent->size();
        if (old.width() <= 0 || old.height() <= 0 || old == m_size)
            return false;
        const double sx = double(parent->width()) / old.width();
        const double sy = double(parent->height()) / old.height();
        for (QWidget *child : parent->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
            if (child->property(kMaskProperty).toInt() != kFlexibleAll)
                continue;
            QRectF frame = child->property(kExactFrameProperty).toRectF();
            if (frame.toRect() != child->geometry())
                frame = child->geometry();
            const QRectF scaled(frame.x() * sx, frame.y() * sy, frame.width() * sx, frame.height() * sy);
            child->setGeometry(scaled.toRect());
            child->setProperty(kExactFrameProperty, scaled);
        }
        return false;
    }

private:
    QSize m_size;
};

} // namespace

double RQViewExtension::x(const QWidget *view) { return frameOf(view).x(); }
double RQViewExtension::y(const QWidget *view) { return frameOf(view).y(); }
double RQViewExtension::width(const QWidget *view) { return frameOf(view).width(); }
double RQViewExtension::height(const QWidget *view) { return frameOf(view).height(); }
QSizeF RQViewExtension::size(const QWidget *view) { return frameOf(view).size(); }
double RQViewExtension::right(const QWidget *view) { return x(view) + width(view); }
double RQViewExtension::bottom(const QWidget *view) { return y(view) + height(view); }
double RQViewExtension::centerX(const QWidget *view) { return frameOf(view).center().x(); }
double RQViewExtension::centerY(const QWidget *view) { return frameOf(view).center().y(); }

void RQViewExtension::setX(QWidget *view, double x) { QRectF f = frameOf(view); f.moveLeft(x); setFrame(view, f); }
void RQViewExtension::setY(QWidget *view, double y) { QRectF f = frameOf(view); f.moveTop(y); setFrame(view, f); }
void RQViewExtension::setFrameOrigin(QWidget *view, const QPointF &origin) { QRectF f = frameOf(view); f.moveTopLeft(origin); setFrame(view, f); }
void RQViewExtension::setWidth(QWidget *view, double width) { QRectF f = frameOf(view); f.setWidth(width); setFrame(view, f); }
void RQViewExtension::setHeight(QWidget *view, double height) { QRectF f = frameOf(view); f.setHeight(height); setFrame(view, f); }
void RQViewExtension::setSize(QWidget *view, const QSizeF &size) { QRectF f = frameOf(view); f.setSize(size); setFrame(view, f); }

void RQViewExtension::setCenterX(QWidget *view, double cx)
{
    QRectF f = frameOf(view);
    f.moveCenter(QPointF(cx, f.center().y()));
    setFrame(view, f);
}

void RQViewExtension::setCenterY(QWidget *view, double cy)
{
    QRectF f = frameOf(view);
    f.moveCenter(QPointF(f.center().x(), cy));
    setFrame(view, f);
}

void RQViewExtension::setRight(QWidget *view, double r)
{
    if (!view || right(view) == r)
        return;
    setX(view, r - width(view));
}

void RQViewExtension::setBottom(QWidget *view, double b)
{
    if (!view || bottom(view) == b)
        return;
    setY(view, b - height(view));
}

QList<QWidget *> RQViewExtension::subviews(const QWidget *view)
{
    QList<QWidget *> result;
    if (!view)
        return result;
    for (QObject *child : view->children()) {
        if (child->isWidgetType() && !static_cast<QWidget *>(child)->isWindow())
            result.append(static_cast<QWidget *>(child));
    }
    return result;
}

QWidget *RQViewExtension::searchSuperViewClass(const QWidget *view, const QMetaObject *cls)
{
    for (QWidget *parent = view ? view->parentWidget() : nullptr; parent; parent = parent->parentWidget()) {
        if (isOf(parent, cls))
            return parent;
    }
    return nullptr;
}

QWidget *RQViewExtension::searchViewInArray(const QList<QWidget *> &views, const QMetaObject *cls)
{
    if (!cls)
        return nullptr;
    for (QWidget *view : views) {
        if (isOf(view, cls))
            return view;
    }
    return nullptr;
}

QWidget *RQViewExtension::searchSubViewClass(const QWidget *view, const QMetaObject *cls)
{
    for (QWidget *child : subviews(view)) {
        if (isOf(child, cls))
            return child;
        if (QWidget *found = searchSubViewClass(child, cls))
            return found;
    }
    return nullptr;
}

QList<QWidget *> RQViewExtension::searchSubViewClass(const QWidget *view, const QMetaObject *cls, bool recursive)
{
    QList<QWidget *> result;
    for (QWidget *child : subviews(view)) {
        if (isOf(child, cls))
            result.append(child);
        if (recursive)
            result.append(searchSubViewClass(child, cls, true));
    }
    return result;
}

QImage RQViewExtension::screenshotImage(QWidget *view)
{
    return RQImage::imageFromView(view);
}

void RQViewExtension::removeAllSubviews(QWidget *view)
{
    removeAllSubviewsContainClass(view, nullptr);
}

void RQViewExtension::removeAllSubviewsContainClass(QWidget *view, const QMetaObject *cls)
{
    for (QWidget *child : subviews(view)) {
        if (cls && !isOf(child, cls))
            continue;
        child->hide();
        child->setParent(nullptr);
        child->deleteLater();
    }
}

void RQViewExtension::setAutoresizingMaskAll(QWidget *view)
{
    if (!view)
        return;
    view->setProperty(kAutoresizesProperty, true);
    view->setProperty(kMaskProperty, kFlexibleAll);
    view->setProperty(kExactFrameProperty, QRectF(view->geometry()));
    QWidget *parent = view->parentWidget();
    if (parent && !parent->findChild<AutoresizingFilter *>(QStringLiteral("autoresizingFilter"),
                                                           Qt::FindDirectChildrenOnly)) {
        auto *filter = new AutoresizingFilter(parent);
        filter->setObjectName(QStringLiteral("autoresizingFilter"));
        parent->installEventFilter(filter);
    }
}

int RQViewExtension::autoresizingMask(const QWidget *view)
{
    return view ? view->property(kMaskProperty).toInt() : 0;
}

bool RQViewExtension::autoresizesSubviews(const QWidget *view)
{
    return view && view->property(kAutoresizesProperty).toBool();
}

void RQViewExtension::addShawdowsWithShadowColor(QWidget *view, const QColor &color)
{
    if (!view)
        return;
    auto *shadow = new QGraphicsDropShadowEffect(view);
    QColor c = color;
    c.setAlphaF(c.alphaF() * 0.5f);
    shadow->setColor(c);
    shadow->setOffset(5, 10);
    shadow->setBlurRadius(6);
    view->setGraphicsEffect(shadow);
}

QList<double> RQViewExtension::shakeOffsets(int times, double range)
{
    // Each step lowers the count and raises the current count until current >= count.
    QList<double> offsets;
    int count = times;
    int current = 0;
    double sign = 1;
    for (;;) {
        offsets.append(range * sign);
        if (current >= count)
            break;
        --count;
        ++current;
        sign = -sign;
    }
    offsets.append(0);
    return offsets;
}

void RQViewExtension::shakeWithShakeDirection(QWidget *view, int direction) { shakeWithTimes(view, 10, 0.05, 5, direction); }
void RQViewExtension::shakeWithTimes(QWidget *view, int times, int direction) { shakeWithTimes(view, times, 0.05, 5, direction); }
void RQViewExtension::shakeWithTimes(QWidget *view, int times, double speed, int direction) { shakeWithTimes(view, times, speed, 5, direction); }

void RQViewExtension::shakeWithTimes(QWidget *view, int times, double speed, double range, int direction)
{
    if (!view)
        return;
    // A shake started while another runs takes it over: both end where the view stood before.
    static constexpr char kShakeName[] = "tvxShake";
    static constexpr char kShakeHome[] = "tvxShakeHome";
    QPoint home = view->pos();
    if (auto *running = view->findChild<QSequentialAnimationGroup *>(QLatin1String(kShakeName), Qt::FindDirectChildrenOnly)) {
        home = view->property(kShakeHome).toPoint();
        running->setObjectName(QString());
        running->stop();
    }
    view->setProperty(kShakeHome, home);
    auto *group = new QSequentialAnimationGroup(view);
    group->setObjectName(QLatin1String(kShakeName));
    QPoint from = view->pos();
    for (double offset : shakeOffsets(times, range)) {
        const QPoint to = home + (direction == 0 ? QPoint(qRound(offset), 0) : QPoint(0, qRound(offset)));
        auto *step = new QPropertyAnimation(view, "pos", group);
        step->setDuration(int(speed * 1000));
        step->setStartValue(from);
        step->setEndValue(to);
        group->addAnimation(step);
        from = to;
    }
    group->start(QAbstractAnimation::DeleteWhenStopped);
}
