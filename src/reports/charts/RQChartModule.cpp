#include "RQChartModule.h"

#include "RQFont.h"
#include "RQModuleLoader.h"

#include <QLoggingCategory>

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

RQChartEngine::Fonts RQChartModule::fonts(qsizetype categories)
{
    RQChartEngine::Fonts faces;
    faces.legend = RQFont::systemLightFontOfSize(11);
    faces.categories = RQFont::systemLightFontOfSize(categories > 6 ? 8 : 10);
    faces.values = RQFont::systemLightFontOfSize(10);
    // Point values are read on a phone: no smaller than the axis values.
    faces.points = RQFont::systemFontOfSize(10);
    return faces;
}
