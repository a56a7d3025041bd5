#pragma once

#include <QList>

class QWidget;

// Orders of the inputs that the keyboard toolbar moves through.
class XKeyboardViewArray
{
public:
    // Ascending by tag (the "tag" property; a view without one has tag 0), stable.
    static QList<QWidget *> sortedArrayByTag(const QList<QWidget *> &views);
    // Ascending by the top edge of each frame, then by the left edge, stable. Frames are
    // compared as they stand, each in its own parent's coordinates.
    static QList<QWidget *> sortedArrayByPosition(const QList<QWidget *> &views);
};
