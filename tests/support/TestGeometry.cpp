#include "TestGeometry.h"

#include <QPixmap>
#include <QWidget>

#include <cstdlib>

namespace tvx::test {

QRect windowRect(const QWidget *widget)
{
    if (!widget)
        return {};
    return QRect(widget->mapTo(widget->window(), QPoint(0, 0)), widget->size());
}

QImage visibleImage(QWidget *widget)
{
    if (!widget || !widget->isVisible())
        return {};
    QWidget *top = widget->window();
    const QRect area = windowRect(widget) & top->rect();
    if (area.isEmpty())
        return {};
    return top->grab(area).toImage();
}

int pixelsNear(const QImage &image, const QColor &color, int tolerance)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            count += std::abs(pixel.red() - color.red()) <= tolerance && std::abs(pixel.green() - color.green()) <= tolerance
                     && std::abs(pixel.blue() - color.blue()) <= tolerance;
        }
    }
    return count;
}

} // namespace tvx::test
