#include "XKeyboardViewArray.h"

#include <QWidget>
#include <algorithm>

QList<QWidget *> XKeyboardViewArray::sortedArrayByTag(const QList<QWidget *> &views)
{
    QList<QWidget *> sorted = views;
    std::stable_sort(sorted.begin(), sorted.end(), [](const QWidget *a, const QWidget *b) {
        return a->property("tag").toLongLong() < b->property("tag").toLongLong();
    });
    return sorted;
}

QList<QWidget *> XKeyboardViewArray::sortedArrayByPosition(const QList<QWidget *> &views)
{
    QList<QWidget *> sorted = views;
    std::stable_sort(sorted.begin(), sorted.end(), [](const QWidget *a, const QWidget *b) {
        const QRect ra = a->geometry();
        const QRect rb = b->geometry();
        if (ra.y() != rb.y())
            return ra.y() < rb.y();
        return ra.x() < rb.x();
    });
    return sorted;
}
