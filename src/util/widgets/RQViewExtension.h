#pragma once

#include <QColor>
#include <QImage>
#include <QList>
#include <QPointF>
#include <QSizeF>

class QWidget;
struct QMetaObject;

// What hand-made layouts do with any view: frame access by edge and centre, searches up and down
// the view tree by class, a snapshot, removing subviews, a shadow and the shake that rejects a
// wrong entry. Every setter writes the whole geometry at once.
class RQViewExtension
{
public:
    static double x(const QWidget *view);
    static double y(const QWidget *view);
    static double width(const QWidget *view);
    static double height(const QWidget *view);
    static QSizeF size(const QWidget *view);
    static double left(const QWidget *view) { return x(view); }
    static double top(const QWidget *view) { return y(view); }
    static double right(const QWidget *view);
    static double bottom(const QWidget *view);
    static double centerX(const QWidget *view);
    static double centerY(const QWidget *view);

    static void setX(QWidget *view, double x);
    static void setY(QWidget *view, double y);
    static void setLeft(QWidget *view, double x) { setX(view, x); }
    static void setTop(QWidget *view, double y) { setY(view, y); }
    static void setFrameOrigin(QWidget *view, const QPointF &origin);
    static void setWidth(QWidget *view, double width);
    static void setHeight(QWidget *view, double height);
    static void setSize(QWidget *view, const QSizeF &size);
    static void setCenterX(QWidget *view, double centerX);
    static void setCenterY(QWidget *view, double centerY);
    // Nothing happens when the edge is already there; otherwise the view moves, size kept.
    static void setRight(QWidget *view, double right);
    static void setBottom(QWidget *view, double bottom);

    // The first ancestor (not the view itself) of the class or a subclass.
    static QWidget *searchSuperViewClass(const QWidget *view, const QMetaObject *cls);
    // The first element of the class or a subclass; none for a null class.
    static QWidget *searchViewInArray(const QList<QWidget *> &views, const QMetaObject *cls);
    // Depth first: a matching subview, else the first match inside it, then the next subview.
    static QWidget *searchSubViewClass(const QWidget *view, const QMetaObject *cls);
    // Matching subviews in order; recursive: each followed by the matches inside it.
    static QList<QWidget *> searchSubViewClass(const QWidget *view, const QMetaObject *cls, bool recursive);
    // The direct subviews in order.
    static QList<QWidget *> subviews(const QWidget *view);

    // The view's bounds at scale 1.
    static QImage screenshotImage(QWidget *view);
    // Takes every subview (of the class or a subclass; all for a null class) out and frees it.
    static void removeAllSubviews(QWidget *view);
    static void removeAllSubviewsContainClass(QWidget *view, const QMetaObject *cls);
    // The view autoresizes its subviews and follows its parent with every margin and its size
    // flexible (mask 63): when the parent is resized, the view's left and right margins and its
    // width share the change in their proportion, and so do the top and bottom margins and height.
    static void setAutoresizingMaskAll(QWidget *view);
    static int autoresizingMask(const QWidget *view);
    static bool autoresizesSubviews(const QWidget *view);
    // A shadow in the colour, offset (5, 10), half opaque.
    static void addShawdowsWithShadowColor(QWidget *view, const QColor &color);

    // Shake: count swings of the step duration and distance, direction 0 horizontal, else
    // vertical; the view returns to its place at the end.
    static void shakeWithShakeDirection(QWidget *view, int direction);
    static void shakeWithTimes(QWidget *view, int times, int direction);
    static void shakeWithTimes(QWidget *view, int times, double speed, int direction);
    static void shakeWithTimes(QWidget *view, int times, double speed, double range, int direction);
    // The offsets the shake visits, in order, ending with the return to 0.
    static QList<double> shakeOffsets(int times, double range);
};
