#include "RQScreen.h"


namespace {
QSizeF g_size(375, 667);
double g_scale = 0;
RQScreen::UserInterfaceIdiom g_idiom = RQScreen::UserInterfaceIdiomPhone;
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

RQScreen::UserInterfaceIdiom RQScreen::userInterfaceIdiom()
{
    return g_idiom;
}

void RQScreen::setUserInterfaceIdiom(UserInterfaceIdiom idiom)
{
    g_idiom = idiom;
}
