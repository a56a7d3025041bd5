#pragma once

#include <QString>
#include <memory>

class QImage;
class QWidget;

namespace tvx::test {

// The folder screenshots go to: $TVX_SCREENSHOT_DIR, else screenshots/ in the build folder, so a
// test run never writes into the checkout. scripts/screenshots.sh copies them into docs/.
QString screenshotDir();

// Saves what the widget shows as the screenshot of that file name ("login.png"). Every desktop
// piece the widget's window shows (TestDesktopPieces.h) fails the running test: a screenshot
// shows the phone application.
void saveScreenshot(QWidget *widget, const QString &fileName);
template <typename Widget>
void saveScreenshot(const std::unique_ptr<Widget> &widget, const QString &fileName)
{
    saveScreenshot(widget.get(), fileName);
}
// The same for a picture already taken of the window.
void saveScreenshot(QWidget *window, const QImage &shot, const QString &fileName);

} // namespace tvx::test
