#include "RQChartModule.h"

#include "RQFont.h"
#include "RQModuleLoader.h"

#include <QLoggingCategory>
#include <cmath>

Q_LOGGING_CATEGORY(lcCharts, "tvx.charts")

RQChartEngine *RQChartModule::engine(QString *reason)
{
    QString why;
    RQChartEngine *found = RQModuleLoader::interface<RQChartEngine>(ModuleName, &why);
    if (!found)
        qCWarning(lcCharts) << "charts unavailable:" << why;
    if (reason)
        *reason = why;
    return found;
}

namespace {
double g_animationScale = 1.0;
}

RQChartEngine::Fonts RQChartModule::fonts()
{
    RQChartEngine::Fonts faces;
    faces.legend = RQFont::systemLightFontOfSize(11);
    faces.categories = RQFont::systemLightFontOfSize(10);
    faces.values = RQFont::systemLightFontOfSize(10);
    faces.points = RQFont::systemLightFontOfSize(7);
    return faces;
}

int RQChartModule::animationMs(int ms)
{
    return int(std::lround(ms * g_animationScale));
}

void RQChartModule::setAnimationScale(double scale)
{
    g_animationScale = scale;
}
