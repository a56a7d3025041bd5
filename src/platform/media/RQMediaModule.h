#pragma once

#include <QString>

class RQMediaEngine;

// The multimedia module, loaded when a sound or a video first plays.
class RQMediaModule
{
public:
    static inline const QString ModuleName = QStringLiteral("torvex_media");

    // Null where the module is missing or does not load (reason says why).
    static RQMediaEngine *engine(QString *reason = nullptr);
};
