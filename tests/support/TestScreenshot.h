#pragma once

#include <QString>

namespace tvx::test {

// The folder screenshots go to: $TVX_SCREENSHOT_DIR, else screenshots/ in the build folder, so a
// test run never writes into the checkout. scripts/screenshots.sh copies them into docs/.
QString screenshotDir();

} // namespace tvx::test
