#pragma once

#include <QColor>
#include <QList>
#include <QPixmap>
#include <QString>

class RQBaseButton;

// Appends plain swipe-row buttons to a button list (the delete buttons of the my-trips and
// traveller rows). Mind the argument order: colour first in the first two, text first in the
// third.
class NqUtilityButtons
{
public:
    // That background, the title, a white title.
    static void addUtilityButtonWithColor(QList<RQBaseButton *> &buttons, const QColor &color, const QString &title);
    // That background and the picture, no title.
    static void addUtilityButtonWithColor(QList<RQBaseButton *> &buttons, const QColor &color, const QPixmap &icon);
    // That background and the title in the default title colour.
    static void addUtilityButtonWithText(QList<RQBaseButton *> &buttons, const QString &title, const QColor &color);
};
