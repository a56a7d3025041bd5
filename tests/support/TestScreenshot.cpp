#include "TestScreenshot.h"

#include <QDir>

namespace tvx::test {

QString screenshotDir()
{
    QString dir = qEnvironmentVariable("TVX_SCREENSHOT_DIR");
    if (dir.isEmpty())
        dir = QStringLiteral(TVX_BINARY_DIR "/screenshots");
    QDir().mkpath(dir);
    return dir;
}

} // namespace tvx::test
