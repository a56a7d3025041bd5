#pragma once

#include "RQChartEngine.h"

#include <QString>

// The chart module, loaded when a report first draws a chart: Qt Charts and the OpenGL
// libraries it brings cost nothing at launch.
class RQChartModule
{
public:
    static inline const QString ModuleName = QStringLiteral("torvex_charts");
    // Shown in place of a chart when the module cannot be loaded.
    static inline const QString UnavailableText = QStringLiteral("图表暂时无法显示");

    // Null where the module is missing or does not load (reason says why).
    static RQChartEngine *engine(QString *reason = nullptr);
    // The faces the report charts draw in.
    static RQChartEngine::Fonts fonts();
    // How long a chart's values take to grow in: the time given, scaled (tests set 0).
    static int animationMs(int ms);
    static void setAnimationScale(double scale);
};
