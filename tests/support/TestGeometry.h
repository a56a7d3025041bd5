#pragma once

#include <QColor>
#include <QImage>
#include <QRect>

class QWidget;

namespace tvx::test {

// What a user sees of the screen, read from the window: where a widget lies and what is drawn there.

// The rectangle of the widget in its window's coordinates.
QRect windowRect(const QWidget *widget);
// The window drawn, cut to the widget's rectangle: whatever lies over the widget shows, a part
// outside the window is left out (null when the widget is not shown).
QImage visibleImage(QWidget *widget);
// Pixels of the image close to the colour (each channel within the tolerance).
int pixelsNear(const QImage &image, const QColor &color, int tolerance = 24);

} // namespace tvx::test
