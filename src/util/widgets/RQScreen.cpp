#include "RQScreen.h"


namespace {
QSizeF g_size(375, 667);
double g_scale = 0;
} // namespace

QRectF RQScreen::mainScreenBounds()
{
    return QRectF(QPointF(0, 0), g_size);
}

void RQScreen::setMainScreenSize(const QSizeF &size)
{
    g_size = size;
}

double RQScreen::mainScreenScale()
{
    if (g_scale > 0)
        return g_scale;
    return 2.0;
}

void RQScreen::setMainScreenScale(double scale)
{
    g_scale = scale;
}
